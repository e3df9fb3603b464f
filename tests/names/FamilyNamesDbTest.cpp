/*
 * Runs CSNFunctions::UpdateFamilyNames against a test database and reads back the rows it leaves
 * in PartyDetails and Invitees. The fixture's helpers add households, parties and invitations, the
 * update is called with mode 1 or 2, and the details helper fetches the stored labels. Errors are
 * provoked with SQLite triggers that refuse an update, and promptStandIn records the messages that
 * result. The parameterized suite gives a party its own label flags to show that they shape the
 * text.
 */
#include "CSNFunctions.h"
#include "NamesDbFixture.h"

using namespace tavrin;
using namespace tavrin::test;

namespace {

const long kFamilyNames = lcFormalNames | lcFirstNames | lcLastNames;

class FamilyNamesDb : public NamesDbTest {
protected:
    long familyParty() { return context().FamilyAndFriendsPartyID(); }
    int count(const QString& sql, const QVariantList& values) { return db().scalar(sql, values).toInt(); }
    // The row must exist, because the result of selectOne is dereferenced unchecked; a test that
    // expects no row counts instead. Value 0 is the FormalLabel and value 1 the CasualLabel.
    QSqlRecord details(long partyId, long groupId)
    {
        return *db().selectOne("SELECT FormalLabel, CasualLabel FROM PartyDetails WHERE PartyID = ? AND GroupID = ?",
                               {qlonglong(partyId), qlonglong(groupId)});
    }
    // Mode 1 fills FormalLabel and mode 2 fills CasualLabel, so a test that reads both columns
    // needs both calls.
    void updateBoth(long groupId)
    {
        CSNFunctions().UpdateFamilyNames(groupId, 1);
        CSNFunctions().UpdateFamilyNames(groupId, 2);
    }
};

TEST_F(FamilyNamesDb, JoinsTheFamilyAndFriendsPartyOnce)
{
    const Smiths s = addSmiths();
    // The update runs twice on purpose: the second pass finds the household already joined and
    // must reuse its row, so the count stays 1 instead of growing to 2.
    updateBoth(s.groupId);
    updateBoth(s.groupId);
    const long ff = familyParty();
    EXPECT_EQ(count("SELECT count(*) FROM PartyDetails WHERE PartyID = ? AND GroupID = ?", {qlonglong(ff), qlonglong(s.groupId)}), 1);
    const auto invitees = db().select("SELECT GuestID, \"Primary\" FROM Invitees WHERE PartyID = ? ORDER BY GuestID", {qlonglong(ff)});
    ASSERT_EQ(invitees.size(), 4);
    // All four Smiths are invited, children included, but John alone carries the Primary flag.
    for (const QSqlRecord& r : invitees)
        EXPECT_EQ(r.value(1).toInt(), r.value(0).toLongLong() == s.john ? 1 : 0);
    const QSqlRecord names = details(ff, s.groupId);
    EXPECT_EQ(names.value(0).toString(), "Mr. John Smith Jr. and Mrs. Mary Smith\r\n12 Oak St\r\nSpringfield,  IL  62704");
    EXPECT_EQ(names.value(1).toString(), "Jack and Mary");
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(FamilyNamesDb, GuestOfPlaceholderIsNotInvited)
{
    const long g = addHousehold({});
    const long john = addMember(g, {0, 0, false, "Mr.", "John", "", "Smith", ""});
    const long guest = addMember(g, {0, 1, true, "", "", "Guest", "", ""});
    updateBoth(g);
    EXPECT_EQ(count("SELECT count(*) FROM Invitees WHERE PartyID = ? AND GuestID = ?", {qlonglong(familyParty()), qlonglong(john)}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Invitees WHERE GuestID = ?", {qlonglong(guest)}), 0);
    EXPECT_EQ(details(familyParty(), g).value(0).toString(), "Mr. John Smith");
}

// The flags are stored with the party; childrenOnly decides whether the invitation lists just Tom
// and Ann or all four Smiths.
struct PartyCase {
    const char* name;
    long flags;
    bool childrenOnly;
    const char* label;
};

// Names the case in the test list instead of its bytes.
void PrintTo(const PartyCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from the fixture.
class FamilyNamesInParty : public FamilyNamesDb, public ::testing::WithParamInterface<PartyCase> {};

TEST_P(FamilyNamesInParty, UsesThePartysOwnConfiguration)
{
    const Smiths s = addSmiths();
    const long party = addParty("Reunion", kWedding, GetParam().flags, 41);
    invite(party, s.groupId, GetParam().childrenOnly ? QList<long>{s.tom, s.ann} : QList<long>{s.john, s.mary, s.tom, s.ann});
    CSNFunctions().UpdateFamilyNames(s.groupId, 1);
    EXPECT_EQ(details(party, s.groupId).value(0).toString(), GetParam().label);
    // Just mode 1 ran, so a null here shows that it leaves CasualLabel alone.
    EXPECT_TRUE(details(party, s.groupId).value(1).isNull());
}

// With all four invited, the children get a line of their own when lcUseChildrenNames is set;
// lcTheFamily without it adds nothing. With Tom and Ann alone, the first child supplies the name
// and "and Family" stands for the rest, even though children's names were asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyNamesInParty,
    ::testing::Values(
        PartyCase{"ChildrenOnSeparateLine", kFamilyNames | lcIncludeChildren | lcUseChildrenNames | lcChildrenOnSeparateLine,
                  false, "John and Mary Smith\r\nTom and Ann"},
        PartyCase{"TheFamilyHasNoEffect", kFamilyNames | lcIncludeChildren | lcTheFamily | lcChildrenOnSeparateLine, false,
                  "John and Mary Smith"},
        PartyCase{"ChildrenOnly", kFamilyNames | lcIncludeChildren | lcUseChildrenNames, true, "Tom Smith and Family"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FamilyNamesDb, OccasionWithoutInviteesKeepsItsNames)
{
    const Smiths s = addSmiths();
    const long occasion = addParty("Holidays 2026", kHolidayCard);
    // The empty guest list gives the household a PartyDetails row but no invitees. The update must
    // then skip this party, or the text set below would be overwritten.
    invite(occasion, s.groupId, {}, true);
    db().execute("UPDATE PartyDetails SET FormalLabel = 'as before' WHERE PartyID = ?", {qlonglong(occasion)});
    updateBoth(s.groupId);
    EXPECT_EQ(details(occasion, s.groupId).value(0).toString(), "as before");
}

// Mode 2 falls back to the first name because the casual name is empty. The quotes must come back
// exactly as entered, not doubled as they would be by escaping a bound value.
TEST_F(FamilyNamesDb, DoubleQuoteStoredOnce)
{
    const long g = addHousehold({});
    addMember(g, {0, 0, false, "", "\"Bud\"", "", "O'Hara", ""});
    CSNFunctions().UpdateFamilyNames(g, 2);
    EXPECT_EQ(details(familyParty(), g).value(1).toString(), "\"Bud\"");
}

TEST_F(FamilyNamesDb, FailureIsReportedAndLeavesNothingHalfDone)
{
    const Smiths s = addSmiths();
    // The trigger refuses the label update, so the failure comes from the database itself. The
    // missing Invitees row for John afterwards shows that no partial invitation remains.
    db().execute("CREATE TRIGGER refuse BEFORE UPDATE OF FormalLabel ON PartyDetails BEGIN SELECT RAISE(ABORT, 'no'); END");
    CSNFunctions().UpdateFamilyNames(s.groupId, 1);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_TRUE(promptStandIn.calls[0].text.endsWith(" : no"));
    EXPECT_EQ(count("SELECT count(*) FROM Invitees WHERE GuestID = ?", {qlonglong(s.john)}), 0);
}

TEST_F(FamilyNamesDb, InsideTheCallersTransactionAFailureUndoesOnlyItsOwnWrites)
{
    const Smiths s = addSmiths();
    const long other = addHousehold({});
    addMember(other, {0, 0, false, "", "Zed", "", "Zulu", ""});
    // RAISE(ABORT) undoes the failing statement alone and keeps the transaction open. The update
    // therefore has to take back its own earlier writes for Zed's household, while the Smiths'
    // label, written before in the same transaction, must survive the commit.
    db().execute("CREATE TRIGGER refuse BEFORE UPDATE OF CasualLabel ON PartyDetails "
                 "WHEN NEW.GroupID = (SELECT GroupID FROM GuestNames WHERE GFName = 'Zed') "
                 "BEGIN SELECT RAISE(ABORT, 'no'); END");
    db().beginTransaction();
    CSNFunctions().UpdateFamilyNames(s.groupId, 2, db());
    CSNFunctions().UpdateFamilyNames(other, 2, db());
    db().commit();
    EXPECT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(details(familyParty(), s.groupId).value(1).toString(), "Jack and Mary");
    EXPECT_EQ(count("SELECT count(*) FROM PartyDetails WHERE GroupID = ?", {qlonglong(other)}), 0);
}

} // namespace
