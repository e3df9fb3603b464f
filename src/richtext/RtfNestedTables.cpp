// Tables in table cells (\itap 2 and deeper): their cells come first, their row's definition
// after them.
#include "RtfParser.h"

#include <QTextTable>

namespace tavrin::Rtf {

void addNestedTableWords(WordTable& t)
{
    t.add("nestcell", Word::NestCell);
    t.add("nestrow", Word::NestRow);
    t.add("nesttableprops", Word::NestTableProps);
    // The stand-in for readers that know no tables in cells.
    t.add("nonesttables", Word::Skip);
}

bool Parser::nestedTableWord(const QByteArray&, const WordInfo& info, bool, int)
{
    State& s = state();
    switch (info.word) {
    case Word::NestCell: if (s.dest == Dest::Text) endNestedCell(); break;
    case Word::NestRow: endNestedRow(); break;
    case Word::NestTableProps: outerRow_ = row_; break;
    default: return false;
    }
    return true;
}

// A table begins in the open cell, after the cell's text so far.
void Parser::openNested(Sink& out)
{
    if (out.hasContent)
        endParagraphOf(out, state());
    // Like a table on the page, it takes the place of the empty paragraph a \par opened.
    const QTextBlock block = out.cursor.block();
    const QTextBlock previous = block.previous();
    QTextTable* around = out.nested.empty() ? out.table : out.nested.back().table;
    const QTextTableCell cell = around ? around->cellAt(block.position()) : QTextTableCell();
    if (previous.isValid() && block.length() == 1 && cell.isValid() && around->cellAt(previous.position()) == cell)
        out.cursor.deletePreviousChar();
    QTextTableFormat f;
    RichDocument::setTableBorder(f, 0);
    f.setCellPadding(RichDocument::pixels(108));
    f.setAlignment(Qt::AlignLeft);
    NestedTable level;
    level.table = out.cursor.insertTable(1, 1, f);
    out.inner.push_back({level.table, around});
    out.nested.push_back(level);
    out.cursor = level.table->cellAt(0, 0).firstCursorPosition();
}

// The cursor to the nested table's cell at its row and column, made when missing; past
// Word's limit of columns further cells go into the last one after a tab.
void Parser::enterNestedCell(Sink& out)
{
    NestedTable& level = out.nested.back();
    QTextTable* table = level.table;
    // Rows ended with no cell between them leave the row index past several rows.
    if (level.row >= table->rows())
        table->appendRows(level.row + 1 - table->rows());
    if (level.col >= table->columns() && table->columns() < kMaxColumns)
        addColumns(table, table->columns(), 1);
    const bool placed = level.col < table->columns();
    out.cursor = table->cellAt(level.row, std::min(level.col, table->columns() - 1)).lastCursorPosition();
    if (!placed)
        out.cursor.insertText(QStringLiteral("\t"));
}

// Tables deeper than `keep` are whole: the text goes on after them in their cell.
void Parser::closeNested(Sink& out, int keep)
{
    while (int(out.nested.size()) > keep) {
        out.cursor.setPosition(out.nested.back().table->lastPosition() + 1);
        out.nested.pop_back();
        out.hasContent = false;
    }
}

void Parser::endNestedCell()
{
    ParaState& p = state().para;
    p.inTable = true;
    p.nesting = std::max(2, p.nesting);
    Sink& out = sink();
    prepareContent(out);
    setMark(out);
    setParagraphFormat(out, out.hasContent ? out.contentPara : p, false);
    out.hasContent = false;
    ++out.nested.back().col;
    out.nested.back().moving = true;
    lastCharacter_ = u' ';
    countCells(1);
}

// The row's definition, read after its cells, gives the nested table its widths and borders.
void Parser::endNestedRow()
{
    Sink& out = sink();
    closeNested(out, std::max(1, depthOf(state().para) - 1));
    if (!out.nested.empty()) {
        NestedTable& level = out.nested.back();
        QTextTable* table = level.table;
        makeRowEdgesSane(textRoom());
        if (row_.cellRight.size() > table->columns())
            addColumns(table, table->columns(), int(row_.cellRight.size()) - table->columns());
        QTextTableFormat f = table->format();
        if (row_.cellRight.size() == table->columns()) {
            QList<int> widths;
            int left = 0;
            for (int right : row_.cellRight)
                widths.append(left = std::max(left, right));
            f.setColumnWidthConstraints(columnWidths(widths));
        }
        // Cells with room between them keep each their own rules, drawn apart.
        const bool apart = rowSpacing() > 0;
        if (apart || bevelFramedTouching() || RichDocument::pixels(row_.border) > f.border())
            setRowBorder(f);
        if (row_.gap >= 0)
            f.setCellPadding(RichDocument::pixels(row_.gap));
        table->setFormat(f);
        for (int c = 0; c < std::min<int>(int(row_.cells.size()), table->columns()); ++c) {
            const QTextTableCell cell = table->cellAt(std::min(level.row, table->rows() - 1), c);
            if (apart && row_.frame == 0) {
                keepCellSides(cell, row_.cells[c], apart, Rules::cellsApart(f));
            } else if (apart && cell.isValid()) {
                QTextTableCellFormat format = cell.format().toTableCellFormat();
                keepBareSides(format, row_.cells[c]);
                QTextTableCell(cell).setFormat(format);
            }
            keepCellPadding(cell, row_.cells[c]);
        }
        ++level.row;
        level.col = 0;
        level.moving = true;
    }
    row_ = outerRow_;
}

} // namespace tavrin::Rtf
