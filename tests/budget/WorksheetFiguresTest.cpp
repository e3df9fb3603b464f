/*
 * Checks how a worksheet's tax, tip, totals and balance follow from its item lines, rates and
 * payments, with no database involved. The figures get a callback in place of a stored row, and
 * the fixture records each column and value passed to it. A test hands in lines, sets a rate or a
 * payment, then compares the totals and, where storing matters, the last value written.
 */
#include "WorksheetFigures.h"

#include <QSqlField>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

Currency money(double amount) { return Currency::fromDouble(amount); }

ItemLine line(double price, double qty, bool tax = false, bool tip = false)
{
    ItemLine l;
    l.price = money(price);
    l.qty = qty;
    l.tax = tax;
    l.tip = tip;
    return l;
}

class WorksheetFiguresTest : public ::testing::Test {
protected:
    // Declared before figures, whose callback appends to it: members are built in this order and
    // destroyed in reverse, so the list exists as long as the callback can run.
    QList<QPair<QString, QVariant>> writes;
    WorksheetFigures figures{[this](const QString& column, const QVariant& value) { writes.append({column, value}); }};
    QVariant lastWrite(const QString& column) const
    {
        for (auto it = writes.crbegin(); it != writes.crend(); ++it)
            if (it->first == column) return it->second;
        return {};
    }
};

TEST_F(WorksheetFiguresTest, TaxedItemGivesTheTotalsAndTheBalance)
{
    const QList<ItemLine> lines{line(10, 2, true)};
    figures.setTaxRate(8, lines);
    EXPECT_EQ(figures.taxTotal(), money(1.6));
    EXPECT_EQ(figures.subTotal(), money(20));
    EXPECT_EQ(figures.taxPlusTip(), money(1.6));
    EXPECT_EQ(figures.grandTotal(), money(21.6));
    EXPECT_EQ(figures.paymentTotal(), money(21.6));
    EXPECT_EQ(lastWrite(QStringLiteral("Tax")).toDouble(), 8);
    figures.setInstalment(0, money(5));
    EXPECT_EQ(figures.balance(), money(16.6));
    EXPECT_DOUBLE_EQ(lastWrite(QStringLiteral("Balance")).toDouble(), 16.6);
    EXPECT_DOUBLE_EQ(lastWrite(QStringLiteral("Deposit")).toDouble(), 5);
}

TEST_F(WorksheetFiguresTest, ANegativeLineLowersTheTax)
{
    // The tip rate is set with no lines and has to hold when they arrive with the tax rate. Tax is
    // 1.00 - 0.40 = 0.60, tip 1.00 on the first line only, and the total 6 + 0.60 + 1.00 = 7.60.
    figures.setTipRate(10, {});
    figures.setTaxRate(10, {line(10, 1, true, true), line(-4, 1, true)});
    EXPECT_EQ(figures.taxTotal(), money(0.6));
    EXPECT_EQ(figures.tipTotal(), money(1));
    EXPECT_EQ(figures.grandTotal(), money(7.6));
}

TEST_F(WorksheetFiguresTest, EachLinesTaxIsKeptToFourDecimals)
{
    const QList<ItemLine> lines(50, line(0.01, 1, true));
    figures.setTaxRate(1.25, lines);
    ItemLine taxed = lines.first();
    taxed.taxRate = figures.taxRate();
    EXPECT_EQ(taxed.amounts().tax, Currency::fromUnits(1));   // 0.000125, to even: 0.0001
    // Each line with its tax, 0.0101, shows as 0.01: no line shows a cent of tax, nor does the
    // total (exact, 0.00625 would show one); the parts add up.
    EXPECT_EQ(figures.taxTotal(), Currency());
    EXPECT_EQ(figures.subTotal() + figures.taxTotal(), figures.grandTotal());
    EXPECT_EQ(figures.grandTotal(), money(0.5));
}

TEST_F(WorksheetFiguresTest, ATypedBalanceStaysUntilSomethingRecomputesIt)
{
    const QList<ItemLine> lines{line(100, 1)};
    figures.recalc(lines);
    figures.setBalance(money(42));
    figures.recalc(lines);   // same grand total: no change notice, the typed balance stays
    EXPECT_EQ(figures.balance(), money(42));
    // Worked out afresh as 100 - 10 = 90, not from the typed 42, which would give 32.
    figures.setInstalment(1, money(10));
    EXPECT_EQ(figures.balance(), money(90));
    figures.setBalance(money(42));
    figures.dueDateLeft(3, QStringLiteral("2026-07-01"));
    EXPECT_EQ(figures.balance(), money(90));
    EXPECT_EQ(lastWrite(QStringLiteral("BalanceDue")).toString(), QStringLiteral("2026-07-01"));
}

TEST_F(WorksheetFiguresTest, NoLinesZeroEveryTotalAndTheBalanceFollows)
{
    figures.recalc({line(20, 1, true)});
    figures.setInstalment(0, money(5));
    // The payment still counts once the lines are gone: 0 - 5 = -5, so the balance may fall below
    // zero.
    figures.recalc({});
    EXPECT_EQ(figures.subTotal(), Currency());
    EXPECT_EQ(figures.grandTotal(), Currency());
    EXPECT_EQ(figures.paymentTotal(), Currency());
    EXPECT_EQ(figures.balance(), money(-5));
}

TEST_F(WorksheetFiguresTest, WhileLoadingTheInstalmentRuleDoesNothing)
{
    figures.loading = true;
    figures.setInstalment(0, money(5));
    EXPECT_TRUE(writes.isEmpty());
    // The amount itself is dropped too, not just its write.
    EXPECT_EQ(figures.instalment(0), Currency());
}

TEST_F(WorksheetFiguresTest, LoadingStoresTheRatesAndTheComputedBalance)
{
    QSqlRecord row;
    for (const char* name : {"Tax", "Tip", "Deposit", "Pay1", "Pay2", "Balance"}) row.append(QSqlField(QLatin1String(name)));
    row.setValue(QStringLiteral("Tax"), 8);
    row.setValue(QStringLiteral("Deposit"), 5);
    row.setValue(QStringLiteral("Pay1"), 1);
    // A stale balance that load() has to replace: 20 + 1.60 tax - 5 - 1 = 15.60. Tip and Pay2 stay
    // null and count as zero.
    row.setValue(QStringLiteral("Balance"), 999);
    figures.load(row, {line(10, 2, true)});
    EXPECT_EQ(figures.balance(), money(15.6));
    EXPECT_DOUBLE_EQ(lastWrite(QStringLiteral("Balance")).toDouble(), 15.6);
    EXPECT_EQ(lastWrite(QStringLiteral("Tip")).toDouble(), 0);
}

} // namespace
