/*
 * Converts between twips and the text of the dialogs' boxes, in centimetres or inches as metric_
 * says, or in points. Typed lengths go through number(), which refuses bad text with nullopt, and
 * are then scaled and rounded to whole twips. MyVal() is the lenient reader beside it: it takes
 * whatever number the text starts with and falls back to 0.
 */
#include "DialogNumbers.h"
#include "NumberText.h"

#include <QLocale>
#include <cmath>

namespace tavrin {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerCm = 1440.0 / 2.54;
constexpr double kTwipsPerPoint = 20.0;

// The user's decimal point, no grouping ("0,04" under German), as Page Setup shows lengths.
QLocale dialogLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString shortNumber(double value)
{
    // Two decimals are kept and 'g' drops trailing zeros, so 720 twips show as 0.5 inches. The
    // text can be coarser than the value: 1000 twips show as 0.69, which reads back as 994.
    return dialogLocale().toString(std::round(value * 100) / 100, 'g', 12);
}

} // namespace

std::optional<double> DialogLengths::number(const QString& text)
{
    return readUngroupedNumber(text, QLocale());
}

bool DialogLengths::readable(const QString& text)
{
    return text.trimmed().isEmpty() || number(text).has_value();
}

QString DialogLengths::refusal(const QString& name) const
{
    return metric_ ? QStringLiteral("%1 must be a length in centimeters, such as %2.").arg(name, shortNumber(2.5))
                   : QStringLiteral("%1 must be a length in inches, such as %2.").arg(name, shortNumber(1.5));
}

QString DialogLengths::pointsRefusal(const QString& name)
{
    return QStringLiteral("%1 must be a length in points, such as 12.").arg(name);
}

QString DialogLengths::linesRefusal(const QString& name)
{
    return QStringLiteral("%1 must be a number of lines, such as %2.").arg(name, shortNumber(1.5));
}

QString DialogLengths::countRefusal(const QString& name, int largest)
{
    return QStringLiteral("%1 must be a whole number from 1 to %2, such as 3.").arg(name).arg(largest);
}

double MyVal(QString& text)
{
    // Only the first comma is turned into a point, so "1,234,5" becomes "1.234,5" and reads as
    // 1.234.
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    qsizetype digits = i - digitsStart;
    if (i < text.size() && text[i] == u'.') {
        const qsizetype afterPoint = ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
            ++i;
        digits += i - afterPoint;
    }
    // Digits on either side of the point are enough: ".5" and "5." are numbers, while "-" or "."
    // alone gives 0.
    if (digits == 0)
        return 0;
    // The exponent counts only if a digit follows it, so "2e3" is 2000 but "2em" is 2.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        const qsizetype exponentDigits = j;
        while (j < text.size() && text[j].isDigit() && text[j].unicode() < 128)
            ++j;
        if (j > exponentDigits)
            i = j;
    }
    // Plus signs are removed from the front and the exponent alike. A number too large for a
    // double gives 0.
    const double value = QLocale::c().toDouble(text.mid(start, i - start).replace(u'+', QString()));
    return std::isfinite(value) ? value : 0;
}

QString DialogLengths::text(int twips) const
{
    return shortNumber(twips / (metric_ ? kTwipsPerCm : kTwipsPerInch));
}

std::optional<int> DialogLengths::twips(QString text) const
{
    const std::optional<double> typed = number(text);
    if (!typed)
        return std::nullopt;
    const double value = *typed * (metric_ ? kTwipsPerCm : kTwipsPerInch);
    // Clamping comes before the cast, because converting a double outside the range of int is
    // undefined. In centimetres 2.5 gives 1417.
    return int(std::clamp(std::round(value), -1e9, 1e9));
}

QString DialogLengths::pointText(int twips)
{
    return shortNumber(twips / kTwipsPerPoint);
}

std::optional<int> DialogLengths::twipsOfPoints(QString text)
{
    const std::optional<double> typed = number(text);
    if (!typed)
        return std::nullopt;
    return int(std::clamp(std::round(*typed * kTwipsPerPoint), -1e9, 1e9));
}

} // namespace tavrin
