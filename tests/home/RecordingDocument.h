#pragma once
#include "DocumentCatalogue.h"
#include "ReportDocument.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace tavrin::test {

// Records, in order, what a print command puts on its report document.
class RecordingDocument : public reports::ReportDocument {
public:
    explicit RecordingDocument(QList<QPair<QString, QVariant>>* puts)
    {
        for (const char* name : {"TimeFormat", "DateFormat", "Birthdays", "ConnectionString", "SQL", "Criteria", "ReportName"})
            addMember(QLatin1String(name), [this, puts, name](const QVariant& v) {
                puts->append({QLatin1String(name), v});
                if (qstrcmp(name, "ConnectionString") == 0) report().ConnectionString = v.toString();
            });
        report().Source = QStringLiteral("SELECT 1 AS One");   // enough for the preview to run
    }
};

} // namespace tavrin::test
