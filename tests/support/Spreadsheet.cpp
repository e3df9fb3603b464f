/*
 * Reads an xlsx workbook by two routes. One has LibreOffice convert it inside a temporary folder
 * and takes the text back from CSV, or from a PDF through pdftotext, so the result is what a user
 * would see. The other unzips single XML parts and walks them with a stream reader, giving stored
 * values, types, formats and widths with no rendering. A failed conversion gives an empty result,
 * not an error.
 */
#include "Spreadsheet.h"
#include "OfficeConvert.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

namespace tavrin::test {

namespace {
// Walks the text one character at a time; commas and line feeds end a cell only outside quotes.
// The line a,"x ""y""" gives the two cells a and x "y".
QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    // `any` tells that the current row has begun: a last line without a line feed is still kept,
    // while text ending in a line feed adds no empty row.
    bool quoted = false, any = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside quotes is one literal quote; the extra step of `i` skips its
            // twin, which would otherwise end the quoting.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) cell += c, ++i;
            else if (c == QLatin1Char('"')) quoted = false;
            else cell += c;
        } else if (c == QLatin1Char('"')) {
            quoted = any = true;
        } else if (c == QLatin1Char(',')) {
            row << cell, cell.clear(), any = true;
        } else if (c == QLatin1Char('\n')) {
            row << cell, rows << row, row.clear(), cell.clear(), any = false;
        } else if (c != QLatin1Char('\r')) {
            cell += c, any = true;
        }
    }
    if (any) row << cell, rows << row;
    qsizetype width = 0;
    for (const QStringList& r : rows) width = qMax(width, r.size());
    for (QStringList& r : rows)
        while (r.size() < width) r << QString();
    return rows;
}

// The file LibreOffice Calc writes for an xlsx file through an export filter, in `out`; empty
// when LibreOffice is missing or fails. Calc runs in the locale the test's texts are in (Qt's
// default locale), as the user's own spreadsheet program would: it shows a number's separators
// by its locale, whatever locale the test program itself was started in.
QString converted(const QString& xlsxFile, const QString& filter, const QString& suffix, const QTemporaryDir& out)
{
    return out.isValid() ? convertedByLibreOffice(xlsxFile, filter, suffix, out.path()) : QString();
}
} // namespace

QList<QStringList> spreadsheetRows(const QString& xlsxFile)
{
    // The folder is deleted with this object, so the converted file has to be read before the
    // function returns.
    QTemporaryDir out;
    // Comma, double quote, UTF-8, from line 1, cells as shown.
    const QString file =
        converted(xlsxFile, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true"), QStringLiteral(".csv"), out);
    QFile csv(file);
    if (file.isEmpty() || !csv.open(QIODevice::ReadOnly)) return {};
    return parseCsv(QString::fromUtf8(csv.readAll()));
}

QString spreadsheetPrintedText(const QString& xlsxFile)
{
    QTemporaryDir out;
    const QString pdf = converted(xlsxFile, QStringLiteral("pdf"), QStringLiteral(".pdf"), out);
    if (pdf.isEmpty()) return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

namespace {
// unzip -p writes the part to standard output, so nothing is extracted to disk. A part the
// workbook lacks gives empty bytes, and the XML loops below then end with nothing read.
QByteArray partOf(const QString& xlsxFile, const QString& part)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsxFile, part});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// The codes of the number formats built into every spreadsheet program that a file names by
// number only.
QString builtInFormat(int id)
{
    static const QMap<int, QString> codes = {
        {0, QStringLiteral("General")},     {1, QStringLiteral("0")},          {2, QStringLiteral("0.00")},
        {3, QStringLiteral("#,##0")},       {4, QStringLiteral("#,##0.00")},   {9, QStringLiteral("0%")},
        {10, QStringLiteral("0.00%")},      {14, QStringLiteral("m/d/yy")},    {15, QStringLiteral("d-mmm-yy")},
        {18, QStringLiteral("h:mm AM/PM")}, {20, QStringLiteral("h:mm")},      {22, QStringLiteral("m/d/yy h:mm")},
        {49, QStringLiteral("@")}};
    return codes.value(id, QStringLiteral("built-in %1").arg(id));
}
} // namespace

QByteArray spreadsheetSheetXml(const QString& xlsxFile)
{
    return partOf(xlsxFile, QStringLiteral("xl/worksheets/sheet1.xml"));
}

// Cells refer to their texts and styles by index into two other parts, so both lists are built
// before the sheet is walked.
QList<ShownSheetCell> spreadsheetShownCells(const QString& xlsxFile)
{
    // The shared texts, each the runs of one <si> joined.
    QStringList shared;
    {
        QXmlStreamReader xml(partOf(xlsxFile, QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            // Each si opens an entry even when it holds no text, since a cell finds its text by
            // position.
            if (xml.name() == QLatin1String("si")) shared << QString();
            else if (xml.name() == QLatin1String("t") && !shared.isEmpty()) shared.last() += xml.readElementText();
        }
    }
    // Each cell style's number format.
    QStringList styleFormats;
    {
        QMap<int, QString> custom;
        QXmlStreamReader xml(partOf(xlsxFile, QStringLiteral("xl/styles.xml")));
        // The stylesheet has xf elements outside cellXfs too, but a cell's style index counts only
        // those inside it. Without this flag the others would shift the positions in
        // `styleFormats`.
        bool cellStyles = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) cellStyles = false;
            if (token != QXmlStreamReader::StartElement) continue;
            const auto attribute = [&xml](const char* name) { return xml.attributes().value(QLatin1String(name)).toString(); };
            if (xml.name() == QLatin1String("numFmt")) custom[attribute("numFmtId").toInt()] = attribute("formatCode");
            else if (xml.name() == QLatin1String("cellXfs")) cellStyles = true;
            else if (cellStyles && xml.name() == QLatin1String("xf")) {
                const int id = attribute("numFmtId").toInt();
                // A code defined in the file wins over the built-in table. The lookup works in one
                // pass because numFmts comes before cellXfs in a stylesheet.
                styleFormats << custom.value(id, builtInFormat(id));
            }
        }
    }
    QList<ShownSheetCell> cells;
    QXmlStreamReader xml(spreadsheetSheetXml(xlsxFile));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto attribute = [&xml](const char* name) { return xml.attributes().value(QLatin1String(name)).toString(); };
        if (xml.name() == QLatin1String("c")) {
            const QString type = attribute("t");
            // A cell without a type is a number. One without a style index reads as style 0, since
            // an empty attribute converts to 0.
            cells << ShownSheetCell{attribute("r"), type.isEmpty() ? QStringLiteral("n") : type,
                                    styleFormats.value(attribute("s").toInt(), QStringLiteral("General")), QString()};
        } else if ((xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) && !cells.isEmpty()) {
            const QString value = xml.readElementText();
            // For type "s" the stored value is an index: 2 takes the third shared text. An index
            // out of range gives an empty text.
            cells.last().text = cells.last().type == QLatin1String("s") ? shared.value(value.toInt()) : value;
        }
    }
    return cells;
}

QStringList spreadsheetColumnWidths(const QString& xlsxFile)
{
    QStringList widths;
    QXmlStreamReader xml(spreadsheetSheetXml(xlsxFile));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("col")) continue;
        const auto number = [&xml](const char* name) { return xml.attributes().value(QLatin1String(name)).toInt(); };
        // The file counts columns from one and `cellName` from zero. Row 0 adds the single digit
        // 1, which is chopped off: min 2 and max 3 give B1 and C1, so "B:C".
        const QString first = cellName(0, number("min") - 1).chopped(1), last = cellName(0, number("max") - 1).chopped(1);
        widths << QStringLiteral("%1:%2 %3").arg(first, last, xml.attributes().value(QLatin1String("width")).toString());
    }
    return widths;
}

QMap<QString, SheetCell> spreadsheetCells(const QString& xlsxFile)
{
    QXmlStreamReader xml(spreadsheetSheetXml(xlsxFile));
    QMap<QString, SheetCell> cells;
    QString current;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("c")) {
            current = xml.attributes().value(QLatin1String("r")).toString();
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            // Indexing the map creates the entry, so a cell that has a style but no value is still
            // listed, with an empty value.
            cells[current].type = type.isEmpty() ? QStringLiteral("n") : type;
        } else if (xml.name() == QLatin1String("v") && !current.isEmpty()) {
            cells[current].value = xml.readElementText();
        }
    }
    return cells;
}

// Column letters have no zero digit, hence the c - 1 before each remainder and division. Column 27
// starts at c = 28, giving B, then c = 1, giving A, so row 0 reads "AB1".
QString cellName(int row, int column)
{
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar('A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

} // namespace tavrin::test
