/*
 * Gives tests helpers that store one row each and return its id, so that a household id can be
 * passed on to addPerson and a party id to addTask. Optional dates and times left empty are stored
 * as NULL, not as empty text. Other helpers set a reminder window or fix the clock.
 */
#pragma once
#include "Clock.h"
#include "TestEnvironment.h"

#include <QDate>
#include <QSqlRecord>

namespace tavrin::test {

// Households, people, parties and tasks written as the address book and party screens store
// them, for the home screen's reads.
class HomeTest : public TavrinTest {
protected:
    // Without a label the look-up name is stored as the label too.
    long addHousehold(const QString& lookUp, const QString& anniversary = {}, const QString& label = {})
    {
        return long(db().insert(QStringLiteral("INSERT INTO GroupIDs (LookUp, Anniversary, Label) VALUES (?, ?, ?)"),
                                {lookUp, anniversary.isEmpty() ? QVariant() : QVariant(anniversary),
                                 label.isEmpty() ? QVariant(lookUp) : QVariant(label)}));
    }
    // A default suffix is a null QString, which Qt would bind as NULL, so it is replaced by empty
    // text. A guestOf other than 0 marks the person as somebody's guest.
    long addPerson(long groupId, const QString& first, const QString& last, const QString& birthday = {},
                   int guestOf = 0, const QString& suffix = {})
    {
        return long(db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, GFName, GLName, GSuffix, Birthday, "
                                               "GuestOf) VALUES (?, ?, ?, ?, ?, ?)"),
                                {qlonglong(groupId), first, last, suffix.isNull() ? QStringLiteral("") : suffix,
                                 birthday.isEmpty() ? QVariant() : QVariant(birthday), guestOf}));
    }
    // A partyId of 0 means no party and is stored as 0, not as NULL.
    long addTask(const QString& task, const QString& due = {}, const QString& time = {}, int done = 0,
                 long partyId = 0, const QString& subject = {})
    {
        return long(db().insert(QStringLiteral("INSERT INTO TaskList (PartyID, TaskSubject, Task, DueDate, TimeDue, "
                                               "Done) VALUES (?, ?, ?, ?, ?, ?)"),
                                {qlonglong(partyId), subject, task, due.isEmpty() ? QVariant() : QVariant(due),
                                 time.isEmpty() ? QVariant() : QVariant(time), done}));
    }
    long addParty(const QString& name, const QString& date, long eventTypeId)
    {
        return long(db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (?, ?, ?)"),
                                {qlonglong(eventTypeId), name, date}));
    }
    long count(const QString& sql, const QVariantList& values = {}) { return db().scalar(sql, values).toLongLong(); }
    // Holds the time at ten in the morning, so code that asks Clock gets the same moment
    // throughout.
    void setClock(const QDate& day) { Clock::setFixed(QDateTime(day, QTime(10, 0))); }
    // The prefix becomes part of four column names, so "Tasks" sets TasksUpcomingNumber and its
    // companions; it must match existing columns. Units are 1 for days, 2 for months and 4 for
    // years.
    void setWindow(const QString& prefix, int up, int upUnit, int past, int pastUnit)
    {
        db().execute(QStringLiteral("UPDATE DBInfo SET %1UpcomingNumber = ?, %1UpcomingInterval = ?, "
                                    "%1PastNumber = ?, %1PastInterval = ?")
                         .arg(prefix),
                     {up, upUnit, past, pastUnit});
    }
    // Ids of event types, which must agree with the rows of EventTypes in the test database.
    static constexpr long kWedding = 6;
    static constexpr long kShower = 7;
    static constexpr long kHolidayCard = 2;
};

} // namespace tavrin::test
