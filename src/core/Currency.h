#pragma once
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

class QLocale;

namespace tavrin {

// Money with four decimals, held as whole ten-thousandths; rounding is half to even.
// Arithmetic is checked here and nowhere else: a result money cannot hold (a sum or product
// beyond the 64-bit range, a double that is out of range or not a number) is not wrapped but
// becomes the one out-of-range value, which every further step keeps and which shows as an
// error text. As a variant it is a NaN, which reads back as out of range and which the
// database would keep as NULL: callers that store money check isValid() first.
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t tenThousandths) { Currency c; c.units_ = tenThousandths; return c; }
    static constexpr Currency outOfRange() { return fromUnits(kOutOfRange); }
    static Currency fromDouble(double amount);
    static Currency fromVariant(const QVariant& v);      // NULL and empty read as 0
    // The amount a text names, read digit by digit (never through a double), rounded half to
    // even past the fourth decimal; `ok` false for text that is no amount or one beyond money.
    static Currency parse(const QString& text, const QLocale& locale, bool* ok = nullptr);
    // The same, but nothing where the text has more decimals than money holds.
    static std::optional<Currency> parseExact(const QString& text, const QLocale& locale);

    constexpr bool isValid() const { return units_ != kOutOfRange; }
    std::int64_t units() const { return units_; }
    double toDouble() const;                          // NaN when out of range
    QVariant toVariant() const;                       // NaN when out of range
    QString toString(const QLocale& locale) const;    // the locale's currency format, to the cent; errorText() when out of range
    // A price of one unit: the currency's decimals and as many more, up to four, as it holds
    // ("$0.125", "$12.50", "￥0.5").
    QString toPriceString(const QLocale& locale) const;
    static QString errorText();

    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator-() const { return isValid() ? fromUnits(-units_) : *this; }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    Currency operator*(std::int64_t n) const;
    Currency operator*(double factor) const;           // rounded half to even
    Currency divided(double divisor) const;            // rounded half to even
    Currency roundedAsShown(const QLocale& locale) const;  // to the decimals toString(locale) shows, half to even
    Currency roundedTo(int decimals) const;                 // half to even; decimals from 0 to 4
    static int decimalsShown(const QLocale& locale);   // the decimals of the locale's currency (0 for yen, 3 for dinars)
    auto operator<=>(const Currency&) const = default;

private:
    std::int64_t stepsOf(std::int64_t perStep) const;
    QString textTo(const QLocale& locale, int decimals, int shown) const;   // shown: the currency's own decimals  // whole steps of perStep units, half to even
    static constexpr std::int64_t kOutOfRange = std::numeric_limits<std::int64_t>::min();
    std::int64_t units_ = 0;
};

// The one rule for every total of money a screen, a report or an export shows: the sum of its
// rows as they are shown, each rounded half to even to the decimals of the locale's currency,
// then added, so a total always equals the figures above it. The decimals are found once.
class ShownTotal {
public:
    ShownTotal();                               // under the default locale
    explicit ShownTotal(const QLocale& locale);
    Currency shown(Currency row) const { return row.roundedTo(decimals_); }   // one row as it is shown
    ShownTotal& operator+=(Currency row) { total_ += shown(row); return *this; }
    ShownTotal& operator+=(const QVariant& stored) { return *this += Currency::fromVariant(stored); }   // NULL adds nothing
    Currency value() const { return total_; }
    void clear() { total_ = {}; }

private:
    int decimals_;
    Currency total_;
};

// Rounds to the nearest whole number, ties to even; beyond the 64-bit range it stops at the
// range's ends (NaN gives 0).
std::int64_t roundHalfEven(double value);

} // namespace tavrin
