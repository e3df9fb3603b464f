#pragma once
#include "ScreenTestKit.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tavrin::test {

// Every shown cell of `row` whose editor is a drop-down list, found by opening each cell's
// editor and closing it again unchanged.
inline QList<QModelIndex> dropDownCells(QAbstractItemView* grid, int row)
{
    QList<QModelIndex> cells;
    auto* table = qobject_cast<QTableView*>(grid);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QModelIndex cell = grid->model()->index(row, c);
        if ((table && table->isColumnHidden(c)) || !(cell.flags() & Qt::ItemIsEditable)) continue;
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        QWidget* editor = grid->indexWidget(cell);
        if (!editor) continue;
        if (qobject_cast<QComboBox*>(editor)) cells << cell;
        emit grid->itemDelegateForIndex(cell)->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        QCoreApplication::processEvents();
    }
    return cells;
}

// The open drop-down list of the cell being edited, nullptr when none is open.
inline QAbstractItemView* openCellList()
{
    return QApplication::activePopupWidget() ? qobject_cast<QAbstractItemView*>(keyboardTarget()) : nullptr;
}

// What a user does with a cell's drop-down list before pressing Tab, the list opened with F4
// (Alt+Down moves between records on some screens). Each starts with the cell current and its
// editor opened with F2, and answers the text the cell must show afterwards.
struct DropDownTabGesture {
    std::string name;
    std::function<QString(QAbstractItemView* grid, const QModelIndex& cell)> perform;
};

inline void PrintTo(const DropDownTabGesture& g, std::ostream* os) { *os << g.name; }

// The entry next to the one marked in the open list: below it, or above it from the last.
inline QModelIndex neighbourOfMark(QAbstractItemView* list)
{
    const QModelIndex marked = list->currentIndex();
    const int rows = list->model()->rowCount();
    const int row = !marked.isValid() ? 0 : marked.row() + 1 < rows ? marked.row() + 1 : marked.row() - 1;
    return list->model()->index(row, qMax(0, marked.column()));
}

inline const std::vector<DropDownTabGesture>& dropDownTabGestures()
{
    static const std::vector<DropDownTabGesture> gestures{
        // A drop-down that takes typed text keeps it; one that does not keeps its choice.
        {"TypedThenListOpened",
         [](QAbstractItemView* grid, const QModelIndex& cell) {
             auto* combo = qobject_cast<QComboBox*>(grid->indexWidget(cell));
             QString kept = cell.data().toString();
             if (combo && combo->isEditable()) {
                 keyToFocus(Qt::Key_A, Qt::ControlModifier);
                 kept = QStringLiteral("Bloom Store");
                 typeToFocusAtPace(kept);
             }
             keyToFocus(Qt::Key_F4);
             return kept;
         }},
        {"PointerResting",
         [](QAbstractItemView*, const QModelIndex& cell) {
             const QString kept = cell.data().toString();
             keyToFocus(Qt::Key_F4);
             QAbstractItemView* list = openCellList();
             if (!list) return QStringLiteral("<no list opened>");
             const QModelIndex under = neighbourOfMark(list);
             QTest::mouseMove(list->viewport(), list->visualRect(under).center());
             QCoreApplication::processEvents();
             if (list->currentIndex() != under) return QStringLiteral("<the pointer marked nothing>");
             return kept;
         }},
        {"Arrows",
         [](QAbstractItemView*, const QModelIndex&) {
             keyToFocus(Qt::Key_F4);
             QAbstractItemView* list = openCellList();
             if (!list) return QStringLiteral("<no list opened>");
             const QModelIndex next = neighbourOfMark(list);
             keyToFocus(next.row() > list->currentIndex().row() ? Qt::Key_Down : Qt::Key_Up);
             return list->currentIndex().data().toString();
         }},
        {"Escape",
         [](QAbstractItemView*, const QModelIndex& cell) {
             const QString kept = cell.data().toString();
             keyToFocus(Qt::Key_F4);
             if (QAbstractItemView* list = openCellList()) {
                 const QModelIndex next = neighbourOfMark(list);
                 keyToFocus(next.row() > list->currentIndex().row() ? Qt::Key_Down : Qt::Key_Up);
             }
             keyToFocus(Qt::Key_Escape);
             return kept;
         }},
    };
    return gestures;
}

// Makes `cell` current, opens its editor with F2, performs `gesture` and presses Tab as a
// keyboard does; answers the text the cell must show.
inline QString leaveDropDownWithTab(const DropDownTabGesture& gesture, QAbstractItemView* grid, const QModelIndex& cell)
{
    activateWindowOf(grid);
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(cell);
    keyToFocus(Qt::Key_F2);
    const QString expected = gesture.perform(grid, cell);
    keyToFocus(Qt::Key_Tab);
    QCoreApplication::processEvents();
    return expected;
}

} // namespace tavrin::test
