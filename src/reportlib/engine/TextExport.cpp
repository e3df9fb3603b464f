/*
 * Turns report pages into delimited plain text, and passes pages to the writer of the chosen
 * export format.
 */
#include "ReportExports.h"
#include "PageText.h"

#include <QFile>

namespace tavrin::reports {

QString textExport(const QList<ReportPage>& pages, const ExportTarget& options)
{
    QStringList pageTexts;
    for (const ReportPage& page : pages) {
        QStringList lines;
        for (const auto& row : pageRows(page)) {
            QStringList parts;
            bool blank = true;
            for (const PageItem* it : row) {
                parts << exportedText(*it);
                blank = blank && parts.last().trimmed().isEmpty();
            }
            // A row of only whitespace parts is dropped when suppressBlankLines is set; otherwise
            // three empty parts with the delimiter "," still print as ",,".
            if (!(blank && options.suppressBlankLines)) lines << parts.join(options.fieldDelimiter);
        }
        pageTexts << lines.join(QLatin1Char('\n'));
    }
    // The delimiter stands only between pages, and a page without lines still adds its empty text,
    // so n pages give n - 1 delimiters.
    return pageTexts.join(options.pageDelimiter);
}

void exportText(const QList<ReportPage>& pages, const ExportTarget& target)
{
    QFile f(target.fileName);
    // Without QIODevice::Text, line ends stay "\n" on Windows too.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReportError(QStringLiteral("Cannot write %1: %2").arg(target.fileName, f.errorString()));
    f.write(textExport(pages, target).toUtf8());
}

// Only the text format uses the target's delimiters and blank-line option.
void exportPages(const QList<ReportPage>& pages, ExportFormat format, const ExportTarget& target)
{
    switch (format) {
    case ExportFormat::Pdf: exportPdf(pages, target.fileName); break;
    case ExportFormat::Rtf: exportRtf(pages, target.fileName); break;
    case ExportFormat::Excel: exportXlsx(pages, target.fileName); break;
    case ExportFormat::Html: exportHtml(pages, target.fileName); break;
    case ExportFormat::Text: exportText(pages, target); break;
    }
}

} // namespace tavrin::reports
