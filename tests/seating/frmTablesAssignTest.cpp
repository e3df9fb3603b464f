/*
 * Works the table assignment screen much as a user does, through its party list, grid, trees and
 * options, and checks what it shows, which tools it enables in the shell and what it stores. A
 * test usually fills the database, sets the current party in the context and then opens the
 * screen, which shows that party. Edits stay in the screen's plan until commitPending, a party
 * change or confirmed options write them. Mouse and key events are sent by hand, so many tests
 * rely on focus, scroll position and queued events being handled in the right order.
 */
#include "AppContext.h"
#include "DefaultLocale.h"
#include "ListHelpers.h"
#include "ScreenRegistry.h"
#include "ScreenShot.h"
#include "ScreenTestKit.h"
#include "SeatingFixture.h"
#include "SeatingScreens.h"
#include "TablesGridView.h"
#include "frmTablesAssign.h"
#include "frmViewOptions.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QMouseEvent>
#include <QTreeWidget>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class frmTablesAssignTest : public test::SeatingTest {
protected:
    void TearDown() override
    {
        // The screen is destroyed first, while the environment it works on is still up; the base
        // class takes that down next.
        screen.reset();
        SeatingTest::TearDown();
    }

    // Two parties: the Gala with table 1 of 8 seats, Ann Lee on seat 2 and Bo Ray waiting;
    // the Picnic with nothing yet.
    void twoParties()
    {
        gala = addParty(QStringLiteral("Gala"));
        picnic = addParty(QStringLiteral("Picnic"));
        addTable(gala, 1, QStringLiteral("Head"), 8);
        ann = attendingGuest(gala, {QStringLiteral("Ann"), QStringLiteral("Lee")}, QStringLiteral("Family"), 1, 2);
        bo = attendingGuest(gala, {QStringLiteral("Bo"), QStringLiteral("Ray")}, QStringLiteral("Work"));
    }

    // Set the current party in the context before calling this, since the screen picks its party
    // while opening. The shell is attached before the screen is shown so that the tool states sent
    // during opening are recorded. The window is made active because Qt gives keyboard focus only
    // inside an active window. The reference is good until the next open or the teardown.
    frmTablesAssign& open()
    {
        screen = std::make_unique<frmTablesAssign>();
        screen->setShell(&shell);
        screen->resize(1000, 700);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        return *screen;
    }

    // Finds a widget by object name and type and gives null if either does not match. Most callers
    // use the result unchecked, so renaming a widget on the screen breaks these tests.
    template <typename T> T* field(const char* name) { return screen->findChild<T*>(QLatin1String(name)); }
    QComboBox* parties() { return field<QComboBox>("cboParties"); }
    // Tree 0 lists the guests still waiting for a seat, tree 1 the tables with their seats.
    QTreeWidget* tree(int i) { return field<QTreeWidget>(i == 0 ? "tvwGuests0" : "tvwGuests1"); }
    TablesGridView* grid() { return field<TablesGridView>("vsfTables"); }
    QString box(const char* name) { return field<QLineEdit>(name)->text(); }
    // Matches by prefix because an entry in the list can hold more text than the party's name.
    void choose(const QString& partyName) { selectAsUser(parties(), parties()->findText(partyName, Qt::MatchStartsWith)); }

    // Walks the whole tree, at every depth, for the key kept in the user data of column 0. It
    // gives null when there is none, which the tests also use to show that an entry is gone.
    QTreeWidgetItem* item(int t, const QString& key)
    {
        QTreeWidgetItemIterator it(tree(t));
        for (; *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
        return nullptr;
    }
    // The item must exist and its parents must be expanded. It is scrolled into view first because
    // the rectangle is in viewport coordinates; the point no longer fits once the tree scrolls
    // again or is rebuilt.
    QPoint centre(int t, const QString& key)
    {
        QTreeWidgetItem* found = item(t, key);
        tree(t)->scrollToItem(found);
        return tree(t)->visualItemRect(found).center();
    }
    // The local point is relative to the target and may lie outside it, as in a drag that ends
    // over another widget. As in Qt, button is the one that changed, so NoButton for a move, while
    // buttons are those held down after the event.
    void mouse(QWidget* target, QEvent::Type type, const QPoint& local, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // Answers the view options through the dialog: OK with "hide past" as given, or Cancel.
    void clickOptions(std::optional<bool> hidePast)
    {
        // The handler is set up before the click, because a modal dialog runs its own event loop
        // and the click returns only once it has closed.
        test::whenModal([hidePast](QWidget* modal) {
            auto* options = qobject_cast<frmViewOptions*>(modal);
            ASSERT_TRUE(options);
            if (!hidePast) return options->cmdCancel_Click();
            options->chkHide->setChecked(*hidePast);
            options->cmdOK_Click();
        });
        // The release alone is enough to open the options, so no press is sent.
        QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field<QLabel>("lblViewOptions"), &click);
    }

    test::RecordingShell shell;
    std::unique_ptr<frmTablesAssign> screen;
    long gala = 0, picnic = 0, ann = 0, bo = 0;
};

TEST_F(frmTablesAssignTest, IsRegisteredForTheScreenSwitch)
{
    // The registry can make the screen by name only after this call.
    registerSeatingScreens();
    std::unique_ptr<Screen> made(ScreenRegistry::create(QStringLiteral("frmTablesAssign")));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->formName(), QStringLiteral("frmTablesAssign"));
}

// The figures follow from the rows: two guests attend, one of them seated, and the single table of
// 8 has one seat taken, which leaves 7.
TEST_F(frmTablesAssignTest, OpensOnTheCurrentPartyAndShowsItsPlan)
{
    twoParties();
    context().setEventID(gala);
    open();
    EXPECT_EQ(parties()->currentText().left(4), QStringLiteral("Gala"));
    EXPECT_EQ(context().CurrentParty(), parties()->currentText());
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnAdd")));
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnDelete")));
    EXPECT_EQ(tree(0)->topLevelItem(0)->text(0), QStringLiteral("Un-Seated Guests (1)"));
    EXPECT_EQ(tree(1)->topLevelItem(0)->text(0), QStringLiteral("Seated Guests (1)"));
    EXPECT_EQ(item(1, seatKey(1, 2))->text(0), QStringLiteral("02:Ann Lee"));
    EXPECT_TRUE(item(1, tableKey(1))->isExpanded());
    EXPECT_EQ(box("txtNumGuests"), QStringLiteral("2"));
    EXPECT_EQ(box("txtNumTables"), QStringLiteral("1"));
    EXPECT_EQ(box("txtNumSeats"), QStringLiteral("8"));
    EXPECT_EQ(box("txtNumAvailableSeats"), QStringLiteral("7"));
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    EXPECT_EQ(field<QComboBox>("cboHighlight")->currentText(), QStringLiteral("Highlight Off"));
}

TEST_F(frmTablesAssignTest, NoPartyAtAll)
{
    open();
    EXPECT_EQ(parties()->count(), 0);
    // The default is true, so the check fails unless the screen has actually sent a false; a state
    // that was never sent does not pass.
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnAdd"), true));
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnDelete"), true));
    EXPECT_EQ(tree(0)->topLevelItemCount(), 0);
    EXPECT_EQ(tree(1)->topLevelItemCount(), 0);
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_EQ(field<QComboBox>("cboHighlight")->count(), 0);
    for (const char* name : {"txtNumGuests", "txtNumTables", "txtNumSeats", "txtNumAvailableSeats"}) EXPECT_EQ(box(name), QStringLiteral("0"));
    // With no plan there is nothing to write, and that must count as success or the user could not
    // leave the screen.
    EXPECT_TRUE(screen->commitPending());
}

TEST_F(frmTablesAssignTest, ChoosingAnotherPartyWritesThePlanShownBefore)
{
    twoParties();
    context().setEventID(gala);
    open();
    screen->AddTable();
    choose(QStringLiteral("Picnic"));
    // The table added on the screen was given the next number, the name "Table 02" and one seat,
    // and it reached the database only through the change of party.
    EXPECT_EQ(storedTables(gala), (QStringList{QStringLiteral("1:Head:8"), QStringLiteral("2:Table 02:1")}));
    EXPECT_EQ(context().EventID(), picnic);
    EXPECT_EQ(tree(0)->topLevelItem(0)->text(0), QStringLiteral("Un-Seated Guests (0)"));
    // The Picnic has no tables, so there is nothing to delete.
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnDelete")));
}

// Picking the entry already shown is not ignored: the added table is written, and the reload
// brings both tables back into the grid.
TEST_F(frmTablesAssignTest, ChoosingTheShownPartyAgainWritesAndReadsIt)
{
    twoParties();
    context().setEventID(gala);
    open();
    screen->AddTable();
    field<QComboBox>("cboHighlight")->setCurrentIndex(0);
    choose(QStringLiteral("Gala"));
    EXPECT_EQ(storedTables(gala).size(), 2);
    EXPECT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(field<QComboBox>("cboHighlight")->currentText(), QStringLiteral("Highlight Off"));
}

TEST_F(frmTablesAssignTest, LeavingTheScreenWritesThePlanAndAFailureKeepsTheUserThere)
{
    twoParties();
    context().setEventID(gala);
    open();
    screen->DeleteTable();
    // A save deletes the party's stored table rows, so aborting that delete makes it fail for as
    // long as the trigger exists.
    db().execute(QStringLiteral("CREATE TRIGGER noSave BEFORE DELETE ON Tables BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_FALSE(screen->commitPending());
    EXPECT_TRUE(promptStandIn.lastText().startsWith(QStringLiteral("The seating plan could not be saved.")));
    EXPECT_EQ(storedTables(gala).size(), 1);
    db().execute(QStringLiteral("DROP TRIGGER noSave"));
    // The failed attempt must leave the plan in memory intact, so a second call can finish the job
    // without the user repeating the deletion.
    EXPECT_TRUE(screen->commitPending());
    EXPECT_TRUE(storedTables(gala).isEmpty());
    // Ann sat at the deleted table, so her stored table and seat both go back to 0.
    EXPECT_EQ(storedSeat(gala, ann), qMakePair(0L, 0L));
}

TEST_F(frmTablesAssignTest, FailedSaveOnAPartyChangeKeepsThePartyOnShow)
{
    twoParties();
    context().setEventID(gala);
    open();
    const QString galaEntry = parties()->currentText();
    db().execute(QStringLiteral("CREATE TRIGGER noSave BEFORE DELETE ON Tables BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    choose(QStringLiteral("Picnic"));
    // The list has already moved to Picnic when the save fails, so it has to be set back.
    // Otherwise the list and the context would name one party while the trees show the other's
    // plan.
    EXPECT_EQ(parties()->currentText(), galaEntry);
    EXPECT_EQ(context().EventID(), gala);
    EXPECT_EQ(item(1, seatKey(1, 2))->text(0), QStringLiteral("02:Ann Lee"));
}

// Choosing a category marks both the matching guest's seat and the table it belongs to. Bo is in
// the category Work and stays plain, and "Highlight Off" takes the bold away again.
TEST_F(frmTablesAssignTest, HighlightListMarksTheCategoryInBold)
{
    twoParties();
    context().setEventID(gala);
    open();
    QComboBox* highlight = field<QComboBox>("cboHighlight");
    selectAsUser(highlight, highlight->findText(QStringLiteral("Family")));
    EXPECT_TRUE(item(1, tableKey(1))->font(0).bold());
    EXPECT_TRUE(item(1, seatKey(1, 2))->font(0).bold());
    EXPECT_FALSE(item(0, guestKey(bo))->font(0).bold());
    selectAsUser(highlight, highlight->findText(QStringLiteral("Highlight Off")));
    EXPECT_FALSE(item(1, tableKey(1))->font(0).bold());
}

// The seat count typed key by key into its cell, then Enter: letters are dropped, the rest is read
// as every count is, under the desktop's locale; what is no count from 0 to 99 is refused, saying
// so, and the table keeps its seats.
TEST_F(frmTablesAssignTest, SeatCountIsReadAsEveryCountIs)
{
    struct Case {
        const char* locale;
        const char* typed;
        int seats;   // -1: refused
        const char* shown;
    };
    // The cases run one after another on the same table, so their order matters. "a1b2" loses its
    // letters and gives 12; "05" counts as 5 while the cell keeps the text as typed; 100 is just
    // over the limit. The accepted counts are all 3 or more, so Ann's seat 2 always remains.
    const Case cases[] = {
        {"C", "a1b2", 12, "12"},     {"en_US", "3,0", 3, "3"},  {"en_US", "1.000", -1, nullptr},
        {"en_US", "100", -1, nullptr}, {"en_US", "05", 5, "05"},  {"de_DE", "3,0", 3, "3"},
        {"de_DE", "1.000", -1, nullptr}, {"de_DE", "1,000", -1, nullptr}, {"de_DE", "1.5", -1, nullptr},
        {"fr_CA", "1 0", -1, nullptr}, {"fr_CA", "7,0", 7, "7"}, {"fr_CA", "-1", -1, nullptr},
    };
    twoParties();
    context().setEventID(gala);
    open();
    // Carries the last accepted count from case to case: after "3,0" has set 3, the refused
    // "1.000" and "100" must both leave the total at 3.
    int seatsBefore = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.typed + '"');
        const test::DefaultLocale locale{QLocale(QLatin1String(c.locale))};
        promptStandIn.clear();
        const QModelIndex seats = grid()->model()->index(0, TablesGridModel::NumSeats);
        const QString shownBefore = seats.data().toString();
        grid()->setFocus();
        grid()->setCurrentIndex(seats);
        grid()->edit(seats);
        // Editing a cell puts a line edit into the grid and gives it the focus, which is the only
        // handle the test has on it.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // With everything selected, the first key typed replaces the old count and is not added to
        // it.
        editor->selectAll();
        test::typeInto(editor, QString::fromUtf8(c.typed));
        test::pressKey(editor, Qt::Key_Return);
        QCoreApplication::processEvents();   // the grid stores the edit once Enter is handled
        // A refused entry can leave the editor open; Escape closes it so that the next case starts
        // from a plain grid.
        if (QApplication::focusWidget() == editor) test::pressKey(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (c.seats < 0) {
            EXPECT_EQ(promptStandIn.messages(), QStringList{"The number of seats must be a whole number from 0 to 99, such as 3."});
            EXPECT_EQ(seats.data().toString(), shownBefore);
            EXPECT_EQ(box("txtNumSeats"), QString::number(seatsBefore));
            continue;
        }
        EXPECT_EQ(promptStandIn.messages(), QStringList());
        EXPECT_EQ(seats.data().toString(), QLatin1String(c.shown));
        EXPECT_EQ(box("txtNumSeats"), QString::number(c.seats));
        // The tree must end exactly at the new count: for 12 there is a seat TBL01SET12 and no
        // TBL01SET13.
        EXPECT_NE(item(1, seatKey(1, c.seats)), nullptr);
        EXPECT_EQ(item(1, seatKey(1, c.seats + 1)), nullptr);
        seatsBefore = c.seats;
    }
}

TEST_F(frmTablesAssignTest, FreeSeatColumnCannotBeEdited)
{
    twoParties();
    context().setEventID(gala);
    open();
    // Free seats follow from the seat count and the guests placed, so typing a number here would
    // have nothing to change.
    EXPECT_FALSE(grid()->model()->flags(grid()->model()->index(0, TablesGridModel::SeatsAvailable)) & Qt::ItemIsEditable);
}

TEST_F(frmTablesAssignTest, ClickOnASeatMakesItsTablesRowCurrent)
{
    twoParties();
    addTable(gala, 2, QStringLiteral("Side"), 2);
    context().setEventID(gala);
    open();
    ASSERT_EQ(grid()->currentIndex().row(), 0);
    const QPoint at = centre(1, seatKey(2, 2));
    QWidget* viewport = tree(1)->viewport();
    mouse(viewport, QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(grid()->currentIndex().row(), 1);
    // The board counts rows one higher than the grid, so the second table is row 1 in the grid and
    // row 2 on the board.
    EXPECT_EQ(screen->board().currentRow(), 2);
}

// Every event goes to the tree where the press happened, even once the pointer is over the other
// one, because Qt keeps sending to the pressed widget while a button is held. The screen therefore
// has to find the drop target from the global position.
TEST_F(frmTablesAssignTest, DraggingAGuestOntoATableWithTheMouseSeatsIt)
{
    twoParties();
    context().setEventID(gala);
    open();
    QWidget* source = tree(0)->viewport();
    QWidget* target = tree(1)->viewport();
    const QPoint from = centre(0, guestKey(bo));
    const QPoint to = centre(1, tableKey(1));
    const QPoint toGlobal = target->mapToGlobal(to);
    mouse(source, QEvent::MouseButtonPress, from, source->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton);
    // A small move with the button held is what starts the drag; the floating image must appear at
    // this point.
    mouse(source, QEvent::MouseMove, from + QPoint(3, 0), source->mapToGlobal(from + QPoint(3, 0)), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(field<QLabel>("dragImage")->isVisible());
    mouse(source, QEvent::MouseMove, source->mapFromGlobal(toGlobal), toGlobal, Qt::NoButton, Qt::LeftButton);
    // The table under the pointer is painted in the highlight colour, which shows where a release
    // would drop the guest.
    EXPECT_EQ(item(1, tableKey(1))->background(0), tree(1)->palette().highlight());
    mouse(source, QEvent::MouseButtonRelease, source->mapFromGlobal(toGlobal), toGlobal, Qt::LeftButton, Qt::NoButton);

    EXPECT_FALSE(field<QLabel>("dragImage")->isVisible());
    // Dropped on the table and not on a seat, Bo gets seat 1, the lowest free one, as Ann holds 2.
    // A guest dropped here is shown with a blank after the colon, unlike one read by the load, as
    // in "02:Ann Lee".
    EXPECT_EQ(item(1, seatKey(1, 1))->text(0), QStringLiteral("01: Bo Ray"));
    EXPECT_EQ(item(0, guestKey(bo)), nullptr);
    EXPECT_EQ(box("txtNumAvailableSeats"), QStringLiteral("6"));
    ASSERT_TRUE(screen->commitPending());
    EXPECT_EQ(storedSeat(gala, bo), qMakePair(1L, 1L));
}

// The command bar's Add, then the table's name, Tab and its seats typed as a keyboard sends them:
// each table is stored as typed, the seated tree lists the tables by name, their numbers by value,
// and a guest dragged onto the tree's second table sits at the table of that name.
TEST_F(frmTablesAssignTest, TablesAddedWithTheKeysAreStoredAsTypedAndStandInTheirOrder)
{
    twoParties();
    context().setEventID(gala);
    open();
    // The keys below go to whatever widget has the focus, so the window must be active before the
    // first one is sent.
    activateWindowOf(screen.get());
    for (int n = 1; n <= 10; ++n) {
        screen->AddTable();   // as the command bar calls it: its tools take no focus
        typeToFocusAtPace(QStringLiteral("Tisch %1").arg(n), 5);
        // Tab stores the name and moves on to the seat count, so the next keys land in that cell.
        keyToFocus(Qt::Key_Tab);
        typeToFocusAtPace(QString::number(n + 1), 5);
        keyToFocus(Qt::Key_Return);
        // Lets the grid finish storing this table before the next one is added.
        QApplication::processEvents();
    }
    QStringList seated;
    for (int i = 0; i < tree(1)->topLevelItem(0)->childCount(); ++i) seated << tree(1)->topLevelItem(0)->child(i)->text(0);
    // The order expected is by numeric value: "Tisch 10" comes last, where a plain text sort would
    // put it right after "Tisch 1".
    QStringList names{QStringLiteral("Head")};
    for (int n = 1; n <= 10; ++n) names << QStringLiteral("Tisch %1").arg(n);
    EXPECT_EQ(seated, names);
    // Pass n adds table n + 1 with n + 1 seats, so the last pass, n = 10, gives table 11 its 11
    // seats.
    EXPECT_EQ(item(1, tableKey(11))->childCount(), 11);

    // Bo dropped on the second table of the tree, "Tisch 1".
    QWidget* source = tree(0)->viewport();
    const QPoint from = centre(0, guestKey(bo));
    QTreeWidgetItem* second = tree(1)->topLevelItem(0)->child(1);
    tree(1)->scrollToItem(second);
    // Worked out only after the scroll, since scrolling moves the item on the screen.
    const QPoint toGlobal = tree(1)->viewport()->mapToGlobal(tree(1)->visualItemRect(second).center());
    mouse(source, QEvent::MouseButtonPress, from, source->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton);
    mouse(source, QEvent::MouseMove, from + QPoint(3, 0), source->mapToGlobal(from + QPoint(3, 0)), Qt::NoButton, Qt::LeftButton);
    mouse(source, QEvent::MouseMove, source->mapFromGlobal(toGlobal), toGlobal, Qt::NoButton, Qt::LeftButton);
    mouse(source, QEvent::MouseButtonRelease, source->mapFromGlobal(toGlobal), toGlobal, Qt::LeftButton, Qt::NoButton);
    // The second entry of the tree must stand for table 2, "Tisch 1"; a mix-up between tree
    // position and table number would seat Bo elsewhere.
    EXPECT_EQ(item(1, seatKey(2, 1))->text(0), QStringLiteral("01: Bo Ray"));

    ASSERT_TRUE(screen->commitPending());
    QStringList stored{QStringLiteral("1:Head:8")};
    // For n = 3 this reads "4:Tisch 3:4", because the Head table already holds number 1.
    for (int n = 1; n <= 10; ++n) stored << QStringLiteral("%1:Tisch %2:%3").arg(n + 1).arg(n).arg(n + 1);
    EXPECT_EQ(storedTables(gala), stored);
    EXPECT_EQ(storedSeat(gala, bo), qMakePair(2L, 1L));
}

// Add, then Esc before anything is typed: the table goes again, from the grid, the tree and the plan.
TEST_F(frmTablesAssignTest, EscRightAfterAddTakesTheTableBack)
{
    twoParties();
    context().setEventID(gala);
    open();
    activateWindowOf(screen.get());
    screen->AddTable();
    ASSERT_EQ(grid()->model()->rowCount(), 2);
    keyToFocus(Qt::Key_Escape);
    // The table may be taken back only after the key itself has been handled, so queued events run
    // before the checks.
    QApplication::processEvents();
    EXPECT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_EQ(item(1, tableKey(2)), nullptr);
    EXPECT_EQ(box("txtNumTables"), QStringLiteral("1"));
    ASSERT_TRUE(screen->commitPending());
    EXPECT_EQ(storedTables(gala), QStringList{QStringLiteral("1:Head:8")});

    // A table named before Esc stays.
    screen->AddTable();
    typeToFocus(QStringLiteral("Tisch"));
    // Tab stores the typed name, so this Escape only leaves the seat count; the table is no longer
    // untouched and must not be removed.
    keyToFocus(Qt::Key_Tab);
    keyToFocus(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(grid()->model()->rowCount(), 2);
}

// The same path as a real drag, but with the right button from press to release. Bo must stay in
// the waiting tree, and seat 1 must still show its bare number.
TEST_F(frmTablesAssignTest, RightButtonDragMovesNoGuest)
{
    twoParties();
    context().setEventID(gala);
    open();
    QWidget* source = tree(0)->viewport();
    const QPoint from = centre(0, guestKey(bo));
    const QPoint toGlobal = tree(1)->viewport()->mapToGlobal(centre(1, tableKey(1)));
    mouse(source, QEvent::MouseButtonPress, from, source->mapToGlobal(from), Qt::RightButton, Qt::RightButton);
    mouse(source, QEvent::MouseMove, source->mapFromGlobal(toGlobal), toGlobal, Qt::NoButton, Qt::RightButton);
    mouse(source, QEvent::MouseButtonRelease, source->mapFromGlobal(toGlobal), toGlobal, Qt::RightButton, Qt::NoButton);
    EXPECT_NE(item(0, guestKey(bo)), nullptr);
    EXPECT_EQ(item(1, seatKey(1, 1))->text(0), QStringLiteral("01:"));
}

TEST_F(frmTablesAssignTest, MovingThroughTheGridSelectsEachTableInTheSeatedTree)
{
    twoParties();
    addTable(gala, 2, QStringLiteral("Side"), 2);
    context().setEventID(gala);
    open();
    grid()->setFocus();
    // The arrow keys move the current row only if the grid has the focus, so this is settled
    // first.
    ASSERT_TRUE(grid()->hasFocus());
    test::pressKey(grid(), Qt::Key_Down);
    EXPECT_EQ(tree(1)->currentItem(), item(1, tableKey(2)));
    test::pressKey(grid(), Qt::Key_Up);
    EXPECT_EQ(tree(1)->currentItem(), item(1, tableKey(1)));
}

// Cancel neither saves nor reloads: the added table is still only in the grid, which shows 2 rows
// while the database holds 1.
TEST_F(frmTablesAssignTest, OptionsCancelledChangeNothing)
{
    twoParties();
    context().setEventID(gala);
    open();
    screen->AddTable();
    clickOptions(std::nullopt);
    EXPECT_TRUE(storedTables(gala).size() == 1);
    EXPECT_EQ(grid()->model()->rowCount(), 2);
}

// The table is added first on purpose. If the options reloaded the party without saving, it would
// be lost and both counts would be 1.
TEST_F(frmTablesAssignTest, OptionsConfirmedWriteThePlanAndReloadTheParty)
{
    twoParties();
    context().setEventID(gala);
    open();
    screen->AddTable();
    clickOptions(false);
    EXPECT_EQ(storedTables(gala).size(), 2);
    EXPECT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnAdd")));
}

TEST_F(frmTablesAssignTest, OptionsLeavingNoPartyEmptyTheScreenAndTheCloseStillWritesThePlan)
{
    twoParties();
    // Gives both parties a date long past, so hiding past parties leaves the list empty.
    db().execute(QStringLiteral("UPDATE Parties SET \"Date\" = '2020-01-01'"));
    context().setEventID(gala);
    open();
    screen->DeleteTable();
    clickOptions(true);
    EXPECT_EQ(parties()->count(), 0);
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnAdd")));
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnDelete")));
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    // Trees emptied this way keep a bare heading without a count, whereas a screen opened with no
    // party at all has no headings.
    EXPECT_EQ(tree(0)->topLevelItem(0)->text(0), QStringLiteral("UnSeated Guests"));
    EXPECT_EQ(tree(0)->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(tree(1)->topLevelItem(0)->text(0), QStringLiteral("Seated Guests"));
    // The party has gone from the list, but its table was deleted on the screen before that, so
    // the deletion must be in the database by the time the screen agrees to close.
    ASSERT_TRUE(screen->commitPending());
    EXPECT_TRUE(storedTables(gala).isEmpty());
}

// At both widths the title band carries the active title colours and the free-seat heading
// is shown whole.
TEST_F(frmTablesAssignTest, TitleBandAndSeatHeadingsAtBothWidths)
{
    twoParties();
    open();
    QWidget* band = screen->findChild<QWidget*>(QStringLiteral("vseTitle"));
    ASSERT_NE(band, nullptr);
    const QColor title = screen->palette().color(QPalette::Active, QPalette::Highlight);
    for (const int width : test::kScreenWidths) {
        const QImage shot = test::screenShot(screen.get(), width, QStringLiteral("seating"));
        // Measured after the picture is taken, so that the position belongs to the same width as
        // the pixels read from it.
        const QRect place = test::placeIn(screen.get(), band);
        EXPECT_GT(place.width(), width * 9 / 10) << width;
        // The pixel is read 2 in from the corner, inside the band and clear of its very edge.
        EXPECT_EQ(QColor(shot.pixel(place.left() + 2, place.top() + 2)), title) << width;
        EXPECT_TRUE(place.contains(test::placeIn(screen.get(), field<QLabel>("lblHeader")))) << width;
        QHeaderView* headings = grid()->horizontalHeader();
        const int section = headings->sectionSize(TablesGridModel::SeatsAvailable);
        // The column must hold the full heading plus 4 pixels to spare.
        EXPECT_GE(section, headings->fontMetrics().horizontalAdvance(QStringLiteral("# Seats Available")) + 4) << width;
        // The column's right edge must also lie inside the visible header, or a wide enough
        // heading could still be cut off by the window.
        EXPECT_LE(headings->sectionViewportPosition(TablesGridModel::SeatsAvailable) + section, headings->viewport()->width()) << width;
    }
}

} // namespace
