/*
 * Calls CSNFunctions::CreateLabelForGroup and CreateLabelsForGroups and checks the Label and
 * LookUp texts they store in GroupIDs. Households are set up through the fixture, the call gets
 * label flags, a joining word, a word for the children and the database, and groupRow reads the
 * result back. Other tests cover null columns, households without members and an update refused by
 * a trigger, with promptStandIn showing whether a message was raised.
 */
#include "CSNFunctions.h"
#include "NamesDbFixture.h"

using namespace tavrin;
using namespace tavrin::test;

namespace {

class GroupLabelDb : public NamesDbTest {
protected:
    // The household must exist, since the result is dereferenced unchecked. Value 0 is Label and
    // value 1 is LookUp.
    QSqlRecord groupRow(long groupId)
    {
        return *db().selectOne("SELECT Label, LookUp FROM GroupIDs WHERE GroupID = ?", {qlonglong(groupId)});
    }
    // Holds the name parts only; address and children are left out, so a test adds those flags
    // itself.
    static constexpr long kFull = lcFormalNames | lcTitles | lcFirstNames | lcLastNames | lcSuffixes;
};

TEST_F(GroupLabelDb, StoresLabelAndLookUp)
{
    const Smiths s = addSmiths();
    CSNFunctions().CreateLabelForGroup(s.groupId, kFull | lcIncludeAddress, "and", "Family", db());
    const QSqlRecord row = groupRow(s.groupId);
    // The city is followed by a comma and one blank here, while the texts in PartyDetails use two.
    // LookUp puts the last name first and drops the titles.
    EXPECT_EQ(row.value(0).toString(), "Mr. John Smith Jr. and Mrs. Mary Smith\r\n12 Oak St\r\nSpringfield, IL  62704");
    EXPECT_EQ(row.value(1).toString(), "Smith Jr., John and Mary");
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(GroupLabelDb, NullAddressPiecesReadAsEmpty)
{
    // QString() is a null string, not merely an empty one. State, postal code and country are all
    // missing, so the city line shrinks to "Leeds," with no trailing blanks, and no country line
    // follows although lcIncludeCountry is set.
    const long g = addHousehold({"5 Elm Rd", "Leeds", QString(), QString(), QString()});
    addMember(g, {0, 0, false, "", "Ann", "", "Lee", ""});
    CSNFunctions().CreateLabelForGroup(g, lcFormalNames | lcFirstNames | lcLastNames | lcIncludeAddress | lcIncludeCountry,
                                       "and", "Family", db());
    EXPECT_EQ(groupRow(g).value(0).toString(), "Ann Lee\r\n5 Elm Rd\r\nLeeds,");
}

// Single and double quotes both have to pass unchanged into the two columns, so neither may end
// the SQL text early or be doubled.
TEST_F(GroupLabelDb, QuotesStoredIntact)
{
    const long g = addHousehold({});
    addMember(g, {0, 0, false, "", "Jo \"JJ\"", "", "O'Brien", ""});
    CSNFunctions().CreateLabelForGroup(g, lcFormalNames | lcFirstNames | lcLastNames, "and", "Family", db());
    EXPECT_EQ(groupRow(g).value(0).toString(), "Jo \"JJ\" O'Brien");
    EXPECT_EQ(groupRow(g).value(1).toString(), "O'Brien, Jo \"JJ\"");
}

// The import utility copies a Null GuestType unchanged; such a member counts as the primary person.
TEST_F(GroupLabelDb, NullGuestTypeReadsAsPrimary)
{
    const long g = addHousehold({});
    const long guest = addMember(g, {0, 0, false, "", "Sam", "", "Ng", ""});
    db().execute("UPDATE GuestNames SET Type = NULL WHERE GuestID = ?", {qlonglong(guest)});
    CSNFunctions().CreateLabelForGroup(g, lcFormalNames | lcFirstNames | lcLastNames, "and", "Family", db());
    EXPECT_EQ(groupRow(g).value(0).toString(), "Sam Ng");
}

TEST_F(GroupLabelDb, HouseholdWithoutMembersKeepsItsTexts)
{
    const long g = addHousehold({});
    // The texts are seeded first so that a write of empty strings would show up. Having no members
    // is not an error: nothing is stored and no message appears.
    db().execute("UPDATE GroupIDs SET Label = 'old', LookUp = 'old look' WHERE GroupID = ?", {qlonglong(g)});
    CSNFunctions().CreateLabelForGroup(g, kFull, "and", "Family", db());
    CSNFunctions().CreateLabelForGroup(g + 100, kFull, "and", "Family", db());   // no such household
    EXPECT_EQ(groupRow(g).value(0).toString(), "old");
    EXPECT_EQ(groupRow(g).value(1).toString(), "old look");
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(GroupLabelDb, FailureIsReportedWithNumberAndDescription)
{
    const Smiths s = addSmiths();
    // The trigger makes the store step fail after the text has been composed. The message must end
    // with the database's own description, and Label stays null as it was before the call.
    db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON GroupIDs BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CSNFunctions().CreateLabelForGroup(s.groupId, kFull, "and", "Family", db());
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_TRUE(promptStandIn.calls[0].text.endsWith(" : refused")) << promptStandIn.calls[0].text.toStdString();
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(groupRow(s.groupId).value(0).isNull());
}

TEST_F(GroupLabelDb, ManyHouseholdsInOneGo)
{
    const Smiths s = addSmiths();
    const long single = addHousehold({});
    addMember(single, {0, 0, false, "Dr.", "Eve", "", "", ""});
    const long empty = addHousehold({});
    // The Smiths become "Mr. & Mrs. John Smith Jr." because the partner's first name is omitted.
    // "Kids" never appears, since no children flag is set. Eve has no last name, so her LookUp
    // begins with the comma, and the empty household in the list neither stops the others nor gets
    // a text.
    CSNFunctions().CreateLabelsForGroups({s.groupId, single, empty}, kFull | lcOmitPartnerFirstName, "&", "Kids", db());
    EXPECT_EQ(groupRow(s.groupId).value(0).toString(), "Mr. & Mrs. John Smith Jr.");
    EXPECT_EQ(groupRow(single).value(0).toString(), "Dr. Eve");
    EXPECT_EQ(groupRow(single).value(1).toString(), ", Eve");
    EXPECT_TRUE(groupRow(empty).value(1).isNull());
}

} // namespace
