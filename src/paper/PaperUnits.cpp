/*
 * Converts lengths between stored twips and the inches or millimetres shown, writes shown numbers
 * as text and reads typed ones back. The three functions that make text from twips first get the
 * shown value and then pass it to the one formatter, so trailing zeros go the same way in each. A
 * units code other than Inches is taken as millimetres.
 */
#include "PaperUnits.h"
#include "NumberText.h"

#include <cfenv>
#include <cmath>

namespace tavrin {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double TwipsPerCentimetre = 567.0;

double scaleOf(int decimals) { return std::pow(10.0, decimals); }

QLocale withoutGroups(const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return plain;
}

} // namespace

double PaperUnits::roundHalfEven(double value, int decimals)
{
    // nearbyint follows the current rounding mode, so half-to-even is set for this one call and
    // the caller's mode is put back afterwards.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double scale = scaleOf(decimals);
    const double rounded = std::nearbyint(value * scale) / scale;
    std::fesetround(saved);
    return rounded;
}

double PaperUnits::twipsWhole(double shown, long units)
{
    // Millimetres go through centimetres: 210 shown is 21 cm, and 21 * 567 = 11907 twips.
    const double twips = units == Inches ? shown * TwipsPerInch : shown / 10.0 * TwipsPerCentimetre;
    return roundHalfEven(twips, 0);
}

float PaperUnits::twipsExact(double shown, long units)
{
    return static_cast<float>(units == Inches ? shown * TwipsPerInch : shown / 10.0 * TwipsPerCentimetre);
}

float PaperUnits::shownFromRecord(float twips, long units, int inchDecimals)
{
    // The float literals keep the division in single precision; 1620 twips give 1.125 in.
    if (units == Inches) return static_cast<float>(roundHalfEven(twips / 1440.0f, inchDecimals));
    return static_cast<float>(roundHalfEven(twips * 10.0f / 567.0f, 0));
}

double PaperUnits::shownFromRow(double twips, long units)
{
    if (units == Inches) return roundHalfEven(twips / TwipsPerInch, 3);
    return roundHalfEven(twips * 10.0 / TwipsPerCentimetre, 0);
}

QString PaperUnits::text(double shown, int decimals, const QLocale& locale)
{
    const QLocale plain = withoutGroups(locale);
    // Rounding again in double drops the tail a float brings along: 1.1f is about 1.10000002 and
    // still prints as 1.1.
    QString s = plain.toString(roundHalfEven(shown, decimals), 'f', decimals);
    const QString point = plain.decimalPoint();
    // The test for a decimal sign protects whole numbers: 100 keeps its zeros, while 2.000 shrinks
    // to "2." and then to "2".
    if (decimals > 0 && s.contains(point)) {
        while (s.endsWith(plain.zeroDigit())) s.chop(1);
        if (s.endsWith(point)) s.chop(point.size());
    }
    if (s == QStringLiteral("-0")) s = plain.toString(0);
    return s;
}

QString PaperUnits::recordText(float twips, long units, const QLocale& locale)
{
    return text(shownFromRecord(twips, units), units == Inches ? 3 : 0, locale);
}

QString PaperUnits::sizeText(float twips, long units, const QLocale& locale)
{
    // Half to even shows here: 5940 twips are 4.125 in., which reads 4.12 and not 4.13.
    return text(shownFromRecord(twips, units, 2), units == Inches ? 2 : 0, locale);
}

QString PaperUnits::rowText(double twips, long units, const QLocale& locale)
{
    return text(shownFromRow(twips, units), units == Inches ? 3 : 0, locale);
}

std::optional<double> PaperUnits::readLength(const QString& text, const QLocale& locale)
{
    const std::optional<double> value = readUngroupedNumber(text, locale);
    if (!value || *value < 0) return std::nullopt;
    return value;
}

std::optional<long> PaperUnits::readCount(const QString& text, const QLocale& locale)
{
    const std::optional<long> value = readWholeNumber(text, locale);
    if (!value || *value < 1 || *value > kLargestCount) return std::nullopt;
    return value;
}

} // namespace tavrin
