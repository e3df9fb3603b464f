#pragma once
#include <QTableView>

namespace tavrin {

// A grid whose Tab key moves from cell to cell but hands the focus on at its ends: Tab in the
// last shown column of the last row goes to the next control, Shift+Tab in the first shown
// column of the first row to the previous one. The same holds while a cell is being edited.
class TabLeavingTableView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    int firstShownColumn() const;
    int lastShownColumn() const;
    bool atEnd(CursorAction cursorAction) const;
};

} // namespace tavrin
