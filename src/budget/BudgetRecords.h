#pragma once
#include "Currency.h"
#include "WorksheetItemAmount.h"

#include <QSqlRecord>

namespace tavrin {

// Which kind of worksheet a BusinessPartyAssignments row is.
enum WorksheetType : int {
    wtBudget = 0,        // the category's budget worksheet, owned by the budget placeholder business
    wtActualCosts = 1,   // bought without a vendor, owned by the actual-costs placeholder business
    wtQuote = 2,         // a vendor's quote; Selected marks the contracted vendor's
};

// One worksheet line with the rates of its worksheet; the amounts every budget sum is made of.
struct ItemLine {
    Currency price;
    double qty = 0;
    bool tax = false;
    bool tip = false;
    bool purchased = false;
    double taxRate = 0;   // percent: 8 means 8 %
    double tipRate = 0;

    // From a row holding Price, Qty, Tax, Tip, Purchased, TaxRate and TipRate (any may be missing).
    static ItemLine fromRecord(const QSqlRecord& r);

    double total() const { return price.toDouble() * qty; }
    double taxAmount() const { return tax ? total() * taxRate * 0.01 : 0.0; }
    double tipAmount() const { return tip ? total() * tipRate * 0.01 : 0.0; }
    // The one rule the roll-up, the vendor comparison and the budget reports all add up.
    Currency grandTotal() const { return worksheetItemGrandTotal(price, qty, tax, tip, taxRate, tipRate); }
};

// The items of one kind of worksheet of a category, with their worksheet's rates: the rows
// ItemLine::fromRecord reads. Bind the category id, the worksheet type and the selected flag
// (0 or 1).
QString worksheetLinesSql();

} // namespace tavrin
