#pragma once
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace tavrin {

class CDBConnection;

// The party's own entry in the task list: subject = the party's name, task = "Attend " + name,
// due on the party's date and time. Tasks the user adds under the party's subject are the
// user's own: they follow a rename but are never deleted here.
class PartyTask {
public:
    static QString taskText(const QString& partyName) { return QStringLiteral("Attend ") + partyName; }

    // Adds the attend task unless the party already has it.
    static void add(CDBConnection& cnn, long partyId, const QString& partyName, const std::optional<QDate>& date,
                    const std::optional<QTime>& time);
    // Deletes the attend task only.
    static void remove(CDBConnection& cnn, long partyId, const QString& partyName);
    // After a rename: the party's tasks under the old subject take the new one, and the attend task
    // its new text (when the party is on the task list).
    static void rename(CDBConnection& cnn, long partyId, const QString& oldName, const QString& newName,
                       bool onTaskList);
    // The attend task's due date and time follow the party's.
    static void reschedule(CDBConnection& cnn, long partyId, const QString& partyName, const std::optional<QDate>& date,
                           const std::optional<QTime>& time);
};

} // namespace tavrin
