/*
 * Checks the seating reports by table and by guest, and the statement for the by-table one,
 * against a party that mixes seated, unseated and absent guests. SetUp stores tables, one dish and
 * five guests; the tests then read either the statement's rows or the printed page lines, with
 * fields joined by "|". A guest counts as seated only with both an existing table and a seat other
 * than 0.
 */
#include "ReportFixtures.h"
#include "SeatingQueries.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// Picnic tables: "Alder" (Ann in seat 7, Bob at seat 0), "Pine" (Dee, not attending, seat 1),
// a nameless table; Cy attends without a table, Eve sits at a table that is gone.
class SeatingTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        ReportFixtures f(db());
        picnic = f.party("Picnic");
        // Table 3 gets a null name, which the by-table page prints as "Unseated"; that is distinct
        // from the "Not Seated" group of guests.
        for (const auto& [id, name] : {std::pair{1, QVariant("Alder")}, std::pair{2, QVariant("Pine")}, std::pair{3, QVariant()}})
            db().execute("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, ?, ?, 8)", {picnic, id, name});
        const qint64 veal = db().insert("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Veal')", {picnic});
        const qint64 h = f.household("Friends");
        f.invite(picnic, h, "The Lees");
        // Stores a guest and the invitation in one step; the primary invitee gets type 0, the
        // others type 1.
        auto guest = [&](const char* first, bool attending, int table, int seat, bool primary = false) {
            f.inviteGuest(picnic, f.guest(h, primary ? 0 : 1, first, "Lee"), primary, attending,
                          {{"TableID", table}, {"Seat", seat}, {"MenuID", veal}});
        };
        guest("Ann", true, 1, 7, true);
        guest("Bob", true, 1, 0);
        guest("Cy", true, 0, 0);
        guest("Dee", false, 2, 1);
        guest("Eve", true, 9, 2);
    }
    QStringList lines(const QString& name)
    {
        return documentLines(*runReport(name, databaseFile(), QStringLiteral(" Where Parties.PartyID = %1 ").arg(picnic)));
    }
    qint64 picnic = 0;
};

TEST_F(SeatingTest, ByTableStatementOrdersTablesWithNotSeatedAmongThem)
{
    QStringList rows;
    // Keeps three cells of each joined row, counted from 0: table name, seat and first name. A
    // column added before them, or a "|" inside an earlier value, would shift these positions.
    for (const QString& r : statementRows(db(), SeatingQueries::byTable(QString())))
        rows << r.section('|', 11, 11) + ":" + r.section('|', 13, 13) + ":" + r.section('|', 16, 16);
    // Rows sort by table name, so the nameless table leads and "Not Seated" falls between Alder
    // and Pine. Pine keeps a row without a guest because Dee is not attending.
    EXPECT_EQ(rows, QStringList({":" ":", "Alder:07:Ann", "Not Seated::Bob", "Not Seated::Cy", "Not Seated::Eve", "Pine::"}));
}

TEST_F(SeatingTest, ByTablePrintsSeatsWithTwoDigitsAndEveryTable)
{
    const QStringList page = lines("Table Assignments By Table");
    const QString text = page.join('\n');
    EXPECT_TRUE(page.contains("Ann Lee|07|Veal")) << text.toStdString();
    EXPECT_TRUE(page.contains("Table:|Unseated|# Seats:|8")) << text.toStdString();
    EXPECT_TRUE(page.contains("Table:|Pine|# Seats:|8"));
    const int notSeated = int(page.indexOf("Table:|Not Seated|# Seats:|"));
    ASSERT_GE(notSeated, 0) << text.toStdString();
    // One line stands between the table's line and its first guest, hence the + 2. The seat field
    // is empty for all three, Eve's stored seat 2 included.
    EXPECT_EQ(page.mid(notSeated + 2, 3), QStringList({"Bob Lee||Veal", "Cy Lee||Veal", "Eve Lee||Veal"}));
    EXPECT_LT(page.indexOf("Table:|Alder|# Seats:|8"), notSeated);
    EXPECT_GT(page.indexOf("Table:|Pine|# Seats:|8"), notSeated);
    EXPECT_TRUE(page.filter("Dee").isEmpty());
    // The four are Ann, Bob, Cy and Eve; having no seat does not take a guest out of the count.
    EXPECT_TRUE(page.filter("# Attendees:").first().endsWith("|4"));
}

TEST_F(SeatingTest, ByGuestPrintsThePlainSeatAndThePartyNotes)
{
    const QStringList page = lines("Table Assignments By Guest");
    // The pattern picks out just the guest lines. Ann's seat reads 7 here, where the by-table
    // report prints 07.
    EXPECT_EQ(page.filter(QRegularExpression("^\\w+ Lee\\|")),
              QStringList({"Ann Lee|Alder|7|Veal", "Bob Lee|Not Seated||Veal", "Cy Lee|Not Seated||Veal", "Eve Lee|Not Seated||Veal"}));
    EXPECT_TRUE(page.join('\n').contains("Notes:|Bring chairs.")) << page.join('\n').toStdString();
}

TEST_F(SeatingTest, EachPartyGetsItsOwnHeader)
{
    ReportFixtures f(db());
    const qint64 gala = f.party("Gala", "2026-09-01");
    // Gala reuses table number 1, already Alder's in Picnic, so tables must be matched by party as
    // well as number.
    db().execute("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, 1, 'Oak', 6)", {gala});
    // The empty condition takes in both parties.
    const QStringList page = documentLines(*runReport("Table Assignments By Table", databaseFile(), QString()));
    EXPECT_EQ(page.filter("# Invitations:").size(), 2);
    EXPECT_LT(page.indexOf("Table:|Oak|# Seats:|6"), page.indexOf("Table:|Alder|# Seats:|8"));   // Gala before Picnic
}

} // namespace
