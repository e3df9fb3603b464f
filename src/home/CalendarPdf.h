#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace tavrin {

// A month grid as the calendar prints it: weekday headings, then week rows of day cells.
struct CalendarPage {
    QString title;
    QStringList headings;          // seven weekday names
    QList<QStringList> weeks;      // each week: seven cell texts
};

// Draws the page into a landscape PDF with 700-twip margins; false when the file can't be written.
bool writeCalendarPdf(const CalendarPage& page, const QString& pdfPath);

} // namespace tavrin
