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

// A worksheet's money as every screen and report shows it, by the one rule of ShownTotal: the
// sum of its rows as shown. Each item shows its total and its grand total rounded to the
// decimals of the locale's currency; the sub-total and the grand total are the sums of those,
// so the sub-total equals the item lines above it and the grand total the item grand totals
// a comparison of quotes prints. An item's tax is its total and tax rounded less its total
// rounded, its tip its grand total rounded less both, so the parts add up to the grand total
// (with neither, the grand total is the sub-total). A category's or a party's figure is the sum
// of its worksheets' shown figures.
struct WorksheetTotals {
    struct Shown {
        Currency subTotal, tax, tip, grandTotal;
        Shown& operator+=(const Shown& o);
        bool isValid() const { return grandTotal.isValid() && subTotal.isValid() && tax.isValid() && tip.isValid(); }
    };

    void add(const WorksheetItemAmounts& item);
    Shown shown() const { return shown_; }

private:
    ShownTotal rule_;
    Shown shown_;
};

// A budget figure as every screen and report shows it: an exact sum rounded once to the
// decimals of the locale's currency, half to even; none for Null. Balances, over/(under) amounts and totals are made from these
// shown amounts, so screens and printed pages agree to the last shown digit.
std::optional<Currency> shownBudgetFigure(const QVariant& exact);
Currency shownBudgetFigure(Currency exact);

} // namespace tavrin
