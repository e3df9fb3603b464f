#pragma once
#include "SqlStatement.h"

namespace tavrin::reports {

// The statements of the budget reports. They only read: the summary's item table is a
// common table expression named BUDGET_REPORT, so the caller's condition can name its columns.
class BudgetQueries {
public:
    // The party's items the budget summary counts, one row per item of BUDGET_REPORT passing the
    // caller's condition (VendorRequired 1/0, Category, WorksheetType, Price, Qty, Tax, Tip,
    // TaxRate, TipRate): the budget worksheet's items, and the actual-costs worksheet's or, for a
    // category bought from a vendor, the contracted quote's. Vendor categories first, then by
    // category name.
    static SqlStatement summaryItems(qint64 partyId, const QString& callerWhere);

    // The items of one kind of worksheet under the caller's condition, each with its own
    // worksheet's tax and tip rates (percent), by category and item. The actual-costs kind (1)
    // lists only categories that need no vendor.
    static SqlStatement worksheetItems(const QString& callerWhere, qint64 worksheetType);

    // The master budget's lines of one party: Category, ABudget, Budget, Actual, PaymentsMade.
    static SqlStatement masterBudget(qint64 eventId);
};

} // namespace tavrin::reports
