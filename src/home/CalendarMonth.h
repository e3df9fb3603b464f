#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavrin {

class CDBConnection;

// One month laid out as a grid of weeks: seven columns from the locale's first day of the
// week, one row per week (4 to 6).
class CalendarMonth {
public:
    CalendarMonth(int year, int month, Qt::DayOfWeek firstDayOfWeek);

    QDate first() const { return first_; }
    QDate last() const { return first_.addDays(first_.daysInMonth() - 1); }
    int weekRows() const;
    int columnOf(const QDate& date) const;   // 0 to 6
    int weekRowOf(const QDate& date) const;  // 1 to 6, the grid's row under the header
    QStringList weekdayNames(const QLocale& locale) const;

private:
    QDate first_;
    Qt::DayOfWeek firstDay_;
};

// One line in a day cell.
struct CalendarEntry {
    QDate date;
    QString text;
    bool operator==(const CalendarEntry&) const = default;
};

// The entries of a month: tasks under the show filter, then the dated rows of every event
// type ticked for the calendar. The same text on the same date is listed once.
class CalendarEntries {
public:
    enum Show { AllItems = 0, ItemsToDo = 1, ItemsCompleted = 2 };

    struct Ids {
        long holidayCard = 0;
    };

    static QList<CalendarEntry> read(CDBConnection& cnn, const CalendarMonth& month, int show,
                                     const QString& gridTimeFormat, const Ids& ids);
    // A day cell: the day number after one blank, then each entry between line breaks.
    static QString dayText(int day, const QStringList& entries);
};

} // namespace tavrin
