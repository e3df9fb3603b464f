#pragma once
#include <QDateTime>
#include <QString>

namespace tavrin {

class CDBConnection;

// Kinds of reminder; the codes are also the kind argument of the history window.
enum class ReminderType { HolidayCards = 1, Anniversaries = 4, Birthdays = 8, Tasks = 16 };

// Units of a span as stored in DBInfo; any other stored code reads as days.
enum IntervalUnit { UnitDays = 1, UnitMonths = 2, UnitYears = 4 };

// How far ahead and how far back one kind of reminder looks, kept in the DBInfo row.
struct ReminderWindow {
    int upcomingNumber = 0;
    int upcomingUnit = UnitDays;
    int pastNumber = 0;
    int pastUnit = UnitDays;

    static ReminderWindow read(CDBConnection& cnn, ReminderType kind);
    void store(CDBConnection& cnn, ReminderType kind) const;

    // Day counts the lists and counts select by: a month is 31 days, a year 365.
    int upcomingDays() const { return spanDays(upcomingNumber, upcomingUnit); }
    int pastDays() const { return spanDays(pastNumber, pastUnit); }
    // "day"/"days", "month"/"months", "year"/"years" by the upcoming number.
    QString upcomingWords() const;
    // "day(s)", "month(s)", "year(s)" whatever the number.
    QString pastWords() const;

    // The criteria line of a printed list: calendar units around `now`, dates in `dateFormat`.
    QString criteriaText(ReminderType kind, const QDateTime& now, const QString& dateFormat) const;

    static int spanDays(int number, int unit);
    static int normalUnit(int unit);   // 2 and 4 as they are, anything else days
};

// The unit list's item text of a unit code; 0 and unknown codes read as days.
QString intervalName(int unit);
// "Birthdays", "Anniversaries", "Holiday Card Occasions", "Tasks".
QString reminderKindWord(ReminderType kind);

} // namespace tavrin
