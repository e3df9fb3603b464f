#include "WorksheetItemAmount.h"

namespace tavrin {

Currency worksheetItemGrandTotal(Currency price, double qty, bool taxed, bool tipped, double taxRatePercent,
                                 double tipRatePercent)
{
    const double total = price.toDouble() * qty;
    const double tax = taxed ? total * taxRatePercent * 0.01 : 0.0;
    const double tip = tipped ? total * tipRatePercent * 0.01 : 0.0;
    return Currency::fromDouble(total + tax + tip);
}

} // namespace tavrin
