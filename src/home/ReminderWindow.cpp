/*
 * Loads and saves the look-ahead and look-back spans of each reminder kind and puts them into
 * words. The kind picks a column prefix, so one pair of statements serves four sets of DBInfo
 * columns. Spans are measured in two ways: as fixed day counts for selecting rows, and as calendar
 * steps for the printed criteria line. Every reading of a unit code goes through normalUnit(), so
 * an unknown code means days in both.
 */
#include "ReminderWindow.h"

#include "CDBConnection.h"

namespace tavrin {

namespace {

// The result becomes part of column names in SQL, so it has to come from this fixed set and must
// match the DBInfo columns.
QString columnPrefix(ReminderType kind)
{
    switch (kind) {
    case ReminderType::Birthdays: return QStringLiteral("BDays");
    case ReminderType::Anniversaries: return QStringLiteral("Anniv");
    case ReminderType::HolidayCards: return QStringLiteral("GCard");
    case ReminderType::Tasks: break;
    }
    return QStringLiteral("Tasks");
}

QString criteriaPrefix(ReminderType kind)
{
    switch (kind) {
    case ReminderType::Birthdays: return QStringLiteral("Birthdays from ");
    case ReminderType::Anniversaries: return QStringLiteral("Anniversaries from");
    case ReminderType::HolidayCards: return QStringLiteral("Holiday Card Occasions from ");
    case ReminderType::Tasks: break;
    }
    return QStringLiteral("Tasks from ");
}

// A negative number steps back, which is how criteriaText() finds its From date.
QDateTime addCalendarUnits(const QDateTime& at, int number, int unit)
{
    switch (ReminderWindow::normalUnit(unit)) {
    case UnitMonths: return at.addMonths(number);   // a shorter month takes its last day
    case UnitYears: return at.addYears(number);     // 29 February becomes 28 February
    default: return at.addDays(number);
    }
}

QString unitWord(int unit)
{
    switch (ReminderWindow::normalUnit(unit)) {
    case UnitMonths: return QStringLiteral("month");
    case UnitYears: return QStringLiteral("year");
    default: return QStringLiteral("day");
    }
}

} // namespace

int ReminderWindow::normalUnit(int unit)
{
    return unit == UnitMonths || unit == UnitYears ? unit : UnitDays;
}

// The fixed lengths can differ from the calendar: 2 months are 62 days here, while 10 January to
// 10 March 2023 is 59.
int ReminderWindow::spanDays(int number, int unit)
{
    switch (normalUnit(unit)) {
    case UnitMonths: return number * 31;
    case UnitYears: return number * 365;
    default: return number;
    }
}

ReminderWindow ReminderWindow::read(CDBConnection& cnn, ReminderType kind)
{
    const QString p = columnPrefix(kind);
    // The aliases drop the prefix, so the reads below are the same for every kind.
    const auto row = cnn.selectOne(QStringLiteral("SELECT %1UpcomingNumber AS UpcomingNumber, %1UpcomingInterval AS "
                                                  "UpcomingInterval, %1PastNumber AS PastNumber, %1PastInterval AS "
                                                  "PastInterval FROM DBInfo")
                                       .arg(p));
    ReminderWindow w;
    // Without a row the defaults stand: both spans are zero days, which leaves only today in the
    // window.
    if (!row) return w;
    w.upcomingNumber = row->value(QStringLiteral("UpcomingNumber")).toInt();
    // The code is kept as stored rather than normalised, so store() writes an unknown code back
    // unchanged.
    w.upcomingUnit = row->value(QStringLiteral("UpcomingInterval")).toInt();
    w.pastNumber = row->value(QStringLiteral("PastNumber")).toInt();
    w.pastUnit = row->value(QStringLiteral("PastInterval")).toInt();
    return w;
}

void ReminderWindow::store(CDBConnection& cnn, ReminderType kind) const
{
    const QString p = columnPrefix(kind);
    // Column names cannot be bound as parameters, so the prefix is spliced in and only the values
    // are bound. Their order must follow the SET list.
    cnn.execute(QStringLiteral("UPDATE DBInfo SET %1UpcomingNumber = ?, %1UpcomingInterval = ?, %1PastNumber = ?, "
                               "%1PastInterval = ?")
                    .arg(p),
                {upcomingNumber, upcomingUnit, pastNumber, pastUnit});
}

QString ReminderWindow::upcomingWords() const
{
    const QString word = unitWord(upcomingUnit);
    // Only exactly 1 is singular; 0 gives "days".
    return upcomingNumber == 1 ? word : word + QLatin1Char('s');
}

QString ReminderWindow::pastWords() const
{
    return unitWord(pastUnit) + QStringLiteral("(s)");
}

QString ReminderWindow::criteriaText(ReminderType kind, const QDateTime& now, const QString& dateFormat) const
{
    // The step is made on the local copy of `now` and the time of day is dropped afterwards, so
    // only the dates reach the text.
    const QDate from = addCalendarUnits(now, -pastNumber, pastUnit).date();
    const QDate to = addCalendarUnits(now, upcomingNumber, upcomingUnit).date();
    return criteriaPrefix(kind) + from.toString(dateFormat) + QStringLiteral(" to ") + to.toString(dateFormat);
}

QString intervalName(int unit)
{
    switch (ReminderWindow::normalUnit(unit)) {
    case UnitMonths: return QStringLiteral("Month(s)");
    case UnitYears: return QStringLiteral("Year(s)");
    default: return QStringLiteral("Day(s)");
    }
}

QString reminderKindWord(ReminderType kind)
{
    switch (kind) {
    case ReminderType::Birthdays: return QStringLiteral("Birthdays");
    case ReminderType::Anniversaries: return QStringLiteral("Anniversaries");
    case ReminderType::HolidayCards: return QStringLiteral("Holiday Card Occasions");
    case ReminderType::Tasks: break;
    }
    return QStringLiteral("Tasks");
}

} // namespace tavrin
