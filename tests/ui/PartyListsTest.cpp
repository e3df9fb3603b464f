/*
 * Tests the functions that turn party and household rows into the texts of pick lists. The fixture
 * inserts rows into the test database, a test calls FillPartyCombo, GetAdultNames or
 * GetPartyGroupNames, and the result is compared as a whole list or string. FillPartyCombo also
 * depends on stored options and on the current event in the context, so those are set before it is
 * called. The ids attached to the entries matter as much as the texts, because their meaning
 * changes with the arguments.
 */
#include "PartyLists.h"
#include "Settings.h"
#include "TestEnvironment.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>

using namespace tavrin;

namespace {

// Copying the texts into a list lets one comparison check number, order and wording together.
QStringList entries(const QComboBox& combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i) out << combo.itemText(i);
    return out;
}

QStringList entries(const QListWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
}

class PartyListsTest : public test::TavrinTest {
protected:
    // Returns the new row's id. A null QVariant stores no date, which makes an undated party; the
    // default type 6 counts as an ordinary party in the lists below.
    qint64 addParty(const QString& name, const QVariant& date, qint64 type = 6)
    {
        return db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (?, ?, ?)"),
                           {type, name, date});
    }
    qint64 addHousehold(const QString& category = QStringLiteral("Family"))
    {
        return db().insert(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES (?)"), {category});
    }
    // In the expected names, type 0 is the first adult, type 1 the second, and type 2 members
    // appear by first name after the adults.
    qint64 addMember(qint64 group, int type, const QString& first, const QString& last,
                     const QString& suffix = QStringLiteral(""), bool guestOf = false)
    {
        return db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName, GSuffix, GuestOf) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {group, type, first, last, suffix, guestOf ? 1 : 0});
    }
    // Writes one PartyDetails row for the household and one Invitees row per guest. It returns the
    // id of the PartyDetails row, not the household id, and that is what GetPartyGroupNames takes.
    qint64 invite(qint64 party, qint64 group, const QList<qint64>& guests)
    {
        const qint64 partyGroup =
            db().insert(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {party, group});
        for (qint64 g : guests)
            db().insert(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID) VALUES (?, ?)"), {party, g});
        return partyGroup;
    }
};

class FillPartyComboTest : public PartyListsTest {
protected:
    void SetUp() override
    {
        // An override replaces the base set-up, so it must be called explicitly, and before the
        // inserts that use the database.
        PartyListsTest::SetUp();
        // The ordinary parties go in by name, not by date, so a correct date listing cannot come
        // from insertion order.
        dinner_ = addParty(QStringLiteral("Anniversary Dinner"), QStringLiteral("2026-07-01"));
        addParty(QStringLiteral("Bash"), QVariant());
        old_ = addParty(QStringLiteral("Old Times"), QStringLiteral("2025-01-01"));
        // The tests that hide past parties count 2026-06-15 as the current day.
        today_ = addParty(QStringLiteral("Today Brunch"), QStringLiteral("2026-06-15"));
        christmas_ = addParty(QStringLiteral("Christmas"), QStringLiteral("2026-12-25"), context().HolidayCardEventTypeID());
        addParty(QStringLiteral("Christmas"), QStringLiteral("2025-12-25"), context().HolidayCardEventTypeID());
    }
    qint64 dinner_ = 0, old_ = 0, today_ = 0, christmas_ = 0;
};

TEST_F(FillPartyComboTest, ListsPartiesInDateOrderWithoutSpecialKinds)
{
    QComboBox combo;
    FillPartyCombo(&combo, 2);
    // The undated party comes first, and both Christmas rows are left out in mode 2 because of
    // their event type.
    EXPECT_EQ(entries(combo), (QStringList{"Bash - (No Date)", "Old Times - 01/01/2025", "Today Brunch - 06/15/2026",
                                           "Anniversary Dinner - 07/01/2026"}));
    // Each entry carries its party id as item data; the dinner has the latest date and so sits at
    // index 3.
    EXPECT_EQ(combo.itemData(3).toLongLong(), dinner_);
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(FillPartyComboTest, NameOrderWhenAsked)
{
    // "1" is the value for the second sort order; the undated party then takes its place by name.
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("SortEvents"), QStringLiteral("1"));
    QComboBox combo;
    FillPartyCombo(&combo, 2);
    EXPECT_EQ(entries(combo), (QStringList{"Anniversary Dinner - 07/01/2026", "Bash - (No Date)",
                                           "Old Times - 01/01/2025", "Today Brunch - 06/15/2026"}));
}

TEST_F(FillPartyComboTest, HidePastKeepsTodayAndDropsUndated)
{
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("HidePastEvents"), QStringLiteral("-1"));
    QComboBox combo;
    FillPartyCombo(&combo, 2);
    // Old Times from 2025 is dropped, and so is Bash, since a party without a date cannot be shown
    // to lie ahead. The party dated today stays.
    EXPECT_EQ(entries(combo), (QStringList{"Today Brunch - 06/15/2026", "Anniversary Dinner - 07/01/2026"}));
}

TEST_F(FillPartyComboTest, PreselectsCurrentPartyAndNotifiesOnce)
{
    context().setEventID(dinner_);
    QComboBox combo;
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the fill
    // itself has to cause the signal. The spy must be attached before the fill.
    QSignalSpy chosen(&combo, &QComboBox::activated);
    FillPartyCombo(&combo, 2);
    EXPECT_EQ(combo.currentIndex(), 3);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 3);
}

TEST_F(FillPartyComboTest, HiddenCurrentPartyFallsBackToFirstEntry)
{
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("HidePastEvents"), QStringLiteral("-1"));
    // The current party is filtered out, so its id is not found and the selection falls to index
    // 0, here today's party.
    context().setEventID(old_);
    QComboBox combo;
    FillPartyCombo(&combo, 2);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentData().toLongLong(), today_);
}

TEST_F(FillPartyComboTest, HolidayModeListsOccasionsWithTheirOwnOptions)
{
    // Mode 1 obeys the holiday key, not HidePastEvents: Christmas 2025 is dropped and Christmas
    // 2026 stays.
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("HidePastHolidays"), QStringLiteral("-1"));
    QComboBox combo;
    FillPartyCombo(&combo, 1);
    EXPECT_EQ(entries(combo), QStringList{QStringLiteral("Christmas - 12/25/2026")});
    EXPECT_EQ(combo.currentData().toLongLong(), christmas_);
}

TEST_F(PartyListsTest, EmptyPartyListSelectsNothing)
{
    QComboBox combo;
    // The old entry proves that the combo is cleared even when there is nothing to put in; no
    // selection is made and no signal sent.
    combo.addItem(QStringLiteral("stale"));
    QSignalSpy chosen(&combo, &QComboBox::activated);
    FillPartyCombo(&combo, 2);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(PartyListsTest, AdultNamesOfEveryHousehold)
{
    const qint64 smiths = addHousehold();
    addMember(smiths, 0, QStringLiteral("John"), QStringLiteral("Smith"));
    addMember(smiths, 1, QStringLiteral("Mary"), QStringLiteral("Smith"));
    // Ann is type 2 and must not appear among the adults.
    addMember(smiths, 2, QStringLiteral("Ann"), QStringLiteral("Smith"));
    const qint64 mixed = addHousehold(QStringLiteral("Friends"));
    // The trailing blanks in "John " and "Jr. " must vanish, and a partner with another last name
    // is written out in full: "Smith Jr., John and Mary Jones".
    addMember(mixed, 0, QStringLiteral("John "), QStringLiteral("Smith"), QStringLiteral("Jr. "));
    addMember(mixed, 1, QStringLiteral("Mary"), QStringLiteral("Jones"));
    const qint64 single = addHousehold();
    addMember(single, 0, QStringLiteral("John"), QStringLiteral("Smith"));
    // A member marked as guest of another is left out, so this household reads "Smith, John".
    addMember(single, 1, QStringLiteral("Guest"), QStringLiteral(""), QStringLiteral(""), true);
    const qint64 noFirst = addHousehold();
    // A blank first name leaves the last name and its comma, without a trailing space: "Doe,".
    addMember(noFirst, 0, QStringLiteral(" "), QStringLiteral("Doe"));

    QListWidget list;
    list.addItem(QStringLiteral("stale"));
    // Party id 0 lists households regardless of invitations, and "*?~" lets both categories
    // through. In this mode the item data is the household id.
    GetAdultNames(&list, db(), 0, QStringLiteral("*?~"));
    EXPECT_EQ(entries(list), (QStringList{"Smith, John and Mary", "Smith Jr., John and Mary Jones", "Smith, John", "Doe,"}));
    EXPECT_EQ(list.item(1)->data(Qt::UserRole).toLongLong(), mixed);
    EXPECT_EQ(list.currentRow(), -1);

    GetAdultNames(&list, db(), 0, QStringLiteral("Friends"));
    EXPECT_EQ(entries(list), QStringList{QStringLiteral("Smith Jr., John and Mary Jones")});
    // A quote inside the category must be treated as plain text: nothing matches, the list is
    // emptied and no message appears.
    GetAdultNames(&list, db(), 0, QStringLiteral("Fam\"ily"));
    EXPECT_TRUE(entries(list).isEmpty());
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
}

TEST_F(PartyListsTest, AdultNamesOfTheHouseholdsInvitedToAParty)
{
    const qint64 party = addParty(QStringLiteral("Bash"), QStringLiteral("2026-08-01"));
    const qint64 smiths = addHousehold();
    const qint64 john = addMember(smiths, 0, QStringLiteral("John"), QStringLiteral("Smith"));
    addMember(smiths, 1, QStringLiteral("Mary"), QStringLiteral("Smith"));
    const qint64 others = addHousehold();
    addMember(others, 0, QStringLiteral("Ann"), QStringLiteral("Adams"));
    const qint64 partyGroup = invite(party, smiths, {john});

    QListWidget list;
    GetAdultNames(&list, db(), party, QStringLiteral("*?~"));
    // Mary has no Invitees row, yet she is listed: the names come from the adults of the invited
    // household, not from the invited guests.
    EXPECT_EQ(entries(list), QStringList{QStringLiteral("Smith, John and Mary")});
    // With a party given, the item data is the PartyDetails id instead of the household id.
    EXPECT_EQ(list.item(0)->data(Qt::UserRole).toLongLong(), partyGroup);
}

struct GroupNamesCase {
    const char* name;
    QList<int> invited;   // indexes into the household's members below
    const char* expected;
};

inline void PrintTo(const GroupNamesCase& c, std::ostream* os) { *os << c.name; }

class PartyGroupNamesTest : public PartyListsTest, public ::testing::WithParamInterface<GroupNamesCase> {};

TEST_P(PartyGroupNamesTest, ComposesTheInvitedMembers)
{
    const qint64 party = addParty(QStringLiteral("Bash"), QStringLiteral("2026-08-01"));
    const qint64 group = addHousehold();
    // The order counts, as the table refers to members by position. Index 1 has blanks around its
    // names, and index 4 has a blank first name.
    const QList<qint64> members{addMember(group, 0, QStringLiteral("John"), QStringLiteral("Smith")),
                                addMember(group, 1, QStringLiteral(" Mary "), QStringLiteral("Smith ")),
                                addMember(group, 2, QStringLiteral("Ann"), QStringLiteral("Smith")),
                                addMember(group, 2, QStringLiteral("Tom"), QStringLiteral("Smith")),
                                addMember(group, 2, QStringLiteral("  "), QStringLiteral("Smith"))};
    QList<qint64> guests;
    for (int i : GetParam().invited) guests << members[i];
    const qint64 partyGroup = invite(party, group, guests);
    EXPECT_EQ(GetPartyGroupNames(partyGroup, db()), QString::fromLatin1(GetParam().expected));
}

// For "all", the couple shares one last name, the others follow by first name with commas, and the
// blank one is skipped: "John and Mary Smith and Ann, Tom". In "none" the blank member is the sole
// guest, which gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartyGroupNamesTest,
    ::testing::Values(GroupNamesCase{"all", {0, 1, 2, 3, 4}, "John and Mary Smith and Ann, Tom"},
                      GroupNamesCase{"couple", {0, 1}, "John and Mary Smith"},
                      GroupNamesCase{"children", {2, 3}, "Ann, Tom"},
                      GroupNamesCase{"partner", {1}, "Mary Smith"},
                      GroupNamesCase{"primary", {0, 3}, "John Smith and Tom"},
                      GroupNamesCase{"none", {4}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartyListsTest, PartyGroupNamesWithDifferentLastNamesAndNoLastName)
{
    const qint64 party = addParty(QStringLiteral("Bash"), QStringLiteral("2026-08-01"));
    const qint64 couple = addHousehold();
    const QList<qint64> both{addMember(couple, 0, QStringLiteral("John"), QStringLiteral("Smith")),
                             addMember(couple, 1, QStringLiteral("Mary"), QStringLiteral("Jones"))};
    // Different last names cannot be shared, so both adults get their full names.
    EXPECT_EQ(GetPartyGroupNames(invite(party, couple, both), db()), QStringLiteral("John Smith and Mary Jones"));
    const qint64 lone = addHousehold();
    const qint64 cher = addMember(lone, 0, QStringLiteral("Cher"), QStringLiteral(""));
    // With an empty last name, the blank that separates the two names stays at the end of the
    // result.
    EXPECT_EQ(GetPartyGroupNames(invite(party, lone, {cher}), db()), QStringLiteral("Cher "));
}

} // namespace
