/*
 * Enters amounts near the limit of money in the worksheet editor and checks which are refused,
 * what is shown and what ends up stored. A test fills the database through the base fixture, opens
 * a WorksheetSession with a frmQuote window on it, and enters values through the window's own
 * fields, grid and buttons. Refusals are read from the shared promptStandIn, which is cleared just
 * before the entry of interest. While the window is open its uncommitted values are read through
 * the session's connection; after OK or Cancel they are read through db(). The window has to go
 * before its session, and storeSumsOnReturn() is called between the two.
 */
#include "BudgetFixtures.h"
#include "DefaultLocale.h"
#include "InkedText.h"
#include "NumberFields.h"
#include "SaveOnLeave.h"
#include "TypedNumber.h"
#include "WorksheetItemsModel.h"
#include "WorksheetSession.h"
#include "frmQuote.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

using namespace tavrin;

namespace {

using test::kHuge;
using test::kRefusal;

// Entries that would take a line, a worksheet, a category, the party's totals or a payment
// sum beyond what money holds, made through the worksheet editor's own fields and grid.
class frmQuoteMoneyTest : public test::BudgetTest {
public:
    // The window was built on a reference to the session, so it goes first. The base fixture is
    // torn down last, when neither of them is left.
    void TearDown() override
    {
        window.reset();
        session.reset();
        BudgetTest::TearDown();
    }
    // Assigning session destroys an earlier one at once, so a test that opens twice must reset
    // window and then session beforehand. The ASSERT lines leave only this function: the calling
    // test goes on after a failure here.
    void open(long category, const QString& name, bool vendorRequired, const QString& key)
    {
        session = std::make_unique<WorksheetSession>(WorksheetRequest{party, name, category, vendorRequired, key, 0});
        ASSERT_TRUE(session->open());
        window = std::make_unique<frmQuote>(*session);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    template <typename T> T* child(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
    QString shown(const char* name) { return child<QLineEdit>(name)->text(); }
    // Types into a field and leaves it; whether the field let go.
    bool type(const char* name, const QString& text)
    {
        // Selecting everything first makes the typed keys replace the old amount. An empty text
        // sends no key, so it would leave the old amount standing.
        auto* field = child<QLineEdit>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        return SaveOnLeave::commitFocused(window.get());
    }
    void typeInCell(int row, const QString& column, const QString& text)
    {
        // The column is looked up by name at the time of the call, so the tests do not depend on
        // the order of the grid's columns.
        test::retypeCell(child<QTableView>("vsfItems"), window->items()->index(row, window->items()->columnIndex(column)),
                         text);
    }
    // Inside the editor's transaction.
    QVariant stored(const QString& sql, const QVariantList& values) { return session->connection().scalar(sql, values); }

    // Declared before window because members are destroyed in reverse order: even without TearDown
    // the window would go before the session it refers to.
    std::unique_ptr<WorksheetSession> session;
    std::unique_ptr<frmQuote> window;
};

} // namespace

TEST_F(frmQuoteMoneyTest, EntriesThatWouldTakeASumBeyondMoneyAreRefusedAndNothingIsStored)
{
    const long music = addCategory(QStringLiteral("Music"), false);
    // This budget is already full when the last part of the test adds Hall's budget to the party's
    // totals.
    const long band = addItem(sheet(music, wtBudget), QStringLiteral("Band"), kHuge, 1);
    const long hall = addCategory(QStringLiteral("Hall"), true);
    const long quote = addQuote(hall, QStringLiteral("Grand Hall"), true);
    // Room is row 0 and Stage row 1 of the quote. The cases type by row but check by ItemID, so
    // the order in which the items are added matters.
    const long room = addItem(quote, QStringLiteral("Room"), 0, 1);
    const long extra = addItem(quote, QStringLiteral("Stage"), 1, 1);
    const QString itemPrice = QStringLiteral("SELECT Price FROM ExpenseItems WHERE ItemID = ?");

    struct Case {
        const char* what;
        // Gets the fixture as an argument because the lambdas capture nothing; they reach the
        // window and the helpers through it.
        std::function<void(frmQuoteMoneyTest&)> enter;
        QString sql;   // the value that must stay as it was
        QVariantList values;
        QVariant before;
    };
    // Party totals: Music's budget holds kHuge, so Hall's budget cannot add kHuge as well.
    const Case cases[] = {
        {"price × quantity of one line",
         [](frmQuoteMoneyTest& t) {
             // The price alone fits, 900000000000000 × 1. With 2.5 the line would come to
             // 2250000000000000, so the quantity is what is refused and Qty stays 1.
             t.typeInCell(1, QStringLiteral("UnitPrice"), QStringLiteral("900000000000000"));
             t.typeInCell(1, QStringLiteral("Qty"), test::typedNumber("2.5"));
         }, QStringLiteral("SELECT Qty FROM ExpenseItems WHERE ItemID = ?"), {qlonglong(extra)}, 1.0},
        {"two lines of the worksheet",
         [](frmQuoteMoneyTest& t) {
             t.typeInCell(0, QStringLiteral("UnitPrice"), QStringLiteral("900000000000000"));
             t.typeInCell(1, QStringLiteral("UnitPrice"), QStringLiteral("900000000000000"));
         },
         itemPrice, {qlonglong(extra)}, 1.0},
        {"the balance of the payments",
         [](frmQuoteMoneyTest& t) {
             // One instalment fits, two add up to 1800000000000000. The second field must not let
             // go, and Pay1, null or 0 before, reads as 0.
             EXPECT_TRUE(t.type("cncPayment0", QStringLiteral("900000000000000")));
             EXPECT_FALSE(t.type("cncPayment1", QStringLiteral("900000000000000")));
         },
         QStringLiteral("SELECT ifnull(Pay1, 0) FROM BusinessPartyAssignments WHERE BusinessAssignmentID = ?"), {qlonglong(quote)}, 0.0},
        {"tax on a line that fits",
         [](frmQuoteMoneyTest& t) {
             // The line fits by itself, but 50 percent on it adds 450000000000000 and would bring
             // the total to 1350000000000000. The line has to be ticked as taxed first, or the
             // rate would have nothing to work on.
             t.typeInCell(0, QStringLiteral("UnitPrice"), QStringLiteral("900000000000000"));
             t.window->items()->setData(t.window->items()->index(0, t.window->items()->columnIndex(QStringLiteral("Tax"))),
                                        Qt::Checked, Qt::CheckStateRole);
             EXPECT_FALSE(t.type("dblTax", QStringLiteral("50")));
         },
         QStringLiteral("SELECT ifnull(Tax, 0) FROM BusinessPartyAssignments WHERE BusinessAssignmentID = ?"), {qlonglong(quote)}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(hall, QStringLiteral("Hall"), true, QStringLiteral("Actual"));
        // Cleared after opening, so that only what the entry itself brings up is judged.
        promptStandIn.clear();
        c.enter(*this);
        EXPECT_TRUE(promptStandIn.messages().contains(kRefusal)) << promptStandIn.messages().join('|').toStdString();
        // Read through the session's connection, since the accepted first entries of a case are
        // not yet committed and db() would not show them.
        EXPECT_EQ(stored(c.sql, c.values).toDouble(), c.before.toDouble());
        EXPECT_NE(shown("cncTtl"), Currency::errorText());
        // Cancel also drops the entries that were accepted, such as Room's 900000000000000, so the
        // next case starts from the same stored amounts. The checks on Room at the end of the test
        // rely on this too.
        window->cmdCancel_Click();
        window.reset();
        session.reset();
    }

    // The party's totals: Hall's budget of kHuge beside Music's.
    const long hallBudgetItem = addItem(sheet(hall, wtBudget), QStringLiteral("Deposit"), 0, 1);
    promptStandIn.clear();
    open(hall, QStringLiteral("Hall"), true, QStringLiteral("Budget"));
    // On its own worksheet this amount fits. It is refused only because Music's budget holds as
    // much already, which would make the party's total 1800000000000000.
    typeInCell(0, QStringLiteral("UnitPrice"), QStringLiteral("900000000000000"));
    EXPECT_EQ(promptStandIn.messages(), QStringList{kRefusal});
    EXPECT_EQ(stored(itemPrice, {qlonglong(hallBudgetItem)}).toDouble(), 0);
    window->cmdOK_Click();
    window.reset();
    // Called after the window is gone but while the session still lives, because the session is
    // what writes the category's sums.
    session->storeSumsOnReturn();
    EXPECT_DOUBLE_EQ(categoryValue(hall, QStringLiteral("Budget")), 0);
    EXPECT_DOUBLE_EQ(db().scalar(itemPrice, {qlonglong(band)}).toDouble(), kHuge);
    EXPECT_DOUBLE_EQ(db().scalar(itemPrice, {qlonglong(room)}).toDouble(), 0);
}

// The quote: four instalments of 900000000000000 with Paid ticked can never make a
// wrapped PaymentsMade; what money holds is stored, the rest refused.
TEST_F(frmQuoteMoneyTest, PaymentsThatWouldSumBeyondMoneyAreRefusedAndPaymentsMadeNeverWraps)
{
    const long hall = addCategory(QStringLiteral("Hall"), true);
    const long quote = addQuote(hall, QStringLiteral("Grand Hall"), true);
    // A small line keeps Actual at 100 whatever happens to the payments, so the last check can
    // tell the two sums apart.
    addItem(quote, QStringLiteral("Room"), 100, 1);
    open(hall, QStringLiteral("Hall"), true, QStringLiteral("Payments"));
    EXPECT_TRUE(type("cncPayment0", QStringLiteral("900000000000000")));
    // Marks the deposit as paid, which is what brings it into PaymentsMade.
    child<QCheckBox>("chkPayment0")->click();
    for (const char* field : {"cncPayment1", "cncPayment2", "cncBalance"}) {
        promptStandIn.clear();
        EXPECT_FALSE(type(field, QStringLiteral("900000000000000"))) << field;
        EXPECT_EQ(promptStandIn.messages(), QStringList{kRefusal}) << field;
        // The refused text is still in the field and would be refused again on leaving. Emptying
        // it lets the focus go, so the next field starts from a window without a pending refusal.
        child<QLineEdit>(field)->clear();
        EXPECT_TRUE(SaveOnLeave::commitFocused(window.get())) << field;
    }
    window->cmdOK_Click();
    window.reset();
    session->storeSumsOnReturn();
    const double paid = categoryValue(hall, QStringLiteral("PaymentsMade"));
    // Just the one accepted instalment is counted: 900000000000000, not a multiple of it and not a
    // negative wrapped number.
    EXPECT_DOUBLE_EQ(paid, kHuge);
    EXPECT_DOUBLE_EQ(categoryValue(hall, QStringLiteral("Actual")), 100);
}

// An old file already holds a line money cannot hold: the editor shows an error, not a
// wrapped figure, and the category's sum is not stored. Cancel gives the worksheet up as it
// was: no refusal follows the window.
TEST_F(frmQuoteMoneyTest, AnOldFilesLineBeyondMoneyShowsAnErrorAndStoresNoSum)
{
    const long music = addCategory(QStringLiteral("Music"), false);
    addItem(sheet(music, wtBudget), QStringLiteral("Band"), kHuge, 1000.5);
    // A figure the worksheet could not produce by itself. If it is still 12 at the end, the sum
    // was left alone rather than replaced by 0 or an error.
    setCategory(music, QStringLiteral("Budget"), 12);
    open(music, QStringLiteral("Music"), false, QStringLiteral("Budget"));
    EXPECT_EQ(window->items()->index(0, window->items()->columnIndex(QStringLiteral("Total"))).data().toString(), Currency::errorText());
    for (const char* field : {"cncSubTtl", "cncTtl"}) EXPECT_EQ(shown(field), Currency::errorText()) << field;
    window->cmdCancel_Click();
    window.reset();
    promptStandIn.clear();
    // False says that no sum was stored. The empty message list after it shows that this happens
    // silently.
    EXPECT_FALSE(session->storeSumsOnReturn());
    EXPECT_EQ(promptStandIn.messages(), QStringList());
    EXPECT_DOUBLE_EQ(categoryValue(music, QStringLiteral("Budget")), 12);
}

// A file from elsewhere whose worksheets already add up past what money holds: lowering or
// clearing an amount is stored even while the sums stay beyond money; a raise is refused, and
// Escape (the amount put back), Cancel or another item then lets the user go on.
TEST_F(frmQuoteMoneyTest, AnAmountBeyondMoneyCanBeLoweredClearedOrLeft)
{
    const long music = addCategory(QStringLiteral("Music"), false);
    const long budget = sheet(music, wtBudget);
    // Together the two lines make 1800000000000000, so the worksheet is out of range before the
    // user touches it.
    const long band = addItem(budget, QStringLiteral("Band"), kHuge, 1), cake = addItem(budget, QStringLiteral("Cake"), kHuge, 1);
    const long hall = addCategory(QStringLiteral("Hall"), true);
    const long quote = addQuote(hall, QStringLiteral("Grand Hall"), true);
    const long room = addItem(quote, QStringLiteral("Room"), 100, 1);
    const QString price = QStringLiteral("SELECT ifnull(Price, 0) FROM ExpenseItems WHERE ItemID = ?");
    const QString qty = QStringLiteral("SELECT ifnull(Qty, 0) FROM ExpenseItems WHERE ItemID = ?");

    // Where the user types: a cell of the items grid (row, column) or a field of the payment page.
    struct Field {
        const char* what;
        long category;
        const char* key;
        // Used for grid cells; the rows for the payment page carry 0 here and it is not read.
        int row;
        const char* column;   // a grid column, or the field's name
        bool inGrid;
        QString sql;          // the amount as stored
        long id;
        double before;        // stored before; with the other amounts, beyond what money holds
        double lowered, raised;
        int otherRow;         // another item of the worksheet
        long otherId;
    };
    const QString deposit = QStringLiteral("SELECT ifnull(Deposit, 0) FROM BusinessPartyAssignments WHERE BusinessAssignmentID = ?");
    const QString pay1 = QStringLiteral("SELECT ifnull(Pay1, 0) FROM BusinessPartyAssignments WHERE BusinessAssignmentID = ?");
    // Each lowered value still leaves the sum too large, which is the point of the case:
    // 800000000000000 beside 900000000000000 is 1700000000000000, and a quantity of 1.5 makes
    // band's line alone 1350000000000000. The raised values make it worse and must be refused.
    const Field fields[] = {
        {"price", music, "Budget", 0, "UnitPrice", true, price, band, kHuge, 800000000000000.0, 910000000000000.0, 1, cake},
        {"quantity", music, "Budget", 0, "Qty", true, qty, band, 2, 1.5, 3, 1, cake},
        {"deposit", hall, "Payments", 0, "cncPayment0", false, deposit, quote, kHuge, 800000000000000.0, 910000000000000.0, 0, room},
        {"payment", hall, "Payments", 0, "cncPayment1", false, pay1, quote, kHuge, 800000000000000.0, 910000000000000.0, 0, room},
    };
    enum class Way { Lower, Clear, Escape, Cancel, AnotherItem };
    const std::pair<Way, const char*> ways[] = {{Way::Lower, "lowering an out-of-range sum"}, {Way::Clear, "clearing it"},
                                                {Way::Escape, "a refused entry, then Escape"}, {Way::Cancel, "a refused entry, then Cancel"},
                                                {Way::AnotherItem, "a refused entry, then another item"}};
    for (const Field& f : fields) {
        for (const auto& [way, wayName] : ways) {
            SCOPED_TRACE(std::string(f.what) + ": " + wayName);
            const QString item = QStringLiteral("UPDATE ExpenseItems SET Price = ?, Qty = ? WHERE ItemID = ?");
            // Written back on every pass, because the pass before may have committed a lowered,
            // cleared or other amount. Band's quantity is 2 only where the quantity is being
            // tested, to match that row's stored value before the entry.
            db().execute(item, {kHuge, QLatin1String(f.column) == QLatin1String("Qty") ? 2.0 : 1.0, qlonglong(band)});
            db().execute(item, {kHuge, 1, qlonglong(cake)});
            db().execute(item, {100, 1, qlonglong(room)});
            setSheet(quote, QStringLiteral("Deposit"), kHuge);
            setSheet(quote, QStringLiteral("Pay1"), kHuge);
            promptStandIn.clear();
            open(f.category, QLatin1String(f.category == music ? "Music" : "Hall"), f.category == hall, QLatin1String(f.key));

            const double typed = way == Way::Lower ? f.lowered : way == Way::Clear ? 0 : f.raised;
            // The fixed format writes 800000000000000.0 in full, where QString::number's default
            // would give an exponent. Clear gives an empty text.
            const QString text = way == Way::Clear ? QString() : QString::number(typed, 'f', 1);
            QLineEdit* field = f.inGrid ? nullptr : child<QLineEdit>(f.column);
            const QString shownBefore = field ? field->text() : QString();
            if (f.inGrid) {
                typeInCell(f.row, QLatin1String(f.column), text);
            } else {
                field->setFocus();
                field->selectAll();
                // The Delete key empties the field by itself, so the Clear case works although
                // typing an empty text sends no keys.
                QTest::keyClick(field, Qt::Key_Delete);
                QTest::keyClicks(field, text);
                // Leaves by a real Tab rather than commitFocused, so the refusal has to come from
                // the focus change the user would cause.
                QTest::keyClick(field, Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
            const bool refused = way != Way::Lower && way != Way::Clear;
            EXPECT_EQ(promptStandIn.messages().join('|').toStdString(), refused ? kRefusal.toStdString() : std::string());

            if (way == Way::Escape) {
                ASSERT_TRUE(QApplication::focusWidget());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                if (field) {
                    // Escape has to restore the text and also reset the modified flag; the Tab
                    // that follows must then bring up no second refusal.
                    EXPECT_EQ(field->text(), shownBefore);
                    EXPECT_FALSE(field->isModified());
                    QTest::keyClick(field, Qt::Key_Tab);   // leaves without a word
                }
            } else if (way == Way::AnotherItem) {
                // Escape in the refused field or cell, when it is still being edited.
                if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) QTest::keyClick(edit, Qt::Key_Escape);
                typeInCell(f.otherRow, QStringLiteral("UnitPrice"), QStringLiteral("1"));
            }
            // Clicks the buttons with the mouse, so the focus moves off the field as it does for a
            // user. Cancel must work with a refused amount still standing.
            if (way == Way::Cancel) QTest::mouseClick(child<QPushButton>("cmdCancel"), Qt::LeftButton);
            else if (window->isVisible()) QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_FALSE(window->isVisible());
            // Compared a second time after closing: a refused entry has been reported once in all,
            // and leaving the window adds nothing.
            EXPECT_EQ(promptStandIn.messages().join('|').toStdString(), refused ? kRefusal.toStdString() : std::string());
            window.reset();
            session.reset();
            // Read after the session is gone, so this is what was committed: the lowered amount or
            // 0 for the accepted ways, the old amount for the refused ones.
            EXPECT_DOUBLE_EQ(db().scalar(f.sql, {qlonglong(f.id)}).toDouble(), refused ? f.before : typed);
            if (way == Way::AnotherItem) EXPECT_DOUBLE_EQ(db().scalar(price, {qlonglong(f.otherId)}).toDouble(), 1);
        }
    }
}

namespace {

// Runs the width check once for each locale name, since separators, digits and signs change how
// wide the same amount is.
class QuoteMoneyWidthTest : public frmQuoteMoneyTest, public ::testing::WithParamInterface<const char*> {};

// The quote's window as it opens: every money field of every page, holding the largest
// amount the program is made for, paints its sign and every digit.
TEST_P(QuoteMoneyWidthTest, EveryMoneyFieldShowsTheLargestAmountWhole)
{
    // A named object, not a temporary, so that it lives until the test ends.
    test::DefaultLocale locale{QLocale(QString::fromLatin1(GetParam()))};
    const long hall = addCategory(QStringLiteral("Catering"), true);
    addQuote(hall, QStringLiteral("Grand Hall"), true);
    open(hall, QStringLiteral("Catering"), true, QStringLiteral("Actual"));
    const QList<MoneyField*> fields = window->findChildren<MoneyField*>();
    // Without this the loop would pass on an empty list if the fields were no longer found.
    ASSERT_GE(fields.size(), 10);
    auto* tabs = window->findChild<QTabWidget*>();
    for (MoneyField* field : fields) {
        // Brings the page holding the field to the front before it is painted. A field outside the
        // tabs matches no page and leaves the current one as it is.
        for (int page = 0; tabs && page < tabs->count(); ++page)
            if (tabs->widget(page)->isAncestorOf(field)) tabs->setCurrentIndex(page);
        QApplication::processEvents();
        for (const double amount : {9999999.99, -9999999.99}) {
            field->setValue(amount);
            const test::InkedWidth ink = test::inkedTextWidth(field);
            // Allows the painted ink to fall short of the whole text's by up to 4, so small
            // differences in rendering do not fail the test; a lost digit should.
            EXPECT_GE(ink.inked, ink.whole - 4) << field->objectName().toStdString() << " \"" << field->text().toStdString()
                                                << "\" in " << field->width() << " px";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, QuoteMoneyWidthTest, ::testing::Values("sv_SE", "de_DE", "fr_FR", "ja_JP", "ar_KW", "en_US"));

} // namespace
