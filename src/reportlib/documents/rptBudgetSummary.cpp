/*
 * Sets the budget of each expense category against its cost. Before printing, reportStart() reads
 * the counted items, folds them into one row per category with a column per worksheet kind, and
 * hands those rows to the report. The detail band then picks the cost column that applies, prints
 * the line and adds it to the running totals, which the group footer prints after the last line.
 */
#include "rptBudgetSummary.h"
#include "BudgetMoney.h"
#include "BudgetQueries.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "StoredValues.h"
#include "WorksheetItemAmount.h"

#include <QMap>

namespace tavrin::reports {

using namespace kit;

namespace {
const DocumentRegistration rptBudgetSummaryRegistration("rptBudgetSummary", [] { return std::make_unique<rptBudgetSummary>(); });

// The worksheet kinds are text because the pivot names its columns after the WorksheetType values,
// and the detail band reads the cells by these names.
const QString kBudgetKind = QStringLiteral("0");
const QString kActualCostsKind = QStringLiteral("1");
const QString kQuoteKind = QStringLiteral("2");

// A crosstab cell as an amount: 0 when the column is missing or Null.
Currency cellAmount(const QVariant& cell) { return cell.isValid() && !cell.isNull() ? Currency::fromVariant(cell) : Currency(); }
} // namespace

// Works in two steps: items are summed per worksheet, then each worksheet's shown grand total goes
// into the cell of its category and kind. Two budget worksheets of one category showing 100.00 and
// 50.50 give 150.50 in column "0".
RowSet rptBudgetSummary::crosstab(const RowSet& items)
{
    // Each worksheet counts with the figure its editor shows; a category's cell adds those.
    const auto cellKey = [&items](int i) {
        // The order of flag, category and kind must match the key built from the pivot's rows
        // further down, or the lookup finds nothing.
        return QStringList{items.value(i, QStringLiteral("VendorRequired")).toString(), items.value(i, QStringLiteral("Category")).toString(),
                           items.value(i, QStringLiteral("WorksheetType")).toString()};
    };
    QMap<qlonglong, WorksheetTotals> worksheets;
    QMap<qlonglong, QStringList> cellOfWorksheet;
    RowSet firstLines(items.fields());
    for (int i = 0; i < items.rowCount(); ++i) {
        const qlonglong sheet = items.value(i, QStringLiteral("WorksheetID")).toLongLong();
        worksheets[sheet].add(worksheetItemAmounts(
            Currency::fromVariant(items.value(i, QStringLiteral("Price"))), items.value(i, QStringLiteral("Qty")).toDouble(),
            storedYes(items.value(i, QStringLiteral("Tax"))), storedYes(items.value(i, QStringLiteral("Tip"))),
            items.value(i, QStringLiteral("TaxRate")).toDouble(), items.value(i, QStringLiteral("TipRate")).toDouble()));
        // The first row of a worksheet decides its cell; later rows only add to its sum. This
        // relies on the rows of one worksheet sharing category and kind.
        if (!cellOfWorksheet.contains(sheet)) {
            cellOfWorksheet.insert(sheet, cellKey(i));
            firstLines.append(items.row(i));
        }
    }
    QMap<QStringList, Currency> cells;
    for (auto it = worksheets.cbegin(); it != worksheets.cend(); ++it) cells[cellOfWorksheet.value(it.key())] += it->shown().grandTotal;

    // The crosstab's shape from the pivot; its cells are the sums above, never added in doubles.
    const RowSet shape = pivot(firstLines, {{QStringLiteral("VendorRequired"), QStringLiteral("Category")},
                                            QStringLiteral("WorksheetType"), QStringLiteral("WorksheetID")});
    RowSet out(shape.fields());
    for (int i = 0; i < shape.rowCount(); ++i) {
        QVariantList row = shape.row(i);
        // Columns 0 and 1 are VendorRequired and Category, so the kinds start at 2. The pivot's
        // value merely marks a filled cell and is replaced by the sum; a Null stays Null and is
        // later read as 0.
        for (int k = 2; k < row.size(); ++k)
            if (!row[k].isNull())
                row[k] = cells.value({row[0].toString(), row[1].toString(), shape.fields().at(k)}).toVariant();
        out.append(std::move(row));
    }
    return out;
}

rptBudgetSummary::rptBudgetSummary()
{
    addLongMember(QStringLiteral("PartyID"), PartyID);
    lblReportName.Height = 360;

    Section& h = pageHeader();
    h.Height = 1215;
    caption(h, QStringLiteral("lblPageHeader"), QStringLiteral("Expense Category"), 180, 900, 3330, 270, HAlign::Centre);
    caption(h, QStringLiteral("lblBudget"), QStringLiteral("Budget"), 3510, 900, 2700, 270, HAlign::Centre);
    caption(h, QStringLiteral("Label1"), QStringLiteral("Actual"), 6210, 900, 2520, 270, HAlign::Centre);
    caption(h, QStringLiteral("Label2"), QStringLiteral("Over/(Under)"), 8730, 900, 1890, 270, HAlign::Centre);

    // No field is given to group on: the group is there for its footer, which carries the totals,
    // and its header takes no height.
    report().addGroup(QStringLiteral("ghSummary"), QStringLiteral("gfSummary")).Height = 0;

    Section& d = report().Detail();
    d.Height = 285;
    field(d, QStringLiteral("txtCategory"), QStringLiteral("Category"), 180, 0, 3330, 285, 9);
    cncBudget_ = &field(d, QStringLiteral("cncBudget"), QString(), 3510, 0, 2700, 285, 9, HAlign::Right);
    cncActual_ = &field(d, QStringLiteral("cncActual"), QString(), 6210, 0, 2520, 285, 9, HAlign::Right);
    cncOverUnder_ = &field(d, QStringLiteral("cncOverUnder"), QString(), 8730, 0, 1890, 285, 9, HAlign::Right);
    d.Format = [this] {
        const ActiveReport& r = report();
        if (r.rows().isEmpty()) return;
        // The figure is brought to its shown form before it is subtracted or added up, so
        // differences and totals agree with the printed amounts.
        const Currency budget = shownBudgetFigure(cellAmount(r.Fields(kBudgetKind)));
        // A category that requires a vendor takes its cost from kind "2", the others from kind
        // "1". With 300 in column "1" and 450 in column "2", such a category prints 450 and leaves
        // the 300 out.
        const bool vendor = storedYes(r.Fields(QStringLiteral("VendorRequired")));
        const Currency actual = shownBudgetFigure(cellAmount(r.Fields(vendor ? kQuoteKind : kActualCostsKind)));
        cncBudget_->Text = money::text(budget);
        cncActual_->Text = money::text(actual);
        cncOverUnder_->Text = money::text(actual - budget);
        // The totals grow as lines are formatted, so a line formatted twice would count twice.
        budgetTotal_ += budget;
        actualTotal_ += actual;
    };

    Section& f = report().sectionNamed(QStringLiteral("gfSummary"));
    f.Height = 360;
    caption(f, QStringLiteral("lblTotal"), QStringLiteral("Totals:"), 1170, 45, 2250, 285, HAlign::Right);
    cncBudgetTtl_ = &field(f, QStringLiteral("cncBudgetTtl"), QString(), 3510, 45, 2700, 285, 9, HAlign::Right);
    cncActualTtl_ = &field(f, QStringLiteral("cncActualTtl"), QString(), 6210, 45, 2520, 285, 9, HAlign::Right);
    cncOverUnderTtl_ = &field(f, QStringLiteral("cncOverUnderTtl"), QString(), 8730, 45, 1890, 285, 9, HAlign::Right);
    // Runs after the details, when the totals are complete. Lines of 500 against 650 and 200
    // against 150 differ by 150 and -50; the totals 700 and 800 differ by the same 100.
    f.BeforePrint = [this] {
        cncBudgetTtl_->Text = money::text(budgetTotal_);
        cncActualTtl_->Text = money::text(actualTotal_);
        cncOverUnderTtl_->Text = money::text(actualTotal_ - budgetTotal_);
    };

    logo.Left = 7290, logo.Top = 180, logo.Width = 3330, logo.Height = 450;
}

SqlStatement rptBudgetSummary::query() const { return BudgetQueries::summaryItems(PartyID, SQLWhere); }

// The rows must be set here, before the detail band is formatted, because that band reads the
// crosstab's columns and not those of the query.
void rptBudgetSummary::reportStart()
{
    // Worked out on the document's read-only connection; the user's database is not written.
    report().setRows(crosstab(rowsOf(query())));
    // Comes last because rowsOf() reads through this connection; the crosstab no longer needs it.
    closeOwnConnection();
}

} // namespace tavrin::reports
