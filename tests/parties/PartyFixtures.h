/*
 * Gives the party tests a common base that fixes the locale, writes rows straight into the test
 * database and reads single values back. A test builds its data with the add helpers, runs the
 * code under test and then compares what the database holds. The ids the add helpers return are
 * what the readers take.
 */
#pragma once
#include "TestEnvironment.h"

#include <QDate>
#include <QLocale>

namespace tavrin::test {

// Parties, tasks and catalogue rows made by the tests themselves.
class PartyTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        // QLocale() now writes 1234 as 1,234 whatever the machine's own setting.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    long ordinaryTypeId(const QString& name = QStringLiteral("Wedding"))
    {
        return long(db().scalar(QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE EventType = ?"), {name}).toLongLong());
    }

    long addParty(const QString& name, const QDate& date = QDate(), long typeId = 0)
    {
        // Type id 0 stands for the Wedding type, and an invalid date is stored as NULL.
        return long(db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (?, ?, ?)"),
                                {qlonglong(typeId ? typeId : ordinaryTypeId()), name,
                                 date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant()}));
    }

    QVariant partyValue(long partyId, const QString& column)
    {
        // A column name cannot be bound like a value, so it goes into the SQL text itself.
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM Parties WHERE PartyID = ?").arg(column), {qlonglong(partyId)});
    }

    long count(const QString& sql, const QVariantList& values = {}) { return long(db().scalar(sql, values).toLongLong()); }

    long addTask(long partyId, const QString& subject, const QString& task)
    {
        return long(db().insert(QStringLiteral("INSERT INTO TaskList (PartyID, TaskSubject, Task) VALUES (?, ?, ?)"),
                                {qlonglong(partyId), subject, task}));
    }
};

} // namespace tavrin::test
