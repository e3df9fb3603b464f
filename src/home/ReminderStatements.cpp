/*
 * Builds the SELECT text behind each reminder list and keeps the task view code in DBInfo. The
 * four builders share the helpers above them: one compares a date column with the window's bounds,
 * one counts the days left and one subtracts year numbers. A ReminderWindow supplies the spans in
 * days and the caller supplies today, so the same arguments give the same text. Nothing is run
 * here except the read and write of the filter code.
 */
#include "ReminderStatements.h"

#include "CDBConnection.h"
#include "SqlLiteral.h"

namespace tavrin {

namespace {

QString literal(const QDate& d) { return sqlLiteral(QVariant(d)); }

// Whole days from today to an ISO date column, negative when past.
QString daysUntil(const QString& column, const QDate& today)
{
    // Both sides are dates without a time, so the difference is whole before the cast: a column of
    // 2024-03-01 with today at 2024-02-28 gives 2.
    return QStringLiteral("CAST(julianday(%1) - julianday(%2) AS INTEGER)").arg(column, literal(today));
}

QString windowCondition(const QString& column, const ReminderWindow& w, const QDate& today)
{
    // Both bounds are included. With 7 days past and 14 upcoming, 2024-06-10 as today selects from
    // 2024-06-03 to 2024-06-24; two zero spans select today alone.
    return QStringLiteral("%1 >= %2 AND %1 <= %3")
        .arg(column, literal(today.addDays(-w.pastDays())), literal(today.addDays(w.upcomingDays())));
}

// Years between two ISO dates counted by their year numbers alone.
QString yearsBetween(const QString& from, const QString& to)
{
    // Month and day play no part: 1980-12-31 to 2024-01-01 gives 44. That suits a start date
    // paired with one of its yearly occurrences.
    return QStringLiteral("(CAST(substr(%2, 1, 4) AS INTEGER) - CAST(substr(%1, 1, 4) AS INTEGER))").arg(from, to);
}

} // namespace

namespace ReminderStatements {

QString birthdays(const ReminderWindow& w, const QDate& today)
{
    // GuestNames.Birthday is the start date and Birthdays.Birthday the yearly occurrence, so
    // WillBe is the age reached on the listed day. A NULL in an SQL concatenation makes the whole
    // result NULL, hence IFNULL around each name part; the nested TRIMs remove the spaces that
    // empty parts leave at the ends.
    return QStringLiteral("SELECT GuestNames.GuestID, TRIM(TRIM(IFNULL(GFName, '') || ' ' || IFNULL(GLName, '')) || ' ' "
                          "|| IFNULL(GSuffix, '')) AS Name, Birthdays.Birthday, %1 AS WillBe, %2 AS DaysUntil, "
                          "Birthdays.Called, Birthdays.GiftSent, Birthdays.DateGiftSent, Birthdays.GiftDescription "
                          "FROM GuestNames INNER JOIN Birthdays ON GuestNames.GuestID = Birthdays.GuestID "
                          "WHERE %3 ORDER BY Birthdays.Birthday")
        .arg(yearsBetween(QStringLiteral("GuestNames.Birthday"), QStringLiteral("Birthdays.Birthday")),
             daysUntil(QStringLiteral("Birthdays.Birthday"), today),
             windowCondition(QStringLiteral("Birthdays.Birthday"), w, today));
}

QString anniversaries(const ReminderWindow& w, const QDate& today)
{
    return QStringLiteral("SELECT GroupIDs.GroupID, GroupIDs.LookUp AS CoupleName, Anniversaries.Anniversary, "
                          "%1 AS AnniNum, %2 AS DaysUntil, Anniversaries.Called, Anniversaries.GiftSent, "
                          "Anniversaries.DateGiftSent, Anniversaries.GiftDescription "
                          "FROM GroupIDs INNER JOIN Anniversaries ON GroupIDs.GroupID = Anniversaries.GroupID "
                          "WHERE %3 ORDER BY Anniversaries.Anniversary")
        .arg(yearsBetween(QStringLiteral("GroupIDs.Anniversary"), QStringLiteral("Anniversaries.Anniversary")),
             daysUntil(QStringLiteral("Anniversaries.Anniversary"), today),
             windowCondition(QStringLiteral("Anniversaries.Anniversary"), w, today));
}

QString tasks(const ReminderWindow& w, const QDate& today, int filterCode)
{
    QString filter;
    // Each filter text ends in a space because it is joined directly to ORDER BY below.
    if (filterCode == TasksFilter::Completed) filter = QStringLiteral("AND TaskList.Done <> 0 ");
    else if (filterCode == TasksFilter::NotCompleted) filter = QStringLiteral("AND TaskList.Done = 0 ");
    return QStringLiteral("SELECT TaskList.TaskID, TaskList.Done, TaskList.TaskSubject, TaskList.Task, "
                          "TaskList.DueDate, TaskList.TimeDue, TaskList.AssignedTo FROM TaskList WHERE %1 %2"
                          "ORDER BY TaskList.DueDate, TaskList.TimeDue")
        .arg(windowCondition(QStringLiteral("TaskList.DueDate"), w, today), filter);
}

// Rows are grouped by name and date, so parties that share both are counted together. With 10 rows
// marked SendCard and 4 with a DateMailed, NumCardsToMail is 6.
QString holidayCards(const ReminderWindow& w, const QDate& today, long holidayCardEventTypeId)
{
    // Occasions without any household row are not listed, as the cards are counted per row.
    return QStringLiteral("SELECT Parties.PartyName, Parties.\"Date\" AS \"Date\", %1 AS DaysUntil, "
                          "SUM(CASE WHEN PartyDetails.SendCard <> 0 THEN 1 ELSE 0 END) AS TotalCards, "
                          "SUM(CASE WHEN PartyDetails.DateMailed IS NOT NULL THEN 1 ELSE 0 END) AS NumCardsMailed, "
                          "SUM(CASE WHEN PartyDetails.SendCard <> 0 THEN 1 ELSE 0 END) - "
                          "SUM(CASE WHEN PartyDetails.DateMailed IS NOT NULL THEN 1 ELSE 0 END) AS NumCardsToMail "
                          "FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                          "WHERE Parties.EventTypeID = %2 AND %3 "
                          "GROUP BY Parties.PartyName, Parties.\"Date\"")
        .arg(daysUntil(QStringLiteral("Parties.\"Date\""), today), sqlLiteral(qlonglong(holidayCardEventTypeId)),
             windowCondition(QStringLiteral("Parties.\"Date\""), w, today));
}

} // namespace ReminderStatements

namespace TasksFilter {

int read(CDBConnection& cnn)
{
    // A value that does not convert reads as 0, which tasks() treats as a code without a
    // condition.
    return cnn.scalar(QStringLiteral("SELECT TasksFilter FROM DBInfo")).toInt();
}

void store(CDBConnection& cnn, int code)
{
    // There is no WHERE, so this relies on DBInfo holding a single row.
    cnn.execute(QStringLiteral("UPDATE DBInfo SET TasksFilter = ?"), {code});
}

} // namespace TasksFilter

} // namespace tavrin
