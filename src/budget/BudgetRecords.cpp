#include "BudgetRecords.h"
#include "StoredValues.h"

#include <QVariant>

namespace tavrin {

namespace {
bool flag(const QSqlRecord& r, const char* name) { return storedYes(r.value(QLatin1String(name))); }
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
    return line;
}

QString worksheetLinesSql()
{
    return QStringLiteral(
        "SELECT ExpenseItems.Price AS Price, ExpenseItems.Qty AS Qty, ExpenseItems.Tax AS Tax, ExpenseItems.Tip AS Tip, "
        "ExpenseItems.Purchased AS Purchased, "
        "BusinessPartyAssignments.Tax AS TaxRate, BusinessPartyAssignments.Tip AS TipRate "
        "FROM BusinessPartyAssignments INNER JOIN ExpenseItems "
        "ON BusinessPartyAssignments.BusinessAssignmentID = ExpenseItems.BusinessAssignmentID "
        "WHERE BusinessPartyAssignments.CategoryID = ? AND BusinessPartyAssignments.WorksheetType = ? "
        "AND (BusinessPartyAssignments.Selected <> 0) = (? <> 0) ORDER BY ExpenseItems.ItemID");
}

} // namespace tavrin
