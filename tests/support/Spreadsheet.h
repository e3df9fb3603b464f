#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

namespace tavrin::test {

// An xlsx file read the way a user's spreadsheet program reads it: LibreOffice Calc converts
// its first sheet to CSV, each cell as shown (with its number format). Rows are padded to the
// widest row. Empty when LibreOffice is missing or fails.
QList<QStringList> spreadsheetRows(const QString& xlsxFile);
// The text of the first sheet as LibreOffice Calc prints it (converted to PDF, read by
// pdftotext): a number too wide for its column shows as "###". Empty when LibreOffice is
// missing or fails.
QString spreadsheetPrintedText(const QString& xlsxFile);

// A cell as the first sheet's XML stores it: its type ("s" shared text, "str"/"inlineStr"
// text, "b" boolean, "n" number, dates included) and its stored value (a number's digits,
// "1"/"0" for a boolean, a shared text's index).
struct SheetCell {
    QString type;
    QString value;
};
// The first sheet's XML as stored: cells, column widths and all.
QByteArray spreadsheetSheetXml(const QString& xlsxFile);
// Every stored cell of the first sheet by reference ("B3").
QMap<QString, SheetCell> spreadsheetCells(const QString& xlsxFile);

// A stored cell of the first sheet as a spreadsheet program takes it in: its reference, its type
// (as SheetCell's), its number format's code ("General" where the cell has none) and its value,
// a shared text given as its text.
struct ShownSheetCell {
    QString reference, type, format, text;
};
// Every stored cell of the first sheet, in the order the sheet stores them (row by row).
QList<ShownSheetCell> spreadsheetShownCells(const QString& xlsxFile);
// The first sheet's column widths as stored, one "B:C 12.5" a range of columns.
QStringList spreadsheetColumnWidths(const QString& xlsxFile);

// A cell reference from zero-based row and column ("A1" is 0, 0).
QString cellName(int row, int column);

} // namespace tavrin::test
