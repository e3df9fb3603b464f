#include "RtfCellEdges.h"

#include "RichDocument.h"

#include <QSet>
#include <QTextFrame>
#include <QTextLength>
#include <QTextTable>
#include <QTextTableFormat>
#include <algorithm>
#include <numeric>
#include <utility>

namespace tavrin::RtfCellEdges {

namespace {

// LibreOffice's shares of a row reach 65,534; an edge beyond is a damaged file's.
constexpr int kFarthestEdge = 65535;
// A column of a damaged row gets at least this much of its room (twips), room for a word.
constexpr int kReadableColumn = 1440;

// Widths raised to `least` where narrower, the wider ones giving up what that takes, each in
// proportion to what it has beyond `least`, so that together they stay within `room`.
void raiseNarrowest(QList<qint64>& widths, qint64 least, qint64 room)
{
    qint64 total = 0, spare = 0;
    for (qint64& width : widths) {
        width = std::max(width, least);
        total += width;
        spare += width - least;
    }
    const qint64 over = total - room;
    if (over <= 0 || spare <= 0)
        return;
    for (qint64& width : widths)
        width -= (width - least) * over / spare + ((width - least) * over % spare != 0);
}

// Columns reaching past `reach` twips narrowed into `room`, less what the table's frame takes;
// whether they were.
bool fitColumns(QTextTable& table, int reach, int room)
{
    QTextTableFormat format = table.format();
    QList<QTextLength> columns = format.columnWidthConstraints();
    QList<qint64> widths;
    for (const QTextLength& column : columns) {
        if (column.type() != QTextLength::FixedLength)
            return false;
        widths.append(RichDocument::twips(column.rawValue()));
    }
    const qint64 total = std::accumulate(widths.begin(), widths.end(), qint64(0));
    if (widths.isEmpty() || total <= reach)
        return false;
    // Narrowed, its frame takes room too: its rules, margins, the spacing round its cells and
    // their own rules beside their text.
    qreal frame = 2 * format.border() + format.leftMargin() + format.rightMargin() +
                  (columns.size() + 1) * std::max<qreal>(0, format.cellSpacing());
    for (int c = 0; c < table.columns() && table.rows() > 0; ++c) {
        const QTextTableCellFormat cell = table.cellAt(0, c).format().toTableCellFormat();
        frame += cell.leftBorder() + cell.rightBorder();
    }
    const qint64 target = std::max(room - RichDocument::twips(frame), kNarrowestColumn);
    for (qint64& width : widths)
        width = width * target / total;
    raiseNarrowest(widths, std::min<qint64>(kNarrowestColumn, target / widths.size()), target);
    for (qsizetype c = 0; c < columns.size(); ++c)
        columns[c] = QTextLength(QTextLength::FixedLength, RichDocument::pixels(int(widths[c])));
    format.setColumnWidthConstraints(columns);
    table.setFormat(format);
    return true;
}

// The width of the cell of `table` at `position` (its columns), and the room for its text
// (less its padding and rules), in twips; -1 where its columns have no fixed width.
std::pair<int, int> roomInCell(const QTextTable& table, int position)
{
    const QTextTableCell cell = table.cellAt(position);
    const QTextTableFormat format = table.format();
    const QList<QTextLength> columns = format.columnWidthConstraints();
    if (!cell.isValid() || cell.column() + cell.columnSpan() > columns.size())
        return {-1, -1};
    qreal pixels = 0;
    for (int c = cell.column(); c < cell.column() + cell.columnSpan(); ++c) {
        if (columns[c].type() != QTextLength::FixedLength)
            return {-1, -1};
        pixels += columns[c].rawValue();
    }
    const int width = RichDocument::twips(pixels);
    const QTextTableCellFormat own = cell.format().toTableCellFormat();
    const auto padding = [&](QTextFormat::Property side) {
        return own.hasProperty(side) ? own.doubleProperty(side) : format.cellPadding();
    };
    pixels -= padding(QTextFormat::TableCellLeftPadding) + padding(QTextFormat::TableCellRightPadding) +
              own.leftBorder() + own.rightBorder();
    return {width, RichDocument::twips(std::max<qreal>(pixels, 0))};
}

} // namespace

QList<int> fitted(QList<int> edges, int room, int frame)
{
    if (edges.isEmpty())
        return edges;
    room = std::max(room, kNarrowestColumn);
    bool damaged = !std::is_sorted(edges.begin(), edges.end()) || edges.last() > kFarthestEdge;
    std::sort(edges.begin(), edges.end());
    QList<qint64> widths;
    qint64 left = 0;
    for (int edge : edges) {
        const qint64 right = std::min(edge, kFarthestEdge);
        damaged = damaged || right <= left + kEdgeSnap;
        widths.append(std::max<qint64>(right - left, kNarrowestColumn));
        left += widths.last();
    }
    if (left > room) {
        room = std::max(room - frame, kNarrowestColumn);
        for (qint64& width : widths)
            width = width * room / left;
    }
    const qint64 share = room / widths.size();
    raiseNarrowest(widths, std::min<qint64>(damaged ? kReadableColumn : kNarrowestColumn, share), room);
    QList<int> result;
    qint64 right = 0;
    for (qint64 width : widths)
        result.append(int(right += width));
    return result;
}

void fitInto(QTextTable& table, int room, const std::vector<NestedIn>& nested)
{
    QSet<const QTextTable*> narrowed;
    if (fitColumns(table, room, room))
        narrowed.insert(&table);
    // A table wider than its cell's columns (LibreOffice's shares), or than its text where the
    // table around it was narrowed, is narrowed into its text.
    for (const NestedIn& inner : nested) {
        const auto [width, text] = inner.around ? roomInCell(*inner.around, inner.table->firstPosition()) : std::pair{-1, -1};
        if (width >= 0 && fitColumns(*inner.table, narrowed.contains(inner.around) ? text : width, text))
            narrowed.insert(inner.table);
    }
}

std::vector<NestedIn> nestedIn(QTextTable& table)
{
    std::vector<NestedIn> nested;
    for (QTextFrame* frame : table.childFrames())
        if (auto* inner = qobject_cast<QTextTable*>(frame)) {
            nested.push_back({inner, &table});
            for (const NestedIn& deeper : nestedIn(*inner))
                nested.push_back(deeper);
        }
    return nested;
}

} // namespace tavrin::RtfCellEdges
