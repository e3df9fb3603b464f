#include "BudgetFixtures.h"
#include "BudgetRollUp.h"
#include "CutText.h"
#include "DefaultLocale.h"
#include "StandInLauncher.h"
#include "frmAddBusiness.h"
#include "frmBusinesses.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QDate>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>

using namespace tavrin;

namespace {

class frmBusinessesTest : public test::BudgetTest {
protected:
    // The screen is destroyed before the base fixture tears down, so no widget is left alive while
    // the base cleans up.
    void TearDown() override
    {
        screen.reset();
        BudgetTest::TearDown();
    }
    // Replaces any screen opened before. The shell is attached ahead of show(), so it is in place
    // for the button states the screen sends as it appears. The window is made active because
    // QApplication::focusWidget(), which many tests read, needs an active window to report a
    // widget.
    frmBusinesses& open()
    {
        screen = std::make_unique<frmBusinesses>();
        screen->setShell(&shell);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        return *screen;
    }
    // Gives the names in the order shown, so comparing the result checks the sorting as well as
    // the content.
    QStringList listed()
    {
        QStringList out;
        for (int i = 0; i < screen->lstBusinesses->count(); ++i) out.append(screen->lstBusinesses->item(i)->text());
        return out;
    }
    // A failed ASSERT_EQ leaves this helper but not the test that called it. If the name is
    // missing or listed twice, the failure is recorded, the current row stays as it was and the
    // test goes on.
    void select(const QString& name)
    {
        const auto found = screen->lstBusinesses->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        screen->lstBusinesses->setCurrentItem(found.first());
    }
    // Compares the names in column 2; the tick boxes are in column 1. Returns -1 when no row has
    // the name.
    int categoryRow(const QString& name)
    {
        for (int r = 0; r < screen->grdCategories->rowCount(); ++r)
            if (screen->grdCategories->item(r, 2)->text() == name) return r;
        return -1;
    }
    // Whether a cell editor of the view has the focus.
    static bool editing(QWidget* view)
    {
        // Focus on the grid itself does not count: the focused widget must be a line edit inside
        // the view. With no focus at all the cast gives null and the answer is false.
        QWidget* focus = QApplication::focusWidget();
        return qobject_cast<QLineEdit*>(focus) && view->isAncestorOf(focus);
    }
    // Reads the table rather than the text box, so a test can tell a name that was stored from one
    // that was just typed.
    QString storedName(long id)
    {
        return db().scalar(QStringLiteral("SELECT BusinessName FROM Businesses WHERE BusinessID = ?"), {qlonglong(id)}).toString();
    }

    // The screen is given this object's address. Members are destroyed in reverse order, so
    // declaring the shell first makes it outlive the screen.
    test::RecordingShell shell;
    std::unique_ptr<frmBusinesses> screen;
};

TEST_F(frmBusinessesTest, TheDirectoryListsVisibleBusinessesAndLoadsTheFirst)
{
    addBusiness(QStringLiteral("Bloom"));
    // Added after Bloom yet expected first, which shows that the list goes by name and that the
    // first listed business is loaded, not the first stored.
    const long acme = addBusiness(QStringLiteral("Acme"));
    db().insert(QStringLiteral("INSERT INTO Businesses (BusinessName, IsVisible) VALUES ('Hidden', 0)"));
    db().execute(QStringLiteral("UPDATE Businesses SET WWW = 'www.acme.example' WHERE BusinessID = ?"), {qlonglong(acme)});
    open();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Acme"), QStringLiteral("Bloom")}));
    EXPECT_EQ(screen->currentBusiness(), acme);
    EXPECT_EQ(screen->txtBusinessName->text(), QStringLiteral("Acme"));
    // value() gives false for a name that was never reported, so this passes only if the screen
    // switched the button on.
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnInternet")));
    screen->VisitWebSite();
    ASSERT_EQ(desktopStandIn.urls.size(), 1);
    EXPECT_EQ(desktopStandIn.urls.first().toString(), QStringLiteral("http://www.acme.example"));
}

TEST_F(frmBusinessesTest, AnEmptyDirectoryLeavesOnlyTheFilterUsable)
{
    open();
    EXPECT_FALSE(screen->txtBusinessName->isEnabled());
    EXPECT_TRUE(screen->cboShowCategory->isEnabled());
    // The default of true makes the check fail if the screen says nothing about btnDelete: the
    // button has to be switched off explicitly.
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnDelete"), true));
}

TEST_F(frmBusinessesTest, RenamingOntoAnotherNameIsRefusedAndKeepsTheStoredName)
{
    addBusiness(QStringLiteral("Acme"));
    const long bloom = addBusiness(QStringLiteral("Bloom"));
    open();
    select(QStringLiteral("Bloom"));
    screen->txtBusinessName->setFocus();
    // Differs from the stored Acme in case alone, so the refusal shows that names are compared
    // without regard to case.
    screen->txtBusinessName->setText(QStringLiteral("ACME"));
    EXPECT_FALSE(screen->commitPending());
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("A business named ACME already exisits.  Business names must be unique.")});
    // A refusal also puts the old name back in the box, so the screen and the stored row agree
    // again.
    EXPECT_EQ(screen->txtBusinessName->text(), QStringLiteral("Bloom"));
    EXPECT_EQ(storedName(bloom), QStringLiteral("Bloom"));

    // The same field can be committed after a refusal. The name loses its outer blanks, and the
    // list shows the new name without being reopened.
    screen->txtBusinessName->setText(QStringLiteral(" Blossom "));
    EXPECT_TRUE(screen->commitPending());
    EXPECT_EQ(storedName(bloom), QStringLiteral("Blossom"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Acme"), QStringLiteral("Blossom")}));
}

TEST_F(frmBusinessesTest, RenamingOntoANameInOtherCaseOfAnyScriptIsRefused)
{
    addBusiness(QStringLiteral("Café Fleur"));
    const long bloom = addBusiness(QStringLiteral("Bloom"));
    open();
    select(QStringLiteral("Bloom"));
    screen->txtBusinessName->setFocus();
    // É lies outside ASCII. A comparison that folds just A to Z would see two different names here
    // and let the rename through.
    screen->txtBusinessName->setText(QStringLiteral("CAFÉ FLEUR"));
    EXPECT_FALSE(screen->commitPending());
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("A business named CAFÉ FLEUR already exisits.  Business names must be unique.")});
    EXPECT_EQ(storedName(bloom), QStringLiteral("Bloom"));
}

TEST_F(frmBusinessesTest, DetailsAreStoredTrimmedWhenLeft)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    open();
    screen->cityBox->setFocus();
    screen->cityBox->setEditText(QStringLiteral("  Springfield "));
    ASSERT_TRUE(screen->commitPending());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT City FROM Businesses WHERE BusinessID = ?"), {qlonglong(acme)}).toString(),
              QStringLiteral("Springfield"));
    // The trimmed city is among the box's own choices afterwards; findText() returns -1 for a text
    // that is not there.
    EXPECT_EQ(screen->cityBox->findText(QStringLiteral("Springfield")) >= 0, true);
}

TEST_F(frmBusinessesTest, DeletingAVendorOfTwoPartiesWarnsAndRollsUpItsContractedCategory)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    // Gala alone is given a date. Picnic has none, which is why the expected prompt shows empty
    // brackets after its name.
    db().execute(QStringLiteral("UPDATE Parties SET \"Date\" = '2026-06-20' WHERE PartyID = ?"), {qlonglong(party)});
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    addItem(addSheet(flowers, wtQuote, acme, true), QStringLiteral("Roses"), 10, 2);
    // Rolls up the contracted quote of 10 x 2 before the delete, so the 0 checked at the end has
    // an earlier sum to replace.
    updateMasterBudgetOn(db(), flowers, false, true);
    // This quote is not contracted and belongs to another party, yet it must be listed in the
    // warning too.
    addSheet(addCategory(QStringLiteral("Cake"), true, addParty(QStringLiteral("Picnic"))), wtQuote, acme, false);
    open();
    // The answer has to be queued beforehand, because the prompt comes up and takes it while
    // Delete() is running.
    promptStandIn.answers.enqueue(Yes);
    screen->Delete();
    // The date is formatted through QLocale like the prompt's own, so the expected text holds
    // whatever default locale the test runs under.
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("Are you sure that you want delete Acme from your business contacts?\n\n"
                                         "You have currently added Acme as a party vendor for the events listed below.  "
                                         "You will lose all information concerning their quotes: \n"
                                         "Gala (%1) for Flowers\nPicnic () for Cake\n").arg(QLocale().toString(QDate(2026, 6, 20), QLocale::ShortFormat))});
    EXPECT_TRUE(listed().isEmpty());
    // The vendor's quote went with the business, and its category was rolled up again without it.
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("Actual")), 0);
}

TEST_F(frmBusinessesTest, AddSelectsTheNewBusiness)
{
    addBusiness(QStringLiteral("Bloom"));
    open();
    // Add() does not return until its modal dialog closes, so the typing and the click on OK must
    // be arranged before the call. The cast relies on the add dialog being the modal widget that
    // appears.
    test::whenModal([](QWidget* modal) {
        auto* dialog = static_cast<frmAddBusiness*>(modal);
        QTest::keyClicks(dialog->txtCompany, QStringLiteral("Acme"));
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
    });
    screen->Add();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Acme"), QStringLiteral("Bloom")}));
    // Bloom was loaded when the screen opened, so this shows that the selection moved to the new
    // business.
    EXPECT_EQ(screen->txtBusinessName->text(), QStringLiteral("Acme"));
}

TEST_F(frmBusinessesTest, TickingACategoryStoresItsLinkAndUntickingRemovesIt)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    open();
    const int row = categoryRow(QStringLiteral("Florists"));
    // The test does not add this category itself. A missing name would give row -1, for which
    // item() returns null, so the test stops here before using it.
    ASSERT_GE(row, 0);
    const QString links = QStringLiteral("SELECT Count(1) FROM CategoriesToBusinesses WHERE BusinessID = ?");
    // Changing the tick is enough: the link row is written and removed at once, with no
    // commitPending() in between.
    screen->grdCategories->item(row, 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(count(links, {qlonglong(acme)}), 1);
    screen->grdCategories->item(row, 1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(count(links, {qlonglong(acme)}), 0);
}

TEST_F(frmBusinessesTest, AddingACategoryTwiceOpensTheOneNewCategory)
{
    addBusiness(QStringLiteral("Acme"));
    open();
    screen->addCategory();
    // The second call finds the name already taken. It adds no row but goes to the existing one
    // and opens its name for editing.
    screen->addCategory();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessCategories WHERE BusinessCategoryName = 'New Category'")), 1);
    const int row = categoryRow(QStringLiteral("New Category"));
    EXPECT_EQ(screen->grdCategories->currentRow(), row);
    EXPECT_EQ(editing(screen->grdCategories), true);
}

TEST_F(frmBusinessesTest, BlankAndDuplicateContactNamesAreRefused)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    db().insert(QStringLiteral("INSERT INTO BusinessContacts (BusinessID, ContactName) VALUES (?, 'Ann Lee')"), {qlonglong(acme)});
    open();
    screen->addContact();
    screen->addContact();
    // As with categories, a second call while the placeholder name is still in use does not store
    // another contact.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessContacts WHERE ContactName = '<New Contact>'")), 1);
    EXPECT_EQ(editing(screen->grdContacts), true);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    // Three blanks must be refused just as an empty name is.
    editor->setText(QStringLiteral("   "));
    test::pressKey(editor, Qt::Key_Return);
    QCoreApplication::processEvents();   // the grid commits Enter after the key event
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("A Contact Name cannot be blank.")});

    promptStandIn.clear();
    // The cell still being named. The inserts in the loop below go straight to the table and not
    // through this model, so the index can be used again for each of them.
    const QModelIndex current = screen->grdContacts->currentIndex();
    screen->grdContacts->model()->setData(current, QStringLiteral("ann lee"), Qt::EditRole);
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("You cannot have duplicate contact names.")});

    // The same name however it is written: in capitals of any script, or with a combining accent.
    const std::pair<QString, QString> written[] = {{QStringLiteral("Zoë Straße"), QStringLiteral("ZOË STRAẞE")},
                                                   {QStringLiteral("İpek Kaya"), QStringLiteral("İPEK KAYA")},
                                                   {QStringLiteral("Ren\u00e9e Roy"), QStringLiteral("RENE\u0301E ROY")}};
    // The pairs cover different traps: ß against its capital ẞ, the dotted capital İ, and é as one
    // character against E followed by the combining accent U+0301. The last pair matches only if
    // both spellings are brought to one form as well as to one case.
    for (const auto& [stored, typed] : written) {
        db().insert(QStringLiteral("INSERT INTO BusinessContacts (BusinessID, ContactName) VALUES (?, ?)"), {qlonglong(acme), stored});
        promptStandIn.clear();
        screen->grdContacts->model()->setData(current, typed, Qt::EditRole);
        EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("You cannot have duplicate contact names.")}) << typed.toStdString();
    }
    // After the blank name and the duplicates, the stored name is still the placeholder: a refused
    // edit changes nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessContacts WHERE ContactName = '<New Contact>'")), 1);
}

TEST_F(frmBusinessesTest, ANewJournalEntryShowsTheClocksTimeAndThePlaceholder)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    open();
    screen->addJournalEntry();
    const auto row = db().selectOne(QStringLiteral("SELECT EntryDate, Entry FROM BusinessJournal WHERE BusinessID = ?"), {qlonglong(acme)});
    ASSERT_TRUE(row);
    // Entries are stamped from the test clock, so the time can be compared to the second.
    EXPECT_EQ(row->value(0).toString(), fixedNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(row->value(1).toString(), QStringLiteral("<New Journal Entry>"));
    // The link follows the journal's rows: it is on while there is an entry to delete and goes off
    // with the last one.
    EXPECT_TRUE(screen->deleteJournalLink->isEnabled());
    screen->deleteJournalEntry();
    EXPECT_FALSE(screen->deleteJournalLink->isEnabled());
}

// The entry date shows in the user's date and time formats and takes an edit typed in them.
TEST_F(frmBusinessesTest, TheJournalsEntryDateShowsAndTakesTheUsersFormat)
{
    // Fixed formats, so the expected strings do not depend on the settings of the machine running
    // the test.
    context().setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
    const long acme = addBusiness(QStringLiteral("Acme"));
    const long entry = long(db().insert(QStringLiteral("INSERT INTO BusinessJournal (BusinessID, EntryDate, Subject, Entry) "
                                                       "VALUES (?, '2026-12-14 15:59:53', 'Quote', 'Sent')"),
                                        {qlonglong(acme)}));
    open();
    QTableView* grid = screen->grdJournal;
    // Queries again at each call, because the stored value is compared after every edit.
    const auto stored = [&] {
        return db().scalar(QStringLiteral("SELECT EntryDate FROM BusinessJournal WHERE EntryID = ?"), {qlonglong(entry)}).toString();
    };
    // The column is looked up by its heading, so the test does not depend on the order of the
    // columns.
    int dateColumn = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Entry Date")) dateColumn = c;
    ASSERT_GE(dateColumn, 0);
    const QModelIndex date = grid->model()->index(0, dateColumn);
    // 15:59:53 shows as 3:59 PM: the display format has no seconds, and they are cut off, not
    // rounded up to 4:00.
    EXPECT_EQ(date.data().toString(), QStringLiteral("12/14/2026 3:59 PM"));

    struct Case { const char* typed; const char* stored; const char* shown; };
    // The cases run in order on one cell, and the last expects what the one before it stored. A
    // 24-hour time is accepted and shown in the user's format, so 17:30 becomes 5:30 PM; a date
    // without a time is stored as midnight.
    const Case cases[] = {
        {"12/20/2026 9:05 AM", "2026-12-20 09:05:00", "12/20/2026 9:05 AM"},
        {"1/2/2027 17:30", "2027-01-02 17:30:00", "01/02/2027 5:30 PM"},
        {"3/4/2027", "2027-03-04 00:00:00", "03/04/2027 12:00 AM"},
        {"next week", "2027-03-04 00:00:00", "03/04/2027 12:00 AM"},   // not a date: the stored one stays
    };
    for (const Case& c : cases) {
        tavrin::test::retypeCell(grid, date, QString::fromLatin1(c.typed));
        // When an edit leaves the focus in a cell editor, Escape closes it, so the next case
        // starts from the grid.
        if (QApplication::focusWidget() != grid) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(stored(), QString::fromLatin1(c.stored)) << c.typed;
        EXPECT_EQ(grid->model()->index(0, dateColumn).data().toString(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

// Text that is no date in the user's format is refused with the date fields' own reason, by
// Enter and by Tab alike, and the stored date stays.
TEST_F(frmBusinessesTest, ARefusedJournalDateSaysWhy)
{
    // A date field also takes the locale's own short form, so the day-first date is refused only
    // where that form is month-first too (a French pass would take it).
    const test::DefaultLocale monthFirst(QLocale(QLocale::English, QLocale::UnitedStates));
    context().setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
    const long acme = addBusiness(QStringLiteral("Acme"));
    db().insert(QStringLiteral("INSERT INTO BusinessJournal (BusinessID, EntryDate, Subject, Entry) "
                               "VALUES (?, '2026-12-14 15:59:53', 'Quote', 'Sent')"),
                {qlonglong(acme)});
    open();
    QTableView* grid = screen->grdJournal;
    int dateColumn = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Entry Date")) dateColumn = c;
    ASSERT_GE(dateColumn, 0);
    const QModelIndex date = grid->model()->index(0, dateColumn);

    struct Case { const char* typed; Qt::Key key; };
    // 25/12/2026 looks like a date but has no valid month when read month first, so it must be
    // refused like plain words.
    for (const Case& c : {Case{"hello", Qt::Key_Return}, Case{"25/12/2026", Qt::Key_Return}, Case{"hello", Qt::Key_Tab}}) {
        // Cleared for each case, so that one bad entry must raise exactly one prompt, not one on
        // the key and another as the editor closes.
        promptStandIn.clear();
        tavrin::test::retypeCell(grid, date, QString::fromLatin1(c.typed), c.key);
        ASSERT_EQ(promptStandIn.calls.size(), 1) << c.typed;
        EXPECT_EQ(promptStandIn.calls.first().text, QStringLiteral("You did not enter a valid date.  Please re-enter a valid date."));
        EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Warning);
        // The refused text may still be in an open editor. Escape drops it, so the next case types
        // into a closed cell.
        if (QApplication::focusWidget() != grid) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT EntryDate FROM BusinessJournal WHERE BusinessID = ?"), {qlonglong(acme)}).toString(),
                  QStringLiteral("2026-12-14 15:59:53")) << c.typed;
    }
}

TEST_F(frmBusinessesTest, TabLeavesTheContactsGridOnlyAtItsEnds)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    for (const char* name : {"Ann Lee", "Bob Ray"})
        db().insert(QStringLiteral("INSERT INTO BusinessContacts (BusinessID, ContactName) VALUES (?, ?)"),
                    {qlonglong(acme), QLatin1String(name)});
    open();
    QTableView* grid = screen->grdContacts;
    QAbstractItemModel* model = grid->model();
    // Column 2 is the first that Tab stops at and the pager is the last, so these two mark where
    // Tab changes rows or leaves the grid.
    const int name = 2, pager = model->columnCount() - 1;
    // Focus in an open cell editor counts as being in the grid, as does focus on the grid itself.
    const auto focusInGrid = [grid] { return grid == QApplication::focusWidget() || grid->isAncestorOf(QApplication::focusWidget()); };

    grid->setFocus();
    // The last cell of the first of two rows: Tab goes on to the name in the second row.
    grid->setCurrentIndex(model->index(0, pager));
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(focusInGrid());
    EXPECT_EQ(grid->currentIndex(), model->index(1, name));

    // The last cell of the last row: nothing follows, so Tab hands the focus to another widget.
    grid->setCurrentIndex(model->index(1, pager));
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_FALSE(focusInGrid());

    grid->setFocus();
    // One cell right of the name. The first Backtab stops at the name; the second, with no row
    // above and no earlier stop in this one, leaves the grid.
    grid->setCurrentIndex(model->index(0, name + 1));
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focusInGrid());
    EXPECT_EQ(grid->currentIndex(), model->index(0, name));
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(focusInGrid());
}

TEST_F(frmBusinessesTest, TabFromTheJournalsLastCellBeingEditedStoresItAndLeaves)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    open();
    screen->addJournalEntry();
    QTableView* grid = screen->grdJournal;
    // addJournalEntry() leaves the new row's subject as the current cell, and the test starts from
    // there.
    const QModelIndex subject = grid->currentIndex();
    ASSERT_TRUE(subject.isValid());
    grid->edit(subject);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("Tasting"));
    // The entry column's button cell comes after the subject; Tab from there leaves.
    QTest::keyClick(editor, Qt::Key_Tab);
    // Lets work queued by the key press finish before the stored subject is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Subject FROM BusinessJournal WHERE BusinessID = ?"), {qlonglong(acme)}).toString(),
              QStringLiteral("Tasting"));
    EXPECT_EQ(grid->currentIndex().column(), subject.column() + 1);
    // Goes to whichever widget has the focus by now, since the button cell may hold it in a widget
    // of its own and not in the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus != grid && !grid->isAncestorOf(focus));
}

TEST_F(frmBusinessesTest, TabFromTheLastContactCellBeingEditedStoresItAndLeaves)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    db().insert(QStringLiteral("INSERT INTO BusinessContacts (BusinessID, ContactName) VALUES (?, 'Ann Lee')"), {qlonglong(acme)});
    open();
    QTableView* grid = screen->grdContacts;
    // With a single contact, the last column of its row is the last cell of the whole grid. One
    // Tab must therefore do both: store the text and leave.
    const QModelIndex pager = grid->model()->index(0, grid->model()->columnCount() - 1);
    grid->setFocus();
    grid->setCurrentIndex(pager);
    grid->edit(pager);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("555-0100"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Pager FROM BusinessContacts WHERE BusinessID = ?"), {qlonglong(acme)}).toString(),
              QStringLiteral("555-0100"));
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus != grid && !grid->isAncestorOf(focus));
}

// Each launcher case gets a fresh fixture, so no prompt or row is carried from one case to the
// next.
class VisitWebSiteLauncher : public frmBusinessesTest, public ::testing::WithParamInterface<test::LauncherCase> {};

// Visit Web Site hands the address to the desktop's launcher and reads its answer: a launcher
// that starts but finds no browser is told apart from one that opened the page.
TEST_P(VisitWebSiteLauncher, SaysSoWhenTheLauncherOpensNothing)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    db().execute(QStringLiteral("UPDATE Businesses SET WWW = 'www.acme.example' WHERE BusinessID = ?"), {qlonglong(acme)});
    // Takes the place of the desktop's launcher, with this case's exit code, before the screen
    // looks for one.
    test::StandInLauncher launcher(GetParam().exitCode);
    open();
    ASSERT_TRUE(shell.enabled.value(QStringLiteral("btnInternet")));
    screen->VisitWebSite();
    // The launcher's exit code decides whether a prompt is due, so the prompts are read only after
    // it has ended.
    ASSERT_TRUE(launcher.waitUntilEnded());

    // For kNone the addresses are not compared, and the case is judged by the prompts below alone.
    if (GetParam().exitCode != test::StandInLauncher::kNone)
        EXPECT_EQ(launcher.addresses(), QStringList{QStringLiteral("http://www.acme.example")});
    if (GetParam().opens) {
        EXPECT_TRUE(promptStandIn.calls.isEmpty());
    } else {
        EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("Could not find associated Browser")});
    }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Launchers, VisitWebSiteLauncher, ::testing::ValuesIn(test::kLauncherCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

class JournalColumnsTest : public frmBusinessesTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The locale is set after the base set-up but before the test body calls open(), so the screen
    // is built under the locale being tested.
    void SetUp() override
    {
        frmBusinessesTest::SetUp();
        useLocale(GetParam());
    }
};

// An entry typed at length takes the room the journal's grid has: its text reads whole beside
// the date and subject, every column in sight.
TEST_P(JournalColumnsTest, ATypedEntryTakesTheGridsRoom)
{
    const long acme = addBusiness(QStringLiteral("Acme"));
    db().insert(QStringLiteral("INSERT INTO BusinessJournal (BusinessID, EntryDate, Subject, Entry) "
                               "VALUES (?, '2026-12-14 15:59:53', 'Quote', 'Sent')"),
                {qlonglong(acme)});
    open();
    // A fixed size, so that the room shared out among the columns does not depend on the
    // platform's default window size.
    screen->resize(1140, 700);
    QTableView* grid = screen->grdJournal;
    // Brings the page that holds the journal to the front. All tab widgets are searched, so this
    // also works if one sits inside another; on a hidden page, columns out of sight or cut text
    // could not be judged.
    for (QTabWidget* tabs : screen->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(grid)) tabs->setCurrentIndex(i);
    // The new size and the page switch must be laid out before anything is typed or measured.
    QCoreApplication::processEvents();
    int entry = -1;
    // The heading is looked up in English under both locales; if the locale changed it, the
    // assertion below would stop the test.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Journal Entry")) entry = c;
    ASSERT_GE(entry, 0);
    // Much longer than the stored "Sent", so a column sized for the old text would cut it.
    const QString text = QStringLiteral("Called about the deposit; they send the contract by Friday, signed by both");
    // Typed over in the cell's own line, beside its "..." button.
    const QModelIndex cell = grid->model()->index(0, entry);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // The line edit is a child of the widget placed in the cell, next to the button. Without such
    // a widget the pointer is null, and the assertion stops the test before it is used.
    auto* line = grid->indexWidget(cell) ? grid->indexWidget(cell)->findChild<QLineEdit*>() : nullptr;
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Makes sure the entry was taken, since the layout checks that follow mean nothing for the old
    // short text.
    ASSERT_EQ(grid->model()->index(0, entry).data().toString(), text);
    // The columns are joined into one string so that a failure prints which of them are out of
    // sight.
    EXPECT_EQ(tavrin::test::columnsOutOfSight(screen.get()).join(QLatin1Char('\n')).toStdString(), "");
    QList<tavrin::test::CutText> cuts = tavrin::test::cutTexts(screen.get());
    // cutTexts() is given the whole screen. Just the places inside grdJournal are kept, so cut
    // text in another widget does not fail this test.
    cuts.removeIf([](const tavrin::test::CutText& c) { return !c.where.contains(QLatin1String("grdJournal")); });
    EXPECT_TRUE(cuts.isEmpty()) << tavrin::test::describe(cuts).toStdString();
}

// The two locales write dates and numbers differently, so the layout is not checked for one set of
// text widths alone.
INSTANTIATE_TEST_SUITE_P(Locales, JournalColumnsTest, ::testing::Values("C", "de_DE"));

} // namespace
