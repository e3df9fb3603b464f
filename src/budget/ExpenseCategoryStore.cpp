/*
 * Keeps a party's expense categories in step with the worksheets under them. A new category gets a
 * budget worksheet and, when no vendor is wanted, an actual-costs one in the same transaction. A
 * category created for a vendor starts without the second sheet and receives it the first time
 * vendorRequiredChanged finds it missing. That method expects the new flag to be stored already,
 * and completes the worksheets before it asks for the sums to be rolled up.
 */
#include "ExpenseCategoryStore.h"
#include "AppContext.h"
#include "BudgetRecords.h"
#include "BudgetRollUp.h"
#include "CDBConnection.h"
#include "CaseBlindNames.h"

namespace tavrin {

QString ExpenseCategoryStore::categoriesSql()
{
    // Both differences are computed by the query from stored sums: Budget 500, Actual 620 and
    // PaymentsMade 200 give BalanceDue 420 and OverUnder 120. CategoryID breaks ties so that equal
    // names keep a fixed order.
    return QStringLiteral("SELECT CategoryID, VendorRequired, Category, Budget, Actual, PaymentsMade AS Payments, "
                          "Actual - PaymentsMade AS BalanceDue, Actual - Budget AS OverUnder "
                          "FROM ExpenseCategories WHERE PartyID = ? ORDER BY Category COLLATE NAMES, CategoryID");
}

bool ExpenseCategoryStore::nameTaken(long partyId, const QString& name, long ownCategoryId)
{
    // The namespace qualifier is needed: inside the class the plain name finds this member and
    // hides the free function.
    return tavrin::nameTaken(cnn_, QStringLiteral("SELECT CategoryID, Category FROM ExpenseCategories WHERE PartyID = ?"),
                             {qlonglong(partyId)}, name, ownCategoryId);
}

long ExpenseCategoryStore::addCategory(long partyId, const QString& name, bool vendorRequired)
{
    AppContext& ctx = AppContext::current();
    Transaction tx(cnn_);
    const qlonglong categoryId =
        cnn_.insert(QStringLiteral("INSERT INTO ExpenseCategories (PartyID, Category, VendorRequired) VALUES (?, ?, ?)"),
                    {qlonglong(partyId), name, vendorRequired ? 1 : 0});
    // The budget sheet is stored unselected, while the actual-costs sheet below is stored as
    // Selected, because only selected sheets count towards a category's actual and payments.
    cnn_.insert(QStringLiteral("INSERT INTO BusinessPartyAssignments (CategoryID, WorksheetType, BusinessID, Selected) "
                               "VALUES (?, ?, ?, 0)"),
                {categoryId, int(wtBudget), qlonglong(ctx.BudgetBusinessID())});
    if (!vendorRequired)
        cnn_.insert(QStringLiteral("INSERT INTO BusinessPartyAssignments (CategoryID, WorksheetType, BusinessID, Selected) "
                                   "VALUES (?, ?, ?, 1)"),
                    {categoryId, int(wtActualCosts), qlonglong(ctx.ActualBusinessID())});
    tx.commit();
    return long(categoryId);
}

void ExpenseCategoryStore::deleteCategory(long categoryId)
{
    cnn_.execute(QStringLiteral("DELETE FROM ExpenseCategories WHERE CategoryID = ?"), {qlonglong(categoryId)});
}

void ExpenseCategoryStore::vendorRequiredChanged(long categoryId, bool vendorRequired)
{
    const qlonglong id = categoryId;
    const qlonglong actualSheets = cnn_.scalar(QStringLiteral("SELECT Count(1) AS NumRecs FROM BusinessPartyAssignments "
                                                              "WHERE CategoryID = ? AND WorksheetType = ?"),
                                               {id, int(wtActualCosts)})
                                       .toLongLong();
    if (actualSheets == 0) {
        {
            // The inner block ends the transaction object's life before UpdateMasterBudget is
            // called.
            Transaction tx(cnn_);
            const qlonglong sheet = cnn_.insert(
                QStringLiteral("INSERT INTO BusinessPartyAssignments (CategoryID, BusinessID, WorksheetType, Selected) "
                               "VALUES (?, ?, ?, 1)"),
                {id, qlonglong(AppContext::current().ActualBusinessID()), int(wtActualCosts)});
            // Price, Qty and Purchased are left out of the copy and so take their column defaults.
            // The bind order follows the text: the new sheet first, then the category and type to
            // copy from.
            cnn_.execute(QStringLiteral("INSERT INTO ExpenseItems (BusinessAssignmentID, Tax, Tip, Item, Description) "
                                        "SELECT ?, ExpenseItems.Tax, ExpenseItems.Tip, ExpenseItems.Item, ExpenseItems.Description "
                                        "FROM BusinessPartyAssignments INNER JOIN ExpenseItems "
                                        "ON BusinessPartyAssignments.BusinessAssignmentID = ExpenseItems.BusinessAssignmentID "
                                        "WHERE CategoryID = ? AND WorksheetType = ? ORDER BY ExpenseItems.ItemID"),
                         {sheet, id, int(wtBudget)});
            tx.commit();
        }
        UpdateMasterBudget(categoryId, false, false);
        UpdateMasterBudget(categoryId, true, false);
    } else {
        UpdateMasterBudget(categoryId, false, vendorRequired);
    }
}

} // namespace tavrin
