/*
 * Checks adding and deleting an item by name, on one worksheet or on all those of a category,
 * against a real database. Each test stores items on a budget worksheet and three vendors' quotes,
 * opens a connection of its own for the writes, then reads back the rows and the prompts shown.
 * The last argument of add() and remove() chooses between the given worksheet and all of them.
 */
#include "BudgetFixtures.h"
#include "CDBConnection.h"
#include "WorksheetItemWrites.h"

using namespace tavrin;

namespace {

class WorksheetItemWritesTest : public test::BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        flowers = addCategory(QStringLiteral("Flowers"), true);
        budget = sheet(flowers, wtBudget);
        acme = addQuote(flowers, QStringLiteral("Acme"), false);
        bloom = addQuote(flowers, QStringLiteral("Bloom"), true);
        petal = addQuote(flowers, QStringLiteral("Petal"), false);
    }
    long flowers = 0, budget = 0, acme = 0, bloom = 0, petal = 0;
};

TEST_F(WorksheetItemWritesTest, AddingToAllWorksheetsSkipsTheOneThatHasIt)
{
    addItem(acme, QStringLiteral("chairs"), 4, 10);
    CDBConnection editor(dataFolder());
    const QString added = WorksheetItemWrites(editor).add(flowers, budget, QStringLiteral("Chairs"), true);
    EXPECT_EQ(added, QStringLiteral("Chairs"));
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("Acme already has an item named Chairs  Duplicates are not aloud, so it will not be added for this vendor.")});
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Warning);
    for (const long s : {budget, acme, bloom, petal}) EXPECT_EQ(itemCount(s), 1);
    // Counts the three new rows only: acme's own line has price 4 and quantity 10, so it fails the
    // zero conditions whatever the case of its name.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseItems WHERE Price = 0 AND Qty = 0 AND Tax = 0 AND Item = 'Chairs'")), 3);
}

TEST_F(WorksheetItemWritesTest, ADuplicateOnTheOneWorksheetIsReportedAndCountsAsThere)
{
    addItem(bloom, QStringLiteral("Chairs"));
    CDBConnection editor(dataFolder());
    // The answer is the name as typed although nothing is inserted; an empty answer is kept for a
    // failed add.
    EXPECT_EQ(WorksheetItemWrites(editor).add(flowers, bloom, QStringLiteral("CHAIRS"), false), QStringLiteral("CHAIRS"));
    EXPECT_EQ(promptStandIn.lastText(),
              QStringLiteral("Bloom already has an item named CHAIRS  Duplicates are not aloud, so it will not be added for this vendor."));
    EXPECT_EQ(itemCount(bloom), 1);
}

TEST_F(WorksheetItemWritesTest, AnItemInOtherCaseOfAnAccentedLetterIsTheSameItem)
{
    // SQLite's built-in NOCASE folds only ASCII letters and would take è and È as different, so
    // the match has to fold accented letters too.
    addItem(bloom, QStringLiteral("Crème brûlée"));
    CDBConnection editor(dataFolder());
    EXPECT_EQ(WorksheetItemWrites(editor).add(flowers, bloom, QStringLiteral("CRÈME BRÛLÉE"), false), QStringLiteral("CRÈME BRÛLÉE"));
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("Bloom already has an item named CRÈME BRÛLÉE  Duplicates are not aloud, so it "
                                                       "will not be added for this vendor."));
    EXPECT_EQ(itemCount(bloom), 1);
}

TEST_F(WorksheetItemWritesTest, AFailedAddAnswersEmpty)
{
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ExpenseItems BEGIN SELECT RAISE(ABORT, 'no room'); END"));
    CDBConnection editor(dataFolder());
    EXPECT_EQ(WorksheetItemWrites(editor).add(flowers, budget, QStringLiteral("Chairs"), false), QString());
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_TRUE(promptStandIn.calls[0].text.contains(QStringLiteral("no room")));
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::None);
}

TEST_F(WorksheetItemWritesTest, DeletingFromOneOrEveryWorksheet)
{
    for (const long s : {budget, acme, bloom}) addItem(s, QStringLiteral("Chairs"));
    addItem(budget, QStringLiteral("Tables"));
    CDBConnection editor(dataFolder());
    WorksheetItemWrites writes(editor);
    EXPECT_TRUE(writes.remove(flowers, acme, QStringLiteral("Chairs"), false));
    EXPECT_EQ(itemCount(acme), 0);
    EXPECT_EQ(itemCount(bloom), 1);
    // By now acme has lost its Chairs and petal never had any, yet the answer is true: a worksheet
    // without the item is no failure. Tables stays, so budget keeps 1.
    EXPECT_TRUE(writes.remove(flowers, budget, QStringLiteral("chairs"), true));
    EXPECT_EQ(itemCount(bloom), 0);
    EXPECT_EQ(itemCount(budget), 1);
}

TEST_F(WorksheetItemWritesTest, ANameWithQuotesDeletesThatItemOnly)
{
    // Pasted between double quotes into a WHERE clause, this name would end the string and add a
    // condition true for every row. Five items go in, and the four Chairs have to remain.
    const QString sly = QStringLiteral("x\" or \"a\"=\"a");
    addItem(budget, sly);
    for (const long s : {budget, acme, bloom, petal}) addItem(s, QStringLiteral("Chairs"));
    CDBConnection editor(dataFolder());
    EXPECT_TRUE(WorksheetItemWrites(editor).remove(flowers, budget, sly, true));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseItems")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseItems WHERE Item = ?"), {sly}), 0);
}

TEST_F(WorksheetItemWritesTest, WritesInsideTheCallersTransactionAreUndoneWithIt)
{
    addItem(acme, QStringLiteral("Chairs"));
    CDBConnection editor(dataFolder());
    {
        // Nothing commits tx, so its end at the closing brace undoes both writes before the counts
        // are read. Had both committed on their own, four Tables would be stored and acme's Chairs
        // gone.
        Transaction tx(editor);
        WorksheetItemWrites writes(editor);
        writes.add(flowers, budget, QStringLiteral("Tables"), true);
        writes.remove(flowers, acme, QStringLiteral("Chairs"), false);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseItems")), 1);
    EXPECT_EQ(itemCount(acme), 1);
}

} // namespace
