#pragma once
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tavrin {

// One cell of the printed month: a day's number and entries, or nothing outside the month.
struct CalendarDay {
    int day = 0;                   // 0: a cell before the first or after the last day
    QStringList entries;
};

// A month grid as the calendar prints it: the month and year, weekday headings, then week
// rows of day cells.
struct CalendarPage {
    QString title;
    QString monthAndYear;          // printed above the grid
    QStringList headings;          // seven weekday names
    QList<QList<CalendarDay>> weeks;
};

// The calendar's page: Letter, landscape, in twips.
QSize calendarPageTwips();

// Draws the page into a landscape PDF with 700-twip margins; false when the file can't be
// written. Every entry of a day prints: a full day takes smaller text, and a day that even
// the smallest cannot hold ends with a line "+N more".
bool writeCalendarPdf(const CalendarPage& page, const QString& pdfPath);

} // namespace tavrin
