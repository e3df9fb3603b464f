/*
 * Generates a database in a temporary folder and checks by counting rows that it holds the variety
 * of vendor data the reports need. Checks that expect zero state a rule for the rows, and those
 * that expect more than zero make sure that the case occurs. The queries go to a connection opened
 * on the generated folder, whose local name db hides the db() of the fixture.
 */
#include "DatabaseGenerator.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>

using namespace tavrin;
using namespace tavrin::test;

class VendorDetailsGeneratorTest : public TavrinTest {};

TEST_F(VendorDetailsGeneratorTest, FillsWhatTheVendorReportsPrint)
{
    // Declared before the connection, so it is destroyed after it and the database is closed by
    // the time the folder is removed.
    QTemporaryDir folder;
    const GeneratedDatabase g = generateDatabase(folder.path(), 200, 5);
    CDBConnection db(folder.path());
    // Contracted quotes carry a schedule that adds up to their items, due before delivery.
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM BusinessPartyAssignments a WHERE a.WorksheetType = 2 AND a.Selected <> 0 AND "
                          "abs(a.Deposit + a.Pay1 + a.Pay2 + a.Balance - (SELECT Coalesce(Sum(Price * Qty), 0) FROM ExpenseItems i "
                          "WHERE i.BusinessAssignmentID = a.BusinessAssignmentID)) > 0.005"),
              0);
    // The zero count above would also hold with no selected quotes, so this makes sure some exist
    // with a deposit due before delivery.
    EXPECT_GT(countOf(db, "SELECT count(*) FROM BusinessPartyAssignments WHERE Selected <> 0 AND Deposit > 0 AND DepositDue < DeliveryDate"), 0);
    // Both states of each flag must occur, the unpaid one among selected quotes. The column name
    // is put in with arg because SQL parameters cannot stand for names.
    for (const char* flag : {"DepositPaid", "BalancePaid"}) {
        EXPECT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM BusinessPartyAssignments WHERE %1 <> 0").arg(flag)).toInt(), 0) << flag;
        EXPECT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM BusinessPartyAssignments WHERE Selected <> 0 AND %1 = 0").arg(flag)).toInt(), 0)
            << flag;
    }
    EXPECT_GT(countOf(db, "SELECT count(*) FROM BusinessPartyAssignments WHERE Pay1 > 0 AND Pay1Due IS NOT NULL"), 0);
    // A quote that was not selected has no amounts to pay.
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM BusinessPartyAssignments WHERE Selected = 0 AND Deposit + Pay1 + Pay2 + Balance > 0"), 0);
    for (const char* column : {"DeliveryTime", "DeliveryAddress", "CancellationPolicy", "Notes"})
        EXPECT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM BusinessPartyAssignments WHERE %1 IS NOT NULL").arg(column)).toInt(), 0)
            << column;
    // Faxes, a hidden business, one without a category and one with three.
    EXPECT_GT(countOf(db, "SELECT count(*) FROM Businesses WHERE Fax <> ''"), 0);
    // Exactly one business has all three flags off; the visible ones must match the number the
    // generator returned.
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM Businesses WHERE IsVisible = 0 AND IsBudget = 0 AND IsActual = 0"), 1);
    EXPECT_EQ(countOf(db, "SELECT count(*) FROM Businesses WHERE IsVisible <> 0"), g.businesses);
    EXPECT_GE(countOf(db, "SELECT count(*) FROM Businesses b WHERE b.IsBudget = 0 AND b.IsActual = 0 AND NOT EXISTS "
                          "(SELECT 1 FROM CategoriesToBusinesses c WHERE c.BusinessID = b.BusinessID)"),
              1);
    // The inner query gives one row for each business with exactly three categories, and the outer
    // one counts those businesses.
    EXPECT_GE(countOf(db, "SELECT count(*) FROM (SELECT BusinessID FROM CategoriesToBusinesses GROUP BY BusinessID HAVING count(*) = 3)"), 1);
    // The comparison with '' leaves out NULL as well as empty text.
    for (const char* column : {"Mobile", "Pager", "Fax"})
        EXPECT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM BusinessContacts WHERE %1 <> ''").arg(column)).toInt(), 0) << column;
    EXPECT_TRUE(db.select(QStringLiteral("PRAGMA foreign_key_check")).isEmpty());
}
