#pragma once
#include <QDate>
#include <QString>

namespace tavrin {

// What the task list screen shows: a done state, an optional due-date range and an order.
struct TaskListQuery {
    enum class DoneState { NotCompleted, Completed, All };
    enum class SortOrder { Ascending = 1, Descending = 2 };

    DoneState done = DoneState::NotCompleted;
    bool dateRange = false;
    QDate from;   // invalid: no lower bound
    QDate to;     // invalid: no upper bound
    QString sortColumn;   // a column key; empty = due date and time
    int sortOrder = 1;    // 1 ascending, 2 descending, anything else no direction

    // The statement of the grid and of its report; tasks without a due date are listed in
    // every range. Subject and task stand side by side for the report.
    QString statement() const;
    // "Tasks Not Completed ", "Tasks Completed ", "All Tasks ", then the range as typed.
    QString criteria(const QString& fromText, const QString& toText) const;
    // A From date later than a To date that is given.
    bool rangeReversed() const { return dateRange && from.isValid() && to.isValid() && from > to; }
};

} // namespace tavrin
