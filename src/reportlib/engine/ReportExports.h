#pragma once
#include "ReportApi.h"

#include <QList>

namespace tavrin::reports {

// Each writes the pages to the target's file and throws ReportError when it cannot.
void exportPdf(const QList<ReportPage>& pages, const QString& fileName);
void exportRtf(const QList<ReportPage>& pages, const QString& fileName);
void exportXlsx(const QList<ReportPage>& pages, const QString& fileName);
void exportHtml(const QList<ReportPage>& pages, const QString& fileName);
void exportText(const QList<ReportPage>& pages, const ExportTarget& target);
void exportPages(const QList<ReportPage>& pages, ExportFormat format, const ExportTarget& target);

// The text of the text export: lines of each page, pages joined by the page delimiter.
QString textExport(const QList<ReportPage>& pages, const ExportTarget& options);

} // namespace tavrin::reports
