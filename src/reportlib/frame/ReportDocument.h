#pragma once
#include "ActiveReport.h"
#include "ReportApi.h"

#include <QMap>
#include <functional>
#include <memory>

namespace tavrin::reports {

// A report document: an engine report with members put by name (case ignored; an unknown
// name is refused) and the run, page, export and print entry points the preview uses.
class ReportDocument : public IReportDocument {
public:
    ReportDocument();
    ~ReportDocument() override;

    ActiveReport& report() { return *report_; }
    const ActiveReport& report() const { return *report_; }
    // The engine report for a subreport control; keeps the document alive with it.
    static std::shared_ptr<ActiveReport> asSubreport(const std::shared_ptr<ReportDocument>& doc);

    void setMember(const QString& name, const QVariant& value) override;
    bool hasMember(const QString& name) const;

    void Run() override;
    bool hasRun() const override { return report_->hasRun(); }
    void Stop() override { report_->Stop(); }
    void setPrinter(const ReportPrinter& printer) override { report_->Printer = printer; }
    ReportPrinter printer() const override { return report_->Printer; }
    void setPageOrientation(Orientation orientation) override { report_->PageSettings.Orientation = orientation; }

    int pageCount() const override { return int(report_->pages().size()); }
    const ReportPage& page(int index) const override { return report_->pages().at(index); }
    QList<OutlineEntry> outline() const override { return report_->outline(); }
    void drawPage(int index, QPainter& painter, const QRectF& target) const override;
    QString pageText(int index, const QString& fieldDelimiter) const override;
    void exportTo(ExportFormat format, const ExportTarget& target) const override;
    bool PrintReport(bool prompt) override;
    void setJobParty(const QString& partyName, const QString& partyDate = {}) override
    {
        jobParty_ = partyName;
        jobPartyDate_ = partyDate;
    }
    void setJobName(const QString& documentName) override { jobName_ = documentName; }

protected:
    using Put = std::function<void(const QVariant&)>;
    void addMember(const QString& name, Put put);
    // A text member stored in a field of the document.
    void addTextMember(const QString& name, QString& target);
    void addLongMember(const QString& name, long& target);
    void addBoolMember(const QString& name, bool& target);
    virtual QString printTitle() const { return QStringLiteral("Tavrin"); }
    const QString& jobParty() const { return jobParty_; }
    const QString& jobPartyDate() const { return jobPartyDate_; }
    const QString& jobName() const { return jobName_; }

private:
    std::shared_ptr<ActiveReport> report_;
    QMap<QString, Put> members_;   // keyed by lower-case name
    QString jobParty_;
    QString jobPartyDate_;
    QString jobName_;
};

} // namespace tavrin::reports
