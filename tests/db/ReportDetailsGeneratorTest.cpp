/*
 * Checks that generated databases contain the uncommon data that guest reports need, such as
 * missing arrivals, empty tables and guests without seats. The first test asks for at least one
 * row of each sort, not for exact amounts. The second generates twice with the same size and seed,
 * once with the big-party option, and compares the two results to show what the option adds and
 * what it leaves alone.
 */
#include "DatabaseGenerator.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Used inside IN (...) and as a FROM subquery, so it must return PartyID as its single column and
// have no closing semicolon.
const char* const kRealParties = "SELECT p.PartyID FROM Parties p JOIN EventTypes e USING (EventTypeID) WHERE e.IsFamilyAndFriends = 0 "
                                 "AND e.IsGreetingCard = 0 AND e.IsHolidayCard = 0";

} // namespace

class ReportDetailsGeneratorTest : public TavrinTest {};

TEST_F(ReportDetailsGeneratorTest, FillsWhatTheGuestReportsPrint)
{
    QTemporaryDir folder;
    const GeneratedDatabase g = generateDatabase(folder.path(), 200, 5);
    CDBConnection db(folder.path());
    const QString real = QString::fromLatin1(kRealParties);
    // Tests for non-empty text, because name and contact columns may hold an empty string; a Null
    // fails the comparison and is not counted either.
    for (const char* column : {"BMPhone", "FPhone", "BusinessEMail"})
        EXPECT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM GuestNames WHERE %1 <> ''").arg(column)).toInt(), 0) << column;
    // Limited to real parties, since households also have PartyDetails rows in the
    // family-and-friends pseudo-party and those must not satisfy the check.
    for (const char* column : {"CasualLabel", "RSVPNote", "ATime", "DDate", "CheckInDate", "CheckOutDate", "AccNote"})
        EXPECT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE PartyID IN (%1) AND %2 IS NOT NULL")
                                .arg(real, column)).toInt(), 0) << column;
    for (const char* column : {"Notes", "Theme", "Colors", "Country"})
        EXPECT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM Parties WHERE PartyID IN (%1) AND %2 IS NOT NULL").arg(real, column)).toInt(), 0)
            << column;
    // Departures without an arrival, a table nobody sits at, attending guests with no seat or no table.
    EXPECT_GT(countOf(db, "SELECT count(*) FROM PartyDetails WHERE DDate IS NOT NULL AND ADate IS NULL AND ATime IS NULL"), 0);
    // Counts parties that have tables but no empty one, and expects none. A party with tables 1
    // and 2 and guests at both would be counted; with table 2 empty it would not.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM (%1) p WHERE EXISTS (SELECT 1 FROM Tables t WHERE t.PartyID = p.PartyID) "
                                       "AND NOT EXISTS (SELECT 1 FROM Tables t WHERE t.PartyID = p.PartyID AND NOT EXISTS "
                                       "(SELECT 1 FROM Invitees i WHERE i.PartyID = t.PartyID AND i.TableID = t.TableID))").arg(real)).toInt(), 0);
    EXPECT_GT(countOf(db, "SELECT count(*) FROM Invitees WHERE Attending <> 0 AND TableID <> 0 AND Seat = 0"), 0);
    // The join drops parties without tables, where having no table is normal. It counts a guest
    // once per table, so one guest at a party with 8 tables adds 8; only the comparison with zero
    // is meaningful.
    EXPECT_GT(countOf(db, "SELECT count(*) FROM Invitees i JOIN Tables t USING (PartyID) WHERE i.Attending <> 0 AND i.TableID = 0"), 0);
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM Parties WHERE PartyName = 'Grand Gala'"), 0);
    EXPECT_EQ(g.households, 200);
}

TEST_F(ReportDetailsGeneratorTest, BigPartyOnRequestHasThreeHundredGuests)
{
    QTemporaryDir plain, big;
    // Same size and seed as the run below, so that the option is the only difference between them.
    const GeneratedDatabase a = generateDatabase(plain.path(), 200, 5);
    GeneratorOptions options;
    options.bigParty = true;
    const GeneratedDatabase b = generateDatabase(big.path(), 200, 5, options);
    CDBConnection db(big.path());
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM Invitees i JOIN Parties p USING (PartyID) WHERE p.PartyName = 'Grand Gala'"), 300);
    EXPECT_EQ(b.parties, a.parties + 1);
    EXPECT_GT(b.invitations, a.invitations);
    // The households and guests of the first stream stay as they were.
    CDBConnection other(plain.path());
    // Compares only the number of households; the names are compared in the next check.
    EXPECT_EQ(db.select("SELECT GroupID, Label FROM GroupIDs ORDER BY GroupID").size(),
              other.select("SELECT GroupID, Label FROM GroupIDs ORDER BY GroupID").size());
    EXPECT_EQ(db.scalar("SELECT group_concat(GFName || GLName) FROM GuestNames").toString(),
              other.scalar("SELECT group_concat(GFName || GLName) FROM GuestNames").toString());
}
