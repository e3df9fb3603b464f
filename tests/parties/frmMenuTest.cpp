/*
 * Tests the dialog that edits a party's menu, checking what its grid shows, what it asks and what
 * ends up in the Menu table. Rows needed beforehand are inserted with seedItem before open()
 * builds the dialog, then the slots are called directly or keys are sent to the focused widget.
 * Answers to questions are queued in promptStandIn before the action that asks, and its recorded
 * calls are checked afterwards. storedItems() reads the table back. The last test reaches the same
 * dialog through the parties screen instead of open().
 */
#include "EditorDialog.h"
#include "ScreenTestSupport.h"
#include "ScreenTestKit.h"
#include "frmEvents.h"
#include "frmMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

using namespace tavrin;

namespace {

class frmMenuTest : public test::PartyEditorTest<frmMenu> {
protected:
    // Can be called again within a test to see what a fresh dialog loads. The new dialog is built
    // before the assignment releases the former one, so pointers taken from the old grid must not
    // be used afterwards.
    frmMenu& open()
    {
        dialog = std::make_unique<frmMenu>(QStringLiteral("Gala - (No Date)"), party, *caller);
        return *dialog;
    }
    QTableWidget* grid() { return dialog->findChild<QTableWidget*>(QStringLiteral("vsfMenu")); }
    // Relies on Add leaving the empty row last, whether newly made or reused. The text is set on
    // the item itself, so this path needs no focus or key events.
    void addItem(const QString& text)
    {
        dialog->cmdAdd_Click();
        grid()->item(grid()->rowCount() - 1, 0)->setText(text);
    }
    // Leaves out the default rows, so expected lists hold only the items a user entered, in MenuID
    // order. A NULL DefaultSelection would not match the comparison with 0 either.
    QStringList storedItems()
    {
        QStringList texts;
        for (const auto& r : db().select(QStringLiteral("SELECT MenuItem FROM Menu WHERE PartyID = ? AND DefaultSelection = 0 ORDER BY MenuID"),
                                         {qlonglong(party)}))
            texts.append(r.value(0).toString());
        return texts;
    }
    // DefaultSelection is left to the column's own default, which has to be 0 for storedItems() to
    // find the row. The returned id can serve as an invitee's MenuID.
    long seedItem(const QString& text)
    {
        return long(db().insert(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, ?)"), {qlonglong(party), text}));
    }
};

TEST_F(frmMenuTest, AddingItemsAndTheDefaultRows)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit Menu for Gala - (No Date)"));
    EXPECT_FALSE(button("cmdDelete")->isEnabled());
    dialog->cmdAdd_Click();
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_TRUE(button("cmdDelete")->isEnabled());
    EXPECT_FALSE(button("cmdAdd")->isEnabled());
    EXPECT_FALSE(button("cmdOK")->isEnabled());
    // Calling the slot directly works although the button is disabled, so the slot itself must
    // cope with an empty last row.
    dialog->cmdAdd_Click();   // the empty last row is taken instead
    EXPECT_EQ(grid()->rowCount(), 1);
    // The quotation marks check that such text reaches the table and comes back unaltered.
    grid()->item(0, 0)->setText(QStringLiteral("Chicken \"Kiev\""));
    addItem(QStringLiteral("Fish"));
    dialog->findChild<QCheckBox*>(QStringLiteral("chkSelectionRequired"))->setChecked(true);
    dialog->cmdOK_Click();
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(storedItems(), (QStringList{"Chicken \"Kiev\"", "Fish"}));
    // storedItems() filters this row out, so it needs its own query: OK must leave exactly one
    // default row named Undecided.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Menu WHERE PartyID = ? AND DefaultSelection <> 0 AND MenuItem = 'Undecided'"),
                    {qlonglong(party)}), 1);
    EXPECT_EQ(partyValue(party, "MenuSelectionRequired").toInt(), 1);

    open();   // the default rows are not shown
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("chkSelectionRequired"))->isChecked());
}

// The rows have selectors down the left, not numbers.
TEST_F(frmMenuTest, RowsAreNotNumbered)
{
    for (const char* item : {"Fish", "Beef", "Pasta"}) seedItem(QLatin1String(item));
    open();
    ASSERT_EQ(grid()->rowCount(), 3);
    EXPECT_FALSE(test::rowHeadersShowNumbers(grid()));
}

TEST_F(frmMenuTest, DeletingAChosenItemAsksNamingItTwice)
{
    const long fish = seedItem(QStringLiteral("Fish"));
    const qlonglong group = db().insert(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES ('Family')"));
    const qlonglong guest = db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 0, 'A', 'B')"), {group});
    // This invitee's MenuID points at Fish, which is what makes the deletion ask first.
    db().insert(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, MenuID) VALUES (?, ?, ?)"), {qlonglong(party), guest, qlonglong(fish)});
    open();
    grid()->setCurrentCell(0, 0);
    // Answering No must leave the row in the grid, so the same deletion can be tried again with
    // Yes.
    promptStandIn.answers.enqueue(No);
    dialog->cmdDelete_Click();
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].text,
              QStringLiteral("Some of your guests have indicated Fish as their menu selection.  If you delete Fish as a menu "
                             "selection, then their menu selection will be set to undecided.  Do you want to continue?"));
    EXPECT_EQ(grid()->rowCount(), 1);
    promptStandIn.answers.enqueue(Yes);
    dialog->cmdDelete_Click();
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_FALSE(button("cmdDelete")->isEnabled());
    dialog->cmdOK_Click();
    EXPECT_TRUE(storedItems().isEmpty());
    // The invitee's choice goes back to NULL, the undecided state the question announced.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT MenuID FROM Invitees WHERE GuestID = ?"), {guest}).isNull());
}

TEST_F(frmMenuTest, RemovalRuleMovesToTheItemBefore)
{
    for (const char* item : {"A", "B", "C", "D"}) seedItem(QLatin1String(item));
    open();
    // Traced through: A B C D without row 2 leaves A B D with B current; without row 0 it leaves B
    // D, again with B current; without row 1 only B remains. The expected text is therefore B all
    // three times, though its row changes from 1 to 0.
    grid()->setCurrentCell(2, 0);
    dialog->cmdDelete_Click();   // an item in the middle: the one before
    EXPECT_EQ(grid()->item(grid()->currentRow(), 0)->text(), QStringLiteral("B"));
    grid()->setCurrentCell(0, 0);
    dialog->cmdDelete_Click();   // the first: the one that followed
    EXPECT_EQ(grid()->item(grid()->currentRow(), 0)->text(), QStringLiteral("B"));
    grid()->setCurrentCell(1, 0);
    dialog->cmdDelete_Click();   // the last: the new last
    EXPECT_EQ(grid()->item(grid()->currentRow(), 0)->text(), QStringLiteral("B"));
    EXPECT_TRUE(promptStandIn.calls.isEmpty());   // nobody chose them
}

TEST_F(frmMenuTest, CancelAsksOnlyAfterChangesAndRollsBack)
{
    seedItem(QStringLiteral("Fish"));
    open();
    // Ticking the box alone does not count as a change that Cancel has to ask about.
    dialog->findChild<QCheckBox*>(QStringLiteral("chkSelectionRequired"))->setChecked(true);
    dialog->reject();   // no change: closes at once, the box is not stored
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    EXPECT_EQ(partyValue(party, "MenuSelectionRequired").toInt(), 0);

    open();
    addItem(QStringLiteral("Soup"));
    promptStandIn.answers.enqueue(No);
    dialog->reject();
    EXPECT_EQ(promptStandIn.lastText(), EditorDialog::cancelQuestion());
    // Two rows are the stored Fish and the added Soup: answering No discards nothing.
    EXPECT_EQ(grid()->rowCount(), 2);   // still open with its edits
    promptStandIn.answers.enqueue(Yes);
    dialog->reject();
    EXPECT_EQ(storedItems(), QStringList{"Fish"});
}

// Add, then the empty row deleted, or Add and Esc at once in its cell: the rows are as they were,
// and OK closes the dialog and keeps them so; after Esc, Cancel has nothing to ask.
TEST_F(frmMenuTest, RowsAsTheyWereCloseWithOk)
{
    seedItem(QStringLiteral("Fish"));
    open();
    dialog->show();
    // The keys sent below go to whichever widget has focus, so the dialog must be shown and active
    // first.
    test::activateWindowOf(dialog.get());
    dialog->cmdAdd_Click();
    dialog->cmdDelete_Click();
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_TRUE(dialog->findChild<QToolButton*>(QStringLiteral("cmdOK"))->isEnabled());

    dialog->cmdAdd_Click();
    ASSERT_EQ(grid()->rowCount(), 2);
    test::keyToFocus(Qt::Key_Escape);
    // Lets events queued by Esc run before the rows are counted.
    QApplication::processEvents();
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_TRUE(dialog->findChild<QToolButton*>(QStringLiteral("cmdAdd"))->isEnabled());
    ASSERT_TRUE(dialog->findChild<QToolButton*>(QStringLiteral("cmdOK"))->isEnabled());
    dialog->cmdOK_Click();
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(storedItems(), QStringList{"Fish"});

    open();
    dialog->show();
    test::activateWindowOf(dialog.get());
    dialog->cmdAdd_Click();
    test::keyToFocus(Qt::Key_Escape);
    QApplication::processEvents();
    dialog->reject();
    // The list of calls is not cleared in between, so this also shows that deleting the empty row
    // and closing with OK asked nothing.
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << "nothing to lose";
    EXPECT_EQ(storedItems(), QStringList{"Fish"});
}

// Add, then the item typed with the keys: it goes into the new row.
TEST_F(frmMenuTest, AddPutsTheKeysIntoTheNewRow)
{
    open();
    dialog->show();
    test::activateWindowOf(dialog.get());
    dialog->cmdAdd_Click();
    // No cell is looked up here: the text arrives only if Add has moved the focus into an editor
    // on the new row. Return then finishes the edit before OK.
    test::typeToFocus(QStringLiteral("Soup"));
    test::keyToFocus(Qt::Key_Return);
    dialog->cmdOK_Click();
    EXPECT_EQ(storedItems(), QStringList{"Soup"});
}

TEST_F(frmMenuTest, TheCloseBoxIsCancelAndLeavesNoTransactionOpen)
{
    open();
    dialog->show();
    addItem(QStringLiteral("Soup"));
    promptStandIn.answers.enqueue(Yes);
    // Closing the window takes the same path as Cancel, so it needs a queued answer too.
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(promptStandIn.lastText(), EditorDialog::cancelQuestion());
    EXPECT_TRUE(storedItems().isEmpty());
    // Writes through the object the dialog was given, right after the close, and reads the value
    // back to show that the connection is usable again.
    caller->execute(QStringLiteral("UPDATE Parties SET Theme = 'Kept' WHERE PartyID = ?"), {qlonglong(party)});
    EXPECT_EQ(partyValue(party, "Theme").toString(), QStringLiteral("Kept"));
}

TEST_F(frmMenuTest, AnEditTheDatabaseRefusesStaysInItsEditor)
{
    seedItem(QStringLiteral("Soup"));
    // Fires only on updates of MenuItem, so inserting and deleting rows still work. The abort
    // message is the text looked for in the error prompt below.
    db().execute(QStringLiteral("CREATE TRIGGER RefuseMenuText BEFORE UPDATE OF MenuItem ON Menu "
                                "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    open();
    const QModelIndex soup = grid()->model()->index(0, 0);
    auto* editor = qobject_cast<QLineEdit*>(grid()->indexWidget(soup));
    ASSERT_NE(editor, nullptr);   // the first item's editor opens with the dialog
    editor->selectAll();
    // The text is only in the editor at this point; nothing is written until the edit is finished.
    test::typeInto(editor, QStringLiteral("Fish"));

    dialog->cmdOK_Click();   // finishing the edit fails, so OK goes no further
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_TRUE(promptStandIn.calls[0].text.startsWith(QStringLiteral("Error: "))) << promptStandIn.calls[0].text.toStdString();
    EXPECT_TRUE(promptStandIn.calls[0].text.contains(QStringLiteral("database or disk is full")));
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Critical);
    EXPECT_NE(dialog->result(), int(QDialog::Accepted));
    // The item falls back to the stored text, while the typed text lives on in the editor.
    EXPECT_EQ(grid()->item(0, 0)->text(), QStringLiteral("Soup"));

    QCoreApplication::processEvents();
    // The editor is looked up again because the one typed into may have been replaced once the
    // events ran.
    editor = qobject_cast<QLineEdit*>(grid()->indexWidget(soup));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Fish"));
    EXPECT_EQ(grid()->currentIndex(), soup);
    // The refused update altered nothing, so the dialog does not count as changed.
    EXPECT_FALSE(dialog->changed());

    // Esc gives the edit up; OK then closes with what was stored.
    test::pressKey(editor, Qt::Key_Escape);
    dialog->cmdOK_Click();
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(storedItems(), QStringList{"Soup"});
}

TEST_F(frmMenuTest, OpenedFromThePartiesScreen)
{
    frmEvents screen;
    screen.show();
    // The handler must be registered before MenuSelections() is called, as that call returns only
    // after the modal dialog has closed.
    test::whenModal([](QWidget* modal) {
        auto* menu = qobject_cast<frmMenu*>(modal);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->windowTitle(), QStringLiteral("Edit Menu for Gala - (No Date)"));
        menu->cmdAdd_Click();
        // The party has no items yet, so the added row is row 0.
        menu->findChild<QTableWidget*>(QStringLiteral("vsfMenu"))->item(0, 0)->setText(QStringLiteral("Pasta"));
        menu->cmdOK_Click();
    });
    screen.MenuSelections();
    // The dialog was built by the screen, so finding Pasta under this party shows that the screen
    // passed on the right PartyID.
    EXPECT_EQ(storedItems(), QStringList{"Pasta"});
}

} // namespace
