/*
 * Checks what becomes of worksheets, items and sums when an expense category is added, switched
 * between needing a vendor and not, or deleted. A category owns worksheet rows in
 * BusinessPartyAssignments, and ExpenseItems rows hang on those through BusinessAssignmentID. The
 * tests lay down rows with the fixture's helpers or plain SQL, call the store, and for what a call
 * writes they read the tables back directly, so the result does not rest on the store's own
 * queries.
 */
#include "BudgetFixtures.h"
#include "ExpenseCategoryStore.h"

using namespace tavrin;

namespace {

class ExpenseCategoryStoreTest : public test::BudgetTest {
protected:
    ExpenseCategoryStore store() { return ExpenseCategoryStore(db()); }
    // Gives a category's worksheets as {type, business, selected}, ordered by type so that whole
    // lists can be compared in one check.
    QList<QVariantList> sheets(long categoryId)
    {
        QList<QVariantList> rows;
        for (const QSqlRecord& r : db().select(QStringLiteral("SELECT WorksheetType, BusinessID, Selected FROM BusinessPartyAssignments "
                                                              "WHERE CategoryID = ? ORDER BY WorksheetType"),
                                               {qlonglong(categoryId)}))
            rows.append({r.value(0).toInt(), r.value(1).toLongLong(), r.value(2).toInt()});
        return rows;
    }
};

TEST_F(ExpenseCategoryStoreTest, ANewCategoryGetsItsWorksheets)
{
    const long vendor = store().addCategory(party, QStringLiteral("Band"), true);
    const long own = store().addCategory(party, QStringLiteral("Cake"), false);
    const qlonglong budgetBusiness = context().BudgetBusinessID(), actualBusiness = context().ActualBusinessID();
    // A category that needs a vendor starts with an unselected budget sheet alone; one that does
    // not also gets an actual costs sheet, already selected.
    EXPECT_EQ(sheets(vendor), (QList<QVariantList>{{0, budgetBusiness, 0}}));
    EXPECT_EQ(sheets(own), (QList<QVariantList>{{0, budgetBusiness, 0}, {1, actualBusiness, 1}}));
    EXPECT_EQ(categoryValue(own, QStringLiteral("VendorRequired")), 0);
    EXPECT_EQ(categoryValue(vendor, QStringLiteral("VendorRequired")), 1);
}

TEST_F(ExpenseCategoryStoreTest, ACategoryWhoseWorksheetCannotBeWrittenIsNotKept)
{
    // The trigger refuses the worksheet insert, so the category must not survive on its own: a row
    // without its sheets would make the count below 1.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON BusinessPartyAssignments "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(store().addCategory(party, QStringLiteral("Band"), false), DbError);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseCategories")), 0);
}

TEST_F(ExpenseCategoryStoreTest, NamesAreComparedWithoutLetterCaseWithinTheParty)
{
    addCategory(QStringLiteral("Flowers"), true);
    EXPECT_TRUE(store().nameTaken(party, QStringLiteral("flowers")));
    EXPECT_FALSE(store().nameTaken(addParty(QStringLiteral("Other")), QStringLiteral("Flowers")));
    // The quotes belong to the name. Spliced into the SQL text, the OR would hold for any row and
    // the answer would turn true.
    EXPECT_FALSE(store().nameTaken(party, QStringLiteral("Flowers\" OR \"a\"=\"a")));
}

TEST_F(ExpenseCategoryStoreTest, LeavingTheVendorMakesTheActualCostsWorksheetFromTheBudgetItems)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    const long budget = sheet(flowers, wtBudget);
    setSheet(budget, QStringLiteral("Tax"), 8);
    // 10 x 2 = 20, taxed at the sheet's 8 percent, makes the budget of 21.6 expected at the end.
    addItem(budget, QStringLiteral("Roses"), 10, 2, true);
    db().execute(QStringLiteral("UPDATE ExpenseItems SET Description = 'red', PaidBy = 'Mom' WHERE Item = 'Roses'"));
    addItem(addQuote(flowers, QStringLiteral("Acme"), true), QStringLiteral("Set"), 600, 1);
    setCategory(flowers, QStringLiteral("Actual"), 600);
    // The flag is stored before the store is told of the change, so the call works on a row that
    // already reads 0.
    setCategory(flowers, QStringLiteral("VendorRequired"), 0);
    store().vendorRequiredChanged(flowers, false);

    const long actual = sheet(flowers, wtActualCosts);
    ASSERT_NE(actual, 0);
    EXPECT_EQ(sheetValue(actual, QStringLiteral("Selected")).toInt(), 1);
    EXPECT_EQ(sheetValue(actual, QStringLiteral("BusinessID")).toLongLong(), context().ActualBusinessID());
    const auto copied = db().select(QStringLiteral("SELECT Item, Description, Tax, Tip, Price, Qty, PaidBy FROM ExpenseItems "
                                                   "WHERE BusinessAssignmentID = ?"),
                                    {qlonglong(actual)});
    ASSERT_EQ(copied.size(), 1);
    EXPECT_EQ(copied[0].value(0).toString(), QStringLiteral("Roses"));
    EXPECT_EQ(copied[0].value(1).toString(), QStringLiteral("red"));
    EXPECT_EQ(copied[0].value(2).toInt(), 1);
    // The copy keeps name, description and tax flag but starts with no price, quantity or payer:
    // 10, 2 and 'Mom' stay behind on the budget sheet.
    EXPECT_EQ(copied[0].value(4).toDouble(), 0);
    EXPECT_EQ(copied[0].value(5).toDouble(), 0);
    EXPECT_TRUE(copied[0].value(6).isNull());
    // The contracted quote's 600 no longer counts; the actual costs sheet holds one item at 0 x 0,
    // so the sum drops to 0.
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Actual")), 0);
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("PaymentsMade")), 0);
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Budget")), 21.6);
}

TEST_F(ExpenseCategoryStoreTest, SwitchingBackAndForthTakesTheSumsFromTheMatchingWorksheet)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    // The last argument marks the item as paid, which is why 50 shows up under PaymentsMade once
    // this sheet counts again.
    addItem(sheet(cake, wtActualCosts), QStringLiteral("Tiers"), 50, 1, false, false, true);
    const long quote = addQuote(cake, QStringLiteral("Acme"), true);
    addItem(quote, QStringLiteral("Tiers"), 70, 1);
    store().vendorRequiredChanged(cake, true);
    EXPECT_DOUBLE_EQ(categoryValue(cake, QStringLiteral("Actual")), 70);
    EXPECT_DOUBLE_EQ(categoryValue(cake, QStringLiteral("PaymentsMade")), 0);
    store().vendorRequiredChanged(cake, false);
    EXPECT_DOUBLE_EQ(categoryValue(cake, QStringLiteral("Actual")), 50);
    EXPECT_DOUBLE_EQ(categoryValue(cake, QStringLiteral("PaymentsMade")), 50);
    // Switching back finds the actual costs sheet the category already had; a second one would
    // make this 2 and could split the sums.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessPartyAssignments WHERE WorksheetType = 1")), 1);
}

TEST_F(ExpenseCategoryStoreTest, DeletingACategoryTakesItsWorksheetsAndItems)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), false);
    addItem(sheet(flowers, wtBudget), QStringLiteral("Roses"));
    store().deleteCategory(flowers);
    // Counted without a filter, so a row orphaned by the delete would show as well.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessPartyAssignments")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseItems")), 0);
}

} // namespace
