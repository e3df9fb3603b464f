/*
 * Inserts the rows that the name tests need straight through db() and hands back their keys, so a
 * test can build its own situation in a few calls. The order follows the keys: a household before
 * its members, and household, members and party before invite, which ties them together. Setup
 * helpers take the party id and a flag word, and labelRows reads back what was written for one
 * label setup. Nothing is cached between calls, so the database is the only shared state.
 */
#pragma once
#include "CDBConnection.h"
#include "NameParts.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include <QList>
#include <QSqlRecord>

namespace tavrin::test {

// Builds households, parties and setups in the test's database.
class NamesDbTest : public TavrinTest {
protected:
    // These ids must match event types present in the test database, since addParty stores them
    // without looking them up.
    static constexpr long kWedding = 6;
    static constexpr long kHolidayCard = 2;

    // Row keys of the household and its four members; zero means not inserted yet.
    struct Smiths {
        long groupId = 0, john = 0, mary = 0, tom = 0, ann = 0;
    };

    long addHousehold(const PostalAddress& a)
    {
        return long(db().insert("INSERT INTO GroupIDs (Address, City, State, PostalCode, Country) VALUES (?, ?, ?, ?, ?)",
                                {a.address, a.city, a.state, a.postalCode, a.country}));
    }

    // The member's own id is ignored and the database assigns the key that is returned. Callers
    // can therefore leave the first field of NameMember at 0.
    long addMember(long groupId, const NameMember& m, int age = 0)
    {
        // Ids are cast to qlonglong because QVariant has no constructor for long, and passing one
        // directly would be ambiguous. The guestOf flag is stored as 1 or 0.
        return long(db().insert("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GCName, GLName, GSuffix, GuestOf, Age) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                {qlonglong(groupId), m.type, m.title, m.firstName, m.casualName, m.lastName, m.suffix,
                                 m.guestOf ? 1 : 0, age}));
    }

    // Only John has a suffix and a casual name. This lets tests see the suffix steer the sort
    // order and Mary's missing casual name fall back to her first name.
    Smiths addSmiths()
    {
        Smiths s;
        s.groupId = addHousehold({"12 Oak St", "Springfield", "IL", "62704", QString()});
        s.john = addMember(s.groupId, {0, 0, false, "Mr.", "John", "Jack", "Smith", "Jr."}, 45);
        s.mary = addMember(s.groupId, {0, 1, false, "Mrs.", "Mary", "", "Smith", ""}, 44);
        s.tom = addMember(s.groupId, {0, 2, false, "", "Tom", "", "Smith", ""}, 12);
        s.ann = addMember(s.groupId, {0, 2, false, "", "Ann", "", "Smith", ""}, 9);
        return s;
    }

    // formal and casual go into LabelConfiguration1 and LabelConfiguration2. Tests that depend on
    // particular flags overwrite both or one of them afterwards.
    long addParty(const QString& name, long eventTypeId = kWedding, long formal = 98741, long casual = 41)
    {
        return long(db().insert("INSERT INTO Parties (EventTypeID, PartyName, LabelConfiguration1, LabelConfiguration2) "
                                "VALUES (?, ?, ?, ?)",
                                {qlonglong(eventTypeId), name, qlonglong(formal), qlonglong(casual)}));
    }

    // The household's row at the party, with the given members invited (the first as primary).
    long invite(long partyId, long groupId, const QList<long>& guests, bool sendCard = false)
    {
        // The PartyDetails row is written even for an empty guest list, which is how a test puts a
        // household on the list with nobody invited. Its key is the result, not that of an
        // invitee.
        const long partyGroupId = long(db().insert("INSERT INTO PartyDetails (PartyID, GroupID, SendCard) VALUES (?, ?, ?)",
                                                   {qlonglong(partyId), qlonglong(groupId), sendCard ? 1 : 0}));
        // Primary is an SQL keyword, so the column name has to be quoted. Only index 0 gets the
        // value 1, which makes the order of the list significant.
        for (qsizetype i = 0; i < guests.size(); ++i)
            db().execute("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, ?)",
                         {qlonglong(partyId), qlonglong(guests[i]), i == 0 ? 1 : 0});
        return partyGroupId;
    }

    long addLabelSetup(long partyId, long flags)
    {
        return long(db().insert("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelConfiguration) VALUES (?, 1, ?)",
                                {qlonglong(partyId), qlonglong(flags)}));
    }

    long addEnvelopeSetup(long partyId, long flags)
    {
        return long(db().insert("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID, LabelConfiguration) VALUES (?, 1, ?)",
                                {qlonglong(partyId), qlonglong(flags)}));
    }

    long addStationerySetup(long partyId, long flags)
    {
        return long(db().insert("INSERT INTO StationerySetup (PartyID, StationeryTypeID, LabelConfiguration) VALUES (?, 1, ?)",
                                {qlonglong(partyId), qlonglong(flags)}));
    }

    // Sorted by key so that tests can address rows by index in the order they were written.
    QList<QSqlRecord> labelRows(long labelSetupId)
    {
        return db().select("SELECT PartyGroupID, GuestID, Lookup, Label, Freeze FROM LabelText WHERE LabelSetupID = ? "
                           "ORDER BY LabelTextID",
                           {qlonglong(labelSetupId)});
    }
};

} // namespace tavrin::test
