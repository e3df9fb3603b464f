#pragma once
#include "ReportApi.h"

#include <QList>
#include <QSize>

namespace tavrin::reports {

// Each writes the pages to the target's file and throws ReportError when it cannot.
// exportPdf with `cutToPaper` (twips) writes each page on a sheet of that paper, cut there
// (OtherPaper::sheetFor); printing at a page's own size on smaller paper does.
void exportPdf(const QList<ReportPage>& pages, const QString& fileName, QSize cutToPaper = {});
void exportRtf(const QList<ReportPage>& pages, const QString& fileName);
void exportXlsx(const QList<ReportPage>& pages, const QString& fileName);
void exportHtml(const QList<ReportPage>& pages, const QString& fileName);
void exportText(const QList<ReportPage>& pages, const ExportTarget& target);
void exportPages(const QList<ReportPage>& pages, ExportFormat format, const ExportTarget& target);

// The text of the text export: lines of each page, pages joined by the page delimiter.
QString textExport(const QList<ReportPage>& pages, const ExportTarget& options);

} // namespace tavrin::reports
