/*
 * Writes the pages into one PDF, each on a sheet of its own size or, when cutToPaper is not empty,
 * on the sheet OtherPaper::sheetFor returns. An empty list writes no file, and a painter that
 * fails to begin or end raises ReportError.
 */
#include "ReportExports.h"
#include "OtherPaper.h"
#include "ReportPainter.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tavrin::reports {

namespace {
QPageSize pageSizeOf(const ReportPage& page, QSize cutToPaper)
{
    QSizeF twips(page.widthTwips, page.heightTwips);
    if (!cutToPaper.isEmpty()) twips = OtherPaper::sheetFor(cutToPaper, twips);
    // Twenty twips make a point, so 12240 by 15840 becomes 612 by 792. ExactMatch keeps a nearby
    // standard size from replacing these measures.
    return QPageSize(twips / 20.0, QPageSize::Point, QString(), QPageSize::ExactMatch);
}
} // namespace

void exportPdf(const QList<ReportPage>& pages, const QString& fileName, QSize cutToPaper)
{
    if (pages.isEmpty()) return;
    QPdfWriter writer(fileName);
    writer.setCreator(QStringLiteral("Tavrin"));
    writer.setResolution(1440);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(pageSizeOf(pages.first(), cutToPaper));
    QPainter painter;
    if (!painter.begin(&writer)) throw ReportError(QStringLiteral("Cannot write %1").arg(fileName));
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // The size must be set before newPage(), as it takes effect on the next page started.
            writer.setPageSize(pageSizeOf(pages[i], cutToPaper));
            writer.newPage();
        }
        // At 1440 dots an inch the writer's dots are twips: the page at its own size, from the
        // sheet's top-left corner.
        drawPage(pages[i], painter, QRectF(0, 0, pages[i].widthTwips, pages[i].heightTwips));
    }
    if (!painter.end()) throw ReportError(QStringLiteral("Cannot write %1").arg(fileName));
}

} // namespace tavrin::reports
