/*
 * Checks a reminder window: its length in days, its wording, its storage and the date range it
 * prints. The wording and length cases need no database. The storage test writes the window of one
 * reminder kind and makes sure another kind keeps its own. The range tests pass in the current
 * time and the date format, so the expected texts are fixed.
 */
#include "HomeFixtures.h"
#include "ParamNames.h"
#include "ReminderWindow.h"

using namespace tavrin;

namespace {

// The words for the time ahead change between singular and plural with the number; those for the
// time past keep the "(s)" form.
struct SpanCase {
    const char* name;
    int number;
    int unit;
    int days;
    const char* upcomingWords;
    const char* pastWords;
    const char* itemText;
};

class ReminderSpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ReminderSpanTest, DaysWordsAndUnitName)
{
    const SpanCase c = GetParam();
    // The same number and unit go into both directions, so one case checks the two sides together.
    ReminderWindow w{c.number, c.unit, c.number, c.unit};
    EXPECT_EQ(w.upcomingDays(), c.days);
    EXPECT_EQ(w.pastDays(), c.days);
    EXPECT_EQ(w.upcomingWords(), QString::fromUtf8(c.upcomingWords));
    EXPECT_EQ(w.pastWords(), QString::fromUtf8(c.pastWords));
    EXPECT_EQ(intervalName(c.unit), QString::fromUtf8(c.itemText));
}

// For the length a month counts as 31 days and a year as 365, so three months give 3 * 31 = 93.
// Units 0 and 3 stand for no interval of their own and are read as days.
INSTANTIATE_TEST_SUITE_P(
    Units, ReminderSpanTest,
    ::testing::Values(SpanCase{"one day", 1, 1, 1, "day", "day(s)", "Day(s)"},
                      SpanCase{"ten days", 10, 1, 10, "days", "day(s)", "Day(s)"},
                      SpanCase{"three months", 3, 2, 93, "months", "month(s)", "Month(s)"},
                      SpanCase{"one month", 1, 2, 31, "month", "month(s)", "Month(s)"},
                      SpanCase{"one year", 1, 4, 365, "year", "year(s)", "Year(s)"},
                      SpanCase{"unit zero reads as days", 5, 0, 5, "days", "day(s)", "Day(s)"},
                      SpanCase{"unknown unit reads as days", 5, 3, 5, "days", "day(s)", "Day(s)"}),
    [](const auto& info) { return test::caseName(info.param.name, info.index); });

class ReminderWindowStoreTest : public test::HomeTest {};

TEST_F(ReminderWindowStoreTest, ReadsAndStoresOnlyItsOwnKind)
{
    const ReminderWindow shipped = ReminderWindow::read(db(), ReminderType::Birthdays);
    EXPECT_EQ(shipped.upcomingNumber, 30);
    EXPECT_EQ(shipped.pastNumber, 7);
    // Number and unit differ between the two sides, so a swap of any of the fields would show when
    // the window is read back.
    ReminderWindow w{3, UnitMonths, 1, UnitYears};
    w.store(db(), ReminderType::Tasks);
    const ReminderWindow back = ReminderWindow::read(db(), ReminderType::Tasks);
    EXPECT_EQ(back.upcomingNumber, 3);
    EXPECT_EQ(back.upcomingUnit, UnitMonths);
    EXPECT_EQ(back.pastNumber, 1);
    EXPECT_EQ(back.pastUnit, UnitYears);
    // Storing the tasks window must leave the birthdays window at its shipped value.
    EXPECT_EQ(ReminderWindow::read(db(), ReminderType::Birthdays).upcomingNumber, 30);
}

TEST(ReminderCriteriaTest, BirthdaysOnShippedWindowInUsDates)
{
    const ReminderWindow w{30, UnitDays, 7, UnitDays};
    // Seven days back from 13 December is the 6th, and 30 days ahead is 12 January of the next
    // year.
    EXPECT_EQ(w.criteriaText(ReminderType::Birthdays, QDateTime(QDate(2026, 12, 13), QTime(9, 0)),
                             QStringLiteral("MM/dd/yyyy")),
              QStringLiteral("Birthdays from 12/06/2026 to 01/12/2027"));
}

TEST(ReminderCriteriaTest, AnniversariesPrefixRunsIntoItsDate)
{
    const ReminderWindow w{1, UnitDays, 1, UnitDays};
    // The comparison is exact, so the missing space before the first date is part of the expected
    // text.
    EXPECT_EQ(w.criteriaText(ReminderType::Anniversaries, QDateTime(QDate(2026, 5, 10), QTime(9, 0)),
                             QStringLiteral("MM/dd/yyyy")),
              QStringLiteral("Anniversaries from05/09/2026 to 05/11/2026"));
}

TEST(ReminderCriteriaTest, PastMonthOnLastOfMarchStartsOnLastOfFebruary)
{
    const ReminderWindow w{1, UnitYears, 1, UnitMonths};
    // The end moves by a calendar year to 31 March 2028. Adding 365 days instead would give 30
    // March, because 29 February 2028 lies between.
    EXPECT_EQ(w.criteriaText(ReminderType::Tasks, QDateTime(QDate(2027, 3, 31), QTime(9, 0)),
                             QStringLiteral("yyyy-MM-dd")),
              QStringLiteral("Tasks from 2027-02-28 to 2028-03-31"));
}

} // namespace
