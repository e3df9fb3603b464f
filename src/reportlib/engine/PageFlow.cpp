/*
 * Turns laid-out pages into bands, columns and lines that can be written from top to bottom.
 * flowPages passes each page to flowPage, which keeps the items with text or a picture, groups
 * them into bands by vertical overlap, has columnsOf split each band by horizontal overlap, and
 * slots in the rules by their tops. flowMargins then works on that result. Pieces and rules point
 * into the items of the ReportPage list, so it must outlive the flow pages unchanged.
 */
#include "PageFlow.h"
#include "PageText.h"

#include <QImage>

#include <algorithm>
#include <climits>

namespace tavrin::reports {

namespace {
// An item with what it puts on its line.
struct Placed {
    QRect rect;
    QList<FlowPiece> pieces;
};

// Ending breaks are removed because a single '\n' left at the end would make the piece multi-line
// and keep its band from counting as one line.
QString textOf(const PageItem& it)
{
    if (it.kind == PageItem::Kind::Text && !it.lines.isEmpty()) {
        QStringList lines;
        for (const TextLine& l : it.lines) lines << l.text;
        return withoutEndingBreaks(lines.join(QLatin1Char('\n')));
    }
    return withoutEndingBreaks(QString(itemText(it)).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

} // namespace

QRect pictureRect(const PageItem& it)
{
    const QSize natural = QImage::fromData(it.image).size();
    if (natural.isEmpty()) return {};
    if (it.fitMode == 1) return it.rect;
    if (it.fitMode == 2) {
        // Scaled to fit and centred: a 200 by 100 picture in a 3000 by 3000 box becomes 3000 by
        // 1500 and starts 750 below the box's top.
        const QSize s = natural.scaled(it.rect.size(), Qt::KeepAspectRatio);
        return QRect(it.rect.left() + (it.rect.width() - s.width()) / 2, it.rect.top() + (it.rect.height() - s.height()) / 2,
                     s.width(), s.height());
    }
    // At its own size (96 dpi), cut at the box.
    return QRect(it.rect.topLeft(), (natural * 15).boundedTo(it.rect.size()));
}

namespace {
QList<Placed> placedItems(const ReportPage& page)
{
    QList<Placed> out;
    for (const PageItem& it : page.items) {
        Placed p{it.rect, {}};
        switch (it.kind) {
        case PageItem::Kind::Text:
        case PageItem::Kind::RichText: {
            const QString text = textOf(it);
            // This continue moves on to the next item, so blank text adds nothing to a band's or
            // column's extent.
            if (text.trimmed().isEmpty()) continue;
            p.pieces << FlowPiece{&it, text, it.rect.left(), it.rect.right() + 1, it.hAlign, false};
            break;
        }
        case PageItem::Kind::CheckBox: {
            // The mark where the box is drawn, the caption where the preview puts it beside the box.
            const int side = std::min(it.rect.height(), 200);
            const QString mark = it.checked ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
            // For a box 300 high that starts at 1000, the mark takes 1000 to 1200 and the caption
            // starts at 1260.
            p.pieces << FlowPiece{&it, mark, it.rect.left(), it.rect.left() + side, HAlign::Left, false};
            if (!it.text.trimmed().isEmpty())
                p.pieces << FlowPiece{&it, it.text, it.rect.left() + side + 60, it.rect.right() + 1, it.hAlign, false};
            break;
        }
        case PageItem::Kind::Image: {
            const QRect drawn = pictureRect(it);
            if (drawn.isEmpty()) continue;
            p.pieces << FlowPiece{&it, QString(), drawn.left(), drawn.right() + 1, HAlign::Left, true};
            break;
        }
        default: continue;
        }
        out << p;
    }
    return out;
}

// Lines across the page and boxes thin enough to be one.
QList<FlowBand> rules(const ReportPage& page)
{
    QList<FlowBand> out;
    for (const PageItem& it : page.items) {
        int top = 0, bottom = 0;
        if (it.kind == PageItem::Kind::Line && it.line.y1() == it.line.y2() && it.line.x1() != it.line.x2()) {
            top = it.line.y1() - it.lineWidth / 2;
            bottom = top + std::max(it.lineWidth, 1);
        } else if (it.kind == PageItem::Kind::Box && it.back.isValid() && it.rect.height() <= 60 && it.rect.width() > 60) {
            top = it.rect.top();
            bottom = it.rect.bottom() + 1;
        } else {
            continue;
        }
        FlowBand band;
        band.top = top, band.bottom = bottom, band.rule = &it;
        out << band;
    }
    return out;
}

// Sweeps one band's boxes from left to right and opens a column when a box starts beyond the
// furthest right edge so far. Overlaps chain: boxes covering 0 to 99, 50 to 199 and 150 to 299
// form one column, although the first and last do not meet.
QList<FlowColumn> columnsOf(QList<Placed> items)
{
    std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) { return a.rect.left() < b.rect.left(); });
    QList<QList<Placed>> groups;
    int right = INT_MIN;
    for (const Placed& p : items) {
        if (groups.isEmpty() || p.rect.left() > right) groups.append(QList<Placed>()), right = INT_MIN;
        groups.last() << p;
        right = std::max(right, p.rect.right());
    }
    QList<FlowColumn> columns;
    for (QList<Placed>& group : groups) {
        FlowColumn column{INT_MAX, INT_MIN, {}};
        std::stable_sort(group.begin(), group.end(), [](const Placed& a, const Placed& b) {
            return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
        });
        for (const Placed& p : group) {
            column.left = std::min(column.left, p.rect.left());
            column.right = std::max(column.right, p.rect.right() + 1);
            // The group is sorted by top, so comparing with the last line is enough. Tops one twip
            // apart make two lines.
            if (column.lines.isEmpty() || column.lines.last().top != p.rect.top())
                column.lines.append(FlowLine{p.rect.top(), p.rect.bottom() + 1, {}});
            FlowLine& line = column.lines.last();
            line.bottom = std::max(line.bottom, p.rect.bottom() + 1);
            line.pieces << p.pieces;
        }
        // Box order need not be piece order: a check box's caption, or a picture centred in its
        // box, can start to the right of the next item's piece.
        for (FlowLine& line : column.lines)
            std::stable_sort(line.pieces.begin(), line.pieces.end(), [](const FlowPiece& a, const FlowPiece& b) { return a.left < b.left; });
        columns << column;
    }
    return columns;
}

FlowPage flowPage(const ReportPage& page)
{
    FlowPage out{page.widthTwips, page.heightTwips, {}};
    QList<Placed> items = placedItems(page);
    std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) { return a.rect.top() < b.rect.top(); });
    // Items whose boxes overlap down the page stand side by side: one band.
    QList<QList<Placed>> groups;
    int bottom = INT_MIN;
    for (const Placed& p : items) {
        // QRect's bottom is inclusive: a box at 100 with height 200 ends at 299, so one starting
        // at 300 opens a new band.
        if (groups.isEmpty() || p.rect.top() > bottom) groups.append(QList<Placed>()), bottom = INT_MIN;
        groups.last() << p;
        bottom = std::max(bottom, p.rect.bottom());
    }
    for (const QList<Placed>& group : groups) {
        FlowBand band;
        band.top = INT_MAX, band.bottom = INT_MIN;
        for (const Placed& p : group) band.top = std::min(band.top, p.rect.top()), band.bottom = std::max(band.bottom, p.rect.bottom() + 1);
        band.columns = columnsOf(group);
        out.bands << band;
    }
    // A rule comes after the band it is drawn across or below.
    for (const FlowBand& rule : rules(page)) {
        // Bands stand in order of their tops, and each insertion keeps them so. With bands at 100
        // and 800, a rule at 500 goes between them.
        const auto after = std::find_if(out.bands.begin(), out.bands.end(), [&rule](const FlowBand& b) { return b.top > rule.top; });
        out.bands.insert(after, rule);
    }
    return out;
}
} // namespace

bool FlowLine::multiLine() const
{
    return std::any_of(pieces.begin(), pieces.end(), [](const FlowPiece& p) { return p.multiLine(); });
}

bool FlowBand::oneLine() const
{
    if (rule) return false;
    for (const FlowColumn& c : columns)
        if (c.lines.size() != 1 || c.lines.first().multiLine()) return false;
    return true;
}

// Needs oneLine() to hold: only the first line of each column is taken, so further lines would be
// lost, and a column must have one.
FlowLine FlowBand::asOneLine() const
{
    FlowLine line{top, bottom, {}};
    for (const FlowColumn& c : columns) line.pieces << c.lines.first().pieces;
    return line;
}

QList<FlowPage> flowPages(const QList<ReportPage>& pages)
{
    QList<FlowPage> out;
    for (const ReportPage& page : pages) out << flowPage(page);
    return out;
}

FlowMargins flowMargins(const QList<FlowPage>& pages)
{
    if (pages.isEmpty()) return {};
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const FlowPage& page : pages)
        for (const FlowBand& band : page.bands) {
            top = std::min(top, band.top), bottom = std::max(bottom, band.bottom);
            if (band.rule) {
                const QLine l = band.rule->kind == PageItem::Kind::Line ? band.rule->line
                                                                         : QLine(band.rule->rect.left(), 0, band.rule->rect.right() + 1, 0);
                // A line may run from right to left, so both its ends are tried for both edges.
                left = std::min({left, l.x1(), l.x2()}), right = std::max({right, l.x1(), l.x2()});
            }
            for (const FlowColumn& c : band.columns) left = std::min(left, c.left), right = std::max(right, c.right);
        }
    const FlowPage& first = pages.first();
    if (left == INT_MAX) return {};
    // Right and bottom are measured on the first page's paper: content reaching 11000 on a width
    // of 12240 leaves 1240. Content past an edge gives 0, not a negative margin.
    return {std::max(0, left), std::max(0, top), std::max(0, first.width - right), std::max(0, first.height - bottom)};
}

} // namespace tavrin::reports
