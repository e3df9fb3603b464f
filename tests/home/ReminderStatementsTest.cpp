/*
 * Checks the SQL statements behind the reminder lists by running them. Each test stores rows
 * around a fixed day, lets ReminderStatements build a statement for a window and that day, and
 * reads the results by column name. The window and the day are part of the statement text, so
 * select() gets no values to bind. The last test covers the stored choice of the tasks filter.
 */
#include "HomeFixtures.h"
#include "ReminderStatements.h"

using namespace tavrin;

namespace {

class ReminderStatementsTest : public test::HomeTest {
protected:
    const QDate today{2026, 12, 13};
    // Gives a date relative to today as ISO text, the form in which the tables hold dates.
    QString day(int offset) const { return today.addDays(offset).toString(Qt::ISODate); }
};

TEST_F(ReminderStatementsTest, BirthdaysInsideThePastWindowWithAgeAndDaysUntil)
{
    const long g = addHousehold(QStringLiteral("Smith"));
    // The empty last name must not leave a second space, so the name reads "Ann Jr".
    const long ann = addPerson(g, QStringLiteral("Ann"), QStringLiteral(""), QStringLiteral("1980-12-10"), 0,
                               QStringLiteral("Jr"));
    const long bob = addPerson(g, QStringLiteral("Bob"), QStringLiteral("Smith"), QStringLiteral("1990-12-05"));
    // With seven days back, Ann at -3 is inside the window and Bob at -8 is outside.
    db().execute(QStringLiteral("INSERT INTO Birthdays (GuestID, Birthday) VALUES (?, ?), (?, ?)"),
                 {qlonglong(ann), day(-3), qlonglong(bob), day(-8)});
    const ReminderWindow w{30, UnitDays, 7, UnitDays};
    const auto rows = db().select(ReminderStatements::birthdays(w, today));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("Name").toString(), QStringLiteral("Ann Jr"));
    EXPECT_EQ(rows[0].value("DaysUntil").toInt(), -3);
    // The age belongs to the occurrence, 2026 - 1980 = 46, although that day has already passed.
    EXPECT_EQ(rows[0].value("WillBe").toInt(), 46);
    EXPECT_EQ(rows[0].value("Birthday").toString(), day(-3));
}

TEST_F(ReminderStatementsTest, AnniversariesCountYearsFromTheWedding)
{
    const long g = addHousehold(QStringLiteral("Smiths"), QStringLiteral("2000-12-20"));
    db().execute(QStringLiteral("INSERT INTO Anniversaries (GroupID, Anniversary) VALUES (?, ?)"),
                 {qlonglong(g), QStringLiteral("2026-12-20")});
    // The wedding year gives 2026 - 2000 = 26, and 20 December is 7 days after the 13th.
    const auto rows = db().select(ReminderStatements::anniversaries({30, UnitDays, 7, UnitDays}, today));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("CoupleName").toString(), QStringLiteral("Smiths"));
    EXPECT_EQ(rows[0].value("AnniNum").toInt(), 26);
    EXPECT_EQ(rows[0].value("DaysUntil").toInt(), 7);
}

TEST_F(ReminderStatementsTest, TasksUnderEachFilterInDueOrderUndatedNever)
{
    // The spaces at the end must come back unchanged. This task is stored before "Early" but due
    // later the same day, so the expected order depends on the time as well as the date.
    addTask(QStringLiteral("Call  "), day(1), QStringLiteral("15:00:00"), 0, 0, QStringLiteral("Call  "));
    addTask(QStringLiteral("Early"), day(1), QStringLiteral("09:00:00"));
    addTask(QStringLiteral("Done one"), day(2), {}, 1);
    // Without a due date it is in no window and must be missing under all filters.
    addTask(QStringLiteral("Undated"));
    const ReminderWindow w{14, UnitDays, 7, UnitDays};
    auto tasks = [&](int code) {
        QStringList out;
        for (const auto& r : db().select(ReminderStatements::tasks(w, today, code))) out << r.value("Task").toString();
        return out;
    };
    EXPECT_EQ(tasks(TasksFilter::All), (QStringList{"Early", "Call  ", "Done one"}));
    EXPECT_EQ(tasks(TasksFilter::Completed), QStringList{"Done one"});
    EXPECT_EQ(tasks(TasksFilter::NotCompleted), (QStringList{"Early", "Call  "}));
    // Code 0 gives the same list as All.
    EXPECT_EQ(tasks(0), tasks(TasksFilter::All));
    EXPECT_TRUE(ReminderStatements::tasks(w, today, 1).contains(QStringLiteral("TaskList.TaskSubject, TaskList.Task")));
}

TEST_F(ReminderStatementsTest, HolidayCardsCountMarkedMailedAndToSend)
{
    const long party = addParty(QStringLiteral("Winter cards"), day(10), kHolidayCard);
    // A party with no households must give no row at all, hence the single row expected below.
    addParty(QStringLiteral("No households"), day(10), kHolidayCard);
    for (int i = 0; i < 4; ++i) {
        const long g = addHousehold(QStringLiteral("H%1").arg(i));
        // The first three households are marked for a card and the first of them is already
        // mailed. That makes 3 in total, 1 mailed and 2 to send; the fourth is not counted.
        db().execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, SendCard, DateMailed) VALUES (?, ?, ?, ?)"),
                     {qlonglong(party), qlonglong(g), i < 3 ? 1 : 0, i == 0 ? QVariant(day(-1)) : QVariant()});
    }
    const auto rows = db().select(ReminderStatements::holidayCards({2, UnitMonths, 1, UnitMonths}, today, kHolidayCard));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("PartyName").toString(), QStringLiteral("Winter cards"));
    EXPECT_EQ(rows[0].value("TotalCards").toInt(), 3);
    EXPECT_EQ(rows[0].value("NumCardsMailed").toInt(), 1);
    EXPECT_EQ(rows[0].value("NumCardsToMail").toInt(), 2);
    EXPECT_EQ(rows[0].value("DaysUntil").toInt(), 10);
}

TEST_F(ReminderStatementsTest, TasksFilterIsKeptInDbInfo)
{
    // The shipped database starts with NotCompleted, so storing Completed is a visible change.
    EXPECT_EQ(TasksFilter::read(db()), TasksFilter::NotCompleted);
    TasksFilter::store(db(), TasksFilter::Completed);
    EXPECT_EQ(TasksFilter::read(db()), TasksFilter::Completed);
}

} // namespace
