#pragma once
#include "Currency.h"

#include <QVariant>
#include <optional>

namespace tavrin {

// One worksheet item's amounts: Total = Price × Qty, its tax and tip (that total times the
// worksheet's rates, in percent, when the item carries them) and their grand total, each held
// to four decimals. Any of them out of range makes the grand total out of range.
struct WorksheetItemAmounts {
    Currency total, tax, tip, grandTotal;
};
WorksheetItemAmounts worksheetItemAmounts(Currency price, double qty, bool taxed, bool tipped, double taxRatePercent,
                                          double tipRatePercent);

// One worksheet item's grand total (see above).
Currency worksheetItemGrandTotal(Currency price, double qty, bool taxed, bool tipped, double taxRatePercent,
                                 double tipRatePercent);

// The one rule by which every screen and report shows a worksheet's money. The items' amounts
// are added exactly (four decimals); the grand total shown is that exact sum rounded once to
// the decimals of the locale's currency, half to even, so it equals the sum of the unrounded
// item amounts wherever they are added up. The sub-total shown is the items' exact sum rounded
// once, as each line is; the tax shown is the exact sub-total and tax rounded, less the
// sub-total shown, and the tip the grand total shown less both, so the parts add up to the
// grand total and only tax and tip take the last digit that rounding leaves (with neither, the
// grand total is the sub-total). A category's or a party's figure is the sum of its
// worksheets' shown figures.
struct WorksheetTotals {
    Currency subTotal, tax, tip;   // exact sums

    void add(const WorksheetItemAmounts& item);
    Currency grandTotal() const { return subTotal + tax + tip; }

    struct Shown {
        Currency subTotal, tax, tip, grandTotal;
        Shown& operator+=(const Shown& o);
        bool isValid() const { return grandTotal.isValid() && subTotal.isValid() && tax.isValid() && tip.isValid(); }
    };
    Shown shown() const;
};

// A budget figure as every screen and report shows it: an exact sum rounded once to the
// decimals of the locale's currency, half to even; none for Null. Balances, over/(under) amounts and totals are made from these
// shown amounts, so screens and printed pages agree to the last shown digit.
std::optional<Currency> shownBudgetFigure(const QVariant& exact);
Currency shownBudgetFigure(Currency exact);

} // namespace tavrin
