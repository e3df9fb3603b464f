#pragma once
#include "ReminderWindow.h"

#include <QDate>
#include <QString>

namespace tavrin {

class CDBConnection;

// The statements behind the home screen's four reminder lists. Each is built once, with its
// values written as literals, so that the list and its printed report read the same rows.
namespace ReminderStatements {

QString birthdays(const ReminderWindow& w, const QDate& today);
QString anniversaries(const ReminderWindow& w, const QDate& today);
// Tasks dated inside the window under a view filter (1 all, 2 completed, 4 not completed;
// any other code adds no condition). Subject and task stand side by side for the report.
QString tasks(const ReminderWindow& w, const QDate& today, int filterCode);
QString holidayCards(const ReminderWindow& w, const QDate& today, long holidayCardEventTypeId);

} // namespace ReminderStatements

// The home screen's task view filter kept in DBInfo.TasksFilter.
namespace TasksFilter {
enum Code { All = 1, Completed = 2, NotCompleted = 4 };
int read(CDBConnection& cnn);
void store(CDBConnection& cnn, int code);
} // namespace TasksFilter

} // namespace tavrin
