#include "ImportGridModel.h"
#include "GridDelegates.h"
#include "ImportGrid.h"
#include "ListHelpers.h"
#include "TextFile.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QFont>
#include <QKeyEvent>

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
    if (role == Qt::EditRole) return grid_.cell(row, gridColumn(index.column()));
    if (role == Qt::DisplayRole) return lineBreaksReplaced(grid_.cell(row, gridColumn(index.column())), QStringLiteral("\n"));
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
    // The file's own column taking its target over from a column a split added: that one goes,
    // before any question is asked.
    if (const int added = row == 1 ? grid_.columnTakenOver(column) : -1; added >= 0) {
        beginRemoveColumns({}, added - 1, added - 1);
        grid_.takeOverAddedColumn(column);
        --shownColumns_;
        endRemoveColumns();
    }
    // Every commit runs the checks, an unchanged one too: a declined question comes again.
    // They may add columns at the right and rewrite other rows, never add or take rows, so the
    // views are told of just that and keep their place, widths and current cell.
    const int rowsBefore = grid_.rowCount();
    const bool split = grid_.cellEdited(row, column);
    if (grid_.rowCount() != rowsBefore) {
        reload();
    } else {
        const int columns = qMax(0, grid_.columnCount() - 1);
        if (columns > shownColumns_) {
            beginInsertColumns({}, shownColumns_, columns - 1);
            shownColumns_ = columns;
            endInsertColumns();
        }
        if (rowCount() > 0 && shownColumns_ > 0) emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, shownColumns_ - 1));
    }
    if (split) emit namesSplit();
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

MappingCombo::MappingCombo(QWidget* parent) : QComboBox(parent)
{
    view()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this] {
        // A closed box reports its arrow keys and wheel as activations too: only the list's count.
        if (!listJustClosed_) return;
        listJustClosed_ = false;
        if (chosenFromList) chosenFromList();
    });
}

void MappingCombo::showPopup()
{
    listJustClosed_ = false;
    QComboBox::showPopup();
}

void MappingCombo::hidePopup()
{
    // The list reports the entry chosen right after it has closed.
    listJustClosed_ = true;
    QComboBox::hidePopup();
}

bool MappingCombo::typeAhead(QKeyEvent* event)
{
    const QString text = event->text();
    // Shift pressed for a capital (or any modifier alone) is no part of the search.
    if (isModifierKey(event->key())) return false;
    // Space opens a closed list unless it continues what was typed ("Last Name").
    if (event->key() == Qt::Key_Space && typed_.isEmpty()) return false;
    if (event->key() == Qt::Key_Backspace) {
        if (typed_.isEmpty()) return true;
        typed_.chop(1);
    } else if (!text.isEmpty() && text.at(0).isPrint()
               && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (typed_.isEmpty()) beforeSearch_ = currentIndex();
        typed_ += text;
    } else {
        typed_.clear();
        return false;
    }
    int found = -1;
    for (int i = 0; i < count() && !typed_.isEmpty(); ++i)
        if (itemText(i).startsWith(typed_, Qt::CaseInsensitive)) {
            found = i;
            break;
        }
    // Every key counts: a text that begins no target marks nothing and leaves the cell as it
    // was before the search, until Backspace takes the search back to a text that does.
    if (view()->isVisible()) {
        if (found < 0 && typed_.isEmpty()) found = beforeSearch_;
        view()->setCurrentIndex(found < 0 ? QModelIndex() : model()->index(found, modelColumn()));
        if (found < 0) view()->clearSelection();
    } else {
        setCurrentIndex(found < 0 ? beforeSearch_ : found);
    }
    return true;
}

void MappingCombo::keyPressEvent(QKeyEvent* event)
{
    listJustClosed_ = false;
    if (!typeAhead(event)) QComboBox::keyPressEvent(event);
}

void MappingCombo::wheelEvent(QWheelEvent* event)
{
    listJustClosed_ = false;
    QComboBox::wheelEvent(event);
}

bool MappingCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter with no target marked closes the list and ends the edit, the cell as it was.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !view()->currentIndex().isValid()) {
            QComboBox::hidePopup();
            if (chosenFromList) chosenFromList();
            return true;
        }
        if (typeAhead(static_cast<QKeyEvent*>(event))) return true;
    }
    return QComboBox::eventFilter(watched, event);
}

MappingDelegate::MappingDelegate(const ImportGrid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid)
{
    // A question asked while a cell is committed takes the focus, and the window manager gives
    // it back only after the editor has gone, at once or a moment later: the keys go on where the
    // edit sent them (the next mapping cell's list after Tab, the grid after Enter) unless the
    // user went elsewhere.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) {
        const QWidget* focus = QApplication::focusWidget();
        if (focus && focus != editor && !editor->isAncestorOf(focus)) return;
        // Once the view has let the editor go and opened the next one, if any: taking the focus
        // from that one would commit and close it.
        QMetaObject::invokeMethod(this, [this] {
            auto* view = qobject_cast<QAbstractItemView*>(this->parent());
            if (!view) return;
            QWidget* next = view->indexWidget(view->currentIndex());
            (next ? next : view)->setFocus(Qt::OtherFocusReason);
        }, Qt::QueuedConnection);
    });
}

QWidget* MappingDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.row() != 0) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new MappingCombo(parent);
    combo->addItems(grid_.mappingChoices(ImportGridModel::gridColumn(index.column())));
    showEntriesWhole(*combo);
    tabLeavesOpenList(combo, const_cast<MappingDelegate*>(this));
    // A choice made in the opened list ends the edit; Enter and leaving the cell end it through
    // the delegate's own handling of its editors.
    combo->chosenFromList = [this, combo] {
        auto* self = const_cast<MappingDelegate*>(this);
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    };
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
