#include "WorksheetFigures.h"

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
    write_(QStringLiteral("Balance"), balance_.toVariant());
}

void WorksheetFigures::recalc(const QList<ItemLine>& lines)
{
    Currency sub, tax, tip;
    for (const ItemLine& line : lines) {
        const Currency t = Currency::fromDouble(line.total());
        if (line.tax) tax += Currency::fromDouble(t.toDouble() * taxRate_ * 0.01);
        if (line.tip) tip += Currency::fromDouble(t.toDouble() * tipRate_ * 0.01);
        sub += t;
    }
    subTotal_ = sub;
    taxTotal_ = tax;
    tipTotal_ = tip;
    setGrandTotal(taxPlusTip() + subTotal_);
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
    balanceFromRoundedValues();
    write_(QStringLiteral("Balance"), balance_.toVariant());
}

void WorksheetFigures::setInstalment(int index, Currency amount)
{
    if (loading) return;
    instalments_.at(index) = amount;
    balanceFromInstalments();
    write_(QStringLiteral("Balance"), balance_.toVariant());
    write_(instalmentColumn(index), amount.toVariant());
}

void WorksheetFigures::setBalance(Currency balance)
{
    balance_ = balance;
    write_(QStringLiteral("Balance"), balance_.toVariant());
}

void WorksheetFigures::dueDateLeft(int index, const QVariant& date)
{
    balanceFromInstalments();
    write_(QStringLiteral("Balance"), balance_.toVariant());
    write_(dueColumn(index), date);
}

void WorksheetFigures::balanceFromInstalments()
{
    Currency rest = paymentTotal_;
    for (const Currency& paid : instalments_) rest -= paid;
    balance_ = rest.roundedToCents();
}

void WorksheetFigures::balanceFromRoundedValues()
{
    Currency rest = paymentTotal_.roundedToCents();
    for (const Currency& paid : instalments_) rest -= paid.roundedToCents();
    balance_ = rest;
}

} // namespace tavrin
