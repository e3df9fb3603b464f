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
    subTotal += item.total;
    tax += item.tax;
    tip += item.tip;
}

WorksheetTotals::Shown& WorksheetTotals::Shown::operator+=(const Shown& o)
{
    subTotal += o.subTotal;
    tax += o.tax;
    tip += o.tip;
    grandTotal += o.grandTotal;
    return *this;
}

WorksheetTotals::Shown WorksheetTotals::shown() const
{
    // Each part is the difference of the rounded running sums, so the sub-total is its own sum
    // rounded once and only tax, then tip, absorb the cent the grand total's rounding leaves.
    const QLocale locale;
    const Currency sub = subTotal.roundedAsShown(locale);
    const Currency withTax = (subTotal + tax).roundedAsShown(locale);
    const Currency grand = grandTotal().roundedAsShown(locale);
    for (const Currency& figure : {sub, withTax, grand})
        if (!figure.isValid()) return {figure, figure, figure, figure};
    return {sub, withTax - sub, grand - withTax, grand};
}

std::optional<Currency> shownBudgetFigure(const QVariant& exact)
{
    if (!exact.isValid() || exact.isNull()) return std::nullopt;
    return shownBudgetFigure(Currency::fromVariant(exact));
}

Currency shownBudgetFigure(Currency exact) { return exact.roundedAsShown(QLocale()); }

} // namespace tavrin
