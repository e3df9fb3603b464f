#include "ImportGridModel.h"
#include "ImportGrid.h"

#include <QComboBox>
#include <QFont>

namespace tavrin {

ImportGridModel::ImportGridModel(ImportGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), shownColumns_(qMax(0, grid.columnCount() - 1))
{
}

int ImportGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : qMax(0, grid_.rowCount() - 1);
}

int ImportGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownColumns_;
}

QVariant ImportGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int row = gridRow(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) return grid_.cell(row, gridColumn(index.column()));
    if (role == Qt::FontRole && (row == 1 || (row == 2 && grid_.firstRowNames()))) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

bool ImportGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int row = gridRow(index.row()), column = gridColumn(index.column());
    grid_.setCell(row, column, value.toString());
    // Every commit runs the checks, an unchanged one too: a declined question comes again.
    // They may add columns at the right and rewrite other rows, never add or take rows, so the
    // views are told of just that and keep their place, widths and current cell.
    const int rowsBefore = grid_.rowCount();
    grid_.cellEdited(row, column);
    if (grid_.rowCount() != rowsBefore) {
        reload();
        return true;
    }
    const int columns = qMax(0, grid_.columnCount() - 1);
    if (columns > shownColumns_) {
        beginInsertColumns({}, shownColumns_, columns - 1);
        shownColumns_ = columns;
        endInsertColumns();
    }
    if (rowCount() > 0 && shownColumns_ > 0) emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, shownColumns_ - 1));
    return true;
}

QVariant ImportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return grid_.cell(0, gridColumn(section));
    return grid_.cell(gridRow(section), 0);
}

Qt::ItemFlags ImportGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

void ImportGridModel::reload()
{
    beginResetModel();
    shownColumns_ = qMax(0, grid_.columnCount() - 1);
    endResetModel();
}

void ImportSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex current = currentIndex();
    const int lastColumn = model() ? model()->columnCount() - 1 : -1;
    if (current.isValid() && current.row() == 0 && current.column() == 0 && !selection.isEmpty()
        && selection.last().right() == lastColumn)
        return;
    QItemSelectionModel::select(selection, command);
}

MappingDelegate::MappingDelegate(const ImportGrid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

QWidget* MappingDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.row() != 0) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->addItems(grid_.mappingChoices(ImportGridModel::gridColumn(index.column())));
    connect(combo, &QComboBox::activated, this, [this, combo] {
        auto* self = const_cast<MappingDelegate*>(this);
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

void MappingDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentIndex(qMax(0, combo->findText(index.data(Qt::EditRole).toString())));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void MappingDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace tavrin
