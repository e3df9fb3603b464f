#include "ReportExports.h"
#include "ReportPainter.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tavrin::reports {

namespace {
QPageSize pageSizeOf(const ReportPage& page)
{
    return QPageSize(QSizeF(page.widthTwips / 20.0, page.heightTwips / 20.0), QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
}
} // namespace

void exportPdf(const QList<ReportPage>& pages, const QString& fileName)
{
    if (pages.isEmpty()) return;
    QPdfWriter writer(fileName);
    writer.setCreator(QStringLiteral("Tavrin"));
    writer.setResolution(1440);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(pageSizeOf(pages.first()));
    QPainter painter;
    if (!painter.begin(&writer)) throw ReportError(QStringLiteral("Cannot write %1").arg(fileName));
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(pageSizeOf(pages[i]));
            writer.newPage();
        }
        drawPage(pages[i], painter, QRectF(0, 0, writer.width(), writer.height()));
    }
    if (!painter.end()) throw ReportError(QStringLiteral("Cannot write %1").arg(fileName));
}

} // namespace tavrin::reports
