/*
 * Ties an engine report to setters looked up by name and passes its finished pages on to drawing,
 * text, export and print. A derived document registers its members first; callers then put values,
 * run the report and use the pages.
 */
#include "ReportDocument.h"
#include "ReportExports.h"
#include "ReportPainter.h"
#include "PageText.h"
#include "PrintPages.h"

namespace tavrin::reports {

ReportDocument::ReportDocument() : report_(std::make_shared<ActiveReport>()) {}
ReportDocument::~ReportDocument() = default;

std::shared_ptr<ActiveReport> ReportDocument::asSubreport(const std::shared_ptr<ReportDocument>& doc)
{
    // Shares ownership with the document but points at its engine report, so callbacks that use
    // the document stay valid while a subreport holds it.
    return std::shared_ptr<ActiveReport>(doc, doc->report_.get());
}

// Adding a name again, in whatever case, replaces the earlier setter.
void ReportDocument::addMember(const QString& name, Put put) { members_.insert(name.toLower(), std::move(put)); }

void ReportDocument::addTextMember(const QString& name, QString& target)
{
    // The setter keeps a reference, so the target must live as long as the document.
    addMember(name, [&target](const QVariant& v) { target = v.toString(); });
}

void ReportDocument::addLongMember(const QString& name, long& target)
{
    addMember(name, [&target](const QVariant& v) { target = long(v.toLongLong()); });
}

void ReportDocument::addBoolMember(const QString& name, bool& target)
{
    addMember(name, [&target](const QVariant& v) {
        // Text is true for "true" in any case or a non-zero whole number: "-1" is true, "yes" is
        // false.
        target = v.typeId() == QMetaType::QString ? v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                                                        || v.toString().toLongLong() != 0
                                                  : v.toLongLong() != 0 || v.toBool();
    });
}

bool ReportDocument::hasMember(const QString& name) const { return members_.contains(name.toLower()); }

void ReportDocument::setMember(const QString& name, const QVariant& value)
{
    const auto it = members_.constFind(name.toLower());
    if (it == members_.constEnd())
        throw ReportError(QStringLiteral("Object doesn't support this property or method: %1").arg(name));
    (*it)(value);
}

void ReportDocument::Run() { report_->Run(); }

void ReportDocument::drawPage(int index, QPainter& painter, const QRectF& target) const
{
    // Qualified because the member of the same name hides the free function.
    reports::drawPage(page(index), painter, target);
}

QString ReportDocument::pageText(int index, const QString& fieldDelimiter) const
{
    return pageLines(page(index), fieldDelimiter).join(QLatin1Char('\n'));
}

void ReportDocument::exportTo(ExportFormat format, const ExportTarget& target) const
{
    // Unlike PrintReport, this does not run the report first.
    exportPages(report_->pages(), format, target);
}

bool ReportDocument::PrintReport(bool prompt)
{
    // A report already run prints the pages it has.
    if (!hasRun()) Run();
    return printPages(report_->pages(), report_->Printer, prompt, printTitle());
}

} // namespace tavrin::reports
