#include "ReportExports.h"
#include "PageText.h"

#include <QFile>

namespace tavrin::reports {

namespace {
QString pt(int twips) { return QString::number(twips / 20.0, 'f', 1) + QLatin1String("pt"); }

QString itemDiv(const PageItem& it, const QString& text)
{
    QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4;font-family:'%5';font-size:%6pt;color:%7;")
                        .arg(pt(it.rect.left()), pt(it.rect.top()), pt(it.rect.width()), pt(it.rect.height()),
                             it.font.family().toHtmlEscaped())
                        .arg(it.font.pointSizeF())
                        .arg(it.fore.name());
    if (it.font.bold()) style += QLatin1String("font-weight:bold;");
    if (it.font.italic()) style += QLatin1String("font-style:italic;");
    if (it.back.isValid()) style += QLatin1String("background:") + it.back.name() + QLatin1Char(';');
    if (it.hAlign != HAlign::Left)
        style += it.hAlign == HAlign::Right ? QLatin1String("text-align:right;") : QLatin1String("text-align:center;");
    if (it.angle != 0)
        style += QStringLiteral("transform:rotate(%1deg);transform-origin:left bottom;").arg(-it.angle / 10.0);
    QString body = text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QStringLiteral("<div class=\"i\" style=\"%1\">%2</div>\n").arg(style, body);
}
} // namespace

// One positioned block per page, its texts placed as on paper.
void exportHtml(const QList<ReportPage>& pages, const QString& fileName)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tavrin</title>\n"
        "<style>.p{position:relative;margin:12pt auto;border:1px solid #999;background:#fff;overflow:hidden}"
        ".i{position:absolute;white-space:pre-wrap;overflow:hidden}</style></head><body>\n");
    for (const ReportPage& page : pages) {
        html += QStringLiteral("<div class=\"p\" style=\"width:%1;height:%2\">\n").arg(pt(page.widthTwips), pt(page.heightTwips));
        for (const PageItem& it : page.items) {
            if (it.kind == PageItem::Kind::Box)
                html += QStringLiteral("<div class=\"i\" style=\"left:%1;top:%2;width:%3;height:%4;background:%5\"></div>\n")
                            .arg(pt(it.rect.left()), pt(it.rect.top()), pt(it.rect.width()), pt(it.rect.height()), it.back.name());
            else if (!exportedText(it).isEmpty())
                html += itemDiv(it, exportedText(it));
        }
        html += QLatin1String("</div>\n");
    }
    html += QLatin1String("</body></html>\n");
    QFile f(fileName);
    const QByteArray bytes = html.toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw ReportError(QStringLiteral("Cannot write %1: %2").arg(fileName, f.errorString()));
}

} // namespace tavrin::reports
