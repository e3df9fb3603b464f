#include "WorksheetItemsModel.h"
#include "CellFormat.h"
#include "GridDelegates.h"
#include "WorksheetItemWrites.h"
#include "WorksheetSession.h"

#include <QPalette>

namespace tavrin {

namespace {
const QString kUnitPrice = QStringLiteral("UnitPrice");
const QString kQty = QStringLiteral("Qty");
const QString kTotal = QStringLiteral("Total");
} // namespace

namespace {
QList<QPair<QString, QVariant>> paidByChoices(const QStringList& names)
{
    QList<QPair<QString, QVariant>> choices;
    for (const QString& name : names) choices.append({name, name});
    return choices;
}

std::optional<QVariant> paidByTyped(const QString& typed) { return typed.isEmpty() ? QVariant() : QVariant(typed); }
} // namespace

QAbstractItemDelegate* WorksheetItemsModel::paidByDelegate(const QStringList& names, QObject* parent)
{
    return new EditableChoiceDelegate(paidByChoices(names), paidByTyped, parent);
}

WorksheetItemsModel::WorksheetItemsModel(CDBConnection& cnn, bool withPurchased, const QStringList& paidByNames, QObject* parent)
    : RecordGridModel(cnn, parent), db_(cnn), withPurchased_(withPurchased)
{
    setUpdateTable(QStringLiteral("ExpenseItems"), {QStringLiteral("ItemID")});
    QList<GridColumn> columns{
        {.name = QStringLiteral("ItemID"), .kind = ValueKind::Int, .hidden = true},
        {.name = QStringLiteral("BusinessAssignmentID"), .kind = ValueKind::Int, .hidden = true},
        {.name = QStringLiteral("Tax"), .header = QStringLiteral("Tax"), .kind = ValueKind::Bool, .writable = true},
        {.name = QStringLiteral("Tip"), .header = QStringLiteral("Tip"), .kind = ValueKind::Bool, .writable = true},
        {.name = QStringLiteral("Item"), .header = QStringLiteral("Item"), .writable = true,
         .takenName = [this](int row, const QString& typed) {
             return WorksheetItemWrites(db_).renameRefusal(worksheetId_, long(value(row, QStringLiteral("ItemID")).toLongLong()), typed);
         }},
        {.name = QStringLiteral("Description"), .header = QStringLiteral("Description"), .writable = true},
        {.name = kUnitPrice, .header = QStringLiteral("Unit Price"), .kind = ValueKind::Money, .writable = true,
         .column = QStringLiteral("Price")},
        {.name = kQty, .header = QStringLiteral("Qty."), .kind = ValueKind::Number, .writable = true},
        {.name = kTotal, .header = QStringLiteral("Total"), .kind = ValueKind::Money},
        {.name = QStringLiteral("PaidBy"), .header = QStringLiteral("Paid By"), .kind = ValueKind::Choice, .writable = true,
         .choices = paidByChoices(paidByNames), .typed = paidByTyped},
    };
    if (withPurchased_)
        columns.append({.name = QStringLiteral("Purchased"), .header = QStringLiteral("Purchased"), .kind = ValueKind::Bool,
                        .writable = true});
    setColumns(columns);
    setShadeReadOnly(true);
    setErrorPlace(QStringLiteral("frmQuote.vsfItems"));
}

void WorksheetItemsModel::load(long worksheetId)
{
    worksheetId_ = worksheetId;
    setQuery(WorksheetSession::itemsSql(), {qlonglong(worksheetId)});
}

Currency WorksheetItemsModel::lineTotal(int row) const
{
    return worksheetItemAmounts(Currency::fromVariant(value(row, kUnitPrice)), value(row, kQty).toDouble(), false, false, 0, 0)
        .total;
}

bool WorksheetItemsModel::moneyFits(const QModelIndex& index, const QVariant& value, int role) const
{
    const GridColumn& column = columnAt(index.column());
    static const QStringList moneyColumns{kUnitPrice, kQty, QStringLiteral("Tax"), QStringLiteral("Tip"),
                                          QStringLiteral("Purchased")};
    if (!moneyCheck_ || index.row() >= recordCount() || !moneyColumns.contains(column.name)) return true;
    QVariant stored = value;
    if (column.kind == ValueKind::Bool) {
        if (role != Qt::CheckStateRole) return true;
        stored = value.toInt() == Qt::Checked ? 1 : 0;
    } else if (role != Qt::EditRole) {
        return true;
    } else if (value.isNull() || value.toString().trimmed().isEmpty()) {
        stored = 0;
    }
    return moneyCheck_(this->value(index.row(), QStringLiteral("ItemID")), column.storedColumn(), stored);
}

QList<ItemLine> WorksheetItemsModel::lines() const
{
    QList<ItemLine> result;
    for (int row = 0; row < recordCount(); ++row) {
        ItemLine line;
        line.price = Currency::fromVariant(value(row, kUnitPrice));
        line.qty = value(row, kQty).toDouble();
        line.tax = value(row, QStringLiteral("Tax")).toLongLong() != 0;
        line.tip = value(row, QStringLiteral("Tip")).toLongLong() != 0;
        line.purchased = value(row, QStringLiteral("Purchased")).toLongLong() != 0;
        result.append(line);
    }
    return result;
}

int WorksheetItemsModel::rowOfItem(const QString& item) const
{
    for (int row = 0; row < recordCount(); ++row)
        if (value(row, QStringLiteral("Item")).toString().compare(item, Qt::CaseInsensitive) == 0) return row;
    return -1;
}

QVariant WorksheetItemsModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && index.row() < recordCount() && columnAt(index.column()).name == kTotal) {
        if (role == Qt::DisplayRole) return formatCell(ValueKind::Money, lineTotal(index.row()).toVariant());
        if (role == Qt::EditRole) return lineTotal(index.row()).toVariant();
        if (role == Qt::ForegroundRole) return QPalette().buttonText();
    }
    return RecordGridModel::data(index, role);
}

bool WorksheetItemsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.isValid() && !moneyFits(index, value, role)) return false;
    if (index.isValid() && role == Qt::EditRole) {
        const QString& name = columnAt(index.column()).name;
        const bool blank = value.isNull() || value.toString().trimmed().isEmpty();
        if (blank && (name == kUnitPrice || name == kQty)) {
            const bool stored = RecordGridModel::setData(index, QVariant(0), role);
            if (stored) emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
            return stored;
        }
    }
    const bool stored = RecordGridModel::setData(index, value, role);
    if (stored && index.isValid()) emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return stored;
}

} // namespace tavrin
