#pragma once
#include "FrozenRowsView.h"
#include "ScreenTestKit.h"
#include "frmImport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTableView>
#include <QTest>

namespace tavrin::test {

// Maps file column `column` to `target` as the user does: the mapping cell opened with F2, its
// list with F4, the target clicked in it. The checks the choice brings run before this returns.
// False when the list did not open or does not offer the target.
inline bool chooseMapping(frmImport& screen, int column, const QString& target)
{
    QTableView* frozen = screen.vsfImport->frozenView();
    activateWindowOf(frozen);
    frozen->setFocus(Qt::OtherFocusReason);
    frozen->setCurrentIndex(frozen->model()->index(0, column - 1));
    keyToFocus(Qt::Key_F2);
    keyToFocus(Qt::Key_F4);
    if (!QApplication::activePopupWidget()) return false;
    auto* list = qobject_cast<QAbstractItemView*>(keyboardTarget());
    if (!list) return false;
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, target, 1, Qt::MatchExactly);
    if (found.isEmpty()) {
        keyToFocus(Qt::Key_Escape);
        keyToFocus(Qt::Key_Escape);
        return false;
    }
    list->scrollTo(found.first());
    const QPoint at = list->visualRect(found.first()).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    return screen.grid().cell(1, column) == target;
}

} // namespace tavrin::test
