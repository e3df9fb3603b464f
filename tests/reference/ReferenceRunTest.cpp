#include "ReferenceRun.h"
#include "TableRows.h"
#include "TestEnvironment.h"

#include <QDate>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A difference names the stage it falls in, and none before the first stage.
TEST(ReferenceRunDifferences, AHunkNamesTheStageItFallsIn)
{
    const QStringList kept{"top", "== start", "a", "b", "c", "d", "e", "== Print", "f", "g", "h"};
    QStringList now = kept;
    now[0] = "TOP";
    now[9] = "G";
    const QStringList hunks = lineDifferences(kept, now).split('\n').filter("@@");
    EXPECT_EQ(hunks, (QStringList{"@@ line 1 @@", "@@ line 9 @@ == Print"}));
    now = kept;
    now[7] = "== Print again";
    EXPECT_TRUE(lineDifferences(kept, now).startsWith("@@ line 7 @@ == start")) << lineDifferences(kept, now).toStdString();
}

class TableRowsTest : public TavrinTest {};

// The rows of a scope read in their order, and what changed since the last look: a row
// changed is gone and come, rows alike count each, rows outside the scope are not looked at.
TEST_F(TableRowsTest, ChangesShowTheRowsGoneAndComeInTheirOrder)
{
    int parties = 0;
    const auto party = [&](const QString& name) {
        return db().insert("INSERT INTO Parties (EventTypeID, PartyName, Date) VALUES (10, ?, ?)", {name, QDate(2026, 7, ++parties)});
    };
    const qlonglong first = party("Zz Alpha");
    party("Zz Alpha");
    const qlonglong third = party("Zz Gamma\r\nsecond line");
    TableRows rows(db());
    rows.watch("Parties", "PartyName LIKE ?", {"Zz%"}, {"PartyName", "EventTypeID"});
    EXPECT_EQ(rows.rows(), (QStringList{"Parties (PartyName | EventTypeID)", "  Zz Alpha | 10", "  Zz Alpha | 10",
                                        "  Zz Gamma\\nsecond line | 10"}));
    EXPECT_EQ(rows.changes(), QStringList());

    db().execute("UPDATE Parties SET PartyName = 'Zz Beta' WHERE PartyID = ?", {first});
    db().execute("DELETE FROM Parties WHERE PartyID = ?", {third});
    party("Outside the scope");
    EXPECT_EQ(rows.changes(), (QStringList{"Parties (PartyName | EventTypeID)", "  - Zz Alpha | 10", "  + Zz Beta | 10",
                                           "  - Zz Gamma\\nsecond line | 10"}));
    EXPECT_EQ(rows.changes(), QStringList());
}

} // namespace
