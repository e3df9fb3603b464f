/*
 * Runs pdftotext on a single page and turns the word elements of its HTML output into texts with
 * their boxes.
 */
#include "PdfWords.h"

#include <QProcess>
#include <QRegularExpression>

namespace tavrin::test {

QList<PdfWord> pdfWords(const QString& pdf, int page)
{
    QProcess p;
    const QString number = QString::number(page);
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf,
                                          QStringLiteral("-")});
    // If the program cannot start or the page has no words, nothing matches below and the list
    // comes back empty.
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Groups 1 to 4 are the box's corners, group 5 the text, which can stop at the next "<"
    // because its own are escaped.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        // "&amp;" is decoded last: done first, "&amp;lt;" would end as "<" instead of "&lt;".
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words << PdfWord{text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    }
    return words;
}

} // namespace tavrin::test
