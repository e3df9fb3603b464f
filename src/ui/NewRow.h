#pragma once
#include <QModelIndex>
#include <functional>

class QAbstractItemView;

namespace tavrin {

// After an Add: `cell` of the new row becomes current, in sight, its editor open with the caret
// in it (a placeholder text chosen whole), and the grid holds the focus, so the keys the user
// types next go into the new row, not to the button that added it. `takeBack`, when given,
// removes the row again: Esc in the new row before anything is written to it takes it back, as
// though Add had not been pressed. Writing a cell of the row, or going to another row, keeps it.
void enterNewRow(QAbstractItemView* view, const QModelIndex& cell, std::function<void()> takeBack = {});

// The first cell of `row`, in the order the columns are shown, that the user can type into;
// the first one shown where none can be.
QModelIndex firstEditableCell(const QAbstractItemView* view, int row);

} // namespace tavrin
