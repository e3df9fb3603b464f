/*
 * Checks UpdateMasterBudget, which totals a category's worksheets and stores the result on the
 * category's row. Its second argument picks the target: true writes Budget from the budget
 * worksheet, false writes Actual and PaymentsMade from the selected quote or actual-costs
 * worksheet. The third is given the same value as the category's VendorRequired flag. Each test
 * builds the rows, runs the roll-up and reads the category back, often after storing other figures
 * there so that a skipped or unwanted write shows.
 */
#include "BudgetFixtures.h"
#include "BudgetRollUp.h"

using namespace tavrin;

namespace {

class BudgetRollUpTest : public test::BudgetTest {};

TEST_F(BudgetRollUpTest, BudgetIsTheGrandTotalOfTheBudgetWorksheet)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    const long budget = sheet(flowers, wtBudget);
    // The rate is a percentage: 10 x 2 = 20, plus 8% tax of 1.6, gives the 21.6 expected below.
    setSheet(budget, QStringLiteral("Tax"), 8);
    addItem(budget, QStringLiteral("Roses"), 10, 2, true);
    // Figures that no total here would produce, so a stray write to either column is noticed.
    setCategory(flowers, QStringLiteral("Actual"), 7);
    setCategory(flowers, QStringLiteral("PaymentsMade"), 3);
    UpdateMasterBudget(flowers, true, true);
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Budget")), 21.6);
    // Only Budget is written.
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Actual")), 7);
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("PaymentsMade")), 3);
    // The roll-up reports its failures through a prompt, so an empty list means it ran without
    // one.
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(BudgetRollUpTest, AnEmptyWorksheetGivesZero)
{
    // Without a required vendor the category has both a budget and an actual-costs worksheet, so
    // both directions can run on worksheets that exist but hold no items.
    const long flowers = addCategory(QStringLiteral("Flowers"), false);
    setCategory(flowers, QStringLiteral("Budget"), 50);
    setCategory(flowers, QStringLiteral("Actual"), 50);
    UpdateMasterBudget(flowers, true, false);
    UpdateMasterBudget(flowers, false, false);
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Budget")), 0);
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Actual")), 0);
}

TEST_F(BudgetRollUpTest, PaymentsMadeOfTheContractedQuoteAreItsPaidInstalments)
{
    const long band = addCategory(QStringLiteral("Band"), true);
    // A rival quote that isn't contracted, so the roll-up has to choose by Selected and not just
    // take the category's first quote.
    addQuote(band, QStringLiteral("Loud Co"), false);
    const long quote = addQuote(band, QStringLiteral("Acme"), true);
    addItem(quote, QStringLiteral("Set"), 600, 1);
    setSheet(quote, QStringLiteral("Deposit"), 100);
    setSheet(quote, QStringLiteral("DepositPaid"), 1);
    // Pay1 has an amount but is not marked paid, so it stays out: 100 deposit + 400 balance = 500.
    // Actual comes from the item, 600 x 1, and not from the instalments, which add up to 750.
    setSheet(quote, QStringLiteral("Pay1"), 250);
    setSheet(quote, QStringLiteral("Balance"), 400);
    setSheet(quote, QStringLiteral("BalancePaid"), 1);
    UpdateMasterBudget(band, false, true);
    EXPECT_DOUBLE_EQ(categoryValue(band, QStringLiteral("Actual")), 600);
    EXPECT_DOUBLE_EQ(categoryValue(band, QStringLiteral("PaymentsMade")), 500);
}

TEST_F(BudgetRollUpTest, ActualCostsCountPurchasedItemsAsPaid)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    const long actual = sheet(cake, wtActualCosts);
    // Only Tiers is purchased, so PaymentsMade is 50 while Actual takes both items, 50 + 30 = 80.
    // This worksheet goes by the items' Purchased flags where a quote goes by its instalments.
    addItem(actual, QStringLiteral("Tiers"), 50, 1, false, false, true);
    addItem(actual, QStringLiteral("Topper"), 30, 1);
    UpdateMasterBudget(cake, false, false);
    EXPECT_DOUBLE_EQ(categoryValue(cake, QStringLiteral("Actual")), 80);
    EXPECT_DOUBLE_EQ(categoryValue(cake, QStringLiteral("PaymentsMade")), 50);
}

TEST_F(BudgetRollUpTest, NoContractedQuoteOrUnselectedActualCostsGiveZero)
{
    const long band = addCategory(QStringLiteral("Band"), true);
    // The quote has a priced item, so the zero expected later can only come from its not being
    // contracted.
    addItem(addQuote(band, QStringLiteral("Acme"), false), QStringLiteral("Set"), 600, 1);
    const long cake = addCategory(QStringLiteral("Cake"), false);
    const long actual = sheet(cake, wtActualCosts);
    addItem(actual, QStringLiteral("Tiers"), 50, 1, false, false, true);
    // Even a purchased item counts for nothing once its worksheet is deselected.
    setSheet(actual, QStringLiteral("Selected"), 0);
    for (const long category : {band, cake}) {
        // Starting from 9 shows that the roll-up writes a zero when it finds no selected
        // worksheet, and doesn't leave the old figure.
        setCategory(category, QStringLiteral("Actual"), 9);
        setCategory(category, QStringLiteral("PaymentsMade"), 9);
    }
    UpdateMasterBudget(band, false, true);
    UpdateMasterBudget(cake, false, false);
    for (const long category : {band, cake}) {
        EXPECT_DOUBLE_EQ(categoryValue(category, QStringLiteral("Actual")), 0);
        EXPECT_DOUBLE_EQ(categoryValue(category, QStringLiteral("PaymentsMade")), 0);
    }
}

// Each line's grand total is kept to four decimals and the worksheet's figure is the sum of its
// lines as shown, as its editor shows it: 10.125 and 0.0002 show as 10.12 and 0.00, so 10.12 is
// stored (their exact sum, 10.1252, rounded once would give 10.13).
TEST_F(BudgetRollUpTest, EachGrandTotalEntersRoundedToFourDecimalsAndTheWorksheetsSumIsItsLinesAsShown)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    const long budget = sheet(flowers, wtBudget);
    // At 1.25% the tax on 10 is 0.125, which puts the Roses line exactly halfway between two
    // cents.
    setSheet(budget, QStringLiteral("Tax"), 1.25);
    addItem(budget, QStringLiteral("Roses"), 10, 1, true);      // 10.125: four decimals kept here
    addItem(budget, QStringLiteral("Pins"), 0.0003, 0.5, true);  // 0.0001875 enters as 0.0002
    UpdateMasterBudget(flowers, true, true);
    // Rounding halves up would give 10.13 here, as would adding the lines before rounding them for
    // display.
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Budget")), 10.12);
}

TEST_F(BudgetRollUpTest, AFailureIsReportedWithItsStatementAndWritesNothing)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    setCategory(flowers, QStringLiteral("Budget"), 12);
    // Without its items table the roll-up's query fails, which forces the error path. The stored
    // 12 must survive it.
    db().execute(QStringLiteral("DROP TABLE ExpenseItems"));
    // The call stands outside any try block: the failure has to arrive as a prompt and not as an
    // exception.
    UpdateMasterBudget(flowers, true, true);
    // ASSERT stops the test here if no prompt came, since the lines below index the first call.
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_TRUE(promptStandIn.calls[0].text.startsWith(
        QStringLiteral("An unexpected error has occurred in CSNFunction.UpdateMasterBudget: \n")));
    // Comparing with worksheetLinesSql() keeps the test in step with the query when its text
    // changes.
    EXPECT_TRUE(promptStandIn.calls[0].text.endsWith(worksheetLinesSql()));
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Warning);
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Budget")), 12);
}

} // namespace
