/*
 * Loads the result of one SELECT into memory and serves it to a table view, turning each accepted
 * edit into an UPDATE. refresh() runs the statement and swaps the new rows in, and data() answers
 * from those rows. Edits from the view come through setData() and edits from code through
 * setValue(); both end in write(), which changes the row in memory only after the database has
 * taken the value. The totals row is no record, just one extra row number after the last, so code
 * that indexes rows_ has to rule it out first. setUpdateTable() has to come before the first
 * write, and attach() after the columns are known.
 */
#include "RecordGridModel.h"
#include "CDBConnection.h"
#include "CellFormat.h"
#include "Currency.h"
#include "GridDelegates.h"
#include "Prompt.h"
#include "StoredValues.h"

#include <QFont>
#include <QPalette>
#include <QTableView>

namespace tavrin {

namespace {
// Null and the empty text are the same blank cell; a commit of it writes nothing.
bool sameValue(const QVariant& a, const QVariant& b)
{
    const bool aBlank = a.isNull() || a.toString().isEmpty();
    const bool bBlank = b.isNull() || b.toString().isEmpty();
    if (aBlank || bBlank) return aBlank == bBlank;
    // An editor may hand back text where the row holds a number: 5 and "5" count as the same
    // through their texts. A blank and "0" have already been told apart above.
    return a == b || a.toString() == b.toString();
}
} // namespace

RecordGridModel::RecordGridModel(CDBConnection& cnn, QObject* parent) : QAbstractTableModel(parent), cnn_(cnn) {}

// The two key lists are read in step by write(), so `keyColumns`, when given, needs an entry for
// each key field. The key fields must be among the fields of the statement, but need not be shown
// as columns.
void RecordGridModel::setUpdateTable(const QString& table, const QStringList& keyFields, const QStringList& keyColumns)
{
    table_ = table;
    keyFields_ = keyFields;
    keyColumns_ = keyColumns.isEmpty() ? keyFields : keyColumns;
}

void RecordGridModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    columns_ = columns;
    // From now on refresh() keeps these columns instead of making its own from the statement.
    declaredColumns_ = true;
    findFields();
    endResetModel();
}

void RecordGridModel::setTotalsRow(bool on, const QString& label)
{
    // The row count changes with the totals row, hence a full reset rather than a dataChanged.
    beginResetModel();
    totals_ = on;
    totalsLabel_ = label;
    endResetModel();
}

void RecordGridModel::setQuery(const QString& sql, const QVariantList& values)
{
    sql_ = sql;
    values_ = values;
    refresh();
}

void RecordGridModel::refresh()
{
    // The new rows are gathered apart from the model. If the query throws, the old rows stay in
    // place and no reset has been started that would be left open.
    QList<QSqlRecord> rows;
    QSqlQuery q = cnn_.query(sql_, values_);
    // Taken before the first row is read, so a result without rows still gives its columns.
    const QSqlRecord shape = q.record();
    while (q.next()) {
        QSqlRecord row = q.record();
        // The derived values go into this copy of the record. The fields of the query have to keep
        // their places in it, because findFields() works out positions from `shape`, which is
        // taken before this step.
        if (derive_) derive_(row);
        rows.append(row);
    }
    q.finish();

    beginResetModel();
    rows_ = rows;
    shape_ = shape;
    if (!declaredColumns_) {
        columns_.clear();
        for (int i = 0; i < shape.count(); ++i) {
            GridColumn column;
            column.name = shape.fieldName(i);
            columns_.append(column);
        }
    }
    // Has to follow both the new shape and the new columns, and come before the reset ends, since
    // views read cells as soon as it does.
    findFields();
    endResetModel();
}

// A value looked up by name costs a search of the row's fields at every call, and a grid
// asks for thousands when it sizes its columns; every row has the query's columns in place.
void RecordGridModel::findFields()
{
    fields_.clear();
    for (const GridColumn& column : columns_) fields_.append(shape_.indexOf(column.name));
}

QVariant RecordGridModel::stored(int row, int column) const
{
    // A column missing from the query has place -1 and is looked up by name in the row itself,
    // which finds a field that derive_ has added.
    const int field = fields_.value(column, -1);
    return field >= 0 ? rows_[row].value(field) : rows_[row].value(columns_[column].name);
}

int RecordGridModel::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant RecordGridModel::value(int row, const QString& name) const
{
    // The totals row lies at recordCount(), so it gives an invalid value here too, as does a row
    // of -1.
    if (row < 0 || row >= recordCount()) return {};
    return rows_[row].value(name);
}

// Goes through all the records at each call, and data() calls it whenever the cell's text is asked
// for. A name that isn't a shown column gives an invalid value.
QVariant RecordGridModel::total(const QString& name) const
{
    const int c = columnIndex(name);
    if (c < 0) return {};
    // Money adds its rows as they are shown; a price is shown with every decimal it holds.
    if (columns_[c].kind == ValueKind::Money) {
        ShownTotal sum;
        for (const QSqlRecord& r : rows_) sum += r.value(name);
        return sum.value().toVariant();
    }
    if (columns_[c].kind == ValueKind::Price) {
        Currency sum;
        for (const QSqlRecord& r : rows_) sum += Currency::fromVariant(r.value(name));
        return sum.toVariant();
    }
    double sum = 0;
    // A null or unreadable value counts as 0.
    for (const QSqlRecord& r : rows_) sum += r.value(name).toDouble();
    return sum;
}

bool RecordGridModel::setValue(int row, const QString& name, const QVariant& stored)
{
    const int c = columnIndex(name);
    if (c < 0 || row < 0 || row >= recordCount() || !columns_[c].writable) return false;
    return write(row, columns_[c], stored);
}

// Writes to the database first and touches the row in memory after, so a refused or failed write
// leaves the grid showing the old value. Neither setData() nor setValue() changes rows_ by itself.
bool RecordGridModel::write(int row, const GridColumn& column, const QVariant& stored)
{
    const QString table = column.table.isEmpty() ? table_ : column.table;
    QStringList where;
    // The bound values follow the order of the placeholders: the new value first, then the keys.
    // With keys a and b the statement ends in "SET c = ? WHERE a = ? AND b = ?" and takes three
    // values. The keys are read from the row before it changes, so editing a key column still
    // finds the record by its old key.
    QVariantList values{stored};
    for (int k = 0; k < keyFields_.size(); ++k) {
        where << quotedName(keyColumns_[k]) + QStringLiteral(" = ?");
        values << rows_[row].value(keyFields_[k]);
    }
    try {
        // A name kept unique is refused as adding it would be, however the cell is written.
        if (column.takenName) {
            // Run inside the try, so a DbError thrown by the check is reported like one from the
            // UPDATE. An empty text means the name is free.
            const QString refusal = column.takenName(row, stored.toString());
            if (!refusal.isEmpty()) {
                prompt().message(refusal, MsgIcon::Warning);
                return false;
            }
        }
        // The three parts are filled in by a single arg() call, so a "%1" or "%2" inside a name is
        // not taken for a placeholder.
        cnn_.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                         .arg(quotedName(table), quotedName(column.storedColumn()), where.join(QStringLiteral(" AND "))),
                     values);
    } catch (const DbError& error) {
        reportFailure(error, row, column.name);
        return false;
    }
    // Just this one field changes. derive_ isn't run again, so figures worked out from it keep
    // their values until the next refresh().
    rows_[row].setValue(column.name, stored);
    const int c = columnIndex(column.name);
    emit dataChanged(index(row, c), index(row, c));
    // The sum is not stored anywhere; the signal makes the view ask for it again.
    if (totals_ && column.summed) emit dataChanged(index(recordCount(), c), index(recordCount(), c));
    // Sent last, so a listener that reads value() or total() gets the new figures.
    emit cellWritten(row, column.name);
    return true;
}

void RecordGridModel::reportFailure(const DbError& error, int row, const QString& name)
{
    // A handler takes the place of the message box altogether, and write() returns false either
    // way.
    if (errorHandler_) {
        errorHandler_(error, row, name);
        return;
    }
    prompt().message(QStringLiteral("An unexpected error has occurred in ") + errorPlace_ + QStringLiteral(": ") +
                         error.text,
                     MsgIcon::Critical);
}

int RecordGridModel::rowCount(const QModelIndex& parent) const
{
    // With three records and totals on, the count is 4 and the totals row is number 3. Cells have
    // no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : recordCount() + (totals_ ? 1 : 0);
}

int RecordGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QString RecordGridModel::choiceText(const GridColumn& column, const QVariant& stored) const
{
    // Values of different types, such as 1 and "1", are matched by their texts. A null is kept out
    // of that comparison, or it would match a choice whose value is the empty text. A value not in
    // the list is shown as it is stored.
    for (const auto& [text, value] : column.choices)
        if (value == stored || (value.isValid() && !stored.isNull() && value.toString() == stored.toString())) return text;
    return stored.toString();
}

void RecordGridModel::addChoice(const QString& name, const QString& text, const QVariant& value)
{
    const int index = columnIndex(name);
    if (index < 0) return;
    columns_[index].choices.append({text, value});
    emit dataChanged(this->index(0, index), this->index(rowCount() - 1, index));
}

void RecordGridModel::setColumnLook(const QString& name, const CellLook& look)
{
    // Kept even while no such column is shown. data() finds the look by the column's exact name,
    // so the case of the letters matters here, unlike in columnIndex().
    looks_.insert(name, look);
    const int column = columnIndex(name);
    if (column >= 0 && recordCount() > 0) emit dataChanged(index(0, column), index(recordCount() - 1, column));
}

void RecordGridModel::clearColumnLooks()
{
    if (looks_.isEmpty()) return;
    looks_.clear();
    if (recordCount() > 0) emit dataChanged(index(0, 0), index(recordCount() - 1, columnCount() - 1));
}

// Three layers are tried in turn: a look set for the column, then the totals row, then the
// defaults of the column's kind. A look that leaves a role unset falls through, so a column with
// just a font set still aligns its numbers to the right.
QVariant RecordGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const GridColumn& column = columns_[index.column()];
    if (!isTotalsRow(index.row())) {
        if (const auto look = looks_.find(column.name); look != looks_.end()) {
            if (role == Qt::FontRole && look->font) return *look->font;
            if (role == Qt::ForegroundRole && look->textColour) return *look->textColour;
            if (role == Qt::TextAlignmentRole && look->alignment) return int(*look->alignment);
        }
    }
    if (isTotalsRow(index.row())) {
        if (role == Qt::FontRole && shadeReadOnly_) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        if (role == Qt::BackgroundRole && shadeReadOnly_) return QPalette().button();
        if (role == Qt::TextAlignmentRole && column.summed) return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        // A sum of prices is shown in the Money format, and sums of other kinds as plain numbers.
        if (column.summed) return formatCell(column.kind == ValueKind::Money || column.kind == ValueKind::Price ? ValueKind::Money : ValueKind::Number,
                                             total(column.name));
        // Reached only for columns that aren't summed, so a summed label column shows its sum and
        // no label. A label column that isn't shown gives -1, which matches no cell.
        const int labelColumn = totalsLabelColumn_.isEmpty() ? 0 : columnIndex(totalsLabelColumn_);
        return index.column() == labelColumn ? QVariant(totalsLabel_) : QVariant();
    }
    switch (role) {
    case Qt::EditRole:
        // Editors get the raw stored value, not the formatted text or the wording of a choice.
        return stored(index.row(), index.column());
    case Qt::DisplayRole:
        if (column.kind == ValueKind::Bool) return QString();   // a tick, not a text: its value is not read
        if (column.kind == ValueKind::Choice) return choiceText(column, stored(index.row(), index.column()));
        return formatCell(column.kind, stored(index.row(), index.column()));
    case Qt::CheckStateRole:
        if (column.kind == ValueKind::Bool) return storedYes(stored(index.row(), index.column())) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        if (shadeReadOnly_ && !column.writable) return QPalette().button();
        return {};
    case Qt::TextAlignmentRole:
        if (column.kind == ValueKind::Money || column.kind == ValueKind::Price || column.kind == ValueKind::Number ||
            column.kind == ValueKind::Int)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

bool RecordGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || isTotalsRow(index.row())) return false;
    const GridColumn& column = columns_[index.column()];
    if (!column.writable) return false;
    // A tick arrives under its own role and is stored as 1 or 0. Qt::Checked is 2, so the incoming
    // number can't be stored directly.
    if (column.kind == ValueKind::Bool) {
        if (role != Qt::CheckStateRole) return false;
        return write(index.row(), column, value.toInt() == Qt::Checked ? 1 : 0);
    }
    if (role != Qt::EditRole) return false;
    // Answers true without an UPDATE, so leaving an editor unchanged sends no cellWritten either.
    if (sameValue(value, rows_[index.row()].value(column.name))) return true;   // nothing changed
    return write(index.row(), column, value);
}

Qt::ItemFlags RecordGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isTotalsRow(index.row())) return f;
    const GridColumn& column = columns_[index.column()];
    if (column.kind == ValueKind::Bool) {
        // Checkable but not editable: a click flips the tick and no text editor opens over it.
        if (column.writable) f |= Qt::ItemIsUserCheckable;
    } else if (column.writable) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

QVariant RecordGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].headerText();
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) return int(headingAlignment_);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return {};   // a row selector, not a row number
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool RecordGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // The headings share one alignment (a grid fitted to its width wraps them all).
    if (orientation != Qt::Horizontal || role != Qt::TextAlignmentRole) return false;
    headingAlignment_ = Qt::Alignment(value.toInt());
    emit headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

void RecordGridModel::attach(QTableView* view)
{
    // The model goes in first because the view has no columns to hide until then. Hiding and
    // delegates are set just for the columns present now, so a later change of columns needs
    // another attach().
    view->setModel(this);
    for (int c = 0; c < columns_.size(); ++c) {
        view->setColumnHidden(c, columns_[c].hidden);
        // Without a delegate for its kind, a column keeps the one the view already uses.
        if (QAbstractItemDelegate* d = makeDelegate(columns_[c], view)) view->setItemDelegateForColumn(c, d);
    }
}

} // namespace tavrin
