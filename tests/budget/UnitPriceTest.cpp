#include "BudgetFixtures.h"
#include "TypedNumber.h"
#include "WorksheetItemsModel.h"
#include "WorksheetSession.h"
#include "frmQuote.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace tavrin;

namespace {

// A price of one unit typed into a vendor's quote, the quantity beside it, and what the grid, the
// totals and the stored row then hold.
struct PriceCase {
    const char* price;      // typed, in plain digits ("0.125"), written in the locale's form
    const char* qty;
    double stored;          // the stored price; refused prices leave the 1.5 stored before
    double lineTotal;       // the line's total, to the cent
    bool refused;
};

void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.price << " x " << c.qty; }

class UnitPriceTest : public test::BudgetTest, public ::testing::WithParamInterface<PriceCase> {
protected:
    void TearDown() override
    {
        window.reset();
        session.reset();
        BudgetTest::TearDown();
    }
    void typeInCell(int row, const QString& column, const QString& text)
    {
        test::retypeCell(window->findChild<QTableView*>(QStringLiteral("vsfItems")),
                         window->items()->index(row, window->items()->columnIndex(column)), text);
    }
    QString shown(const char* field) { return window->findChild<QLineEdit*>(QLatin1String(field))->text(); }

    std::unique_ptr<WorksheetSession> session;
    std::unique_ptr<frmQuote> window;
};

// Party Vendors › a vendor › Quote Details: a unit price keeps every decimal typed, up to the four
// money holds, and shows them as typed; the line's total and the sums are to the cent. A fifth
// decimal is refused saying the limit, never rounded away.
TEST_P(UnitPriceTest, APriceKeepsTheDecimalsTypedAndTheTotalsAreToTheCent)
{
    const PriceCase& c = GetParam();
    const long favours = addCategory(QStringLiteral("Favors"), true);
    const long quote = addQuote(favours, QStringLiteral("Summit Catering"), false);
    const long item = addItem(quote, QStringLiteral("Favors"), 1.5, 1);
    session = std::make_unique<WorksheetSession>(WorksheetRequest{party, QStringLiteral("Favors"), favours, true, QString(), quote});
    ASSERT_TRUE(session->open());
    window = std::make_unique<frmQuote>(*session);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    typeInCell(0, QStringLiteral("Qty"), test::typedNumber(c.qty));
    typeInCell(0, QStringLiteral("UnitPrice"), test::typedNumber(c.price));
    if (c.refused) {
        // The limit, with a price of four decimals as the desktop writes it.
        EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("A unit price has at most four decimals, such as %1.")
                                                            .arg(Currency::fromUnits(1234).toPriceString(QLocale()))});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        EXPECT_EQ(promptStandIn.messages(), QStringList());
    }
    QCoreApplication::processEvents();
    const QString priceShown = window->items()->index(0, window->items()->columnIndex(QStringLiteral("UnitPrice"))).data().toString();
    const double qty = QString::fromLatin1(c.qty).toDouble();
    EXPECT_TRUE(priceShown.contains(test::typedNumber(c.refused ? "1.50" : c.price))) << priceShown.toStdString();
    EXPECT_EQ(window->items()->index(0, window->items()->columnIndex(QStringLiteral("Total"))).data().toString(),
              moneyText(c.lineTotal));
    EXPECT_EQ(shown("cncSubTtl"), moneyText(c.lineTotal));
    EXPECT_EQ(shown("cncTtl"), moneyText(c.lineTotal));
    window->cmdOK_Click();
    EXPECT_EQ(Currency::fromVariant(db().scalar(QStringLiteral("SELECT Price FROM ExpenseItems WHERE ItemID = ?"), {qlonglong(item)})),
              Currency::fromDouble(c.stored));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT Qty FROM ExpenseItems WHERE ItemID = ?"), {qlonglong(item)}).toDouble(), qty);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, UnitPriceTest,
    ::testing::Values(PriceCase{"0.125", "1000", 0.125, 125.0, false}, PriceCase{"0.135", "1000", 0.135, 135.0, false},
                      PriceCase{"0.1234", "3", 0.1234, 0.37, false}, PriceCase{"0.005", "1", 0.005, 0.0, false},
                      PriceCase{"12.50", "2", 12.5, 25.0, false}, PriceCase{"19.9999", "1", 19.9999, 20.0, false},
                      PriceCase{"0.12345", "1000", 1.5, 1500.0, true}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return "row" + std::to_string(info.index); });

} // namespace
