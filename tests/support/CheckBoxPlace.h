#pragma once
#include <QPoint>

class QAbstractItemView;
class QModelIndex;

namespace tavrin::test {

// The centre of the check box the view paints in the cell `index`, in its viewport: where a
// person clicks to tick it.
QPoint checkBoxCentre(const QAbstractItemView& view, const QModelIndex& index);

// Clicks the left button where `global` lies on the screen, on whatever widget is there now, as
// a person does who aimed at what was painted there before.
void clickAt(const QPoint& global);

} // namespace tavrin::test
