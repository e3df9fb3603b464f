/*
 * Opens worksheet sessions against a test database and checks which worksheet a request leads to,
 * how it is captioned, whether edits survive, and which sums reach the expense category. A session
 * is built from a request, opened, and then ended with ok() or cancel(); storeSumsOnReturn() comes
 * after that in the tests that look at it. Two tests skip the session and call
 * storeWorksheetSums() on a prepared worksheet instead. The expected figures follow from the rows
 * each test writes through the fixture's helpers.
 */
#include "BudgetFixtures.h"
#include "CDBConnection.h"
#include "WorksheetSession.h"

using namespace tavrin;

namespace {

class WorksheetSessionTest : public test::BudgetTest {
protected:
    // The fields are filled by position, so their order must match WorksheetRequest. Tests that
    // start from a money column pass its key and leave quote at 0; the vendors screen test passes
    // an empty key and a quote ID.
    WorksheetRequest request(long category, const QString& name, bool vendorRequired, const QString& key, long quote = 0)
    {
        return {party, name, category, vendorRequired, key, quote};
    }
};

TEST_F(WorksheetSessionTest, MoneyColumnsFindTheirWorksheets)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    const long band = addCategory(QStringLiteral("Band"), true);
    // Contracted, so the Payments column of this vendor category has a quote to open.
    const long quote = addQuote(band, QStringLiteral("Acme"), true);

    WorksheetSession budget(request(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget")));
    ASSERT_TRUE(budget.open());
    EXPECT_EQ(budget.worksheetId(), sheet(cake, wtBudget));
    EXPECT_EQ(budget.caption(), QStringLiteral("Budget for Cake"));
    EXPECT_FALSE(budget.paymentPageAvailable());
    budget.cancel();   // one editor at a time: an open one holds the write lock

    // The same "Payments" key leads to two kinds of worksheet. Cake needs no vendor and gets its
    // actual costs sheet, without a payment page; Band, further down, needs one and gets the
    // contracted quote, opened on that page.
    WorksheetSession actual(request(cake, QStringLiteral("Cake"), false, QStringLiteral("Payments")));
    ASSERT_TRUE(actual.open());
    EXPECT_EQ(actual.worksheetId(), sheet(cake, wtActualCosts));
    EXPECT_EQ(actual.kind(), wtActualCosts);
    EXPECT_EQ(actual.caption(), QStringLiteral("Actual Costs for Cake"));
    EXPECT_FALSE(actual.paymentPageAvailable());
    EXPECT_TRUE(actual.showsPurchased());
    actual.cancel();

    WorksheetSession payments(request(band, QStringLiteral("Band"), true, QStringLiteral("Payments")));
    ASSERT_TRUE(payments.open());
    EXPECT_EQ(payments.worksheetId(), quote);
    EXPECT_EQ(payments.caption(), QStringLiteral("Quote from Acme for Band"));
    EXPECT_TRUE(payments.opensOnPaymentPage());
    EXPECT_TRUE(payments.contracted());
}

TEST_F(WorksheetSessionTest, NoContractedVendorWarnsAndOpensNothing)
{
    const long band = addCategory(QStringLiteral("Flowers"), true);
    // A quote exists but is not contracted, so having a quote is not enough to open the actual
    // costs.
    addQuote(band, QStringLiteral("Acme"), false);
    setCategory(band, QStringLiteral("Actual"), 5);
    WorksheetSession session(request(band, QStringLiteral("Flowers"), true, QStringLiteral("Actual")));
    EXPECT_FALSE(session.open());
    EXPECT_FALSE(session.isOpen());
    // The list holds one message, so a second prompt would fail the test just as a changed word
    // would.
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("You must first select a prefered party vendor for Flowers before you can view the actual quote!  "
                                         "To do this, click on the Party Vendors icon on the left and then select the party vendor "
                                         "that you will use for this expense category.")});
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Warning);
}

TEST_F(WorksheetSessionTest, AQuoteFromTheVendorsScreenStoresSumsOnlyWhenContracted)
{
    const long band = addCategory(QStringLiteral("Band"), true);
    const long other = addQuote(band, QStringLiteral("Loud Co"), false);
    const long chosen = addQuote(band, QStringLiteral("Acme"), true);
    // The two quotes differ in price, 900 against 600, so the category's Actual shows which of
    // them was summed.
    addItem(other, QStringLiteral("Set"), 900, 1);
    addItem(chosen, QStringLiteral("Set"), 600, 1);
    setSheet(chosen, QStringLiteral("Deposit"), 100);
    setSheet(chosen, QStringLiteral("DepositPaid"), 1);

    WorksheetSession notChosen(request(band, QStringLiteral("Band"), true, QString(), other));
    ASSERT_TRUE(notChosen.open());
    EXPECT_EQ(notChosen.caption(), QStringLiteral("Quote from Loud Co for Band"));
    EXPECT_TRUE(notChosen.paymentPageAvailable());
    notChosen.ok();
    // True means that nothing failed, not that a sum was written: the quote is not contracted, so
    // Actual stays 0 and does not become 900.
    EXPECT_TRUE(notChosen.storeSumsOnReturn());
    EXPECT_DOUBLE_EQ(categoryValue(band, QStringLiteral("Actual")), 0);

    WorksheetSession contracted(request(band, QStringLiteral("Band"), true, QString(), chosen));
    ASSERT_TRUE(contracted.open());
    contracted.cancel();
    // Cancelling the worksheet does not skip the sums. The stored quote is still rolled up: Actual
    // becomes 600 x 1, and PaymentsMade becomes the deposit of 100 that is marked as paid.
    EXPECT_TRUE(contracted.storeSumsOnReturn());
    EXPECT_DOUBLE_EQ(categoryValue(band, QStringLiteral("Actual")), 600);
    EXPECT_DOUBLE_EQ(categoryValue(band, QStringLiteral("PaymentsMade")), 100);
}

TEST_F(WorksheetSessionTest, EditsLastOnlyWhenKept)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    const long budget = sheet(cake, wtBudget);
    // The cancelled pass comes first, so the second pass also shows that the same worksheet can be
    // opened again afterwards.
    for (const bool keep : {false, true}) {
        WorksheetSession session(request(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget")));
        ASSERT_TRUE(session.open());
        session.writeHeader(QStringLiteral("Notes"), keep ? QStringLiteral("kept") : QStringLiteral("dropped"));
        if (keep) session.ok();
        else session.cancel();
        EXPECT_EQ(session.outcome(), keep);
    }
    EXPECT_EQ(sheetValue(budget, QStringLiteral("Notes")).toString(), QStringLiteral("kept"));
    {
        // Neither ok() nor cancel() is called. Leaving the block destroys the session, and that
        // alone must drop the edit.
        WorksheetSession abandoned(request(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget")));
        ASSERT_TRUE(abandoned.open());
        abandoned.writeHeader(QStringLiteral("Notes"), QStringLiteral("gone"));
    }
    EXPECT_EQ(sheetValue(budget, QStringLiteral("Notes")).toString(), QStringLiteral("kept"));
}

TEST_F(WorksheetSessionTest, SumsOnReturnRoundTaxAndTipToCents)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    const long budget = sheet(flowers, wtBudget);
    setSheet(budget, QStringLiteral("Tax"), 1.25);
    addItem(budget, QStringLiteral("Roses"), 10, 1, true);
    storeWorksheetSums(flowers, budget, wtBudget, true);
    // 10 plus 1.25 percent tax is 10.125, stored as 10.12: the half cent is not rounded up to
    // 10.13.
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Budget")), 10.12);
}

TEST_F(WorksheetSessionTest, SumsOnReturnOfActualCostsCountPurchasedItems)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    const long actual = sheet(cake, wtActualCosts);
    setSheet(actual, QStringLiteral("Tip"), 10);
    addItem(actual, QStringLiteral("Tiers"), 50, 1, false, true, true);
    addItem(actual, QStringLiteral("Topper"), 30, 1);
    storeWorksheetSums(cake, actual, wtActualCosts, false);
    // Tiers costs 50 plus a 10 percent tip of 5, and Topper adds 30 without a tip: 55 + 30 = 85.
    EXPECT_DOUBLE_EQ(categoryValue(cake, QStringLiteral("Actual")), 85);
    // Just the purchased item counts as paid, tip included: 50 + 5 = 55. Topper's 30 raises the
    // cost but not the payments.
    EXPECT_DOUBLE_EQ(categoryValue(cake, QStringLiteral("PaymentsMade")), 55);
}

// The category's sums are stored in the worksheet's own transaction: a program ended right
// after OK leaves no budget behind its worksheet.
TEST_F(WorksheetSessionTest, OKStoresTheSumsWithTheWorksheet)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), false);
    const long budget = sheet(flowers, wtBudget);
    const long roses = addItem(budget, QStringLiteral("Roses"), 10, 1);
    WorksheetSession session(request(flowers, QStringLiteral("Flowers"), false, QStringLiteral("Budget")));
    ASSERT_TRUE(session.open());
    // The change goes through the session's own connection, so it is part of the transaction that
    // ok() commits. Quantity 3 at a price of 10 gives the 30 expected below, where the old
    // quantity would give 10.
    session.connection().execute(QStringLiteral("UPDATE ExpenseItems SET Qty = 3 WHERE ItemID = ?"), {qlonglong(roses)});
    ASSERT_TRUE(session.ok());
    // No storeSumsOnReturn(): the program ends here.
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Budget")), 30);
    EXPECT_DOUBLE_EQ(sheetValue(budget, QStringLiteral("Balance")).toDouble(), 30);
    // The sums are already stored by now; asking for them again still succeeds and raises no
    // prompt.
    EXPECT_TRUE(session.storeSumsOnReturn());
    EXPECT_EQ(promptStandIn.calls.size(), 0);
}

TEST_F(WorksheetSessionTest, AFailedReadKeepsTheStoredSumsAndIsReportedOnce)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), false);
    // No item is added in this test, so 77 cannot come from a roll-up. Finding it again at the end
    // shows that the failed read did not overwrite it.
    setCategory(flowers, QStringLiteral("Budget"), 77);
    // The sums are read at OK, in the worksheet's transaction.
    db().execute(QStringLiteral("ALTER TABLE ExpenseCategories RENAME TO Elsewhere"));
    WorksheetSession session(request(flowers, QStringLiteral("Flowers"), false, QStringLiteral("Budget")));
    ASSERT_TRUE(session.open());
    session.writeHeader(QStringLiteral("Notes"), QStringLiteral("kept"));
    // ok() succeeds and keeps the note even though the category table cannot be found; the failure
    // shows in what storeSumsOnReturn() returns.
    ASSERT_TRUE(session.ok());
    EXPECT_FALSE(session.storeSumsOnReturn());
    EXPECT_EQ(promptStandIn.calls.size(), 1);
    // The table needs its own name back before the category's value can be read.
    db().execute(QStringLiteral("ALTER TABLE Elsewhere RENAME TO ExpenseCategories"));
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Budget")), 77);
    EXPECT_EQ(sheetValue(sheet(flowers, wtBudget), QStringLiteral("Notes")).toString(), QStringLiteral("kept"));
}

TEST_F(WorksheetSessionTest, PaidByNamesComeFromEveryWorksheetOfTheParty)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    const long band = addCategory(QStringLiteral("Band"), true);
    // Belongs to another party, so its payer, Aunt, must stay out of the list.
    const long other = addCategory(QStringLiteral("Elsewhere"), true, addParty(QStringLiteral("Other")));
    // The first element spells out std::pair to give the list its type; the bare braces after it
    // are converted to that type.
    for (const auto& [s, payer] : {std::pair{sheet(cake, wtActualCosts), "Mom"}, {sheet(band, wtBudget), "Dad"},
                                   {sheet(other, wtBudget), "Aunt"}}) {
        const long item = addItem(s, QStringLiteral("Thing"));
        db().execute(QStringLiteral("UPDATE ExpenseItems SET PaidBy = ? WHERE ItemID = ?"), {QLatin1String(payer), qlonglong(item)});
    }
    // An item without a payer must not add a blank name.
    addItem(sheet(cake, wtBudget), QStringLiteral("Unpaid"));
    WorksheetSession session(request(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget")));
    ASSERT_TRUE(session.open());
    // Names come from the worksheets of both categories although just Cake's budget is open, and
    // Dad stands before Mom although Mom was stored first.
    EXPECT_EQ(session.paidByNames(), (QStringList{QStringLiteral("Dad"), QStringLiteral("Mom")}));
}

} // namespace
