/*
 * Finds where an item view paints a cell's check box, and clicks at a point of the screen. The
 * centre is in viewport coordinates while the click takes global ones, so a caller has to map
 * between them.
 */
#include "CheckBoxPlace.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTest>

namespace tavrin::test {

namespace {

// What the view's delegate hands its style to draw, asked from outside it.
class DelegateOption : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::initStyleOption;
};

} // namespace

QPoint checkBoxCentre(const QAbstractItemView& view, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.widget = &view;
    option.rect = view.visualRect(index);
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    // initStyleOption is protected; naming it through DelegateOption gives a member pointer that
    // works on any styled delegate and still calls its override. It tells the style from the index
    // whether the cell has a check box.
    if (auto* delegate = qobject_cast<QStyledItemDelegate*>(view.itemDelegateForIndex(index)))
        (delegate->*(&DelegateOption::initStyleOption))(&option, index);
    return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view).center();
}

void clickAt(const QPoint& global)
{
    QWidget* under = QApplication::widgetAt(global);
    if (!under) return;
    const QPoint at = under->mapFromGlobal(global);
    QTest::mouseMove(under, at);
    QTest::mouseClick(under, Qt::LeftButton, {}, at);
}

} // namespace tavrin::test
