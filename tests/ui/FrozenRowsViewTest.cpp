#include "FrozenRowsView.h"
#include "ScreenTestKit.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtGlobal>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

int warnings = 0;
void countWarnings(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtWarningMsg)
        ++warnings;
}

// The frozen rows are a second view over the same rows; both show one selection, whichever
// selection model the grid is given, and setting them up warns of nothing.
TEST(FrozenRowsViewTest, FrozenRowsShareTheGridsSelectionWithoutWarnings)
{
    QStandardItemModel model(5, 3);
    FrozenRowsView view;
    warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
    view.setModel(&model);
    auto* own = new QItemSelectionModel(&model, &view);
    view.setSelectionModel(own);
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 0);
    auto* frozen = view.findChild<QTableView*>(QStringLiteral("frozenRows"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->selectionModel(), own);
    EXPECT_EQ(view.selectionModel(), own);
}

// Typing straight onto a frozen cell opens its editor there and only there: the key that
// opened it reaching the grid beneath would open a second, hidden editor on the same cell,
// which takes the focus and commits the first one half typed.
TEST(FrozenRowsViewTest, TypingOnAFrozenCellOpensOneEditorThatKeepsTheKeys)
{
    QStandardItemModel model(5, 3);
    FrozenRowsView view;
    view.setModel(&model);
    view.setFrozenRowCount(1);
    view.resize(400, 300);
    tavrin::test::activateWindowOf(&view);
    QTableView* frozen = view.frozenView();
    frozen->setFocus();
    frozen->setCurrentIndex(model.index(0, 1));

    tavrin::test::typeToFocusAtPace(QStringLiteral("Last"));

    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(frozen->viewport()->isAncestorOf(editor));
    EXPECT_EQ(editor->text(), QStringLiteral("Last"));
    EXPECT_EQ(view.viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
    tavrin::test::keyToFocus(Qt::Key_Return);
    QTest::qWait(60);   // the delegate commits on its next turn
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Last"));
}

} // namespace
