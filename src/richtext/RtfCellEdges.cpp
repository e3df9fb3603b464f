#include "RtfCellEdges.h"

#include "OneLayout.h"
#include "PageRenderer.h"
#include "RichDocument.h"

#include <QTextDocument>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLength>
#include <QTextTable>
#include <QTextTableFormat>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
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

// The table's columns in twips; none where a column has no fixed width.
QList<qint64> fixedWidths(const QTextTable& table)
{
    QList<qint64> widths;
    for (const QTextLength& column : table.format().columnWidthConstraints()) {
        if (column.type() != QTextLength::FixedLength)
            return {};
        widths.append(RichDocument::twips(column.rawValue()));
    }
    return widths;
}

// The table's columns at these widths, in twips.
void setFixedWidths(QTextTable& table, const QList<qint64>& widths)
{
    QTextTableFormat format = table.format();
    QList<QTextLength> columns;
    for (qint64 width : widths)
        columns.append(QTextLength(QTextLength::FixedLength, RichDocument::pixels(int(width))));
    format.setColumnWidthConstraints(columns);
    table.setFormat(format);
}

// The columns narrowed in proportion to `target` twips in all, none narrower than the
// narrowest column where they all fit.
void narrowColumns(QTextTable& table, QList<qint64> widths, qint64 target)
{
    const qint64 total = std::accumulate(widths.begin(), widths.end(), qint64(0));
    if (widths.isEmpty() || total <= target)
        return;
    for (qint64& width : widths)
        width = width * target / total;
    raiseNarrowest(widths, std::min<qint64>(kNarrowestColumn, target / widths.size()), target);
    setFixedWidths(table, widths);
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

// Qt rounds a cell's text to whole pixels of the layout: a word needs one more to stay whole.
constexpr int kPixel = 15;

// The widest word of each column's own text (not of the tables in its cells), with the cells'
// padding and rules, in twips; 0 for a column whose cells span others.
QList<qint64> wordWidths(const QTextTable& table)
{
    QList<qint64> widest(table.columns(), 0);
    const QTextTableFormat format = table.format();
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() != row || cell.column() != column || cell.columnSpan() > 1)
                continue;
            const QTextTableCellFormat own = cell.format().toTableCellFormat();
            const auto padding = [&](QTextFormat::Property side) {
                return own.hasProperty(side) ? own.doubleProperty(side) : format.cellPadding();
            };
            const qreal sides = padding(QTextFormat::TableCellLeftPadding) + padding(QTextFormat::TableCellRightPadding) +
                                own.leftBorder() + own.rightBorder() + 2 * format.border();
            qreal word = 0;
            for (QTextBlock block = cell.firstCursorPosition().block();
                 block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
                if (table.document()->frameAt(block.position()) != &table)
                    continue;   // in a table in the cell
                const QTextBlockFormat paragraph = block.blockFormat();
                const qreal indents = paragraph.leftMargin() + paragraph.rightMargin() + std::max<qreal>(paragraph.textIndent(), 0);
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QFontMetricsF metrics(it.fragment().charFormat().font(), RichDocument::twipsDevice());
                    for (const QString& part : it.fragment().text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        word = std::max(word, metrics.horizontalAdvance(part) + indents);
                }
            }
            if (word > 0)
                widest[column] = std::max(widest[column], qint64(std::ceil(word)) + RichDocument::twips(sides) + kPixel);
        }
    return widest;
}

// Columns narrower than their widest word widened to it where others have room to spare
// beyond their own words, those giving it up in proportion; whether any was.
bool widenToWords(QTextTable& table)
{
    QList<qint64> widths = fixedWidths(table);
    const QList<qint64> words = wordWidths(table);
    if (widths.isEmpty() || widths.size() != words.size())
        return false;
    qint64 wanted = 0, spare = 0;
    for (qsizetype c = 0; c < widths.size(); ++c) {
        wanted += std::max<qint64>(words[c] - widths[c], 0);
        spare += std::max<qint64>(widths[c] - words[c], 0);
    }
    if (wanted == 0 || spare < wanted)
        return false;
    for (qsizetype c = 0; c < widths.size(); ++c)
        widths[c] = widths[c] < words[c] ? words[c] : widths[c] - (widths[c] - words[c]) * wanted / spare;
    setFixedWidths(table, widths);
    return true;
}

// The columns narrowed to `target` twips in all, first those wider than their widest word,
// each giving up in proportion to what it has beyond it: a row reaching past its room keeps
// its narrow cells' words whole while a wide cell has room to spare. A column holding a table
// has none to spare: what it gave up would be taken from the words of the table in it.
void narrowSparingWords(QTextTable& table, QList<qint64> widths, qint64 target)
{
    QList<qint64> words = wordWidths(table);
    for (QTextFrame* frame : table.childFrames()) {
        const QTextTableCell holder = table.cellAt(frame->firstPosition());
        for (int c = holder.column(); holder.isValid() && c < holder.column() + holder.columnSpan() && c < words.size(); ++c)
            words[c] = std::max(words[c], widths.value(c));
    }
    const qint64 total = std::accumulate(widths.begin(), widths.end(), qint64(0));
    qint64 spare = 0;
    for (qsizetype c = 0; c < widths.size() && words.size() == widths.size(); ++c)
        spare += std::max<qint64>(widths[c] - words[c], 0);
    const qint64 over = std::min(total - target, spare);
    if (over > 0) {
        for (qsizetype c = 0; c < widths.size(); ++c) {
            const qint64 beyond = std::max<qint64>(widths[c] - words[c], 0);
            widths[c] -= std::min(beyond, beyond * over / spare + (beyond * over % spare != 0));
        }
        setFixedWidths(table, widths);
    }
    narrowColumns(table, widths, target);
}

// Columns reaching past `reach` twips narrowed into `room`, less what the table's frame takes;
// with `sparingWords`, first those with room beyond their words.
void fitColumns(QTextTable& table, int reach, int room, bool sparingWords = false)
{
    const QList<qint64> widths = fixedWidths(table);
    if (std::accumulate(widths.begin(), widths.end(), qint64(0)) <= reach)
        return;
    // Its frame takes room too: its rules, margins, the spacing round its cells and their own
    // rules beside their text.
    const QTextTableFormat format = table.format();
    qreal frame = 2 * format.border() + format.leftMargin() + format.rightMargin() +
                  (table.columns() + 1) * std::max<qreal>(0, format.cellSpacing());
    for (int c = 0; c < table.columns() && table.rows() > 0; ++c) {
        const QTextTableCellFormat cell = table.cellAt(0, c).format().toTableCellFormat();
        frame += cell.leftBorder() + cell.rightBorder();
    }
    const qint64 target = std::max(room - RichDocument::twips(frame), kNarrowestColumn);
    if (sparingWords)
        narrowSparingWords(table, widths, target);
    else
        narrowColumns(table, widths, target);
}

// Each of `columns` columns' share of `room` twips, less what the rules between them take
// (`frame`): as the layout draws them, the rules do not fit into a column's width.
qint64 shareOf(qsizetype columns, int room, int frame)
{
    return std::max<qint64>(room - std::max(frame, 0), 1) / std::max<qsizetype>(columns, 1);
}

constexpr qreal kSlack = 1;   // twips a table may reach past its room

// How far tables reach past their room on one layout of the document. A table in a cell is
// measured against its cell's box, and a table's boxes are measured once for all the tables in
// its cells: a table of a thousand rows each holding a table is not measured a thousand times
// over. Made anew once the layout has changed.
class Reach {
public:
    Reach(const QTextDocument& doc, qreal textRight) : doc_(doc), textRight_(textRight) {}

    // How far the laid-out table reaches past the right of its room, in twips: the text's edge,
    // or for a table in a cell the edge of that cell's text.
    qreal past(const QTextTable& table, const QTextTable* around)
    {
        const qreal right = rightOfCells(table);
        if (!around)
            return right - textRight_;
        const QTextTableCell cell = around->cellAt(table.firstPosition());
        for (const PageRenderer::CellBox& box : boxes(*around))
            if (box.cell == cell) {
                const QTextFormat own = cell.format();
                const qreal padding = own.hasProperty(QTextFormat::TableCellRightPadding)
                                          ? own.doubleProperty(QTextFormat::TableCellRightPadding)
                                          : around->format().cellPadding();
                return right - (box.box.right() - RichDocument::twips(padding));
            }
        return 0;
    }

private:
    // Where the laid-out table's cells end on the right, down the middle of their rules, in twips.
    qreal rightOfCells(const QTextTable& table)
    {
        qreal right = 0;
        for (const PageRenderer::CellBox& cell : boxes(table))
            right = std::max(right, cell.box.right());
        return right;
    }

    const QList<PageRenderer::CellBox>& boxes(const QTextTable& table)
    {
        auto found = boxes_.find(&table);
        if (found == boxes_.end())
            found = boxes_.emplace(&table, PageRenderer::cellBoxes(doc_, table)).first;
        return found->second;
    }

    const QTextDocument& doc_;
    const qreal textRight_;
    std::unordered_map<const QTextTable*, QList<PageRenderer::CellBox>> boxes_;
};

// Each table (each after the one around it) wider than its cell's columns (LibreOffice's
// shares), or with `toText` wider than its cell's text, narrowed into the room its cell
// leaves for text. What the layout then finds still too wide is narrowed once laid out.
void fitIntoCells(const std::vector<NestedIn>& nested, bool toText = false)
{
    for (const NestedIn& inner : nested) {
        const auto [width, text] = inner.around ? roomInCell(*inner.around, inner.table->firstPosition()) : std::pair{-1, -1};
        if (width >= 0)
            fitColumns(*inner.table, toText ? text : width, text, toText);
    }
}

// `tables` by how deep each lies: those in the root frame first, then those in their cells, ...
std::vector<std::vector<NestedIn>> byDepth(const std::vector<NestedIn>& tables)
{
    std::vector<std::vector<NestedIn>> levels;
    for (const NestedIn& each : tables) {
        size_t depth = 0;
        for (const QTextFrame* around = each.table->parentFrame(); around && around->parentFrame();
             around = around->parentFrame())
            depth += qobject_cast<const QTextTable*>(around) != nullptr;
        levels.resize(std::max(levels.size(), depth + 1));
        levels[depth].push_back(each);
    }
    return levels;
}

// A table narrowed by what it reached past, and its formats and those of the tables in its
// cells as they were before.
struct Narrowed {
    NestedIn each;
    qreal over = 0;
    std::vector<std::pair<QTextTable*, QTextTableFormat>> before;
};

// Narrows each of `tables` reaching past its room by what it reaches past, round after round
// while that gains; the tables still reaching past. The tables of one depth are measured on
// one layout and narrowed together (a table's room is the cell around it, which those of the
// depth above settled), so the document is laid out again a few times for each depth, however
// many tables it has.
std::vector<NestedIn> narrowWhileReaching(QTextDocument& doc, const std::vector<NestedIn>& tables, qreal textRight)
{
    // A nested table's cell may widen its column past what was narrowed: round again while
    // something was narrowed. Narrowing that gains nothing (columns held by their words) is
    // taken back.
    constexpr int kRounds = 4;
    const std::vector<std::vector<NestedIn>> levels = byDepth(tables);
    for (int round = 0; round < kRounds; ++round) {
        bool narrowed = false;
        for (const std::vector<NestedIn>& level : levels) {
            std::vector<Narrowed> tried;
            Reach before(doc, textRight);
            for (const NestedIn& each : level) {
                const qreal over = before.past(*each.table, each.around);
                if (over > kSlack && !fixedWidths(*each.table).isEmpty())
                    tried.push_back({each, over, {}});
            }
            if (tried.empty())
                continue;
            {
                const OneLayout once(doc);
                for (Narrowed& one : tried) {
                    // What holds it may be a table in its cells: those are fitted to its narrowed cells.
                    const std::vector<NestedIn> inner = nestedIn(*one.each.table);
                    one.before.emplace_back(one.each.table, one.each.table->format());
                    for (const NestedIn& nested : inner)
                        one.before.emplace_back(nested.table, nested.table->format());
                    const QList<qint64> widths = fixedWidths(*one.each.table);
                    const qint64 total = std::accumulate(widths.begin(), widths.end(), qint64(0));
                    narrowSparingWords(*one.each.table, widths, std::max<qint64>(total - qint64(std::ceil(one.over)), kNarrowestColumn));
                    fitIntoCells(inner, true);
                }
            }
            std::vector<const Narrowed*> gainedNothing;
            Reach after(doc, textRight);
            for (const Narrowed& one : tried) {
                if (after.past(*one.each.table, one.each.around) < one.over - kSlack)
                    narrowed = true;
                else
                    gainedNothing.push_back(&one);
            }
            const OneLayout once(doc);
            for (const Narrowed* one : gainedNothing)
                for (auto& [table, format] : one->before)
                    table->setFormat(format);
        }
        if (!narrowed)
            break;
    }
    std::vector<NestedIn> reaching;
    Reach reach(doc, textRight);
    for (const NestedIn& each : tables)
        if (reach.past(*each.table, each.around) > kSlack)
            reaching.push_back(each);
    return reaching;
}

// The table's cells without padding beside their text; above and below it stays.
void giveUpSidePadding(QTextTable& table)
{
    QTextTableFormat format = table.format();
    format.setCellPadding(0);
    table.setFormat(format);
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue;
            QTextTableCellFormat own = cell.format().toTableCellFormat();
            own.setLeftPadding(0);
            own.setRightPadding(0);
            cell.setFormat(own);
        }
}

void fitTablesLaidOut(QTextDocument& doc)
{
    std::vector<NestedIn> tables;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            tables.push_back({table, nullptr});
            for (const NestedIn& inner : nestedIn(*table))
                tables.push_back(inner);
        }
    // Only columns of a fixed width are narrowed: a table laid out by its words (HTML's) is not
    // measured, which for one of thousands of cells would take long.
    std::erase_if(tables, [](const NestedIn& each) { return fixedWidths(*each.table).isEmpty(); });
    // A table in a cell squeezing the words beside it gives up room to them, and is fitted to
    // what its cell has left: measured by their fonts, not laid out.
    {
        const OneLayout once(doc);
        for (const NestedIn& each : tables)
            if (const std::vector<NestedIn> inner = nestedIn(*each.table); !inner.empty() && widenToWords(*each.table))
                fitIntoCells(inner, true);
    }
    const PageSetup page = RichDocument::pageSetup(doc);
    const qreal textRight = page.left + RichDocument::textWidth(page);
    // Columns too many for their room are held wider by the padding beside each cell's text:
    // such a table gives it up rather than run past the text.
    std::vector<NestedIn> reaching = narrowWhileReaching(doc, tables, textRight);
    if (reaching.empty())
        return;
    {
        const OneLayout once(doc);
        for (const NestedIn& each : reaching)
            giveUpSidePadding(*each.table);
    }
    narrowWhileReaching(doc, tables, textRight);
}

} // namespace

int narrowestColumn(qsizetype columns, int room, int frame)
{
    return int(std::min<qint64>(kNarrowestColumn, shareOf(columns, room, frame)));
}

QList<int> fitted(QList<int> edges, int room, int frame)
{
    if (edges.isEmpty())
        return edges;
    room = std::max(room, kNarrowestColumn);
    const int whole = room;
    const qint64 narrowest = narrowestColumn(edges.size(), room, frame);
    bool damaged = !std::is_sorted(edges.begin(), edges.end()) || edges.last() > kFarthestEdge;
    std::sort(edges.begin(), edges.end());
    QList<qint64> widths;
    qint64 left = 0;
    for (int edge : edges) {
        const qint64 right = std::min(edge, kFarthestEdge);
        damaged = damaged || right <= left + kEdgeSnap;
        widths.append(std::max<qint64>(right - left, narrowest));
        left += widths.last();
    }
    if (left > room) {
        room = std::max(room - frame, kNarrowestColumn);
        for (qint64& width : widths)
            width = width * room / left;
    }
    const qint64 least = damaged ? std::min<qint64>(kReadableColumn, shareOf(widths.size(), whole, frame))
                                 : narrowest;
    raiseNarrowest(widths, least, room);
    QList<int> result;
    qint64 right = 0;
    for (qint64 width : widths)
        result.append(int(right += width));
    return result;
}

void fitInto(QTextTable& table, int room, const std::vector<NestedIn>& nested)
{
    fitColumns(table, room, room);
    fitIntoCells(nested);
}

void fitEachInto(QTextDocument& doc, int room)
{
    const OneLayout once(doc);
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            fitInto(*table, room, nestedIn(*table));
}

void fitLaidOut(QTextDocument& doc)
{
    // A file just read: what is narrowed is no step to undo, nor a change to keep.
    const bool modified = doc.isModified(), undoable = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    fitTablesLaidOut(doc);
    doc.setUndoRedoEnabled(undoable);
    doc.setModified(modified);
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
