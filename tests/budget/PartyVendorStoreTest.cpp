/*
 * Checks how vendors enter and leave an expense category: adding one by typed or picked name,
 * contracting, deleting, renaming, listing, and comparing quotes side by side. A quote is a
 * worksheet of type 2 that ties a business to a category and carries its own items. Each test
 * starts from a Flowers category with two budget items, and the calls build on one another through
 * the database alone, as store() makes a new object each time. The category's Actual and
 * PaymentsMade follow the contracted quote, so tests that contract or delete read those sums too.
 */
#include "BudgetFixtures.h"
#include "BudgetRollUp.h"
#include "PartyVendorStore.h"

using namespace tavrin;

namespace {

class PartyVendorStoreTest : public test::BudgetTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the category and items are added on top of what it
        // prepares.
        BudgetTest::SetUp();
        flowers = addCategory(QStringLiteral("Flowers"), true);
        // Price and quantity are deliberately not 0, so that a new quote which copied them along
        // with the item would be noticed.
        addItem(sheet(flowers, wtBudget), QStringLiteral("Roses"), 5, 10, true, false);
        addItem(sheet(flowers, wtBudget), QStringLiteral("Vases"), 2, 3);
    }
    PartyVendorStore store() { return PartyVendorStore(db()); }
    // Leaves out the businesses flagged for the budget and actual costs sheets, so the count
    // covers vendors alone.
    long businessCount() { return count(QStringLiteral("SELECT Count(1) FROM Businesses WHERE IsBudget = 0 AND IsActual = 0")); }
    QStringList quoteNames(long categoryId)
    {
        QStringList out;
        for (const VendorQuote& q : store().quotesOf(categoryId)) out.append(q.name);
        return out;
    }
    long flowers = 0;
};

TEST_F(PartyVendorStoreTest, ANewNameMakesAHiddenBusinessAndAQuoteWithTheBudgetItems)
{
    // The blanks around the name are trimmed before it is stored, as the quote's name below shows;
    // the false at the end keeps the business out of the directory.
    ASSERT_EQ(store().addPartyVendor(flowers, QStringLiteral(" Acme "), std::nullopt, false), PartyVendorStore::AddOutcome::Added);
    const auto quotes = store().quotesOf(flowers);
    ASSERT_EQ(quotes.size(), 1);
    EXPECT_EQ(quotes[0].name, QStringLiteral("Acme"));
    EXPECT_FALSE(quotes[0].inDirectory);
    EXPECT_FALSE(quotes[0].contracted);
    const auto items = db().select(QStringLiteral("SELECT Item, Price, Qty, Tax FROM ExpenseItems WHERE BusinessAssignmentID = ? ORDER BY Item"),
                                   {qlonglong(quotes[0].quoteId)});
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].value(0).toString(), QStringLiteral("Roses"));
    // Roses stand at 5 x 10 in the budget, yet the quote takes just the name and the tax flag:
    // what this vendor asks is still to be filled in.
    EXPECT_EQ(items[0].value(1).toDouble(), 0);
    EXPECT_EQ(items[0].value(2).toDouble(), 0);
    EXPECT_EQ(items[0].value(3).toInt(), 1);
}

TEST_F(PartyVendorStoreTest, AVendorAlreadyInTheCategoryIsRefused)
{
    store().addPartyVendor(flowers, QStringLiteral("Acme"), std::nullopt, true);
    // The match ignores letter case, and the refusal leaves the first quote as the category's one
    // vendor.
    EXPECT_EQ(store().addPartyVendor(flowers, QStringLiteral("ACME"), std::nullopt, false), PartyVendorStore::AddOutcome::Duplicate);
    EXPECT_EQ(quoteNames(flowers), QStringList{QStringLiteral("Acme")});
}

TEST_F(PartyVendorStoreTest, APickCountsOnlyWhileTheBoxNamesIt)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    // The picked id says Acme but the box says "Ac", so the pick is dropped and the text wins: a
    // new business "Ac" joins Acme, which makes two.
    store().addPartyVendor(flowers, QStringLiteral("Ac"), NamedId{acme, QStringLiteral("Acme")}, true);
    EXPECT_EQ(quoteNames(flowers), QStringList{QStringLiteral("Ac")});
    EXPECT_EQ(businessCount(), 2);
}

TEST_F(PartyVendorStoreTest, ATypedNameReusesAnExistingBusinessAndOnlyRaisesItsVisibility)
{
    // Inserted by plain SQL as a business that is not visible, so the test can follow its flag
    // through the two calls below.
    const long hidden = long(db().insert(QStringLiteral("INSERT INTO Businesses (BusinessName, IsVisible) VALUES ('Acme', 0)")));
    store().addPartyVendor(flowers, QStringLiteral("acme"), std::nullopt, true);
    const long other = addCategory(QStringLiteral("Music"), true);
    // The first call asked for the directory and this one does not. The flag may go up but not
    // down, or adding a vendor to a second category would hide it from the first.
    store().addPartyVendor(other, QStringLiteral("Acme"), std::nullopt, false);
    EXPECT_EQ(businessCount(), 1);
    // value(0) gives a default quote when the list is empty, so a missing quote fails the check
    // instead of reading out of range.
    EXPECT_EQ(store().quotesOf(flowers).value(0).businessId, hidden);
    EXPECT_TRUE(store().quotesOf(other).value(0).inDirectory);
}

TEST_F(PartyVendorStoreTest, AFailingItemCopyLeavesNoNewRow)
{
    // An item needs its quote's id and a quote its business's, so both new rows have been inserted
    // by the time the item copy is refused, and both must be undone with it.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ExpenseItems BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(store().addPartyVendor(flowers, QStringLiteral("Acme"), std::nullopt, false), DbError);
    EXPECT_EQ(businessCount(), 0);
    EXPECT_TRUE(store().quotesOf(flowers).isEmpty());
}

TEST_F(PartyVendorStoreTest, TheContractedVendorCarriesTheCategorysSums)
{
    const long acme = addQuote(flowers, QStringLiteral("Acme"), false);
    const long bloom = addQuote(flowers, QStringLiteral("Bloom"), true);
    // 10 x 3 gives the Actual of 30. The deposit of 5 is marked as paid, so it alone makes up
    // PaymentsMade.
    addItem(acme, QStringLiteral("Roses"), 10, 3);
    setSheet(acme, QStringLiteral("Deposit"), 5);
    setSheet(acme, QStringLiteral("DepositPaid"), 1);
    // Contracting Acme must also release Bloom, as a category has at most one contracted vendor
    // and its sums come from that quote.
    store().setContractedVendor(acme, flowers);
    EXPECT_EQ(sheetValue(acme, QStringLiteral("Selected")).toInt(), 1);
    EXPECT_EQ(sheetValue(bloom, QStringLiteral("Selected")).toInt(), 0);
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 30);
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("PaymentsMade")), 5);

    // Quote id 0 means no vendor is contracted. The category has to be passed as well, since 0
    // cannot lead to it.
    store().setContractedVendor(0, flowers);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessPartyAssignments WHERE WorksheetType = 2 AND Selected <> 0")), 0);
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 0);
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("PaymentsMade")), 0);
}

TEST_F(PartyVendorStoreTest, DeletingTheContractedQuoteRollsUpAndAnotherLeavesTheSums)
{
    const long acme = addQuote(flowers, QStringLiteral("Acme"), false);
    const long bloom = addQuote(flowers, QStringLiteral("Bloom"), false);
    addItem(acme, QStringLiteral("Roses"), 10, 3);
    store().setContractedVendor(acme, flowers);
    // Bloom is not contracted, so the 30 taken from Acme stays; deleting Acme next leaves no quote
    // to count and brings Actual to 0.
    store().deleteQuote(bloom);
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 30);
    store().deleteQuote(acme);
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 0);
    EXPECT_EQ(itemCount(acme), 0);
    // Deleting a quote removes its items but not the business, which other categories or parties
    // may still use.
    EXPECT_EQ(businessCount(), 2);
}

TEST_F(PartyVendorStoreTest, DeletingAHiddenVendorsQuoteKeepsTheBusiness)
{
    store().addPartyVendor(flowers, QStringLiteral("Acme"), std::nullopt, false);
    // Kept as a copy because its id is needed after the quote is gone, to show that its items went
    // too.
    const VendorQuote quote = store().quotesOf(flowers).value(0);
    store().deleteQuote(quote.quoteId);
    EXPECT_EQ(itemCount(quote.quoteId), 0);
    EXPECT_TRUE(store().quotesOf(flowers).isEmpty());
    EXPECT_EQ(businessCount(), 1);
}

TEST_F(PartyVendorStoreTest, TheTreeHoldsOnlyThePartysVendorCategoriesAndTheirQuotesByName)
{
    addCategory(QStringLiteral("Cake"), false);
    const long band = addCategory(QStringLiteral("Band"), true);
    // Zinnia is added before Bloom, so the expected order can come from sorting by name and not
    // from insertion.
    addQuote(flowers, QStringLiteral("Zinnia"), false);
    const long bloom = addBusiness(QStringLiteral("Bloom"));
    addSheet(flowers, wtQuote, bloom, false);
    // Same category name and same business under another party: a query that matched on either and
    // not on the party would list Bloom twice.
    const long elsewhere = addCategory(QStringLiteral("Flowers"), true, addParty(QStringLiteral("Picnic")));
    addSheet(elsewhere, wtQuote, bloom, false);

    const auto categories = store().vendorCategories(party);
    EXPECT_EQ(categories, (QList<NamedId>{{band, QStringLiteral("Band")}, {flowers, QStringLiteral("Flowers")}}));
    QStringList names;
    for (const VendorQuote& q : store().quotes(party)) names.append(q.name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Bloom"), QStringLiteral("Zinnia")}));
}

TEST_F(PartyVendorStoreTest, CompareVendorsGivesEachItemsGrandTotalPerQuote)
{
    const long bloom = addQuote(flowers, QStringLiteral("Bloom"), false);
    const long acme = addQuote(flowers, QStringLiteral("Acme"), false);
    // The tax rate belongs to Acme's sheet and touches flagged items: Roses become 10 x 2 = 20
    // plus 10 percent, 22, while Vases stay at 1. That gives Acme's total of 23.
    setSheet(acme, QStringLiteral("Tax"), 10);
    addItem(acme, QStringLiteral("Roses"), 10, 2, true);
    addItem(acme, QStringLiteral("Vases"), 1, 1);
    // Differs from Acme's "Roses" in letter case and still shares its row, so the comparison has
    // three rows and not four. Bloom's total is 8 x 2 + 0.5 x 4 = 18.
    addItem(bloom, QStringLiteral("roses"), 8, 2);
    addItem(bloom, QStringLiteral("Bows"), 0.5, 4);
    // A quote in another category must not add a column.
    addQuote(addCategory(QStringLiteral("Band"), true), QStringLiteral("Other"), false);

    const VendorComparison c = CompareVendors(db(), flowers);
    EXPECT_EQ(c.columns, (QStringList{QStringLiteral("2-Acme"), QStringLiteral("2-Bloom")}));
    EXPECT_EQ(c.vendorNames(), (QStringList{QStringLiteral("Acme"), QStringLiteral("Bloom")}));
    ASSERT_EQ(c.rows.size(), 3);
    EXPECT_EQ(c.rows[0].item, QStringLiteral("Bows"));
    // An item the vendor did not quote has no amount at all, which keeps it apart from one quoted
    // at 0. The totals pass over it.
    EXPECT_FALSE(c.rows[0].amounts[0]);
    EXPECT_EQ(*c.rows[0].amounts[1], Currency::fromDouble(2));
    EXPECT_EQ(*c.rows[1].amounts[0], Currency::fromDouble(22));
    EXPECT_EQ(*c.rows[1].amounts[1], Currency::fromDouble(16));
    EXPECT_FALSE(c.rows[2].amounts[1]);
    EXPECT_EQ(c.totals(), (QList<Currency>{Currency::fromDouble(23), Currency::fromDouble(18)}));
}

TEST_F(PartyVendorStoreTest, ACategoryWithoutQuotesComparesNothing)
{
    const VendorComparison c = CompareVendors(db(), flowers);
    EXPECT_TRUE(c.columns.isEmpty());
    EXPECT_TRUE(c.rows.isEmpty());
}

TEST_F(PartyVendorStoreTest, DetailsReadTheQuoteAndItsBusiness)
{
    const long acme = addQuote(flowers, QStringLiteral("Acme"), true);
    db().execute(QStringLiteral("UPDATE Businesses SET Address = '1 Main St', City = 'Salem', WWW = 'acme.example' WHERE BusinessName = 'Acme'"));
    const auto shown = store().details(acme);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->quote.name, QStringLiteral("Acme"));
    EXPECT_TRUE(shown->quote.contracted);
    EXPECT_EQ(shown->quote.categoryId, flowers);
    EXPECT_EQ(shown->address, QStringLiteral("1 Main St"));
    EXPECT_EQ(shown->city, QStringLiteral("Salem"));
    // State was never filled in and reads as empty text; a null and an empty QString compare
    // equal, so either would pass.
    EXPECT_EQ(shown->state, QString());
    EXPECT_EQ(shown->webSite, QStringLiteral("acme.example"));
    EXPECT_FALSE(store().details(sheet(flowers, wtBudget)));   // a budget worksheet is no vendor
}

TEST_F(PartyVendorStoreTest, AVendorIsRenamedAsTypedButNeverToBlank)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    // Unlike adding a vendor, renaming keeps the surrounding blanks; just a name made of nothing
    // but blanks is turned down, with false and no change to the row.
    EXPECT_TRUE(store().renameBusiness(acme, QStringLiteral(" Acme Florists ")));
    EXPECT_FALSE(store().renameBusiness(acme, QStringLiteral("   ")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT BusinessName FROM Businesses WHERE BusinessID = ?"), {qlonglong(acme)}).toString(),
              QStringLiteral(" Acme Florists "));
    addBusiness(QStringLiteral("Bloom"));
    // A clash is reported by an exception, not by false. The try block is there to look at the
    // error's kind, and ADD_FAILURE catches the case where nothing is thrown.
    try {
        store().renameBusiness(acme, QStringLiteral("BLOOM"));
        ADD_FAILURE() << "a second Bloom was stored";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::DuplicateKey);
    }
}

} // namespace
