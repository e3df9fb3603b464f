#pragma once
#include "ReportDocument.h"
#include "SqlStatement.h"

namespace tavrin::reports {

// A subreport: made only by its parent document, which puts its members and places it in a
// subreport control. It builds its statement at each run from the members put last, and loads
// no logo and sets no page settings.
class SubreportDocument : public ReportDocument {
public:
    SubreportDocument()
    {
        addMember(QStringLiteral("ConnectionString"), [this](const QVariant& v) { report().ConnectionString = v.toString(); });
        report().ReportStart = [this] {
            const SqlStatement s = query();
            report().Source = s.text;
            report().SourceValues = s.values;
        };
    }

protected:
    virtual SqlStatement query() const = 0;
};

// Makes a subreport and places it in a parent's subreport control; returns the subreport.
template <class T> std::shared_ptr<T> placeSubreport(SubReport& control, const QString& connectionString)
{
    auto doc = std::make_shared<T>();
    doc->setMember(QStringLiteral("ConnectionString"), connectionString);
    control.setReport(ReportDocument::asSubreport(doc));
    return doc;
}

} // namespace tavrin::reports
