#include "FontBoxes.h"
#include "LabelTexts.h"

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

QFont toQFont(const MergeFont& font)
{
    QFont q(font.name);
    if (font.size > 0) q.setPointSizeF(font.size);
    q.setBold(font.bold);
    q.setItalic(font.italic);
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
