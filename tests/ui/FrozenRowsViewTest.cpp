#include "FrozenRowsView.h"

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

} // namespace
