#pragma once
#include <QString>
#include <optional>

class QLocale;

namespace tavrin {

// Amounts, quantities and rates are all read by this one rule: the user's locale first, then
// the plain form ("12.50"); a currency sign, a leading minus or accounting brackets
// ("($15.00)") as the locale shows negative money. Text that is not a finite number within
// what money can hold (a quantity or rate multiplies money) reads as nothing.
std::optional<double> readNumberText(const QString& text, const QLocale& locale);

// The largest amount money holds, in whole currency units.
inline constexpr double kLargestAmount = 922'337'203'685'476.0;

} // namespace tavrin
