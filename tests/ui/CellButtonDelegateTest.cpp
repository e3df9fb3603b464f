/*
 * Checks where a table cell's button reacts, by sending mouse events to a real view at points
 * worked out from the cell's rectangle. The fixture puts the delegate on column 1 and gives
 * buttons to rows 0 and 1, so column 0 and row 2 serve as places without one. One test follows the
 * press signal, the other the tip and the cursor.
 */
#include "CellButtonDelegate.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

class CellButtonDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setRowCount(3);
        model.setColumnCount(2);
        view.setModel(&model);
        buttons = new CellButtonDelegate(
            &view, [](const QModelIndex& index) { return index.row() < 2; },
            [](const QModelIndex& index) { return QStringLiteral("Open row %1").arg(index.row()); });
        view.setItemDelegateForColumn(1, buttons);
        view.resize(400, 200);
        view.show();
    }
    // Two pixels in from the cell's right edge, where the button is drawn.
    QPoint onButton(int row, int column) { return view.visualRect(model.index(row, column)).topRight() + QPoint(-2, 4); }
    QPoint awayFromButton(int row, int column)
    {
        // Three pixels further in than the button is wide, so still inside the cell but left of
        // the button.
        return view.visualRect(model.index(row, column)).topRight() + QPoint(-CellButtonDelegate::buttonWidth() - 3, 4);
    }

    // Declared before the view, so it is destroyed after the view that uses it.
    QStandardItemModel model;
    QTableView view;
    CellButtonDelegate* buttons = nullptr;
};

TEST_F(CellButtonDelegateTest, OnlyAPressOnTheButtonCounts)
{
    QSignalSpy pressed(buttons, &CellButtonDelegate::pressed);
    QModelIndex down;
    // pressedCell() is valid just while the signal is being handled, so it has to be copied here;
    // the last check of the test finds it cleared again.
    QObject::connect(buttons, &CellButtonDelegate::pressed, [&] { down = buttons->pressedCell(); });
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, awayFromButton(1, 1));
    QTest::mousePress(view.viewport(), Qt::RightButton, {}, onButton(1, 1));
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, onButton(1, 0));   // a column without buttons
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, onButton(2, 1));   // a row without buttons
    EXPECT_EQ(pressed.count(), 0);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, onButton(1, 1));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].value<QModelIndex>(), model.index(1, 1));
    EXPECT_EQ(down, model.index(1, 1)) << "shown pressed while its handler runs";
    EXPECT_EQ(view.currentIndex(), model.index(1, 1));
    EXPECT_FALSE(buttons->pressedCell().isValid());
}

TEST_F(CellButtonDelegateTest, TipAndHandOnlyOverTheButton)
{
    EXPECT_EQ(buttons->tipAt(onButton(0, 1)), QStringLiteral("Open row 0"));
    EXPECT_EQ(buttons->tipAt(awayFromButton(0, 1)), QString());
    EXPECT_EQ(buttons->tipAt(onButton(2, 1)), QString());
    QTest::mouseMove(view.viewport(), onButton(0, 1));
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::PointingHandCursor);
    // Starts from the hand cursor set by the move before, so this shows that leaving the button
    // puts the arrow back.
    QTest::mouseMove(view.viewport(), awayFromButton(0, 1));
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
