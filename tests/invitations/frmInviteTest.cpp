/*
 * Checks the invitation screen, where a press on a guest's cell or the space bar invites the guest
 * at once. Tests seed parties and households, call open(), act on the grid, the two combo boxes or
 * the toolbar methods, and compare the cells, the two counters and the stored rows. Which toolbar
 * buttons the screen has enabled is read from the recording shell. Questions are answered by
 * promptStandIn, whose answer must be queued before the action that asks, and modal dialogs by a
 * handler set up before the dialog opens.
 */
#include "InvitationFixtures.h"
#include "InvitationGridModel.h"
#include "ListHelpers.h"
#include "CutText.h"
#include "ScreenTestKit.h"
#include "Settings.h"
#include "frmInvite.h"
#include "frmViewOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTest>

using namespace tavrin;

namespace {

// Unlike a fixture that seeds its own data, this one adds no party or household, so each test
// states exactly what the screen will find.
class frmInviteTest : public test::InvitationTest {
protected:
    void TearDown() override
    {
        // Released before the base fixture is torn down, while the things the screen was opened on
        // are still there.
        screen.reset();
        InvitationTest::TearDown();
    }

    frmInvite& open()
    {
        screen = std::make_unique<frmInvite>();
        screen->setShell(&shell);
        screen->resize(1000, 600);
        screen->show();
        return *screen;
    }

    template <typename T> T* child(const char* name) { return screen->findChild<T*>(QLatin1String(name)); }
    QTableView* grid() { return child<QTableView>("vsfInvite"); }
    // Counter 0 counts households and counter 1 guests: inviting both members of one household
    // gives "1" and "2".
    QString counter(int i) { return child<QLabel>(i == 0 ? "lblStatValue0" : "lblStatValue1")->text(); }
    // A grid cell as the user sees it: row 1 is the first household, column 1 "Last Name".
    QModelIndex cell(int row, int column) { return grid()->model()->index(row - 1, column - 1); }
    // Asks the model for its own invited role, so the check does not depend on how an invited cell
    // is painted.
    bool shownInvited(int row, int column) { return cell(row, column).data(InvitationGridModel::InvitedRole).toBool(); }
    void press(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        // Item views take their mouse events on the viewport, and visualRect is in viewport
        // coordinates. The position is worked out again for the release, in case the press changed
        // the layout.
        QTest::mousePress(grid()->viewport(), button, Qt::NoModifier, grid()->visualRect(cell(row, column)).center());
        QTest::mouseRelease(grid()->viewport(), button, Qt::NoModifier, grid()->visualRect(cell(row, column)).center());
    }
    void chooseCategory(const QString& text)
    {
        // Goes through selectAsUser, because setting the index alone would not emit the signals of
        // a user's choice.
        auto* combo = child<QComboBox>("cboShow");
        selectAsUser(combo, combo->findText(text));
    }
    void chooseParty(long partyId)
    {
        auto* combo = child<QComboBox>("cboParty");
        selectAsUser(combo, combo->findData(qlonglong(partyId)));
    }
    long invitedRows(long partyId)
    {
        // Invitees has a row per guest, not per household, so a couple counts as 2 here.
        return count(QStringLiteral("SELECT Count(1) FROM Invitees WHERE PartyID = ?"), {qlonglong(partyId)});
    }
    // The label belongs to one household at one party, so both ids are needed to pick the row.
    QString formalLabel(long partyId, long groupId)
    {
        return value(QStringLiteral("SELECT FormalLabel FROM PartyDetails WHERE PartyID = ? AND GroupID = ?"),
                     {qlonglong(partyId), qlonglong(groupId)}).toString();
    }

    test::RecordingShell shell;
    std::unique_ptr<frmInvite> screen;
};

TEST_F(frmInviteTest, OpensOnTheCurrentPartyWithAllCategories)
{
    addParty(QStringLiteral("Alpha"));
    // The current party is deliberately the second one added, so a screen that merely opened on
    // the first would fail.
    const long party = addParty(QStringLiteral("Beta"));
    context().setEventID(party);
    // Two guests but one household, hence the single grid row expected below.
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}});
    open();
    EXPECT_EQ(child<QComboBox>("cboParty")->currentData().toLongLong(), party);
    EXPECT_EQ(child<QComboBox>("cboShow")->currentText(), "All Family and Friends");
    EXPECT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_EQ(cell(1, 1).data().toString(), "Lee");
    // Sections count from 0 here, so section 1 is what cell() calls column 2.
    EXPECT_EQ(grid()->model()->headerData(1, Qt::Horizontal).toString(), "Primary Guest");
    // value() gives false for a button never reported, so true proves the screen enabled it.
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnInviteAll")));
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnUnInviteAll")));
    EXPECT_EQ(context().CurrentParty(), child<QComboBox>("cboParty")->currentText());
}

// One surname of 56 characters in the room a 1024-wide window gives the screen: every guest
// column stays in sight with its ordinary names whole, and only the long surname is cut.
TEST_F(frmInviteTest, ALongSurnameLeavesEveryGuestColumnInSight)
{
    const long party = addParty(QStringLiteral("Gala"));
    context().setEventID(party);
    const QString surname = QStringLiteral("Featherstonehaugh-Montgomery-Wolstenholme-Vandenberghe-O");
    // Guards the literal: an edit that shortened the surname could make the test pass without
    // cutting anything.
    ASSERT_EQ(surname.size(), 56);
    addHousehold(QStringLiteral("Family"), {{0, "Bartholomew", surname}, {1, "Wilhelmina", surname}});
    addHousehold(QStringLiteral("Family"), {{0, "Edward", "Adams"}, {1, "Margaret", "Adams"}, {2, "Thomas", "Adams"},
                                            {2, "Charlotte", "Adams"}, {2, "Elizabeth", "Adams"}});
    addHousehold(QStringLiteral("Friends"), {{0, "Christopher", "Campbell"}, {1, "Alexandra", "Campbell"}});
    open();
    screen->resize(880, 600);
    // Lets the resize and the layout it causes take effect before the columns are measured.
    QApplication::processEvents();
    EXPECT_EQ(test::columnsOutOfSight(screen.get()).join(QLatin1Char('\n')).toStdString(), "");
    const QList<test::CutText> cuts = test::cutTexts(screen.get());
    // Each cut text must contain the long surname, so an ordinary name that gets cut fails and is
    // described in the message.
    for (const test::CutText& cut : cuts) EXPECT_TRUE(cut.text.contains(surname)) << test::describe({cut}).toStdString();
}

TEST_F(frmInviteTest, EmptyCategoryShowsHeaderRowAndDisablesTools)
{
    addParty(QStringLiteral("Alpha"));
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}});
    // A category the combo box can offer though no household belongs to it.
    db().execute(QStringLiteral("INSERT INTO Picklists (ListType, Value, EventTypeID) VALUES ('Category', 'Golf', 0)"));
    open();
    chooseCategory(QStringLiteral("Golf"));
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_EQ(grid()->model()->columnCount(), 3) << "with the fixed column, four";
    EXPECT_EQ(counter(0), "0");
    EXPECT_EQ(counter(1), "0");
    // The default of true makes an unreported button fail, so the screen has to have disabled it
    // explicitly.
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnInviteAll"), true));
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnUnInviteAll"), true));
}

// With no party there is nothing to invite to, so the grid stays empty even though a household
// exists.
TEST_F(frmInviteTest, NoPartyLeavesToolsDisabled)
{
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}});
    open();
    EXPECT_EQ(child<QComboBox>("cboParty")->count(), 0);
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnInviteAll"), true));
    EXPECT_GT(child<QComboBox>("cboShow")->count(), 1) << "the category list is still filled";
}

TEST_F(frmInviteTest, ClickAndSpaceInviteAtOnce)
{
    const long party = addParty(QStringLiteral("Alpha"));
    long group = 0;
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}}, &group);
    open();
    // Puts the current cell somewhere other than the pressed one, so a press that moved it would
    // be noticed.
    grid()->setCurrentIndex(cell(1, 1));
    press(1, 3);
    EXPECT_TRUE(shownInvited(1, 3));
    EXPECT_EQ(grid()->currentIndex(), cell(1, 1)) << "the press does not move the current cell";
    EXPECT_EQ(counter(0), "1");
    EXPECT_EQ(counter(1), "1");
    // Inviting the first guest also creates the household's row for this party; the count of 1
    // shows it is made once.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM PartyDetails WHERE PartyID = ? AND GroupID = ?"),
                    {qlonglong(party), qlonglong(group)}), 1);

    // Space acts on the current cell, so it has to be moved to Ann first. She is the second guest
    // invited from the same household, so the household counter stays at 1 while the guest counter
    // goes to 2.
    grid()->setCurrentIndex(cell(1, 2));
    test::pressKey(grid(), Qt::Key_Space);
    EXPECT_TRUE(shownInvited(1, 2));
    EXPECT_EQ(counter(0), "1");
    EXPECT_EQ(counter(1), "2");
    EXPECT_EQ(invitedRows(party), 2);
    // Ann is invited after Bo and must still be stored as the primary guest, so the flag follows
    // her place in the household and not the order of inviting.
    EXPECT_EQ(value(QStringLiteral("SELECT Count(1) FROM Invitees WHERE \"Primary\" <> 0 AND GuestID IN "
                                   "(SELECT GuestID FROM GuestNames WHERE GFName = 'Ann')")).toInt(), 1);
}

TEST_F(frmInviteTest, OtherPressesChangeNothing)
{
    const long party = addParty(QStringLiteral("Alpha"));
    // No member is entered with 1, the number that fills "Accompanied By" in the other tests, so
    // that cell is empty.
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {2, "Tim", "Lee"}});
    open();
    press(1, 2, Qt::RightButton);
    press(1, 1);   // "Last Name"
    press(1, 3);   // the empty "Accompanied By"
    grid()->setCurrentIndex(cell(1, 1));
    test::pressKey(grid(), Qt::Key_Space);
    EXPECT_EQ(invitedRows(party), 0);
    EXPECT_EQ(counter(1), "0");
}

TEST_F(frmInviteTest, RefusedRemovalRestoresCellAndCounters)
{
    const long party = addParty(QStringLiteral("Alpha"));
    long group = 0;
    const QList<long> ids = addHousehold(QStringLiteral("Family"), {{0, "John", "Smith"}}, &group);
    // The last argument marks the household as having replied, which is what makes the screen ask
    // before removing it.
    invite(party, group, ids, true);
    open();
    // The question is asked during the press, so the answer has to be waiting already.
    promptStandIn.answers.enqueue(No);
    press(1, 2);
    // Stops the test if nothing was asked, since the next line reads the first call.
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].text,
              "The Smith party has already RSVPd for this event/party.  If you remove them from your invitation list, "
              "you will lose their RSVP information for this event.  Do you want to continue? ");
    EXPECT_TRUE(shownInvited(1, 2));
    EXPECT_EQ(counter(0), "1");
    EXPECT_EQ(counter(1), "1");
    EXPECT_EQ(invitedRows(party), 1);
}

TEST_F(frmInviteTest, ToolbarCommandsInviteAndUninviteTheShownHouseholds)
{
    const long party = addParty(QStringLiteral("Alpha"));
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}});
    // Outside the chosen category, so InviteAll must pass it by: one household and two guests, not
    // two and three.
    addHousehold(QStringLiteral("Club"), {{0, "Ed", "Nye"}});
    open();
    chooseCategory(QStringLiteral("Family"));
    screen->InviteAll();
    EXPECT_EQ(counter(0), "1");
    EXPECT_EQ(counter(1), "2");
    EXPECT_EQ(invitedRows(party), 2);

    // Un-inviting everyone asks first; without Yes the removals checked below would not be
    // expected.
    promptStandIn.answers.enqueue(Yes);
    screen->UnInviteAll();
    EXPECT_EQ(promptStandIn.lastText(),
              "If you un-invite all of your guests, you will lose any RSVP and gift information for each family or couple.  "
              "Do you want to continue?");
    EXPECT_EQ(invitedRows(party), 0);
    EXPECT_EQ(counter(0), "0");
    EXPECT_FALSE(shownInvited(1, 2));
}

// Toggling a guest leaves the household's names to be rewritten later. The test overwrites the
// stored label with 'old' after the toggle, so any other value afterwards shows that the rewrite
// took place.
TEST_F(frmInviteTest, LeavingOrClosingAfterTogglesRewritesTheNames)
{
    const long first = addParty(QStringLiteral("Alpha"));
    const long second = addParty(QStringLiteral("Beta"));
    long group = 0;
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}}, &group);
    context().setEventID(first);
    open();
    press(1, 2);
    db().execute(QStringLiteral("UPDATE PartyDetails SET FormalLabel = 'old'"));
    // Choosing another party is the first way of leaving: the names must be rewritten for the
    // party being left, not the one being opened.
    chooseParty(second);
    EXPECT_NE(formalLabel(first, group), "old");

    // The screen now shows the second party, so this press starts a new pending change there.
    press(1, 2);
    db().execute(QStringLiteral("UPDATE PartyDetails SET FormalLabel = 'old'"));
    EXPECT_TRUE(screen->commitPending());
    EXPECT_NE(formalLabel(second, group), "old");
    // Marks the label again with no toggle in between, so the second commitPending() has nothing
    // to rewrite and must leave 'old' in place.
    db().execute(QStringLiteral("UPDATE PartyDetails SET FormalLabel = 'old'"));
    EXPECT_TRUE(screen->commitPending());
    EXPECT_EQ(formalLabel(second, group), "old") << "once per change";
}

TEST_F(frmInviteTest, OptionsLeavingNoPartyRewritesTheNamesFirst)
{
    const long party = addParty(QStringLiteral("Alpha"));
    long group = 0;
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}}, &group);
    open();
    press(1, 2);
    db().execute(QStringLiteral("UPDATE PartyDetails SET FormalLabel = 'old'"));
    // A past date, so that ticking chkHide in the options takes the sole party out of the list.
    db().execute(QStringLiteral("UPDATE Parties SET \"Date\" = '2020-01-01' WHERE PartyID = ?"), {qlonglong(party)});
    // Set up before ViewOptions() is called, because the dialog has to be answered while that call
    // is still running.
    test::whenModal([](QWidget* dialog) {
        auto* options = qobject_cast<frmViewOptions*>(dialog);
        options->chkHide->setChecked(true);
        options->cmdOK_Click();
    });
    screen->ViewOptions();
    EXPECT_EQ(child<QComboBox>("cboParty")->count(), 0);
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnInviteAll"), true));
    // The party has already gone from the combo box, so the rewrite must have used its id before
    // the list was refilled.
    EXPECT_NE(formalLabel(party, group), "old");
}

// These names could be mistaken for special entries. Each must filter like any other category,
// showing one of the three households and asking nothing.
TEST_F(frmInviteTest, CategoriesNamedEmptyOrWeddingPartyAreOrdinary)
{
    addParty(QStringLiteral("Alpha"));
    addHousehold(QStringLiteral("Empty"), {{0, "Em", "Pty"}});
    addHousehold(QStringLiteral("Wedding Party"), {{0, "We", "Dding"}});
    addHousehold(QStringLiteral("Family"), {{0, "Fa", "Mily"}});
    open();
    chooseCategory(QStringLiteral("Empty"));
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_EQ(cell(1, 1).data().toString(), "Pty");
    chooseCategory(QStringLiteral("Wedding Party"));
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_EQ(cell(1, 1).data().toString(), "Dding");
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(frmInviteTest, OptionsLinkCancelledChangesNothing)
{
    const long party = addParty(QStringLiteral("Alpha"));
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}});
    open();
    // Invites a guest first, so the checks at the end would notice if cancelling reloaded or
    // dropped anything.
    press(1, 2);
    // Records that the dialog really opened; if the click missed the link, the unchanged screen
    // would prove nothing.
    bool asked = false;
    test::whenModal([&asked](QWidget* dialog) {
        asked = true;
        qobject_cast<frmViewOptions*>(dialog)->cmdCancel_Click();
    });
    auto* link = child<QLabel>("lblViewOptions");
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
    EXPECT_TRUE(asked);
    EXPECT_EQ(child<QComboBox>("cboParty")->currentData().toLongLong(), party);
    EXPECT_TRUE(shownInvited(1, 2));
    EXPECT_EQ(counter(1), "1");
}

} // namespace
