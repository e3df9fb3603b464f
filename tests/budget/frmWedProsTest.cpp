#include "BudgetFixtures.h"
#include "frmAddPartyBusiness.h"
#include "frmEMail.h"
#include "frmViewOptions.h"
#include "frmQuote.h"
#include "frmWedPros.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace tavrin;

namespace {

// The quote and category ids stay 0 until addFlowers() runs, so a test that uses them must call it
// first, and before open() if the tree is to list them.
class frmWedProsTest : public test::BudgetTest {
protected:
    void SetUp() override
    {
        // party and context() come from the base class, so its set-up has to run before the party
        // can be made current.
        BudgetTest::SetUp();
        context().setEventID(party);
    }
    void TearDown() override
    {
        // The screen is destroyed while the base fixture is still up, so nothing it does on
        // closing meets a fixture already taken down.
        screen.reset();
        BudgetTest::TearDown();
    }
    frmWedPros& open()
    {
        screen = std::make_unique<frmWedPros>();
        // Set before show(), so that tool settings made while the screen loads are recorded too.
        screen->setShell(&shell);
        screen->show();
        // Qt delivers focus events only within the active window. Without this the tests that
        // store a value by moving the focus would see nothing happen.
        QApplication::setActiveWindow(screen.get());
        return *screen;
    }
    // Flowers with Bloom's and Acme's quotes: Roses at both, Vases only at Acme.
    void addFlowers()
    {
        flowers = addCategory(QStringLiteral("Flowers"), true);
        // Bloom is stored before Acme, so the order Acme, Bloom expected in the tree and the lists
        // cannot be mere insertion order. The totals used throughout follow from the items: Acme 5
        // x 10 + 2 x 3 = 56, Bloom 4 x 10 = 40.
        bloom = addQuote(flowers, QStringLiteral("Bloom"), false);
        acme = addQuote(flowers, QStringLiteral("Acme"), false);
        addItem(acme, QStringLiteral("Roses"), 5, 10);
        addItem(acme, QStringLiteral("Vases"), 2, 3);
        addItem(bloom, QStringLiteral("Roses"), 4, 10);
    }
    QStringList treeTexts()
    {
        QStringList out;
        // The iterator walks depth first, so each category is followed by its vendors. The two
        // leading blanks mark a node that has a parent.
        for (QTreeWidgetItemIterator it(screen->tvwVendors); *it; ++it)
            out.append(((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0));
        return out;
    }
    QStringList choices()
    {
        QStringList out;
        for (int i = 0; i < screen->cboSelect->count(); ++i) out.append(screen->cboSelect->itemText(i));
        return out;
    }
    QStringList headings()
    {
        QStringList out;
        for (int c = 0; c < screen->vsfCompare->columnCount(); ++c) out.append(screen->vsfCompare->horizontalHeaderItem(c)->text());
        return out;
    }
    QStringList gridRow(int row)
    {
        QStringList out;
        for (int c = 0; c < screen->vsfCompare->columnCount(); ++c) {
            const QTableWidgetItem* item = screen->vsfCompare->item(row, c);
            // A cell without an item reads as an empty string, the same as a cell whose item has
            // no text.
            out.append(item ? item->text() : QString());
        }
        return out;
    }
    // A click on a node, as the user makes it.
    void choose(const QString& key)
    {
        QTreeWidgetItem* item = screen->node(key);
        // A failed ASSERT leaves only this helper, which must return void for it to compile. The
        // calling test carries on with whatever node was current.
        ASSERT_NE(item, nullptr) << key.toStdString();
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport
        // and not to the tree itself.
        const QRect place = screen->tvwVendors->visualItemRect(item);
        QTest::mouseClick(screen->tvwVendors->viewport(), Qt::LeftButton, {}, place.center());
        ASSERT_EQ(screen->tvwVendors->currentItem(), item);
    }
    QString businessValue(long businessId, const char* column)
    {
        // A column name cannot be bound as a parameter, so it is put into the statement text. The
        // id is bound.
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM Businesses WHERE BusinessID = ?").arg(QLatin1String(column)),
                           {qlonglong(businessId)})
            .toString();
    }
    // A quote and its business have separate ids. The link is the BusinessID kept with the quote's
    // sheet.
    long businessOf(long quoteId) { return long(sheetValue(quoteId, QStringLiteral("BusinessID")).toLongLong()); }
    // A tool that was never set reads as off. A false result therefore does not tell "switched
    // off" from "never touched".
    bool tool(const char* name) { return shell.enabled.value(QLatin1String(name), false); }

    test::RecordingShell shell;
    // Declared after the shell it points to, so that it would also be destroyed first if
    // TearDown() had not already reset it.
    std::unique_ptr<frmWedPros> screen;
    long flowers = 0, acme = 0, bloom = 0;
};

TEST_F(frmWedProsTest, WithoutAnyPartyEveryToolAndInputIsOffAndNothingIsSaid)
{
    // SetUp() has already made a party current, so its id is still in the context when the screen
    // finds no parties.
    db().execute(QStringLiteral("DELETE FROM Parties"));
    open();
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    for (const char* name : {"btnAdd", "btnDelete", "btnEMail", "btnDetail", "btnInternet"}) EXPECT_FALSE(tool(name)) << name;
    EXPECT_FALSE(screen->tvwVendors->isEnabled());
    EXPECT_FALSE(screen->vstWeddingPros->isEnabled());
    EXPECT_TRUE(screen->cboParty->isEnabled());
    EXPECT_TRUE(screen->lblViewOptions->isEnabled());
}

TEST_F(frmWedProsTest, APartyWithoutVendorCategoriesIsToldSo)
{
    // The party does have a category, but one stored with false, which needs no vendor. The
    // message must therefore depend on that flag and not on the number of categories.
    addCategory(QStringLiteral("Cake"), false);
    open();
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("You do not have any expense categories that require a party vendor.  Before you can add party "
                                         "vendors you must add an expense category that requires a party vendor.  You can add expense "
                                         "categories only on the Master Budget screen, .")});
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Information);
    EXPECT_EQ(screen->tvwVendors->topLevelItemCount(), 0);
    EXPECT_EQ(screen->vstWeddingPros->currentIndex(), 0);
    EXPECT_FALSE(screen->vstWeddingPros->isTabEnabled(1));
    EXPECT_FALSE(screen->txtCoName->isEnabled());
    // Loading's tool settings come after the party choice.
    EXPECT_TRUE(tool("btnAdd"));
    EXPECT_FALSE(tool("btnDetail"));
}

TEST_F(frmWedProsTest, ACategoryShowsItsVendorsChoiceAndComparison)
{
    addFlowers();
    addCategory(QStringLiteral("Band"), true);
    // A second party owns a category of the same name with its own vendor, Daisy. Neither may
    // appear in the tree, which shows that it is filtered by party and not by category name.
    const long other = addParty(QStringLiteral("Picnic"));
    addQuote(addCategory(QStringLiteral("Flowers"), true, other), QStringLiteral("Daisy"), false);
    open();
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    EXPECT_EQ(treeTexts(), (QStringList{QStringLiteral("Band"), QStringLiteral("Flowers"), QStringLiteral("  Acme"), QStringLiteral("  Bloom")}));
    choose(PartyVendorTree::categoryKey(flowers));
    EXPECT_EQ(choices(), (QStringList{QStringLiteral("Undecided"), QStringLiteral("Acme"), QStringLiteral("Bloom")}));
    EXPECT_EQ(screen->cboSelect->currentText(), QStringLiteral("Undecided"));
    EXPECT_EQ(headings(), (QStringList{QStringLiteral("Item"), QStringLiteral("Acme"), QStringLiteral("Bloom")}));
    ASSERT_EQ(screen->vsfCompare->rowCount(), 3);
    // Unit figures are multiplied out: 5 x 10 = 50 for Acme and 4 x 10 = 40 for Bloom.
    EXPECT_EQ(gridRow(0), (QStringList{QStringLiteral("Roses"), moneyText(50), moneyText(40)}));
    // Bloom has no Vases, and its cell stays blank instead of showing a zero amount.
    EXPECT_EQ(gridRow(1), (QStringList{QStringLiteral("Vases"), moneyText(6), QString()}));
    // The last row has no item name and holds the column sums: 50 + 6 = 56, and 40 alone for
    // Bloom.
    EXPECT_EQ(gridRow(2), (QStringList{QString(), moneyText(56), moneyText(40)}));
    EXPECT_TRUE(screen->vsfCompare->item(2, 1)->font().bold());
    EXPECT_EQ(screen->vsfCompare->verticalHeaderItem(2)->text(), QString());   // no row numbers
    EXPECT_FALSE(screen->vstWeddingPros->isTabEnabled(1));
    EXPECT_FALSE(tool("btnDetail"));
    EXPECT_FALSE(tool("btnInternet"));
}

TEST_F(frmWedProsTest, ACategoryWithoutQuotesOffersOnlyUndecided)
{
    addFlowers();
    const long band = addCategory(QStringLiteral("Band"), true);
    open();
    // Flowers is shown first so that its two vendors and three rows would still be there if
    // choosing Band did not clear them.
    choose(PartyVendorTree::categoryKey(flowers));
    choose(PartyVendorTree::categoryKey(band));
    EXPECT_EQ(choices(), QStringList{QStringLiteral("Undecided")});
    EXPECT_EQ(headings(), QStringList{QStringLiteral("Item")});
    // Without quotes there is no total row either, so the grid is empty and not one row high.
    EXPECT_EQ(screen->vsfCompare->rowCount(), 0);
}

TEST_F(frmWedProsTest, TheContractedVendorChosenInTheListIsStoredWhenTheListIsLeft)
{
    addFlowers();
    open();
    choose(PartyVendorTree::categoryKey(flowers));
    screen->cboSelect->setFocus();
    // The list starts at Undecided, index 0, so one step down reaches Acme. The key only changes
    // the choice; moving the focus to the tree is what stores it.
    QTest::keyClick(screen->cboSelect, Qt::Key_Down);
    ASSERT_EQ(screen->cboSelect->currentText(), QStringLiteral("Acme"));
    screen->tvwVendors->setFocus();
    EXPECT_EQ(sheetValue(acme, QStringLiteral("Selected")).toInt(), 1);
    EXPECT_EQ(sheetValue(bloom, QStringLiteral("Selected")).toInt(), 0);
    // The category takes over the contracted quote's total, 50 + 6 = 56.
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 56);

    // A paid deposit of 5 is put on the contracted sheet, so the category's payments must come out
    // as 0 even though that sheet still records one.
    setSheet(acme, QStringLiteral("Deposit"), 5);
    setSheet(acme, QStringLiteral("DepositPaid"), 1);
    screen->cboSelect->setFocus();
    QTest::keyClick(screen->cboSelect, Qt::Key_Up);
    ASSERT_EQ(screen->cboSelect->currentText(), QStringLiteral("Undecided"));
    screen->tvwVendors->setFocus();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessPartyAssignments WHERE WorksheetType = 2 AND Selected <> 0")), 0);
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 0);
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("PaymentsMade")), 0);
}

TEST_F(frmWedProsTest, SpaceOnContractSignedStoresAsAClickDoes)
{
    addFlowers();
    // Bloom starts as the contracted vendor, so ticking the box for Acme has to take the mark away
    // from it. Only one quote of the category may be selected.
    setSheet(bloom, QStringLiteral("Selected"), 1);
    open();
    choose(PartyVendorTree::vendorKey(acme));
    ASSERT_EQ(screen->vstWeddingPros->currentIndex(), 1);
    EXPECT_FALSE(screen->chkContractSigned->isChecked());
    screen->chkContractSigned->setFocus();
    // Space toggles the box without any mouse event, so storing must not depend on the mouse.
    QTest::keyClick(screen->chkContractSigned, Qt::Key_Space);
    EXPECT_EQ(sheetValue(acme, QStringLiteral("Selected")).toInt(), 1);
    EXPECT_EQ(sheetValue(bloom, QStringLiteral("Selected")).toInt(), 0);
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 56);

    QTest::mouseClick(screen->chkContractSigned, Qt::LeftButton);
    EXPECT_EQ(sheetValue(acme, QStringLiteral("Selected")).toInt(), 0);
    // Clearing the tick leaves nobody contracted. The sum falls to 0 and does not return to
    // Bloom's 40.
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 0);
}

TEST_F(frmWedProsTest, AVendorShowsItsBusinessAndTheToolsFollow)
{
    addFlowers();
    db().execute(QStringLiteral("UPDATE Businesses SET WWW = 'www.acme.example', City = 'Salem', Notes = 'Early' WHERE BusinessID = ?"),
                 {qlonglong(businessOf(acme))});
    open();
    choose(PartyVendorTree::vendorKey(acme));
    EXPECT_EQ(screen->currentQuote(), acme);
    EXPECT_EQ(screen->currentBusiness(), businessOf(acme));
    EXPECT_EQ(screen->txtCoName->text(), QStringLiteral("Acme"));
    EXPECT_EQ(screen->cityBox->currentText(), QStringLiteral("Salem"));
    EXPECT_EQ(screen->notesBox->toPlainText(), QStringLiteral("Early"));
    EXPECT_TRUE(tool("btnInternet"));
    EXPECT_TRUE(tool("btnDetail"));
    EXPECT_TRUE(tool("btnEMail"));
    screen->VisitWebSite();
    ASSERT_EQ(desktopStandIn.urls.size(), 1);
    EXPECT_EQ(desktopStandIn.urls.first().toString(), QStringLiteral("http://www.acme.example"));

    // Bloom has no city, notes or web address, so anything left over from Acme would show here.
    choose(PartyVendorTree::vendorKey(bloom));
    EXPECT_EQ(screen->txtCoName->text(), QStringLiteral("Bloom"));
    EXPECT_EQ(screen->cityBox->currentText(), QString());
    EXPECT_EQ(screen->notesBox->toPlainText(), QString());
    EXPECT_FALSE(tool("btnInternet"));
    // The tool comes on from the typed text alone, while the box is still being edited.
    QTest::keyClicks(screen->webSiteBox, QStringLiteral("bloom.example"));
    EXPECT_TRUE(tool("btnInternet"));
}

TEST_F(frmWedProsTest, DetailsAreStoredTrimmedWhenLeftAndANewCityIsListedOnce)
{
    addFlowers();
    open();
    choose(PartyVendorTree::vendorKey(acme));
    const int cities = screen->cityBox->count();
    // The second round enters the same city again. The list must have grown by one entry, not two,
    // after both.
    for (int round = 0; round < 2; ++round) {
        screen->cityBox->setFocus();
        screen->cityBox->setEditText(QStringLiteral("  Springfield "));
        screen->postalCodeBox->setFocus();
    }
    EXPECT_EQ(businessValue(businessOf(acme), "City"), QStringLiteral("Springfield"));
    EXPECT_EQ(screen->cityBox->count(), cities + 1);
    // findText() matches the whole text by default, so the entry added to the list is the trimmed
    // one.
    EXPECT_GE(screen->cityBox->findText(QStringLiteral("Springfield")), 0);

    screen->notesBox->setFocus();
    QTest::keyClicks(screen->notesBox, QStringLiteral(" Call first "));
    // Clicking the other node takes the focus from the notes box. The text must be stored under
    // Acme before Bloom becomes the shown business, or it would land on the wrong row.
    choose(PartyVendorTree::vendorKey(bloom));
    EXPECT_EQ(businessValue(businessOf(acme), "Notes"), QStringLiteral("Call first"));
    EXPECT_EQ(businessValue(businessOf(bloom), "Notes"), QString());
}

TEST_F(frmWedProsTest, TheCompanyNameRenamesTheNodeAtEachKeyAndIsStoredAsTyped)
{
    addFlowers();
    open();
    choose(PartyVendorTree::vendorKey(acme));
    screen->txtCoName->setFocus();
    screen->txtCoName->selectAll();
    // Only part of the name is typed before the first check, which shows that the node follows the
    // keys and does not wait for the name to be stored.
    QTest::keyClicks(screen->txtCoName, QStringLiteral(" Ac"));
    EXPECT_EQ(screen->node(PartyVendorTree::vendorKey(acme))->text(0), QStringLiteral(" Ac"));
    QTest::keyClicks(screen->txtCoName, QStringLiteral("ro "));
    EXPECT_EQ(screen->node(PartyVendorTree::vendorKey(acme))->text(0), QStringLiteral(" Acro "));
    ASSERT_TRUE(screen->commitPending());
    // Unlike the city, notes and postal code, the company name keeps its outer blanks.
    EXPECT_EQ(businessValue(businessOf(acme), "BusinessName"), QStringLiteral(" Acro "));
}

TEST_F(frmWedProsTest, AnotherBusinesssNameIsRefusedAndTheStoredNameShown)
{
    addFlowers();
    open();
    choose(PartyVendorTree::vendorKey(acme));
    screen->txtCoName->setFocus();
    screen->txtCoName->selectAll();
    // The stored name is Bloom, so the comparison has to ignore case for this to be refused.
    QTest::keyClicks(screen->txtCoName, QStringLiteral("BLOOM"));
    // False tells the caller that the pending edit was not accepted.
    EXPECT_FALSE(screen->commitPending());
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("A business named BLOOM already exisits.  Business names must be unique.")});
    EXPECT_EQ(screen->txtCoName->text(), QStringLiteral("Acme"));
    // The node had followed the typing, so a refusal has to put back its text as well as that of
    // the box.
    EXPECT_EQ(screen->node(PartyVendorTree::vendorKey(acme))->text(0), QStringLiteral("Acme"));
    EXPECT_EQ(businessValue(businessOf(acme), "BusinessName"), QStringLiteral("Acme"));
}

TEST_F(frmWedProsTest, ABlankCompanyNameIsNotStored)
{
    addFlowers();
    open();
    choose(PartyVendorTree::vendorKey(acme));
    screen->txtCoName->setFocus();
    screen->txtCoName->selectAll();
    QTest::keyClicks(screen->txtCoName, QStringLiteral("  "));
    // A blank name counts as no change: the stored name comes back in the box and the node, and
    // the call still succeeds, unlike with a name already taken.
    EXPECT_TRUE(screen->commitPending());
    EXPECT_EQ(screen->txtCoName->text(), QStringLiteral("Acme"));
    EXPECT_EQ(screen->node(PartyVendorTree::vendorKey(acme))->text(0), QStringLiteral("Acme"));
    EXPECT_EQ(businessValue(businessOf(acme), "BusinessName"), QStringLiteral("Acme"));
}

TEST_F(frmWedProsTest, AddingAContactTwiceOpensTheOnePlaceholder)
{
    addFlowers();
    open();
    choose(PartyVendorTree::vendorKey(acme));
    QTest::mouseClick(screen->lblAdd, Qt::LeftButton);
    // The second click finds the placeholder still there and opens it again, so the count below
    // stays at 1.
    QTest::mouseClick(screen->lblAdd, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessContacts WHERE BusinessID = ? AND ContactName = '<New Contact>'"),
                    {qlonglong(businessOf(acme))}),
              1);
    // The focus must sit in a line edit inside the contact grid, with the whole placeholder
    // selected so that typing replaces it.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(screen->grdContacts->isAncestorOf(editor));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("<New Contact>"));
    EXPECT_TRUE(screen->lblDelete->isEnabled());

    // Escape closes the cell editor first, so that the delete click acts on the row and not on an
    // open edit.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::mouseClick(screen->lblDelete, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessContacts WHERE BusinessID = ?"), {qlonglong(businessOf(acme))}), 0);
    EXPECT_FALSE(screen->lblDelete->isEnabled());
}

TEST_F(frmWedProsTest, DeletingAVendorAsksAndShowsItsNeighbour)
{
    addFlowers();
    // With Cara the order is Acme, Bloom, Cara, giving a first, a middle and a last vendor to
    // delete.
    const long cara = addQuote(flowers, QStringLiteral("Cara"), false);
    open();
    choose(PartyVendorTree::vendorKey(acme));
    // Only one answer is queued, so it serves the first Delete() and the later ones get the
    // default.
    promptStandIn.answers.enqueue(No);
    screen->Delete();
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("Are you sure that you want to delete Acme from the Flowers category?  You will lose all quote "
                                         "information about this vendor.")});
    EXPECT_NE(screen->node(PartyVendorTree::vendorKey(acme)), nullptr);

    screen->Delete();   // the default answer, Yes
    EXPECT_EQ(screen->node(PartyVendorTree::vendorKey(acme)), nullptr);
    EXPECT_EQ(itemCount(acme), 0);
    // Deleting the first vendor moves on to the next one, Bloom.
    EXPECT_EQ(screen->currentQuote(), bloom);
    EXPECT_EQ(screen->txtCoName->text(), QStringLiteral("Bloom"));

    choose(PartyVendorTree::vendorKey(cara));
    screen->Delete();
    // Cara was last and has no next vendor, so the one before it is shown.
    EXPECT_EQ(screen->currentQuote(), bloom);
    screen->Delete();
    // With no vendor left, the choice falls back to the category and the summary tab.
    EXPECT_EQ(screen->tvwVendors->currentItem(), screen->node(PartyVendorTree::categoryKey(flowers)));
    EXPECT_EQ(screen->vstWeddingPros->currentIndex(), 0);
}

TEST_F(frmWedProsTest, DeletingTheContractedVendorRollsTheSumsAndAnotherLeavesThem)
{
    addFlowers();
    open();
    choose(PartyVendorTree::vendorKey(acme));
    QTest::mouseClick(screen->chkContractSigned, Qt::LeftButton);
    ASSERT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 56);
    choose(PartyVendorTree::vendorKey(bloom));
    screen->Delete();
    // Bloom was not contracted, so the sum keeps Acme's 56. Only deleting Acme itself brings it to
    // 0.
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 56);
    choose(PartyVendorTree::vendorKey(acme));
    screen->Delete();
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 0);
}

TEST_F(frmWedProsTest, DeletingACategoryAsksAndTakesItsQuotes)
{
    addFlowers();
    // A second category leaves a node for the tree to select once Flowers is gone.
    const long band = addCategory(QStringLiteral("Band"), true);
    open();
    choose(PartyVendorTree::categoryKey(flowers));
    screen->Delete();
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("Are you sure that you want to delete the Flowers category? This will remove all wedding "
                                         "professionals that you have entered for this category, and remove it from your master budget.")});
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseCategories WHERE CategoryID = ?"), {qlonglong(flowers)}), 0);
    // The items of the category's quotes go with it, not just the category row.
    EXPECT_EQ(itemCount(acme), 0);
    EXPECT_EQ(treeTexts(), QStringList{QStringLiteral("Band")});
    EXPECT_EQ(screen->tvwVendors->currentItem(), screen->node(PartyVendorTree::categoryKey(band)));
}

TEST_F(frmWedProsTest, DeleteAndTheContractListWithoutANodeDoNothing)
{
    open();   // the party has no categories at all
    // Opening already raised the message about missing categories. It is cleared so that the last
    // check sees only new prompts.
    promptStandIn.clear();
    screen->Delete();
    // The list is disabled for such a party, and a disabled widget takes no focus. It is enabled
    // by hand so that leaving it really happens with no node chosen.
    screen->cboSelect->setEnabled(true);
    screen->cboSelect->setFocus();
    screen->tvwVendors->setFocus();
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(frmWedProsTest, AnAddedVendorIsSelectedAndShown)
{
    addFlowers();
    open();
    // Add is called with a vendor chosen, not a category. The dialog title shows that the vendor's
    // parent category is the one used.
    choose(PartyVendorTree::vendorKey(bloom));
    // Add() does not return until its dialog closes, so the input has to be handed over in
    // advance.
    test::whenModal([](QWidget* modal) {
        auto* dialog = static_cast<frmAddPartyBusiness*>(modal);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add a Party vendor for Flowers"));
        QTest::keyClicks(dialog->txtCompany, QStringLiteral("Zinnia Farm"));
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
    });
    screen->Add();
    ASSERT_NE(screen->tvwVendors->currentItem(), nullptr);
    EXPECT_EQ(screen->tvwVendors->currentItem()->text(0), QStringLiteral("Zinnia Farm"));
    EXPECT_EQ(screen->txtCoName->text(), QStringLiteral("Zinnia Farm"));
    EXPECT_EQ(screen->vstWeddingPros->currentIndex(), 1);
    EXPECT_EQ(itemCount(screen->currentQuote()), 0);   // the budget has no items
}

TEST_F(frmWedProsTest, AVendorAddedUnderANameInOtherCaseIsSelectedAndShown)
{
    addFlowers();
    // The business exists but has no quote for this party, so it is not in the tree beforehand.
    addBusiness(QStringLiteral("Old Mill Caterers"));
    open();
    choose(PartyVendorTree::vendorKey(bloom));
    test::whenModal([](QWidget* modal) {
        auto* dialog = static_cast<frmAddPartyBusiness*>(modal);
        QTest::keyClicks(dialog->txtCompany, QStringLiteral("old mill caterers"));
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
    });
    screen->Add();
    ASSERT_NE(screen->tvwVendors->currentItem(), nullptr);
    // The node and the name box show the stored spelling, not the lower-case one typed.
    EXPECT_EQ(screen->tvwVendors->currentItem()->text(0), QStringLiteral("Old Mill Caterers"));
    EXPECT_EQ(screen->txtCoName->text(), QStringLiteral("Old Mill Caterers"));
    EXPECT_EQ(screen->vstWeddingPros->currentIndex(), 1);
}

TEST_F(frmWedProsTest, AddWithNothingChosenAddsACategory)
{
    // This category needs no vendor, so the tree stays empty and Add has no node to work from.
    addCategory(QStringLiteral("Cake"), false);
    open();
    test::whenModal([](QWidget* modal) {
        QTest::keyClicks(modal->findChild<QLineEdit*>(QStringLiteral("txtCtgry")), QStringLiteral("Music"));
        QTest::keyClick(modal, Qt::Key_Return);
    });
    // The recorded state is dropped so that a true value below can only come from Add().
    shell.enabled.remove(QStringLiteral("btnDelete"));
    screen->Add();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseCategories WHERE Category = 'Music'")), 1);
    EXPECT_TRUE(tool("btnDelete"));
}

TEST_F(frmWedProsTest, DetailsOpensTheVendorsQuoteInTheWorksheetEditor)
{
    addFlowers();
    open();
    choose(PartyVendorTree::vendorKey(acme));
    QString caption;
    Currency grand;
    test::whenModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        // The figures are read while the dialog is open. Capturing the locals by reference is
        // sound because Details() returns only after the dialog has closed.
        grand = static_cast<frmQuote*>(modal)->figures().grandTotal();
        static_cast<frmQuote*>(modal)->cmdCancel_Click();
    });
    screen->Details();
    EXPECT_EQ(caption, QStringLiteral("Quote from Acme for Flowers"));
    EXPECT_EQ(grand, Currency::fromDouble(56));
    EXPECT_EQ(screen->txtCoName->text(), QStringLiteral("Acme"));
}

TEST_F(frmWedProsTest, SwitchingToTheSummaryRefreshesTheShownVendorsCategory)
{
    addFlowers();
    open();
    choose(PartyVendorTree::vendorKey(acme));
    // Stored straight into the database while the screen is open, so only a reload can bring it
    // into the grid.
    addItem(bloom, QStringLiteral("Vases"), 1, 1);
    QTest::keyClick(screen.get(), Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(screen->vstWeddingPros->currentIndex(), 0);
    // Bloom's Vases cell was blank before and now holds 1 x 1 = 1.
    EXPECT_EQ(gridRow(1), (QStringList{QStringLiteral("Vases"), moneyText(6), moneyText(1)}));
    // The summary shows the vendor's category, yet the vendor stays current in the tree, so going
    // back finds Acme again.
    EXPECT_EQ(screen->tvwVendors->currentItem(), screen->node(PartyVendorTree::vendorKey(acme)));
    QTest::keyClick(screen.get(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(screen->vstWeddingPros->currentIndex(), 1);
    EXPECT_EQ(screen->txtCoName->text(), QStringLiteral("Acme"));
}

TEST_F(frmWedProsTest, APartyWithVendorCategoriesAfterOneWithoutTakesInputAgain)
{
    addFlowers();
    // Picnic has no categories at all, so choosing it raises the message and switches the inputs
    // off.
    addParty(QStringLiteral("Picnic"));
    open();
    const auto chooseParty = [this](const QString& name) {
        const int index = screen->cboParty->findText(name, Qt::MatchStartsWith);
        ASSERT_GE(index, 0);
        screen->cboParty->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt sends only for a choice by the
        // user, so it is emitted by hand.
        emit screen->cboParty->activated(index);
    };
    chooseParty(QStringLiteral("Picnic"));
    EXPECT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_FALSE(screen->cboSelect->isEnabled());
    EXPECT_FALSE(tool("btnAdd"));
    EXPECT_EQ(screen->vsfCompare->rowCount(), 0);
    EXPECT_EQ(screen->vsfCompare->columnCount(), 3);   // the headings shown before stay

    chooseParty(QStringLiteral("Gala"));
    EXPECT_EQ(screen->currentParty(), party);
    // The choice also reaches the shared context, not just the screen's own party.
    EXPECT_EQ(context().EventID(), party);
    EXPECT_TRUE(screen->cboSelect->isEnabled());
    EXPECT_TRUE(tool("btnAdd"));
    EXPECT_EQ(treeTexts(), (QStringList{QStringLiteral("Flowers"), QStringLiteral("  Acme"), QStringLiteral("  Bloom")}));
    choose(PartyVendorTree::vendorKey(acme));
    EXPECT_TRUE(screen->txtCoName->isEnabled());
    EXPECT_TRUE(screen->chkContractSigned->isEnabled());
}

TEST_F(frmWedProsTest, ClosingWhileABoxIsEditedStoresItFirst)
{
    addFlowers();
    open();
    choose(PartyVendorTree::vendorKey(acme));
    screen->postalCodeBox->setFocus();
    QTest::keyClicks(screen->postalCodeBox, QStringLiteral(" 01970"));
    // The focus is still in the box, so this call alone stores the text. The leading blank is
    // dropped and the leading zero kept.
    EXPECT_TRUE(screen->commitPending());
    EXPECT_EQ(businessValue(businessOf(acme), "PostalCode"), QStringLiteral("01970"));
}

TEST_F(frmWedProsTest, EmailOpensTheComposerOnTheShownVendorsBusiness)
{
    addFlowers();
    open();
    choose(PartyVendorTree::vendorKey(bloom));
    // Going on to the category leaves the tree on a node without a business, so the composer has
    // to use the one shown before it.
    choose(PartyVendorTree::categoryKey(flowers));
    // A value no tab can have, so the check fails if the dialog never opens.
    int tab = -1;
    test::whenModal([&tab](QWidget* modal) {
        auto* composer = static_cast<frmEMail*>(modal);
        tab = composer->tabEMail->currentIndex();
        composer->reject();
    });
    screen->email();
    EXPECT_EQ(tab, int(frmEMail::BusinessContacts));
    EXPECT_EQ(screen->currentBusiness(), businessOf(bloom));   // the vendor shown last
}

TEST_F(frmWedProsTest, ViewOptionsFillThePartyListAgainAndSetTheTools)
{
    addFlowers();
    open();
    choose(PartyVendorTree::vendorKey(acme));
    // Forgets what loading and choosing Acme recorded, so that the tools found on below were set
    // by ViewOptions().
    shell.enabled.clear();
    test::whenModal([](QWidget* modal) { static_cast<frmViewOptions*>(modal)->cmdOK_Click(); });
    screen->ViewOptions();
    EXPECT_EQ(screen->currentParty(), party);
    for (const char* name : {"btnAdd", "btnDelete", "btnEMail"}) EXPECT_TRUE(tool(name)) << name;
    for (const char* name : {"btnDetail", "btnInternet"}) EXPECT_FALSE(tool(name)) << name;
    EXPECT_EQ(treeTexts(), (QStringList{QStringLiteral("Flowers"), QStringLiteral("  Acme"), QStringLiteral("  Bloom")}));
}

} // namespace
