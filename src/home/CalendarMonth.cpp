/*
 * Places the days of a month in a week grid and collects the texts that go in its cells.
 * CalendarMonth does the date arithmetic, and CalendarEntries::read uses its first and last day as
 * the range for every dated query. Each row found passes through one Collector, which drops
 * unusable and repeated entries. The result follows the order of the queries, not of the dates:
 * tasks first, then each event type by its ID. dayText later joins the entries of one day into the
 * text of its cell.
 */
#include "CalendarMonth.h"

#include "CDBConnection.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

namespace tavrin {

CalendarMonth::CalendarMonth(int year, int month, Qt::DayOfWeek firstDayOfWeek)
    : first_(year, month, 1), firstDay_(firstDayOfWeek)
{
}

int CalendarMonth::columnOf(const QDate& date) const
{
    // Qt numbers the days from 1 for Monday to 7 for Sunday. Adding 7 keeps the difference from
    // going negative: in a week that starts on Sunday, a Monday gives (1 - 7 + 7) % 7 = 1.
    return (date.dayOfWeek() - int(firstDay_) + 7) % 7;
}

int CalendarMonth::weekRowOf(const QDate& date) const
{
    // The blank cells before the 1st push the day numbers along. With the 1st in column 6, the 2nd
    // gives (6 + 2 - 1) / 7 + 1 = 2, the second row. Only the day of the month is read, so the
    // date must lie in this month.
    return (columnOf(first_) + date.day() - 1) / 7 + 1;
}

int CalendarMonth::weekRows() const
{
    return weekRowOf(last());
}

QStringList CalendarMonth::weekdayNames(const QLocale& locale) const
{
    QStringList names;
    // Goes to a zero-based day, wraps round, and returns to Qt's 1 to 7. From Sunday, i = 1 gives
    // (7 - 1 + 1) % 7 + 1 = 1, Monday.
    for (int i = 0; i < 7; ++i) names << locale.dayName((int(firstDay_) - 1 + i) % 7 + 1, QLocale::LongFormat);
    return names;
}

QString CalendarEntries::dayText(int day, const QStringList& entries)
{
    QString text = QLatin1Char(' ') + QString::number(day);
    // A break on both sides of each entry leaves a blank line between neighbours.
    for (const QString& e : entries) text += QLatin1Char('\n') + e + QLatin1Char('\n');
    return text;
}

namespace {

// Keeps entries in the order they arrive; seen holds the date text and entry text of those already
// taken.
struct Collector {
    QList<CalendarEntry> entries;
    QSet<QString> seen;
    void add(const QString& isoDate, const QString& text)
    {
        const QDate date = QDate::fromString(isoDate, Qt::ISODate);
        // A date that doesn't parse or an empty text is passed over without an error, so the
        // callers needn't check their rows.
        if (!date.isValid() || text.isEmpty()) return;
        if (seen.contains(isoDate + QLatin1Char('\t') + text)) return;
        seen.insert(isoDate + QLatin1Char('\t') + text);
        entries.append({date, text});
    }
};

QString firstLine(const QString& label)
{
    const qsizetype end = label.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? label : label.left(end);
}

} // namespace

QList<CalendarEntry> CalendarEntries::read(CDBConnection& cnn, const CalendarMonth& month, int show,
                                           const QString& gridTimeFormat, const Ids& ids)
{
    // ISO dates sort as text in date order, so the queries can compare them directly. Both ends
    // belong to the month.
    const QVariantList range{month.first().toString(Qt::ISODate), month.last().toString(Qt::ISODate)};
    Collector out;

    QString taskSql = QStringLiteral("SELECT Task, DueDate, TimeDue FROM TaskList WHERE DueDate >= ? AND DueDate <= ?");
    // Kept apart so that the Done condition can go in before it.
    const QString taskOrder = QStringLiteral(" ORDER BY DueDate, TimeDue, TaskID");
    // Any other value of show adds no condition and lists done and open tasks alike.
    if (show == ItemsToDo) taskSql += QStringLiteral(" AND Done = 0");
    else if (show == ItemsCompleted) taskSql += QStringLiteral(" AND Done <> 0");
    for (const QSqlRecord& r : cnn.select(taskSql + taskOrder, range)) {
        QString text = r.value(0).toString();
        const QTime due = QTime::fromString(r.value(2).toString(), Qt::ISODate);
        // The time follows the task's text without a space. A task with no readable time shows its
        // text alone.
        if (due.isValid()) text += QLatin1Char('(') + due.toString(gridTimeFormat) + QLatin1Char(')');
        out.add(r.value(1).toString(), text);
    }

    const auto types = cnn.select(QStringLiteral("SELECT EventTypeID, SourceTable FROM EventTypes "
                                                 "WHERE IncludeOnCalendar <> 0 ORDER BY EventTypeID"));
    for (const QSqlRecord& type : types) {
        const long typeId = type.value(0).toLongLong();
        const QString source = type.value(1).toString();
        if (source == QLatin1String("Birthdays")) {
            for (const QSqlRecord& r : cnn.select(
                     QStringLiteral("SELECT TRIM(TRIM(IFNULL(GFName, '') || ' ' || IFNULL(GLName, '')) || ' ' || "
                                    "IFNULL(GSuffix, '')), Birthdays.Birthday, GuestNames.Birthday "
                                    "FROM GuestNames INNER JOIN Birthdays ON GuestNames.GuestID = Birthdays.GuestID "
                                    "WHERE Birthdays.Birthday >= ? AND Birthdays.Birthday <= ?"),
                     range)) {
                // The first four characters of an ISO date are its year, so 2025-03-02 against
                // 1990-03-02 gives 35. Without a date of birth the difference would mean nothing,
                // and the number is left out below.
                const int age = r.value(1).toString().left(4).toInt() - r.value(2).toString().left(4).toInt();
                const QString born = r.value(2).toString();
                out.add(r.value(1).toString(), r.value(0).toString() + QStringLiteral(" Birthday")
                                                   + (born.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(age)));
            }
        } else if (source == QLatin1String("Anniversaries")) {
            for (const QSqlRecord& r : cnn.select(
                     QStringLiteral("SELECT GroupIDs.Label, Anniversaries.Anniversary, GroupIDs.Anniversary "
                                    "FROM GroupIDs INNER JOIN Anniversaries ON GroupIDs.GroupID = Anniversaries.GroupID "
                                    "WHERE Anniversaries.Anniversary >= ? AND Anniversaries.Anniversary <= ?"),
                     range)) {
                const int years = r.value(1).toString().left(4).toInt() - r.value(2).toString().left(4).toInt();
                const QString wed = r.value(2).toString();
                // A label can run over several lines; only the first goes into the cell.
                out.add(r.value(1).toString(), firstLine(r.value(0).toString()) + QStringLiteral(" Anniversary")
                                                   + (wed.isEmpty() ? QString() : QStringLiteral("(%1)").arg(years)));
            }
        } else if (source == QLatin1String("Parties") && typeId == ids.holidayCard) {
            // Holiday cards are listed whether or not they have a task, which is why the party
            // query further down leaves this type out.
            for (const QSqlRecord& r : cnn.select(QStringLiteral("SELECT PartyName, \"Date\" FROM Parties WHERE "
                                                                 "EventTypeID = ? AND \"Date\" >= ? AND \"Date\" <= ?"),
                                                  QVariantList{qlonglong(typeId)} + range))
                out.add(r.value(1).toString(), r.value(0).toString() + QStringLiteral(" Holiday Card"));
        }
        // Parties of the birthday and anniversary kinds come in with their kind's occasions.
        const bool partyKind = source == QLatin1String("Parties") || source == QLatin1String("Birthdays")
                               || source == QLatin1String("Anniversaries");
        // Runs in addition to the birthday and anniversary branches above, since those types can
        // have both occasions and parties.
        if (partyKind && typeId != ids.holidayCard) {
            // A party with a task shows through its task.
            for (const QSqlRecord& r : cnn.select(
                     QStringLiteral("SELECT PartyName, \"Date\" FROM Parties WHERE EventTypeID = ? "
                                    "AND \"Date\" >= ? AND \"Date\" <= ? "
                                    "AND PartyID NOT IN (SELECT PartyID FROM TaskList)"),
                     QVariantList{qlonglong(typeId)} + range))
                out.add(r.value(1).toString(), r.value(0).toString());
        }
    }
    return out.entries;
}

} // namespace tavrin
