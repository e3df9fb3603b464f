/*
 * Works out a worksheet item's amounts, then sums items as they are shown. worksheetItemAmounts
 * makes the unrounded figures; WorksheetTotals::add rounds them through rule_ and keeps running
 * sums in shown_.
 */
#include "WorksheetItemAmount.h"

#include <QLocale>

namespace tavrin {

WorksheetItemAmounts worksheetItemAmounts(Currency price, double qty, bool taxed, bool tipped, double taxRatePercent,
                                          double tipRatePercent)
{
    const Currency total = Currency::fromDouble(price.toDouble() * qty);
    const auto share = [&total](bool applies, double ratePercent) {
        return applies ? Currency::fromDouble(total.toDouble() * ratePercent * 0.01) : Currency();
    };
    // An invalid total is passed on as tax and tip, so no share is computed from it.
    const Currency tax = total.isValid() ? share(taxed, taxRatePercent) : total;
    const Currency tip = total.isValid() ? share(tipped, tipRatePercent) : total;
    return {total, tax, tip, total + tax + tip};
}

Currency worksheetItemGrandTotal(Currency price, double qty, bool taxed, bool tipped, double taxRatePercent,
                                 double tipRatePercent)
{
    return worksheetItemAmounts(price, qty, taxed, tipped, taxRatePercent, tipRatePercent).grandTotal;
}

void WorksheetTotals::add(const WorksheetItemAmounts& item)
{
    const Currency sub = rule_.shown(item.total);
    // Rounds the running sums, not the parts. With two decimals, total 10.004 and tax 0.004 show
    // as 10.00 and 10.01, so the tax shown is 0.01 and the parts still add up.
    const Currency withTax = rule_.shown(item.total + item.tax);
    const Currency grand = rule_.shown(item.grandTotal);
    if (!sub.isValid() || !withTax.isValid() || !grand.isValid()) {
        // One figure that can't be shown marks all four sums, rather than adding some parts
        // without the others.
        shown_ += Shown{Currency::outOfRange(), Currency::outOfRange(), Currency::outOfRange(), Currency::outOfRange()};
        return;
    }
    shown_ += Shown{sub, withTax - sub, grand - withTax, grand};
}

WorksheetTotals::Shown& WorksheetTotals::Shown::operator+=(const Shown& o)
{
    subTotal += o.subTotal;
    tax += o.tax;
    tip += o.tip;
    grandTotal += o.grandTotal;
    return *this;
}

std::optional<Currency> shownBudgetFigure(const QVariant& exact)
{
    if (!exact.isValid() || exact.isNull()) return std::nullopt;
    return shownBudgetFigure(Currency::fromVariant(exact));
}

Currency shownBudgetFigure(Currency exact) { return ShownTotal().shown(exact); }

} // namespace tavrin
