#include "WorksheetItemAmount.h"

#include <algorithm>
#include <array>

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
    const Currency grand = grandTotal().roundedToCents();
    if (!grand.isValid()) return {grand, grand, grand, grand};
    constexpr std::int64_t perCent = Currency::kScale / 100;
    const std::array<Currency, 3> exact{subTotal, tax, tip};
    std::array<Currency, 3> cut{};
    std::array<std::int64_t, 3> rest{};
    Currency sumOfCuts;
    for (size_t k = 0; k < exact.size(); ++k) {
        std::int64_t cents = exact[k].units() / perCent;
        rest[k] = exact[k].units() % perCent;
        if (rest[k] < 0) --cents, rest[k] += perCent;
        cut[k] = Currency::fromUnits(cents) * perCent;
        sumOfCuts += cut[k];
    }
    // The cents the cut-down parts fall short of the grand total: never more than the parts
    // that were cut, since their remainders add up to less than one cent each.
    const Currency shortBy = grand - sumOfCuts;
    if (!shortBy.isValid()) return {shortBy, shortBy, shortBy, shortBy};
    std::array<size_t, 3> order{0, 1, 2};
    std::stable_sort(order.begin(), order.end(), [&rest](size_t a, size_t b) { return rest[a] > rest[b]; });
    for (std::int64_t n = 0; n < shortBy.units() / perCent && n < 3; ++n) cut[order[n]] += Currency::fromUnits(perCent);
    return {cut[0], cut[1], cut[2], grand};
}

std::optional<Currency> shownBudgetFigure(const QVariant& exact)
{
    if (!exact.isValid() || exact.isNull()) return std::nullopt;
    return shownBudgetFigure(Currency::fromVariant(exact));
}

Currency shownBudgetFigure(Currency exact) { return exact.roundedToCents(); }

} // namespace tavrin
