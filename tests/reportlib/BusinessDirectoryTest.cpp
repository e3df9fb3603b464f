/*
 * Checks two business directory reports and the statement behind their contact lines against a
 * small database that is seeded afresh for each test. SetUp() inserts the businesses, categories
 * and contacts, then text() runs a report by name on that database file and joins its printed
 * lines. In the expected strings a line break separates printed lines and "|" separates items on
 * the same line, so one string pins both content and neighbourhood.
 */
#include "MemberRun.h"
#include "TestEnvironment.h"
#include "rptBusinesses.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// "Acme" in three categories with a fax and two contacts, "Zed" in none, "Hidden" not visible.
class BusinessDirectoryTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        const qint64 acme = business("Acme", 1, "555-0101", "555-0102");
        business("Zed", 1, "", "");
        business("Hidden", 0, "555-0199", "");
        for (const char* category : {"Test Bakers", "Test Caterers", "Test Florists"}) {
            const qint64 c = db().insert("INSERT INTO BusinessCategories (BusinessCategoryName) VALUES (?)", {QLatin1String(category)});
            db().execute("INSERT INTO CategoriesToBusinesses (BusinessID, BusinessCategoryID) VALUES (?, ?)", {acme, c});
        }
        // Ann has two numbers and an empty e-mail, Bo has NULL in every optional column, so both
        // kinds of "nothing there" are covered.
        db().execute("INSERT INTO BusinessContacts (BusinessID, ContactName, JobTitle, Phone, Mobile, EMail) VALUES "
                     "(?, 'Ann Lee', 'Owner', '555-0100', '555-0103', ''), (?, 'Bo Kay', NULL, NULL, NULL, NULL)",
                     {acme, acme});
    }
    qint64 business(const char* name, int visible, const char* phone, const char* fax)
    {
        return db().insert("INSERT INTO Businesses (BusinessName, IsVisible, BusinessPhone, Fax, Address, City, State, PostalCode) "
                           "VALUES (?, ?, ?, ?, '1 Main St', 'Toledo', 'OH', '43604')",
                           {QLatin1String(name), visible, QLatin1String(phone), QLatin1String(fax)});
    }
    // The condition passed here names only Zed and the sort names City, yet the tests expect Acme
    // as well and an order by initial: they hold only if the report takes neither from the caller.
    QString text(const char* reportName)
    {
        return documentLines(*runReportWith(QLatin1String(reportName), databaseFile(),
                                            {{"SQLWhere", " Where BusinessName = 'Zed' "}, {"SQLOrderBy", "ORDER BY City"}}))
            .join('\n');
    }
};

TEST_F(BusinessDirectoryTest, ByNameListsEachVisibleBusinessOnceUnderItsInitial)
{
    const QString page = text("Businesses by Business Name");
    // Acme is in three categories, so a join to them would print it three times here.
    EXPECT_EQ(page.count("Acme\n1 Main St\nToledo, OH  43604"), 1) << page.toStdString();
    EXPECT_TRUE(page.contains("Phone:|555-0101  (Fax) 555-0102")) << page.toStdString();
    EXPECT_TRUE(page.contains("Ann Lee|Owner\n(M) 555-0103\n(W) 555-0100")) << page.toStdString();
    EXPECT_FALSE(page.contains("Bo Kay"));
    EXPECT_FALSE(page.contains("Hidden"));
    // The line breaks on both sides match a line holding just the initial, not the "A" of "Acme".
    EXPECT_LT(page.indexOf("\nA\n"), page.indexOf("\nZ\n")) << page.toStdString();
}

TEST_F(BusinessDirectoryTest, ByCategoryListsUncategorisedFirstAndEachCategory)
{
    const QString page = text("Businesses by Business Category");
    EXPECT_EQ(page.count("Acme\n1 Main St"), 3) << page.toStdString();
    // Each heading is searched together with the business that must follow it directly. As none is
    // checked to be at least 0, bakers > none also proves that the second text was found.
    const qsizetype none = page.indexOf("(No Category)\nZed"), bakers = page.indexOf("Test Bakers\nAcme");
    EXPECT_GE(none, 0) << page.toStdString();
    EXPECT_GT(bakers, none);
    EXPECT_FALSE(page.contains("Hidden"));
}

TEST_F(BusinessDirectoryTest, ContactLinesSkipEmptyNumbers)
{
    const qint64 acme = db().scalar("SELECT BusinessID FROM Businesses WHERE BusinessName = 'Acme'").toLongLong();
    // One contact gives a row for each number, mobile before work; Bo Kay has no number and so
    // gives no row.
    EXPECT_EQ(statementRows(db(), srptBusContacts::contacts(acme)), QStringList({"Ann Lee|Owner|(M) 555-0103", "Ann Lee|Owner|(W) 555-0100"}));
}

} // namespace
