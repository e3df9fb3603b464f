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
    long worksheetId = 0;   // from WorksheetID where the row has it

    // From a row holding Price, Qty, Tax, Tip, Purchased, TaxRate, TipRate and WorksheetID (any
    // may be missing).
    static ItemLine fromRecord(const QSqlRecord& r);

    // The one rule the roll-up, the worksheet editor, the vendor comparison and the budget
    // reports all add up.
    WorksheetItemAmounts amounts() const { return worksheetItemAmounts(price, qty, tax, tip, taxRate, tipRate); }
    Currency grandTotal() const { return amounts().grandTotal; }
};

// One worksheet's figures from its lines: the totals as shown, and what its purchased lines
// come to (the sum of their grand totals as shown).
struct WorksheetLinesSum {
    WorksheetTotals totals;
    ShownTotal purchased;
    void add(const ItemLine& line);
    Currency shownPurchased() const { return purchased.value(); }
};
WorksheetLinesSum sumOfLines(const QList<ItemLine>& lines);

// The items of one kind of worksheet of a category, with their worksheet's rates: the rows
// ItemLine::fromRecord reads, in worksheet order. Bind the category id, the worksheet type and the selected flag
// (0 or 1).
QString worksheetLinesSql();

} // namespace tavrin
