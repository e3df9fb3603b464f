#include "FontBoxes.h"
#include "LabelTexts.h"

#include <QFontDatabase>
#include <cstdlib>
#include <limits>

namespace tavrin::FontBoxes {

FontBoxTexts show(const MergeFont& font, const QLocale& locale)
{
    const QString name = font.name.trimmed().isEmpty() ? QStringLiteral("Arial") : font.name;
    return {name, LabelTexts::fontStyle(font.bold, font.italic), locale.toString(font.size, 'g', 15)};
}

void styleFlags(const QString& style, bool& bold, bool& italic)
{
    bold = style == QLatin1String("Bold Italic") || style == QLatin1String("Bold");
    italic = style != QLatin1String("Regular") && style != QLatin1String("Bold");
}

MergeFont seed(const FontBoxTexts& boxes, long colour, const QLocale& locale)
{
    MergeFont font;
    font.name = boxes.name;
    styleFlags(boxes.style, font.bold, font.italic);
    font.size = 8;
    if (!boxes.size.trimmed().isEmpty()) font.size = locale.toDouble(boxes.size.trimmed());
    font.colour = colour;
    return font;
}

namespace {
// The family's own name for the plainest style of this weight and slant ("Book" in DejaVu
// Serif): a font dialog opens on a style by name, and would otherwise pick the first that
// fontconfig lists for the slant, such as "Condensed Italic".
QString plainStyle(const QString& family, bool bold, bool italic)
{
    QString best;
    int bestScore = std::numeric_limits<int>::max();
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::italic(family, style) != italic) continue;
        const int weight = QFontDatabase::weight(family, style);
        if ((weight >= QFont::DemiBold) != bold) continue;
        // Nearest the plain weight first, then the shortest name: "Condensed" and the like add words.
        const int score = std::abs(weight - (bold ? QFont::Bold : QFont::Normal)) * 1000 + int(style.size());
        if (score < bestScore) {
            bestScore = score;
            best = style;
        }
    }
    return best;
}
} // namespace

QFont toQFont(const MergeFont& font)
{
    QFont q(font.name);
    if (font.size > 0) q.setPointSizeF(font.size);
    q.setBold(font.bold);
    q.setItalic(font.italic);
    const QString style = plainStyle(font.name, font.bold, font.italic);
    if (!style.isEmpty()) q.setStyleName(style);
    return q;
}

MergeFont fromQFont(const QFont& chosen, long colour)
{
    MergeFont font;
    font.name = chosen.family();
    font.size = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : 8;
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.colour = colour;
    return font;
}

} // namespace tavrin::FontBoxes
