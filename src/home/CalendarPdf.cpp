/*
 * Draws one month as a single landscape page, with a title, a row of weekday headings and a grid
 * of day cells. writeCalendarPdf sets the resolution to one unit per twip, so the layout constants
 * serve as painter coordinates. It frames each cell and hands the inside to drawDay, which picks
 * the largest text that fits by measuring with holds.
 */
#include "CalendarPdf.h"
#include "CalendarMonth.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tavrin {

namespace {
// Lengths are in twips, twenty to a point, so this margin is 35 points.
constexpr int kMargin = 700;
constexpr int kTitleHeight = 560;
constexpr int kHeadingHeight = 360;
constexpr int kDayFlags = Qt::AlignTop | Qt::AlignRight | Qt::TextWordWrap;

QFont calendarFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Leaves the painter set to the size just tried, so a caller that gets true can draw at once.
bool holds(QPainter& p, const QRectF& box, double points, const QString& text)
{
    p.setFont(calendarFont(points));
    return p.boundingRect(box, kDayFlags, text).height() <= box.height();
}

// The day as the screen shows it when it fits; otherwise its entries one to a line at the
// largest size that holds them all, and at the smallest size the entries that fit and then
// "+N more".
void drawDay(QPainter& p, const QRectF& box, const CalendarDay& day)
{
    if (day.day == 0) return;
    const QString number = QLatin1Char(' ') + QString::number(day.day);
    const QString spaced = CalendarEntries::dayText(day.day, day.entries);
    const QString packed = (QStringList{number} + day.entries).join(QLatin1Char('\n'));
    static constexpr double kSizes[] = {9, 8, 7, 6};
    // Size counts before spacing: entries packed at 9 points are preferred to spaced ones at 8.
    for (const double points : kSizes)
        for (const QString& text : {spaced, packed})
            if (holds(p, box, points, text)) {
                p.drawText(box, kDayFlags, text);
                return;
            }
    const double smallest = kSizes[std::size(kSizes) - 1];
    // The full list has already failed at the smallest size, so this starts one entry short. Of
    // ten entries it tries nine and "+1 more", then eight and "+2 more". If not even the version
    // without entries fits, that one is drawn.
    qsizetype shown = day.entries.size() - 1;
    QString text;
    do {
        text = (QStringList{number} + day.entries.mid(0, shown)).join(QLatin1Char('\n'))
             + QStringLiteral("\n+%1 more").arg(day.entries.size() - shown);
    } while (!holds(p, box, smallest, text) && --shown >= 0);
    p.setFont(calendarFont(smallest));
    p.drawText(box, kDayFlags, text);
}
} // namespace

QSize calendarPageTwips() { return QSize(15840, 12240); }

bool writeCalendarPdf(const CalendarPage& page, const QString& pdfPath)
{
    QPdfWriter pdf(pdfPath);
    pdf.setTitle(page.title);
    pdf.setResolution(1440);   // one unit per twip
    const double marginPoints = kMargin / 20.0;
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                  QMarginsF(marginPoints, marginPoints, marginPoints, marginPoints), QPageLayout::Point));
    QPainter p;
    if (!p.begin(&pdf)) return false;
    const QRect area = pdf.pageLayout().paintRectPixels(pdf.resolution());
    // The painter's origin is the corner inside the margins, so only the size of the printable
    // area is used, not its offset.
    const QRect paint(0, 0, area.width(), area.height());
    p.setFont(calendarFont(14, true));
    p.drawText(QRect(0, 0, paint.width(), kTitleHeight), Qt::AlignHCenter | Qt::AlignTop, page.monthAndYear);

    const int gridTop = kTitleHeight;
    const int columnWidth = paint.width() / 7;
    // At least one row, so a page without weeks doesn't divide by zero below.
    const int rows = qMax(1, int(page.weeks.size()));
    const int rowHeight = (paint.height() - gridTop - kHeadingHeight) / rows;
    p.setFont(calendarFont(9));
    for (int c = 0; c < 7; ++c) {
        const QRect cell(c * columnWidth, gridTop, columnWidth, kHeadingHeight);
        p.drawRect(cell);
        p.drawText(cell, Qt::AlignCenter, page.headings.value(c));
    }
    for (int r = 0; r < page.weeks.size(); ++r) {
        for (int c = 0; c < 7; ++c) {
            const QRect cell(c * columnWidth, gridTop + kHeadingHeight + r * rowHeight, columnWidth, rowHeight);
            p.drawRect(cell);
            // The inset keeps text off the cell's frame. A week with fewer than seven cells yields
            // empty days here, which get a frame and no text.
            drawDay(p, QRectF(cell.adjusted(60, 30, -60, -30)), page.weeks[r].value(c));
        }
    }
    return p.end();
}

} // namespace tavrin
