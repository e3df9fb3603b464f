/*
 * Prints the budget reports from a generated database and compares their pages with golden files,
 * one test for each row of a case table. The database and the party picked from it are made when
 * the first case asks for them and are shared by the cases that follow in the same process. Each
 * case turns its row into the members of a report run and hands the finished document to the
 * golden comparison under the row's name.
 */
#include "DatabaseGenerator.h"
#include "LocalisedGolden.h"
#include "ParamNames.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// The generated database (fixed seed) with the party of the most worksheet items that has
// categories of both kinds.
struct GeneratedBudgets {
    QTemporaryDir dir;
    QString file;
    qint64 party = 0;

    GeneratedBudgets()
    {
        file = tavrin::test::generateDatabase(dir.path(), 40, 2026).file;
        CDBConnection db(dir.path());
        party = db.scalar("SELECT c.PartyID FROM ExpenseCategories c JOIN BusinessPartyAssignments w USING (CategoryID) "
                          "JOIN ExpenseItems i USING (BusinessAssignmentID) GROUP BY c.PartyID "
                          "HAVING max(c.VendorRequired) <> 0 AND min(c.VendorRequired) = 0 ORDER BY count(*) DESC, c.PartyID")
                    .toLongLong();
    }
    // A function-local static is built on the first call, so the generator runs inside a test and
    // not at program start. The temporary directory lasts as long as the static.
    static GeneratedBudgets& instance()
    {
        static GeneratedBudgets data;
        return data;
    }
};

struct BudgetCase {
    const char* name;        // the golden file
    const char* reportName;
    const char* where;       // %1 the party
    const char* partyMember; // the member that carries the party, or nullptr
    int worksheetType;       // -1: not set
};

const BudgetCase kBudgetCases[] = {
    {"budget-summary", "Party Finances - Budget Summary", " Where PartyID = %1 ", "PartyID", -1},
    {"budget-summary-no-party", "Party Finances - Budget Summary", "", nullptr, -1},
    {"budget-worksheets", "Party Finances - Budget Worksheets", " Where ExpenseCategories.PartyID = %1 ", "PartyID", 0},
    {"actual-worksheets", "Party Finances - Budget Worksheets", " Where ExpenseCategories.PartyID = %1 ", "PartyID", 1},
    {"master-budget-summary", "Master Budget Summary", "", "EventID", -1},
    {"master-budget-summary-no-party", "Master Budget Summary", "", nullptr, -1},
};

std::string budgetCaseName(const ::testing::TestParamInfo<BudgetCase>& info)
{
    return tavrin::test::caseName(info.param.name, info.index);
}

class BudgetGoldenPages : public LocalisedGoldenTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(BudgetGoldenPages, MatchTheirFile)
{
    const BudgetCase& c = GetParam();
    const GeneratedBudgets& data = GeneratedBudgets::instance();
    // A null result of the query reads as 0, and the party conditions would then select nothing
    // useful, so the case stops here.
    ASSERT_NE(data.party, 0);
    QVariantMap members{{"SQLWhere", QString::fromLatin1(c.where).replace("%1", QString::number(data.party))}, {"SQLOrderBy", ""}};
    if (c.partyMember) members.insert(QLatin1String(c.partyMember), data.party);
    // Type 0 is a real choice, the budget worksheets, so "not set" is -1 and the check lets 0
    // through.
    if (c.worksheetType >= 0) members.insert("WorksheetType", c.worksheetType);
    expectPages(*runReportWith(QString::fromLatin1(c.reportName), data.file, members), QLatin1String(c.name));
}

INSTANTIATE_TEST_SUITE_P(ReportNames, BudgetGoldenPages, ::testing::ValuesIn(kBudgetCases), budgetCaseName);

} // namespace
