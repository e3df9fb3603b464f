#pragma once
#include <QString>
#include <optional>

class QLocale;

namespace tavrin {

// A number's digits as typed: its value is ±digits × 10^(exponent − decimals). Read without a
// double, so no digit is lost or added however large the number.
struct DecimalText {
    bool negative = false;
    QString digits;      // ASCII digits, at least one
    int decimals = 0;    // how many of them follow the decimal sign
    int exponent = 0;    // a written exponent ("1e3")
};

// Amounts, quantities and rates are all read by this one rule: the user's locale first, then
// the plain form ("12.50"); a currency sign, a leading minus or accounting brackets
// ("($15.00)") as the locale shows negative money. The currency's sign may be spelt as people
// type it ("¥" or "￥", "kr", "€", "CHF", "Fr.", its ISO code), before or after the amount, and
// thousands may be grouped with any space or apostrophe as well as the locale's own mark
// ("1 234,56", "1'234.56"). A leading 0 is never a group of thousands: "0.125" and "0,125" are an
// eighth wherever the other mark is the decimal sign. Whole units may end in a dash ("250.–",
// "250,-"). Nothing for text that is no number.
std::optional<DecimalText> readDecimalText(const QString& text, const QLocale& locale);

// readDecimalText as a double; nothing for a number beyond what money can hold (a quantity or
// rate multiplies money).
std::optional<double> readNumberText(const QString& text, const QLocale& locale);

// A number written without thousands, as every length of a dialog is: either "." or
// "," is its decimal sign ("2.3333" and "2,3333" under any locale), and the locale's own digits
// read too. Nothing for text that is not a whole finite number ("abc", "2.5 in", "1.234,5"), for
// an exponent ("1e3"), and for a group mark where the locale puts one ("1,000" under en_US,
// "1.000" under German), which would read a thousand as one; a leading 0 is no such group.
std::optional<double> readUngroupedNumber(const QString& text, const QLocale& locale);

// A count or a quantity as people type it: digits (the locale's own too), grouped by thousands
// with the locale's mark or a space of any width or an apostrophe ("1,200" under English,
// "1.500" under German, "1 234" under French), and a decimal sign that is the locale's or, where
// the locale does not group with it, "." or "," ("3,0" and "3.0" are 3 everywhere). A lone "." or
// "," before three digits that the locale does not group with is refused, since it reads a
// thousand as one in half the world ("1.000" under English, "1,000" under German); a leading 0 is
// no such group ("0,125" is an eighth). No currency sign, percent or exponent. Nothing for text
// that is no such number.
std::optional<DecimalText> readQuantityText(const QString& text, const QLocale& locale);

// A quantity read so, as a double; nothing beyond what money can hold.
std::optional<double> readQuantity(const QString& text, const QLocale& locale);

// A count read so, digit by digit: whole, whatever its decimal sign shows ("3,0" is 3); nothing
// for a fraction and beyond what a long holds. The locale's own decimal sign before three digits
// is refused too ("1.000" under English): a count has no thousandths. Every count field reads by
// this rule.
std::optional<long> readWholeNumber(const QString& text, const QLocale& locale);

// A quantity or rate as stored, in the locale's form without losing a digit it holds: at least
// `leastDecimals` decimals, more where the value has them ("14,975" and "8,00" under German).
// `significant`: the digits the value was kept with (7 for a single-precision rate), 0 for all
// a double holds.
QString numberText(double value, int leastDecimals, const QLocale& locale, int significant = 0);

// The significant digits a single-precision number keeps, as tax and tip rates are stored.
inline constexpr int kSingleDigits = 7;

// The largest amount money holds, in whole currency units.
inline constexpr double kLargestAmount = 922'337'203'685'476.0;

} // namespace tavrin
