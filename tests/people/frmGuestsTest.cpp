/*
 * Exercises the Family and Friends screen as a user would, choosing entries, typing into fields
 * and leaving them, then compares the widgets, the recorded prompts and the database rows. Tests
 * put rows in first and call open afterwards, because the screen reads them when it loads; rows
 * changed behind an open screen show only after a reload. Prompt answers are queued before the
 * action that asks. Derived fixtures add a household with one child, and parameters for date
 * fields and for fields saved under a lock.
 */
#include "GuestsScreenSupport.h"

#include "ChildrenGrid.h"
#include "CutText.h"
#include "Clock.h"
#include "DateField.h"
#include "ListHelpers.h"
#include "NumberFields.h"
#include "frmAddGuest.h"
#include "frmEMail.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Compared in full, double space included. The person is named by first and last name only,
// although the sample household also has the title "Mr.".
const QString kDeleteQuestion = QStringLiteral(
    "Are you sure that you want to remove John Smith from the list of Family and Friends?  All information about John Smith "
    "will be removed including any significant other or children.");

// Holds the GroupIDs of the sample households, which stay 0 until addSampleHouseholds has run.
class frmGuestsTest : public GuestsScreenTest {
protected:
    // Dates in the locale's own form, as the program takes them at load.
    void SetUp() override
    {
        GuestsScreenTest::SetUp();
        // dateText takes its format from this context, so the formats must be loaded before a test
        // builds a date text.
        context().loadDisplayFormats();
    }
    // A date as the user types it and the screen shows it.
    QString dateText(int year, int month, int day)
    {
        return QLocale().toString(QDate(year, month, day), context().DateFormat());
    }
    // Smith Jr., John and Mary; Smith, John and Jane Doe; adams, Al (placeholder).
    void addSampleHouseholds()
    {
        // The rows go in out of list order: this household is stored first but listed second,
        // after adams. Two primaries share the name John Smith and differ by suffix and partner,
        // so a mix-up between them shows.
        smithJr = addHouseholdRow(db(), QStringLiteral("Family"),
                                  {QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Jr.")});
        addMemberRow(db(), smithJr, 1, {QString(), QStringLiteral("Mary"), QStringLiteral("Smith")});
        smith = addHouseholdRow(db(), QStringLiteral("Friends"), {QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith")});
        addMemberRow(db(), smith, 1, {QString(), QStringLiteral("Jane"), QStringLiteral("Doe")});
        // The lower-case "adams" must still sort before "Smith"; by plain character codes it would
        // come last.
        adams = addHouseholdRow(db(), QStringLiteral("Friends"), {QString(), QStringLiteral("Al"), QStringLiteral("adams")});
        addMemberRow(db(), adams, 1, {QString(), QStringLiteral("Guest Of  Al"), QStringLiteral("adams"), QString(), QStringLiteral("Guest")}, true);
    }
    int placeholders(long groupId)
    {
        // Counts partner rows that only stand for an unnamed guest. 1 means the household has no
        // partner, 0 that the partner is a real person or has no row, and more than 1 would be
        // duplicates.
        return count(db(), QStringLiteral("SELECT count(*) FROM GuestNames WHERE GroupID = ? AND Type = 1 AND GuestOf <> 0"), {qlonglong(groupId)});
    }
    long smithJr = 0, smith = 0, adams = 0;
};

// Squeezed to the screen's least width, the household's birthday, home phone and category
// still show whole.
TEST_F(frmGuestsTest, HouseholdFieldsShowWholeAtTheLeastWidth)
{
    const long group = addHouseholdRow(db(), QStringLiteral("Neighbors"),
                                       {QStringLiteral("Ms."), QStringLiteral("Emily"), QStringLiteral("Clark")});
    db().execute(QStringLiteral("UPDATE GroupIDs SET HPhone = '(555) 790-6577' WHERE GroupID = ?"), {qlonglong(group)});
    db().execute(QStringLiteral("UPDATE GuestNames SET Birthday = '1942-09-28' WHERE GroupID = ?"), {qlonglong(group)});
    open();
    choose(QStringLiteral("Clark, Emily"));
    ASSERT_EQ(edit(QStringLiteral("txtHPhone"))->text(), QStringLiteral("(555) 790-6577"));
    // The layout is settled by running the events before texts are measured. Cut texts are then
    // kept only if their place names one of the three fields, so a cut elsewhere does not fail
    // this test.
    screen->resize(screen->minimumSizeHint().width(), 700);
    QApplication::processEvents();
    QStringList cut;
    for (const test::CutText& c : test::cutTexts(screen.get()))
        for (const char* name : {"dtmBirthday0", "txtHPhone", "cboCategory"})
            if (c.where.contains(QLatin1String(name))) cut.append(test::describe({c}));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(frmGuestsTest, AnEmptyDatabaseShowsTheEmptyState)
{
    open();
    QComboBox* filter = combo(QStringLiteral("cboShowCtgry"));
    EXPECT_EQ(filter->currentText(), QStringLiteral("All"));
    // The item data tells "All" from a category: 1 here, while the empty category carries 0 in a
    // later test.
    EXPECT_EQ(filter->currentData().toInt(), 1);
    EXPECT_GE(filter->findText(QStringLiteral("Family")), 0);
    EXPECT_GE(filter->findText(QStringLiteral("Groom's Friends")), 0);
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(list()->isEnabled());
    for (const char* name : {"txtGName0", "txtGName1", "txtGName2", "txtHPhone"}) EXPECT_FALSE(edit(QLatin1String(name))->isEnabled()) << name;
    EXPECT_FALSE(field<QTabWidget>(QStringLiteral("tabGuestInfo"))->isEnabled());
    // The default of true makes the check fail if the screen never set this button's state at all.
    EXPECT_FALSE(tools.enabled.value(QStringLiteral("btnDelete"), true));
    EXPECT_FALSE(tools.enabled.value(QStringLiteral("btnEMail"), true));
}

TEST_F(frmGuestsTest, TheListIsAlphabeticalWithTheHouseholdsEntryTexts)
{
    addSampleHouseholds();
    open();
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("adams, Al"), QStringLiteral("Smith Jr., John and Mary"),
                                      QStringLiteral("Smith, John and Jane Doe")}));
    EXPECT_EQ(current(), QStringLiteral("adams, Al"));
    // The first entry is selected on opening, and the current GroupID must follow the sorted list,
    // not the order of insertion.
    EXPECT_EQ(screen->CurrentGroupID(), adams);
    EXPECT_TRUE(tools.enabled.value(QStringLiteral("btnDelete")));
    EXPECT_TRUE(tools.enabled.value(QStringLiteral("btnEMail")));

    QComboBox* filter = combo(QStringLiteral("cboShowCtgry"));
    // "Friends" drops the Family household, so Smith Jr. disappears and the other two keep their
    // order.
    selectAsUser(filter, filter->findText(QStringLiteral("Friends")));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("adams, Al"), QStringLiteral("Smith, John and Jane Doe")}));
    // With the list filtered to one category, the household's own category box is expected to be
    // disabled.
    EXPECT_FALSE(combo(QStringLiteral("cboCategory"))->isEnabled());
    // No sample household belongs to "School", so the list is emptied by the filter alone and
    // Delete must be switched off.
    selectAsUser(filter, filter->findText(QStringLiteral("School")));
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(tools.enabled.value(QStringLiteral("btnDelete"), true));
}

TEST_F(frmGuestsTest, ACategoryWithQuotesFiltersTheList)
{
    // Holds both kinds of quote, so a query that pasted the text between either kind would break.
    // The empty prompt list at the end shows that no error was reported.
    const QString club = QStringLiteral("Bob's \"Club\"");
    addHouseholdRow(db(), club, {QString(), QStringLiteral("Bob"), QStringLiteral("Brown")});
    addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("Ann"), QStringLiteral("Lee")});
    open();
    QComboBox* filter = combo(QStringLiteral("cboShowCtgry"));
    selectAsUser(filter, filter->findText(club));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Brown, Bob")});
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(frmGuestsTest, ShowingAHouseholdWithoutPartnerStoresOnePlaceholder)
{
    // Stored without a partner row. Lee sorts before Zorn, so opening the screen shows this
    // household first, and showing it is what adds the placeholder.
    const long lee = addHouseholdRow(db(), QStringLiteral("Family"),
                                     {QStringLiteral("Dr."), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("III")});
    addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("Zed"), QStringLiteral("Zorn")});
    open();
    ASSERT_EQ(screen->CurrentGroupID(), lee);
    const auto row = db().selectOne(QStringLiteral("SELECT GFName, GLName, GCName, GuestOf, GTitle FROM GuestNames WHERE GroupID = ? AND Type = 1"),
                                    {qlonglong(lee)});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(0).toString(), QStringLiteral("Guest Of Dr. Ann"));
    // Here the placeholder's last name includes the suffix, "Lee" plus "III". The add dialog's
    // tests expect the suffix in its own column instead.
    EXPECT_EQ(row->value(1).toString(), QStringLiteral("Lee III"));
    EXPECT_EQ(row->value(2).toString(), QStringLiteral("Guest"));
    EXPECT_EQ(row->value(3).toInt(), 1);
    // The placeholder exists as a row, but on the screen the partner still looks empty and its
    // birthday cannot be edited.
    EXPECT_EQ(edit(QStringLiteral("txtAGName0"))->text(), QString());
    EXPECT_FALSE(field<DateField>(QStringLiteral("dtmBirthday1"))->isEnabled());

    // Going to Zorn and back shows Lee a second time; the existing placeholder must be found and
    // not added again.
    list()->setCurrentRow(1);
    list()->setCurrentRow(0);
    EXPECT_EQ(placeholders(lee), 1);
}

TEST_F(frmGuestsTest, DeleteAsksByNameAndRemovesEverythingThatHangsOnTheHousehold)
{
    addSampleHouseholds();
    // The partner's GuestID is read now because it is needed for an invitation of their own, next
    // to the primary person's.
    const long partner = long(db().scalar(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = ? AND Type = 1"), {qlonglong(smith)}).toLongLong());
    const long child = addMemberRow(db(), smith, 2, {QString(), QStringLiteral("Tim"), QStringLiteral("Smith")});
    const long party = addParty(db(), QStringLiteral("Picnic"));
    invite(db(), party, smith, primaryOf(db(), smith), true);
    invite(db(), party, smith, partner, false);
    // Birthdays rows are keyed by GuestID and Anniversaries rows by GroupID, so the deletion has
    // to reach the members' rows as well as the household's.
    db().execute(QStringLiteral("INSERT INTO Birthdays (GuestID, Birthday) VALUES (?, '2026-03-01')"), {qlonglong(child)});
    db().execute(QStringLiteral("INSERT INTO Anniversaries (GroupID, Anniversary) VALUES (?, '2026-03-01')"), {qlonglong(smith)});
    open();
    choose(QStringLiteral("Smith, John and Jane Doe"));

    // The first round answers No and must leave all three entries in place; only the second round
    // deletes.
    promptStandIn.answers.enqueue(No);
    screen->Delete();
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].text, kDeleteQuestion);
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Question);
    EXPECT_EQ(promptStandIn.calls[0].defaultButton, Yes);
    EXPECT_EQ(list()->count(), 3);

    promptStandIn.answers.enqueue(Yes);
    screen->Delete();
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("adams, Al"), QStringLiteral("Smith Jr., John and Mary")}));
    // The deleted entry was the last of three, at index 2, so the selection falls back to the new
    // last entry at index 1.
    EXPECT_EQ(current(), QStringLiteral("Smith Jr., John and Mary"));
    for (const char* table : {"GroupIDs", "GuestNames", "PartyDetails", "Anniversaries"})
        EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM %1 WHERE GroupID = ?").arg(QLatin1String(table)), {qlonglong(smith)}), 0) << table;
    // Only this household was invited to the party, so the party must end up with no invitees at
    // all.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Invitees WHERE PartyID = ?"), {qlonglong(party)}), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Birthdays")), 0);
}

TEST_F(frmGuestsTest, AnsweringNoKeepsThePendingNameRebuild)
{
    addSampleHouseholds();
    open();
    choose(QStringLiteral("Smith, John and Jane Doe"));
    // A changed street marks the formal names for a rebuild but not the casual ones. That gives
    // the declined deletion a pending flag to preserve.
    ASSERT_TRUE(typeAndLeave(field<QWidget>(QStringLiteral("txtGAddress0")), QStringLiteral("1 Main St")));
    ASSERT_TRUE(screen->FormalNamesChanged());
    ASSERT_FALSE(screen->CasualNamesChanged());
    // If the flag were dropped before the question is answered, the household would stay while its
    // texts were never rebuilt.
    promptStandIn.answers.enqueue(No);
    screen->Delete();
    EXPECT_TRUE(screen->FormalNamesChanged());
}

TEST_F(frmGuestsTest, DeletingTheLastHouseholdEmptiesTheScreen)
{
    addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("John"), QStringLiteral("Smith")});
    open();
    promptStandIn.answers.enqueue(Yes);
    // No neighbour is left to select, so the screen must return to its empty state, with the
    // fields cleared as well as the list.
    screen->Delete();
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_EQ(edit(QStringLiteral("txtGName0"))->text(), QString());
    EXPECT_FALSE(tools.enabled.value(QStringLiteral("btnDelete"), true));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM GroupIDs")), 0);
}

TEST_F(frmGuestsTest, RenamingTheLastNameCarriesToExactMatchesOnly)
{
    const long group = addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("John"), QStringLiteral("Smith")});
    // The partner's "smith" differs only in case and the child Sue's "Smith-Jones" only begins
    // with the old name. Neither is an exact match, so both must stay when Smith becomes Smyth.
    const long partner = addMemberRow(db(), group, 1, {QString(), QStringLiteral("Mary"), QStringLiteral("smith")});
    const long tim = addMemberRow(db(), group, 2, {QString(), QStringLiteral("Tim"), QStringLiteral("Smith")});
    const long sue = addMemberRow(db(), group, 2, {QString(), QStringLiteral("Sue"), QStringLiteral("Smith-Jones")});
    open();
    ASSERT_TRUE(typeAndLeave(edit(QStringLiteral("txtGName1")), QStringLiteral("Smyth")));
    EXPECT_EQ(guestText(primaryOf(db(), group), "GLName"), QStringLiteral("Smyth"));
    EXPECT_EQ(guestText(tim, "GLName"), QStringLiteral("Smyth"));
    EXPECT_EQ(guestText(sue, "GLName"), QStringLiteral("Smith-Jones"));
    EXPECT_EQ(guestText(partner, "GLName"), QStringLiteral("smith"));
    // Once the last names differ, the entry spells out the partner's: "Mary smith", not just
    // "Mary".
    EXPECT_EQ(current(), QStringLiteral("Smyth, John and Mary smith"));
}

TEST_F(frmGuestsTest, APrimaryPersonWithoutNamesIsRefusedAndKeepsTheScreenOpen)
{
    addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("John"), QStringLiteral("Smith")});
    open();
    // Emptying the first name is accepted because "Smith" remains. Emptying the last name as well
    // would leave no name, so that second step is the one refused.
    ASSERT_TRUE(typeAndLeave(edit(QStringLiteral("txtGName0")), QString()));
    ASSERT_FALSE(typeAndLeave(edit(QStringLiteral("txtGName1")), QString()));
    ASSERT_FALSE(promptStandIn.calls.isEmpty());
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("A person must have at least a first name or a last name!"));
    EXPECT_EQ(promptStandIn.calls.last().icon, MsgIcon::Information);
    // commitPending returns false while the refused field is unresolved, which is what keeps the
    // screen from closing.
    EXPECT_FALSE(screen->commitPending());
    // Group 1 is the only household, the first row in a new database. Its stored last name must
    // survive the refusal.
    EXPECT_EQ(guestText(primaryOf(db(), 1), "GLName"), QStringLiteral("Smith"));
}

TEST_F(frmGuestsTest, RemovingAPartnerWithInvitationsAsksFirst)
{
    addSampleHouseholds();
    const long partner = long(db().scalar(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = ? AND Type = 1"), {qlonglong(smith)}).toLongLong());
    invite(db(), addParty(db(), QStringLiteral("Picnic")), smith, partner, false);   // not the primary invitee
    open();
    choose(QStringLiteral("Smith, John and Jane Doe"));
    // clear only changes the text. With the last name already blank, emptying the first name
    // leaves the partner without any name and so brings up the question.
    edit(QStringLiteral("txtAGName1"))->clear();
    promptStandIn.answers.enqueue(No);
    EXPECT_FALSE(typeAndLeave(edit(QStringLiteral("txtAGName0")), QString()));
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].text,
              QStringLiteral("A person requires at least a first name or a last name.  This person has been invited to some of your "
                             "parties.  You will lose all RSVP and gift information about this person.  Do you want to continue?"));
    EXPECT_EQ(guestText(partner, "GFName"), QStringLiteral("Jane"));

    promptStandIn.answers.enqueue(Yes);
    // The field is still blank after the No, so leaving it again without typing asks the same
    // question, now answered with Yes.
    EXPECT_TRUE(leave(edit(QStringLiteral("txtAGName0"))));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM GuestNames WHERE GuestID = ?"), {qlonglong(partner)}), 0);
    // The removed person is replaced at once by a placeholder, so the household keeps exactly one
    // partner row.
    EXPECT_EQ(placeholders(smith), 1);
    // An entry rebuilt beside a placeholder ends in a space, and the comparison is exact. The same
    // kind of entry has no trailing space when the list is first loaded.
    EXPECT_EQ(current(), QStringLiteral("Smith, John "));
}

TEST_F(frmGuestsTest, ASuffixRenamesTheEntryAndThePlaceholder)
{
    const long group = addHouseholdRow(db(), QStringLiteral("Family"), {QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith")});
    open();
    ASSERT_EQ(current(), QStringLiteral("Smith, John"));
    // The suffix changes two texts: the list entry, and the placeholder's last name, which becomes
    // "Smith Jr.".
    ASSERT_TRUE(typeAndLeave(combo(QStringLiteral("cboSuffix0")), QStringLiteral("Jr.")));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Smith Jr., John ")});
    EXPECT_EQ(current(), QStringLiteral("Smith Jr., John "));
    // The title goes into the placeholder's first name, "Guest Of Dr. John", so the row has to be
    // rebuilt for a title as well.
    ASSERT_TRUE(typeAndLeave(combo(QStringLiteral("cboTitle0")), QStringLiteral("Dr.")));
    const auto placeholder = db().selectOne(QStringLiteral("SELECT GFName, GLName FROM GuestNames WHERE GroupID = ? AND Type = 1"), {qlonglong(group)});
    EXPECT_EQ(placeholder->value(0).toString(), QStringLiteral("Guest Of Dr. John"));
    EXPECT_EQ(placeholder->value(1).toString(), QStringLiteral("Smith Jr."));
    EXPECT_EQ(guestText(primaryOf(db(), group), "GSuffix"), QStringLiteral("Jr."));
}

TEST_F(frmGuestsTest, EmailOpensTheComposerOnTheFamilyAddresses)
{
    addSampleHouseholds();
    open();
    // Starts at -1 so that the check fails if another kind of dialog appears. The dialog is closed
    // in either case, as email would otherwise not return.
    int shownTab = -1;
    whenModal([&shownTab](QWidget* dialog) {
        auto* composer = qobject_cast<frmEMail*>(dialog);
        if (composer) shownTab = composer->tabEMail->currentIndex();
        dialog->close();
    });
    screen->email();
    EXPECT_EQ(shownTab, int(frmEMail::FamilyAndFriends));
}

TEST_F(frmGuestsTest, APlaceholderTurnedIntoAPersonTakesALastNameWithoutTheSuffix)
{
    const long lee = addHouseholdRow(db(), QStringLiteral("Family"),
                                     {QStringLiteral("Dr."), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("III")});
    open();
    // Typing a first name turns the placeholder into a person in the same row: GuestOf drops to 0,
    // GCName becomes "Bob", and the last name goes from "Lee III" to "Lee".
    ASSERT_TRUE(typeAndLeave(edit(QStringLiteral("txtAGName0")), QStringLiteral("Bob")));
    const auto row = db().selectOne(QStringLiteral("SELECT GFName, GLName, GCName, GuestOf FROM GuestNames WHERE GroupID = ? AND Type = 1"),
                                    {qlonglong(lee)});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(0).toString(), QStringLiteral("Bob"));
    EXPECT_EQ(row->value(1).toString(), QStringLiteral("Lee"));
    EXPECT_EQ(row->value(2).toString(), QStringLiteral("Bob"));
    EXPECT_EQ(row->value(3).toInt(), 0);
    EXPECT_EQ(edit(QStringLiteral("txtAGName1"))->text(), QStringLiteral("Lee"));
    // The suffix belongs to Ann alone. Both last names are "Lee", so the entry gives the partner
    // by first name only.
    EXPECT_EQ(current(), QStringLiteral("Lee III, Ann and Bob"));
}

TEST_F(frmGuestsTest, EditingOnlyTheStreetRebuildsTheFormalTextsButNotTheCasualOnes)
{
    addSampleHouseholds();
    open();
    choose(QStringLiteral("Smith, John and Jane Doe"));
    const long family = context().FamilyAndFriendsPartyID();
    // OR IGNORE because the household may already have its row in this party; the test only needs
    // one to exist.
    db().execute(QStringLiteral("INSERT OR IGNORE INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {qlonglong(family), qlonglong(smith)});
    // These markers are written behind the screen's back after the household is chosen, so a later
    // rebuild is visible as a text that is no longer "stale".
    db().execute(QStringLiteral("UPDATE PartyDetails SET FormalLabel = 'stale', CasualLabel = 'stale' WHERE GroupID = ?"), {qlonglong(smith)});
    db().execute(QStringLiteral("UPDATE GroupIDs SET Label = 'stale', LookUp = 'stale' WHERE GroupID = ?"), {qlonglong(smith)});

    QWidget* street = field<QWidget>(QStringLiteral("txtGAddress0"));
    street->setFocus();
    typeInto(street, QStringLiteral("1 Main St"));
    // Saving the field stores the address and raises the flag; the texts themselves are rebuilt
    // when the household is left.
    ASSERT_TRUE(SaveOnLeave::commitFocused(screen.get()));
    EXPECT_TRUE(screen->FormalNamesChanged());
    EXPECT_FALSE(screen->CasualNamesChanged());
    // Moving to another household is the step that acts on the flags, so the markers are read only
    // after it.
    choose(QStringLiteral("adams, Al"));

    const auto row = db().selectOne(QStringLiteral("SELECT Address, Label, LookUp FROM GroupIDs WHERE GroupID = ?"), {qlonglong(smith)});
    EXPECT_EQ(row->value(0).toString(), QStringLiteral("1 Main St"));
    EXPECT_NE(row->value(1).toString(), QStringLiteral("stale"));
    EXPECT_NE(row->value(2).toString(), QStringLiteral("stale"));
    const auto texts = db().selectOne(QStringLiteral("SELECT FormalLabel, CasualLabel FROM PartyDetails WHERE GroupID = ? AND PartyID = ?"),
                                      {qlonglong(smith), qlonglong(family)});
    EXPECT_NE(texts->value(0).toString(), QStringLiteral("stale"));
    // The casual label must still hold the marker, which proves that the casual texts were skipped
    // and not merely rebuilt to the same words.
    EXPECT_EQ(texts->value(1).toString(), QStringLiteral("stale"));
}

TEST_F(frmGuestsTest, AddressContactAndCategoryFieldsAreStoredAsTheyAreLeft)
{
    addSampleHouseholds();
    open();
    choose(QStringLiteral("Smith, John and Jane Doe"));
    // The fields treat spaces differently: the city is stored without its leading space, the state
    // keeps its trailing one, and the phone is trimmed at both ends.
    ASSERT_TRUE(typeAndLeave(combo(QStringLiteral("cboCity")), QStringLiteral(" Springfield")));
    ASSERT_TRUE(typeAndLeave(combo(QStringLiteral("cboState")), QStringLiteral("TX ")));
    ASSERT_TRUE(typeAndLeave(combo(QStringLiteral("cboCategory")), QStringLiteral("Bob's \"Club\"")));
    ASSERT_TRUE(typeAndLeave(edit(QStringLiteral("txtPhone0")), QStringLiteral(" 555-1234 ")));
    const auto row = db().selectOne(QStringLiteral("SELECT City, State, Category FROM GroupIDs WHERE GroupID = ?"), {qlonglong(smith)});
    EXPECT_EQ(row->value(0).toString(), QStringLiteral("Springfield"));
    EXPECT_EQ(row->value(1).toString(), QStringLiteral("TX "));
    EXPECT_EQ(row->value(2).toString(), QStringLiteral("Bob's \"Club\""));
    EXPECT_EQ(guestText(primaryOf(db(), smith), "WPhone"), QStringLiteral("555-1234"));
    // A category typed for a household must become available in the filter without reopening the
    // screen.
    EXPECT_GE(combo(QStringLiteral("cboShowCtgry"))->findText(QStringLiteral("Bob's \"Club\"")), 0);
    // The box offers the city as it was typed, with the leading space, although the stored value
    // is trimmed.
    EXPECT_GE(combo(QStringLiteral("cboCity"))->findText(QStringLiteral(" Springfield")), 0);
}

TEST_F(frmGuestsTest, ABirthdayFieldRewritesTheYearlyRowsAndShowsTheAgeInWholeYears)
{
    // The expected rows and ages below are all worked out from 10 June 2025.
    Clock::setFixed(QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
    const long group = addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("John"), QStringLiteral("Smith")});
    const long john = primaryOf(db(), group);
    // This year's birthday is already past and marked as called, so a rewrite for a new date must
    // leave the row alone.
    db().execute(QStringLiteral("INSERT INTO Birthdays (GuestID, Birthday, Called) VALUES (?, '2025-02-02', 1)"), {qlonglong(john)});
    db().execute(QStringLiteral("UPDATE GuestNames SET Birthday = '1980-02-02' WHERE GuestID = ?"), {qlonglong(john)});
    open();
    auto* birthday = field<DateField>(QStringLiteral("dtmBirthday0"));
    ASSERT_TRUE(typeAndLeave(birthday, dateText(1980, 2, 2)));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Birthdays")), 1);   // same date: nothing rewritten

    // On 10 June the new date, 20 June, is still ahead, so the next yearly row falls in 2025 with
    // Called at 0. The age stays 44 because the 45th birthday is ten days away.
    ASSERT_TRUE(typeAndLeave(birthday, dateText(1980, 6, 20)));
    EXPECT_EQ(guestText(john, "Birthday"), QStringLiteral("1980-06-20"));
    QStringList rows;
    for (const auto& r : db().select(QStringLiteral("SELECT Birthday, Called FROM Birthdays ORDER BY Birthday")))
        rows.append(r.value(0).toString() + QLatin1Char('/') + r.value(1).toString());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("2025-02-02/1"), QStringLiteral("2025-06-20/0")}));
    EXPECT_EQ(field<IntField>(QStringLiteral("lngAge0"))->text(), QStringLiteral("44"));

    // 5 January has already passed by 10 June 2025, so the next anniversary row falls in 2026.
    ASSERT_TRUE(typeAndLeave(field<DateField>(QStringLiteral("dtmAnniversary")), dateText(2000, 1, 5)));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Anniversary FROM Anniversaries WHERE GroupID = ?"), {qlonglong(group)}).toString(),
              QStringLiteral("2026-01-05"));
}

TEST_F(frmGuestsTest, AltUpAndDownWriteTheFocusedFieldAndMoveTheSelection)
{
    addSampleHouseholds();
    open();
    QLineEdit* phone = edit(QStringLiteral("txtHPhone"));
    phone->setFocus();
    typeInto(phone, QStringLiteral("555-0100"));
    // adams, at index 0, is the household being edited. The phone must be written to it before the
    // selection moves on to index 1.
    pressKey(phone, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(current(), QStringLiteral("Smith Jr., John and Mary"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT HPhone FROM GroupIDs WHERE GroupID = ?"), {qlonglong(adams)}).toString(),
              QStringLiteral("555-0100"));
    EXPECT_TRUE(phone->hasFocus());
    // The first press reaches the last entry at index 2 and the second has nowhere to go. The Up
    // that follows must therefore land on index 1, which shows that the extra press was not
    // remembered.
    pressKey(phone, Qt::Key_Down, Qt::AltModifier);
    pressKey(phone, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(current(), QStringLiteral("Smith, John and Jane Doe"));
    pressKey(phone, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(current(), QStringLiteral("Smith Jr., John and Mary"));
}

TEST_F(frmGuestsTest, OpeningTheFilterReloadsItAndFallsBackToAll)
{
    addSampleHouseholds();
    open();
    QComboBox* filter = combo(QStringLiteral("cboShowCtgry"));
    selectAsUser(filter, filter->findText(QStringLiteral("Friends")));
    ASSERT_EQ(list()->count(), 2);
    db().execute(QStringLiteral("UPDATE GroupIDs SET Category = 'Neighbors' WHERE GroupID = ?"), {qlonglong(smith)});
    // Opening the popup is what reloads the filter. "Friends" still has adams in it, so the choice
    // stays and only the moved household leaves the list.
    filter->showPopup();
    filter->hidePopup();
    EXPECT_EQ(filter->currentText(), QStringLiteral("Friends"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("adams, Al")});

    db().execute(QStringLiteral("UPDATE GroupIDs SET Category = 'Neighbors' WHERE Category = 'Friends'"));
    // A category can be offered without any household in it, so "Friends" must leave both GroupIDs
    // and Picklists before the filter has to give it up.
    db().execute(QStringLiteral("DELETE FROM Picklists WHERE Value = 'Friends'"));
    filter->showPopup();
    filter->hidePopup();
    EXPECT_EQ(filter->currentText(), QStringLiteral("All"));
    EXPECT_EQ(list()->count(), 3);
}

TEST_F(frmGuestsTest, ThePartnersBirthdayIsKeyedByThePartner)
{
    addSampleHouseholds();
    open();
    choose(QStringLiteral("Smith, John and Jane Doe"));
    const long partner = long(db().scalar(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = ? AND Type = 1"), {qlonglong(smith)}).toLongLong());
    ASSERT_TRUE(typeAndLeave(field<DateField>(QStringLiteral("dtmBirthday1")), dateText(1982, 8, 1)));
    EXPECT_EQ(guestText(partner, "Birthday"), QStringLiteral("1982-08-01"));
    // This test sets no clock of its own. The row for 1 August 2026 and the age of 43 fit a
    // current date between those two birthdays, after 1 August 2025 and before 1 August 2026.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Birthdays WHERE GuestID = ? AND Birthday = '2026-08-01'"), {qlonglong(partner)}), 1);
    EXPECT_EQ(field<IntField>(QStringLiteral("lngAge1"))->text(), QStringLiteral("43"));
}

TEST_F(frmGuestsTest, EachMembersPhonesAreStoredOnThatMember)
{
    addSampleHouseholds();
    open();
    choose(QStringLiteral("Smith, John and Jane Doe"));
    // The members' list and their phone fields are used on the tab with index 2. The list shows
    // the two adults, with John first.
    field<QTabWidget>(QStringLiteral("tabGuestInfo"))->setCurrentIndex(2);
    auto* members = field<QListWidget>(QStringLiteral("lstFamily"));
    ASSERT_EQ(members->count(), 2);
    EXPECT_EQ(members->item(0)->text(), QStringLiteral("John"));
    ASSERT_TRUE(typeAndLeave(edit(QStringLiteral("txtPhone0")), QStringLiteral("111")));
    // Both members share the one phone field, so the selected member decides whose row is written.
    // John's "111" must survive when "222" is typed for Jane.
    members->setCurrentRow(1);
    ASSERT_TRUE(typeAndLeave(edit(QStringLiteral("txtPhone0")), QStringLiteral("222")));
    const long partner = members->item(1)->data(Qt::UserRole).toLongLong();
    EXPECT_EQ(guestText(primaryOf(db(), smith), "WPhone"), QStringLiteral("111"));
    EXPECT_EQ(guestText(partner, "WPhone"), QStringLiteral("222"));
}

// Opens the screen on a household with one child, Tim, born 5 March 2010, and brings the
// children's tab to the front. The widget pointers belong to the screen that SetUp opened and end
// with it.
class ChildrenTest : public frmGuestsTest {
protected:
    void SetUp() override
    {
        frmGuestsTest::SetUp();
        group = addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("John"), QStringLiteral("Smith")});
        tim = addMemberRow(db(), group, 2, {QString(), QStringLiteral("Tim"), QStringLiteral("Smith")});
        // Written before open, so the grid loads with the birthday already in its cell.
        db().execute(QStringLiteral("UPDATE GuestNames SET Birthday = '2010-03-05' WHERE GuestID = ?"), {qlonglong(tim)});
        open();
        field<QTabWidget>(QStringLiteral("tabGuestInfo"))->setCurrentIndex(1);
        grid = field<QTableWidget>(QStringLiteral("vsfChildren"));
        editor = field<DateField>(QStringLiteral("dtmCBDay"));
        children = field<ChildrenGrid>(QString());
        // The loop ends on the last ChildrenGrid under the screen, found by type and not by name.
        for (ChildrenGrid* c : screen->findChildren<ChildrenGrid*>()) children = c;
    }
    // The grid's own text editor while a cell is being edited.
    QLineEdit* cellEditor()
    {
        // The birthday field is itself a line edit, so it is left out by comparison, and hidden
        // editors are skipped. The result is null when no cell is being edited.
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e != editor && e->isVisible()) return e;
        return nullptr;
    }
    long group = 0, tim = 0;
    QTableWidget* grid = nullptr;
    DateField* editor = nullptr;
    ChildrenGrid* children = nullptr;
};

TEST_F(ChildrenTest, TheBirthdayOverlayRestoresOnEscapeAndStoresOnEnter)
{
    ASSERT_EQ(grid->rowCount(), 1);
    // Making the Birthday cell current is enough to show the date field over it, filled with the
    // cell's date.
    grid->setCurrentCell(0, ChildrenGrid::Birthday);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), dateText(2010, 3, 5));

    editor->setText(dateText(2011, 4, 6));
    // Esc must drop the typed date in the field, the cell and the database alike.
    pressKey(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(grid->item(0, ChildrenGrid::Birthday)->text(), dateText(2010, 3, 5));
    EXPECT_EQ(guestText(tim, "Birthday"), QStringLiteral("2010-03-05"));

    // Setting the same current cell again would change nothing, so the test steps to another
    // column first to have the date field shown again.
    grid->setCurrentCell(0, ChildrenGrid::FirstName);
    grid->setCurrentCell(0, ChildrenGrid::Birthday);
    editor->setText(dateText(2011, 4, 6));
    pressKey(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(guestText(tim, "Birthday"), QStringLiteral("2011-04-06"));
    // Enter stores the date and moves one step on to the Age column, whose text must already
    // follow from the new date.
    EXPECT_EQ(grid->currentColumn(), int(ChildrenGrid::Age));
    // 15 years from 6 April 2011 holds for a current date from 6 April 2026 up to the day before
    // the next birthday.
    EXPECT_EQ(grid->item(0, ChildrenGrid::Age)->text(), QStringLiteral("15"));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Birthdays WHERE GuestID = ?"), {qlonglong(tim)}), 1);
    EXPECT_TRUE(screen->FormalNamesChanged());
}

TEST_F(ChildrenTest, ClosingWritesABirthdayBeingTyped)
{
    grid->setCurrentCell(0, ChildrenGrid::Birthday);
    editor->setText(dateText(2012, 12, 24));
    // The date field is still open and neither Enter nor a focus change has happened, so
    // commitPending itself has to write the text.
    EXPECT_TRUE(screen->commitPending());
    EXPECT_EQ(guestText(tim, "Birthday"), QStringLiteral("2012-12-24"));
}

TEST_F(ChildrenTest, ANamelessChildIsRefused)
{
    // The last name is blanked in the grid first, because a first name may be empty as long as a
    // last name is there.
    grid->item(0, ChildrenGrid::LastName)->setText(QStringLiteral(" "));
    // A refused check returns false, warns and writes nothing: the database still has "Tim".
    EXPECT_FALSE(children->commitCheck(0, ChildrenGrid::FirstName, QStringLiteral("  ")));
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("A child must have a first name or a last name."));
    EXPECT_EQ(promptStandIn.calls.last().icon, MsgIcon::Warning);
    EXPECT_EQ(guestText(tim, "GFName"), QStringLiteral("Tim"));

    grid->item(0, ChildrenGrid::LastName)->setText(QStringLiteral("Smith"));
    // With "Smith" back in the row the empty first name is accepted and stored. An accepted check
    // also writes the value, trimmed, as the title shows.
    EXPECT_TRUE(children->commitCheck(0, ChildrenGrid::FirstName, QString()));
    EXPECT_EQ(guestText(tim, "GFName"), QString());
    EXPECT_TRUE(children->commitCheck(0, ChildrenGrid::Title, QStringLiteral(" Master ")));
    EXPECT_EQ(guestText(tim, "GTitle"), QStringLiteral("Master"));
}

TEST_F(ChildrenTest, AHeaderClickSortsTheRowsShownOnly)
{
    db().execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName, Birthday) VALUES (?, 2, 'Amy', 'Smith', '2015-01-01')"),
                 {qlonglong(group)});
    // Amy was inserted directly into the database, so the grid has to load again to show her.
    children->load(group);
    ASSERT_EQ(grid->rowCount(), 2);
    QHeaderView* header = grid->horizontalHeader();
    header->setSortIndicator(ChildrenGrid::Birthday, Qt::DescendingOrder);
    // The signal stands in for a mouse click, and the indicator set just before gives the order.
    // By birthday descending, Amy (2015) comes before Tim (2010); by first name descending, Tim
    // comes before Amy.
    emit header->sectionClicked(ChildrenGrid::Birthday);
    EXPECT_EQ(grid->item(0, ChildrenGrid::FirstName)->text(), QStringLiteral("Amy"));
    header->setSortIndicator(ChildrenGrid::FirstName, Qt::DescendingOrder);
    emit header->sectionClicked(ChildrenGrid::FirstName);
    EXPECT_EQ(grid->item(0, ChildrenGrid::FirstName)->text(), QStringLiteral("Tim"));
    // Sorting moves whole rows on the screen; Tim's stored birthday must not end up on another
    // child.
    EXPECT_EQ(guestText(tim, "Birthday"), QStringLiteral("2010-03-05"));
}

TEST_F(ChildrenTest, ARefusedNameReopensTheCellsEditorOnItsOldText)
{
    // Without a last name, a blank first name is the edit that leaves the child nameless.
    grid->item(0, ChildrenGrid::LastName)->setText(QString());
    const QModelIndex first = grid->model()->index(0, ChildrenGrid::FirstName);
    grid->setCurrentIndex(first);
    grid->edit(first);
    QLineEdit* typed = cellEditor();
    ASSERT_TRUE(typed);
    typed->setText(QStringLiteral(" "));
    // A delegate reports a finished edit in this order: first the data, then the closing of its
    // editor. The refusal happens in the first step, so the reopening has to survive the second.
    emit grid->itemDelegate()->commitData(typed);
    emit grid->itemDelegate()->closeEditor(typed);
    // Pending events run before the test looks for an editor again, so that a closed one is not
    // mistaken for the reopened one.
    QApplication::processEvents();
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("A child must have a first name or a last name."));
    EXPECT_EQ(grid->item(0, ChildrenGrid::FirstName)->text(), QStringLiteral("Tim"));
    QLineEdit* reopened = cellEditor();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->text(), QStringLiteral("Tim"));
    EXPECT_EQ(guestText(tim, "GFName"), QStringLiteral("Tim"));
}

TEST_F(ChildrenTest, AddAndDeleteChildren)
{
    auto* add = screen->findChild<LinkLabel*>(QStringLiteral("lblAdd0"));
    auto* remove = screen->findChild<LinkLabel*>(QStringLiteral("lblDelete0"));
    emit add->clicked();
    // The new child is added below Tim with the household's last name already filled in, and the
    // current cell is its title, ready for typing.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), int(ChildrenGrid::Title));
    // The grid keeps each child's key in its GuestID column, which is how the test finds the new
    // row in the database.
    const long added = grid->item(1, ChildrenGrid::GuestID)->text().toLong();
    EXPECT_EQ(guestText(added, "GLName"), QStringLiteral("Smith"));
    // Removing the last name leaves the new child without any name, so the next Add must be
    // refused and the row count stay at 2.
    grid->item(1, ChildrenGrid::LastName)->setText(QString());

    emit add->clicked();
    EXPECT_EQ(promptStandIn.lastText(),
              QStringLiteral("You must enter at least a child's first name or last name before you can add another child."));
    EXPECT_EQ(grid->rowCount(), 2);

    db().execute(QStringLiteral("INSERT INTO Birthdays (GuestID, Birthday) VALUES (?, '2026-03-05')"), {qlonglong(tim)});
    // Row 0 is deleted twice: first Tim, then the added child, which has moved up into his place.
    grid->setCurrentCell(0, ChildrenGrid::FirstName);
    emit remove->clicked();
    grid->setCurrentCell(0, ChildrenGrid::FirstName);
    emit remove->clicked();
    EXPECT_EQ(grid->rowCount(), 0);
    // With no child left there is nothing to delete, so the link must switch itself off.
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM GuestNames WHERE Type = 2")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Birthdays")), 0);
}

TEST_F(frmGuestsTest, AddListsTheNewHouseholdAndSetsBothNameFlags)
{
    open();
    // Set up before Add, which waits for the dialog. The names and the category are filled in and
    // OK is clicked from inside it.
    whenModal([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("txtGFName"))->setText(QStringLiteral("John"));
        dialog->findChild<QComboBox*>(QStringLiteral("cboGLName"))->setEditText(QStringLiteral("Smith"));
        dialog->findChild<QComboBox*>(QStringLiteral("cboCategory"))->setEditText(QStringLiteral("Family"));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdButton0"))->click();
    });
    screen->Add();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Smith, John")});
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(edit(QStringLiteral("txtGName0"))->isEnabled());
    EXPECT_TRUE(tools.enabled.value(QStringLiteral("btnDelete")));
    // A new household has no texts yet, so both the formal and the casual names must be marked for
    // building.
    EXPECT_TRUE(screen->FormalNamesChanged());
    EXPECT_TRUE(screen->CasualNamesChanged());
    const long group = screen->CurrentGroupID();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Category FROM GroupIDs WHERE GroupID = ?"), {qlonglong(group)}).toString(),
              QStringLiteral("Family"));
    // No partner was entered, so the household must have its placeholder, and only one even though
    // the screen also shows the household.
    EXPECT_EQ(placeholders(group), 1);

    EXPECT_TRUE(screen->commitPending());   // closing builds the new household's texts
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT LookUp FROM GroupIDs WHERE GroupID = ?"), {qlonglong(group)}).isNull());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM PartyDetails WHERE GroupID = ? AND PartyID = ?"),
                    {qlonglong(group), qlonglong(context().FamilyAndFriendsPartyID())}),
              1);
}

// The current Birthday cell opens its date field again after Esc, by a click, a double-click
// or a key, as the cell's own editor would.
TEST_F(ChildrenTest, TheCurrentBirthdayCellReopensByClickDoubleClickAndKey)
{
    // The grid needs the focus before the key tests, since a key press has to reach the grid and
    // not the hidden date field.
    grid->setFocus();
    grid->setCurrentCell(0, ChildrenGrid::Birthday);
    ASSERT_TRUE(editor->isVisible());
    const QPoint cell = grid->visualRect(grid->model()->index(0, ChildrenGrid::Birthday)).center();
    auto escape = [&] {
        pressKey(editor, Qt::Key_Escape);
        // A failed ASSERT in a lambda leaves only the lambda, and the test itself goes on.
        ASSERT_FALSE(editor->isVisible());
    };
    escape();
    // The current cell does not change here, so no move of the selection can open the field; the
    // click alone has to do it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    EXPECT_TRUE(editor->isVisible());
    escape();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    EXPECT_TRUE(editor->isVisible());
    escape();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_1);
    EXPECT_TRUE(editor->isVisible());
    // Typing a character starts a new text in place of the old date, as the exact match with "1"
    // requires.
    EXPECT_EQ(editor->text(), QStringLiteral("1"));   // the key was the first keystroke
    escape();
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(grid->currentColumn(), int(ChildrenGrid::Birthday));
}

// A birthday being typed is written by the commands that first have the focused field write
// itself: Alt+Down, Alt+Up and Add.
TEST_F(ChildrenTest, ABirthdayBeingTypedSurvivesAltDownAltUpAndAdd)
{
    addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("Zed"), QStringLiteral("Young")});
    // The second household was added behind the open screen, so the screen is destroyed and opened
    // again to list it. That is why the lambda below fetches grid and editor anew.
    screen.reset();
    open();
    auto* tabs = field<QTabWidget>(QStringLiteral("tabGuestInfo"));
    auto typeBirthday = [&](const QString& date) {
        tabs->setCurrentIndex(1);
        grid = field<QTableWidget>(QStringLiteral("vsfChildren"));
        editor = field<DateField>(QStringLiteral("dtmCBDay"));
        grid->setFocus();
        // Passing through another column makes the move to Birthday a real change of cell, which
        // shows the date field.
        grid->setCurrentCell(0, ChildrenGrid::FirstName);
        grid->setCurrentCell(0, ChildrenGrid::Birthday);
        ASSERT_TRUE(editor->hasFocus());
        // The old date is removed first so that the keys typed next make up the whole text.
        editor->selectAll();
        editor->del();
        typeInto(editor, date);
    };
    ASSERT_EQ(current(), QStringLiteral("Smith, John"));
    typeBirthday(dateText(2011, 4, 6));
    // The key arrives while the date is still being typed. It must be written to Tim before the
    // list moves on to Young and the grid is loaded for that household.
    pressKey(editor, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(guestText(tim, "Birthday"), QStringLiteral("2011-04-06"));
    EXPECT_EQ(current(), QStringLiteral("Young, Zed"));

    // The date field may have gone with the household, so the key goes to whichever widget has the
    // focus, or to the screen if none has.
    pressKey(QApplication::focusWidget() ? QApplication::focusWidget() : screen.get(), Qt::Key_Up, Qt::AltModifier);
    ASSERT_EQ(current(), QStringLiteral("Smith, John"));
    typeBirthday(dateText(2012, 5, 7));
    pressKey(editor, Qt::Key_Up, Qt::AltModifier);   // the first entry: nothing moves, the field still writes
    EXPECT_EQ(guestText(tim, "Birthday"), QStringLiteral("2012-05-07"));

    typeBirthday(dateText(2013, 6, 8));
    whenModal([](QWidget* dialog) { dialog->close(); });   // the add dialog is cancelled
    // The dialog is cancelled and adds nobody, but the date must already have been written before
    // it appeared.
    screen->Add();
    EXPECT_EQ(guestText(tim, "Birthday"), QStringLiteral("2013-06-08"));
}

// Picking the filter's empty category and opening its list again keeps the empty category.
TEST_F(frmGuestsTest, TheFiltersEmptyCategoryIsRememberedWhenItsListOpens)
{
    addSampleHouseholds();
    const long uncategorised = addHouseholdRow(db(), QString(""), {QString(), QStringLiteral("Nora"), QStringLiteral("Blank")});
    open();
    QComboBox* filter = combo(QStringLiteral("cboShowCtgry"));
    // -1 marks "not found". The ASSERT below then ends the test before an invalid index is
    // selected.
    int empty = -1;
    for (int i = 0; i < filter->count(); ++i)
        if (filter->itemText(i).isEmpty()) empty = i;
    ASSERT_GE(empty, 0);
    selectAsUser(filter, empty);
    ASSERT_EQ(entries(), QStringList{QStringLiteral("Blank, Nora")});
    filter->showPopup();
    filter->hidePopup();
    // An empty text is a real choice, so reloading must not treat it as a missing one and fall
    // back to "All".
    EXPECT_EQ(filter->currentText(), QString());
    EXPECT_EQ(filter->currentData().toLongLong(), 0);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Blank, Nora")});
    EXPECT_EQ(screen->CurrentGroupID(), uncategorised);
}

// A failure while the load fills its lists names the step it reached.
TEST_F(frmGuestsTest, ALoadFailureNamesTheStepReached)
{
    // Dropped before open, so the load itself runs into the error while it fills its lists.
    db().execute(QStringLiteral("DROP TABLE Picklists"));
    open();
    ASSERT_FALSE(promptStandIn.messages().isEmpty());
    // Only the start is compared, with the step number in it; the rest of the message is required
    // merely to mention the missing table.
    EXPECT_TRUE(promptStandIn.messages().first().startsWith(QStringLiteral("An Unexpected Error has occurred in frmGuests line: 4\r\n")))
        << promptStandIn.messages().first().toStdString();
    EXPECT_TRUE(promptStandIn.messages().first().contains(QStringLiteral("Picklists")));
}

// name becomes part of the test's name, so it must be unique and made of letters and digits. field
// is the widget's object name.
struct InvalidDateCase {
    const char* name;
    const char* field;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
inline void PrintTo(const InvalidDateCase& c, std::ostream* os) { *os << c.name; }

class InvalidAdultDate : public frmGuestsTest, public ::testing::WithParamInterface<InvalidDateCase> {};

// A text that is no date is refused with the party screen's message, and the field keeps the focus.
TEST_P(InvalidAdultDate, IsRefusedAndKeepsTheFocus)
{
    addSampleHouseholds();
    open();
    // This household has a real partner. With a mere placeholder the partner's birthday field
    // would be disabled and that case could not run.
    choose(QStringLiteral("Smith, John and Jane Doe"));
    auto* date = field<DateField>(QString::fromUtf8(GetParam().field));
    ASSERT_TRUE(date && date->isEnabled());
    // The refusal leaves the typed text as it is, so it can be corrected.
    EXPECT_FALSE(typeAndLeave(date, QStringLiteral("13/45/1980")));
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("You did not enter a valid date.  Please re-enter a valid date.")});
    EXPECT_EQ(date->text(), QStringLiteral("13/45/1980"));
    // The messages are cleared after they have been compared, before the field is left a second
    // time by a plain focus change.
    promptStandIn.clear();
    edit(QStringLiteral("txtHPhone"))->setFocus();   // leaving by the focus, as a click would
    QApplication::processEvents();
    EXPECT_TRUE(date->hasFocus());
    // Neither table may have gained a row, whichever of the three fields was tried.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Birthdays")) + count(db(), QStringLiteral("SELECT count(*) FROM Anniversaries")), 0);
}

// The last argument builds the test names from the cases' own names instead of from index numbers.
INSTANTIATE_TEST_SUITE_P(Fields, InvalidAdultDate,
                         ::testing::Values(InvalidDateCase{"primaryBirthday", "dtmBirthday0"},
                                           InvalidDateCase{"partnerBirthday", "dtmBirthday1"},
                                           InvalidDateCase{"anniversary", "dtmAnniversary"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(frmGuestsTest, TheStreetAddressTakesAtMost255Characters)
{
    addSampleHouseholds();
    open();
    choose(QStringLiteral("Smith, John and Jane Doe"));
    auto* street = field<QPlainTextEdit>(QStringLiteral("txtGAddress0"));
    street->setFocus();
    // 250 characters leave room for 5 of the 20 pasted ones, which gives 255. The "c" typed
    // afterwards no longer fits and must be dropped.
    typeInto(street, QString(250, QLatin1Char('a')));
    street->insertPlainText(QString(20, QLatin1Char('b')));   // a paste past the limit keeps what fits
    EXPECT_EQ(street->toPlainText(), QString(250, QLatin1Char('a')) + QString(5, QLatin1Char('b')));
    typeInto(street, QStringLiteral("c"));
    EXPECT_EQ(street->toPlainText().size(), 255);
    ASSERT_TRUE(SaveOnLeave::commitFocused(screen.get()));
    // Measured in the database, so the limit is known to hold for the stored text as well as for
    // the one on the screen.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT length(Address) FROM GroupIDs WHERE GroupID = ?"), {qlonglong(smith)}).toInt(), 255);
}

// While another program holds a write lock, a field that cannot be saved keeps the focus and
// the typed text; once the lock is gone, leaving it stores the text.
struct LockedFieldCase {
    const char* name;
    const char* field;
    // Does two jobs: it picks the tab to show before typing, and it tells the test where to read
    // the result, the household's City for 0 and the primary person's WPhone otherwise.
    int tab;
};

inline void PrintTo(const LockedFieldCase& c, std::ostream* os) { *os << c.name; }

class LockedSave : public frmGuestsTest, public ::testing::WithParamInterface<LockedFieldCase> {};

TEST_P(LockedSave, RefusesAndKeepsTheTypedText)
{
    addSampleHouseholds();
    open();
    choose(QStringLiteral("Smith, John and Jane Doe"));
    // A widget on a hidden tab cannot take the focus, so its tab comes first.
    field<QTabWidget>(QStringLiteral("tabGuestInfo"))->setCurrentIndex(GetParam().tab);
    // Short waits for the lock keep the test quick; the screen's own connection included.
    for (const QString& name : QSqlDatabase::connectionNames())
        QSqlQuery(QStringLiteral("PRAGMA busy_timeout=100"), QSqlDatabase::database(name, false));
    // A separate named connection to the same file plays the other program. BEGIN IMMEDIATE takes
    // the write lock at once, without writing a row.
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otherProgram"));
    other.setDatabaseName(databaseFile());
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(QSqlQuery(QStringLiteral("BEGIN IMMEDIATE"), other).isActive());

    QWidget* w = screen->findChild<QWidget*>(QString::fromUtf8(GetParam().field));
    ASSERT_TRUE(w);
    EXPECT_FALSE(typeAndLeave(w, QStringLiteral("Springfield")));
    // Exactly one message is expected, with its prefix, so a second report of the same refusal
    // would fail here.
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("5:") + DbError::busyText()});
    // Choosing another household first writes the field; refused, the choice does not happen.
    const QModelIndex adamsEntry = list()->model()->index(entries().indexOf(QStringLiteral("adams, Al")), 0);
    // A real click on the entry, which would normally take the focus away from the field and
    // change the selection. Both must be held back.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, list()->visualRect(adamsEntry).center());
    QApplication::processEvents();
    EXPECT_EQ(current(), QStringLiteral("Smith, John and Jane Doe"));
    // In an editable combo box the focus sits on the line edit inside it, so a focused descendant
    // counts too.
    EXPECT_TRUE(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()));
    auto text = [w] {
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
        // Anything that is not a combo box is taken to be a line edit, so a case with another kind
        // of widget needs its own branch here.
        return qobject_cast<QLineEdit*>(w)->text();
    };
    EXPECT_EQ(text(), QStringLiteral("Springfield"));

    QSqlQuery(QStringLiteral("ROLLBACK"), other);
    other.close();
    // The handle is reset before the connection is removed, because Qt expects no QSqlDatabase
    // object to be using a connection when it is taken away.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("otherProgram"));
    // Nothing is typed again. The text kept from the refused attempt is what must be stored now
    // that the lock is gone.
    EXPECT_TRUE(SaveOnLeave::commitFocused(screen.get()));
    const QString stored = GetParam().tab == 0
                               ? db().scalar(QStringLiteral("SELECT City FROM GroupIDs WHERE GroupID = ?"), {qlonglong(smith)}).toString()
                               : guestText(primaryOf(db(), smith), "WPhone");
    EXPECT_EQ(stored, QStringLiteral("Springfield"));
}

// One case for a household column on the first tab and one for a member's column on the third, so
// both kinds of row are tried against the lock.
INSTANTIATE_TEST_SUITE_P(Fields, LockedSave,
                         ::testing::Values(LockedFieldCase{"householdCity", "cboCity", 0},
                                           LockedFieldCase{"memberWorkPhone", "txtPhone0", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
