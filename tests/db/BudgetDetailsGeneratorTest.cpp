/*
 * Generates a sample database in a temporary folder and checks that it holds what the budget
 * reports need: item descriptions, payers, tips, both pairs of rates and payments. It then works
 * out each category's totals again from the worksheet items and compares them with the sums stored
 * in ExpenseCategories.
 */
#include "DatabaseGenerator.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A category's items of one kind of worksheet (only the contracted quote of quotes), summed.
const char* const kItemsTotal =
    "(SELECT ifnull(sum(i.Price * i.Qty * (1 + CASE WHEN i.Tax <> 0 THEN w.Tax * 0.01 ELSE 0 END "
    "+ CASE WHEN i.Tip <> 0 THEN w.Tip * 0.01 ELSE 0 END)), 0) FROM BusinessPartyAssignments w "
    "JOIN ExpenseItems i USING (BusinessAssignmentID) WHERE w.CategoryID = c.CategoryID AND w.WorksheetType = %1 "
    "AND (w.WorksheetType <> 2 OR w.Selected <> 0))";

} // namespace

class BudgetDetailsGeneratorTest : public TavrinTest {};

TEST_F(BudgetDetailsGeneratorTest, FillsWhatTheBudgetReportsPrint)
{
    // Declared before the connection, so that the connection is destroyed before the folder is
    // deleted.
    QTemporaryDir folder;
    generateDatabase(folder.path(), 200, 5);
    CDBConnection db(folder.path());
    EXPECT_GT(countOf(db, "SELECT count(*) FROM ExpenseItems WHERE Description IS NOT NULL"), 0);
    EXPECT_GT(countOf(db, "SELECT count(*) FROM ExpenseItems WHERE PaidBy IS NOT NULL"), 0);
    EXPECT_GT(countOf(db, "SELECT count(*) FROM ExpenseItems i JOIN BusinessPartyAssignments w USING (BusinessAssignmentID) "
                          "WHERE i.Tip <> 0 AND w.Tip > 0"), 0);
    // Budget and actual-costs worksheets at both pairs of rates.
    for (const char* rates : {"Tax = 8.25 AND Tip = 15", "Tax = 7.5 AND Tip = 0"})
        for (int type : {0, 1})
            EXPECT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM BusinessPartyAssignments WHERE WorksheetType = ? AND %1")
                                    .arg(QLatin1String(rates)), {type}).toInt(), 0) << rates << " type " << type;
    // The stored sums follow the worksheets as they are now.
    const QString budget = QString::fromLatin1(kItemsTotal).arg(0);
    // Where a vendor is required, the actual cost is the selected quote (type 2); elsewhere it is
    // the actual-costs worksheet (type 1).
    const QString actual = QStringLiteral("CASE WHEN c.VendorRequired <> 0 THEN %1 ELSE %2 END")
                               .arg(QString::fromLatin1(kItemsTotal).arg(2), QString::fromLatin1(kItemsTotal).arg(1));
    // Counts categories that are off by more than 0.01, which leaves room for rounding. An item of
    // 10 x 2 with 8.25 tax and 15 tip adds 20 x 1.2325 = 24.65.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ExpenseCategories c WHERE abs(c.Budget - %1) > 0.01 "
                                       "OR abs(c.Actual - %2) > 0.01").arg(budget, actual)).toInt(), 0);
    EXPECT_GT(countOf(db, "SELECT count(*) FROM ExpenseCategories WHERE VendorRequired = 0 AND PaymentsMade > 0"), 0);
}
