/*
 * Writes households, members, parties and invitations straight into the database as starting data
 * for tests. A household comes first, because its returned id is what the member, lookup and
 * invitation helpers take.
 */
#pragma once
#include "CDBConnection.h"
#include "HouseholdTexts.h"

#include <QDate>

namespace tavrin::test {

// A null QString is bound as SQL NULL, while an empty one is stored as empty text. Name parts a
// test leaves unset therefore become empty text.
inline QString txt(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// Rows of one household as a test needs them, written straight into the database.
inline long addHouseholdRow(CDBConnection& db, const QString& category, const PersonNames& primary)
{
    // The group row must exist first, as its new id goes into the primary's row, which is the one
    // with Type 0.
    const long groupId = long(db.insert(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES (?)"), {category}));
    db.insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName, GSuffix, GCName) "
                             "VALUES (?, 0, ?, ?, ?, ?, ?)"),
              {qlonglong(groupId), txt(primary.title), txt(primary.first), txt(primary.last), txt(primary.suffix), txt(primary.casual)});
    return groupId;
}

// Pass a type other than 0: primaryOf looks for Type 0 and expects one such row in a household.
inline long addMemberRow(CDBConnection& db, long groupId, int type, const PersonNames& n, bool guestOf = false)
{
    return long(db.insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName, GSuffix, GCName, GuestOf) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {qlonglong(groupId), type, txt(n.title), txt(n.first), txt(n.last), txt(n.suffix), txt(n.casual), guestOf ? 1 : 0}));
}

inline long primaryOf(CDBConnection& db, long groupId)
{
    return long(db.scalar(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = ? AND Type = 0"), {qlonglong(groupId)})
                    .toLongLong());
}

inline long addParty(CDBConnection& db, const QString& name)
{
    return long(db.insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName) VALUES (4, ?)"), {name}));
}

// Call it once per guest. OR IGNORE lets a second guest of the same household reuse the
// PartyDetails row already there and add just an Invitees row.
inline void invite(CDBConnection& db, long partyId, long groupId, long guestId, bool primary)
{
    db.execute(QStringLiteral("INSERT OR IGNORE INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {qlonglong(partyId), qlonglong(groupId)});
    db.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, ?)"),
               {qlonglong(partyId), qlonglong(guestId), primary ? 1 : 0});
}

inline int count(CDBConnection& db, const QString& sql, const QVariantList& values = {})
{
    return db.scalar(sql, values).toInt();
}

} // namespace tavrin::test
