#include "WorksheetItemAmount.h"

namespace tavrin {

WorksheetItemAmounts worksheetItemAmounts(Currency price, double qty, bool taxed, bool tipped, double taxRatePercent,
                                          double tipRatePercent)
{
    const double total = price.toDouble() * qty;
    const double tax = taxed ? total * taxRatePercent * 0.01 : 0.0;
    const double tip = tipped ? total * tipRatePercent * 0.01 : 0.0;
    return {Currency::fromDouble(total), Currency::fromDouble(tax), Currency::fromDouble(tip),
            Currency::fromDouble(total + tax + tip)};
}

Currency worksheetItemGrandTotal(Currency price, double qty, bool taxed, bool tipped, double taxRatePercent,
                                 double tipRatePercent)
{
    return worksheetItemAmounts(price, qty, taxed, tipped, taxRatePercent, tipRatePercent).grandTotal;
}

std::optional<Currency> shownBudgetFigure(const QVariant& exact)
{
    if (!exact.isValid() || exact.isNull()) return std::nullopt;
    return shownBudgetFigure(Currency::fromVariant(exact));
}

Currency shownBudgetFigure(Currency exact) { return exact.roundedToCents(); }

} // namespace tavrin
