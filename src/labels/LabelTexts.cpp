/*
 * Turns lengths in twips, envelope geometry, label text and font flags into display and export
 * strings. Each length passes through one helper that converts, rounds and formats it, while the
 * callers choose the decimals and add the unit word. No state is kept, so the functions can be
 * called in any order.
 */
#include "LabelTexts.h"

#include "PaperUnits.h"
#include "TextFile.h"

namespace tavrin::LabelTexts {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Only 0 means inches; any other value counts as millimetres, here and in shown().
QString unitWord(long units) { return units == 0 ? QStringLiteral(" in.") : QStringLiteral(" mm"); }

// There are 1440 twips to the inch and about 567 to the centimetre, hence the factor 10 for
// millimetres. With 3780 twips, inches give 2.625, which rounds half to even to 2.62 at two
// decimals; millimetres give 66.67, or 66.7 at one decimal.
QString shown(double twips, long units, int inchDecimals, int mmDecimals, const QLocale& locale)
{
    if (units == 0) return PaperUnits::text(PaperUnits::roundHalfEven(twips / 1440.0, inchDecimals), inchDecimals, locale);
    return PaperUnits::text(PaperUnits::roundHalfEven(twips * 10.0 / 567.0, mmDecimals), mmDecimals, locale);
}

// A stock's lengths to a tenth of a millimetre, as makers give them (38.1, 63.5).
constexpr int kStockMmDecimals = 1;
} // namespace

QString stockLength(double twips, long units, const QLocale& locale)
{
    return shown(twips, units, 2, kStockMmDecimals, locale) + unitWord(units);
}

QString sheetSize(double widthTwips, double heightTwips, long units, const QLocale& locale)
{
    return shown(widthTwips, units, 2, kStockMmDecimals, locale) + QStringLiteral(" x ") +
           shown(heightTwips, units, 2, kStockMmDecimals, locale) + unitWord(units);
}

// Finer than a stock length in inches and coarser in millimetres: 3780 twips reads 2.625 in. or 67
// mm.
QString envelopeLength(double twips, long units, const QLocale& locale)
{
    return shown(twips, units, 3, 0, locale) + unitWord(units);
}

QString envelopeDescription(const EnvelopeGeometry& g, const QLocale& locale)
{
    const auto len = [&](double twips) { return envelopeLength(twips, g.unitsOfMeasure, locale); };
    QString text = QStringLiteral("Envelope Dimensions:") + kCrLf;
    text += len(g.height) + QStringLiteral(" x ") + len(g.width) + kCrLf;
    text += QStringLiteral("Label Postion:") + kCrLf;
    if (g.contentPosition == 0)
        text += QStringLiteral("   Auto Position (Centered)") + kCrLf;
    else
        text += QStringLiteral("   Top Margin: ") + len(g.contentTop) + kCrLf + QStringLiteral("   Left Margin: ") +
                len(g.contentLeft) + kCrLf;
    text += QStringLiteral("Return Address Position:") + kCrLf;
    if (g.returnPosition == 0)
        text += QStringLiteral("   Auto Position (Top Left)");
    else
        text += QStringLiteral("   Top Margin: ") + len(g.returnTop) + kCrLf + QStringLiteral("   Left Margin: ") +
                len(g.returnLeft) + kCrLf;
    return text;
}

// A value equal to the limit stays. With a limit of 4, a start of 4 is kept and 5 becomes 1;
// values below 1 pass through unchanged.
long startWithinLimit(long value, long limit)
{
    return value > limit ? 1 : value;
}

// A label must fill exactly one line of the export, so its inner breaks cannot stay: three lines
// of text become one line with two tabs.
QString exportLine(const QString& label)
{
    // A street typed on two lines is stored with a bare line feed, an imported one with CR LF.
    return lineBreaksReplaced(label, QStringLiteral("\t")) + kCrLf;
}

// FontBoxes::styleFlags reads these words back into flags and takes any word it does not know as
// italic, so a changed word must be changed there too.
QString fontStyle(bool bold, bool italic)
{
    if (bold && italic) return QStringLiteral("Bold Italic");
    if (bold) return QStringLiteral("Bold");
    if (italic) return QStringLiteral("Italic");
    return QStringLiteral("Regular");
}

} // namespace tavrin::LabelTexts
