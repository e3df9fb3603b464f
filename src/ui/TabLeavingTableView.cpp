/*
 * Works out from the current cell whether Tab or Shift+Tab has run out of cells, and then lets the
 * focus leave the grid. Both moveCursor() and closeEditor() ask atEnd(), so the ends are the same
 * with and without an open editor.
 */
#include "TabLeavingTableView.h"

#include <QHeaderView>

namespace tavrin {

// Walks the columns in visual order, since they may be moved or hidden, but returns a logical
// index to compare with current.column(). With every column hidden, -1 matches no cell.
int TabLeavingTableView::firstShownColumn() const
{
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual))) return header->logicalIndex(visual);
    return -1;
}

int TabLeavingTableView::lastShownColumn() const
{
    const QHeaderView* header = horizontalHeader();
    for (int visual = header->count() - 1; visual >= 0; --visual)
        if (!header->isSectionHidden(header->logicalIndex(visual))) return header->logicalIndex(visual);
    return -1;
}

bool TabLeavingTableView::atEnd(CursorAction cursorAction) const
{
    const QModelIndex current = currentIndex();
    // An empty grid is at its end both ways, so Tab passes through it.
    if (!model() || model()->rowCount() == 0) return cursorAction == MoveNext || cursorAction == MovePrevious;
    if (!current.isValid()) return false;
    if (cursorAction == MoveNext) return current.row() == model()->rowCount() - 1 && current.column() == lastShownColumn();
    if (cursorAction == MovePrevious) return current.row() == 0 && current.column() == firstShownColumn();
    return false;
}

QModelIndex TabLeavingTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // No cell to move to: the key is not taken, and the focus chain moves on.
    if (atEnd(cursorAction)) return QModelIndex();
    return QTableView::moveCursor(cursorAction, modifiers);
}

void TabLeavingTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool leaving = (next && atEnd(MoveNext)) || (hint == QAbstractItemDelegate::EditPreviousItem && atEnd(MovePrevious));
    // NoHint closes the editor without opening one in another cell.
    QTableView::closeEditor(editor, leaving ? QAbstractItemDelegate::NoHint : hint);
    // Called on QWidget because the view's own version would treat this as another Tab key press
    // inside the grid.
    if (leaving) QWidget::focusNextPrevChild(next);
}

} // namespace tavrin
