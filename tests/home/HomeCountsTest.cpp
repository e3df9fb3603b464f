/*
 * Checks the summary texts of the home screen for households, tasks, parties and holiday cards.
 * Each test stores its rows, calls counts() with a chosen day and compares the finished text, so
 * wording and line breaks are covered along with the numbers.
 */
#include "HomeCounts.h"
#include "HomeFixtures.h"

using namespace tavrin;

namespace {

class HomeCountsTest : public test::HomeTest {
protected:
    // The day is passed in, so the results do not depend on the date of the run. The event type
    // ids come from the context, not from the constants of the fixture.
    HomeCounts counts(const QDate& today)
    {
        return HomeCounts::compute(db(), today, {context().HolidayCardEventTypeID(),
                                                 context().FamilyAndFriendsEventTypeID(),
                                                 context().GreetingCardEventTypeID()});
    }
};

TEST_F(HomeCountsTest, OneHouseholdOfThreeWithAGuestOfRow)
{
    const long g = addHousehold(QStringLiteral("Smith"));
    addPerson(g, QStringLiteral("Ann"), QStringLiteral("Smith"));
    addPerson(g, QStringLiteral("Bob"), QStringLiteral("Smith"));
    addPerson(g, QStringLiteral("Cy"), QStringLiteral("Smith"));
    // A row with GuestOf set is not an individual, so four rows count as three.
    addPerson(g, QStringLiteral("Guest"), QStringLiteral("of Ann"), {}, 1);
    EXPECT_TRUE(counts(QDate(2026, 12, 13)).contacts.startsWith(QStringLiteral("1 Family / 3 Individuals\n")));
}

TEST_F(HomeCountsTest, TaskWindowOfTwoMonthsCountsSixtyTwoDays)
{
    // Two months ahead and seven days back. A month counts as 31 days, so the window reaches 2 *
    // 31 = 62 days: day 62 is in and day 63 is out. The finished task is not past due.
    setWindow(QStringLiteral("Tasks"), 2, 2, 7, 1);
    const QDate today(2026, 12, 13);
    addTask(QStringLiteral("today"), today.toString(Qt::ISODate));
    addTask(QStringLiteral("day 62"), today.addDays(62).toString(Qt::ISODate));
    addTask(QStringLiteral("day 63"), today.addDays(63).toString(Qt::ISODate));
    addTask(QStringLiteral("late"), today.addDays(-1).toString(Qt::ISODate));
    addTask(QStringLiteral("late but done"), today.addDays(-1).toString(Qt::ISODate), {}, 1);
    EXPECT_EQ(counts(today).tasks, QStringLiteral("2 Tasks in the next 2 months\n1 Tasks are past due"));
}

TEST_F(HomeCountsTest, PartyDatedTodayIsUpcomingAndSpecialKindsAreLeftOut)
{
    const QDate today(2026, 12, 13);
    addParty(QStringLiteral("Today's wedding"), today.toString(Qt::ISODate), kWedding);
    // Beyond the 30 days, so it adds to the total but not to the first line.
    addParty(QStringLiteral("Far shower"), today.addDays(40).toString(Qt::ISODate), kShower);
    addParty(QStringLiteral("Past shower"), today.addDays(-1).toString(Qt::ISODate), kShower);
    // Holiday cards have a text of their own and are left out of the party counts.
    addParty(QStringLiteral("Cards"), today.addDays(5).toString(Qt::ISODate), kHolidayCard);
    const HomeCounts c = counts(today);
    EXPECT_EQ(c.parties, QStringLiteral("1 Parties in the next 30 days\n2 Total Upcoming"));
    // Shipped holiday-card window: 2 Month(s) ahead.
    EXPECT_EQ(c.holidayCards, QStringLiteral("1 Holiday Card due in the next 2 months\n1 Total Upcoming"));
}

} // namespace
