#include "WorksheetFigures.h"

#include <QLocale>

namespace tavrin {

namespace {
// The rate fields hold single-precision numbers.
double asRateField(double rate) { return double(float(rate)); }
} // namespace

QString WorksheetFigures::instalmentColumn(int index)
{
    static const char* const names[] = {"Deposit", "Pay1", "Pay2"};
    return QLatin1String(names[index]);
}

QString WorksheetFigures::dueColumn(int index)
{
    static const char* const names[] = {"DepositDue", "Pay1Due", "Pay2Due", "BalanceDue"};
    return QLatin1String(names[index]);
}

QString WorksheetFigures::paidColumn(int index)
{
    static const char* const names[] = {"DepositPaid", "Pay1Paid", "Pay2Paid", "BalancePaid"};
    return QLatin1String(names[index]);
}

void WorksheetFigures::load(const QSqlRecord& worksheet, const QList<ItemLine>& lines)
{
    for (int i = 0; i < kInstalments; ++i) instalments_[i] = Currency::fromVariant(worksheet.value(instalmentColumn(i)));
    balance_ = Currency::fromVariant(worksheet.value(QStringLiteral("Balance")));
    setTaxRate(worksheet.value(QStringLiteral("Tax")).toDouble(), lines);
    setTipRate(worksheet.value(QStringLiteral("Tip")).toDouble(), lines);
    paymentTotal_ = grandTotal_;
    balanceFromInstalments();
    storeBalance();
}

void WorksheetFigures::recalc(const QList<ItemLine>& lines)
{
    const WorksheetTotals::Shown shown = totalsOf(lines).shown();
    subTotal_ = shown.subTotal;
    taxTotal_ = shown.tax;
    tipTotal_ = shown.tip;
    setGrandTotal(shown.grandTotal);
}

WorksheetTotals WorksheetFigures::totalsOf(QList<ItemLine> lines) const
{
    for (ItemLine& line : lines) line.taxRate = taxRate_, line.tipRate = tipRate_;
    return sumOfLines(lines).totals;
}

void WorksheetFigures::setTaxRate(double rate, const QList<ItemLine>& lines)
{
    taxRate_ = asRateField(rate);
    recalc(lines);
    write_(QStringLiteral("Tax"), taxRate_);
}

void WorksheetFigures::setTipRate(double rate, const QList<ItemLine>& lines)
{
    tipRate_ = asRateField(rate);
    recalc(lines);
    write_(QStringLiteral("Tip"), tipRate_);
}

void WorksheetFigures::setGrandTotal(Currency total)
{
    if (total == grandTotal_) return;
    grandTotal_ = total;
    paymentTotal_ = total;
    if (loading) return;
    balanceFromInstalments();
    storeBalance();
}

void WorksheetFigures::setInstalment(int index, Currency amount)
{
    if (loading) return;
    instalments_.at(index) = amount;
    balanceFromInstalments();
    storeBalance();
    write_(instalmentColumn(index), amount.toVariant());
}

// The total and each instalment as the page shows them, to the decimals of the locale's
// currency, so the balance shown is the total shown less the instalments shown: a third decimal
// of dinars is kept, a yen amount typed with a fraction counts as the whole yen it shows.
Currency WorksheetFigures::balanceWithInstalment(int index, Currency amount) const
{
    const QLocale locale;
    Currency rest = paymentTotal_.roundedAsShown(locale);
    for (int i = 0; i < kInstalments; ++i) rest -= (i == index ? amount : instalments_[i]).roundedAsShown(locale);
    return rest;
}

void WorksheetFigures::setBalance(Currency balance)
{
    balance_ = balance;
    if (balance_.isValid()) write_(QStringLiteral("Balance"), balance_.toVariant());
}

void WorksheetFigures::dueDateLeft(int index, const QVariant& date)
{
    balanceFromInstalments();
    storeBalance();
    write_(dueColumn(index), date);
}

// A balance money cannot hold (an old file's lines) shows as an error and is never stored.
void WorksheetFigures::storeBalance()
{
    if (workedOut_) workedOut_();
    else if (balance_.isValid()) write_(QStringLiteral("Balance"), balance_.toVariant());
}

void WorksheetFigures::balanceFromInstalments() { balance_ = balanceWithInstalment(0, instalments_[0]); }

} // namespace tavrin
