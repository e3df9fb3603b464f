#pragma once
#include "Currency.h"

namespace tavrin {

// One worksheet item's grand total: Price × Qty, plus that total times the worksheet's tax rate
// and tip rate (percent, 8 meaning 8 %) when the item carries them, held to four decimals as
// the budget roll-up adds it up.
Currency worksheetItemGrandTotal(Currency price, double qty, bool taxed, bool tipped, double taxRatePercent,
                                 double tipRatePercent);

} // namespace tavrin
