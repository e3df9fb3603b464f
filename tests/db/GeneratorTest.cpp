/*
 * Generates databases into temporary folders and then queries them to check their content. One
 * test compares the totals that generateDatabase returns with counts in the tables, and looks for
 * rows that break a rule, where zero is the right answer. The other runs the generator with equal
 * and with different seeds and compares hashes of six tables. In both, generation comes before the
 * connection is opened.
 */
#include "DatabaseGenerator.h"
#include "TestEnvironment.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A fingerprint of the rows a generator run writes, for comparing two runs.
QByteArray fingerprint(const QString& folder)
{
    CDBConnection db(folder);
    // Each value is closed with the byte 0x1f, so that 'ab','c' and 'a','bc' hash differently. A
    // Null and an empty text hash alike.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The hash depends on row order, and SQL promises none without ORDER BY. Invitees needs both
    // columns, as one party has many guests.
    for (const char* sql : {"SELECT * FROM GroupIDs ORDER BY GroupID", "SELECT * FROM GuestNames ORDER BY GuestID",
                            "SELECT * FROM Parties ORDER BY PartyID", "SELECT * FROM Invitees ORDER BY PartyID, GuestID",
                            "SELECT * FROM ExpenseItems ORDER BY ItemID", "SELECT * FROM Businesses ORDER BY BusinessID"})
        for (const QSqlRecord& r : db.select(QString::fromLatin1(sql)))
            for (int i = 0; i < r.count(); ++i) hash.addData(r.value(i).toString().toUtf8() + '\x1f');
    return hash.result();
}

} // namespace

class GeneratorTest : public TavrinTest {};

TEST_F(GeneratorTest, FillsAConsistentDatabaseOfTheAskedSize)
{
    // Declared before the connection, so the connection is destroyed first and the folder is
    // removed after it.
    QTemporaryDir folder;
    const GeneratedDatabase g = generateDatabase(folder.path(), 300, 7);
    CDBConnection db(folder.path());
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM GroupIDs"), 300);
    EXPECT_EQ(g.households, 300);
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM GuestNames"), g.guests);
    EXPECT_GT(g.guests, 450);
    // SQLite returns a row for each violation, so an empty result means that no reference is
    // broken.
    EXPECT_TRUE(db.select(QStringLiteral("PRAGMA foreign_key_check")).isEmpty());
    // One primary person per household, partners and children among the members.
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM GroupIDs g WHERE (SELECT count(*) FROM GuestNames n "
                          "WHERE n.GroupID = g.GroupID AND n.Type = 0) <> 1"), 0);
    EXPECT_GT(countOf(db, "SELECT count(*) FROM GuestNames WHERE Type = 1 AND GuestOf = 0"), 100);
    EXPECT_GT(countOf(db, "SELECT count(*) FROM GuestNames WHERE Type = 1 AND GuestOf <> 0"), 5);
    EXPECT_GT(countOf(db, "SELECT count(*) FROM GuestNames WHERE Type = 2"), 100);
    EXPECT_GT(countOf(db, "SELECT count(*) FROM Birthdays"), 300);
    // Every household and every member is in the family-and-friends pseudo-party.
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM GroupIDs g WHERE NOT EXISTS (SELECT 1 FROM PartyDetails d JOIN Parties p "
                          "USING (PartyID) JOIN EventTypes e USING (EventTypeID) WHERE d.GroupID = g.GroupID "
                          "AND e.IsFamilyAndFriends <> 0)"), 0);
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM Invitees i JOIN Parties p USING (PartyID) JOIN EventTypes e "
                          "USING (EventTypeID) WHERE e.IsFamilyAndFriends <> 0"), g.guests);
    // Parties with guests, setups and budgets; invited guests always have their household's row.
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM Parties p JOIN EventTypes e USING (EventTypeID) WHERE "
                          "e.IsFamilyAndFriends = 0 AND e.IsGreetingCard = 0 AND e.IsHolidayCard = 0"), g.parties);
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM Invitees i JOIN GuestNames n USING (GuestID) WHERE NOT EXISTS "
                          "(SELECT 1 FROM PartyDetails d WHERE d.PartyID = i.PartyID AND d.GroupID = n.GroupID)"), 0);
    // Unlike the party count above, this leaves greeting-card events in, so g.invitations has to
    // cover their households too.
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM PartyDetails d JOIN Parties p USING (PartyID) JOIN EventTypes e "
                          "USING (EventTypeID) WHERE e.IsFamilyAndFriends = 0 AND e.IsHolidayCard = 0"), g.invitations);
    // Looks only at parties whose event type has default categories; a party of another type may
    // have none.
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM Parties p WHERE p.EventTypeID IN (SELECT EventTypeID FROM "
                          "DefExpenseCategories) AND NOT EXISTS (SELECT 1 FROM ExpenseCategories c WHERE c.PartyID = p.PartyID)"),
              0);
    EXPECT_GT(countOf(db, "SELECT count(*) FROM BusinessPartyAssignments WHERE WorksheetType = 2"), 0);
    EXPECT_GT(countOf(db, "SELECT count(*) FROM Music"), g.parties);
    EXPECT_GT(countOf(db, "SELECT count(*) FROM StationerySetup"), g.parties);
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM Businesses WHERE IsVisible <> 0"), g.businesses);
    // Seat 0 is left out, so guests may share it. Two guests at party 1, table 2, seat 3 form one
    // group with a count of 2, which makes the outer count 1 and fails the test.
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM (SELECT PartyID, TableID, Seat FROM Invitees WHERE Seat > 0 "
                          "GROUP BY 1, 2, 3 HAVING count(*) > 1)"), 0);
}

TEST_F(GeneratorTest, TheSameSeedGivesTheSameDatabase)
{
    QTemporaryDir a, b, c;
    generateDatabase(a.path(), 120, 42);
    generateDatabase(b.path(), 120, 42);
    // The third run guards the comparison itself: if the hash found no rows, the first check would
    // still pass but the second would fail.
    generateDatabase(c.path(), 120, 43);
    EXPECT_EQ(fingerprint(a.path()), fingerprint(b.path()));
    EXPECT_NE(fingerprint(a.path()), fingerprint(c.path()));
}
