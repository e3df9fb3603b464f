#pragma once
#include "BudgetRecords.h"
#include "Currency.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

namespace tavrin {

// The worksheet editor's figures: the items page's totals from the lines and the two rates,
// and the payment page's chain grand total → payment total → balance. Each rule is an explicit
// call; values the rules store go through `write` (worksheet column, value). While `loading`
// is set the payment amount and payment total rules do nothing.
class WorksheetFigures {
public:
    using Write = std::function<void(const QString& column, const QVariant& value)>;
    // Told instead of `write` when the balance follows the other figures again, where the
    // balance is worked out where it is stored (a typed balance still goes through `write`).
    using BalanceWorkedOut = std::function<void()>;
    static constexpr int kInstalments = 3;   // deposit, payment 1, payment 2

    explicit WorksheetFigures(Write write, BalanceWorkedOut workedOut = {})
        : write_(std::move(write)), workedOut_(std::move(workedOut))
    {
    }

    bool loading = false;

    // Shows a worksheet row: rates (written back), instalments, and the balance recomputed
    // from the lines and stored, as the window's loading leaves it.
    void load(const QSqlRecord& worksheet, const QList<ItemLine>& lines);

    // The totals from the lines as every screen and report shows them (the one rounding rule of
    // WorksheetTotals: the parts add up to the grand total); a changed grand total carries on to
    // the payment total and the balance. No lines: all six totals are 0.
    void recalc(const QList<ItemLine>& lines);
    void setTaxRate(double rate, const QList<ItemLine>& lines);
    void setTipRate(double rate, const QList<ItemLine>& lines);
    // Deposit (0), payment 1 (1) or payment 2 (2) changed: the balance follows, the amount is stored.
    void setInstalment(int index, Currency amount);
    // The balance setInstalment(index, amount) would store.
    Currency balanceWithInstalment(int index, Currency amount) const;
    // A balance typed by the user is stored as typed.
    void setBalance(Currency balance);
    // A due date left: the balance is recomputed as for an instalment, then the date stored
    // (`date` NULL for none). Index 3 is the balance's due date.
    void dueDateLeft(int index, const QVariant& date);

    double taxRate() const { return taxRate_; }
    double tipRate() const { return tipRate_; }
    Currency subTotal() const { return subTotal_; }
    Currency taxTotal() const { return taxTotal_; }
    Currency tipTotal() const { return tipTotal_; }
    Currency taxPlusTip() const { return taxTotal_ + tipTotal_; }
    Currency grandTotal() const { return grandTotal_; }
    Currency paymentTotal() const { return paymentTotal_; }
    Currency instalment(int index) const { return instalments_.at(index); }
    Currency balance() const { return balance_; }

    static QString instalmentColumn(int index);   // "Deposit", "Pay1", "Pay2"
    static QString dueColumn(int index);          // "DepositDue", ..., "BalanceDue"
    static QString paidColumn(int index);         // "DepositPaid", ..., "BalancePaid"

    // The exact sums of the lines at this worksheet's rates.
    WorksheetTotals totalsOf(QList<ItemLine> lines) const;

private:
    void setGrandTotal(Currency total);
    void storeBalance();   // the balance worked out from the other figures
    void balanceFromInstalments();   // the payment total less the three instalments, as shown

    Write write_;
    BalanceWorkedOut workedOut_;
    double taxRate_ = 0, tipRate_ = 0;
    Currency subTotal_, taxTotal_, tipTotal_, grandTotal_, paymentTotal_, balance_;
    std::array<Currency, kInstalments> instalments_{};
};

} // namespace tavrin
