#include "Currency.h"
#include "NumberText.h"

#include <QLocale>
#include <cmath>

namespace tavrin {

std::int64_t roundHalfEven(double value)
{
    const double r = std::nearbyint(value);   // the default rounding mode is to nearest, ties to even
    return std::int64_t(r);
}

namespace {
// Scales and rounds, first snapping values that are within binary noise of a half.
std::int64_t scaleToUnits(double amount)
{
    const double scaled = amount * Currency::kScale;
    const double snapped = std::round(scaled * 1e6) / 1e6;
    return roundHalfEven(snapped);
}
} // namespace

Currency Currency::fromDouble(double amount) { return fromUnits(scaleToUnits(amount)); }

Currency Currency::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return {};
    return fromDouble(v.toDouble());
}

Currency Currency::parse(const QString& text, const QLocale& locale, bool* ok)
{
    const std::optional<double> v = readNumberText(text, locale);
    if (ok) *ok = v.has_value();
    return v ? fromDouble(*v) : Currency();
}

// Rounded here, half to even, so the text agrees with sums of printed amounts; a double such as
// 1.015 would otherwise round down in the locale's formatting.
QString Currency::toString(const QLocale& locale) const { return locale.toCurrencyString(roundedToCents().toDouble()); }

Currency Currency::operator*(double factor) const { return fromUnits(roundHalfEven(double(units_) * factor)); }

Currency Currency::divided(double divisor) const { return fromUnits(roundHalfEven(double(units_) / divisor)); }

Currency Currency::roundedToCents() const
{
    constexpr std::int64_t perCent = kScale / 100;
    std::int64_t cents = units_ / perCent;
    const std::int64_t rest = units_ % perCent;   // carries the sign of units_
    const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
    const std::int64_t away = rest < 0 ? -1 : 1;
    if (twice > perCent || (twice == perCent && cents % 2 != 0)) cents += away;
    return fromUnits(cents * perCent);
}

} // namespace tavrin
