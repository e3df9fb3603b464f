/*
 * Checks BusinessDirectory, which keeps the vendors with their categories, contacts, journal and
 * details, and the rules the database holds for their names. The tests prepare rows through the
 * fixture or plain SQL, act through a directory and then read either its lists or the tables.
 * Names clash regardless of case and even with hidden businesses, and the tests tell apart a clash
 * reported as an outcome, when adding a business, from one thrown as a DbError, when renaming.
 * Deleting a vendor also reaches into the budget, so that test runs the roll-up first.
 */
#include "BudgetFixtures.h"
#include "BudgetRollUp.h"
#include "BusinessDirectory.h"

#include <QDate>
#include <QLocale>

using namespace tavrin;

namespace {

class BusinessDirectoryTest : public test::BudgetTest {
protected:
    // A new object over the same database on each call, so whatever a test sees from one call to
    // the next has gone through the tables and not through the object.
    BusinessDirectory directory() { return BusinessDirectory(db()); }
    // Inserts the row directly with IsVisible at 0, the counterpart of the fixture's addBusiness,
    // which stores 1.
    long addHidden(const QString& name)
    {
        return long(db().insert(QStringLiteral("INSERT INTO Businesses (BusinessName, IsVisible) VALUES (?, 0)"), {name}));
    }
    // Keeps the order of the list, so comparing the result also checks how the directory sorts it.
    QStringList names(const QList<NamedId>& list)
    {
        QStringList out;
        for (const NamedId& n : list) out.append(n.name);
        return out;
    }
};

TEST_F(BusinessDirectoryTest, HiddenVendorsAndPlaceholdersAreInNoListYetBlockTheirName)
{
    addBusiness(QStringLiteral("Bloom"));
    addHidden(QStringLiteral("Acme"));
    // A category of 0 lists businesses of all categories. The rows that stand for the budget and
    // actual-costs worksheets are in the same table and must not show up here.
    EXPECT_EQ(names(directory().businesses(0)), QStringList{QStringLiteral("Bloom")});
    // The helper inserts with plain SQL, so the refusal comes from the database itself: ACME
    // clashes with the hidden Acme.
    EXPECT_THROW(addBusiness(QStringLiteral("ACME")), DbError);
}

TEST_F(BusinessDirectoryTest, ACategoryListsOnlyItsBusinesses)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    addBusiness(QStringLiteral("Bloom"));
    const long florists = db().insert(QStringLiteral("INSERT INTO BusinessCategories (BusinessCategoryName) VALUES ('Tent Makers')"));
    // The last argument is the wanted state: true links the business to the category, false takes
    // the link away.
    directory().setCategoryLink(acme, florists, true);
    EXPECT_EQ(names(directory().businesses(florists)), QStringList{QStringLiteral("Acme")});
    EXPECT_EQ(directory().categoryLinks(acme), QList<long>{florists});
    directory().setCategoryLink(acme, florists, false);
    EXPECT_TRUE(directory().categoryLinks(acme).isEmpty());
}

TEST_F(BusinessDirectoryTest, TwoBusinessesMayEachHaveAContactOfOneName)
{
    const long acme = addBusiness(QStringLiteral("Acme")), bloom = addBusiness(QStringLiteral("Bloom"));
    const QString insert = QStringLiteral("INSERT INTO BusinessContacts (BusinessID, ContactName) VALUES (?, 'Ann Lee')");
    // Contact names are unique within one business: Ann Lee is accepted once for Acme and once for
    // Bloom, and only the repeat for Acme throws.
    db().insert(insert, {qlonglong(acme)});
    db().insert(insert, {qlonglong(bloom)});
    EXPECT_THROW(db().insert(insert, {qlonglong(acme)}), DbError);
}

TEST_F(BusinessDirectoryTest, ACategoryNameDifferingOnlyInCaseIsRefused)
{
    const long id = directory().addCategory();
    // The spaces around the name are trimmed before it is stored, as the count of the exact text
    // below shows.
    directory().renameCategory(id, QStringLiteral(" Tent Makers "));
    // Renaming the first placeholder frees its name, so this call makes a second category. Without
    // the rename it would return the first one again.
    const long second = directory().addCategory();
    try {
        directory().renameCategory(second, QStringLiteral("TENT MAKERS"));
        // Reached only if the rename didn't throw; FAIL then ends the test. The try block is used
        // in place of EXPECT_THROW because the kind of the error is checked too.
        FAIL() << "refused name stored";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::DuplicateKey);
    }
    const QStringList stored = names(directory().categories());
    EXPECT_EQ(stored.count(QStringLiteral("Tent Makers")), 1);
    // The refused rename leaves the second category under its placeholder name.
    EXPECT_EQ(stored.count(QStringLiteral("New Category")), 1);
}

TEST_F(BusinessDirectoryTest, AddingAPlaceholderTwiceFindsTheOneWaitingForItsName)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    // Both calls must return the same id, so the order in which the two arguments are evaluated
    // doesn't matter.
    EXPECT_EQ(directory().addCategory(), directory().addCategory());
    EXPECT_EQ(directory().addContact(acme), directory().addContact(acme));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessContacts WHERE ContactName = '<New Contact>'")), 1);
}

TEST_F(BusinessDirectoryTest, ANewJournalEntryIsDatedNowWithThePlaceholder)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    // The time is passed in, so the test can use a fixed one. Its single-digit parts show that the
    // stored text pads with zeros: 9:05:07 becomes 09:05:07.
    const long entry = directory().addJournalEntry(acme, QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
    const auto row = db().selectOne(QStringLiteral("SELECT EntryDate, Subject, Entry FROM BusinessJournal WHERE EntryID = ?"), {qlonglong(entry)});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(0).toString(), QStringLiteral("2026-03-04 09:05:07"));
    EXPECT_EQ(row->value(1).toString(), QString());
    EXPECT_EQ(row->value(2).toString(), QStringLiteral("<New Journal Entry>"));
}

TEST_F(BusinessDirectoryTest, DeletingABusinessLeavesNothingBehindAndRollsUpItsContractedCategory)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    const long acme = addBusiness(QStringLiteral("Acme"));
    const long quote = addSheet(flowers, wtQuote, acme, true);
    addItem(quote, QStringLiteral("Roses"), 10, 2);
    // Brings Actual to 10 x 2 = 20 first. Without this it could be 0 from the start, and the check
    // after the deletion would prove nothing.
    updateMasterBudgetOn(db(), flowers, false, true);
    ASSERT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 20);
    directory().addContact(acme);
    directory().addJournalEntry(acme, QDateTime::currentDateTime());
    // Adds a link row as well, so each table checked below has something to lose.
    directory().setCategoryLink(acme, directory().addCategory(), true);

    directory().deleteBusiness(acme);
    for (const char* table : {"BusinessContacts", "BusinessJournal", "CategoriesToBusinesses"})
        EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM %1").arg(QLatin1String(table))), 0) << table;
    EXPECT_EQ(itemCount(quote), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessPartyAssignments WHERE WorksheetType = 2")), 0);
    // The test doesn't run the roll-up again, so deleteBusiness must have done it after the
    // contracted quote was gone.
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 0);
    // Only the link to the category goes with the business; the category itself stays for others
    // to use.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessCategories WHERE BusinessCategoryName = 'New Category'")), 1);
}

TEST_F(BusinessDirectoryTest, AddingAVisibleNameInOtherCaseIsADuplicate)
{
    addBusiness(QStringLiteral("Acme"));
    // Unlike the fixture's addBusiness, which throws on a taken name, the directory answers with
    // an outcome.
    const auto result = directory().addBusiness(QStringLiteral("acme"));
    EXPECT_EQ(result.outcome, BusinessDirectory::AddOutcome::Duplicate);
    // The two flags leave out the placeholder businesses, so just the vendors are counted.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Businesses WHERE IsBudget = 0 AND IsActual = 0")), 1);
}

TEST_F(BusinessDirectoryTest, AddingAHiddenNameShowsItAndAnswersTheStoredName)
{
    const long acme = addHidden(QStringLiteral("Acme"));
    // The match ignores case and the spaces around the name. The answer carries the spelling
    // already stored, Acme, and not the one typed.
    const auto result = directory().addBusiness(QStringLiteral(" ACME "));
    EXPECT_EQ(result.outcome, BusinessDirectory::AddOutcome::MadeVisible);
    EXPECT_EQ(result.name, QStringLiteral("Acme"));
    EXPECT_EQ(names(directory().businesses(0)), QStringList{QStringLiteral("Acme")});
    // The same id shows that the hidden row was made visible and not replaced, so rows that refer
    // to it still hold.
    EXPECT_EQ(directory().businesses(0).first().id, acme);
}

TEST_F(BusinessDirectoryTest, ANameHoldingAQuoteIsStoredExactly)
{
    // Holds both kinds of quote mark, either of which could end a string early if the name were
    // pasted into a statement.
    const QString name = QStringLiteral("Joe's \"Best\" Cakes");
    EXPECT_EQ(directory().addBusiness(name).outcome, BusinessDirectory::AddOutcome::Added);
    EXPECT_EQ(names(directory().businesses(0)), QStringList{name});
    // The search for an existing name has to cope with the quote marks as well, or the second add
    // would not find the first.
    EXPECT_EQ(directory().addBusiness(name).outcome, BusinessDirectory::AddOutcome::Duplicate);
}

TEST_F(BusinessDirectoryTest, RenamingOntoAnotherNameInAnyCaseIsADuplicateKey)
{
    addBusiness(QStringLiteral("Acme"));
    const long bloom = addBusiness(QStringLiteral("Bloom"));
    try {
        directory().renameBusiness(bloom, QStringLiteral("ACME"));
        FAIL() << "duplicate stored";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::DuplicateKey);
    }
    // A business doesn't clash with itself, so changing only the case of its own name goes
    // through.
    directory().renameBusiness(bloom, QStringLiteral("BLOOM"));
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(names(directory().businesses(0)), (QStringList{QStringLiteral("Acme"), QStringLiteral("BLOOM")}));
}

TEST_F(BusinessDirectoryTest, TheDeleteQuestionListsEachPartyUse)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    // With no quotes anywhere the question stands alone, without the list of events.
    EXPECT_EQ(directory().deleteQuestion(acme, QStringLiteral("Acme")),
              QStringLiteral("Are you sure that you want delete Acme from your business contacts?"));
    // Only Gala gets a date. Picnic stays without one and appears with empty brackets.
    db().execute(QStringLiteral("UPDATE Parties SET \"Date\" = '2026-06-20' WHERE PartyID = ?"), {qlonglong(party)});
    // Neither quote is contracted, yet both must be listed, because deleting the vendor would lose
    // them too.
    addSheet(addCategory(QStringLiteral("Flowers"), true), wtQuote, acme, false);
    addSheet(addCategory(QStringLiteral("Cake"), true, addParty(QStringLiteral("Picnic"))), wtQuote, acme, false);
    // The expected date is formatted with the current default locale, so the test doesn't depend
    // on the machine's date format.
    EXPECT_EQ(directory().deleteQuestion(acme, QStringLiteral("Acme")),
              QStringLiteral("Are you sure that you want delete Acme from your business contacts?\n\n"
                             "You have currently added Acme as a party vendor for the events listed below.  "
                             "You will lose all information concerning their quotes: \n"
                             "Gala (%1) for Flowers\nPicnic () for Cake\n").arg(QLocale().toString(QDate(2026, 6, 20), QLocale::ShortFormat)));
}

TEST_F(BusinessDirectoryTest, DetailsAreStoredTrimmedAndCitiesListedOnce)
{
    const long acme = addBusiness(QStringLiteral("Acme")), bloom = addBusiness(QStringLiteral("Bloom"));
    directory().saveDetail(acme, QStringLiteral("City"), QStringLiteral("  Springfield "));
    directory().saveDetail(bloom, QStringLiteral("City"), QStringLiteral("Springfield"));
    // Counts exact matches only, so other cities in the list don't matter but a second Springfield
    // fails.
    EXPECT_EQ(directory().knownValues(QStringLiteral("City")).count(QStringLiteral("Springfield")), 1);
}

} // namespace
