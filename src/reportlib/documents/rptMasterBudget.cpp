/*
 * Lays out a budget table with a totals row and fills it from the rows that query() returns for
 * one EventID. Each detail line sends four stored amounts through Column::show, which prints the
 * amount and adds it to that column's running sum, then works out two differences from the amounts
 * returned. The group footer prints the sums and their differences, so it relies on the detail
 * lines having been formatted before it.
 */
#include "rptMasterBudget.h"
#include "BudgetMoney.h"
#include "BudgetQueries.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"

namespace tavrin::reports {

using namespace kit;

namespace {
const DocumentRegistration rptMasterBudgetRegistration("rptMasterBudget", [] { return std::make_unique<rptMasterBudget>(); });
} // namespace

// Prints the amount in the column's line field and adds it to sum in the same call. The optional
// is returned so that the caller can compute differences while still telling a missing amount from
// zero. The line pointer must be set first, which the constructor does.
std::optional<Currency> rptMasterBudget::Column::show(const QVariant& stored)
{
    const std::optional<Currency> amount = money::printed(stored);
    line->Text = money::text(amount);
    if (amount) sum += *amount;
    return amount;
}

rptMasterBudget::rptMasterBudget()
{
    // Binds the name EventID to the field, so a value set under that name reaches query().
    addLongMember(QStringLiteral("EventID"), EventID);
    lblReportName.Height = 360;
    setDatePrintedOnPageHeader(true);

    // Seven columns: the captions in 9 points fit their widths on one line.
    Section& h = pageHeader();
    h.Height = 1380;
    caption(h, QStringLiteral("lblPageHeader"), QStringLiteral("Expense Category"), 90, 1080, 2070, 270, HAlign::Centre, 9);
    caption(h, QStringLiteral("lblBudgetCorvane"), QStringLiteral("Budget Corvane"), 2160, 1080, 1440, 270, HAlign::Centre, 9);
    caption(h, QStringLiteral("lblBudget"), QStringLiteral("Budget"), 3600, 1080, 1440, 270, HAlign::Centre, 9);
    caption(h, QStringLiteral("Label1"), QStringLiteral("Actual"), 5040, 1080, 1440, 270, HAlign::Centre, 9);
    caption(h, QStringLiteral("lblPayments"), QStringLiteral("Payments"), 6480, 1080, 1440, 270, HAlign::Centre, 9);
    caption(h, QStringLiteral("lblBalance"), QStringLiteral("Balance"), 7920, 1080, 1350, 270, HAlign::Centre, 9);
    caption(h, QStringLiteral("Label2"), QStringLiteral("Over/(Under)"), 9270, 1080, 1440, 270, HAlign::Centre, 9);

    // This group has no field to group on and a header of no height; it is here for its footer,
    // gfSummary, which holds the totals.
    report().addGroup(QStringLiteral("ghSummary"), QStringLiteral("gfSummary")).Height = 0;

    Section& d = report().Detail();
    d.Height = 300;
    field(d, QStringLiteral("txtCategory"), QStringLiteral("Category"), 90, 0, 2070, 285, 9);
    budgetCorvane_.line = &field(d, QStringLiteral("cncBudgetCorvane"), QString(), 2160, 0, 1440, 285, 9, HAlign::Right);
    budget_.line = &field(d, QStringLiteral("cncBudget"), QString(), 3600, 0, 1440, 285, 9, HAlign::Right);
    actual_.line = &field(d, QStringLiteral("cncActual"), QString(), 5040, 0, 1440, 285, 9, HAlign::Right);
    payments_.line = &field(d, QStringLiteral("cncPayments"), QString(), 6480, 0, 1440, 285, 9, HAlign::Right);
    cncBalance_ = &field(d, QStringLiteral("cncBalance"), QString(), 7920, 0, 1440, 285, 9, HAlign::Right);
    cncOverUnder_ = &field(d, QStringLiteral("cncOverUnder"), QString(), 9360, 0, 1350, 285, 9, HAlign::Right);
    d.Format = [this] {
        const ActiveReport& r = report();
        // With no rows there is no record to read, and the sums stay untouched.
        if (r.rows().isEmpty()) return;
        // The returned amount is dropped because neither difference uses it; it still counts
        // towards its own total.
        budgetCorvane_.show(r.Fields(QStringLiteral("ABudget")));
        const auto budget = budget_.show(r.Fields(QStringLiteral("Budget")));
        const auto actual = actual_.show(r.Fields(QStringLiteral("Actual")));
        const auto payments = payments_.show(r.Fields(QStringLiteral("PaymentsMade")));
        // An actual cost of 500 with 300 paid leaves a balance of 200; against a budget of 450 it
        // is 50 over.
        cncBalance_->Text = money::text(money::difference(actual, payments));
        cncOverUnder_->Text = money::text(money::difference(actual, budget));
    };

    Section& f = report().sectionNamed(QStringLiteral("gfSummary"));
    f.Height = 360;
    caption(f, QStringLiteral("lblTotal"), QStringLiteral("Totals:"), 720, 45, 1440, 285, HAlign::Right);
    budgetCorvane_.total = &field(f, QStringLiteral("cncBudgetCorvaneTtl"), QString(), 2160, 45, 1440, 285, 9, HAlign::Right);
    budget_.total = &field(f, QStringLiteral("cncBudgetTtl"), QString(), 3600, 45, 1440, 285, 9, HAlign::Right);
    actual_.total = &field(f, QStringLiteral("cncActualTtl"), QString(), 5040, 45, 1440, 285, 9, HAlign::Right);
    payments_.total = &field(f, QStringLiteral("cncPaymentsTtl"), QString(), 6480, 45, 1440, 285, 9, HAlign::Right);
    cncBalanceTtl_ = &field(f, QStringLiteral("cncBalanceTtl"), QString(), 7920, 45, 1440, 285, 9, HAlign::Right);
    cncOverUnderTtl_ = &field(f, QStringLiteral("cncOverUnderTtl"), QString(), 9360, 45, 1350, 285, 9, HAlign::Right);
    f.BeforePrint = [this] {
        for (Column* c : {&budgetCorvane_, &budget_, &actual_, &payments_}) c->total->Text = money::text(c->sum);
        // Both totals come from the sums, not from the printed differences, so an amount missing
        // on one line simply adds nothing: actuals of 500 and 200 with 300 paid on the first give
        // a balance of 700 - 300 = 400.
        cncOverUnderTtl_->Text = money::text(actual_.sum - budget_.sum);
        cncBalanceTtl_->Text = money::text(actual_.sum - payments_.sum);
    };

    logo.Left = 7110, logo.Top = 180, logo.Width = 3510, logo.Height = 450;
}

SqlStatement rptMasterBudget::query() const { return BudgetQueries::masterBudget(EventID); }

} // namespace tavrin::reports
