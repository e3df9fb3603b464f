#pragma once
#include "Currency.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// Amounts as the budget reports print them, so that every difference and total is made from the
// figures on the page.
namespace tavrin::reports::money {

// A stored amount rounded to the decimals the currency shows (half to even); none for Null.
std::optional<Currency> printed(const QVariant& value);
// The locale's currency text of an amount; empty for none.
QString text(std::optional<Currency> amount);
// The difference of two printed amounts; none when either is missing.
std::optional<Currency> difference(std::optional<Currency> a, std::optional<Currency> b);

// "Tax (8.25%):" for the one rate (percent) the figures were made at; "Tax:" when there were
// several or none.
QString rateCaption(const QString& word, const QList<double>& ratesPercent);

} // namespace tavrin::reports::money
