/*
 * Runs CSNFunctions::GetMergeNames against a real test database and reads back the text rows it
 * writes for labels, envelopes, stationery and the two party name columns. Each MergeNamesDb test
 * starts from the Smith household invited to one party, adds a setup whose flags choose the kind
 * of row, calls the engine and then queries the result. The setup has to be stored before the
 * call, because the engine is handed only its id. Several tests change data or flags and call the
 * engine a second time, to pin down what a rebuild replaces and what it leaves alone.
 */
#include "CSNFunctions.h"
#include "NamesDbFixture.h"

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Holds name parts only and neither per-family nor per-individual bit. Used alone as a
// configuration it makes the engine leave existing rows untouched, which
// NothingRebuiltWithoutAGenerateBit relies on.
const long kMergeNames = lcFormalNames | lcFirstNames | lcLastNames;
const long kFamily = lcLabelPerFamily | kMergeNames;
const long kGuests = lcLabelPerIndividual | kMergeNames;

class MergeNamesDb : public NamesDbTest {
protected:
    // The base SetUp comes first because the helpers below insert through db(). The household must
    // also exist before invite, which needs its group id and member ids. John leads the list and
    // so becomes the primary guest; partyGroup keeps the PartyDetails key that the written rows
    // are matched against.
    void SetUp() override
    {
        NamesDbTest::SetUp();
        smiths = addSmiths();
        party = addParty("Wedding of Tom");
        partyGroup = invite(party, smiths.groupId, {smiths.john, smiths.mary, smiths.tom, smiths.ann});
    }
    QString id(long v) const { return QString::number(v); }

    Smiths smiths;
    long party = 0;
    long partyGroup = 0;
};

// One flag combination with the label it must give. guestsListed is the length of a prefix, so 3
// stands for John, Mary and Tom.
struct FamilyCase {
    const char* name;
    long flags;
    const char* label;
    int guestsListed;   // of John, Mary, Tom, Ann in that order
};

// Names the case in the test list instead of its bytes.
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

class FamilyMergeTable : public MergeNamesDb, public ::testing::WithParamInterface<FamilyCase> {};

// The household has four invited members, yet one row must come out whatever the flags. The size
// is asserted before rows[0] is read, since indexing an empty list would end the run instead of
// failing the test.
TEST_P(FamilyMergeTable, WritesOneRowPerHousehold)
{
    const long setup = addLabelSetup(party, GetParam().flags);
    CSNFunctions().GetMergeNames(party, setup, ptLabel, CSNFunctions::emParties);
    const auto rows = labelRows(setup);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("PartyGroupID").toLongLong(), partyGroup);
    EXPECT_EQ(rows[0].value("Label").toString(), GetParam().label);
    // The lookup carries John's suffix although no label in the table shows it, and it stays the
    // same for each flag combination.
    EXPECT_EQ(rows[0].value("Lookup").toString(), "Smith Jr., John");
    const QStringList all{id(smiths.john), id(smiths.mary), id(smiths.tom), id(smiths.ann)};
    // Cuts the expected ids to the case's prefix and joins them with semicolons: with guestsListed
    // 2 the text is John's id, a semicolon and Mary's id.
    EXPECT_EQ(rows[0].value("GuestID").toString(), all.mid(0, GetParam().guestsListed).join(';'));
}

// Without lcIncludeChildren only the two adults are named and listed. ChildrenNamed puts the
// children on a second line after CR LF and lists four ids, while TheFamily replaces the names by
// one phrase and lists three. The last case sets both generate bits and expects the per-family
// result, so that bit takes precedence.
INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyMergeTable,
    ::testing::Values(
        FamilyCase{"Names", kFamily, "John and Mary Smith", 2},
        FamilyCase{"ChildrenNamed", kFamily | lcIncludeChildren | lcUseChildrenNames | lcChildrenOnSeparateLine,
                   "John and Mary Smith\r\nTom and Ann", 4},
        FamilyCase{"TheFamily", kFamily | lcIncludeChildren | lcTheFamily | lcChildrenOnSeparateLine, "The Smith Family", 3},
        FamilyCase{"BothGenerateBitsMeanPerFamily", kFamily | lcLabelPerIndividual, "John and Mary Smith", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Two edge cases in one party: a household of which only the children are invited, and one that is
// on the list with no invited member. The first gets a row built from the children alone, with Tom
// supplying the lookup; the second gets none.
TEST_F(MergeNamesDb, ChildrenOnlyInvitedAndUninvitedHouseholds)
{
    const long other = addParty("Tom's party");
    const long pg = invite(other, smiths.groupId, {smiths.tom, smiths.ann});
    const long lonely = addHousehold({});
    // The leading 0 is the member's id, which addMember does not store. The household has a member
    // on purpose, so a missing row can only come from the lack of an invitation.
    addMember(lonely, {0, 0, false, "", "Zed", "", "Zulu", ""});
    invite(other, lonely, {});   // on the party's list, nobody invited
    // lcChildrenOnSeparateLine is left out, so the children's names share one line with the last
    // name: "Tom and Ann Smith".
    const long setup = addEnvelopeSetup(other, kFamily | lcIncludeChildren | lcUseChildrenNames);
    CSNFunctions().GetMergeNames(other, setup, ptEnvelope, CSNFunctions::emParties);
    const auto rows = db().select("SELECT PartyGroupID, Label, Lookup FROM EnvelopeText WHERE EnvelopeID = ?", {qlonglong(setup)});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0).toLongLong(), pg);
    EXPECT_EQ(rows[0].value(1).toString(), "Tom and Ann Smith");
    EXPECT_EQ(rows[0].value(2).toString(), "Smith, Tom");
}

// In holiday-card mode SendCard decides about labels, not the invitations. The Smiths have no
// Invitees row for this occasion and still come out as "John and Mary Smith", so the names must be
// drawn from the household's members.
TEST_F(MergeNamesDb, HolidayCardsListOnlyCardHouseholdsWithAllMembers)
{
    const long occasion = addParty("Holidays 2026", kHolidayCard);
    const long sent = invite(occasion, smiths.groupId, {}, true);
    const long other = addHousehold({});
    addMember(other, {0, 0, false, "", "Zed", "", "Zulu", ""});
    invite(occasion, other, {}, false);
    // Both households belong to the occasion, but only the Smiths have SendCard 1, hence a single
    // label.
    const long setup = addLabelSetup(occasion, kFamily);
    CSNFunctions().GetMergeNames(occasion, setup, ptLabel, CSNFunctions::emHolidayCards);
    const auto rows = labelRows(setup);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("PartyGroupID").toLongLong(), sent);
    EXPECT_EQ(rows[0].value("Label").toString(), "John and Mary Smith");

    // Holiday-card stationery takes every household of the occasion.
    const long paper = addStationerySetup(occasion, kFamily);
    CSNFunctions().GetMergeNames(occasion, paper, ptStationery, CSNFunctions::emHolidayCards);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM StationeryText WHERE StationeryID = ?", {qlonglong(paper)}).toInt(), 2);
}

// A rebuild must keep a frozen row as it stands, add no fresh row beside it, and still write rows
// for households that joined since.
TEST_F(MergeNamesDb, FrozenRowsSurviveWithoutSecondRow)
{
    const long setup = addLabelSetup(party, kFamily);
    CSNFunctions().GetMergeNames(party, setup, ptLabel, CSNFunctions::emParties);
    db().execute("UPDATE LabelText SET Label = 'Kept by hand', Freeze = 1 WHERE LabelSetupID = ?", {qlonglong(setup)});
    const long jones = addHousehold({});
    const long bo = addMember(jones, {0, 0, false, "", "Bo", "", "Jones", ""});
    // Renaming John makes the check sharper: had his row been composed again, its label would
    // differ from the hand-written text.
    db().execute("UPDATE GuestNames SET GFName = 'Jonathan' WHERE GuestID = ?", {qlonglong(smiths.john)});
    const long jonesRow = invite(party, jones, {bo});

    CSNFunctions().GetMergeNames(party, setup, ptLabel, CSNFunctions::emParties);
    const auto rows = labelRows(setup);
    ASSERT_EQ(rows.size(), 2);
    // Rows come back in LabelTextID order, so the surviving row precedes the one written for the
    // Joneses by the second call.
    EXPECT_EQ(rows[0].value("Label").toString(), "Kept by hand");
    EXPECT_EQ(rows[1].value("PartyGroupID").toLongLong(), jonesRow);
    EXPECT_EQ(rows[1].value("Label").toString(), "Bo Jones");
}

// Sorting puts the suffix ahead of the first name. Mary has an empty suffix and comes before John
// with "Jr.", although J sorts before M; once the children are included, Ann, Mary and Tom all
// precede him.
TEST_F(MergeNamesDb, PerGuestRowsWithAndWithoutChildren)
{
    const long setup = addLabelSetup(party, kGuests);
    CSNFunctions().GetMergeNames(party, setup, ptLabel, CSNFunctions::emParties);
    auto rows = labelRows(setup);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("Label").toString(), "Mary Smith");   // by last name, suffix, first name
    EXPECT_EQ(rows[0].value("GuestID").toString(), id(smiths.mary));
    EXPECT_EQ(rows[0].value("Lookup").toString(), "Smith, Mary");
    EXPECT_EQ(rows[1].value("Label").toString(), "John Smith");
    EXPECT_EQ(rows[1].value("Lookup").toString(), "Smith Jr., John");

    // Reuses the same setup with a wider configuration. Four labels afterwards, not six, show that
    // the second call replaced the two unfrozen rows of the first.
    db().execute("UPDATE LabelSetup SET LabelConfiguration = ? WHERE LabelSetupID = ?",
                 {qlonglong(kGuests | lcIncludeChildren), qlonglong(setup)});
    CSNFunctions().GetMergeNames(party, setup, ptLabel, CSNFunctions::emParties);
    rows = labelRows(setup);
    QStringList labels;
    for (const auto& r : rows) labels << r.value("Label").toString();
    EXPECT_EQ(labels, QStringList({"Ann Smith", "Mary Smith", "Tom Smith", "John Smith"}));
}

// Both parties own a table numbered 1. A lookup of John's table by TableID alone would match two
// rows and double his label, so the table has to be matched by party as well.
TEST_F(MergeNamesDb, PerGuestSeatedGuestGetsOneRow)
{
    const long other = addParty("Other party");
    for (long p : {party, other})
        db().execute("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, 1, 'Table 01', 8)", {qlonglong(p)});
    db().execute("UPDATE Invitees SET TableID = 1, Seat = 1 WHERE PartyID = ? AND GuestID = ?", {qlonglong(party), qlonglong(smiths.john)});
    const long setup = addLabelSetup(party, kGuests);
    CSNFunctions().GetMergeNames(party, setup, ptLabel, CSNFunctions::emParties);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM LabelText WHERE LabelSetupID = ? AND GuestID = ?",
                          {qlonglong(setup), id(smiths.john)}).toInt(), 1);
}

// The per-guest counterpart of the frozen household test. Two rows in total and one for John mean
// Mary's was rebuilt while his was neither overwritten nor duplicated.
TEST_F(MergeNamesDb, PerGuestFrozenGuestGetsNoSecondRow)
{
    const long setup = addLabelSetup(party, kGuests);
    CSNFunctions().GetMergeNames(party, setup, ptLabel, CSNFunctions::emParties);
    db().execute("UPDATE LabelText SET Freeze = 1, Label = 'Dad' WHERE LabelSetupID = ? AND GuestID = ?",
                 {qlonglong(setup), id(smiths.john)});
    CSNFunctions().GetMergeNames(party, setup, ptLabel, CSNFunctions::emParties);
    const auto rows = labelRows(setup);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM LabelText WHERE LabelSetupID = ? AND GuestID = ?",
                          {qlonglong(setup), id(smiths.john)}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT Label FROM LabelText WHERE GuestID = ?", {id(smiths.john)}).toString(), "Dad");
}

// Leaving out lcFormalNames selects casual names. John has one and becomes "Jack"; Mary's is
// empty, so her first name is used.
TEST_F(MergeNamesDb, PerGuestCasualNamesFallBackAndQuotesKept)
{
    // The doubled apostrophe is SQL escaping, so the stored name is Ma'ry "M". Both kinds of quote
    // have to reach the label unchanged.
    db().execute("UPDATE GuestNames SET GFName = 'Ma''ry \"M\"' WHERE GuestID = ?", {qlonglong(smiths.mary)});
    const long setup = addLabelSetup(party, lcLabelPerIndividual | lcFirstNames | lcLastNames);
    CSNFunctions().GetMergeNames(party, setup, ptLabel, CSNFunctions::emParties);
    const auto rows = labelRows(setup);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("Label").toString(), "Ma'ry \"M\" Smith");
    EXPECT_EQ(rows[1].value("Label").toString(), "Jack Smith");
}

// For ptPartyNames the second argument is no setup id but picks the pair to use: 1 reads
// LabelConfiguration1 and fills FormalLabel, 2 reads LabelConfiguration2 and fills CasualLabel.
// The party's Separator stands between the names.
TEST_F(MergeNamesDb, PartyNamesWriteOnlyTheirColumn)
{
    db().execute("UPDATE Parties SET LabelConfiguration1 = ?, LabelConfiguration2 = ?, Separator = '&' WHERE PartyID = ?",
                 {qlonglong(kFamily | lcTitles), qlonglong(lcLabelPerFamily | lcFirstNames), qlonglong(party)});
    CSNFunctions().GetMergeNames(party, 1, ptPartyNames, CSNFunctions::emParties);
    auto row = db().selectOne("SELECT FormalLabel, CasualLabel FROM PartyDetails WHERE PartyGroupID = ?", {qlonglong(partyGroup)});
    EXPECT_EQ(row->value(0).toString(), "Mr. John Smith & Mrs. Mary Smith");
    // Still NULL, as distinct from empty text: the first call must not touch the other column.
    EXPECT_TRUE(row->value(1).isNull());

    // The second call must fill the casual column and leave the formal text from the first call in
    // place.
    CSNFunctions().GetMergeNames(party, 2, ptPartyNames, CSNFunctions::emParties);
    row = db().selectOne("SELECT FormalLabel, CasualLabel FROM PartyDetails WHERE PartyGroupID = ?", {qlonglong(partyGroup)});
    EXPECT_EQ(row->value(0).toString(), "Mr. John Smith & Mrs. Mary Smith");
    EXPECT_EQ(row->value(1).toString(), "Jack & Mary");
}

// Party names are written per household only, so a per-individual configuration leaves FormalLabel
// NULL. For labels, a configuration with neither generate bit leaves the rows of an earlier run
// alone.
TEST_F(MergeNamesDb, NothingRebuiltWithoutAGenerateBit)
{
    db().execute("UPDATE Parties SET LabelConfiguration1 = ? WHERE PartyID = ?", {qlonglong(kGuests), qlonglong(party)});
    CSNFunctions().GetMergeNames(party, 1, ptPartyNames, CSNFunctions::emParties);
    EXPECT_TRUE(db().scalar("SELECT FormalLabel FROM PartyDetails WHERE PartyGroupID = ?", {qlonglong(partyGroup)}).isNull());

    const long setup = addLabelSetup(party, kFamily);
    CSNFunctions().GetMergeNames(party, setup, ptLabel, CSNFunctions::emParties);
    db().execute("UPDATE LabelSetup SET LabelConfiguration = ? WHERE LabelSetupID = ?", {qlonglong(kMergeNames), qlonglong(setup)});
    // Freeze is not set here, so only the missing generate bit can be what preserves this text.
    db().execute("UPDATE LabelText SET Label = 'hand made'");
    CSNFunctions().GetMergeNames(party, setup, ptLabel, CSNFunctions::emParties);
    const auto rows = labelRows(setup);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("Label").toString(), "hand made");
}

// No setup with this id was added. The failed lookup has to surface as a DbError rather than end
// as a quiet run without rows.
TEST_F(MergeNamesDb, MissingSetupReachesTheCaller)
{
    EXPECT_THROW(CSNFunctions().GetMergeNames(party, 9999, ptLabel, CSNFunctions::emParties), DbError);
}

} // namespace
