/*
 * Lays out the worksheet report and adds up its totals while the rows are being formatted. The
 * detail band's Format prints a line and adds its amounts to the running category, kept apart by
 * worksheet. The category footer turns those sums into printed figures, shows them and passes them
 * on to the report's totals, which the report footer shows at the end. This depends on the order
 * header, details, footer: the header clears the category before its first item, and the footer
 * reads it after the last.
 */
#include "rptBudgetDetail.h"
#include "BudgetMoney.h"
#include "BudgetQueries.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "StoredValues.h"
#include "WorksheetItemAmount.h"

namespace tavrin::reports {

using namespace kit;

namespace {
// Constructed during static initialisation, with no call needed from elsewhere. The factory makes
// a new document at each call, so running totals kept in members start empty.
const DocumentRegistration rptBudgetDetailRegistration("rptBudgetDetail", [] { return std::make_unique<rptBudgetDetail>(); });
} // namespace

rptBudgetDetail::rptBudgetDetail()
{
    addLongMember(QStringLiteral("PartyID"), PartyID);
    addLongMember(QStringLiteral("WorkSheetType"), WorkSheetType);
    lblReportName.Height = 360;
    setDatePrintedOnPageHeader(true);
    pageHeader().Height = 795;

    // Each category on its own, even where two parties' categories share a name.
    Section& h = report().addGroup(QStringLiteral("ghSummary"), QStringLiteral("gfSummary"), QStringLiteral("CategoryID"));
    h.Height = 1080;
    field(h, QStringLiteral("txtCategory"), QStringLiteral("Category"), 90, 180, 9990, 360, 12).Font.setBold(true);
    // From Item on, the captions share left edge and width with the detail fields below. The
    // columns adjoin, as in 810 + 2700 = 3510 where Description begins, so a change of one width
    // moves its neighbours in both bands.
    caption(h, QStringLiteral("lblTax"), QStringLiteral("Tax"), 90, 720, 360, 270, HAlign::Centre, 9);
    caption(h, QStringLiteral("lblTip"), QStringLiteral("Tip"), 450, 720, 360, 270, HAlign::Centre, 9);
    caption(h, QStringLiteral("lblitem"), QStringLiteral("Item"), 810, 720, 2700, 270, HAlign::Left, 9);
    caption(h, QStringLiteral("lblDescription"), QStringLiteral("Description"), 3510, 720, 3060, 270, HAlign::Left, 9);
    caption(h, QStringLiteral("lblPrice"), QStringLiteral("Price"), 6570, 720, 1080, 270, HAlign::Right, 9);
    caption(h, QStringLiteral("lblQty"), QStringLiteral("Qty."), 7650, 720, 630, 270, HAlign::Centre, 9);
    caption(h, QStringLiteral("lblAmount"), QStringLiteral("Amount"), 8280, 720, 1170, 270, HAlign::Right, 9);
    caption(h, QStringLiteral("lblPaidBy"), QStringLiteral("Paid By"), 9450, 720, 1260, 270, HAlign::Right, 9);
    // Replaces sums, printed figures and rates together. Without this a second category would
    // still hold the first one's worksheets, and the report would count them twice.
    h.Format = [this] { category_ = Totals(); };

    Section& d = report().Detail();
    d.Height = 285;
    place<CheckBox>(d, QStringLiteral("chkTax"), 180, 0, 360, 285).DataField = QStringLiteral("Tax");
    place<CheckBox>(d, QStringLiteral("chkTip"), 540, 0, 270, 285).DataField = QStringLiteral("Tip");
    field(d, QStringLiteral("txtItem"), QStringLiteral("Item"), 810, 0, 2700, 285, 9);
    field(d, QStringLiteral("txtDescription"), QStringLiteral("Description"), 3510, 0, 3060, 285, 9);
    txtPrice_ = &field(d, QStringLiteral("txtPrice"), QString(), 6570, 0, 1080, 285, 9, HAlign::Right);
    field(d, QStringLiteral("txtQty"), QStringLiteral("Qty"), 7650, 0, 630, 285, 9, HAlign::Centre);
    txtAmount_ = &field(d, QStringLiteral("txtAmount"), QString(), 8280, 0, 1170, 285, 9, HAlign::Right);
    field(d, QStringLiteral("txtPaidBy"), QStringLiteral("PaidBy"), 9450, 0, 1260, 285, 9, HAlign::Right);
    d.Format = [this] {
        const ActiveReport& r = report();
        if (r.rows().isEmpty()) return;
        // A price of one unit prints the decimals it holds, as the worksheet shows it.
        const QVariant price = r.Fields(QStringLiteral("Price"));
        // A Null price prints as blank, not as a zero amount.
        txtPrice_->Text = price.isNull() ? QString() : Currency::fromVariant(price).toPriceString(QLocale());
        txtAmount_->Text = money::text(money::printed(r.Fields(QStringLiteral("Amount"))));
        // Tax and tip at the item's own worksheet's rates; each worksheet's exact sums are shown
        // by the one rule, so each category ends on the figure the other budget pages show.
        const double taxRate = r.Fields(QStringLiteral("TaxRate")).toDouble();
        const double tipRate = r.Fields(QStringLiteral("TipRate")).toDouble();
        // The totals are built from Price, Qty and the flags, not from the text printed in
        // txtAmount_.
        const WorksheetItemAmounts item = worksheetItemAmounts(
            Currency::fromVariant(r.Fields(QStringLiteral("Price"))), r.Fields(QStringLiteral("Qty")).toDouble(),
            storedYes(r.Fields(QStringLiteral("Tax"))), storedYes(r.Fields(QStringLiteral("Tip"))), taxRate, tipRate);
        // The first item of a worksheet creates its entry. Items of worksheets 7, 7 and 9 leave
        // two entries, with both items of 7 in one sum.
        category_.worksheets[r.Fields(QStringLiteral("WorksheetID")).toLongLong()].add(item);
        category_.addRates({taxRate}, {tipRate});
    };

    // addGroup made this footer together with the header, so it is looked up by name here.
    Section& f = report().sectionNamed(QStringLiteral("gfSummary"));
    f.Height = 1395;
    rule(f, QStringLiteral("Line4"), 90, 90, 10710, 90);
    categoryFields_ = addTotals(f, QString(), 180);
    // The printed figures must be set first, because show() and add() both read them. It has to
    // run once per category: a second run would add the same figures to the report again.
    f.BeforePrint = [this] {
        category_.shown = category_.printed();
        show(categoryFields_, category_);
        report_.add(category_);
    };

    Section& end = report().addSection(SectionKind::ReportFooter, QStringLiteral("ReportFooter"));
    end.Height = 1395;
    rule(end, QStringLiteral("lineReportTotals"), 90, 90, 10710, 90);
    caption(end, QStringLiteral("lblReportTotals"), QStringLiteral("Report Totals"), 90, 180, 3600, 270);
    reportFields_ = addTotals(end, QStringLiteral("Report"), 180);
    end.Format = [this, band = &end] { band->Visible = !report().rows().isEmpty(); };
    end.BeforePrint = [this] { show(reportFields_, report_); };

    logo.Left = 6930, logo.Top = 180, logo.Width = 3510, logo.Height = 450;
}

// Returns pointers to the fields it places, for show() to fill later. The suffix keeps names apart
// between the two footers. With top 180 the lines start at 180, 450, 720 and 1080, and the last
// ends at 1350, inside the band's height of 1395.
rptBudgetDetail::FooterFields rptBudgetDetail::addTotals(Section& s, const QString& suffix, int top)
{
    FooterFields out{};
    auto pair = [&](const QString& labelName, const QString& text, const QString& fieldName, int offset, Label** label) {
        // Right-aligned at the designed edge, wide enough for a caption with its rate.
        Label& l = caption(s, labelName + suffix, text, 5670, top + offset, 2520, 270, HAlign::Right, 9);
        // Only the tax and tip captions are kept, as they are rewritten with their rates; the
        // other two pass nullptr.
        if (label) *label = &l;
        return &field(s, fieldName + suffix, QString(), 8190, top + offset, 1260, 270, 9, HAlign::Right);
    };
    out.subTotal = pair(QStringLiteral("lblSubTtl"), QStringLiteral("Sub Total:"), QStringLiteral("txtSubTtl"), 0, nullptr);
    out.tax = pair(QStringLiteral("lblTaxTtl"), QStringLiteral("Tax:"), QStringLiteral("txtTaxTtl"), 270, &out.taxCaption);
    out.tip = pair(QStringLiteral("lblTipTtl"), QStringLiteral("Tip:"), QStringLiteral("txtTipTtl"), 540, &out.tipCaption);
    out.grandTotal = pair(QStringLiteral("lblTotal"), QStringLiteral("Grand Total:"), QStringLiteral("txtGrandTtl"), 900, nullptr);
    return out;
}

// Works nothing out itself: the figures must already be in totals.shown.
void rptBudgetDetail::show(const FooterFields& fields, const Totals& totals)
{
    fields.subTotal->Text = money::text(totals.shown.subTotal);
    fields.tax->Text = money::text(totals.shown.tax);
    fields.tip->Text = money::text(totals.shown.tip);
    fields.grandTotal->Text = money::text(totals.shown.grandTotal);
    fields.taxCaption->Caption = money::rateCaption(QStringLiteral("Tax"), totals.taxRates);
    fields.tipCaption->Caption = money::rateCaption(QStringLiteral("Tip"), totals.tipRates);
}

// Keeps each rate once, in order of first appearance, by exact comparison. Adding 8.25, 8.25 and 6
// leaves 8.25 and 6.
void rptBudgetDetail::Totals::addRates(const QList<double>& taxes, const QList<double>& tips)
{
    for (double rate : taxes)
        if (!taxRates.contains(rate)) taxRates << rate;
    for (double rate : tips)
        if (!tipRates.contains(rate)) tipRates << rate;
}

// Takes each worksheet's shown figures first and adds those, not the exact sums. Worksheets
// showing 10.01 and 20.02 give 30.03. Without worksheets the result is a default Shown.
WorksheetTotals::Shown rptBudgetDetail::Totals::printed() const
{
    WorksheetTotals::Shown sum;
    for (const WorksheetTotals& sheet : worksheets) sum += sheet.shown();
    return sum;
}

// Takes over the category's printed figures and rates but not its worksheets, so the report's
// total is the sum of the category totals on paper.
void rptBudgetDetail::Totals::add(const Totals& category)
{
    shown += category.shown;
    addRates(category.taxRates, category.tipRates);
}

SqlStatement rptBudgetDetail::query() const { return BudgetQueries::worksheetItems(SQLWhere, WorkSheetType); }

} // namespace tavrin::reports
