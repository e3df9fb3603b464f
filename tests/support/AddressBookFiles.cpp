/*
 * Writes a table of cells as an address book file in one of four forms. writeAddressBook picks the
 * form: three are joined here as delimited text, each with its own delimiter, quoting and
 * encoding, while the fourth is built as a flat OpenDocument sheet, converted by LibreOffice and
 * read back. Both the conversion and the final write report failure by an empty result, which
 * reaches the caller as an empty path. The only state kept between calls is the cache of converted
 * tables.
 */
#include "AddressBookFiles.h"
#include "OfficeConvert.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace tavrin::test {

namespace {
// A field as a spreadsheet quotes it: only when it holds the delimiter, a quote or a line break.
QString quotedWhereNeeded(const QString& cell, QChar delimiter)
{
    if (!cell.contains(delimiter) && !cell.contains(QLatin1Char('"')) && !cell.contains(QLatin1Char('\n'))
        && !cell.contains(QLatin1Char('\r')))
        return cell;
    // Quotes inside the cell are doubled: 5" disc becomes "5"" disc".
    return QLatin1Char('"') + QString(cell).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Each row ends with `lineEnd`, the last one too. Without `quote` a cell goes in as it is, so one
// holding the delimiter would read back as two fields.
QString joined(const QList<QStringList>& rows, QChar delimiter, const QString& lineEnd, bool quote)
{
    QString text;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& cell : row) fields << (quote ? quotedWhereNeeded(cell, delimiter) : cell);
        text += fields.join(delimiter) + lineEnd;
    }
    return text;
}

// The rows as a flat OpenDocument spreadsheet, every cell text, for LibreOffice to open.
QByteArray flatSpreadsheet(const QList<QStringList>& rows)
{
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
        "<office:body><office:spreadsheet><table:table table:name=\"Contacts\">\n");
    for (const QStringList& row : rows) {
        xml += QStringLiteral("<table:table-row>");
        // An empty cell still gets its element, or the cells after it would move one column to the
        // left. Text is escaped because a bare & or < would break the XML.
        for (const QString& cell : row)
            xml += cell.isEmpty() ? QStringLiteral("<table:table-cell/>")
                                  : QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>")
                                        .arg(cell.toHtmlEscaped());
        xml += QStringLiteral("</table:table-row>\n");
    }
    xml += QStringLiteral("</table:table></office:spreadsheet></office:body></office:document>\n");
    return xml.toUtf8();
}

// LibreOffice takes seconds to start: each table is converted once a run.
QByteArray writtenByLibreOffice(const QList<QStringList>& rows)
{
    // Keyed by the whole sheet, so equal rows share one conversion. Failures return before
    // anything is stored, and the next call tries again.
    static QHash<QByteArray, QByteArray> written;
    const QByteArray source = flatSpreadsheet(rows);
    if (const auto it = written.constFind(source); it != written.constEnd()) return *it;
    // The folder is removed when the function returns, so the converted file has to be read in
    // full before that.
    QTemporaryDir work;
    if (!work.isValid()) return {};
    QFile sheet(QDir(work.path()).filePath(QStringLiteral("contacts.fods")));
    if (!sheet.open(QIODevice::WriteOnly) || sheet.write(source) != source.size()) return {};
    // Closing flushes the buffered bytes, so that LibreOffice finds the whole sheet on disk.
    sheet.close();
    // Comma, double quote, UTF-8, every text cell quoted, as Calc's Save As Text CSV offers it.
    const QString csv = convertedByLibreOffice(sheet.fileName(),
                                               QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true"),
                                               QStringLiteral(".csv"), work.path());
    QFile out(csv);
    if (csv.isEmpty() || !out.open(QIODevice::ReadOnly)) return {};
    return written[source] = out.readAll();
}
} // namespace

const QList<AddressBookForm>& addressBookForms()
{
    // A new form must be added here by hand, as well as to both switches below; nothing derives
    // this list from the enum.
    static const QList<AddressBookForm> forms{AddressBookForm::SpreadsheetCsv, AddressBookForm::GermanSpreadsheetCsv,
                                              AddressBookForm::LibreOfficeCsv, AddressBookForm::DosText};
    return forms;
}

const char* addressBookFormName(AddressBookForm form)
{
    switch (form) {
    case AddressBookForm::SpreadsheetCsv: return "SpreadsheetCsv";
    case AddressBookForm::GermanSpreadsheetCsv: return "GermanSpreadsheetCsv";
    case AddressBookForm::LibreOfficeCsv: return "LibreOfficeCsv";
    case AddressBookForm::DosText: return "DosText";
    }
    return "";
}

QString writeAddressBook(const QList<QStringList>& rows, AddressBookForm form, const QString& folder, const QString& baseName)
{
    QByteArray bytes;
    QString extension = QStringLiteral(".csv");
    switch (form) {
    case AddressBookForm::SpreadsheetCsv:
        // The mark goes in front as raw bytes, after the text has been encoded.
        bytes = "\xEF\xBB\xBF" + joined(rows, QLatin1Char(','), QStringLiteral("\r\n"), true).toUtf8();
        break;
    case AddressBookForm::GermanSpreadsheetCsv:
        // Letters outside Latin-1 cannot survive this step, nor the one for DosText, so rows for
        // these two forms should keep to it. The euro sign, for one, is in Windows-1252 but not in
        // Latin-1.
        bytes = joined(rows, QLatin1Char(';'), QStringLiteral("\r\n"), true).toLatin1();   // Windows-1252 for these letters
        break;
    case AddressBookForm::LibreOfficeCsv:
        bytes = writtenByLibreOffice(rows);
        // Stops before the file is opened, so a failed conversion leaves no empty file behind.
        if (bytes.isEmpty()) return {};
        break;
    case AddressBookForm::DosText:
        bytes = joined(rows, QLatin1Char('\t'), QStringLiteral("\r\n"), false).toLatin1() + '\x1a';
        extension = QStringLiteral(".txt");
        break;
    }
    const QString path = QDir(folder).filePath(baseName + extension);
    QFile file(path);
    // An existing file of that name is replaced. The file is closed on return, so the caller can
    // read it at once by the path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return {};
    return path;
}

} // namespace tavrin::test
