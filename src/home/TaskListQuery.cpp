/*
 * Turns the task list's choices into one SELECT and a matching line of criteria text. Conditions
 * are gathered in a list and joined with AND, and WHERE is left out when the list is empty. The
 * order clause comes last and is built from known column names only. An empty string from a helper
 * means that its part is omitted.
 */
#include "TaskListQuery.h"

#include "SqlLiteral.h"

namespace tavrin {

namespace {

QString doneCondition(TaskListQuery::DoneState done)
{
    switch (done) {
    case TaskListQuery::DoneState::NotCompleted: return QStringLiteral("Done = 0");
    case TaskListQuery::DoneState::Completed: return QStringLiteral("Done <> 0");
    case TaskListQuery::DoneState::All: break;
    }
    return {};
}

QString direction(int order)
{
    if (order == 1) return QStringLiteral("ASC");
    if (order == 2) return QStringLiteral("DESC");
    return {};
}

// The given column is only compared with known keys, and the SQL uses the key's own spelling, so
// the caller's text never enters the statement. NAMES is not one of SQLite's built-in collations,
// so the connection that runs this must have it registered.
QString orderClause(const QString& column, int order)
{
    static const QStringList texts{QStringLiteral("TaskSubject"), QStringLiteral("Task"), QStringLiteral("AssignedTo")};
    // Trimming removes the space left by an empty direction, and also the leading one, which is
    // put back to separate the clause from the text before it.
    if (column.compare(QLatin1String("Done"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" ORDER BY Done %1").arg(direction(order)).trimmed().prepend(QLatin1Char(' '));
    for (const QString& key : texts)
        if (column.compare(key, Qt::CaseInsensitive) == 0)
            return QStringLiteral(" ORDER BY %1 COLLATE NAMES %2").arg(key, direction(order)).trimmed().prepend(QLatin1Char(' '));
    if (column.isEmpty() || column.compare(QLatin1String("DueDate"), Qt::CaseInsensitive) == 0
        || column.compare(QLatin1String("TimeDue"), Qt::CaseInsensitive) == 0) {
        // With two sort columns a missing direction drops the whole clause, unlike the
        // single-column cases above.
        const QString dir = direction(order);
        if (dir.isEmpty()) return {};
        return QStringLiteral(" ORDER BY DueDate %1, TimeDue %1").arg(dir);
    }
    return {};   // the id and picture columns give no order
}

} // namespace

QString TaskListQuery::statement() const
{
    QStringList conditions;
    if (dateRange) {
        QStringList range;
        if (from.isValid()) range << QStringLiteral("DueDate >= ") + sqlLiteral(from);
        if (to.isValid()) range << QStringLiteral("DueDate <= ") + sqlLiteral(to);
        // The outer brackets keep the OR from absorbing the done condition that is joined on with
        // AND. If neither bound is valid, no range condition is added.
        if (!range.isEmpty())
            conditions << QStringLiteral("((%1) OR TaskList.DueDate IS NULL)").arg(range.join(QLatin1String(" AND ")));
    }
    const QString doneText = doneCondition(done);
    if (!doneText.isEmpty()) conditions << doneText;
    // ImageIco is 0 only when PartyID equals 0; a NULL PartyID fails that test and gives 1.
    QString sql = QStringLiteral("SELECT TaskID, CASE WHEN PartyID = 0 THEN 0 ELSE 1 END AS ImageIco, Done, "
                                 "TaskList.TaskSubject, TaskList.Task, DueDate, TimeDue, AssignedTo FROM TaskList");
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QLatin1String(" AND "));
    return sql + orderClause(sortColumn, sortOrder);
}

QString TaskListQuery::criteria(const QString& fromText, const QString& toText) const
{
    QString c;
    switch (done) {
    case DoneState::NotCompleted: c = QStringLiteral("Tasks Not Completed "); break;
    case DoneState::Completed: c = QStringLiteral("Tasks Completed "); break;
    case DoneState::All: c = QStringLiteral("All Tasks "); break;
    }
    if (dateRange) c += QStringLiteral("from ") + fromText + QStringLiteral(" to ") + toText;
    return c;
}

} // namespace tavrin
