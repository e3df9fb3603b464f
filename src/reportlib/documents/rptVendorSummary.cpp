/*
 * Builds a crosstab of vendor quotes whose columns become known once the data has been read. The
 * constructor lays out the fixed bands; at the start of a run reportStart reads the quote items,
 * comparison turns them into rows by item, planColumns chooses positions and orientation, and
 * addColumns creates the controls. quotes_, sums_ and columnTotals_ run in parallel with one entry
 * per shown column: printed rows add to the sums and the group footer prints them.
 */
#include "rptVendorSummary.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "Prompt.h"
#include "VendorQueries.h"
#include "WorksheetItemAmount.h"

#include <QLocale>

namespace tavrin::reports {

using namespace kit;

namespace {
const DocumentRegistration rptVendorSummaryRegistration("rptVendorSummary", [] { return std::make_unique<rptVendorSummary>(); });

const char* const kTooManyColumns = "You have more wedding proffesionals than can be displyed on the report.  Some wedding "
                                    "proffesionals will not be shown.";
} // namespace

// The print handlers capture this and read the column vectors when a section prints, so they can
// be set here although the vectors stay empty until reportStart.
rptVendorSummary::rptVendorSummary() : FramedReport(TitlePlace::PageHeader, QStringLiteral("imgLogo"))
{
    pageHeader().Height = 825;
    lblReportName.Height = 360;

    captions_ = &report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"));
    captions_->Height = 1725;
    caption(*captions_, QStringLiteral("lblGuest"), QStringLiteral("Item"), 90, 1350, 2610, 270);

    Section& d = report().Detail();
    d.Height = 330;
    field(d, QStringLiteral("fldItem"), QStringLiteral("Item"), 90, 90, 2520, 270);
    // Totals add the cells as printed, so each is the sum of its column; a blank cell adds nothing.
    d.BeforePrint = [this] {
        for (size_t i = 0; i < quotes_.size(); ++i) sums_[i] += quotes_[i]->Value;
    };

    totals_ = &report().sectionNamed(QStringLiteral("gfDetail"));
    totals_->Height = 360;
    caption(*totals_, QStringLiteral("lblTotal"), QStringLiteral("Total:"), 900, 90, 1620, 270);
    totals_->BeforePrint = [this] {
        for (size_t i = 0; i < columnTotals_.size(); ++i) columnTotals_[i]->Text = sums_[i].value().toString(QLocale());
    };

    logo.Left = 7380, logo.Top = 180, logo.Width = 3330;
}

SqlStatement rptVendorSummary::query() const { return VendorQueries::quoteItems(SQLWhere); }

RowSet rptVendorSummary::comparison(const RowSet& quoteItems)
{
    // Each item's grand total to four decimals, as its worksheet adds it; summed in whole units.
    const QString units = QStringLiteral("GrandTotalUnits");
    RowSet items(quoteItems.fields() + QStringList{units});
    for (int i = 0; i < quoteItems.rowCount(); ++i) {
        const Currency grand = worksheetItemGrandTotal(
            Currency::fromVariant(quoteItems.value(i, QStringLiteral("Price"))), quoteItems.value(i, QStringLiteral("Qty")).toDouble(),
            quoteItems.value(i, QStringLiteral("ItemTax")).toLongLong() != 0,
            quoteItems.value(i, QStringLiteral("ItemTip")).toLongLong() != 0, quoteItems.value(i, QStringLiteral("TaxRate")).toDouble(),
            quoteItems.value(i, QStringLiteral("TipRate")).toDouble());
        // A valid total goes in as a whole number of units, which a double holds exactly up to
        // 2^53, so adding them brings in no rounding. An invalid total keeps its own variant.
        items.append(quoteItems.row(i) + QVariantList{grand.isValid() ? QVariant(double(grand.units())) : grand.toVariant()});
    }
    const RowSet sums = pivot(items, {{QStringLiteral("Item")}, QStringLiteral("Heading"), units});
    RowSet out(sums.fields());
    for (int i = 0; i < sums.rowCount(); ++i) {
        QVariantList row = sums.row(i);
        // Column 0 is the item name. Null cells stay null, so an item without a quote under a
        // heading prints blank and not as zero.
        for (int k = 1; k < row.size(); ++k)
            if (!row[k].isNull()) row[k] = (Currency::fromUnits(1) * row[k].toDouble()).toVariant();
        out.append(std::move(row));
    }
    return out;
}

// Six fields give landscape with left edges from 2970 to 2970 + 5 * 1400 = 9970; nine keep the
// first eight and set columnsLeftOut. A field "Florist-Rose-Hill" gets the caption "Rose-Hill";
// without a hyphen indexOf gives -1, so the whole text stays.
rptVendorSummary::ColumnPlan rptVendorSummary::planColumns(const QStringList& worksheetFields)
{
    ColumnPlan plan;
    const int n = int(worksheetFields.size());
    plan.columnsLeftOut = n > kMostColumns;
    plan.orientation = n > kMostPortrait ? Orientation::Landscape : Orientation::Portrait;
    for (int i = 0; i < n && i < kMostColumns; ++i) {
        const QString& f = worksheetFields[i];
        plan.columns << Column{f.mid(f.indexOf(QLatin1Char('-')) + 1), f, kFirstLeft + kPitch * i};
    }
    return plan;
}

// The items are read on the data's read-only connection and turned into the comparison in
// memory, so the user's database is never written.
void rptVendorSummary::reportStart()
{
    const SqlStatement s = query();
    const RowSet rows = comparison(RowSet::fromQuery(report().databaseFile(), s.text, s.values));
    report().setRows(rows);
    // With no field beyond the item name there is nothing to compare: no controls are added, and
    // the print handlers loop over empty vectors.
    if (rows.fieldCount() <= 1) return;
    const ColumnPlan plan = planColumns(rows.fields().mid(1));
    if (plan.columnsLeftOut) tavrin::prompt().message(QLatin1String(kTooManyColumns), MsgIcon::Information);
    report().PageSettings.Orientation = report().Printer.orientation = plan.orientation;
    // 14400 is the landscape width of the default paper, 15840, less its two side margins of 720.
    // The eighth column ends at 12770 + 1200 = 13970, inside it.
    if (plan.orientation == Orientation::Landscape) lblReportName.Width = lblCriteria.Width = 14400;
    addColumns(plan);
}

void rptVendorSummary::addColumns(const ColumnPlan& plan)
{
    int i = 1;
    for (const Column& c : plan.columns) {
        Label& name = static_cast<Label&>(captions_->add(QStringLiteral("Label"), QStringLiteral("lblVendor%1").arg(i)));
        name.Left = c.left, name.Top = 10, name.Height = 1620, name.Width = kColumnWidth;
        name.Angle = 900;
        name.VerticalAlignment = VAlign::Bottom;
        name.Alignment = HAlign::Centre;
        name.Caption = c.caption;
        name.BottomBorder = true;

        Field& quote = static_cast<Field&>(report().Detail().add(QStringLiteral("Field"), QStringLiteral("txtQuote%1").arg(i)));
        quote.Left = c.left, quote.Top = 90, quote.Width = kColumnWidth;
        quote.Alignment = HAlign::Right;
        // Bound to the full crosstab field, because two worksheet types can share the business
        // name shown in the caption.
        quote.DataField = c.field;
        quote.OutputFormat = QStringLiteral("Currency");
        quotes_.push_back(&quote);

        Field& total = static_cast<Field&>(totals_->add(QStringLiteral("Field"), QStringLiteral("txtTotal%1").arg(i)));
        total.Left = c.left, total.Top = 90, total.Width = kColumnWidth;
        total.TopBorder = true;
        total.Alignment = HAlign::Right;
        total.OutputFormat = QStringLiteral("Currency");
        columnTotals_.push_back(&total);
        ++i;
    }
    // Sized after the loop so that sums_ matches quotes_ and columnTotals_; both print handlers
    // index it without a check.
    sums_.assign(quotes_.size(), ShownTotal());
}

} // namespace tavrin::reports
