/*
 * Builds small seating scenarios straight in the test database and reads back what a save left
 * there. A party comes first, because tables and invitations carry its ID; a guest needs a
 * household row, and an invitation ties guest, party, table and seat together. The rows are
 * written with plain SQL and not through the plan classes, so a test can also store seatings that
 * a plan will not load as they stand, such as a seat beyond the end of its table.
 */
#pragma once
#include "TestEnvironment.h"

#include <QStringList>

namespace tavrin::test {

// Parties, households, attending guests and tables made by the tests themselves, stored as
// the RSVP screen and an earlier seating save leave them.
class SeatingTest : public TavrinTest {
protected:
    long addParty(const QString& name)
    {
        // Takes whichever event type comes back first, so the table must already hold a row; the
        // tests do not depend on which one it is.
        const qlonglong type = db().scalar(QStringLiteral("SELECT EventTypeID FROM EventTypes LIMIT 1")).toLongLong();
        return long(db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName) VALUES (?, ?)"), {type, name}));
    }

    long addHousehold(const QVariant& category = QString())
    {
        return long(db().insert(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES (?)"), {category}));
    }

    struct Name {
        QString first;
        QString last;
        QString title;
        QString suffix;
    };

    long addGuest(long groupId, const Name& name, int type = 0, int age = 30)
    {
        // ifnull stores a name part bound as NULL as an empty string, so a test may give only the
        // first and last name.
        return long(db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName, GSuffix, Age) "
                                               "VALUES (?, ?, ifnull(?, ''), ifnull(?, ''), ifnull(?, ''), ifnull(?, ''), ?)"),
                                {qlonglong(groupId), type, name.title, name.first, name.last, name.suffix, age}));
    }

    // Neither the table nor the seat is checked here, so a test can point an invitation at a table
    // the party does not have.
    void invite(long partyId, long guestId, bool attending = true, const QVariant& tableId = 0, const QVariant& seat = 0)
    {
        db().execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending, TableID, Seat) VALUES (?, ?, ?, ?, ?)"),
                     {qlonglong(partyId), qlonglong(guestId), attending ? 1 : 0, tableId, seat});
    }

    // A household of one attending guest; answers the guest.
    long attendingGuest(long partyId, const Name& name, const QVariant& category = QString(), long tableId = 0, long seat = 0)
    {
        const long guest = addGuest(addHousehold(category), name);
        invite(partyId, guest, true, qlonglong(tableId), qlonglong(seat));
        return guest;
    }

    // The caller picks the TableID, which has to be unique only within its party; the name is a
    // variant so that NULL can be stored.
    void addTable(long partyId, long tableId, const QVariant& name, int seats)
    {
        db().execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, ?, ?, ?)"),
                     {qlonglong(partyId), qlonglong(tableId), name, seats});
    }

    QPair<long, long> storedSeat(long partyId, long guestId)
    {
        // The guest must have an invitation to this party, because the row is read without asking
        // whether one was found.
        const auto r = db().selectOne(QStringLiteral("SELECT TableID, Seat FROM Invitees WHERE PartyID = ? AND GuestID = ?"),
                                      {qlonglong(partyId), qlonglong(guestId)});
        return {long(r->value(0).toLongLong()), long(r->value(1).toLongLong())};
    }

    // "1:Table 01:8" per stored table of the party, by TableID.
    QStringList storedTables(long partyId)
    {
        QStringList out;
        for (const QSqlRecord& r : db().select(QStringLiteral("SELECT TableID, TableName, NumSeats FROM Tables "
                                                              "WHERE PartyID = ? ORDER BY TableID"),
                                               {qlonglong(partyId)}))
            out << QStringLiteral("%1:%2:%3").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
        return out;
    }
};

} // namespace tavrin::test
