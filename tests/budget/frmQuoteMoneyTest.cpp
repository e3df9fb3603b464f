#include "BudgetFixtures.h"
#include "SaveOnLeave.h"
#include "WorksheetItemsModel.h"
#include "WorksheetSession.h"
#include "frmQuote.h"

#include <QApplication>
#include <QCheckBox>
#include <QTableView>
#include <QTest>
#include <functional>

using namespace tavrin;

namespace {

const QString kRefusal = QStringLiteral("A numeric value is required for this field");
constexpr double kHuge = 900000000000000.0;   // money holds it once, not twice

// Entries that would take a line, a worksheet, a category, the party's totals or a payment
// sum beyond what money holds, made through the worksheet editor's own fields and grid.
class frmQuoteMoneyTest : public test::BudgetTest {
public:
    void TearDown() override
    {
        window.reset();
        session.reset();
        BudgetTest::TearDown();
    }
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
        auto* field = child<QLineEdit>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        return SaveOnLeave::commitFocused(window.get());
    }
    void typeInCell(int row, const QString& column, const QString& text)
    {
        test::retypeCell(child<QTableView>("vsfItems"), window->items()->index(row, window->items()->columnIndex(column)),
                         text);
    }
    // Inside the editor's transaction.
    QVariant stored(const QString& sql, const QVariantList& values) { return session->connection().scalar(sql, values); }

    std::unique_ptr<WorksheetSession> session;
    std::unique_ptr<frmQuote> window;
};

} // namespace

TEST_F(frmQuoteMoneyTest, EntriesThatWouldTakeASumBeyondMoneyAreRefusedAndNothingIsStored)
{
    const long music = addCategory(QStringLiteral("Music"), false);
    const long band = addItem(sheet(music, wtBudget), QStringLiteral("Band"), kHuge, 1);
    const long hall = addCategory(QStringLiteral("Hall"), true);
    const long quote = addQuote(hall, QStringLiteral("Grand Hall"), true);
    const long room = addItem(quote, QStringLiteral("Room"), 0, 1);
    const long extra = addItem(quote, QStringLiteral("Stage"), 1, 1);
    const QString itemPrice = QStringLiteral("SELECT Price FROM ExpenseItems WHERE ItemID = ?");

    struct Case {
        const char* what;
        std::function<void(frmQuoteMoneyTest&)> enter;
        QString sql;   // the value that must stay as it was
        QVariantList values;
        QVariant before;
    };
    // Party totals: Music's budget holds kHuge, so Hall's budget cannot add kHuge as well.
    const Case cases[] = {
        {"price × quantity of one line",
         [](frmQuoteMoneyTest& t) {
             t.typeInCell(1, QStringLiteral("UnitPrice"), QStringLiteral("900000000000000"));
             t.typeInCell(1, QStringLiteral("Qty"), QStringLiteral("1000.5"));
         }, QStringLiteral("SELECT Qty FROM ExpenseItems WHERE ItemID = ?"), {qlonglong(extra)}, 1.0},
        {"two lines of the worksheet",
         [](frmQuoteMoneyTest& t) {
             t.typeInCell(0, QStringLiteral("UnitPrice"), QStringLiteral("900000000000000"));
             t.typeInCell(1, QStringLiteral("UnitPrice"), QStringLiteral("900000000000000"));
         },
         itemPrice, {qlonglong(extra)}, 1.0},
        {"the balance of the payments",
         [](frmQuoteMoneyTest& t) {
             EXPECT_TRUE(t.type("cncPayment0", QStringLiteral("900000000000000")));
             EXPECT_FALSE(t.type("cncPayment1", QStringLiteral("900000000000000")));
         },
         QStringLiteral("SELECT ifnull(Pay1, 0) FROM BusinessPartyAssignments WHERE BusinessAssignmentID = ?"), {qlonglong(quote)}, 0.0},
        {"tax on a line that fits",
         [](frmQuoteMoneyTest& t) {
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
        promptStandIn.clear();
        c.enter(*this);
        EXPECT_TRUE(promptStandIn.messages().contains(kRefusal)) << promptStandIn.messages().join('|').toStdString();
        EXPECT_EQ(stored(c.sql, c.values).toDouble(), c.before.toDouble());
        EXPECT_NE(shown("cncTtl"), Currency::errorText());
        window->cmdCancel_Click();
        window.reset();
        session.reset();
    }

    // The party's totals: Hall's budget of kHuge beside Music's.
    const long hallBudgetItem = addItem(sheet(hall, wtBudget), QStringLiteral("Deposit"), 0, 1);
    promptStandIn.clear();
    open(hall, QStringLiteral("Hall"), true, QStringLiteral("Budget"));
    typeInCell(0, QStringLiteral("UnitPrice"), QStringLiteral("900000000000000"));
    EXPECT_EQ(promptStandIn.messages(), QStringList{kRefusal});
    EXPECT_EQ(stored(itemPrice, {qlonglong(hallBudgetItem)}).toDouble(), 0);
    window->cmdOK_Click();
    window.reset();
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
    addItem(quote, QStringLiteral("Room"), 100, 1);
    open(hall, QStringLiteral("Hall"), true, QStringLiteral("Payments"));
    EXPECT_TRUE(type("cncPayment0", QStringLiteral("900000000000000")));
    child<QCheckBox>("chkPayment0")->click();
    for (const char* field : {"cncPayment1", "cncPayment2", "cncBalance"}) {
        promptStandIn.clear();
        EXPECT_FALSE(type(field, QStringLiteral("900000000000000"))) << field;
        EXPECT_EQ(promptStandIn.messages(), QStringList{kRefusal}) << field;
        child<QLineEdit>(field)->clear();
        EXPECT_TRUE(SaveOnLeave::commitFocused(window.get())) << field;
    }
    window->cmdOK_Click();
    window.reset();
    session->storeSumsOnReturn();
    const double paid = categoryValue(hall, QStringLiteral("PaymentsMade"));
    EXPECT_DOUBLE_EQ(paid, kHuge);
    EXPECT_DOUBLE_EQ(categoryValue(hall, QStringLiteral("Actual")), 100);
}

// An old file already holds a line money cannot hold: the editor shows an error, not a
// wrapped figure, and the category's sum is not stored.
TEST_F(frmQuoteMoneyTest, AnOldFilesLineBeyondMoneyShowsAnErrorAndStoresNoSum)
{
    const long music = addCategory(QStringLiteral("Music"), false);
    addItem(sheet(music, wtBudget), QStringLiteral("Band"), kHuge, 1000.5);
    setCategory(music, QStringLiteral("Budget"), 12);
    open(music, QStringLiteral("Music"), false, QStringLiteral("Budget"));
    EXPECT_EQ(window->items()->index(0, window->items()->columnIndex(QStringLiteral("Total"))).data().toString(), Currency::errorText());
    for (const char* field : {"cncSubTtl", "cncTtl"}) EXPECT_EQ(shown(field), Currency::errorText()) << field;
    window->cmdCancel_Click();
    window.reset();
    promptStandIn.clear();
    EXPECT_FALSE(session->storeSumsOnReturn());
    EXPECT_EQ(promptStandIn.messages(), QStringList{kRefusal});
    EXPECT_DOUBLE_EQ(categoryValue(music, QStringLiteral("Budget")), 12);
}
