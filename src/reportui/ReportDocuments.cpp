/*
 * Creates a report document by name through the run-time library, reporting either failure to the
 * user, so callers only need to test for nullptr.
 */
#include "ReportDocuments.h"
#include "Prompt.h"
#include "ReportLibrary.h"

namespace tavrin {

std::unique_ptr<reports::IReportDocument> GetReportDocument(const QString& reportName)
{
    QString error;
    const std::unique_ptr<reports::IReport> report = ReportLibrary::newReport(&error);
    if (!report) {
        prompt().message(QStringLiteral("The report library could not be loaded: ") + error, MsgIcon::Critical);
        return nullptr;
    }
    // The report object ends with this call; the document passes to the caller, who owns it.
    std::unique_ptr<reports::IReportDocument> document = report->GetNewReport(reportName);
    if (!document)
        prompt().message(QStringLiteral("There is no report document named ") + reportName + QStringLiteral("."),
                         MsgIcon::Warning);
    return document;
}

} // namespace tavrin
