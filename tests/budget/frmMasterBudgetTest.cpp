/*
 * Tests the budget screen of one party: its category grid with a totals row, the buttons inside
 * the cells, and the Add, Delete and ViewOptions commands. A test first stores its records through
 * the fixture, then calls open(), which builds and shows the screen on them, and then reads cells
 * through the model or sends mouse and key events to the grid. Answers to prompts and actions in
 * modal dialogs have to be set up before the call that needs them. The last group runs one test in
 * three locales and compares the amounts as painted.
 */
#include "BudgetFixtures.h"
#include "CellButtonDelegate.h"
#include "CutText.h"
#include "PaintedText.h"
#include "RecordGridModel.h"
#include "frmMasterBudget.h"
#include "frmQuote.h"
#include "frmViewOptions.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <algorithm>

using namespace tavrin;

namespace {

class frmMasterBudgetTest : public test::BudgetTest {
protected:
    void TearDown() override
    {
        // The screen goes first, while what the base fixture set up is still there; left to the
        // member's destructor, it would outlive BudgetTest::TearDown().
        screen.reset();
        BudgetTest::TearDown();
    }
    // Call this after the records are stored, as the tests read the grid straight away. The event
    // is set before the constructor runs, so the screen starts on this party. The reference is
    // valid until TearDown() or another open() replaces the screen.
    frmMasterBudget& open()
    {
        context().setEventID(party);
        screen = std::make_unique<frmMasterBudget>();
        screen->setShell(&shell);
        screen->resize(900, 500);
        screen->show();
        return *screen;
    }
    QTableView* grid() { return screen->findChild<QTableView*>(QStringLiteral("vsfBudget")); }
    RecordGridModel* model() { return screen->categories(); }
    QModelIndex cell(int row, const QString& column) { return model()->index(row, model()->columnIndex(column)); }
    QString text(int row, const QString& column) { return cell(row, column).data().toString(); }
    // The button sits at the right end of its cell. In a cell 80 pixels wide that starts at x =
    // 100, topRight() is at 179, so the point lies at 176; besideButton() gives 103 in the same
    // cell.
    QPoint onButton(const QModelIndex& index) { return grid()->visualRect(index).topRight() + QPoint(-3, 5); }
    QPoint besideButton(const QModelIndex& index) { return grid()->visualRect(index).topLeft() + QPoint(3, 5); }
    // Asks the delegate in charge of the cell under the point. A column whose delegate is not a
    // CellButtonDelegate gives an empty text, just as a point beside the button does.
    QString tipAt(const QPoint& pos)
    {
        const QModelIndex index = grid()->indexAt(pos);
        auto* buttons = qobject_cast<CellButtonDelegate*>(grid()->itemDelegateForIndex(index));
        return buttons ? buttons->tipAt(pos) : QString();
    }
    // Gives -1 when no row is current, so a test can tell that from row 0.
    int currentRow() { return grid()->currentIndex().isValid() ? grid()->currentIndex().row() : -1; }

    // The screen keeps a pointer to this object. Members are destroyed in reverse order, so
    // declaring it before screen lets it outlive the screen.
    test::RecordingShell shell;
    std::unique_ptr<frmMasterBudget> screen;
};

TEST_F(frmMasterBudgetTest, TheTotalsRowAddsUpEveryMoneyColumn)
{
    for (const auto& [name, budget] : {std::pair{"Band", 100}, {"Cake", 200}, {"Flowers", 0}}) {
        const long id = addCategory(QLatin1String(name), true);
        setCategory(id, QStringLiteral("Budget"), budget);
        // Actual becomes 50, 100 and 0, which add to 150 against a budget of 300. OverUnder is
        // actual less budget, hence -150 in the totals row; Band has no payments, so its balance
        // due is the whole 50.
        setCategory(id, QStringLiteral("Actual"), budget / 2);
    }
    open();
    ASSERT_EQ(model()->rowCount(), 4);
    EXPECT_EQ(text(3, QStringLiteral("Category")), QStringLiteral("Totals:"));
    EXPECT_EQ(text(3, QStringLiteral("Budget")), moneyText(300));
    EXPECT_EQ(text(3, QStringLiteral("Actual")), moneyText(150));
    EXPECT_EQ(text(3, QStringLiteral("OverUnder")), moneyText(-150));
    EXPECT_EQ(text(0, QStringLiteral("BalanceDue")), moneyText(50));
    // Only the name in a category's own row may be typed over; the totals caption and the money
    // figures are read-only.
    EXPECT_FALSE(model()->flags(cell(3, QStringLiteral("Category"))) & Qt::ItemIsEditable);
    EXPECT_FALSE(model()->flags(cell(0, QStringLiteral("Budget"))) & Qt::ItemIsEditable);
    EXPECT_TRUE(model()->flags(cell(0, QStringLiteral("Category"))) & Qt::ItemIsEditable);
    EXPECT_EQ(currentRow(), 0);
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnAdd")));
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnDelete")));
}

// Column 0 is an empty row selector: no row shows a number there, the totals row neither, so
// the sections of rows other than the current one look alike on the screen.
// An old file's sums that money cannot hold, stored or added up, show an error, never a
// wrapped figure; the figures that fit still show.
TEST_F(frmMasterBudgetTest, SumsBeyondWhatMoneyHoldsShowAnErrorNotAWrappedFigure)
{
    const long hall = addCategory(QStringLiteral("Hall"), true);
    setCategory(hall, QStringLiteral("Budget"), 1e20);
    // This amount fits by itself and must show, but Music has the same one, and the two together,
    // 1,800,000,000,000,000, do not fit. So the Actual total is an error although both of its
    // lines are fine.
    setCategory(hall, QStringLiteral("Actual"), 900000000000000.0);
    const long music = addCategory(QStringLiteral("Music"), true);
    setCategory(music, QStringLiteral("Budget"), 12.5);
    setCategory(music, QStringLiteral("Actual"), 900000000000000.0);
    open();
    ASSERT_EQ(model()->rowCount(), 3);
    // Looks up where Hall stands instead of relying on the sort order; with two categories, 1 -
    // hallRow is then the row of Music.
    const int hallRow = text(0, QStringLiteral("Category")) == QLatin1String("Hall") ? 0 : 1;
    const QString error = Currency::errorText();
    const struct {
        int row;
        const char* column;
        QString shown;
    } cases[] = {
        {hallRow, "Budget", error},           {hallRow, "OverUnder", error},         {hallRow, "Actual", moneyText(test::kHuge)},
        {1 - hallRow, "Budget", moneyText(12.5)}, {2, "Budget", error},              {2, "Actual", error},
        {2, "BalanceDue", error},             {2, "Payments", moneyText(0)},
    };
    for (const auto& c : cases) EXPECT_EQ(text(c.row, QLatin1String(c.column)), c.shown) << c.row << ' ' << c.column;
}

TEST_F(frmMasterBudgetTest, ColumnZeroShowsNoRowNumbers)
{
    for (const char* name : {"Band", "Cake", "Flowers"}) addCategory(QLatin1String(name), true);
    open();
    ASSERT_EQ(model()->rowCount(), 4);
    QHeaderView* selectors = grid()->verticalHeader();
    ASSERT_TRUE(selectors->isVisible());
    const QImage shot = selectors->grab().toImage();
    const auto section = [&](int row) {
        // Leaves out one pixel row at the top and at the bottom, so that border lines do not count
        // as a difference: a section 24 high at y = 30 is compared from 31 to 52.
        return shot.copy(QRect(0, selectors->sectionViewportPosition(row) + 1, shot.width(), selectors->sectionSize(row) - 2));
    };
    // Row 0 is left out because it is the current row, whose section may be drawn differently.
    EXPECT_EQ(section(1), section(2));
    EXPECT_EQ(section(1), section(3));   // the totals row
}

TEST_F(frmMasterBudgetTest, ThePressOnTheBudgetButtonOpensTheEditor)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    addItem(sheet(flowers, wtBudget), QStringLiteral("Roses"), 10, 2);
    open();
    const QModelIndex budget = cell(0, QStringLiteral("Budget"));
    EXPECT_EQ(tipAt(onButton(budget)), QStringLiteral("Budget details for Flowers"));
    EXPECT_EQ(tipAt(onButton(cell(0, QStringLiteral("Payments")))), QStringLiteral("Payments for Flowers"));
    EXPECT_EQ(tipAt(besideButton(budget)), QString());

    // A press elsewhere in the same cell must open nothing. No action is waiting for a modal
    // dialog yet, so one that opened here would have nobody to close it.
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, besideButton(budget));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    QString caption;
    test::whenModal([&caption](QWidget* modal) {
        caption = modal->windowTitle();
        static_cast<frmQuote*>(modal)->cmdOK_Click();
    });
    // Only the press is sent, without a release, so the editor has to open on the press itself.
    // The call comes back after the dialog is closed, and the caption is set by then.
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, onButton(budget));
    EXPECT_EQ(caption, QStringLiteral("Budget for Flowers"));
    // One item at a price of 10 and a quantity of 2 makes 20. The edited row has to stay current
    // after the refresh.
    EXPECT_EQ(text(0, QStringLiteral("Budget")), moneyText(20));
    EXPECT_EQ(currentRow(), 0);
    // The totals row has no buttons.
    EXPECT_FALSE(static_cast<CellButtonDelegate*>(grid()->itemDelegateForColumn(budget.column()))
                     ->hasButton(cell(1, QStringLiteral("Budget"))));
}

TEST_F(frmMasterBudgetTest, UntickingVendorMakesTheActualCostsWorksheet)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    addItem(sheet(flowers, wtBudget), QStringLiteral("Roses"), 10, 2);
    const long quote = addQuote(flowers, QStringLiteral("Acme"), true);
    addItem(quote, QStringLiteral("Roses"), 12, 2);
    // Matches the selected quote, 12 times 2, so that the drop to 0 further down is visible.
    setCategory(flowers, QStringLiteral("Actual"), 24);
    open();
    ASSERT_TRUE(model()->setData(cell(0, QStringLiteral("VendorRequired")), Qt::Unchecked, Qt::CheckStateRole));
    // Lets events queued by the tick run before the database and the cells are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(categoryValue(flowers, QStringLiteral("VendorRequired")), 0);
    const long actual = sheet(flowers, wtActualCosts);
    ASSERT_NE(actual, 0);
    // The new worksheet takes over the item Roses but neither of its prices, 10 or 12. Actual
    // therefore starts again from 0, while the budget keeps its 20.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseItems WHERE BusinessAssignmentID = ? AND Price = 0"),
                    {qlonglong(actual)}),
              1);
    EXPECT_EQ(text(0, QStringLiteral("Actual")), moneyText(0));
    EXPECT_EQ(text(0, QStringLiteral("Budget")), moneyText(20));
}

TEST_F(frmMasterBudgetTest, DeletingTheLastOfThreeLeavesTheOneAboveCurrent)
{
    for (const char* name : {"Band", "Cake", "Flowers"}) addCategory(QLatin1String(name), false);
    open();
    grid()->setCurrentIndex(cell(2, QStringLiteral("Category")));
    // Each Delete() asks once and uses up one queued answer. After No all three records must
    // remain; after Yes row 2 is gone and row 1, Cake, becomes current.
    promptStandIn.answers.enqueue(No);
    screen->Delete();
    EXPECT_EQ(model()->recordCount(), 3);
    promptStandIn.answers.enqueue(Yes);
    screen->Delete();
    EXPECT_EQ(promptStandIn.messages(),
              (QStringList{QStringLiteral("Are you sure that you want to delete the Flowers?"),
                           QStringLiteral("Are you sure that you want to delete the Flowers?")}));
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Question);
    EXPECT_EQ(model()->recordCount(), 2);
    EXPECT_EQ(model()->value(currentRow(), QStringLiteral("Category")).toString(), QStringLiteral("Cake"));
    // Band and Cake keep two worksheets each; a higher count would mean that those of Flowers were
    // left behind.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessPartyAssignments")), 4);
}

TEST_F(frmMasterBudgetTest, DeletingTheOnlyCategoryLeavesNoCurrentRow)
{
    addCategory(QStringLiteral("Band"), true);
    open();
    promptStandIn.answers.enqueue(Yes);
    screen->Delete();
    EXPECT_EQ(model()->rowCount(), 0);   // no totals row either
    EXPECT_EQ(currentRow(), -1);
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnDelete")));
    // No answer is queued for this call, and the count of prompts must stay at the one from the
    // first Delete().
    screen->Delete();   // nothing current: nothing asked
    EXPECT_EQ(promptStandIn.calls.size(), 1);
}

TEST_F(frmMasterBudgetTest, AddMakesTheNewCategoryCurrent)
{
    addCategory(QStringLiteral("Band"), true);
    addCategory(QStringLiteral("Zoo"), true);
    open();
    test::whenModal([](QWidget* modal) {
        QTest::keyClicks(modal->findChild<QLineEdit*>(QStringLiteral("txtCtgry")), QStringLiteral("Music"));
        // Return goes to the dialog and not to a button, so this also needs OK to be the default
        // button.
        QTest::keyClick(modal, Qt::Key_Return);
    });
    screen->Add();
    EXPECT_EQ(model()->recordCount(), 3);
    // Reads the name through the current row instead of a fixed number, so the test holds wherever
    // the new row is sorted in.
    EXPECT_EQ(model()->value(currentRow(), QStringLiteral("Category")).toString(), QStringLiteral("Music"));
}

TEST_F(frmMasterBudgetTest, ANameStillBeingTypedIsStoredWhenTheScreenIsLeft)
{
    const long band = addCategory(QStringLiteral("Band"), true);
    addCategory(QStringLiteral("Cake"), true);
    open();
    const QModelIndex name = cell(0, QStringLiteral("Category"));
    grid()->setCurrentIndex(name);
    grid()->edit(name);
    QWidget* editor = grid()->indexWidget(name);
    ASSERT_NE(editor, nullptr);
    // Selects the old name, so that the typing replaces it instead of being added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Drums"));   // another category's name would be refused, as when added
    // Neither Return nor a change of focus has ended the edit, so the name is still only in the
    // editor. The query also asks for the old CategoryID, which proves a rename and not a new
    // record.
    EXPECT_TRUE(screen->commitPending());
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseCategories WHERE Category = 'Drums' AND CategoryID = ?"),
                    {qlonglong(band)}),
              1);
}

TEST_F(frmMasterBudgetTest, OptionsRefillThePartiesAndTheVendorHeaderHasItsTip)
{
    open();
    auto* parties = screen->findChild<QComboBox*>(QStringLiteral("cboParties"));
    EXPECT_EQ(parties->count(), 1);
    // Stored behind the open screen's back: the box can only show the second party once the
    // options dialog is accepted and the list is filled again.
    addParty(QStringLiteral("Picnic"));
    test::whenModal([](QWidget* modal) { static_cast<frmViewOptions*>(modal)->cmdOK_Click(); });
    screen->ViewOptions();
    EXPECT_EQ(parties->count(), 2);
    EXPECT_EQ(screen->headerTip(model()->columnIndex(QStringLiteral("VendorRequired"))),
              QStringLiteral("Get Quotes from Party Professionals?"));
    EXPECT_EQ(screen->headerTip(model()->columnIndex(QStringLiteral("Category"))), QString());
}

TEST_F(frmMasterBudgetTest, WithoutPartiesBothToolsAreDisabled)
{
    db().execute(QStringLiteral("DELETE FROM Parties"));
    open();
    EXPECT_EQ(screen->findChild<QComboBox*>(QStringLiteral("cboParties"))->count(), 0);
    // The default of true stands for a button the screen never reported, so the test passes only
    // if the screen did disable it. Elsewhere the default is false, which makes an unreported
    // button fail as not enabled.
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnAdd"), true));
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnDelete"), true));
    EXPECT_EQ(model()->rowCount(), 0);
}

} // namespace

namespace {

// Three categories' stored figures with fractions the currency does not show (as a file kept
// under another currency, or by an older program, holds them), and the amounts each line shows.
struct ShownFiguresCase {
    const char* locale;
    // The index is the category, in the order Cake, Flowers, Hall. These are the stored figures;
    // the shown ones below are what each has to become once rounded to the currency's decimals.
    double budget[3], actual[3], payments[3];
    double shownBudget[3], shownActual[3], shownPayments[3];
};

// GoogleTest finds this by its name and prints the locale for a case instead of the bytes of the
// struct.
void PrintTo(const ShownFiguresCase& c, std::ostream* os) { *os << c.locale; }

class ShownFiguresTest : public frmMasterBudgetTest, public ::testing::WithParamInterface<ShownFiguresCase> {
protected:
    void SetUp() override
    {
        frmMasterBudgetTest::SetUp();
        // Comes after the base set-up and before the test calls open(), so the screen is built
        // under the locale of the case.
        useLocale(GetParam().locale);
    }
    // The amount painted inside a cell, as its runs in painting order (a right-to-left amount is
    // painted in its visual order), without the caption of the cell's button.
    QStringList painted(const QList<test::PaintedText>& runs, const QModelIndex& index)
    {
        const QRect cellRect = grid()->visualRect(index);
        QStringList texts;
        for (const test::PaintedText& run : runs)
            if (cellRect.contains(run.at.toPoint()) && run.text != QLatin1String("...")) texts << run.text;
        return texts;
    }
    // Whether the runs, in some order, make up the whole text.
    static bool paintsWhole(QStringList runs, const QString& text)
    {
        // next_permutation steps upwards from the order it is given, so starting unsorted would
        // skip some of the orders.
        std::sort(runs.begin(), runs.end());
        do {
            if (runs.join(QString()) == text) return true;
        } while (std::next_permutation(runs.begin(), runs.end()));
        return false;
    }
};

} // namespace

// Every money column's totals row is the sum of the amounts its lines show, in dinars with three
// decimals, in whole yen and in dollars, as painted on the screen and whole.
TEST_P(ShownFiguresTest, EachTotalIsTheSumOfTheLinesShown)
{
    const ShownFiguresCase& c = GetParam();
    const char* const names[] = {"Cake", "Flowers", "Hall"};
    for (int i = 0; i < 3; ++i) {
        const long id = addCategory(QLatin1String(names[i]), true);
        setCategory(id, QStringLiteral("Budget"), c.budget[i]);
        setCategory(id, QStringLiteral("Actual"), c.actual[i]);
        setCategory(id, QStringLiteral("PaymentsMade"), c.payments[i]);
    }
    // Wider than the usual 900, to give the longer amounts room; the events are then handled so
    // that the new layout is in place before the painting is read.
    open().resize(1024, 500);
    QCoreApplication::processEvents();
    ASSERT_EQ(model()->rowCount(), 4);
    const QList<test::PaintedText> runs = test::paintedTexts(grid()->viewport());
    double totals[5] = {};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(names[row]);
        // The names are in alphabetical order and must come up in that order, because the row
        // number also picks the expected figures.
        ASSERT_EQ(text(row, QStringLiteral("Category")), QLatin1String(names[row]));
        // The last two columns are differences of the shown amounts, not of the stored ones. For
        // Cake in yen, OverUnder is 151 - 139 = 12, where the stored 150.6 - 139.4 = 11.2 would
        // show 11.
        const double shown[5] = {c.shownBudget[row], c.shownActual[row], c.shownPayments[row],
                                 c.shownActual[row] - c.shownPayments[row], c.shownActual[row] - c.shownBudget[row]};
        int k = 0;
        for (const char* column : {"Budget", "Actual", "Payments", "BalanceDue", "OverUnder"}) {
            const QStringList cellRuns = painted(runs, cell(row, QLatin1String(column)));
            EXPECT_TRUE(paintsWhole(cellRuns, moneyText(shown[k]))) << column << ": " << cellRuns.join('|').toStdString();
            // Adds up what the lines show, so the totals row is held to the sum a reader would get
            // from the screen.
            totals[k] += shown[k];
            ++k;
        }
    }
    int k = 0;
    for (const char* column : {"Budget", "Actual", "Payments", "BalanceDue", "OverUnder"}) {
        const QStringList cellRuns = painted(runs, cell(3, QLatin1String(column)));
        EXPECT_TRUE(paintsWhole(cellRuns, moneyText(totals[k++]))) << "Totals " << column << ": " << cellRuns.join('|').toStdString();
    }
    // Looks at the whole screen and not just the grid: no text anywhere on it may be cut off.
    // Comparing with an empty text makes a failure print which ones were.
    EXPECT_EQ(test::describe(test::cutTexts(screen.get())).toStdString(), "");
}

// Yen: the budgets show ￥139, ￥518 and ￥9,066 and add to ￥9,723, where the stored 9,724.2
// would round to ￥9,724. Dinars: 1.2344, 2.0004 and 0.0004 show 1.234, 2.000 and 0.000, stored
// 3.2352. Dollars: 1.004, 2.004 and 0.004 show $3.00 in all, stored 3.012. Halves go to even.
INSTANTIATE_TEST_SUITE_P(
    Currencies, ShownFiguresTest,
    ::testing::Values(ShownFiguresCase{"ja_JP",
                                       {139.4, 518.4, 9066.4}, {150.6, 500.5, 9000.5}, {100.4, 0, 8999.6},
                                       {139, 518, 9066}, {151, 500, 9000}, {100, 0, 9000}},
                      ShownFiguresCase{"ar_KW",
                                       {1.2344, 2.0004, 0.0004}, {1.2346, 0.0005, 5.0015}, {1, 0, 2.5005},
                                       {1.234, 2, 0}, {1.235, 0, 5.002}, {1, 0, 2.5}},
                      ShownFiguresCase{"en_US",
                                       {1.004, 2.004, 0.004}, {1.005, 2.015, 0.125}, {0.5, 1.015, 0},
                                       {1, 2, 0}, {1, 2.02, 0.12}, {0.5, 1.02, 0}}));
