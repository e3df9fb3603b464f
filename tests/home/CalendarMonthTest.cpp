/*
 * Checks the layout of a month grid and the entries that are read into it. The layout tests work
 * on dates alone. The entry tests store rows with the HomeTest helpers and read them back through
 * entries(), which fixes the month to March 2026 and turns each entry into one line of date and
 * text, so a list comparison covers order as well as content.
 */
#include "CalendarMonth.h"
#include "HomeFixtures.h"
#include "ParamNames.h"

#include <QLocale>

using namespace tavrin;

namespace {

// One month, the weekday its weeks start on, and the number of week rows it must take up.
struct MonthCase {
    const char* name;
    int year;
    int month;
    Qt::DayOfWeek firstDay;
    int rows;
};

class CalendarMonthRowsTest : public ::testing::TestWithParam<MonthCase> {};

TEST_P(CalendarMonthRowsTest, WeekRowsAndLastDayPlace)
{
    const MonthCase c = GetParam();
    const CalendarMonth m(c.year, c.month, c.firstDay);
    EXPECT_EQ(m.weekRows(), c.rows);
    // Rows count from 1, so the row of the last day equals the number of rows.
    EXPECT_EQ(m.weekRowOf(m.last()), c.rows);
    // Qt numbers Monday 1 to Sunday 7, and the added 7 keeps the difference from going negative.
    // In a Sunday week Monday gives (1 - 7 + 7) % 7 = 1 and Sunday gives 0.
    for (QDate d = m.first(); d <= m.last(); d = d.addDays(1))
        EXPECT_EQ(m.columnOf(d), (d.dayOfWeek() - int(c.firstDay) + 7) % 7);
}

// Rows are the empty cells before the first day plus the days, divided by 7 and rounded up.
// January 2027 has 5 + 31 = 36 cells and needs 6 rows; April 2026 has 3 + 30 = 33 and needs 5. The
// case names contain spaces, which gtest does not accept in test names, so they go through
// caseName.
INSTANTIATE_TEST_SUITE_P(
    Months, CalendarMonthRowsTest,
    // January 2027 starts on a Friday, the sixth day of a Sunday week; February 2026 on a Sunday.
    ::testing::Values(MonthCase{"31 days from the sixth weekday", 2027, 1, Qt::Sunday, 6},
                      MonthCase{"30 days from the seventh weekday", 2026, 8, Qt::Sunday, 6},
                      MonthCase{"common February from the first weekday", 2026, 2, Qt::Sunday, 4},
                      MonthCase{"Monday week", 2026, 3, Qt::Monday, 6},
                      MonthCase{"ordinary month", 2026, 4, Qt::Sunday, 5}),
    [](const auto& info) { return test::caseName(info.param.name, info.index); });

TEST(CalendarMonthTest, MondayWeekStartsWithMonday)
{
    const CalendarMonth m(2026, 3, Qt::Monday);
    EXPECT_EQ(m.weekdayNames(QLocale(QLocale::English, QLocale::UnitedStates)).first(), QStringLiteral("Monday"));
    EXPECT_EQ(m.columnOf(QDate(2026, 3, 2)), 0);   // a Monday
    EXPECT_EQ(m.columnOf(QDate(2026, 3, 1)), 6);   // a Sunday
}

TEST(CalendarMonthTest, DayTextSeparatesEntriesByEmptyLines)
{
    // The day number is padded to two characters. Each entry ends its own line, and an empty line
    // stands between entries.
    EXPECT_EQ(CalendarEntries::dayText(7, {QStringLiteral("A"), QStringLiteral("B")}), QStringLiteral(" 7\nA\n\nB\n"));
}

class CalendarEntriesTest : public test::HomeTest {
protected:
    QStringList entries(int show)
    {
        QStringList out;
        const CalendarMonth m(2026, 3, Qt::Sunday);
        for (const CalendarEntry& e : CalendarEntries::read(db(), m, show, QStringLiteral("h:mm AP"), {kHolidayCard}))
            out << e.date.toString(Qt::ISODate) + QLatin1Char(' ') + e.text;
        return out;
    }
    // Switches an event type on or off for the calendar.
    void tick(long typeId, int on)
    {
        db().execute(QStringLiteral("UPDATE EventTypes SET IncludeOnCalendar = ? WHERE EventTypeID = ?"),
                     {on, qlonglong(typeId)});
    }
};

TEST_F(CalendarEntriesTest, TasksBirthdaysAnniversariesCardsAndParties)
{
    // The same task twice on one day and time must give a single line.
    addTask(QStringLiteral("Call florist"), QStringLiteral("2026-03-05"), QStringLiteral("15:00:00"));
    addTask(QStringLiteral("Call florist"), QStringLiteral("2026-03-05"), QStringLiteral("15:00:00"));
    addTask(QStringLiteral("Done task"), QStringLiteral("2026-03-06"), {}, 1);
    // Outside March, so it must not appear.
    addTask(QStringLiteral("April"), QStringLiteral("2026-04-01"));
    // The label has two lines, and the calendar text uses the first.
    const long g = addHousehold(QStringLiteral("Smiths"), QStringLiteral("2000-03-10"),
                                QStringLiteral("Ann and Bob Smith\r\n12 Elm St"));
    const long p = addPerson(g, QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("1980-03-09"));
    // The row in Birthdays supplies the day on the calendar, while the birth year comes from the
    // person: 2026 - 1980 = 46.
    db().execute(QStringLiteral("INSERT INTO Birthdays (GuestID, Birthday) VALUES (?, '2026-03-09')"), {qlonglong(p)});
    db().execute(QStringLiteral("INSERT INTO Anniversaries (GroupID, Anniversary) VALUES (?, '2026-03-10')"),
                 {qlonglong(g)});
    addParty(QStringLiteral("Spring"), QStringLiteral("2026-03-20"), kHolidayCard);
    // A party with a task of its own is shown through that task, so Big Wedding has no line under
    // its own name.
    const long withTask = addParty(QStringLiteral("Big Wedding"), QStringLiteral("2026-03-21"), kWedding);
    addTask(QStringLiteral("Attend Big Wedding"), QStringLiteral("2026-03-21"), {}, 0, withTask);
    addParty(QStringLiteral("Small Wedding"), QStringLiteral("2026-03-22"), kWedding);
    addParty(QStringLiteral("Baby Shower"), QStringLiteral("2026-03-23"), kShower);

    const QStringList all = entries(CalendarEntries::AllItems);
    // The order is by kind and not by date: tasks, holiday cards, birthdays, anniversaries, then
    // other parties.
    EXPECT_EQ(all, (QStringList{"2026-03-05 Call florist(3:00 PM)", "2026-03-06 Done task",
                                "2026-03-21 Attend Big Wedding", "2026-03-20 Spring Holiday Card",
                                "2026-03-09 Ann Smith Birthday (46)", "2026-03-10 Ann and Bob Smith Anniversary(26)",
                                "2026-03-22 Small Wedding", "2026-03-23 Baby Shower"}));
    // The show filter sorts out tasks by their done state; birthdays stay in the list.
    EXPECT_FALSE(entries(CalendarEntries::ItemsCompleted).contains(QStringLiteral("2026-03-05 Call florist(3:00 PM)")));
    EXPECT_TRUE(entries(CalendarEntries::ItemsCompleted).contains(QStringLiteral("2026-03-09 Ann Smith Birthday (46)")));
    EXPECT_FALSE(entries(CalendarEntries::ItemsToDo).contains(QStringLiteral("2026-03-06 Done task")));

    // Switching off weddings must leave the other event types alone.
    tick(kWedding, 0);
    const QStringList showers = entries(CalendarEntries::AllItems);
    EXPECT_FALSE(showers.contains(QStringLiteral("2026-03-22 Small Wedding")));
    EXPECT_TRUE(showers.contains(QStringLiteral("2026-03-23 Baby Shower")));
}

} // namespace
