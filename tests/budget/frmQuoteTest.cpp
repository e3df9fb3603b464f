/*
 * Works the worksheet editor from opening to closing and checks what it shows, asks and stores.
 * Most tests create a category and its sheet, open a session and window with open(), act through
 * type(), typeInCell() or tick(), and close with OK or Cancel; others go through frmQuote::Edit,
 * with the steps handed to whenModal beforehand. Edits stay in the session's transaction until the
 * window is accepted, so session->connection() sees them early and db() sees them only once they
 * are committed. The parameterised fixtures further down reuse the same helpers for gestures,
 * locales and currencies.
 */
#include "BudgetFixtures.h"
#include "CutText.h"
#include "DefaultLocale.h"
#include "PaintedText.h"
#include "GridDelegates.h"
#include "NumberFields.h"
#include "SaveOnLeave.h"
#include "TypeAheadGestures.h"
#include "DropDownCells.h"
#include "TypedNumber.h"
#include "WorksheetItemsModel.h"
#include "WorksheetSession.h"
#include "frmQuote.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace tavrin;

namespace {

class frmQuoteTest : public test::BudgetTest {
protected:
    // Window first, as it refers to the session, then the session, and the base fixture when both
    // are gone.
    void TearDown() override
    {
        window.reset();
        session.reset();
        BudgetTest::TearDown();
    }

    // Returns the window, so the checks are EXPECT: the ASSERT macros can only be used in
    // functions that return nothing. A second call needs window and session reset first, because
    // the assignment to session would destroy the old one under a window still using it.
    frmQuote& open(long category, const QString& name, bool vendorRequired, const QString& key)
    {
        session = std::make_unique<WorksheetSession>(WorksheetRequest{party, name, category, vendorRequired, key, 0});
        EXPECT_TRUE(session->open());
        window = std::make_unique<frmQuote>(*session);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    template <typename T> T* child(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
    QString shown(const char* name) { return child<QLineEdit>(name)->text(); }
    // For entries that are meant to be accepted. Tests that expect a refusal call commitFocused
    // themselves and check for false, as this helper would report a failure.
    void type(const char* name, const QString& text)
    {
        auto* field = child<QLineEdit>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        ASSERT_TRUE(SaveOnLeave::commitFocused(window.get()));
    }
    // Types into an items grid cell through its editor and presses `key`.
    void typeInCell(int row, const QString& column, const QString& text, Qt::Key key = Qt::Key_Return)
    {
        test::retypeCell(child<QTableView>("vsfItems"), window->items()->index(row, window->items()->columnIndex(column)),
                         text, key);
    }
    // Sets the check state on the model directly, without opening an editor or clicking, so the
    // view's current cell and focus stay where they are.
    void tick(int row, const QString& column)
    {
        window->items()->setData(window->items()->index(row, window->items()->columnIndex(column)), Qt::Checked, Qt::CheckStateRole);
    }
    // Reads through db(), outside the editor's transaction, so an edit shows here only after OK.
    // The column name is put into the text of the statement because SQL cannot bind a name as a
    // value.
    QVariant item(long id, const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM ExpenseItems WHERE ItemID = ?").arg(column), {qlonglong(id)});
    }

    // Comes before window so that, members being destroyed in reverse order, the window is gone
    // before the session.
    std::unique_ptr<WorksheetSession> session;
    std::unique_ptr<frmQuote> window;
};

TEST_F(frmQuoteTest, TotalsFollowTheRateAndTheDepositTheBalance)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    const long quote = addQuote(flowers, QStringLiteral("Acme"), true);
    addItem(quote, QStringLiteral("Roses"), 10, 2);
    open(flowers, QStringLiteral("Flowers"), true, QStringLiteral("Payments"));
    // Opening with the key Payments goes straight to the second page, index 1.
    EXPECT_EQ(child<QTabWidget>("tabQuote")->currentIndex(), 1);
    EXPECT_EQ(child<QLabel>("lblTotals0")->text(), QStringLiteral("Sub-Total for Flowers:"));
    EXPECT_EQ(child<QLabel>("lblTotals2")->text(), QStringLiteral("Total for Flowers"));
    // Roses was added untaxed. Without the tick the rate typed next would leave the tax at 0.
    tick(0, QStringLiteral("Tax"));
    type("dblTax", QStringLiteral("8"));
    // 2 × 10 is 20, and 8 percent of it is 1.60, which gives the total of 21.60.
    EXPECT_EQ(shown("cncTaxTtl"), moneyText(1.6));
    EXPECT_EQ(shown("cncSubTtl"), moneyText(20));
    EXPECT_EQ(shown("cncTaxTip"), moneyText(1.6));
    EXPECT_EQ(shown("cncTtl"), moneyText(21.6));
    EXPECT_EQ(shown("cncGTtl"), moneyText(21.6));
    type("cncPayment0", test::typedNumber("5.00"));
    // 21.60 less the deposit of 5.00. The balance follows as soon as the deposit is left, without
    // an entry of its own.
    EXPECT_EQ(shown("cncBalance"), moneyText(16.6));
    EXPECT_TRUE(session->changed());
    window->cmdOK_Click();
    // After OK the figures can be read through db(): the balance that was worked out is stored
    // along with the typed deposit and rate.
    EXPECT_DOUBLE_EQ(sheetValue(quote, QStringLiteral("Balance")).toDouble(), 16.6);
    EXPECT_DOUBLE_EQ(sheetValue(quote, QStringLiteral("Deposit")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(sheetValue(quote, QStringLiteral("Tax")).toDouble(), 8);
}

// A tax rate shows every digit stored, as the desktop writes it (TPS + TVQ: 14,975 in Quebec), and
// at least two decimals; typed back, it is the rate stored.
TEST_F(frmQuoteTest, ARateShowsEveryDigitStored)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    const long quote = addQuote(flowers, QStringLiteral("Acme"), true);
    addItem(quote, QStringLiteral("Roses"), 100, 1);
    for (const char* name : {"C", "en_US", "de_DE", "fr_CA", "fr_FR"}) {
        SCOPED_TRACE(name);
        const test::DefaultLocale locale{QLocale(QLatin1String(name))};
        // On the first pass both are null and nothing happens. Later they drop the window and
        // session of the pass before, in that order, ahead of open().
        window.reset();
        session.reset();
        open(flowers, QStringLiteral("Flowers"), true, QStringLiteral("Payments"));
        tick(0, QStringLiteral("Tax"));
        // Typed in the form of the current locale, 14.975 or 14,975, since the field reads numbers
        // that way.
        type("dblTax", QLocale().toString(14.975, 'f', 3));
        EXPECT_EQ(shown("dblTax"), QLocale().toString(14.975, 'f', 3));
        // 14.975 percent of 100 is 14.975. The rate keeps its third decimal while the amount is
        // shown as 14.98.
        EXPECT_EQ(shown("cncTaxTtl"), moneyText(14.98));
        // Typing the shown text back in must not change it; a display rounded to 14.98 would turn
        // into the stored rate here.
        type("dblTax", shown("dblTax"));
        EXPECT_EQ(shown("dblTax"), QLocale().toString(14.975, 'f', 3));
        window->cmdOK_Click();
        EXPECT_FLOAT_EQ(sheetValue(quote, QStringLiteral("Tax")).toFloat(), 14.975f);   // kept in single precision
        window.reset();
        session.reset();
        open(flowers, QStringLiteral("Flowers"), true, QStringLiteral("Payments"));
        // The rate now comes from the single precision column. The digits that a float adds beyond
        // 14.975 must not appear.
        EXPECT_EQ(shown("dblTax"), QLocale().toString(14.975, 'f', 3));
        // A rate without decimals covers the lower bound: it comes back as 8.00 in the locale's
        // form. It also means the next locale starts from 8, so finding 14.975 there proves that
        // it was stored again.
        type("dblTax", QStringLiteral("8"));
        window->cmdOK_Click();
        window.reset();
        session.reset();
        open(flowers, QStringLiteral("Flowers"), true, QStringLiteral("Payments"));
        EXPECT_EQ(shown("dblTax"), QLocale().toString(8.0, 'f', 2));
    }
}

// The balance this window worked out from a payment is its own: a balance typed after it is
// stored as typed, with no word of another program.
TEST_F(frmQuoteTest, ABalanceTypedAfterAPaymentIsStoredAsTyped)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    const long quote = addQuote(flowers, QStringLiteral("Acme"), true);
    addItem(quote, QStringLiteral("Roses"), 10, 2);
    open(flowers, QStringLiteral("Flowers"), true, QStringLiteral("Payments"));
    // Makes the window work out and store a balance of its own first, 20 less 5. That is the
    // change the next entry must not mistake for somebody else's.
    type("cncPayment0", test::typedNumber("5.00"));
    EXPECT_EQ(shown("cncBalance"), moneyText(15));
    type("cncBalance", test::typedNumber("12.50"));
    EXPECT_EQ(promptStandIn.messages(), QStringList());
    // Looks at the amount held by the field and not only at its text, before OK writes it.
    EXPECT_DOUBLE_EQ(child<MoneyField>("cncBalance")->amount().toDouble(), 12.5);
    window->cmdOK_Click();
    EXPECT_DOUBLE_EQ(sheetValue(quote, QStringLiteral("Balance")).toDouble(), 12.5);
}

TEST_F(frmQuoteTest, EmptiedQuantityStoresZeroAndLettersAreRefused)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    const long tiers = addItem(sheet(cake, wtBudget), QStringLiteral("Tiers"), 12.5, 3);
    open(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget"));
    // Letters are refused as the cell is left, so the quantity of 3 stays.
    typeInCell(0, QStringLiteral("Qty"), QStringLiteral("abc"));
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("A numeric value is required for this field")});
    EXPECT_EQ(item(tiers, QStringLiteral("Qty")).toDouble(), 3);
    // The editor is still open with the refused text. Escape closes it, so the next entry starts
    // in a fresh editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    typeInCell(0, QStringLiteral("Qty"), QString());
    // Seen inside the editor's transaction.
    const QVariant qty = session->connection().scalar(QStringLiteral("SELECT Qty FROM ExpenseItems WHERE ItemID = ?"), {qlonglong(tiers)});
    // An emptied quantity has to become a stored 0, not null. Converting a null to double would
    // give 0 as well, so it is checked separately.
    EXPECT_FALSE(qty.isNull());
    EXPECT_EQ(qty.toDouble(), 0);
    EXPECT_EQ(shown("cncSubTtl"), moneyText(0));
    // The line must recover from the zero quantity: 4 × 2 gives 8 in the row's Total and in the
    // worksheet's total.
    typeInCell(0, QStringLiteral("UnitPrice"), QStringLiteral("4"));
    typeInCell(0, QStringLiteral("Qty"), QStringLiteral("2"));
    EXPECT_EQ(window->items()->index(0, window->items()->columnIndex(QStringLiteral("Total"))).data().toString(),
              moneyText(8));
    EXPECT_EQ(shown("cncTtl"), moneyText(8));
}

TEST_F(frmQuoteTest, NumbersMoneyCannotHoldAreRefusedInPriceQuantityAndRate)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    const long tiers = addItem(sheet(cake, wtBudget), QStringLiteral("Tiers"), 12.5, 3);
    open(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget"));
    const QString refusal = QStringLiteral("A numeric value is required for this field");
    // Texts that a plain conversion to double may well accept, namely an exponent, infinities,
    // not-a-number and twenty digits, but that have no value as money.
    for (const char* text : {"1e30", "inf", "-inf", "nan", "99999999999999999999"}) {
        for (const char* column : {"UnitPrice", "Qty"}) {
            promptStandIn.clear();
            typeInCell(0, QLatin1String(column), QLatin1String(text));
            EXPECT_EQ(promptStandIn.messages(), QStringList{refusal}) << column << ' ' << text;
            // Closes the editor holding the refused text, or the next column's entry would meet
            // it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        promptStandIn.clear();
        auto* tax = child<QLineEdit>("dblTax");
        tax->setFocus();
        tax->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(text));
        // The rate does not let the focus go. Emptying it below is what allows the loop to
        // continue with the grid.
        EXPECT_FALSE(SaveOnLeave::commitFocused(window.get())) << text;
        EXPECT_EQ(promptStandIn.messages(), QStringList{refusal}) << "rate " << text;
        tax->clear();
        ASSERT_TRUE(SaveOnLeave::commitFocused(window.get()));
    }
    EXPECT_EQ(item(tiers, QStringLiteral("Price")).toDouble(), 12.5);
    EXPECT_EQ(item(tiers, QStringLiteral("Qty")).toDouble(), 3);
    // 3 × 12.50, the total from before the loop, so neither the refused texts nor the emptied rate
    // left a trace.
    EXPECT_EQ(shown("cncTtl"), moneyText(37.5));
}

TEST_F(frmQuoteTest, AnUnchangedNegativePriceIsKeptOnEnter)
{
    const long refund = addCategory(QStringLiteral("Refund"), false);
    const long deposit = addItem(sheet(refund, wtBudget), QStringLiteral("Deposit back"), -15, 1);
    open(refund, QStringLiteral("Refund"), false, QStringLiteral("Budget"));
    auto* view = child<QTableView>("vsfItems");
    const QModelIndex price = window->items()->index(0, window->items()->columnIndex(QStringLiteral("UnitPrice")));
    view->setFocus();
    view->setCurrentIndex(price);
    // Opened by hand instead of with typeInCell, which would retype the cell. The case is Enter
    // pressed on a value nobody changed, where a check for negative input must not strike.
    view->edit(price);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
    EXPECT_EQ(item(deposit, QStringLiteral("Price")).toDouble(), -15);
    EXPECT_EQ(shown("cncTtl"), moneyText(-15));
}

TEST_F(frmQuoteTest, DeletingTheOnlyItemZeroesTheTotals)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    const long budget = sheet(cake, wtBudget);
    setSheet(budget, QStringLiteral("Tax"), 8);
    // Taxed from the start: 20 and 8 percent of it make the 21.60 shown on opening, so the zeros
    // later are a real change.
    addItem(budget, QStringLiteral("Tiers"), 10, 2, true);
    open(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget"));
    EXPECT_EQ(shown("cncTtl"), moneyText(21.6));
    auto* del = child<QPushButton>("cmdDelete");
    EXPECT_TRUE(del->isEnabled());
    // Prepared before the click below, because that call does not return until the confirming
    // dialog has been answered.
    test::whenModal([](QWidget* modal) { QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton); });
    window->cmdDelete_Click();
    // With the last row gone there is nothing left to delete, so the button has to go grey.
    EXPECT_FALSE(del->isEnabled());
    for (const char* total : {"cncTaxTtl", "cncTipTtl", "cncSubTtl", "cncTaxTip", "cncTtl", "cncGTtl"})
        EXPECT_EQ(shown(total), moneyText(0)) << total;
    EXPECT_EQ(window->items()->recordCount(), 0);
    // The row was deleted only inside the transaction, so Cancel brings it back and the count is 1
    // again.
    window->cmdCancel_Click();
    EXPECT_EQ(itemCount(budget), 1);
}

TEST_F(frmQuoteTest, AddedItemIsCurrentAndCancelUndoesIt)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    const long budget = sheet(cake, wtBudget);
    addItem(budget, QStringLiteral("Tiers"));
    open(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget"));
    // Set up before cmdAdd_Click, which holds the test until the dialog for the new item closes.
    test::whenModal([](QWidget* modal) {
        QTest::keyClicks(modal->findChild<QLineEdit*>(QStringLiteral("txtItem")), QStringLiteral("Candles"));
        modal->findChild<QCheckBox*>(QStringLiteral("chkAll"))->setChecked(true);
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    window->cmdAdd_Click();
    // The new row becomes current with the cursor in Description, because the item's name was
    // already given in the dialog.
    const QModelIndex current = child<QTableView>("vsfItems")->currentIndex();
    EXPECT_EQ(window->items()->value(current.row(), QStringLiteral("Item")).toString(), QStringLiteral("Candles"));
    EXPECT_EQ(window->items()->columnAt(current.column()).name, QStringLiteral("Description"));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseItems WHERE Item = 'Candles'")), 0)
        << "not visible outside the editor's transaction";
    window->cmdCancel_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseItems WHERE Item = 'Candles'")), 0);
}

// Add clicked, the new item named and Enter pressed: the user goes on typing its description,
// price and quantity, and every key goes into the new row, none to the Add button.
TEST_F(frmQuoteTest, AfterAddTheKeysGoIntoTheNewRow)
{
    const long catering = addCategory(QStringLiteral("Catering"), false);
    sheet(catering, wtBudget);
    open(catering, QStringLiteral("Catering"), false, QStringLiteral("Budget"));
    // Types to whatever has the focus instead of looking for the dialog's fields, so the test also
    // fails if the dialog opens with its focus elsewhere.
    test::whenModal([](QWidget*) {
        test::typeToFocusAtPace(QStringLiteral("Corkage"));
        test::keyToFocus(Qt::Key_Return);
    });
    QTest::mouseClick(child<QPushButton>("cmdAdd"), Qt::LeftButton);
    test::activateWindowOf(window.get());   // given back by the window manager as the dialog closes
    // The caret in the new row's description.
    auto* items = child<QTableView>("vsfItems");
    // The focus may be on the grid itself or on a cell editor inside it; both let the next keys
    // reach the row.
    ASSERT_TRUE(QApplication::focusWidget() == items || items->isAncestorOf(QApplication::focusWidget()));
    test::typeToFocusAtPace(QStringLiteral("per bottle"));
    // Tab is expected to walk from Description to UnitPrice and on to Qty, which is how the three
    // texts find their columns.
    test::keyToFocus(Qt::Key_Tab);
    test::typeToFocusAtPace(QStringLiteral("1234.5"));
    test::keyToFocus(Qt::Key_Tab);
    test::typeToFocusAtPace(QStringLiteral("1"));
    test::keyToFocus(Qt::Key_Return);
    QCoreApplication::processEvents();
    // If the focus were back on the Add button, a key could press it again and a second row would
    // show up here.
    ASSERT_EQ(window->items()->recordCount(), 1) << "no second item added";
    EXPECT_EQ(window->items()->value(0, QStringLiteral("Item")).toString(), QStringLiteral("Corkage"));
    EXPECT_EQ(window->items()->value(0, QStringLiteral("Description")).toString(), QStringLiteral("per bottle"));
    // Both sides are turned into Currency, so the comparison does not depend on the type in which
    // the model holds the price.
    EXPECT_EQ(Currency::fromVariant(window->items()->value(0, QStringLiteral("UnitPrice"))), Currency::fromDouble(1234.5));
    EXPECT_EQ(window->items()->value(0, QStringLiteral("Qty")).toDouble(), 1.0);
}

TEST_F(frmQuoteTest, CloseBoxAsksAfterTypingInNotesAndYesKeepsIt)
{
    const long cake = addCategory(QStringLiteral("Cake"), true);
    const long quote = addQuote(cake, QStringLiteral("Acme"), true);
    open(cake, QStringLiteral("Cake"), true, QStringLiteral("Payments"));
    auto* notes = child<QPlainTextEdit>("txtGeneral2");
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("Call the baker"));
    ASSERT_EQ(notes->toPlainText(), QStringLiteral("Call the baker"));
    ASSERT_TRUE(session->changed());
    // The answer is queued first, because close() asks its question and uses the answer before it
    // returns.
    promptStandIn.answers.enqueue(Yes);
    window->close();
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].text, frmQuote::closeQuestion());
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Question);
    // Yes has the same effect as OK: the outcome is true and the notes can be read through db().
    EXPECT_TRUE(session->outcome());
    EXPECT_EQ(sheetValue(quote, QStringLiteral("Notes")).toString(), QStringLiteral("Call the baker"));
}

TEST_F(frmQuoteTest, AnUntouchedWindowClosesWithoutAsking)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    open(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget"));
    window->close();
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    // Closing without a change counts as not accepted. The session is nevertheless closed, so no
    // transaction is left open.
    EXPECT_FALSE(session->outcome());
    EXPECT_FALSE(session->isOpen());
}

TEST_F(frmQuoteTest, ActualCostsShowPurchasedAndItCountsAsPaid)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    addItem(sheet(cake, wtActualCosts), QStringLiteral("Tiers"), 50, 1);
    bool saved = false;
    // Runs while Edit below is blocking in its window. The checks and the closing click must
    // therefore be handed over before Edit is called.
    test::whenModal([this](QWidget* modal) {
        // The cast holds because the window Edit brings up is a frmQuote; nothing checks it at run
        // time.
        auto* quote = static_cast<frmQuote*>(modal);
        EXPECT_EQ(quote->windowTitle(), QStringLiteral("Actual Costs for Cake"));
        EXPECT_FALSE(quote->findChild<QTabWidget*>(QStringLiteral("tabQuote"))->isTabEnabled(1));
        const int purchased = quote->items()->columnIndex(QStringLiteral("Purchased"));
        ASSERT_GE(purchased, 0);
        // The tick is what makes the line count as paid: its 50 appears in PaymentsMade as well as
        // in Actual.
        quote->items()->setData(quote->items()->index(0, purchased), Qt::Checked, Qt::CheckStateRole);
        quote->cmdOK_Click();
    });
    saved = frmQuote::Edit(party, QStringLiteral("Cake"), cake, false, QStringLiteral("Actual"), 0);
    EXPECT_TRUE(saved);
    EXPECT_DOUBLE_EQ(categoryValue(cake, QStringLiteral("Actual")), 50);
    EXPECT_DOUBLE_EQ(categoryValue(cake, QStringLiteral("PaymentsMade")), 50);
}

TEST_F(frmQuoteTest, BudgetOpensWithoutThePaymentPageAndStoresOnlyBudget)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    const long budget = sheet(flowers, wtBudget);
    // 1.25 percent of 10 is 0.125, so the total lies at 10.125, half a cent. The check below
    // expects it stored as 10.12, the even cent.
    setSheet(budget, QStringLiteral("Tax"), 1.25);
    addItem(budget, QStringLiteral("Roses"), 10, 1, true);
    // A figure that does not follow from any item, so it would be noticed if opening the budget
    // rewrote Actual as well.
    setCategory(flowers, QStringLiteral("Actual"), 3);
    test::whenModal([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Budget for Flowers"));
        EXPECT_FALSE(modal->findChild<QTabWidget*>(QStringLiteral("tabQuote"))->isTabEnabled(1));
        EXPECT_EQ(modal->findChild<QTabWidget*>(QStringLiteral("tabQuote"))->currentIndex(), 0);
        static_cast<frmQuote*>(modal)->cmdCancel_Click();
    });
    // Edit reports false because the user cancelled, yet the Budget sum is brought up to date from
    // the items already stored.
    EXPECT_FALSE(frmQuote::Edit(party, QStringLiteral("Flowers"), flowers, true, QStringLiteral("Budget"), 0));
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Budget")), 10.12);
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Actual")), 3);
}

TEST_F(frmQuoteTest, ActualWithoutAContractedVendorOpensNoWindow)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    setCategory(flowers, QStringLiteral("Actual"), 3);
    // A vendor is required and the category has no quote, so Edit returns false before showing
    // anything. No whenModal is prepared: a window opening here would have nobody to close it.
    EXPECT_FALSE(frmQuote::Edit(party, QStringLiteral("Flowers"), flowers, true, QStringLiteral("Actual"), 0));
    EXPECT_EQ(promptStandIn.messages(), QStringList{WorksheetSession::noVendorMessage(QStringLiteral("Flowers"))});
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Actual")), 3);
}

TEST_F(frmQuoteTest, CancelAfterEditsStoresNoneOfThem)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    const long quote = addQuote(flowers, QStringLiteral("Acme"), true);
    const long roses = addItem(quote, QStringLiteral("Roses"), 10, 2);
    // Deliberately not the sum of the items. It lets the last check tell a recalculated Actual
    // from one that was left alone.
    setCategory(flowers, QStringLiteral("Actual"), 99);
    open(flowers, QStringLiteral("Flowers"), true, QStringLiteral("Payments"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quote from Acme for Flowers"));
    typeInCell(0, QStringLiteral("Qty"), QStringLiteral("5"));
    type("cncPayment1", QStringLiteral("7"));
    // Together with the entries around it this touches a grid cell, an amount, a check box and a
    // date, so Cancel is tried on each kind of input.
    child<QCheckBox>("chkPayment1")->click();
    type("dtmDeliveryDate", QStringLiteral("7/4/2026"));
    window->cmdCancel_Click();
    // Cancel drops the edits but the sums are still stored, from the items as they are in the
    // database.
    EXPECT_TRUE(session->storeSumsOnReturn());
    EXPECT_EQ(item(roses, QStringLiteral("Qty")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(sheetValue(quote, QStringLiteral("Pay1")).toDouble(), 0);
    EXPECT_EQ(sheetValue(quote, QStringLiteral("Pay1Paid")).toInt(), 0);
    EXPECT_TRUE(sheetValue(quote, QStringLiteral("DeliveryDate")).isNull());
    // 10 × 2 from the stored quantity. It would be 50 with the cancelled quantity of 5, and 99 if
    // nothing had been worked out.
    EXPECT_DOUBLE_EQ(categoryValue(flowers, QStringLiteral("Actual")), 20);
}

TEST_F(frmQuoteTest, DatesAreStoredAndAnUnreadableDueDateIsRefused)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    const long quote = addQuote(flowers, QStringLiteral("Acme"), true);
    open(flowers, QStringLiteral("Flowers"), true, QStringLiteral("Payments"));
    type("dtmDeliveryDate", QStringLiteral("7/4/2026"));
    type("dtmDeliveryTime", QStringLiteral("3:30 PM"));
    type("dtmPayment2", QStringLiteral("6/1/2026"));
    // Typed by hand because type() insists on success, and here the field has to keep the focus.
    auto* due = child<QLineEdit>("dtmPayment0");
    due->setFocus();
    QTest::keyClicks(due, QStringLiteral("soon"));
    EXPECT_FALSE(SaveOnLeave::commitFocused(window.get()));
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("You did not enter a valid date.  Please re-enter a valid date."));
    window->cmdCancel_Click();
    // Seen inside the transaction before it was dropped: nothing is left.
    EXPECT_TRUE(sheetValue(quote, QStringLiteral("DeliveryDate")).isNull());
}

TEST_F(frmQuoteTest, ANewPaidByNameIsOfferedAtOnce)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    const long band = addCategory(QStringLiteral("Band"), true);
    const long tiers = addItem(sheet(cake, wtBudget), QStringLiteral("Tiers"));
    const long set = addItem(sheet(band, wtBudget), QStringLiteral("Set"));
    // The payer belongs to an item of another category, which shows that the list is collected
    // across worksheets and not only from the one being edited.
    db().execute(QStringLiteral("UPDATE ExpenseItems SET PaidBy = 'Dad' WHERE ItemID = ?"), {qlonglong(set)});
    open(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget"));
    auto* view = child<QTableView>("vsfItems");
    const int paidBy = window->items()->columnIndex(QStringLiteral("PaidBy"));
    // Reads the delegate's choices afresh at each call, so the same lambda shows the list before
    // and after the new name.
    const auto offered = [&] {
        QStringList names;
        for (const auto& [text, value] : qobject_cast<EditableChoiceDelegate*>(view->itemDelegateForColumn(paidBy))->choices())
            names.append(text);
        return names;
    };
    EXPECT_EQ(offered(), QStringList{QStringLiteral("Dad")});
    typeInCell(0, QStringLiteral("PaidBy"), QStringLiteral("Grandma"));
    // Lets pending events run, so that the cell editor has closed before its widget is looked for.
    QCoreApplication::processEvents();
    EXPECT_EQ(view->indexWidget(window->items()->index(0, paidBy)), nullptr) << "the editor has closed";
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("Dad"), QStringLiteral("Grandma")}));
    // The name is on offer before OK, while it exists only inside the transaction; hence the
    // session's connection.
    EXPECT_EQ(session->connection().scalar(QStringLiteral("SELECT PaidBy FROM ExpenseItems WHERE ItemID = ?"), {qlonglong(tiers)}).toString(),
              QStringLiteral("Grandma"));
    EXPECT_TRUE(session->changed());
}

TEST_F(frmQuoteTest, AChosenPayerShowsWholeInItsColumn)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    addItem(sheet(cake, wtBudget), QStringLiteral("Tiers"));
    open(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget"));
    auto* view = child<QTableView>("vsfItems");
    const int paidBy = window->items()->columnIndex(QStringLiteral("PaidBy"));
    // A name wider than the short ones in the other tests, entered after the columns were sized,
    // so the column has to grow for it.
    typeInCell(0, QStringLiteral("PaidBy"), QStringLiteral("Bride's and Groom's Families"));
    QCoreApplication::processEvents();
    // The cast is needed to call the function: QTableView declares its sizeHintForColumn
    // protected, while the one in QAbstractItemView is public and still reaches the table's
    // version.
    EXPECT_GE(view->columnWidth(paidBy), static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(paidBy));
}

// The worksheet opens with every column of its items in sight, Paid By whole.
TEST_F(frmQuoteTest, EveryItemColumnIsInSightOnOpening)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    addItem(sheet(cake, wtBudget), QStringLiteral("Tiers"));
    open(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget"));
    QCoreApplication::processEvents();
    // Compared as text so that a failure lists the columns that are out of sight.
    EXPECT_EQ(test::columnsOutOfSight(window.get()).join(QLatin1Char('\n')).toStdString(), "");
}

// Tab out of the last cell moves on to the tax rate without moving the current cell, so
// Shift+Tab comes back to it.
TEST_F(frmQuoteTest, TabOnTheLastCellGoesToTheTaxRate)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    addItem(sheet(cake, wtBudget), QStringLiteral("Tiers"));
    // With two rows the last cell is not in the first one, so a Tab that wraps to another row
    // would be seen.
    addItem(sheet(cake, wtBudget), QStringLiteral("Topper"));
    open(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget"));
    auto* view = child<QTableView>("vsfItems");
    test::activateWindowOf(view);
    view->setFocus();
    // Last row and last column of the model, the one cell from which Tab has nowhere to go within
    // the grid.
    const QModelIndex last = window->items()->index(window->items()->recordCount() - 1, window->items()->columnCount() - 1);
    view->setCurrentIndex(last);
    test::keyToFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("dblTax"));
    EXPECT_EQ(view->currentIndex(), last);
    // Coming back must land on the same cell and not on the first one, which works only if the Tab
    // before left the current index alone.
    test::keyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), view);
    EXPECT_EQ(view->currentIndex(), last);
}

TEST_F(frmQuoteTest, AQuoteByItsIdOpensWithBothPagesAndAnEditInProgressIsKept)
{
    const long band = addCategory(QStringLiteral("Band"), true);
    const long quote = addQuote(band, QStringLiteral("Acme"), true);
    const long set = addItem(quote, QStringLiteral("Set"), 300, 1);
    // The window is closed from its close box while a cell editor is open, so the unfinished
    // quantity has to be taken over before the question is asked.
    test::whenModal([this](QWidget* modal) {
        auto* quoteWindow = static_cast<frmQuote*>(modal);
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Quote from Acme for Band"));
        EXPECT_TRUE(modal->findChild<QTabWidget*>(QStringLiteral("tabQuote"))->isTabEnabled(1));
        EXPECT_EQ(modal->findChild<QTabWidget*>(QStringLiteral("tabQuote"))->currentIndex(), 0);
        auto* view = modal->findChild<QTableView*>(QStringLiteral("vsfItems"));
        const QModelIndex qty = quoteWindow->items()->index(0, quoteWindow->items()->columnIndex(QStringLiteral("Qty")));
        view->setCurrentIndex(qty);
        view->edit(qty);
        QWidget* editor = view->indexWidget(qty);
        // Selects the old quantity inside the editor, so the 2 replaces it instead of being added
        // to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("2"));
        promptStandIn.answers.enqueue(Yes);
        modal->close();   // the close box, with the quantity still in its editor
    });
    // Names the quote by its id in the last argument, where the other calls pass 0.
    EXPECT_TRUE(frmQuote::Edit(party, QStringLiteral("Band"), band, true, QString(), quote));
    EXPECT_EQ(promptStandIn.messages(), QStringList{frmQuote::closeQuestion()});
    EXPECT_EQ(item(set, QStringLiteral("Qty")).toDouble(), 2);
    // 300 × 2. The sum is stored with the quantity that was still in its editor when the window
    // was closed.
    EXPECT_DOUBLE_EQ(categoryValue(band, QStringLiteral("Actual")), 600);
}

TEST_F(frmQuoteTest, HelpOpensItsPage)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    open(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget"));
    window->cmdHelp_Click();
    ASSERT_EQ(desktopStandIn.urls.size(), 1);
    EXPECT_TRUE(desktopStandIn.urls[0].toLocalFile().endsWith(QStringLiteral("/1041.html")));
    EXPECT_TRUE(window->isVisible());
}

// Column widths stay where the user sees them while cells are edited; a column widens only
// when its new text would otherwise be cut.
TEST_F(frmQuoteTest, EditingCellsLeavesTheColumnWidthsAloneUnlessATextWouldBeCut)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    addItem(sheet(cake, wtBudget), QStringLiteral("Tiers"), 12.5, 3);
    open(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget"));
    auto* view = child<QTableView>("vsfItems");
    // Takes a snapshot of all the widths, in column order, to be compared as a whole.
    const auto widths = [view] {
        QList<int> w;
        for (int c = 0; c < view->model()->columnCount(); ++c) w.append(view->columnWidth(c));
        return w;
    };
    const QList<int> before = widths();
    // Changes numbers and texts in four columns, all to values short enough to fit, so none of
    // them gives a reason to resize.
    typeInCell(0, QStringLiteral("Qty"), QStringLiteral("4"));
    typeInCell(0, QStringLiteral("UnitPrice"), QStringLiteral("20"));
    typeInCell(0, QStringLiteral("Description"), QStringLiteral("Lemon"));
    typeInCell(0, QStringLiteral("Item"), QStringLiteral("Top"));
    EXPECT_EQ(widths(), before);

    const QString longText = QStringLiteral("Three tiers of lemon sponge with raspberry filling and white icing roses");
    typeInCell(0, QStringLiteral("Description"), longText);
    const int description = window->items()->columnIndex(QStringLiteral("Description"));
    // Strictly greater than the text's own width, because the cell needs some room around it.
    EXPECT_GT(view->columnWidth(description), view->fontMetrics().horizontalAdvance(longText));
    QList<int> others = widths(), othersBefore = before;
    // Drops the one column that was allowed to widen from both lists, at the same position, so the
    // remaining widths still line up.
    others.removeAt(description);
    othersBefore.removeAt(description);
    EXPECT_EQ(others, othersBefore);
}

// One run per gesture from typeAheadGestures(), each a different way of selecting the name in the
// cell before typing over it.
class PaidByTypeAhead : public frmQuoteTest, public ::testing::WithParamInterface<test::TypeAheadGesture> {};

// The Paid By cell's list box: a name selected by the user and typed over becomes the typed name.
TEST_P(PaidByTypeAhead, TypingOverTheCellsSelectionStoresWhatWasTyped)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    const long tiers = addItem(sheet(cake, wtBudget), QStringLiteral("Tiers"));
    db().execute(QStringLiteral("UPDATE ExpenseItems SET PaidBy = 'Dad' WHERE ItemID = ?"), {qlonglong(tiers)});
    open(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget"));
    auto* view = child<QTableView>("vsfItems");
    const QModelIndex cell = window->items()->index(0, window->items()->columnIndex(QStringLiteral("PaidBy")));
    view->setFocus();
    view->setCurrentIndex(cell);
    view->edit(cell);
    // The cell's editor is a combo box, reached through the index it was opened on. If the cast
    // gives null the test stops here, since the gesture needs its line edit.
    auto* box = qobject_cast<QComboBox*>(view->indexWidget(cell));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->currentText(), QStringLiteral("Dad"));

    // The gesture also says what text should result, so the check follows the gesture instead of
    // assuming a fixed name.
    const QString expected = test::typeOver(GetParam(), box->lineEdit(), QStringLiteral("Grandma"));
    test::keyToFocus(Qt::Key_Return);
    QCoreApplication::processEvents();

    EXPECT_EQ(session->connection().scalar(QStringLiteral("SELECT PaidBy FROM ExpenseItems WHERE ItemID = ?"), {qlonglong(tiers)}).toString(),
              expected);
}

// The second argument names each run after its gesture, so a failure can be recognised without
// counting parameters.
INSTANTIATE_TEST_SUITE_P(Gestures, PaidByTypeAhead, ::testing::ValuesIn(test::typeAheadGestures()),
                         [](const auto& info) { return info.param.name; });

// One run per way of leaving the open list with Tab. The helper carries out the gesture and
// returns the text that should remain.
class PaidByDropDownTab : public frmQuoteTest, public ::testing::WithParamInterface<test::DropDownTabGesture> {};

// Tab takes an entry of the Paid By list only when the user moved to it with the keys.
TEST_P(PaidByDropDownTab, EveryDropDownCellKeepsWhatTheUserTypedOrChose)
{
    const long cake = addCategory(QStringLiteral("Cake"), false);
    const long band = addCategory(QStringLiteral("Band"), true);
    const long tiers = addItem(sheet(cake, wtBudget), QStringLiteral("Tiers"));
    db().execute(QStringLiteral("UPDATE ExpenseItems SET PaidBy = 'Dad' WHERE ItemID = ?"), {qlonglong(tiers)});
    // Gives the list two more names than the cell's own Dad, so there are entries that Tab could
    // wrongly take.
    for (const char* payer : {"Mom", "Uncle"})
        db().execute(QStringLiteral("UPDATE ExpenseItems SET PaidBy = ? WHERE ItemID = ?"),
                     {QString::fromLatin1(payer), qlonglong(addItem(sheet(band, wtBudget), QString::fromLatin1(payer)))});
    open(cake, QStringLiteral("Cake"), false, QStringLiteral("Budget"));
    auto* view = child<QTableView>("vsfItems");
    // Finds the drop-down cells of row 0 by looking at the grid. If another column gets a list the
    // count fails, as a reminder that only Paid By is covered here.
    const QList<QModelIndex> cells = test::dropDownCells(view, 0);
    ASSERT_EQ(cells.size(), 1) << "Paid By";
    // A persistent index keeps pointing at the cell if the model changes while the entry is
    // stored; a plain QModelIndex is not meant to be kept across such changes.
    const QPersistentModelIndex cell = cells.first();
    const QString expected = test::leaveDropDownWithTab(GetParam(), view, cell);
    EXPECT_TRUE(window->isVisible());
    // No list may be left hanging open after the focus has moved on.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(cell.data().toString(), expected);
    EXPECT_EQ(session->connection().scalar(QStringLiteral("SELECT PaidBy FROM ExpenseItems WHERE ItemID = ?"), {qlonglong(tiers)}).toString(),
              expected);
}

INSTANTIATE_TEST_SUITE_P(Gestures, PaidByDropDownTab, ::testing::ValuesIn(test::dropDownTabGestures()),
                         [](const auto& info) { return info.param.name; });

} // namespace

// An amount and the locale it is shown in.
struct AmountCase {
    const char* locale;
    double price;
};

// GoogleTest finds this by its name and argument type and uses it in messages; without it the
// parameter would be printed as raw bytes.
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.locale << " " << c.price; }

class QuoteColumnsTest : public frmQuoteTest, public ::testing::WithParamInterface<AmountCase> {
protected:
    // The base set-up comes first. The locale has to be in place before the test opens its window,
    // as the column widths depend on the formatted amounts.
    void SetUp() override
    {
        frmQuoteTest::SetUp();
        useLocale(GetParam().locale);
    }
};

// The worksheet opens with every column in sight and its amounts whole, however many digits
// they have in the locale: an empty Description leaves them its room.
TEST_P(QuoteColumnsTest, AmountsAreWholeAndEveryColumnInSight)
{
    const long catering = addCategory(QStringLiteral("Catering"), false);
    addItem(sheet(catering, wtBudget), QStringLiteral("Buffet"), GetParam().price, 1);
    open(catering, QStringLiteral("Catering"), false, QStringLiteral("Budget"));
    QCoreApplication::processEvents();
    EXPECT_EQ(test::columnsOutOfSight(window.get()).join(QLatin1Char('\n')).toStdString(), "");
    // Collects cut texts in the whole window and then keeps those in the items grid, so a caption
    // cut elsewhere does not fail a test about columns.
    QList<test::CutText> cuts = test::cutTexts(window.get());
    cuts.removeIf([](const test::CutText& c) { return !c.where.contains(QLatin1String("vsfItems")); });
    EXPECT_TRUE(cuts.isEmpty()) << test::describe(cuts).toStdString();
}

// The same three amounts in two locales, from four digits to six before the decimals, because
// grouping and decimal signs differ between them.
INSTANTIATE_TEST_SUITE_P(Amounts, QuoteColumnsTest,
                         ::testing::Values(AmountCase{"C", 5550}, AmountCase{"C", 12345.67}, AmountCase{"C", 123456.78},
                                           AmountCase{"de_DE", 5550}, AmountCase{"de_DE", 12345.67},
                                           AmountCase{"de_DE", 123456.78}));

namespace {

// A quote's lines and what its payment page shows in one currency: the balance after a deposit
// and a first payment are typed, then after a line's quantity changes the grand total.
struct PaymentCase {
    const char* locale;
    QList<double> prices;          // one line each, quantity 1
    const char *deposit, *payment; // as typed
    double total, afterDeposit, afterPayment;
    // An index into prices, not a grid row: the test turns it into the item's name and looks up
    // the row.
    int changedLine;               // its quantity becomes 2
    double newTotal, newBalance;
};

// Names a failing run by its locale alone, which is enough here since each case has a different
// one.
void PrintTo(const PaymentCase& c, std::ostream* os) { *os << c.locale; }

class PaymentPageTest : public frmQuoteTest, public ::testing::WithParamInterface<PaymentCase> {
protected:
    // Switches the currency after the base set-up and before the test body adds its items and
    // opens the window.
    void SetUp() override
    {
        frmQuoteTest::SetUp();
        useLocale(GetParam().locale);
    }
};

} // namespace

// The balance is the total shown less the instalments shown, to the decimals the currency
// shows: a third decimal of dinars typed into a deposit reaches the balance, a yen amount typed
// with a fraction counts as the whole yen it shows. The page and the database hold the same
// balance after every change; the instalments are stored as shown.
TEST_P(PaymentPageTest, TheBalanceIsWorkedOutToTheCurrencysDecimals)
{
    const PaymentCase& c = GetParam();
    const long hall = addCategory(QStringLiteral("Hall"), true);
    const long quote = addQuote(hall, QStringLiteral("Acme"), true);
    QStringList items;
    for (int i = 0; i < c.prices.size(); ++i) {
        // Numbered names keep the lines apart even when their prices are equal, as the three dinar
        // lines are.
        items << QStringLiteral("Item %1").arg(i);
        addItem(quote, items.last(), c.prices[i], 1);
    }
    open(hall, QStringLiteral("Hall"), true, QStringLiteral("Payments"));
    EXPECT_EQ(shown("cncGTtl"), moneyText(c.total));
    // Each instalment is checked by itself, so a wrong rounding can be traced to one of them. In
    // yen, 657 less 100 gives 557, and less 1 gives 556.
    type("cncPayment0", QLatin1String(c.deposit));
    EXPECT_EQ(shown("cncBalance"), moneyText(c.afterDeposit));
    type("cncPayment1", QLatin1String(c.payment));
    EXPECT_EQ(shown("cncBalance"), moneyText(c.afterPayment));
    // Finds the row by name, since the grid need not list the items in the order they were added.
    typeInCell(window->items()->rowOfItem(items[c.changedLine]), QStringLiteral("Qty"), QStringLiteral("2"));
    EXPECT_EQ(shown("cncGTtl"), moneyText(c.newTotal));
    // The new total has to reach the balance with the earlier instalments still taken off. In
    // dollars that is 103.33 less 10.00 and 0.12, or 93.21.
    EXPECT_EQ(shown("cncBalance"), moneyText(c.newBalance));
    window->cmdOK_Click();
    // Brings the stored number to Currency, so the comparisons below are made on money and not on
    // doubles.
    const auto stored = [&](const char* column) { return Currency::fromVariant(sheetValue(quote, QLatin1String(column))); };
    EXPECT_EQ(stored("Balance"), Currency::fromDouble(c.newBalance));
    // The typed text is rounded to what the locale shows before comparing: 100.4 yen must be
    // stored as 100 and 10.005 dollars as 10.00, while 1.234 dinars keeps all three decimals.
    EXPECT_EQ(stored("Deposit"), Currency::fromDouble(QString::fromLatin1(c.deposit).toDouble()).roundedAsShown(QLocale()));
    EXPECT_EQ(stored("Pay1"), Currency::fromDouble(QString::fromLatin1(c.payment).toDouble()).roundedAsShown(QLocale()));
}

// The total is the lines as shown. Dinars: 3 × 1.235 less 1.234 and 0.5; four lines at 4.940
// less both. Yen: 139.4 and 518.4 show ￥139 and ￥518, ￥657 in all, less 100.4 typed (￥100) and
// 0.6 (￥1); with 518.4 twice (￥1,037), ￥1,176. Dollars: 83.325 and 10.005 show $83.32 and
// $10.00, $93.32 in all, less 10.005 ($10.00) and 0.125 ($0.12), half cents to even; with
// 10.005 twice, $103.33.
INSTANTIATE_TEST_SUITE_P(
    Currencies, PaymentPageTest,
    ::testing::Values(PaymentCase{"ar_KW", {1.235, 1.235, 1.235}, "1.234", "0.5", 3.705, 2.471, 1.971, 2, 4.94, 3.206},
                      PaymentCase{"ja_JP", {139.4, 518.4}, "100.4", "0.6", 657, 557, 556, 1, 1176, 1075},
                      PaymentCase{"en_US", {83.325, 10.005}, "10.005", "0.125", 93.32, 83.32, 83.20, 1, 103.33, 93.21}));

namespace {

// Takes a locale name, because the width of the money fields, and with it the room left for the
// captions, changes with the number format.
class QuoteCaptionsTest : public frmQuoteTest, public ::testing::WithParamInterface<const char*> {};

// Every category name the program ships, in the worksheet editor at the size it opens in: the
// sub-total's and total's captions wrap before they are cut, and show the name whole beside
// money fields that keep room for 9 999 999,99 and its negative.
TEST_P(QuoteCaptionsTest, EveryShippedCategoryNameIsWholeInTheTotalsCaptions)
{
    useLocale(GetParam());
    const QStringList names = [this] {
        QStringList all;
        // Read from the table of default categories instead of a list in the test, so a newly
        // added name is covered without a change here.
        for (const QSqlRecord& row : db().select(QStringLiteral("SELECT DISTINCT ExpenseType FROM DefExpenseCategories ORDER BY 1")))
            all << row.value(0).toString();
        return all;
    }();
    // Guards against an empty or nearly empty table, with which the loop would check little or
    // nothing.
    ASSERT_GT(names.size(), 10);
    for (const QString& name : names) {
        open(addCategory(name, false), name, false, QStringLiteral("Budget"));
        for (const char* caption : {"lblTotals0", "lblTotals2"}) {
            // What the caption paints, line by line, is its whole text, each line within it.
            auto* label = child<QLabel>(caption);
            QString read;
            // Works from what is really painted: a wrapped caption arrives as several runs, which
            // are joined in order to rebuild the text.
            for (const test::PaintedText& run : test::paintedTexts(label)) {
                read += run.text;
                // A run must end inside the label; the extra pixel allows for rounding in the
                // measured width.
                EXPECT_LE(run.at.x() + label->fontMetrics().horizontalAdvance(run.text), label->width() + 1)
                    << caption << " " << run.text.toStdString();
            }
            // Spaces are taken out on both sides because a line break may swallow the one it falls
            // on. The label's text is copied into a new QString first, as remove() changes the
            // string it is called on.
            EXPECT_EQ(read.remove(QLatin1Char(' ')).toStdString(), QString(label->text()).remove(QLatin1Char(' ')).toStdString())
                << caption << " " << label->width() << " px wide";
        }
        for (const char* money : {"cncSubTtl", "cncTtl"})
            EXPECT_GE(child<QLineEdit>(money)->width(), child<QLineEdit>(money)->minimumSizeHint().width()) << money;
        // Needed before the next name: open() replaces the session first, and a window of the last
        // pass would still refer to it.
        window.reset();
        session.reset();
    }
}

// Three number formats, each running through the full list of names.
INSTANTIATE_TEST_SUITE_P(Locales, QuoteCaptionsTest, ::testing::Values("C", "de_DE", "sv_SE"));

} // namespace
