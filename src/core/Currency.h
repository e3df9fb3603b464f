#pragma once
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

class QLocale;

namespace tavrin {

// Money with four decimals, held as whole ten-thousandths; rounding is half to even.
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t tenThousandths) { Currency c; c.units_ = tenThousandths; return c; }
    static Currency fromDouble(double amount);
    static Currency fromVariant(const QVariant& v);      // NULL and empty read as 0
    static Currency parse(const QString& text, const QLocale& locale, bool* ok = nullptr);

    std::int64_t units() const { return units_; }
    double toDouble() const { return double(units_) / kScale; }
    QVariant toVariant() const { return QVariant(toDouble()); }
    QString toString(const QLocale& locale) const;   // the locale's currency format, to the cent

    Currency operator+(Currency o) const { return fromUnits(units_ + o.units_); }
    Currency operator-(Currency o) const { return fromUnits(units_ - o.units_); }
    Currency operator-() const { return fromUnits(-units_); }
    Currency& operator+=(Currency o) { units_ += o.units_; return *this; }
    Currency& operator-=(Currency o) { units_ -= o.units_; return *this; }
    Currency operator*(std::int64_t n) const { return fromUnits(units_ * n); }
    Currency operator*(double factor) const;           // rounded half to even
    Currency divided(double divisor) const;            // rounded half to even
    Currency roundedToCents() const;                   // to two decimals, half to even
    auto operator<=>(const Currency&) const = default;

private:
    std::int64_t units_ = 0;
};

// Rounds to the nearest whole number, ties to even.
std::int64_t roundHalfEven(double value);

} // namespace tavrin
