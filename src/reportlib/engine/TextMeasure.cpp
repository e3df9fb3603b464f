#include "TextMeasure.h"

#include <QFontMetricsF>
#include <QRegularExpression>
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

int unbreakableWidth(const QFont& font, const QString& text, bool wrap)
{
    const QFontMetricsF fm(twipsFont(font));
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n")), blank(QStringLiteral("\\s+"));
    double widest = 0;
    for (const QString& line : text.split(lineBreak))
        for (const QString& piece : wrap ? line.split(blank, Qt::SkipEmptyParts) : QStringList{line})
            widest = std::max(widest, fm.horizontalAdvance(piece));
    return int(std::ceil(widest));
}

namespace {
// The font at a smaller size; sizes go down in half points.
QFont atPoints(const QFont& font, double points)
{
    QFont f(font);
    f.setPointSizeF(points);
    return f;
}
constexpr double kStep = 0.5;
// Below this even a single long word is not made smaller: it is cut at the box.
constexpr double kSmallestForWidth = 4.0;
} // namespace

TextFit fitText(const QFont& font, const QString& text, int widthTwips, int heightTwips, bool wrap, bool canGrow,
                double minimumPoints)
{
    TextFit fit{font, heightTwips};
    if (text.trimmed().isEmpty() || widthTwips <= 0) return fit;
    double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    const int widest = unbreakableWidth(font, text, wrap);
    if (widest > widthTwips) {
        // Width scales with the size: start near the size that fits, then step down.
        points = std::max(kSmallestForWidth, std::floor(points * widthTwips / widest / kStep) * kStep);
        while (points > kSmallestForWidth && unbreakableWidth(atPoints(font, points), text, wrap) > widthTwips) points -= kStep;
        fit.font = atPoints(font, points);
    }
    int needed = textHeight(fit.font, text, widthTwips, wrap);
    if (needed <= heightTwips) return fit;
    if (canGrow) {
        fit.height = needed;
        return fit;
    }
    while (needed > heightTwips && points - kStep >= minimumPoints) {
        points -= kStep;
        fit.font = atPoints(font, points);
        needed = textHeight(fit.font, text, widthTwips, wrap);
    }
    return fit;
}

} // namespace tavrin::reports
