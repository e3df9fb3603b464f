/*
 * Builds the SQL text and bound values for the budget reports; nothing here runs a statement. Both
 * item statements read through the joins in kWorksheetJoins, so a row stands for one expense item
 * with its worksheet and its category, while masterBudget reads spCategories instead. Ids and
 * worksheet types are bound to placeholders, whereas the caller's condition arrives as SQL text
 * and is put in by joinConditions between the FROM part and the ORDER BY.
 */
#include "BudgetQueries.h"

namespace tavrin::reports {

namespace {
// Inner joins drop a category without worksheets and a worksheet without items, so neither shows
// up as an empty row. The leading and trailing blanks matter because the text is glued directly
// between a column list and the clause that follows.
const char* const kWorksheetJoins =
    " FROM ExpenseCategories INNER JOIN BusinessPartyAssignments "
    "ON ExpenseCategories.CategoryID = BusinessPartyAssignments.CategoryID "
    "INNER JOIN ExpenseItems ON BusinessPartyAssignments.BusinessAssignmentID = ExpenseItems.BusinessAssignmentID ";
} // namespace

// The inner select fixes the party and the worksheet kinds, and the caller's condition then
// filters its result. Type 0 rows count for every category; type 2 rows need a vendor category and
// a selected worksheet, type 1 rows a category without vendor. An item's Tax and Tip are flags,
// the worksheet's are percentages: price 50, quantity 4, tax 8 and tip 15 give 200 + 16 + 30 = 246
// when both flags are set, the tip being taken before tax.
SqlStatement BudgetQueries::summaryItems(qint64 partyId, const QString& callerWhere)
{
    // A vendor category's actual cost is its contracted quote alone, as the budget roll-up has it.
    return SqlStatement(
               QStringLiteral(
                   "WITH BUDGET_REPORT AS (SELECT ExpenseCategories.PartyID AS PartyID, ExpenseCategories.Category AS Category, "
                   "CASE WHEN ExpenseCategories.VendorRequired <> 0 THEN 1 ELSE 0 END AS VendorRequired, "
                   "BusinessPartyAssignments.WorksheetType AS WorksheetType, "
                   "BusinessPartyAssignments.BusinessAssignmentID AS WorksheetID, ExpenseItems.PaidBy AS PaidBy, "
                   "ExpenseItems.Tax AS Tax, ExpenseItems.Tip AS Tip, ExpenseItems.Item AS Item, ExpenseItems.Qty AS Qty, "
                   "ExpenseItems.Price AS Price, ExpenseItems.Price * ExpenseItems.Qty AS Total, "
                   "CASE WHEN ExpenseItems.Tax <> 0 THEN ExpenseItems.Price * ExpenseItems.Qty * BusinessPartyAssignments.Tax * 0.01 "
                   "ELSE 0 END AS TotalTax, "
                   "CASE WHEN ExpenseItems.Tip <> 0 THEN ExpenseItems.Price * ExpenseItems.Qty * BusinessPartyAssignments.Tip * 0.01 "
                   "ELSE 0 END AS TotalTip, "
                   "BusinessPartyAssignments.Tax AS TaxRate, BusinessPartyAssignments.Tip AS TipRate, "
                   "ExpenseItems.Price * ExpenseItems.Qty "
                   "+ CASE WHEN ExpenseItems.Tax <> 0 THEN ExpenseItems.Price * ExpenseItems.Qty * BusinessPartyAssignments.Tax * 0.01 "
                   "ELSE 0 END "
                   "+ CASE WHEN ExpenseItems.Tip <> 0 THEN ExpenseItems.Price * ExpenseItems.Qty * BusinessPartyAssignments.Tip * 0.01 "
                   "ELSE 0 END AS GrandTotal")
                   + QLatin1String(kWorksheetJoins)
                   + QStringLiteral(
                       "WHERE ExpenseCategories.PartyID = ? AND (BusinessPartyAssignments.WorksheetType = 0 "
                       "OR (ExpenseCategories.VendorRequired <> 0 AND BusinessPartyAssignments.WorksheetType = 2 "
                       "AND BusinessPartyAssignments.Selected <> 0) "
                       "OR (ExpenseCategories.VendorRequired = 0 AND BusinessPartyAssignments.WorksheetType = 1))) "
                       "SELECT VendorRequired, Category, WorksheetType, WorksheetID, Price, Qty, Tax, Tip, TaxRate, TipRate "
                       "FROM BUDGET_REPORT "),
               {partyId})
           + joinConditions(callerWhere)
           + SqlStatement("ORDER BY VendorRequired DESC, Category COLLATE NAMES, Category, WorksheetType");
}

// The caller's condition works directly on the joined tables here, so it must qualify their
// columns, as in ExpenseItems.PaidBy; a bare CategoryID would be ambiguous. A condition written
// for summaryItems, which names BUDGET_REPORT columns, does not carry over.
SqlStatement BudgetQueries::worksheetItems(const QString& callerWhere, qint64 worksheetType)
{
    QList<SqlStatement> own{SqlStatement(QStringLiteral("BusinessPartyAssignments.WorksheetType = ?"), {worksheetType})};
    // Type 2 gets no such extra term and no test of Selected, so all quotes are listed unless the
    // caller's condition narrows them.
    if (worksheetType == 1) own << SqlStatement("ExpenseCategories.VendorRequired = 0");
    // Amount is price times quantity before tax and tip; the flags and rates are returned beside
    // it for the reader to apply. Sorting by CategoryID after the name keeps two categories of the
    // same name from mixing their items, and ItemID settles the order of items with equal names.
    return SqlStatement(QStringLiteral("SELECT ExpenseCategories.Category AS Category, ExpenseItems.Tax AS Tax, "
                                       "ExpenseItems.Tip AS Tip, ExpenseItems.Item AS Item, ExpenseItems.Description AS Description, "
                                       "ExpenseItems.Price AS Price, ExpenseItems.Qty AS Qty, "
                                       "ExpenseItems.Price * ExpenseItems.Qty AS Amount, ExpenseItems.PaidBy AS PaidBy, "
                                       "BusinessPartyAssignments.Tax AS TaxRate, BusinessPartyAssignments.Tip AS TipRate, "
                                       "ExpenseCategories.CategoryID AS CategoryID, "
                                       "BusinessPartyAssignments.BusinessAssignmentID AS WorksheetID")
                        + QLatin1String(kWorksheetJoins))
           + joinConditions(callerWhere, own)
           + SqlStatement("ORDER BY ExpenseCategories.Category COLLATE NAMES, ExpenseCategories.CategoryID, "
                          "ExpenseItems.Item COLLATE NAMES, ExpenseItems.ItemID");
}

// Takes no caller condition and sets no ORDER BY, so a report that needs a certain line order
// can't rely on this statement for it.
SqlStatement BudgetQueries::masterBudget(qint64 eventId)
{
    return {QStringLiteral("SELECT spCategories.Category AS Category, spCategories.ABudget AS ABudget, "
                           "spCategories.Budget AS Budget, spCategories.Actual AS Actual, "
                           "spCategories.PaymentsMade AS PaymentsMade FROM spCategories WHERE EventID = ?"),
            {eventId}};
}

} // namespace tavrin::reports
