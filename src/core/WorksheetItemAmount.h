#pragma once
#include "Currency.h"

#include <QVariant>
#include <optional>

namespace tavrin {

// One worksheet item's amounts: Total = Price × Qty, its tax and tip (that total times the
// worksheet's rates, in percent, when the item carries them) and their grand total, each held
// to four decimals as the budget roll-up adds them up.
struct WorksheetItemAmounts {
    Currency total, tax, tip, grandTotal;
};
WorksheetItemAmounts worksheetItemAmounts(Currency price, double qty, bool taxed, bool tipped, double taxRatePercent,
                                          double tipRatePercent);

// One worksheet item's grand total (see above).
Currency worksheetItemGrandTotal(Currency price, double qty, bool taxed, bool tipped, double taxRatePercent,
                                 double tipRatePercent);

// A budget figure as every screen and report shows it: an exact sum rounded once to cents,
// half to even; none for Null. Balances, over/(under) amounts and totals are made from these
// cents, so screens and printed pages agree to the cent.
std::optional<Currency> shownBudgetFigure(const QVariant& exact);
Currency shownBudgetFigure(Currency exact);

} // namespace tavrin
