/*
 * Turns query rows into worksheet lines and adds them up. worksheetLinesSql() gives its columns
 * the aliases that ItemLine::fromRecord() looks up by name, so the two must change together.
 */
#include "BudgetRecords.h"
#include "StoredValues.h"

#include <QVariant>

namespace tavrin {

namespace {
bool flag(const QSqlRecord& r, const char* name) { return storedYes(r.value(QLatin1String(name))); }
// A missing column or a NULL reads as 0, so a row without TaxRate gives a rate of 0 rather than an
// error.
double number(const QSqlRecord& r, const char* name) { return r.value(QLatin1String(name)).toDouble(); }
} // namespace

ItemLine ItemLine::fromRecord(const QSqlRecord& r)
{
    ItemLine line;
    line.price = Currency::fromVariant(r.value(QStringLiteral("Price")));
    line.qty = number(r, "Qty");
    line.tax = flag(r, "Tax");
    line.tip = flag(r, "Tip");
    line.purchased = flag(r, "Purchased");
    line.taxRate = number(r, "TaxRate");
    line.tipRate = number(r, "TipRate");
    line.worksheetId = long(r.value(QStringLiteral("WorksheetID")).toLongLong());
    return line;
}

// The amounts are worked out once and feed both sums. With lines of 10 and 5 where only the first
// is purchased, totals receives both and purchased receives 10.
void WorksheetLinesSum::add(const ItemLine& line)
{
    const WorksheetItemAmounts amounts = line.amounts();
    totals.add(amounts);
    if (line.purchased) purchased += amounts.grandTotal;
}

WorksheetLinesSum sumOfLines(const QList<ItemLine>& lines)
{
    WorksheetLinesSum sum;
    for (const ItemLine& line : lines) sum.add(line);
    return sum;
}

// Both tables have Tax and Tip columns, hence the aliases for the rates. The Selected test
// compares truth values, so a stored -1 matches a bound 1. A worksheet without items yields no
// row.
QString worksheetLinesSql()
{
    return QStringLiteral(
        "SELECT ExpenseItems.Price AS Price, ExpenseItems.Qty AS Qty, ExpenseItems.Tax AS Tax, ExpenseItems.Tip AS Tip, "
        "ExpenseItems.Purchased AS Purchased, "
        "BusinessPartyAssignments.Tax AS TaxRate, BusinessPartyAssignments.Tip AS TipRate, "
        "BusinessPartyAssignments.BusinessAssignmentID AS WorksheetID "
        "FROM BusinessPartyAssignments INNER JOIN ExpenseItems "
        "ON BusinessPartyAssignments.BusinessAssignmentID = ExpenseItems.BusinessAssignmentID "
        "WHERE BusinessPartyAssignments.CategoryID = ? AND BusinessPartyAssignments.WorksheetType = ? "
        "AND (BusinessPartyAssignments.Selected <> 0) = (? <> 0) "
        "ORDER BY BusinessPartyAssignments.BusinessAssignmentID, ExpenseItems.ItemID");
}

} // namespace tavrin
