/*
 * Checks the card manager report, the list of upcoming occasions and the golden pages of the card
 * manager. The small fixture seeds one occasion whose households differ in category and flags, and
 * lines() prints it under a given condition and sort. The occasion list needs no seeded rows,
 * because its test passes a statement made of literals. The golden test runs the same card report
 * on a generated database and compares whole pages.
 */
#include "DatabaseGenerator.h"
#include "LocalisedGolden.h"
#include "MemberRun.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {


// A card occasion: "Cole" (Family) and "Abbott", "Baker" (Friends) are marked to send, Baker sent
// a card last year and was mailed this year; "Dunn" has no row for the occasion.
class CardReportTest : public tavrin::test::TavrinTest {
protected:
    // The occasion must be created before the first card() call, since card() invites the
    // household to it.
    void SetUp() override
    {
        TavrinTest::SetUp();
        ReportFixtures f(db());
        occasion = f.party("Holiday Cards", "2026-12-01");
        card("Cole", "Family", {{"SendCard", 1}, {"ReceivedCard", 1}});
        card("Abbott", "Friends", {{"SendCard", 1}});
        card("Baker", "Friends", {{"SendCard", 1}, {"SentCardLastYear", 1}, {"DateMailed", "2026-12-10"}});
        // This household is created and named but never invited, so it has no row for the
        // occasion.
        db().execute("UPDATE GroupIDs SET LookUp = 'Dunn' WHERE GroupID = ?", {f.household("Friends")});
    }
    // Creates a household in the category, overwrites its LookUp with a known name so that the
    // sort order is predictable, and then invites it with the given flags.
    void card(const char* lookUp, const char* category, const QVariantMap& flags)
    {
        ReportFixtures f(db());
        const qint64 h = f.household(QLatin1String(category));
        db().execute("UPDATE GroupIDs SET LookUp = ? WHERE GroupID = ?", {QLatin1String(lookUp), h});
        f.invite(occasion, h, QLatin1String(lookUp), flags);
    }
    QStringList lines(const QString& where, const QString& orderBy = QString())
    {
        return documentLines(*runReportWith("Card Manager", databaseFile(),
                                            {{"PartyID", occasion}, {"SQLWhere", where}, {"SQLOrderBy", orderBy}}));
    }
    qint64 occasion = 0;
};

TEST_F(CardReportTest, AllCategoriesListByLookUpWithCountsOfSetFlags)
{
    const QStringList page = lines(QStringLiteral("Where PartyID = %1").arg(occasion));
    const QString text = page.join('\n');
    // Dates print in the short form, an empty text when Null.
    const qsizetype abbott = page.indexOf("Abbott|||||"), baker = page.indexOf("Baker||" + shortDate(QDate(2026, 12, 10)) + "|||"),
                    cole = page.indexOf("Cole|||||");
    // indexOf() on the list compares whole lines, so the bars in the expected text also pin the
    // empty columns after the name.
    EXPECT_GE(abbott, 0) << text.toStdString();
    EXPECT_GE(baker, 0) << text.toStdString();
    EXPECT_EQ(baker, abbott + 1);
    // Cole is in Family and the other two in Friends, yet it follows Baker directly: the look-up
    // name decides the order and no category heading comes between.
    EXPECT_EQ(cole, baker + 1);
    EXPECT_FALSE(text.contains("Dunn"));
    // All three invited households have SendCard set, which gives the 3; Dunn is not counted.
    EXPECT_TRUE(page.contains("Totals:|3|1|1|0")) << text.toStdString();
}

TEST_F(CardReportTest, CategoryConditionKeepsThatCategoryAndItsCounts)
{
    const QStringList page = lines(QStringLiteral("Where PartyID = %1 And Category = 'Friends'").arg(occasion));
    const QString text = page.join('\n');
    EXPECT_TRUE(text.contains("Abbott")) << text.toStdString();
    EXPECT_FALSE(text.contains("Cole"));
    // Leaving out Cole lowers the first count from 3 to 2 and the second from 1 to 0, as Cole
    // alone has ReceivedCard. The third count stays 1 because it comes from Baker.
    EXPECT_TRUE(page.contains("Totals:|2|0|1|0")) << text.toStdString();
}

TEST_F(CardReportTest, CallerSortDoesNotChangeTheOrder)
{
    const QString where = QStringLiteral("Where PartyID = %1").arg(occasion);
    // A descending sort would put Cole first; equal pages show that the report keeps its own
    // order.
    EXPECT_EQ(lines(where, "ORDER BY GroupIDs.LookUp DESC"), lines(where));
}

TEST_F(CardReportTest, OccasionZeroPrintsTheFrameWithZeroCounts)
{
    // PartyID still holds the seeded occasion; it is the condition that selects no row. The title
    // and the footer must print all the same.
    const QStringList page = lines(QStringLiteral("Where PartyID = 0"));
    EXPECT_EQ(page.first(), "Card Manager");
    EXPECT_FALSE(page.join('\n').contains("Abbott"));
    EXPECT_EQ(page.last(), printedFooter(1, 1));
}

// The home screen's statement: one row per occasion in the order it gives.
class UpcomingHolidaysTest : public tavrin::test::TavrinTest {};

TEST_F(UpcomingHolidaysTest, PrintsTheCallersRowsInItsOrderWithDatesWithoutMidnight)
{
    // New Year comes first although its date is the later one, so a report that sorted by date
    // would fail. One time is midnight and the other 18:30, to tell the two date forms apart.
    const QString sql = QStringLiteral(
        "SELECT 'New Year' AS PartyName, '2026-12-31 00:00:00' AS \"Date\", 199 AS DaysUntil, 4 AS TotalCards, "
        "1 AS NumCardsMailed, 3 AS NumCardsToMail "
        "UNION ALL SELECT 'Solstice', '2026-12-21 18:30:00', 189, 2, 2, 0");
    const QStringList page = documentLines(*runReportWith("rptUpcomingHolidays", databaseFile(), {{"SQL", sql}}));
    const QString text = page.join('\n');
    const qsizetype newYear = page.indexOf("New Year|" + shortDate(QDate(2026, 12, 31)) + "|199|4|1|3");
    EXPECT_GE(newYear, 0) << text.toStdString();
    // The time is printed here because it is not midnight, and newYear + 1 requires the row to
    // follow at once.
    EXPECT_EQ(page.indexOf("Solstice|" + shortDateTime(QDateTime(QDate(2026, 12, 21), QTime(18, 30))) + "|189|2|2|0"), newYear + 1)
        << text.toStdString();
    EXPECT_TRUE(page.contains("Occasion|Date")) << text.toStdString();
}

TEST_F(UpcomingHolidaysTest, WithoutStatementPrintsTheFrameAlone)
{
    // No SQL member is set; the last argument must come back as the second line of the single
    // page.
    const auto doc = runReportWith("rptUpcomingHolidays", databaseFile(), {}, "Nothing");
    ASSERT_EQ(doc->pageCount(), 1);
    const QStringList page = doc->pageText(0, "|").split('\n');
    EXPECT_EQ(page.at(1), "Nothing");
    EXPECT_EQ(page.last(), printedFooter(1, 1));
}

// Generated households on the card occasion: this year's and last year's flags, mailing dates.
class CardGolden : public LocalisedGoldenTest {};

TEST_F(CardGolden, CardManagerOfTheGeneratedOccasion)
{
    QTemporaryDir dir;
    const QString file = tavrin::test::generateDatabase(dir.path(), 40, 2026).file;
    CDBConnection db(dir.path());
    // With several occasions of that name, the sort puts the one with the lowest PartyID first.
    const qint64 occasion = db.scalar("SELECT PartyID FROM Parties WHERE PartyName = 'Holiday Cards' ORDER BY PartyID").toLongLong();
    const auto all = runReportWith("Card Manager", file, {{"PartyID", occasion}, {"SQLWhere", QStringLiteral("Where PartyID = %1").arg(occasion)}});
    expectPages(*all, QStringLiteral("card-manager"));
    // The same occasion narrowed to one category has golden pages of its own, so rows and counts
    // are compared under a condition too.
    const auto friends = runReportWith("Card Manager", file,
                                       {{"PartyID", occasion}, {"SQLWhere", QStringLiteral("Where PartyID = %1 And Category = 'Friends'").arg(occasion)}});
    expectPages(*friends, QStringLiteral("card-manager-friends"));
}

} // namespace
