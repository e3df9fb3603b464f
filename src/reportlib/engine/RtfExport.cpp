#include "ReportExports.h"
#include "PageText.h"

#include <QFile>

namespace tavrin::reports {

namespace {
QByteArray rtfEscaped(const QString& text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') out += '\\', out += char(u);
        else if (u == '\n') out += "\\line ";
        else if (u == '\r') continue;
        else if (u == '\t') out += "\\tab ";
        else if (u < 0x80) out += char(u);
        else out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return out;
}
} // namespace

// Each page's lines in reading order, items of a line apart by tabs, a page break between pages.
void exportRtf(const QList<ReportPage>& pages, const QString& fileName)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0) rtf += "\\page\n";
        for (const auto& row : pageRows(pages[p])) {
            rtf += "\\pard\\plain\\f0";
            for (int i = 0; i < row.size(); ++i) {
                const PageItem& it = *row[i];
                if (i > 0) rtf += "\\tab";
                rtf += "{\\fs" + QByteArray::number(qRound(it.font.pointSizeF() * 2));
                if (it.font.bold()) rtf += "\\b";
                if (it.font.italic()) rtf += "\\i";
                rtf += ' ' + rtfEscaped(exportedText(it)) + '}';
            }
            rtf += "\\par\n";
        }
    }
    rtf += "}\n";
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(rtf) != rtf.size())
        throw ReportError(QStringLiteral("Cannot write %1: %2").arg(fileName, f.errorString()));
}

} // namespace tavrin::reports
