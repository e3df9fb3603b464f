/*
 * Drives the gifts screen through its own widgets and then compares what it shows with what the
 * database holds. A test seeds its rows, calls open(), picks a household in the list and edits a
 * field or a grid cell; results are read back from OtherGifts and PartyDetails by the party-group
 * ids that SetUp keeps in lees and ngs. Rows the screen is meant to load must be in place before
 * open(). Messages land in promptStandIn, where tests that loop over cases clear them at the start
 * of a round. The parameterized fixture at the end repeats one test for several ways of leaving a
 * drop-down cell with Tab.
 */
#include "DefaultLocale.h"
#include "InvitationFixtures.h"
#include "DropDownCells.h"
#include "ScreenShot.h"
#include "RecordGridModel.h"
#include "ScreenTestKit.h"
#include "frmGifts.h"

#include <QApplication>
#include <QHeaderView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace tavrin;

namespace {

// Gives a test one party with two invited households of one guest, shown in the list as "Lee, Ann"
// and "Ng, Bo". The screen is not built here, because many tests first write rows that it has to
// load.
class frmGiftsTest : public test::InvitationTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the calls after it already write to the database
        // and the context.
        InvitationTest::SetUp();
        party = addParty(QStringLiteral("Gala"));
        long a = 0, b = 0;
        // addHousehold returns the guests' ids and writes the household's own id through the last
        // argument; invite needs both.
        const QList<long> lee = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}}, &a);
        const QList<long> ng = addHousehold(QStringLiteral("Family"), {{0, "Bo", "Ng"}}, &b);
        // The value invite returns is the PartyGroupID by which the tests find this household's
        // rows in OtherGifts and PartyDetails.
        lees = invite(party, a, lee);
        ngs = invite(party, b, ng);
        // Makes the party current before a test opens the screen, so tests can pick a household
        // without choosing a party first.
        context().setEventID(party);
    }
    void TearDown() override
    {
        // The screen is destroyed while the base fixture is still set up, so the form does not
        // outlive what the base tears down.
        screen.reset();
        InvitationTest::TearDown();
    }
    void open()
    {
        screen = std::make_unique<frmGifts>();
        screen->setShell(&shell);
        screen->resize(1100, 800);
        screen->show();
        // QApplication::focusWidget() answers for the active window, and several tests find an
        // open cell editor or a refused field through it.
        QApplication::setActiveWindow(screen.get());
    }

    // findChild returns nullptr unless both the type and the object name match, so the names
    // passed here must equal the form's own.
    template <typename T> T* child(const QString& name) { return screen->findChild<T*>(name); }
    QListWidget* households() { return child<QListWidget>(QStringLiteral("lstInvitees")); }
    QTableView* grid() { return child<QTableView>(QStringLiteral("vsfOtherGifts")); }
    QPushButton* addButton() { return child<QPushButton>(QStringLiteral("cmdButton0")); }
    QPushButton* deleteButton() { return child<QPushButton>(QStringLiteral("cmdButton1")); }
    void typeAndLeave(QWidget* field, const QString& text) { test::typeAndLeave(field, text, households()); }
    void chooseHousehold(const QString& entry) { test::clickEntry(households(), entry); }
    // Reads the stored column, not the widget, which lets a test tell a saved edit from one that
    // is merely shown.
    QVariant column(const QString& name, long partyGroup) { return partyDetail(name, partyGroup); }

    long party = 0, lees = 0, ngs = 0;
    // Declared before screen, so that it is destroyed after it: the screen is handed a pointer to
    // this shell in open().
    test::RecordingShell shell;
    std::unique_ptr<frmGifts> screen;
};

// A gift's Qty. cell reads a count as every count field does, under the desktop's locale: in its
// grouping as meant; a negative or too large count is refused saying the range, and nothing is
// stored.
TEST_F(frmGiftsTest, AGiftsQuantityIsReadAsEveryCountIs)
{
    open();
    chooseHousehold(QStringLiteral("Lee, Ann"));
    QTest::mouseClick(addButton(), Qt::LeftButton);
    // The column is found by its heading, so the test does not depend on column order. The -1
    // survives if no heading matches, and the assertion after the loop then stops the test before
    // an invalid index is used.
    int qty = -1;
    for (int c = 0; c < grid()->model()->columnCount(); ++c)
        if (grid()->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Qty.")) qty = c;
    ASSERT_GE(qty, 0);
    struct Case {
        const char* locale;
        const char* typed;
        qint64 stored;   // -1: refused
    };
    // The last count that was accepted. The three good entries leave it at 1200, 1500 and then
    // 1234, so all three refused entries must find 1234 still stored.
    qint64 before = 0;
    // The accepted cases come first, so a refusal has a nonzero count to preserve. The locale
    // decides the reading: in de_DE the point groups digits, so "1.500" is 1500, while the comma
    // is the decimal sign, so "2,5" is a fraction and is refused.
    for (const Case& c : {Case{"en_US", "1,200", 1200}, Case{"de_DE", "1.500", 1500}, Case{"fr_CA", "1 234", 1234},
                          Case{"en_US", "-1", -1}, Case{"en_US", "99,999,999,999", -1}, Case{"de_DE", "2,5", -1}}) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        // Held in a named variable so that it lasts for the whole round; the expected message
        // below formats its upper limit with QLocale(), which follows the default locale.
        const test::DefaultLocale locale{QLocale(QLatin1String(c.locale))};
        promptStandIn.clear();
        test::retypeCell(grid(), grid()->model()->index(0, qty), QString::fromUtf8(c.typed));
        // Read before Escape is pressed, so for a refused entry this is what the database holds
        // while the bad text is still being edited.
        const QVariant stored = db().scalar(QStringLiteral("SELECT Qty FROM OtherGifts WHERE PartyGroupID = ?"), {qlonglong(lees)});
        if (c.stored < 0) {
            EXPECT_EQ(promptStandIn.messages(),
                      QStringList{QStringLiteral("Qty. must be a whole number from 0 to %1, such as 3.").arg(QLocale().toString(2147483647))});
            // Drops the refused text, so that the next round starts on a cell that is not being
            // edited. The key goes to whichever widget has the focus, here the editor the refusal
            // left open.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_EQ(stored.toLongLong(), before);
        } else {
            EXPECT_EQ(promptStandIn.messages(), QStringList());
            EXPECT_EQ(stored.toLongLong(), c.stored);
            before = c.stored;
        }
    }
}

// Add writes its row at once, with both counts 0, and makes it the current row, which enables
// Delete. The received mark is checked twice, in the check box and in the stored GReceived, since
// either could change without the other.
TEST_F(frmGiftsTest, AddingAnItemMarksTheGiftReceived)
{
    open();
    chooseHousehold(QStringLiteral("Lee, Ann"));
    EXPECT_FALSE(deleteButton()->isEnabled());
    QTest::mouseClick(addButton(), Qt::LeftButton);
    const auto row = db().selectOne(QStringLiteral("SELECT Qty, ReturnQty FROM OtherGifts WHERE PartyGroupID = ?"), {qlonglong(lees)});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(0).toInt(), 0);
    EXPECT_EQ(row->value(1).toInt(), 0);
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    EXPECT_TRUE(deleteButton()->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(QStringLiteral("chkGifts0"))->isChecked());
    EXPECT_EQ(column(QStringLiteral("GReceived"), lees).toInt(), 1);
    QTest::mouseClick(deleteButton(), Qt::LeftButton);
    // Counting the whole table is enough here, because the row added above is the only gift in
    // this test.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM OtherGifts")), 0);
    EXPECT_FALSE(deleteButton()->isEnabled());
    EXPECT_TRUE(addButton()->isEnabled());
}

// The order matters: the zero is entered while GReceived is still 0, so a tick set by any amount
// at all would show before the 25 is typed.
TEST_F(frmGiftsTest, AMoneyGiftTicksGiftReceivedAndZeroLeavesItAlone)
{
    open();
    chooseHousehold(QStringLiteral("Lee, Ann"));
    auto* money = child<QLineEdit>(QStringLiteral("cncMonetaryGift"));
    typeAndLeave(money, QStringLiteral("0"));
    EXPECT_EQ(column(QStringLiteral("GReceived"), lees).toInt(), 0);
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("chkGifts0"))->isChecked());
    // Written by QLocale so that the decimal sign is the one the field expects on the machine
    // running the test.
    typeAndLeave(money, QLocale().toString(25.0, 'f', 2));
    EXPECT_EQ(column(QStringLiteral("GReceived"), lees).toInt(), 1);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("MonetaryGift"), lees).toDouble(), 25.0);
    EXPECT_TRUE(child<QCheckBox>(QStringLiteral("chkGifts0"))->isChecked());
    typeAndLeave(money, QString());
    EXPECT_DOUBLE_EQ(column(QStringLiteral("MonetaryGift"), lees).toDouble(), 0.0);
    EXPECT_FALSE(column(QStringLiteral("MonetaryGift"), lees).isNull());
}

TEST_F(frmGiftsTest, NotesAreTrimmedAndAnEmptiedDateStoresNull)
{
    // Gives the date field something to lose; without it the NULL check at the end would pass even
    // if emptying the field stored nothing.
    db().execute(QStringLiteral("UPDATE PartyDetails SET GDateReceived = '2026-09-01'"));
    open();
    chooseHousehold(QStringLiteral("Lee, Ann"));
    auto* notes = child<QPlainTextEdit>(QStringLiteral("txtGift1"));
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("  roses "));
    // Moving the focus away is what stores the note. The column is read straight afterwards with
    // no event processing between, so the write must happen during the focus change itself.
    households()->setFocus();
    EXPECT_EQ(column(QStringLiteral("GNote"), lees).toString(), "roses");
    notes->setFocus();
    // With everything selected, the typed spaces replace "roses" instead of being added to it.
    notes->selectAll();
    QTest::keyClicks(notes, QStringLiteral("   "));
    households()->setFocus();
    EXPECT_EQ(column(QStringLiteral("GNote"), lees).toString(), "");
    typeAndLeave(child<QLineEdit>(QStringLiteral("dtmGifts0")), QString());
    EXPECT_TRUE(column(QStringLiteral("GDateReceived"), lees).isNull());
}

TEST_F(frmGiftsTest, APartyWithoutHouseholdsEmptiesAndDisablesTheFields)
{
    // Fills the fields of both households before the screen loads, so that finding them cleared
    // later means something.
    db().execute(QStringLiteral("UPDATE PartyDetails SET GReceived = 1, GNote = 'n', MonetaryGift = 5, GDateReceived = '2026-09-01'"));
    const long empty = addParty(QStringLiteral("Zoo Day"));
    open();
    auto* parties = child<QComboBox>(QStringLiteral("cboParties"));
    chooseHousehold(QStringLiteral("Lee, Ann"));
    ASSERT_TRUE(child<QCheckBox>(QStringLiteral("chkGifts0"))->isChecked());
    const int index = parties->findData(qlonglong(empty));
    ASSERT_GE(index, 0);
    parties->setCurrentIndex(index);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand to make the screen react.
    emit parties->activated(index);
    EXPECT_EQ(households()->count(), 0);
    for (const char* name : {"chkGifts0", "chkGifts1", "dtmGifts0", "dtmGifts1", "cncMonetaryGift", "cmdButton0", "cmdButton1",
                             "vsfOtherGifts", "txtGift1"})
        EXPECT_FALSE(child<QWidget>(QLatin1String(name))->isEnabled()) << name;
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("chkGifts0"))->isChecked());
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("dtmGifts0"))->text(), "");
    EXPECT_EQ(child<QPlainTextEdit>(QStringLiteral("txtGift1"))->toPlainText(), "");
    // The amount falls back to 0 instead of a blank, in line with the zero that an emptied amount
    // stores.
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("cncMonetaryGift"))->text(), "0");
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblInvitees"))->text(), "");
    EXPECT_EQ(column(QStringLiteral("GReceived"), lees).toInt(), 1);   // nothing stored by the clearing
}

TEST_F(frmGiftsTest, AGiftCellBeingEditedIsStoredWhenAnotherHouseholdIsChosen)
{
    // Inserted directly, so the row is already there when the household is chosen and the test
    // does not depend on the Add button.
    db().execute(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Qty, ReturnQty) VALUES (?, 0, 0)"), {qlonglong(lees)});
    open();
    chooseHousehold(QStringLiteral("Lee, Ann"));
    // The same model pointer is used again after the household changes, so this test also relies
    // on the grid keeping its model and reloading it.
    auto* model = qobject_cast<RecordGridModel*>(grid()->model());
    const QModelIndex cell = model->index(0, model->columnIndex(QStringLiteral("Item")));
    grid()->setFocus();
    grid()->setCurrentIndex(cell);
    grid()->edit(cell);
    // An open cell editor takes the focus, so the focused widget is the editor; the cast yields
    // nullptr if edit() opened none.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Toaster"));
    // The text has not been committed when this click comes. It must be written to Lee's row
    // before Ng's rows replace it in the model.
    chooseHousehold(QStringLiteral("Ng, Bo"));
    EXPECT_EQ(value(QStringLiteral("SELECT Item FROM OtherGifts WHERE PartyGroupID = ?"), {qlonglong(lees)}).toString(), "Toaster");
    EXPECT_EQ(model->recordCount(), 0);   // Ng's items are shown
}

// The items grid's last column, "Store", reaches the grid's right edge at both widths.
TEST_F(frmGiftsTest, TheLastColumnReachesTheGridsEdgeAtBothWidths)
{
    open();
    chooseHousehold(QStringLiteral("Lee, Ann"));
    QTest::mouseClick(addButton(), Qt::LeftButton);
    QHeaderView* headings = grid()->horizontalHeader();
    const int store = headings->count() - 1;
    EXPECT_EQ(grid()->model()->headerData(store, Qt::Horizontal).toString(), "Store");
    for (const int width : test::kScreenWidths) {
        test::screenShot(screen.get(), width, QStringLiteral("gifts"));
        // Going to the other household and back reloads the grid at the new width, so the check
        // covers columns laid out after a reload and not just after a resize.
        chooseHousehold(QStringLiteral("Ng, Bo"));
        chooseHousehold(QStringLiteral("Lee, Ann"));
        // The column's left edge plus its width must equal the visible width: a column starting at
        // 900 and 180 wide fits a viewport of 1080 exactly, with neither a gap nor a scroll.
        EXPECT_EQ(headings->sectionViewportPosition(store) + headings->sectionSize(store), headings->viewport()->width()) << width;
    }
}

// A file from elsewhere whose money gifts add up past what money holds: a household's amount
// can be lowered or cleared though the total stays beyond money; a raise is refused, Escape puts
// the stored amount back, and another household or the screen's close then goes without a word.
TEST_F(frmGiftsTest, AnAmountBeyondMoneyCanBeLoweredClearedOrLeft)
{
    const QString refusal = QStringLiteral("A numeric value is required for this field");
    enum class Way { Lower, Clear, EscapeThenAnotherHousehold, EscapeThenClose };
    struct Case { const char* what; Way way; double typed; double stored; };   // typed: -1 for nothing
    // Both households start at 900000000000000, a total of 1800000000000000. Lowering Ng to
    // 800000000000000 still leaves 1700000000000000, yet it is accepted; raising Ng to
    // 910000000000000 is refused and the old amount stays.
    const Case cases[] = {
        {"lowering an out-of-range total", Way::Lower, 800000000000000.0, 800000000000000.0},
        {"clearing it", Way::Clear, -1, 0.0},
        {"a refused entry, then Escape and another household", Way::EscapeThenAnotherHousehold, 910000000000000.0, 900000000000000.0},
        {"a refused entry, then Escape and the screen closed", Way::EscapeThenClose, 910000000000000.0, 900000000000000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both amounts are set again in each round, because the earlier rounds change Ng's, and
        // before open(), so that the screen loads them.
        for (long group : {lees, ngs})
            db().execute(QStringLiteral("UPDATE PartyDetails SET MonetaryGift = 900000000000000.0 WHERE PartyGroupID = ?"), {qlonglong(group)});
        promptStandIn.clear();
        open();
        chooseHousehold(QStringLiteral("Ng, Bo"));
        auto* money = child<QLineEdit>(QStringLiteral("cncMonetaryGift"));
        // Kept as displayed text, because Escape must bring back exactly what the field showed,
        // grouping included.
        const QString shownBefore = money->text();
        typeAndLeave(money, c.typed < 0 ? QString() : QLocale().toString(c.typed, 'f', 0));   // with the locale's groups
        const bool refused = c.way != Way::Lower && c.way != Way::Clear;
        EXPECT_EQ(promptStandIn.messages().join('|').toStdString(), refused ? refusal.toStdString() : std::string());
        if (refused) {
            // A refused entry keeps the focus in the field; the household has not been left yet.
            ASSERT_EQ(QApplication::focusWidget(), money);
            QTest::keyClick(money, Qt::Key_Escape);
            EXPECT_EQ(money->text(), shownBefore);
        }
        if (c.way == Way::EscapeThenClose) {
            // close() returns true only if the form accepts the close event, so a screen still
            // holding on to the refused entry would fail here.
            EXPECT_TRUE(screen->close());
        } else {
            chooseHousehold(QStringLiteral("Lee, Ann"));
            EXPECT_EQ(households()->currentItem()->text(), QStringLiteral("Lee, Ann"));
        }
        // The messages were not cleared since the first check, so an extra prompt on leaving or
        // closing would lengthen this text.
        EXPECT_EQ(promptStandIn.messages().join('|').toStdString(), refused ? refusal.toStdString() : std::string());
        EXPECT_DOUBLE_EQ(column(QStringLiteral("MonetaryGift"), ngs).toDouble(), c.stored);
        EXPECT_DOUBLE_EQ(column(QStringLiteral("MonetaryGift"), lees).toDouble(), 900000000000000.0);
        // Destroys this round's form before the next open(); assigning a new one would build it
        // while the old one still existed.
        screen.reset();
    }
}

// Tab in the Store cell's open list takes the entry marked there and leaves the grid from its
// last cell at once, the current cell unchanged.
TEST_F(frmGiftsTest, OneTabLeavesTheLastCellWithItsListOpen)
{
    // The shops go on Ng's rows, so the list has entries to offer while Lee's own Store cell
    // starts out empty.
    for (const char* shop : {"Bed Shop", "Cake Co"})
        db().execute(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Qty, ReturnQty, Store) VALUES (?, 0, 0, ?)"),
                     {qlonglong(ngs), QString::fromLatin1(shop)});
    db().execute(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Qty, ReturnQty) VALUES (?, 0, 0)"), {qlonglong(lees)});
    open();
    chooseHousehold(QStringLiteral("Lee, Ann"));
    auto* model = qobject_cast<RecordGridModel*>(grid()->model());
    const QModelIndex store = model->index(0, model->columnIndex(QStringLiteral("Store")));
    // Returns the text of the entry it marked, which is then the value expected in the database
    // after Tab.
    const QString marked = test::openCellListAndMarkNext(grid(), store);
    ASSERT_FALSE(marked.isEmpty()) << "the list opens on F4";
    test::keyToFocus(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Where the window's focus is (offscreen, a closed list leaves no window active).
    QWidget* focus = screen->focusWidget();
    // The grid's descendants are ruled out as well, since focus in a cell editor or the viewport
    // would mean Tab had not left the grid.
    EXPECT_TRUE(focus && focus != grid() && !grid()->isAncestorOf(focus)) << (focus ? focus->objectName().toStdString() : "nothing");
    EXPECT_EQ(grid()->currentIndex(), store);
    EXPECT_EQ(value(QStringLiteral("SELECT Store FROM OtherGifts WHERE PartyGroupID = ?"), {qlonglong(lees)}).toString(), marked);
}

} // namespace

namespace {

// Adds a gesture parameter to the fixture above, so the same two households and helpers serve all
// gestures.
class frmGiftsDropDownTab : public frmGiftsTest, public ::testing::WithParamInterface<test::DropDownTabGesture> {};

// Tab takes an entry of a cell's list only when the user moved to it with the keys: typed text,
// a list the pointer rests on and a list closed with Escape leave the cell as the user left it.
TEST_P(frmGiftsDropDownTab, EveryDropDownCellKeepsWhatTheUserTypedOrChose)
{
    for (const auto& [manufacturer, store] : {std::pair("Bolt", "Bed Shop"), std::pair("Cole", "Cake Co")})
        db().execute(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Qty, ReturnQty, Manufacturer, Store) VALUES (?, 0, 0, ?, ?)"),
                     {qlonglong(ngs), QString::fromLatin1(manufacturer), QString::fromLatin1(store)});
    // Lee's values differ from both of Ng's, so a list entry taken by mistake cannot pass for the
    // cell's original text.
    db().execute(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Qty, ReturnQty, Manufacturer, Store) VALUES (?, 0, 0, 'Acme', 'Zed Shop')"),
                 {qlonglong(lees)});
    open();
    chooseHousehold(QStringLiteral("Lee, Ann"));
    auto* model = qobject_cast<RecordGridModel*>(grid()->model());
    const QList<QModelIndex> cells = test::dropDownCells(grid(), 0);
    ASSERT_EQ(cells.size(), 2) << "Manufacturer and Store";
    // Leaving a cell may store the row and change the model; a persistent index follows such
    // changes, where a plain QModelIndex could go stale.
    for (const QPersistentModelIndex cell : cells) {
        const QString column = model->columnAt(cell.column()).name;
        // The helper performs the gesture and returns the text the cell should then hold, so the
        // expectation varies with the gesture.
        const QString expected = test::leaveDropDownWithTab(GetParam(), grid(), cell);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << column.toStdString();
        EXPECT_EQ(cell.data().toString(), expected) << column.toStdString();
        // A column name cannot be a bound parameter, so it is joined into the statement; it comes
        // from the model's own column list.
        EXPECT_EQ(value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM OtherGifts WHERE PartyGroupID = ?"), {qlonglong(lees)})
                      .toString(),
                  expected)
            << column.toStdString();
    }
}

// The generator names each instance after its gesture. GoogleTest needs these names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Gestures, frmGiftsDropDownTab, ::testing::ValuesIn(test::dropDownTabGestures()),
                         [](const auto& info) { return info.param.name; });

} // namespace
