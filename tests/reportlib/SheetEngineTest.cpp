#include "EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// Three columns of 1000-high details with a 440 gap, two positions skipped: every position
// stands its index times 1440 down, skipped ones included, and a column ends at the foot.
TEST(SheetEngine, GapFollowsEveryDetailPositionInTheColumnFlow)
{
    ActiveReport r;
    QList<QVariantList> rows;
    for (int i = 1; i <= 5; ++i) rows << QVariantList{QStringLiteral("L%1").arg(i)};
    r.setRows(rowsOf({"Label"}, rows));
    r.PageSettings.TopMargin = 500;
    r.PageSettings.BottomMargin = 15840 - 500 - 2 * 1440 - 1000;   // three positions down
    r.PageSettings.LeftMargin = 270;
    Section& d = r.Detail();
    d.Height = 1000;
    d.GapAfter = 440;
    d.ColumnCount = 3;
    d.ColumnWidth = 3780;
    d.ColumnSpacing = 180;
    boundField(d, "txtLabel", "Label");
    int skips = 2;
    d.Format = [&] {
        if (skips-- > 0) d.LayoutAction = MoveLayout;
    };
    r.Run();
    ASSERT_EQ(r.pages().size(), 1);
    const ReportPage& page = r.pages().first();
    auto at = [&](int i) { return textItems(page, QStringLiteral("L%1").arg(i)).first()->rect.topLeft(); };
    const QList<QPoint> expected = {{270, 500 + 2 * 1440}, {4230, 500}, {4230, 1940}, {4230, 3380}, {8190, 500}};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(at(i), expected[i - 1]) << i;
}

} // namespace
