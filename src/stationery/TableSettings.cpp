/*
 * Translates between a Qt table's format, held in pixels, and the twips the settings use. The
 * column range that selectedColumns works out from a cursor is what apply takes for its width,
 * while read looks at a single column. Nothing is kept between calls.
 */
#include "TableSettings.h"
#include "RichDocument.h"

#include <QTextCursor>
#include <QTextTable>

namespace tavrin {

TableSettings TableSettings::read(const QTextTable& table, int column)
{
    const QTextTableFormat f = table.format();
    TableSettings s;
    // A table whose border style is None reads as width 0, whatever width its format still
    // carries.
    s.borderWidth = f.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : RichDocument::twips(f.border());
    s.cellPadding = RichDocument::twips(f.cellPadding());
    const QList<QTextLength> widths = f.columnWidthConstraints();
    // The constraint list can be shorter than the table, and a variable or percentage width has no
    // twips value; both leave columnWidth unset.
    if (column >= 0 && column < widths.size() && widths[column].type() == QTextLength::FixedLength)
        s.columnWidth = RichDocument::twips(widths[column].rawValue());
    return s;
}

void TableSettings::apply(QTextTable& table, int firstColumn, int columnCount, const TableSettings& settings)
{
    QTextTableFormat f = table.format();
    RichDocument::setTableBorder(f, RichDocument::pixels(settings.borderWidth));
    f.setCellPadding(RichDocument::pixels(settings.cellPadding));
    if (settings.columnWidth) {
        QList<QTextLength> widths = f.columnWidthConstraints();
        // Pads with variable widths so the chosen index exists: with 4 columns and no constraints,
        // setting column 2 gives variable, variable, fixed, variable.
        while (widths.size() < table.columns())
            widths.append(QTextLength());
        for (int c = firstColumn; c < firstColumn + columnCount && c < widths.size(); ++c)
            widths[c] = QTextLength(QTextLength::FixedLength, RichDocument::pixels(*settings.columnWidth));
        f.setColumnWidthConstraints(widths);
    }
    table.setFormat(f);
}

void TableSettings::selectedColumns(const QTextCursor& cursor, int* first, int* count)
{
    *first = 0;
    *count = 1;
    const QTextTable* table = cursor.currentTable();
    if (!table)
        return;
    // A selection inside one cell is not complex and falls through to the caret's column.
    if (cursor.hasComplexSelection()) {
        int firstRow = 0, rows = 0;
        cursor.selectedTableCells(&firstRow, &rows, first, count);
        return;
    }
    *first = table->cellAt(cursor).column();
}

} // namespace tavrin
