/*
 * Checks how rows are turned into a cross table and how a row set finds its fields. One small
 * attendance list goes through the pivot with three specs, whose results share the same headings
 * and differ in their cells. The second test reads values by field name and through an expression.
 */
#include "ReportRowSet.h"

#include <gtest/gtest.h>

using namespace tavrin::reports;

namespace {

RowSet attendance()
{
    RowSet s({"Guest", "Party", "Amount"});
    s.append({"Ann", "Picnic", 10.0});
    s.append({"Ann", "Gala", 5.0});
    s.append({"Bob", "Picnic", 2.5});
    s.append({"Bob", QVariant(), 1.0});
    s.append({"Ann", "Picnic", 1.0});
    return s;
}

TEST(Pivot, ColumnsAscendWithNullHeadedFirstAndEmptyCellsNull)
{
    struct Case { PivotSpec spec; QVariantList ann, bob; };
    // Ann's two Picnic rows tell the cases apart: summed they give 10 + 1 = 11, counted they give
    // 2, and with the last flag set the repeated pair counts once.
    const QList<Case> cases = {
        {{{"Guest"}, "Party", "Amount", false}, {"Ann", QVariant(), 5.0, 11.0}, {"Bob", 1.0, QVariant(), 2.5}},
        {{{"Guest"}, "Party", QString(), false}, {"Ann", QVariant(), 1, 2}, {"Bob", 1, QVariant(), 1}},
        {{{"Guest"}, "Party", QString(), true}, {"Ann", QVariant(), 1, 1}, {"Bob", 1, QVariant(), 1}},
    };
    for (const Case& c : cases) {
        const RowSet out = pivot(attendance(), c.spec);
        EXPECT_EQ(out.fields(), QStringList({"Guest", "<>", "Gala", "Picnic"}));
        ASSERT_EQ(out.rowCount(), 2);
        EXPECT_EQ(out.row(0), c.ann);
        EXPECT_EQ(out.row(1), c.bob);
    }
}

TEST(RowSetFields, LookUpWithoutRegardToCaseAndDottedNames)
{
    RowSet s({"ExpenseItems.Tax", "Name"});
    s.append({1.5, "x"});
    EXPECT_EQ(s.value(0, "expenseitems.tax").toDouble(), 1.5);
    EXPECT_FALSE(s.value(0, "Notes").isValid());
    EXPECT_EQ(evaluateDataField(s, 0, "=Left(Name, 1)").toString(), "x");
}

} // namespace
