// Tables: rows defined by their cells' edges, the cells' text, shading, padding and merges.
#include "DocumentFiles.h"
#include "RtfParser.h"

#include <QTextTable>

namespace tavrin::Rtf {

namespace {
using RtfCellEdges::kEdgeSnap;
} // namespace

void addTableWords(WordTable& t)
{
    t.add("intbl", Word::InTbl);
    t.add("itap", Word::Itap);
    t.add("cell", Word::Cell);
    t.add("row", Word::Row);
    t.add("trowd", Word::TrowD);
    t.add("cellx", Word::CellX);
    t.add("trgaph", Word::TrGaph);
    t.add("trleft", Word::TrLeft);
    t.add("trspdl", Word::RowSpacing);
    t.add("trspdfl", Word::RowSpacingUnit);
    // A cell's own padding. Word writes the top as \clpadl and the left as \clpadt, and
    // every reader of RTF takes them so.
    const char* const paddings[] = {"clpadl", "clpadt", "clpadb", "clpadr"};
    const char* const paddingUnits[] = {"clpadfl", "clpadft", "clpadfb", "clpadfr"};
    for (int side = 0; side < 4; ++side) {
        t.tagged(paddings[side], Word::CellPadding, side);
        t.tagged(paddingUnits[side], Word::CellPaddingUnit, side);
    }
    // The row's room round every cell's text, each side its own.
    const char* const rowPaddings[] = {"trpaddt", "trpaddl", "trpaddb", "trpaddr"};
    const char* const rowPaddingUnits[] = {"trpaddft", "trpaddfl", "trpaddfb", "trpaddfr"};
    for (int side = 0; side < 4; ++side) {
        t.tagged(rowPaddings[side], Word::RowPadding, side);
        t.tagged(rowPaddingUnits[side], Word::RowPaddingUnit, side);
    }
    t.add("clcbpat", Word::CellShading);
    t.add("clmgf", Word::CellMergeFirst);
    t.add("clmrg", Word::CellMerged);
    t.add("clvmgf", Word::CellVerticalFirst);
    t.add("clvmrg", Word::CellVerticalMerged);
}

bool Parser::tableWord(const QByteArray&, const WordInfo& info, bool hasParam, int param)
{
    State& s = state();
    const bool on = !hasParam || param != 0;
    switch (info.word) {
    case Word::InTbl: s.para.inTable = on; break;
    case Word::Itap:
        s.para.nesting = std::max(0, param);
        s.para.inTable = param > 0;
        break;
    case Word::Cell: if (s.dest == Dest::Text) endCell(); break;
    case Word::Row: if (s.dest == Dest::Text) endRow(); break;
    case Word::TrowD:
        row_ = RowDefinition{};
        paragraphSide_ = -1;
        break;
    case Word::CellX:
        row_.endSide();
        if (row_.cellRight.size() < mostDefinedCells()) {
            row_.cellRight.append(param);   // fitted once the row is whole
            row_.cells.append(row_.next);
            row_.cells.last().takeRowPadding(row_.padding);
        }
        row_.next = CellDefinition{};
        break;
    case Word::CellPadding: row_.next.padding[info.ch] = std::clamp(param, 0, 1440); break;
    case Word::CellPaddingUnit: row_.next.paddingInTwips[info.ch] = param == 3; break;
    case Word::RowPadding: row_.padding.padding[info.ch] = std::clamp(param, 0, 1440); break;
    case Word::RowPaddingUnit: row_.padding.paddingInTwips[info.ch] = param == 3; break;
    case Word::CellShading: row_.next.shading = std::max(0, param); break;
    case Word::CellMergeFirst: row_.next.mergeFirst = true; break;
    case Word::CellMerged: row_.next.merged = true; break;
    case Word::CellVerticalFirst: row_.next.verticalFirst = true; break;
    case Word::CellVerticalMerged: row_.next.verticalMerged = true; break;
    case Word::TrGaph: row_.gap = std::clamp(param, 0, 1440); break;
    case Word::TrLeft: row_.left = std::clamp(param, -RichDocument::kMaxLength, RichDocument::kMaxLength); break;
    case Word::RowSpacing: row_.spacing = std::clamp(param, 0, 1440); break;
    case Word::RowSpacingUnit: row_.spacingInTwips = param == 3; break;
    default: return false;
    }
    return true;
}

// Puts the cursor where the current paragraph belongs: into a table cell or out of one.
void Parser::prepareContent(Sink& out)
{
    const ParaState& p = state().para;
    const int depth = depthOf(p);
    closeNested(out, std::max(0, depth - 1));
    if (p.inTable) {
        if (!out.table)
            startTable(out);
        else if (!out.rowOpen)
            startRow(out);
        if (out.pastRow) {
            // More cells than the row defined: widen the table, up to Word's limit.
            out.pastRow = false;
            const int wanted = columnOf(out, out.col);
            if (wanted >= out.table->columns() && out.table->columns() < kMaxColumns)
                addColumns(out.table, out.table->columns(),
                           std::min(wanted, kMaxColumns - 1) - out.table->columns() + 1);
            const bool placed = wanted < out.table->columns();
            out.cursor = out.table->cellAt(out.row, std::min(wanted, out.table->columns() - 1)).lastCursorPosition();
            // Past the limit further cells go into the last one after a tab: run
            // together, their texts would make one endless word.
            if (!placed)
                out.cursor.insertText(QStringLiteral("\t"));
        }
        while (int(out.nested.size()) + 1 < depth)
            openNested(out);
        if (!out.nested.empty() && std::exchange(out.nested.back().moving, false))
            enterNestedCell(out);
    } else if (!p.inTable && out.table) {
        closeTable(out);
    }
}

// The row's cell edges as a table can take them, within `room` twips; a table in a cell is
// fitted to its cell once the table around it is whole.
void Parser::makeRowEdgesSane(int room) { row_.cellRight = RtfCellEdges::fitted(row_.cellRight, room, rowRules(row_.cellRight.size())); }

// The room the rules of a row of `columns` cells take across, twips.
int Parser::rowRules(qsizetype columns) const { return row_.border * int(columns + 1); }

// More columns for a table, through what Qt allows: it widens the column widths with the
// columns and writes out of their list's bounds where the list is shorter than the table.
void Parser::addColumns(QTextTable* table, int at, int count)
{
    QTextTableFormat f = table->format();
    QList<QTextLength> widths = f.columnWidthConstraints();
    if (!widths.isEmpty() && widths.size() != table->columns()) {
        widths.resize(table->columns(), QTextLength(QTextLength::VariableLength, 0));
        f.setColumnWidthConstraints(widths);
        table->setFormat(f);
    }
    table->insertColumns(std::clamp(at, 0, table->columns()), count);
}

// The column a cell of the open row goes in: a defined cell where its left edge is,
// any further one after the last.
int Parser::columnOf(const Sink& out, int cell)
{
    if (cell < out.rowColumns.size())
        return out.rowColumns[cell];
    return out.rowEnd + 1 + cell - int(out.rowColumns.size());
}

// The most cells a row defines by their edges: Word's limit in another program's file and in a
// row reaching past the text (a damaged or hand-made one); the designer writes its own rows
// inside the text, and they reopen with every cell they were saved with (an HTML import's may
// be many), within the cells a file may hold.
int Parser::mostDefinedCells() const
{
    const bool pastText = !row_.cellRight.isEmpty() && row_.cellRight.last() > textRoom() + kEdgeSnap;
    return fromAnotherProgram_ || pastText ? kMaxColumns : DocumentFiles::kMaxRtfCells;
}

// Where a cell between two edges lies in the table's columns: from the first column
// ending after its left edge to the column ending at its right edge.
std::pair<int, int> Parser::columnsBetween(const QList<int>& edges, int left, int right)
{
    const auto first = std::upper_bound(edges.begin(), edges.end(), left + kEdgeSnap);
    const auto last = std::lower_bound(edges.begin(), edges.end(), right - kEdgeSnap);
    const int from = int(first - edges.begin());
    return {from, std::max(from, int(last - edges.begin()))};
}

// A row's cell edges taken into the table's columns: an edge no column ends at splits
// the column it falls in, which the cells of earlier rows still span whole.
void Parser::takeEdges(Sink& out)
{
    // The cells' edges are written from the text's left edge: taken from the row's own left
    // once, the row's definition serving the rows after it too. A row starting elsewhere than
    // the table's first starts with the table.
    for (int& right : row_.cellRight)
        right -= row_.left;
    row_.left = 0;
    makeRowEdgesSane(textRoom() - out.left);
    bool changed = false;
    for (int right : row_.cellRight) {
        const auto at = std::lower_bound(out.edges.begin(), out.edges.end(), right - kEdgeSnap);
        if ((at != out.edges.end() && *at <= right + kEdgeSnap) || out.edges.size() >= std::max<qsizetype>(kMaxColumns, row_.cellRight.size()))
            continue;
        const int index = int(at - out.edges.begin());
        out.edges.insert(index, right);
        changed = true;
        if (!out.table)
            continue;
        if (index < out.table->columns() && index < out.edges.size() - 1)
            addColumns(out.table, index, 1);
        else if (out.edges.size() > out.table->columns())
            addColumns(out.table, out.table->columns(), 1);
    }
    if (changed && out.table) {
        QTextTableFormat f = out.table->format();
        f.setColumnWidthConstraints(columnWidths(out.edges));
        out.table->setFormat(f);
    }
}

// Each column as wide as its edges are apart, less what Qt lays beside it: the room between
// cells apart, or, touching in a bevelled frame, each cell's rule on both its sides. No
// narrower than so many columns have room for.
QList<QTextLength> Parser::columnWidths(const QList<int>& edges) const
{
    const int spacing = rowSpacing() + (bevelFramedTouching() ? 2 * row_.frame : 0);
    const int least = RtfCellEdges::narrowestColumn(edges.size(), textRoom(), rowRules(edges.size()));
    QList<QTextLength> widths;
    int left = 0;
    for (int right : edges) {
        widths.append(QTextLength(QTextLength::FixedLength, RichDocument::pixels(std::max(least, right - left - spacing))));
        left = right;
    }
    return widths;
}

QTextTableFormat Parser::tableFormat(const Sink& out) const
{
    QTextTableFormat f;
    f.setColumnWidthConstraints(columnWidths(out.edges));
    setRowBorder(f);
    f.setCellPadding(RichDocument::pixels(row_.gap >= 0 ? row_.gap : 108));
    f.setAlignment(Qt::AlignLeft);
    f.setLeftMargin(RichDocument::pixels(out.left));
    return f;
}

void Parser::startTable(Sink& out)
{
    if (out.hasContent)
        endParagraphOf(out, state());
    // Qt puts a table between two paragraphs of its own; the empty one a \par just
    // opened is merged away, so that the paragraph count stays as written. Qt draws no
    // empty paragraph right before a table: another program's empty paragraph there keeps
    // the opened one in front of the table, so that it stands as that program shows it.
    const QTextBlock block = out.cursor.block();
    const QTextBlock previous = block.previous();
    const bool emptyBefore = fromAnotherProgram_ && previous.isValid() && previous.length() == 1;
    if (previous.isValid() && block.length() == 1 && !QTextCursor(previous).currentTable() && !emptyBefore)
        out.cursor.deletePreviousChar();
    out.edges.clear();
    // Where the first row starts (Word's tables a cell's padding out in the margin, so that
    // their text lines up with the text around them), kept on the paper and short of its right.
    const PageSetup page = RichDocument::pageSetup(doc_).overlaid(carried_);
    out.left = std::clamp(row_.left, -page.left, std::max(0, textRoom() - 1440));
    takeEdges(out);
    out.table = out.cursor.insertTable(1, std::max(1, int(out.edges.size())), tableFormat(out));
    countCells(out.table->columns());
    out.row = 0;
    out.rowsUsed = 1;
    out.pendingPageBreak = false;
    out.placed.clear();
    out.inner.clear();
    openRow(out);
}

// Rows are made ahead, doubling each time: every change of a table's shape makes Qt
// re-index all its cells, so one row at a time would cost the square of the rows.
void Parser::startRow(Sink& out)
{
    QTextTable* table = out.table;
    if (out.rowsUsed >= table->rows())
        table->appendRows(std::max(1, out.rowsUsed));
    ++out.rowsUsed;
    takeEdges(out);
    countCells(table->columns());
    QTextTableFormat f = table->format();
    if (RichDocument::pixels(row_.border) > f.border()) {
        setRowBorder(f);
        table->setFormat(f);
    }
    out.row = out.rowsUsed - 1;
    openRow(out);
}

// The row's cells placed by their edges, each after the one before, with their
// shading; the cells are noted for the merges made when the table is whole.
void Parser::openRow(Sink& out)
{
    out.col = 0;
    out.rowOpen = true;
    out.pastRow = false;
    out.rowColumns.clear();
    out.rowEnd = -1;
    int left = 0;
    for (int c = 0; c < row_.cellRight.size(); ++c) {
        const int right = std::max(left, row_.cellRight[c]);
        auto [from, to] = columnsBetween(out.edges, left, right);
        from = std::max(from, out.rowEnd + 1);
        to = std::max(to, from);
        out.rowColumns.append(from);
        out.rowEnd = to;
        out.placed.push_back({out.row, left, right, row_.cells[c]});
        const CellDefinition& cell = row_.cells[c];
        if (from < out.table->columns() && cell.shading > 0 && cell.shading < colours_.size() &&
            colours_[cell.shading].isValid()) {
            QTextTableCell target = out.table->cellAt(out.row, from);
            QTextTableCellFormat format = target.format().toTableCellFormat();
            format.setBackground(colours_[cell.shading]);
            target.setFormat(format);
        }
        left = right;
    }
    placeCursor(out);
}

void Parser::placeCursor(Sink& out)
{
    const int column = columnOf(out, out.col);
    out.pastRow = column >= out.table->columns();
    if (!out.pastRow)
        out.cursor = out.table->cellAt(out.row, column).firstCursorPosition();
}

// Each cell spans the columns between its edges; a first cell takes in the merged cells
// after it, across and then down.
void Parser::mergeCells(Sink& out)
{
    struct Span {
        int row, from, to;
        const CellDefinition* cell;
    };
    std::vector<Span> spans;
    QHash<qint64, qsizetype> byPlace;
    const std::vector<PlacedCell>& placed = out.placed;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (placed[i].cell.merged && i > 0 && placed[i - 1].row == placed[i].row)
            continue;   // taken in by the cell before it
        int right = placed[i].right;
        for (size_t j = i + 1; placed[i].cell.mergeFirst && j < placed.size() && placed[j].row == placed[i].row &&
                               placed[j].cell.merged;
             ++j)
            right = placed[j].right;
        const auto [from, to] = columnsBetween(out.edges, placed[i].left, right);
        byPlace.insert(qint64(placed[i].row) * 1024 + from, qsizetype(spans.size()));
        spans.push_back({placed[i].row, from, to, &placed[i].cell});
    }
    for (const Span& span : spans) {
        if (span.cell->verticalMerged)
            continue;
        int rows = 1;
        if (span.cell->verticalFirst)
            for (auto below = byPlace.constFind(qint64(span.row + rows) * 1024 + span.from);
                 below != byPlace.constEnd() && spans[*below].cell->verticalMerged;
                 below = byPlace.constFind(qint64(span.row + rows) * 1024 + span.from))
                ++rows;
        const int columns = span.to - span.from + 1;
        if ((rows == 1 && columns == 1) || span.from >= out.table->columns() || span.row >= out.table->rows())
            continue;
        const QTextTableCell cell = out.table->cellAt(span.row, span.from);
        if (cell.row() == span.row && cell.column() == span.from && cell.rowSpan() == 1 && cell.columnSpan() == 1)
            out.table->mergeCells(span.row, span.from, std::min(rows, out.table->rows() - span.row),
                                  std::min(columns, out.table->columns() - span.from));
    }
    out.placed.clear();
}

// The table is whole: the rows made ahead of need go, and its cells take their rules,
// padding and merges; then it is fitted into the text's width.
void Parser::removeRowsMadeAhead(Sink& out) const
{
    if (out.table->rows() > out.rowsUsed) {
        // Qt gives the last kept cell's paragraph the format of the first one removed.
        QTextCursor last(out.table->cellAt(out.rowsUsed, 0).firstCursorPosition());
        last.movePosition(QTextCursor::PreviousBlock);
        const QTextBlockFormat paragraph = last.blockFormat();
        const QTextCharFormat mark = last.blockCharFormat();
        out.table->removeRows(out.rowsUsed, out.table->rows() - out.rowsUsed);
        last.setBlockFormat(paragraph);
        last.setBlockCharFormat(mark);
    }
    keepCellRules(out);
    for (const PlacedCell& placed : out.placed) {
        const int column = columnsBetween(out.edges, placed.left, placed.right).first;
        if (placed.row < out.table->rows() && column < out.table->columns())
            keepCellPadding(out.table->cellAt(placed.row, column), placed.cell);
    }
    mergeCells(out);
    RtfCellEdges::fitInto(*out.table, textRoom(), out.inner);
}

// A cell's own padding, where the row gives it in twips, stands before the table's.
void Parser::keepCellPadding(QTextTableCell cell, const CellDefinition& definition)
{
    if (!cell.isValid())
        return;
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    const QTextFormat::Property sides[] = {QTextFormat::TableCellTopPadding, QTextFormat::TableCellLeftPadding,
                                           QTextFormat::TableCellBottomPadding, QTextFormat::TableCellRightPadding};
    bool any = false;
    for (int side = 0; side < 4; ++side)
        if (definition.padding[side] >= 0 && definition.paddingInTwips[side]) {
            format.setProperty(sides[side], RichDocument::pixels(definition.padding[side]));
            any = true;
        }
    if (any)
        cell.setFormat(format);
}

void Parser::closeTable(Sink& out)
{
    closeNested(out, 0);
    removeRowsMadeAhead(out);
    out.cursor.setPosition(out.table->lastPosition() + 1);
    out.table = nullptr;
    out.rowOpen = false;
    out.hasContent = false;
}

void Parser::endCell()
{
    Sink& out = sink();
    if (!out.table || !state().para.inTable) {
        state().para.inTable = true;   // \cell without \intbl still means a cell
    }
    // LibreOffice ends a row holding a nested table with one empty cell too many.
    if (out.table && out.rowOpen && out.pastRow && !out.hasContent && out.nested.empty()) {
        ++out.col;
        return;
    }
    // In a nested row holding a table it writes that cell as a \cell of the nested row's
    // depth, straight after its last \nestcell: the outer cell goes on.
    if (out.table && !out.nested.empty() && out.nested.back().moving && !out.hasContent &&
        depthOf(state().para) >= 2)
        return;
    prepareContent(out);
    setMark(out);
    setParagraphFormat(out, out.hasContent ? out.contentPara : state().para, false);
    out.hasContent = false;
    lastCharacter_ = u' ';
    closeNested(out, 0);
    ++out.col;
    placeCursor(out);
}

void Parser::endRow()
{
    Sink& out = sink();
    closeNested(out, 0);
    if (out.table)
        out.rowOpen = false;
}

} // namespace tavrin::Rtf
