#include "CalendarPdf.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tavrin {

bool writeCalendarPdf(const CalendarPage& page, const QString& pdfPath)
{
    QPdfWriter pdf(pdfPath);
    pdf.setTitle(page.title);
    pdf.setResolution(1440);   // one unit per twip
    const double marginPoints = 700.0 / 20.0;
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                  QMarginsF(marginPoints, marginPoints, marginPoints, marginPoints), QPageLayout::Point));
    QPainter p;
    if (!p.begin(&pdf)) return false;
    const QRect area = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const QRect paint(0, 0, area.width(), area.height());
    const int headingHeight = 360;
    const int columnWidth = paint.width() / 7;
    const int rows = qMax(1, int(page.weeks.size()));
    const int rowHeight = (paint.height() - headingHeight) / rows;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9);
    p.setFont(font);
    for (int c = 0; c < 7; ++c) {
        const QRect cell(c * columnWidth, 0, columnWidth, headingHeight);
        p.drawRect(cell);
        p.drawText(cell, Qt::AlignCenter, page.headings.value(c));
    }
    for (int r = 0; r < page.weeks.size(); ++r) {
        for (int c = 0; c < 7; ++c) {
            const QRect cell(c * columnWidth, headingHeight + r * rowHeight, columnWidth, rowHeight);
            p.drawRect(cell);
            p.drawText(cell.adjusted(60, 30, -60, -30), Qt::AlignTop | Qt::AlignRight | Qt::TextWordWrap,
                       page.weeks[r].value(c));
        }
    }
    return p.end();
}

} // namespace tavrin
