/*
 * Drives the stationery screen through its lists, buttons and tabs and checks what it shows,
 * stores and enables. Rows are written before open() or openParties(), since the screen fills
 * itself from the database on opening; a change made afterwards plays the part of something that
 * happened meanwhile. Questions and messages go to promptStandIn, whose answers must be queued
 * before the action that asks, and the toolbar state is read from shell.enabled. The choice of
 * category decides the entries, the entry decides the items, and the item decides the preview and
 * whether the mail merge tab at index 1 is visible.
 */
#include "PagedView.h"
#include "RichDocument.h"
#include "ScreenTestKit.h"
#include "StationeryScreenKit.h"
#include "RecordGridModel.h"
#include "StationeryCatalogue.h"
#include "StationeryMailMerge.h"
#include "frmStationery.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace tavrin;
using namespace tavrin::test;


// "apple form" is added second and starts with a small letter, yet must come first: the list
// ignores case, where plain character order would put "Zoo Form" ahead. With no field in the text,
// the mail merge tab stays hidden.
TEST_F(frmStationeryTest, FreshScreenShowsFormsAndLettersFirstTypesFirstItemAtHalfSize)
{
    item(2, "Zoo Form", "{\\rtf1\\ansi Hello\\par}");
    item(2, "apple form", "{\\rtf1\\ansi First page\\par}");
    auto screen = open();
    EXPECT_EQ(screen->cboEventTypes()->currentText(), "Forms and Letters");
    EXPECT_TRUE(screen->lblParties()->isHidden());
    EXPECT_TRUE(screen->cboParties()->isHidden());
    // The entry box is hidden but still filled, and its current entry decides which items are
    // listed.
    EXPECT_EQ(screen->cboParties()->currentText(), "Forms");
    ASSERT_EQ(screen->lstStationery()->count(), 2);
    EXPECT_EQ(screen->lstStationery()->currentItem()->text(), "apple form");
    EXPECT_EQ(screen->preview()->zoom(), 50);
    EXPECT_TRUE(screen->document().toPlainText().contains("First page"));
    const PageSetup page = RichDocument::pageSetup(screen->document());
    EXPECT_EQ(page, (PageSetup{12240, 15840, 1080, 720, 1080, 720}));
    EXPECT_FALSE(screen->tabPreview()->isTabVisible(1));
    EXPECT_TRUE(shell.enabled["btnPrint"]);
    EXPECT_TRUE(shell.enabled["btnDelete"]);
}

TEST_F(frmStationeryTest, EntryWithoutItemsLeavesOnlyAddEnabled)
{
    auto screen = open();
    EXPECT_EQ(screen->lstStationery()->count(), 0);
    EXPECT_FALSE(screen->lstStationery()->isEnabled());
    EXPECT_FALSE(screen->selectTemplateButton()->isEnabled());
    EXPECT_TRUE(shell.enabled["btnAdd"]);
    EXPECT_FALSE(shell.enabled["btnDelete"]);
    EXPECT_FALSE(shell.enabled["btnPrint"]);
}

// Runs the question twice, so that No is shown to leave the row and Yes to remove both the item
// and its recipient rows. As it was the last item, the screen must then fall back to its empty
// state.
TEST_F(frmStationeryTest, DeleteAsksAndYesRemovesTheItemAndItsRows)
{
    const long id = item(2, "Menu Card", QString::fromLatin1(kLetterWithField));
    addRecipient(id, "Ames", true);
    auto screen = open();
    ASSERT_TRUE(screen->tabPreview()->isTabVisible(1));
    promptStandIn.answers.enqueue(No);
    screen->Delete();
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].text, "Are you sure that you want to delete the stationery named Menu Card?");
    EXPECT_EQ(db().scalar("SELECT Count(*) FROM StationerySetup WHERE StationeryID = ?", {qlonglong(id)}).toInt(), 1);
    promptStandIn.answers.enqueue(Yes);
    screen->Delete();
    EXPECT_EQ(db().scalar("SELECT Count(*) FROM StationerySetup WHERE StationeryID = ?", {qlonglong(id)}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT Count(*) FROM StationeryText WHERE StationeryID = ?", {qlonglong(id)}).toInt(), 0);
    EXPECT_TRUE(screen->document().isEmpty());
    EXPECT_FALSE(shell.enabled["btnDelete"]);
    EXPECT_FALSE(shell.enabled["btnPrint"]);
    EXPECT_FALSE(screen->editButton()->isEnabled());
    EXPECT_FALSE(screen->selectTemplateButton()->isEnabled());
    EXPECT_FALSE(screen->mailMerge()->showFrame()->isEnabled());
    EXPECT_FALSE(screen->tabPreview()->isTabVisible(1));
}

TEST_F(frmStationeryTest, AddHandsTheDialogTheEntryAndChoosesTheNewPrefixName)
{
    // "Menu" is also the start of this name, so the item chosen afterwards has to match the
    // returned name in full.
    item(2, "Menu Card");
    auto screen = open();
    QList<QVariantList> calls;
    screen->addNameDialog = [&](long id, long paper, long category, const QString& subType) {
        calls.append({qlonglong(id), qlonglong(paper), qlonglong(category), subType});
        // Stored before the name is returned, because the screen looks for that name in the list
        // as it stands after the dialog.
        item(2, "Menu");
        return QStringLiteral("Menu");
    };
    screen->Add();
    ASSERT_EQ(calls.size(), 1);
    // Forms have no card type, so the last argument is empty; the greeting card test expects the
    // type's name there.
    EXPECT_EQ(calls[0], (QVariantList{qlonglong(2), qlonglong(8), qlonglong(32), QString()}));
    EXPECT_EQ(screen->lstStationery()->currentItem()->text(), "Menu");
}


TEST_F(StationeryMailMergeTest, FirstVisitListsThisPartysInviteesAndSelectAllStoresTheMarks)
{
    // The third argument is the party invited to, with 0 for none, so Nora must not be listed. Zoe
    // is added before Ann to show that the list is sorted by last name and not by insertion.
    household("Zoe", "Zane", partyId, true);
    household("Ann", "Adams", partyId, false);
    household("Nora", "Nobody", 0, false);
    auto screen = openParties();
    ASSERT_EQ(screen->lstStationery()->currentItem()->text(), "Place Cards");
    ASSERT_TRUE(screen->tabPreview()->isTabVisible(1));
    screen->tabPreview()->setCurrentIndex(1);
    const QStringList all = listedNames(*screen);
    ASSERT_EQ(all.size(), 2) << all.join('|').toStdString();
    EXPECT_TRUE(all[0].startsWith("Adams"));
    EXPECT_TRUE(all[1].startsWith("Zane"));
    EXPECT_EQ(screen->mailMerge()->lblCount()->text(), "0");

    QTest::mouseClick(screen->mailMerge()->selectAllButton(), Qt::LeftButton);
    // Read straight after the click: the marks are already in the table without a separate save.
    // The count label must follow the buttons as well as a change to a single row.
    EXPECT_EQ(db().scalar("SELECT Sum(Print) FROM StationeryText WHERE StationeryID = ?", {qlonglong(stationeryId)}).toInt(), 2);
    EXPECT_EQ(screen->mailMerge()->lblCount()->text(), "2");
    screen->mailMerge()->names()->setValue(0, "Print", 0);
    EXPECT_EQ(screen->mailMerge()->lblCount()->text(), "1");
    QTest::mouseClick(screen->mailMerge()->deselectAllButton(), Qt::LeftButton);
    EXPECT_EQ(db().scalar("SELECT Sum(Print) FROM StationeryText WHERE StationeryID = ?", {qlonglong(stationeryId)}).toInt(), 0);
    EXPECT_EQ(screen->mailMerge()->lblCount()->text(), "0");

    // Zoe's household was created with true as its last argument and Ann's with false, so this
    // filter leaves Zane alone.
    QTest::mouseClick(screen->mailMerge()->optAttending(), Qt::LeftButton);
    const QStringList attending = listedNames(*screen);
    ASSERT_EQ(attending.size(), 1);
    EXPECT_TRUE(attending[0].startsWith("Zane"));
}

TEST_F(frmStationeryTest, ACategoryWithoutEntriesLeavesOnlyTheCategoryListAndTheToolsOff)
{
    item(2, "A form");
    auto screen = open();
    chooseCategory(*screen, "Holiday Cards");   // the fresh database has no holiday-card occasion
    EXPECT_EQ(screen->cboParties()->count(), 0);
    EXPECT_TRUE(screen->cboEventTypes()->isEnabled());
    EXPECT_FALSE(screen->cboParties()->isEnabled());
    EXPECT_FALSE(screen->lstStationery()->isEnabled());
    EXPECT_EQ(screen->lstStationery()->count(), 0);
    EXPECT_FALSE(screen->editButton()->isEnabled());
    EXPECT_FALSE(screen->selectTemplateButton()->isEnabled());
    EXPECT_FALSE(screen->tabPreview()->isEnabled());
    EXPECT_TRUE(screen->document().isEmpty());
    EXPECT_EQ(screen->lblParties()->text(), "Holiday Cards:");
    for (const char* tool : {"btnAdd", "btnDelete", "btnPrint"})
        EXPECT_FALSE(shell.enabled[tool]) << tool;

    // Set before the category is chosen, so that the party box opens on this party. Going from the
    // empty category to a filled one also shows that the controls switched off above come back.
    context().setEventID(partyId);
    chooseCategory(*screen, "Parties");
    EXPECT_TRUE(screen->cboParties()->isEnabled());
    EXPECT_EQ(screen->cboParties()->currentText(), "Summer Party");
    EXPECT_EQ(screen->lblParties()->text(), "Parties:");
    EXPECT_EQ(context().CurrentParty(), "Summer Party");
    EXPECT_TRUE(shell.enabled["btnAdd"]);
}

TEST_F(frmStationeryTest, GreetingCardsListTheCardTypesAndAddNamesTheChosenOne)
{
    item(3, "Balloons");
    auto screen = open();
    chooseCategory(*screen, "Greeting Cards");
    EXPECT_FALSE(screen->cboParties()->isHidden());
    EXPECT_EQ(screen->lblParties()->text(), "Type of Card:");
    ASSERT_EQ(screen->cboParties()->currentText(), "Anniversary Cards");   // the first by name
    // Balloons was stored under entry 3, which is the ID of "Birthday Cards"; until that type is
    // chosen the list belongs to "Anniversary Cards".
    screen->cboParties()->setCurrentIndex(screen->cboParties()->findText("Birthday Cards"));
    EXPECT_EQ(listedItems(*screen), QStringList{"Balloons"});
    EXPECT_EQ(screen->selectionId(), 3);

    QList<QVariantList> calls;
    screen->addNameDialog = [&](long id, long paper, long category, const QString& subType) {
        calls.append({qlonglong(id), qlonglong(paper), qlonglong(category), subType});
        return QString();
    };
    screen->Add();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], (QVariantList{qlonglong(3), qlonglong(8), qlonglong(64), QStringLiteral("Birthday Cards")}));
    EXPECT_EQ(screen->lstStationery()->currentItem()->text(), "Balloons");
}

// An empty name means cancelled. The list is still read again, so "Banana form" appears, but
// neither it nor the earlier choice "Pear form" is selected: the choice returns to row 0.
TEST_F(frmStationeryTest, CancelledAddRefillsTheListAndChoosesItsFirstItem)
{
    item(2, "Apple form");
    item(2, "Pear form");
    auto screen = open();
    screen->lstStationery()->setCurrentRow(1);
    ASSERT_EQ(screen->lstStationery()->currentItem()->text(), "Pear form");
    screen->addNameDialog = [&](long, long, long, const QString&) {
        item(2, "Banana form");   // stored by the dialog before a failure, say
        return QString();
    };
    screen->Add();
    EXPECT_EQ(listedItems(*screen), (QStringList{"Apple form", "Banana form", "Pear form"}));
    EXPECT_EQ(screen->lstStationery()->currentRow(), 0);
    EXPECT_EQ(screen->lstStationery()->currentItem()->text(), "Apple form");
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

// Several to a sheet: one card of the stock on its own page, its text on the lower half of the
// folded card as it prints; a stock that is gone leaves the item's own page.
TEST_F(frmStationeryTest, ASeveralToASheetItemPreviewsOneCardOfItsStock)
{
    const long cards = item(2, "A place card", "{\\rtf1\\ansi Table 4\\par}");
    const long orphan = item(2, "B lost stock", "{\\rtf1\\ansi Seat 9\\par}");
    db().execute("UPDATE StationerySetup SET MultiplePerPage = 1, LabelID = 2 WHERE StationeryID = ?", {qlonglong(cards)});
    db().execute("UPDATE StationerySetup SET MultiplePerPage = 1, LabelID = 99999 WHERE StationeryID = ?",
                 {qlonglong(orphan)});
    auto screen = open();
    ASSERT_EQ(screen->lstStationery()->currentItem()->text(), "A place card");
    // In twips the card is 5040 by 5760, or 3.5 by 4 inches. The 2880 is the top margin, half the
    // height, and it pushes the text below the fold.
    EXPECT_EQ(RichDocument::pageSetup(screen->document()), (PageSetup{5040, 5760, 0, 2880, 0, 0}));
    EXPECT_EQ(screen->preview()->zoom(), 50);
    EXPECT_TRUE(screen->document().toPlainText().contains("Table 4"));

    screen->lstStationery()->setCurrentRow(1);
    // Falls back to the ordinary Letter page without a message, whereas printing an item whose
    // stock is missing does report it.
    EXPECT_EQ(RichDocument::pageSetup(screen->document()), (PageSetup{12240, 15840, 1080, 720, 1080, 720}));
    EXPECT_TRUE(screen->document().toPlainText().contains("Seat 9"));
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(frmStationeryTest, AnItemWithoutADocumentShowsAnEmptyPageAndNoMailMerge)
{
    item(2, "A blank", QString());
    // Has no WHERE clause, so it must run before "B letter" is added or that item would lose its
    // document too.
    db().execute("UPDATE StationerySetup SET Document = NULL");
    item(2, "B letter", QString::fromLatin1(kLetterWithField));
    auto screen = open();
    EXPECT_TRUE(screen->document().isEmpty());
    EXPECT_FALSE(screen->tabPreview()->isTabVisible(1));
    screen->lstStationery()->setCurrentRow(1);
    EXPECT_TRUE(screen->tabPreview()->isTabVisible(1));
    // Going back checks the other direction: the tab must be hidden again and not linger from the
    // letter.
    screen->lstStationery()->setCurrentRow(0);
    EXPECT_FALSE(screen->tabPreview()->isTabVisible(1));
}

// A database failure where the screen has no message of its own is told, and the screen goes on.
TEST_F(frmStationeryTest, AFailureWhileChoosingAnItemIsToldAndTheListStays)
{
    item(2, "A form");
    item(2, "B form");
    auto screen = open();
    // Renamed once the screen is open, so the first item loads normally and the failure falls on
    // choosing the second.
    db().execute("ALTER TABLE StationeryTemplates RENAME TO GoneTemplates");
    screen->lstStationery()->setCurrentRow(1);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    // Checks just the fixed beginning, as the rest of the message depends on the database's own
    // wording.
    EXPECT_TRUE(promptStandIn.calls[0].text.startsWith("An unexpected error has occurred: "))
        << promptStandIn.calls[0].text.toStdString();
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Warning);
    EXPECT_EQ(listedItems(*screen), (QStringList{"A form", "B form"}));
}

TEST_F(StationeryMailMergeTest, NamesOfAnItemGoneMeanwhileAreToldAndListNothing)
{
    household("Ann", "Adams", partyId, true);
    auto screen = openParties();
    // Deleted between opening the screen and the first visit to the tab, which is when the names
    // are fetched.
    db().execute("DELETE FROM StationerySetup WHERE StationeryID = ?", {qlonglong(stationeryId)});
    screen->tabPreview()->setCurrentIndex(1);
    ASSERT_FALSE(promptStandIn.calls.isEmpty());
    EXPECT_TRUE(promptStandIn.calls[0].text.startsWith("An unexpected error has occurred: "))
        << promptStandIn.calls[0].text.toStdString();
    EXPECT_EQ(screen->mailMerge()->names()->recordCount(), 0);
    // No recipient rows may be written for an item that no longer exists; they would belong to
    // nothing.
    EXPECT_EQ(db().scalar("SELECT Count(*) FROM StationeryText").toInt(), 0);
}

TEST_F(frmStationeryTest, TabLeavesThePreviewForTheNextFieldAndTypesNothing)
{
    item(2, "Zoo Form", "{\\rtf1\\ansi Hello\\par}");
    auto screen = open();
    QWidget* window = screen->window();
    window->show();
    // Keyboard focus needs a shown, active window, and processEvents lets the pending focus change
    // take effect before the key is sent.
    QApplication::setActiveWindow(window);
    screen->preview()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), screen->preview());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), screen->preview());
    // The unchanged text shows that Tab moved the focus and did not put a tab character into the
    // document.
    EXPECT_EQ(screen->document().firstBlock().text(), "Hello");
}
