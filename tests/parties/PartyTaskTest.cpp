/*
 * Checks the task that goes with a party, recognised by a text made of "Attend " and the party's
 * name. Each test writes through PartyTask and reads the stored row back with attendTask(), or
 * counts rows to show that tasks the user wrote are left alone. Party and name are passed in by
 * the caller, so the tests give the same name to the party and to the task.
 */
#include "PartyFixtures.h"
#include "PartyTask.h"

#include <QSqlRecord>

using namespace tavrin;

namespace {

class PartyTaskTest : public test::PartyTest {
protected:
    // Finds the task by the start of its text, so a user's task of the same party is not picked
    // up. Without a match the record is empty, and value() on it gives a QVariant that also counts
    // as null.
    QSqlRecord attendTask(long partyId)
    {
        const auto row = db().selectOne(QStringLiteral("SELECT TaskSubject, Task, DueDate, TimeDue FROM TaskList "
                                                       "WHERE PartyID = ? AND Task LIKE 'Attend %'"),
                                        {qlonglong(partyId)});
        return row ? *row : QSqlRecord();
    }
};

TEST_F(PartyTaskTest, AddWritesSubjectTextDueDateAndTimeOnce)
{
    const long id = addParty(QStringLiteral("Bob's \"Big\" Bash"));
    PartyTask::add(db(), id, QStringLiteral(" Bob's \"Big\" Bash "), QDate(2026, 7, 1), QTime(18, 30));
    // The first call has blanks around the name and this one has none. After trimming they mean
    // the same task, so the second call adds nothing and the count stays at 1.
    PartyTask::add(db(), id, QStringLiteral("Bob's \"Big\" Bash"), QDate(2026, 7, 1), QTime(18, 30));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM TaskList WHERE PartyID = ?"), {qlonglong(id)}), 1);
    const QSqlRecord t = attendTask(id);
    EXPECT_EQ(t.value("TaskSubject").toString(), QStringLiteral("Bob's \"Big\" Bash"));
    EXPECT_EQ(t.value("Task").toString(), QStringLiteral("Attend Bob's \"Big\" Bash"));
    EXPECT_EQ(t.value("DueDate").toString(), QStringLiteral("2026-07-01"));
    EXPECT_EQ(t.value("TimeDue").toString(), QStringLiteral("18:30:00"));
}

TEST_F(PartyTaskTest, WithoutDateAndTimeTheTaskHasNeither)
{
    const long id = addParty(QStringLiteral("Bash"));
    PartyTask::add(db(), id, QStringLiteral("Bash"), std::nullopt, std::nullopt);
    EXPECT_TRUE(attendTask(id).value("DueDate").isNull());
    EXPECT_TRUE(attendTask(id).value("TimeDue").isNull());
}

TEST_F(PartyTaskTest, UserTasksOfThePartyDoNotBlockTheAttendTask)
{
    const long id = addParty(QStringLiteral("Bash"));
    // Shares party and subject with the task to come. The test for an existing task must therefore
    // look at the text: one user task plus one attend task makes 2.
    addTask(id, QStringLiteral("Bash"), QStringLiteral("Buy balloons"));
    PartyTask::add(db(), id, QStringLiteral("Bash"), std::nullopt, std::nullopt);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM TaskList WHERE PartyID = ?"), {qlonglong(id)}), 2);
}

TEST_F(PartyTaskTest, RemoveDeletesOnlyThePartysAttendTask)
{
    const long id = addParty(QStringLiteral("Bash"));
    const long other = addParty(QStringLiteral("Gala"));
    PartyTask::add(db(), id, QStringLiteral("Bash"), std::nullopt, std::nullopt);
    PartyTask::add(db(), other, QStringLiteral("Gala"), std::nullopt, std::nullopt);
    // Has the same party and subject as the attend task, so a removal by either of those would
    // take it too.
    const long mine = addTask(id, QStringLiteral("Bash"), QStringLiteral("Buy balloons"));
    PartyTask::remove(db(), id, QStringLiteral("Bash"));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM TaskList WHERE PartyID = ?"), {qlonglong(id)}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM TaskList WHERE TaskID = ?"), {qlonglong(mine)}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM TaskList WHERE PartyID = ?"), {qlonglong(other)}), 1);
}

TEST_F(PartyTaskTest, RenameMovesSubjectsAndTheAttendText)
{
    const long id = addParty(QStringLiteral("Bash"));
    PartyTask::add(db(), id, QStringLiteral("Bash"), std::nullopt, std::nullopt);
    const long mine = addTask(id, QStringLiteral("Bash"), QStringLiteral("Buy balloons"));
    // The new subject must reach each of the party's tasks, including the user's own, while the
    // attend task also gets a new text. The apostrophe and quotes show that names pass through
    // unharmed.
    PartyTask::rename(db(), id, QStringLiteral("Bash"), QStringLiteral("O'Neil \"Bash\""), true);
    EXPECT_EQ(attendTask(id).value("Task").toString(), QStringLiteral("Attend O'Neil \"Bash\""));
    EXPECT_EQ(attendTask(id).value("TaskSubject").toString(), QStringLiteral("O'Neil \"Bash\""));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TaskSubject FROM TaskList WHERE TaskID = ?"), {qlonglong(mine)}).toString(),
              QStringLiteral("O'Neil \"Bash\""));
    // A later rename finds the task again, also for a change of letter case alone.
    PartyTask::rename(db(), id, QStringLiteral("O'Neil \"Bash\""), QStringLiteral("O'NEIL \"BASH\""), true);
    EXPECT_EQ(attendTask(id).value("Task").toString(), QStringLiteral("Attend O'NEIL \"BASH\""));
}

TEST_F(PartyTaskTest, RescheduleFollowsTheParty)
{
    const long id = addParty(QStringLiteral("Bash"));
    PartyTask::add(db(), id, QStringLiteral("Bash"), QDate(2026, 7, 1), QTime(18, 0));
    // Passing no time clears the stored 18:00 instead of keeping it, so the task matches a party
    // that has lost its time.
    PartyTask::reschedule(db(), id, QStringLiteral("Bash"), QDate(2026, 8, 2), std::nullopt);
    EXPECT_EQ(attendTask(id).value("DueDate").toString(), QStringLiteral("2026-08-02"));
    EXPECT_TRUE(attendTask(id).value("TimeDue").isNull());
}

} // namespace
