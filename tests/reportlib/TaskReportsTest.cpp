/*
 * Runs the task, reminder and party time line reports by name and compares the lines they print,
 * with cells parted by '|'. The task and time line fixtures insert their rows in SetUp, while the
 * reminder tests pass in a statement made of literals and so need no rows. Expected dates and
 * times are built with shortDate, userDate and userTime instead of being written out.
 */
#include "MemberRun.h"
#include "TestEnvironment.h"
#include "rptChecklist.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// The task list screen's statement, with its filter and its order.
const char* const kTaskListSql = "SELECT TaskID, IIF(PartyID = 0,0,1) as ImageIco,  Done, TaskList.TaskSubject, "
                                 "TaskList.Task, DueDate, TimeDue, AssignedTo FROM TaskList WHERE Done = 0 "
                                 "ORDER BY AssignedTo DESC";

// A task as it prints: the text, the due date, the time due and who does it.
QString taskLine(const char* text, int month, int day, int hour, int minute, const char* who)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(QLatin1String(text), shortDate(QDate(2026, month, day)), userTime(QTime(hour, minute)), QLatin1String(who));
}

class TaskReportTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        // The four rows cover how subject and task are joined. The padded "florist" prints as
        // "Call: florist", and a blank subject or a null one leaves the task text alone, with no
        // colon. Only Dee's task is done, so a filter on Done splits the rows three to one.
        task("Call", "  florist ", "2026-07-02", "09:00:00", "Ann", 0);
        task("   ", "caterer", "2026-07-01", "14:30:00", "Bob", 0);
        task(QVariant(), "tent", "2026-07-01", "08:15:00", "Cy", 0);
        task("Pay", "band", "2026-06-30", "10:00:00", "Dee", 1);
    }
    void task(const QVariant& subject, const char* text, const char* due, const char* time, const char* who, int done)
    {
        db().execute("INSERT INTO TaskList (TaskSubject, Task, DueDate, TimeDue, AssignedTo, Done) VALUES (?, ?, ?, ?, ?, ?)",
                     {subject, QLatin1String(text), QLatin1String(due), QLatin1String(time), QLatin1String(who), done});
    }
    QStringList items(const QVariantMap& members)
    {
        // The done box is the first cell and empty, so a task row reads "|tent|..." and loses its
        // leading bar here. Lines that start otherwise, such as headings, are dropped.
        QStringList out;
        for (const QString& line : documentLines(*runReportWith("Tasks - Tabular", databaseFile(), members)))
            if (line.startsWith('|')) out << line.mid(1);   // the done box prints no text
        return out;
    }
};

TEST_F(TaskReportTest, CallersStatementKeepsItsFilterAndOrderAndJoinsSubjectAndTask)
{
    // SQLWhere alone would pick Dee's done task. Getting the three open ones shows that a
    // statement passed as SQL keeps its own Done = 0 and that SQLWhere is not applied to it.
    EXPECT_EQ(items({{"SQL", kTaskListSql}, {"SQLWhere", " Where Done = 1 "}, {"SQLOrderBy", "ORDER BY DueDate"}}),
              QStringList({taskLine("tent", 7, 1, 8, 15, "Cy"), taskLine("caterer", 7, 1, 14, 30, "Bob"),
                           taskLine("Call: florist", 7, 2, 9, 0, "Ann")}));
}

TEST_F(TaskReportTest, WithoutStatementComesByDueDateAndTimeWhateverTheSort)
{
    // The empty condition lets done and open tasks through. By due date Dee's 30 June leads, the
    // two tasks of 1 July are parted by time, 08:15 before 14:30, and 2 July ends the list.
    EXPECT_EQ(items({{"SQLWhere", ""}, {"SQLOrderBy", "ORDER BY AssignedTo DESC"}}),
              QStringList({taskLine("Pay: band", 6, 30, 10, 0, "Dee"), taskLine("tent", 7, 1, 8, 15, "Cy"),
                           taskLine("caterer", 7, 1, 14, 30, "Bob"), taskLine("Call: florist", 7, 2, 9, 0, "Ann")}));
    // With no SQL member set, the condition does take effect and leaves Dee's task.
    EXPECT_EQ(items({{"SQLWhere", " Where Done = 1 "}}), QStringList({taskLine("Pay: band", 6, 30, 10, 0, "Dee")}));
}

TEST_F(TaskReportTest, OnlyTheExactColumnTextIsRewritten)
{
    // The subject and task columns become one column named SubjectTask, and the column after them
    // must stay in place. The lower-case spelling below comes back unchanged, so the match depends
    // on case.
    const QString home = "SELECT TaskList.TaskID, TaskList.Done, TaskList.TaskSubject, TaskList.Task, TaskList.DueDate";
    EXPECT_TRUE(rptChecklist::withSubjectTask(home).contains(" AS SubjectTask, TaskList.DueDate"));
    EXPECT_EQ(rptChecklist::withSubjectTask("SELECT tasklist.tasksubject, tasklist.task"), "SELECT tasklist.tasksubject, tasklist.task");
}

class ReminderReportTest : public tavrin::test::TavrinTest {
protected:
    QStringList lines(const QVariantMap& members) { return documentLines(*runReportWith("rptBDaysAnniv", databaseFile(), members)); }
};

TEST_F(ReminderReportTest, BirthdaysShowNameAgeAndTheGiftDateBesideItsBox)
{
    const QString sql = "SELECT 'Ann Lee' AS Name, '2026-06-20' AS Birthday, 41 AS WillBe, 5 AS DaysUntil, 1 AS Called, "
                        "1 AS GiftSent, '2026-06-14' AS DateGiftSent, 'Scarf' AS GiftDescription";
    const QStringList page = lines({{"SQL", sql}, {"Birthdays", true}});
    const QString text = page.join('\n');
    EXPECT_TRUE(text.contains("Name|Birthday|Will Be|")) << text.toStdString();
    // The list's contains() needs a whole line to be equal, unlike the heading check above, which
    // finds its text anywhere in the joined page.
    EXPECT_TRUE(page.contains("Ann Lee|" + shortDate(QDate(2026, 6, 20)) + "|41|5||" + shortDate(QDate(2026, 6, 14)) + "|Scarf"))
        << text.toStdString();
}

TEST_F(ReminderReportTest, WithoutBirthdaysTheAnniversaryLayoutPrints)
{
    const QString sql = "SELECT 'Lee' AS CoupleName, '2026-07-01' AS Anniversary, 25 AS AnniNum, 16 AS DaysUntil, 0 AS Called, "
                        "0 AS GiftSent, NULL AS DateGiftSent, NULL AS GiftDescription";
    // Leaving Birthdays unset is what selects this layout, which reads CoupleName, Anniversary and
    // AnniNum. The null gift date and description print as empty cells, so the row still has
    // seven.
    const QStringList page = lines({{"SQL", sql}});
    const QString text = page.join('\n');
    EXPECT_TRUE(text.contains("Couple's Name|Anniversary|Number|")) << text.toStdString();
    EXPECT_TRUE(page.contains("Lee|" + shortDate(QDate(2026, 7, 1)) + "|25|16|||")) << text.toStdString();
}

// Two parties whose entries interleave in time.
class TimeLineTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        ReportFixtures f(db());
        // The wedding is created first and has the earlier date, so the picnic printing first
        // cannot come from either of those.
        wedding = f.party("Wedding", "2026-07-04");
        picnic = f.party("Picnic", "2026-08-01");
        entry(wedding, 2, "19:00:00", "First dance", "At Last", "Etta");
        entry(picnic, 1, "18:00:00", "Games", "", "");
        entry(wedding, 1, "18:30:00", "Entrance", "March", "Band");
    }
    void entry(qint64 party, int order, const char* time, const char* event, const char* song, const char* by)
    {
        db().execute("INSERT INTO Music (PartyID, EventOrder, EventTime, Event, Song, SungBy) VALUES (?, ?, ?, ?, ?, ?)",
                     {party, order, QLatin1String(time), QLatin1String(event), QLatin1String(song), QLatin1String(by)});
    }
    qint64 wedding = 0, picnic = 0;
};

TEST_F(TimeLineTest, EachPartyUnderItsOwnHeaderByTime)
{
    const QStringList page = documentLines(*runReportWith("Party Time Line", databaseFile(), {{"SQLWhere", ""}}));
    const QString text = page.join('\n');
    const qsizetype games = page.indexOf("1|" + userTime(QTime(18, 0)) + "|Games||"),
                    entrance = page.indexOf("1|" + userTime(QTime(18, 30)) + "|Entrance|March|Band"),
                    dance = page.indexOf("2|" + userTime(QTime(19, 0)) + "|First dance|At Last|Etta");
    // indexOf gives -1 for a missing line, so only the first position needs a check against 0. The
    // later ones must lie beyond it, which also proves they were found.
    EXPECT_GE(games, 0) << text.toStdString();
    EXPECT_GT(entrance, games);
    EXPECT_EQ(dance, entrance + 1);
    // Parties by name: the picnic's header, then the wedding's, each once.
    const qsizetype picnicHead = page.indexOf("Given By:|The Hosts|" + userDate(QDate(2026, 8, 1))),
                    weddingHead = page.indexOf("Given By:|The Hosts|" + userDate(QDate(2026, 7, 4)));
    EXPECT_GE(picnicHead, 0) << text.toStdString();
    EXPECT_LT(picnicHead, games);
    EXPECT_LT(games, weddingHead);
    EXPECT_LT(weddingHead, entrance);
    // Three entries but two headers: one is printed for each party, not for each entry.
    EXPECT_EQ(text.count("Given By:"), 2);
    EXPECT_TRUE(text.contains("Location:|1 Elm St\nSpringfield, IL 62704|Time:|" + userTime(QTime(18, 30)))) << text.toStdString();
}

TEST_F(TimeLineTest, ConditionKeepsOneParty)
{
    // The condition carries its own Where and the spaces around it, and names the table along with
    // the column.
    const QString text = documentLines(*runReportWith("Party Time Line", databaseFile(),
                                                      {{"SQLWhere", QStringLiteral(" Where Parties.PartyID = %1 ").arg(picnic)}}))
                             .join('\n');
    EXPECT_TRUE(text.contains("Games"));
    EXPECT_FALSE(text.contains("Entrance"));
}

} // namespace
