/*
 * Reads the choices offered for a new task and adds or deletes TaskList rows through the caller's
 * connection. Dates are passed as ISO text, whose alphabetical order is also date order, so the
 * comparison in SQL works on plain strings.
 */
#include "TaskStore.h"

#include "CDBConnection.h"

namespace tavrin {

QList<TaskStore::Subject> TaskStore::subjects(const QDate& today)
{
    QList<Subject> out;
    // DISTINCT covers the pair, so a subject used by two parties gives two entries, each with its
    // own party id.
    for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT DISTINCT PartyID, TaskSubject FROM TaskList "
                                                          "WHERE DueDate >= ? OR DueDate IS NULL "
                                                          "ORDER BY TaskSubject COLLATE NAMES, PartyID"),
                                           {today.toString(Qt::ISODate)})) {
        out.append({r.value(1).toString(), long(r.value(0).toLongLong())});
    }
    return out;
}

QStringList TaskStore::assignees()
{
    QStringList out;
    for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT DISTINCT AssignedTo FROM TaskList "
                                                          "WHERE TRIM(IFNULL(AssignedTo, '')) <> '' ORDER BY AssignedTo COLLATE NAMES")))
        out << r.value(0).toString();
    return out;
}

long TaskStore::add(const NewTask& t)
{
    // Done is not listed, so the table's default fills it. An invalid date or time becomes a null
    // QVariant and is stored as NULL, which is what subjects() tests for undated tasks.
    return long(cnn_.insert(QStringLiteral("INSERT INTO TaskList (PartyID, TaskSubject, Task, DueDate, TimeDue, "
                                           "AssignedTo) VALUES (?, ?, ?, ?, ?, ?)"),
                            {qlonglong(t.partyId), t.subject.trimmed(), t.task.trimmed(),
                             t.dueDate.isValid() ? QVariant(t.dueDate.toString(Qt::ISODate)) : QVariant(),
                             t.timeDue.isValid() ? QVariant(t.timeDue.toString(QStringLiteral("HH:mm:ss"))) : QVariant(),
                             t.assignedTo.trimmed()}));
}

void TaskStore::remove(const QList<long>& taskIds)
{
    // The commit follows the last delete, so an exception in the loop skips it. An id without a
    // row deletes nothing.
    Transaction tx(cnn_);
    for (long id : taskIds) cnn_.execute(QStringLiteral("DELETE FROM TaskList WHERE TaskID = ?"), {qlonglong(id)});
    tx.commit();
}

} // namespace tavrin
