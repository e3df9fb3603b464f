#include "Currency.h"
#include "NumberText.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {
// 2^63: the first whole number a 64-bit count of units cannot hold.
constexpr double kUnitsLimit = 9223372036854775808.0;
} // namespace

// Never casts a value the 64-bit range cannot hold: those stop at its ends, NaN gives 0.
std::int64_t roundHalfEven(double value)
{
    const double r = std::nearbyint(value);   // the default rounding mode is to nearest, ties to even
    if (std::isnan(r)) return 0;
    if (r >= kUnitsLimit) return std::numeric_limits<std::int64_t>::max();
    if (r <= -kUnitsLimit) return std::numeric_limits<std::int64_t>::min() + 1;
    return std::int64_t(r);
}

namespace {

// Units rounded half to even, or out of range; never an out-of-range cast.
Currency unitsOf(double units)
{
    if (!std::isfinite(units)) return Currency::outOfRange();
    const double r = std::nearbyint(units);
    if (r >= kUnitsLimit || r <= -kUnitsLimit) return Currency::outOfRange();
    return Currency::fromUnits(std::int64_t(r));
}

// Scales and rounds, first snapping values that are within binary noise of a half. Beyond about
// 900,000 the snap's own product is no longer exact and would move the amount by more than the
// noise it removes: there the scaled value is rounded as it is.
// Beyond 2^53 units the product itself rounds (by 128 units near 90 trillion): the whole part,
// exact in both, and the fraction are scaled apart.
Currency scaleToUnits(double amount)
{
    constexpr double kSnapExactBelow = 9.0e9;   // 2^53 / 1e6
    const double scaled = amount * Currency::kScale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= kUnitsLimit) return Currency::outOfRange();
    if (std::fabs(scaled) < kSnapExactBelow) return unitsOf(std::round(scaled * 1e6) / 1e6);
    const double whole = std::trunc(amount);
    std::int64_t units = 0;
    if (__builtin_mul_overflow(std::int64_t(whole), Currency::kScale, &units) ||
        __builtin_add_overflow(units, roundHalfEven((amount - whole) * Currency::kScale), &units) ||
        units == std::numeric_limits<std::int64_t>::min())
        return Currency::outOfRange();
    return Currency::fromUnits(units);
}

// Whole units of a number as typed: its digits shifted to ten-thousandths, the digits past the
// fourth decimal rounded half to even. Every step is checked before it is taken.
struct TypedUnits {
    Currency amount;
    bool rounded = false;   // digits past the fourth decimal were not all 0
};

TypedUnits unitsOfDigits(const DecimalText& d)
{
    const long long shift = 4LL - d.decimals + d.exponent;   // places the digits move to the left
    const qsizetype kept = std::max<qsizetype>(0, std::min<qsizetype>(d.digits.size(), d.digits.size() + shift));
    std::int64_t units = 0;
    for (qsizetype i = 0; i < kept; ++i)
        if (__builtin_mul_overflow(units, std::int64_t(10), &units) || __builtin_add_overflow(units, std::int64_t(d.digits.at(i).unicode() - u'0'), &units))
            return {Currency::outOfRange()};
    for (long long zeros = shift; zeros > 0 && units != 0; --zeros)
        if (__builtin_mul_overflow(units, std::int64_t(10), &units)) return {Currency::outOfRange()};
    TypedUnits typed;
    // The dropped digits, as the part of a unit they make: past a half, a half, or less.
    const QStringView dropped = QStringView(d.digits).mid(kept);
    const qsizetype firstDropped = std::max<qsizetype>(0, -(d.digits.size() + shift));   // leading zeros the shift adds
    typed.rounded = dropped.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (typed.rounded && firstDropped == 0) {
        const int first = dropped.at(0).unicode() - u'0';
        const bool pastHalf = first > 5 || (first == 5 && dropped.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]"))));
        if ((pastHalf || (first == 5 && units % 2 != 0)) && __builtin_add_overflow(units, std::int64_t(1), &units))
            return {Currency::outOfRange()};
    }
    typed.amount = Currency::fromUnits(d.negative ? -units : units);
    return typed;
}
} // namespace

Currency Currency::fromDouble(double amount) { return scaleToUnits(amount); }

Currency Currency::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return {};
    return fromDouble(v.toDouble());
}

Currency Currency::parse(const QString& text, const QLocale& locale, bool* ok)
{
    const std::optional<DecimalText> digits = readDecimalText(text, locale);
    const Currency amount = digits ? unitsOfDigits(*digits).amount : Currency();
    if (ok) *ok = digits.has_value() && amount.isValid();
    return amount.isValid() ? amount : Currency();
}

std::optional<Currency> Currency::parseExact(const QString& text, const QLocale& locale)
{
    const std::optional<DecimalText> digits = readDecimalText(text, locale);
    if (!digits) return std::nullopt;
    const TypedUnits typed = unitsOfDigits(*digits);
    if (typed.rounded || !typed.amount.isValid()) return std::nullopt;
    return typed.amount;
}

double Currency::toDouble() const
{
    if (!isValid()) return std::nan("");
    // Beyond 2^53 units the units themselves round on the way to a double, and the quotient then
    // rounds again, past the nearest amount: the whole part and the fraction are taken apart.
    constexpr std::int64_t kExactUnits = std::int64_t(1) << 53;
    if (units_ < kExactUnits && units_ > -kExactUnits) return double(units_) / kScale;
    return double(units_ / kScale) + double(units_ % kScale) / kScale;
}

QVariant Currency::toVariant() const { return QVariant(toDouble()); }

QString Currency::errorText() { return QStringLiteral("#Error"); }

namespace {
// The locale's currency text for a sample amount gives its symbol, its sign or bracket form and
// its count of decimals; the amount's own digits then replace the sample's.
constexpr double kSample = 1234.5678;

std::int64_t unitsPerStep(int decimals)
{
    std::int64_t perStep = Currency::kScale;
    for (int i = 0; i < decimals; ++i) perStep /= 10;
    return perStep;
}

// Whole units grouped as the locale groups them, then the decimals digit by digit.
QString digitsOf(const QLocale& locale, std::int64_t steps, int decimals)
{
    std::int64_t perWhole = 1;
    for (int i = 0; i < decimals; ++i) perWhole *= 10;
    const QString whole = locale.toString(qlonglong(steps / perWhole));
    if (decimals == 0) return whole;
    QString fraction;
    for (std::int64_t rest = steps % perWhole, digit = perWhole / 10; digit > 0; rest %= digit, digit /= 10)
        fraction += locale.toString(qlonglong(rest / digit));
    return whole + locale.decimalPoint() + fraction;
}
} // namespace

// Rounded here once, half to even, from the stored units to the decimals the locale shows, so the
// text agrees with sums of printed amounts; rounding to cents first would round 1.235 dinars twice.
// Written from the whole units: a double holds no cents above about 90 trillion, and 1.015 would
// round down.
QString Currency::toString(const QLocale& locale) const
{
    const int shown = decimalsShown(locale);
    return textTo(locale, shown, shown);
}

QString Currency::toPriceString(const QLocale& locale) const
{
    const int shown = decimalsShown(locale);
    int decimals = 4;
    while (decimals > shown && isValid() && units_ % unitsPerStep(decimals - 1) == 0) --decimals;
    return textTo(locale, decimals, shown);
}

QString Currency::textTo(const QLocale& locale, int decimals, int shown) const
{
    if (!isValid()) return errorText();
    const std::int64_t steps = stepsOf(unitsPerStep(decimals));
    QString text = locale.toCurrencyString(steps < 0 ? -kSample : kSample);
    return text.replace(locale.toString(kSample, 'f', shown), digitsOf(locale, steps < 0 ? -steps : steps, decimals));
}

Currency Currency::operator+(Currency o) const
{
    std::int64_t sum = 0;
    if (!isValid() || !o.isValid() || __builtin_add_overflow(units_, o.units_, &sum)) return outOfRange();
    return fromUnits(sum);
}

Currency Currency::operator-(Currency o) const
{
    std::int64_t difference = 0;
    if (!isValid() || !o.isValid() || __builtin_sub_overflow(units_, o.units_, &difference)) return outOfRange();
    return fromUnits(difference);
}

Currency Currency::operator*(std::int64_t n) const
{
    std::int64_t product = 0;
    if (!isValid() || __builtin_mul_overflow(units_, n, &product)) return outOfRange();
    return fromUnits(product);
}

Currency Currency::operator*(double factor) const { return isValid() ? unitsOf(double(units_) * factor) : *this; }

Currency Currency::divided(double divisor) const { return isValid() ? unitsOf(double(units_) / divisor) : *this; }

int Currency::decimalsShown(const QLocale& locale)
{
    const QString sampleText = locale.toCurrencyString(kSample);
    for (int decimals = 4; decimals > 0; --decimals)
        if (sampleText.contains(locale.toString(kSample, 'f', decimals))) return decimals;
    return 0;
}

Currency Currency::roundedAsShown(const QLocale& locale) const { return roundedTo(decimalsShown(locale)); }

Currency Currency::roundedTo(int decimals) const
{
    const std::int64_t perStep = unitsPerStep(decimals);
    return isValid() ? fromUnits(stepsOf(perStep)) * perStep : *this;
}

ShownTotal::ShownTotal() : ShownTotal(QLocale()) {}

ShownTotal::ShownTotal(const QLocale& locale) : decimals_(Currency::decimalsShown(locale)) {}

std::int64_t Currency::stepsOf(std::int64_t perStep) const
{
    std::int64_t steps = units_ / perStep;
    const std::int64_t rest = units_ % perStep;   // carries the sign of units_
    const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
    const std::int64_t away = rest < 0 ? -1 : 1;
    if (twice > perStep || (twice == perStep && steps % 2 != 0)) steps += away;
    return steps;
}

} // namespace tavrin
