#include "TextMeasure.h"

#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

namespace tavrin::reports {

QFont twipsFont(const QFont& font)
{
    // The layouts were designed in Arial; Liberation Sans has the same metrics.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(substituted);
    QFont f(font);
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    f.setPixelSize(qMax(1, qRound(points * 20.0)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QSize measureText(const QFont& font, const QString& text)
{
    const QFontMetricsF fm(twipsFont(font));
    const QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
    return QSize(int(std::ceil(widest)), int(std::ceil(fm.lineSpacing() * lines.size())));
}

int textHeight(const QFont& font, const QString& text, int widthTwips, bool wrap)
{
    const QFontMetricsF fm(twipsFont(font));
    const int flags = wrap ? Qt::TextWordWrap : 0;
    const QRectF r = fm.boundingRect(QRectF(0, 0, qMax(1, widthTwips), 1e9), flags, text.isEmpty() ? QStringLiteral(" ") : text);
    return int(std::ceil(r.height()));
}

} // namespace tavrin::reports
