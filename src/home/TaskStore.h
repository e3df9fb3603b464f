#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace tavrin {

class CDBConnection;

// The task list's rows as the "Add a Task" dialog and the task list screen read and write them.
class TaskStore {
public:
    explicit TaskStore(CDBConnection& cnn) : cnn_(cnn) {}

    struct Subject {
        QString text;
        long partyId = 0;
    };
    // One entry per party and subject among tasks due today or later or undated, by subject.
    QList<Subject> subjects(const QDate& today);
    // The names tasks are assigned to, blank and missing names left out.
    QStringList assignees();

    struct NewTask {
        long partyId = 0;
        QString subject;
        QString task;
        QDate dueDate;   // invalid: none
        QTime timeDue;   // invalid: none
        QString assignedTo;
    };
    // Stores the task (trimmed texts, not done) and answers its TaskID.
    long add(const NewTask& t);
    // Removes the tasks in one transaction.
    void remove(const QList<long>& taskIds);

private:
    CDBConnection& cnn_;
};

} // namespace tavrin
