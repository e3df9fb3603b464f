/*
 * Feeds the items grid and stores its edits cell by cell, holding back what was typed while the
 * write lock cannot be had. An edit enters setData(), which asks the write gate, then the money
 * check, and then hands the value to RecordGridModel. With the gate shut, the typed value goes
 * into kept_; data() and the price and quantity in lines() look there before the stored value, so
 * grid and totals agree. writeKept() later sends the kept values through setData() again.
 */
#include "WorksheetItemsModel.h"
#include "CellFormat.h"
#include "GridDelegates.h"
#include "WorksheetItemWrites.h"
#include "WorksheetSession.h"

#include <QPalette>

#include <utility>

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

// Fills the optional for every input, so no typed name is turned away here: empty text becomes a
// null value, and spaces alone still count as a name.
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
    // UnitPrice is the query's alias for the stored column Price, hence its separate storage name.
    // Total is not writable because it is worked out from price and quantity.
    QList<GridColumn> columns{
        {.name = QStringLiteral("ItemID"), .kind = ValueKind::Int, .hidden = true},
        {.name = QStringLiteral("BusinessAssignmentID"), .kind = ValueKind::Int, .hidden = true},
        {.name = QStringLiteral("Tax"), .header = QStringLiteral("Tax"), .kind = ValueKind::Bool, .writable = true},
        {.name = QStringLiteral("Tip"), .header = QStringLiteral("Tip"), .kind = ValueKind::Bool, .writable = true},
        {.name = QStringLiteral("Item"), .header = QStringLiteral("Item"), .writable = true,
         .takenName = [this](int row, const QString& typed) {
             // Runs when a name is checked, not when the columns are built, so worksheetId_ is the
             // worksheet last loaded. The row's ItemID goes along so that an item does not clash
             // with itself.
             return WorksheetItemWrites(db_).renameRefusal(worksheetId_, long(value(row, QStringLiteral("ItemID")).toLongLong()), typed);
         }},
        {.name = QStringLiteral("Description"), .header = QStringLiteral("Description"), .writable = true},
        {.name = kUnitPrice, .header = QStringLiteral("Unit Price"), .kind = ValueKind::Price, .writable = true,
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

QVariant WorksheetItemsModel::shown(int row, const QString& name) const
{
    // Kept entries go by ItemID and not by row number, so they still find their item when the rows
    // change order.
    const auto kept = kept_.constFind({value(row, QStringLiteral("ItemID")).toLongLong(), name});
    return kept != kept_.cend() ? kept.value() : value(row, name);
}

Currency WorksheetItemsModel::lineTotal(int row) const
{
    // Works from the shown values: a kept price of 12.50 with a quantity of 3 gives 37.50 before
    // the price is stored. Tax and tip are switched off, as the column is quantity times price
    // only.
    return worksheetItemAmounts(Currency::fromVariant(shown(row, kUnitPrice)), shown(row, kQty).toDouble(), false, false, 0, 0)
        .total;
}

bool WorksheetItemsModel::writeKept()
{
    if (kept_.isEmpty()) return true;
    // Asked before anything is taken out of kept_, so a shut gate leaves the waiting entries as
    // they were.
    if (writeGate_ && !writeGate_()) return false;
    // kept_ is emptied first because setData() calls writeKept() in turn; the inner call then
    // finds nothing and returns at once. If the gate shuts again midway, setData() puts the entry
    // back.
    const auto kept = std::exchange(kept_, {});
    bool written = true;
    // In the && below setData() stands before `written`, so one refused entry does not keep the
    // others from being tried.
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        int row = 0;
        while (row < recordCount() && value(row, QStringLiteral("ItemID")).toLongLong() != it.key().first) ++row;
        const int column = columnIndex(it.key().second);
        if (row == recordCount() || column < 0) continue;   // the item is gone
        // A refusal (a name taken, money beyond what it holds) is told; the stored value shows again.
        written = setData(index(row, column), it.value(), Qt::EditRole) && written;
    }
    return written;
}

// Turns an entry into the value that would be stored and puts that to the money check. Columns
// without bearing on money, and roles other than the one that edits the column, pass without being
// asked about.
bool WorksheetItemsModel::moneyFits(const QModelIndex& index, const QVariant& value, int role) const
{
    const GridColumn& column = columnAt(index.column());
    // These are grid names, UnitPrice among them; the check itself is given the stored name,
    // Price.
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
        // Has to agree with setData(), which stores 0 for a blank price or quantity.
        stored = 0;
    }
    return moneyCheck_(this->value(index.row(), QStringLiteral("ItemID")), column.storedColumn(), stored);
}

QList<ItemLine> WorksheetItemsModel::lines() const
{
    QList<ItemLine> result;
    for (int row = 0; row < recordCount(); ++row) {
        ItemLine line;
        line.price = Currency::fromVariant(shown(row, kUnitPrice));
        line.qty = shown(row, kQty).toDouble();
        // The flags are read as stored, without a look into kept_: a click on a check box is
        // refused while the gate is shut, never held back.
        line.tax = value(row, QStringLiteral("Tax")).toLongLong() != 0;
        line.tip = value(row, QStringLiteral("Tip")).toLongLong() != 0;
        line.purchased = value(row, QStringLiteral("Purchased")).toLongLong() != 0;
        result.append(line);
    }
    return result;
}

// Compares the stored names, so a rename still waiting in kept_ is not found under its new name.
int WorksheetItemsModel::rowOfItem(const QString& item) const
{
    for (int row = 0; row < recordCount(); ++row)
        if (value(row, QStringLiteral("Item")).toString().compare(item, Qt::CaseInsensitive) == 0) return row;
    return -1;
}

QVariant WorksheetItemsModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && index.row() < recordCount() && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        const GridColumn& column = columnAt(index.column());
        const auto kept = kept_.constFind({value(index.row(), QStringLiteral("ItemID")).toLongLong(), column.name});
        if (kept != kept_.cend()) {
            // A choice is shown as the text that was typed; other kinds go through formatCell()
            // for display, while the editor gets the raw entry back.
            if (role == Qt::EditRole || column.kind == ValueKind::Choice) return kept.value();
            return formatCell(column.kind, kept.value());
        }
    }
    // The query's own Total is passed over in favour of lineTotal(), so that the cell also follows
    // a price or quantity not yet written.
    if (index.isValid() && index.row() < recordCount() && columnAt(index.column()).name == kTotal) {
        if (role == Qt::DisplayRole) return formatCell(ValueKind::Money, lineTotal(index.row()).toVariant());
        if (role == Qt::EditRole) return lineTotal(index.row()).toVariant();
        if (role == Qt::ForegroundRole) return QPalette().buttonText();
    }
    return RecordGridModel::data(index, role);
}

bool WorksheetItemsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Without a gate, or on a cell the user cannot change, nothing is ever kept and the entry goes
    // straight to the checks below.
    if (writeGate_ && index.isValid() && index.row() < recordCount() && (flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) {
        const QString& name = columnAt(index.column()).name;
        const std::pair key{this->value(index.row(), QStringLiteral("ItemID")).toLongLong(), name};
        const QVariant stored = this->value(index.row(), name);
        // Null and empty text are told apart: emptying a cell from "" to null counts as a change
        // although both read as "".
        const bool unchanged = role == Qt::EditRole && value.isNull() == stored.isNull() && value.toString() == stored.toString();
        if (unchanged) {
            // Nothing to write, so no lock to wait for; a kept entry is given up.
            if (kept_.remove(key)) emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
        } else if (!writeGate_()) {
            // What was typed stays in its cell, to be written once the lock can be had; a click
            // on a check box is simply not taken.
            if (role != Qt::EditRole) return false;
            // Answers true although nothing is stored yet, so the view accepts the entry;
            // holdsKept() tells that it is still waiting.
            kept_.insert(key, value);
            emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
            return true;
        } else {
            // The older entry for this cell goes first, or writeKept() would write outdated text
            // ahead of the new value. If another kept cell is refused, the new value is not stored
            // either.
            kept_.remove(key);
            if (!writeKept()) return false;
        }
    }
    if (index.isValid() && !moneyFits(index, value, role)) return false;
    if (index.isValid() && role == Qt::EditRole) {
        const QString& name = columnAt(index.column()).name;
        const bool blank = value.isNull() || value.toString().trimmed().isEmpty();
        // Spaces alone count as blank too. Storing 0 and not an empty value keeps the line
        // countable in the totals.
        if (blank && (name == kUnitPrice || name == kQty)) {
            const bool stored = RecordGridModel::setData(index, QVariant(0), role);
            if (stored) emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
            return stored;
        }
    }
    const bool stored = RecordGridModel::setData(index, value, role);
    // The whole row is announced, not just the edited cell, because Total changes along with price
    // and quantity.
    if (stored && index.isValid()) emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return stored;
}

} // namespace tavrin
