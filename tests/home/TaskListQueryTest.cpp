/*
 * Checks the SQL and the wording that TaskListQuery produces. The parameterised cases compare just
 * the end of the statement for a given sort column and order, while the fixture cases run the
 * statement on a database and compare the Task values in the order returned. The criteria test
 * works on a bare query object, with no rows behind it.
 */
#include "HomeFixtures.h"
#include "ParamNames.h"
#include "TaskListQuery.h"

using namespace tavrin;

namespace {

struct OrderCase {
    const char* name;
    const char* column;
    int order;
    // Matched with endsWith, so an ending that begins at "FROM TaskList" also shows that no WHERE
    // clause stands in between.
    const char* ending;
};

class TaskListOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TaskListOrderTest, OrderClause)
{
    TaskListQuery q;
    q.done = TaskListQuery::DoneState::All;
    q.sortColumn = QString::fromUtf8(GetParam().column);
    q.sortOrder = GetParam().order;
    EXPECT_TRUE(q.statement().endsWith(QString::fromUtf8(GetParam().ending))) << q.statement().toStdString();
}

// Order 1 gives ASC, 2 gives DESC and 0 leaves the direction out.
INSTANTIATE_TEST_SUITE_P(
    Columns, TaskListOrderTest,
    ::testing::Values(OrderCase{"default", "", 1, "FROM TaskList ORDER BY DueDate ASC, TimeDue ASC"},
                      OrderCase{"time orders like date", "TimeDue", 2, " ORDER BY DueDate DESC, TimeDue DESC"},
                      OrderCase{"subject descending", "TaskSubject", 2, " ORDER BY TaskSubject COLLATE NAMES DESC"},
                      OrderCase{"done without direction", "Done", 0, " ORDER BY Done"},
                      OrderCase{"picture column gives no order", "ImageIco", 1, "FROM TaskList"}),
    [](const auto& info) { return test::caseName(info.param.name, info.index); });

class TaskListQueryTest : public test::HomeTest {
protected:
    QStringList tasks(const TaskListQuery& q)
    {
        QStringList out;
        for (const auto& r : db().select(q.statement())) out << r.value("Task").toString();
        return out;
    }
};

TEST_F(TaskListQueryTest, RangeIn2031ListsItsTasksAndUndatedOnes)
{
    addTask(QStringLiteral("In range"), QStringLiteral("2031-05-02"));
    // The same day a century earlier, which a comparison of two-digit years would let in.
    addTask(QStringLiteral("Before"), QStringLiteral("1931-05-02"));
    addTask(QStringLiteral("After"), QStringLiteral("2031-07-01"));
    addTask(QStringLiteral("Undated"));
    addTask(QStringLiteral("Done in range"), QStringLiteral("2031-05-03"), {}, 1);
    TaskListQuery q;
    q.dateRange = true;
    q.from = QDate(2031, 5, 1);
    q.to = QDate(2031, 5, 31);
    // A fresh query leaves out done tasks; the undated one passes the range and sorts first.
    EXPECT_EQ(tasks(q), (QStringList{"Undated", "In range"}));
    q.done = TaskListQuery::DoneState::Completed;
    EXPECT_EQ(tasks(q), QStringList{"Done in range"});
    q.done = TaskListQuery::DoneState::All;
    // An invalid QDate leaves that end of the range open.
    q.to = QDate();
    EXPECT_EQ(tasks(q), (QStringList{"Undated", "In range", "Done in range", "After"}));
    q.from = QDate();
    EXPECT_EQ(tasks(q).size(), 5);
}

TEST(TaskListCriteriaTest, CriteriaAndReversedRange)
{
    TaskListQuery q;
    EXPECT_EQ(q.criteria(QStringLiteral("05/01/2031"), {}), QStringLiteral("Tasks Not Completed "));
    q.dateRange = true;
    q.done = TaskListQuery::DoneState::All;
    EXPECT_EQ(q.criteria(QStringLiteral("05/01/2031"), {}), QStringLiteral("All Tasks from 05/01/2031 to "));
    q.from = QDate(2031, 6, 1);
    q.to = QDate(2031, 5, 1);
    EXPECT_TRUE(q.rangeReversed());
    // With one end missing there is nothing to compare, so the range does not count as reversed.
    q.to = QDate();
    EXPECT_FALSE(q.rangeReversed());
}

} // namespace
