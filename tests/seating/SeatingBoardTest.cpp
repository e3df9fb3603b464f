/*
 * Checks the seating board without any drag: what the trees, the grid and the totals show once a
 * party is opened, and how table edits change them, the plan in memory and the stored rows. A test
 * stores party, tables and guests first and then calls open, which loads them. Edits go through
 * the board's own calls or through editCell. Stored rows are compared after savePlan or
 * changeParty has written the plan.
 */
#include "BoardFixture.h"

using namespace tavrin;

namespace {

using Grid = TablesGridModel;

// The ids stay 0 until tenGuests has run, so a test calls it before using them.
class SeatingBoardTest : public test::BoardTest {
protected:
    // Ten attending guests: table 1 of 8 seats holds three, table 2 of 4 seats holds four,
    // and three wait in two households (Lee, Fox).
    void tenGuests()
    {
        party = addParty(QStringLiteral("Gala"));
        addTable(party, 1, QStringLiteral("Head"), 8);
        addTable(party, 2, QStringLiteral("Kids"), 4);
        const long lees = addHousehold(QStringLiteral("Family"));
        ann = addGuest(lees, {QStringLiteral("Ann"), QStringLiteral("Lee")}, 0, 40);
        tim = addGuest(lees, {QStringLiteral("Tim"), QStringLiteral("Lee")}, 2, 5);
        invite(party, ann);
        invite(party, tim);
        fox = attendingGuest(party, {QStringLiteral("Al"), QStringLiteral("Fox")}, QStringLiteral("Work"));
        cousin = attendingGuest(party, {QStringLiteral("Cy"), QStringLiteral("Day")}, QStringLiteral("Family"), 1, 3);
        // The lower-case "family" makes a category of its own, which the highlight test counts
        // apart from "Family".
        attendingGuest(party, {QStringLiteral("Di"), QStringLiteral("Eng")}, QStringLiteral("family"), 1, 1);
        attendingGuest(party, {QStringLiteral("Ed"), QStringLiteral("Fry")}, QStringLiteral("Work"), 1, 2);
        for (int seat = 1; seat <= 4; ++seat)
            attendingGuest(party, {QStringLiteral("K%1").arg(seat), QStringLiteral("Kid")}, QStringLiteral("Work"), 2, seat);
        open(party);
    }
    long party = 0, ann = 0, tim = 0, fox = 0, cousin = 0;
};

// Three of the ten guests have no table, so the roots read 3 and 7. Households stand by name: Fox
// was stored after Lee but is listed before it.
TEST_F(SeatingBoardTest, RootsCountUnseatedAndSeatedGuests)
{
    tenGuests();
    EXPECT_EQ(board.unseated().root()->text, QStringLiteral("Un-Seated Guests (3)"));
    EXPECT_EQ(board.seated().root()->text, QStringLiteral("Seated Guests (7)"));
    EXPECT_EQ(board.numGuests(), QStringLiteral("10"));
    EXPECT_EQ(dump(board.unseated()), (QStringList{QStringLiteral("Un-Seated Guests (3)"), QStringLiteral("  Fox"),
                                                   QStringLiteral("    Al Fox"), QStringLiteral("  Lee"),
                                                   QStringLiteral("    Ann Lee"), QStringLiteral("    Tim Lee")}));
}

// Free seats are the seats less the guests on them: 8 - 3 = 5 for Head and 4 - 4 = 0 for Kids. The
// totals add up the rows: 8 + 4 = 12 seats, 5 + 0 = 5 free.
TEST_F(SeatingBoardTest, GridShowsFreeSeatsAndTheTotalsSumTheRows)
{
    tenGuests();
    EXPECT_EQ(column(Grid::TableName), (QStringList{QStringLiteral("Head"), QStringLiteral("Kids")}));
    EXPECT_EQ(column(Grid::SeatsAvailable), (QStringList{QStringLiteral("5"), QStringLiteral("0")}));
    EXPECT_EQ(board.numTables(), QStringLiteral("2"));
    EXPECT_EQ(board.numSeats(), QStringLiteral("12"));
    EXPECT_EQ(board.numAvailableSeats(), QStringLiteral("5"));
    // Rows count from 1, and a party with tables opens on the first.
    EXPECT_EQ(board.currentRow(), 1);
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnDelete")));
}

// Tables stand in name order, the numbers in their names by value: "Table 2" before "Table 10".
TEST_F(SeatingBoardTest, SeatsShowTheirGuestsAndTablesStandInNameOrder)
{
    // Table 10 has number 1 and Table 2 has number 2, so order by name and order by number give
    // opposite results.
    const long p = addParty(QStringLiteral("Gala"));
    addTable(p, 1, QStringLiteral("Table 10"), 1);
    addTable(p, 2, QStringLiteral("Table 2"), 2);
    attendingGuest(p, {QStringLiteral("Ann"), QStringLiteral("Lee")}, QString(), 2, 2);
    open(p);
    EXPECT_EQ(dump(board.seated()), (QStringList{QStringLiteral("Seated Guests (1)"), QStringLiteral("  Table 2"),
                                                 QStringLiteral("    01:"), QStringLiteral("    02:Ann Lee"),
                                                 QStringLiteral("  Table 10"), QStringLiteral("    01:")}));
    // The grid keeps the tables in their own numbers' order.
    EXPECT_EQ(column(Grid::TableName), (QStringList{QStringLiteral("Table 10"), QStringLiteral("Table 2")}));
}

// A highlight marks a matching guest's node and the one above it, the household or the table. Di
// Eng's seat 1 stays plain, because "family" differs from "Family" in case.
TEST_F(SeatingBoardTest, HighlightMarksExactlyTheCategorysNodes)
{
    tenGuests();
    const auto& entries = board.highlightEntries();
    ASSERT_EQ(entries.size(), 4u);   // Family, family, Work, Highlight Off
    EXPECT_EQ(entries.back().text, QStringLiteral("Highlight Off"));
    EXPECT_EQ(board.highlightIndex(), 3);
    // Looked up by text, so the test does not rest on the order of the categories.
    int family = -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text == QStringLiteral("Family")) family = int(i);
    board.chooseHighlight(family);
    EXPECT_EQ(bold(board.unseated()), (QStringList{householdKey(guest(ann)->GroupID()), guestKey(ann), guestKey(tim)}));
    EXPECT_EQ(bold(board.seated()), (QStringList{tableKey(1), seatKey(1, 3)}));
    board.chooseHighlight(3);
    EXPECT_TRUE(bold(board.unseated()).isEmpty());
    EXPECT_TRUE(bold(board.seated()).isEmpty());
}

// Without guests there is no category, so Highlight Off is the only entry. A current row of 0
// means that no row is current.
TEST_F(SeatingBoardTest, PartyWithoutGuestsOrTables)
{
    open(addParty(QStringLiteral("Empty")));
    EXPECT_EQ(board.unseated().root()->text, QStringLiteral("Un-Seated Guests (0)"));
    EXPECT_EQ(board.seated().root()->text, QStringLiteral("Seated Guests (0)"));
    EXPECT_EQ(board.highlightEntries().size(), 1u);
    EXPECT_EQ(board.numTables(), QStringLiteral("0"));
    EXPECT_EQ(board.currentRow(), 0);
    // The default of true makes a missing record fail here: the board must have disabled the
    // button itself.
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnDelete"), true));
}

// Without a party the roots carry no count, unlike the (0) of an empty party, and savePlan still
// reports success.
TEST_F(SeatingBoardTest, NoPartyLeavesBareRootsAndWritesNothing)
{
    board.showNoParty();
    EXPECT_EQ(dump(board.unseated()), QStringList{QStringLiteral("UnSeated Guests")});
    EXPECT_EQ(dump(board.seated()), QStringList{QStringLiteral("Seated Guests")});
    EXPECT_EQ(board.grid().rowCount(), 0);
    EXPECT_TRUE(board.savePlan());
}

// The test never saves the added table itself; it relies on changeParty to write the old plan,
// which gives 2 + 1 = 3 stored tables.
TEST_F(SeatingBoardTest, ChangingPartySavesTheShownPlanFirstAndReloads)
{
    tenGuests();
    const long other = addParty(QStringLiteral("Picnic"));
    board.AddTable();
    board.chooseHighlight(0);
    ASSERT_TRUE(board.changeParty(other));
    EXPECT_EQ(storedTables(party).size(), 3);
    ASSERT_TRUE(board.changeParty(other));   // the same party again saves and reloads
    // Highlight Off is the last entry, so the choice made for the first party does not carry over.
    EXPECT_EQ(board.highlightIndex(), int(board.highlightEntries().size()) - 1);
}

// A failed save must stop the change of party, or the plan in memory would be lost with its edits.
TEST_F(SeatingBoardTest, FailedSaveIsReportedAndKeepsThePlanOnShow)
{
    tenGuests();
    // The trigger aborts each DELETE on Tables, and the test relies on a save issuing one. Inserts
    // still work, so the Picnic party can be added.
    db().execute(QStringLiteral("CREATE TRIGGER noSave BEFORE DELETE ON Tables BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_FALSE(board.changeParty(addParty(QStringLiteral("Picnic"))));
    EXPECT_TRUE(promptStandIn.lastText().startsWith(QStringLiteral("The seating plan could not be saved.")));
    EXPECT_EQ(board.loadedPartyId(), party);
    EXPECT_EQ(board.unseated().root()->text, QStringLiteral("Un-Seated Guests (3)"));
}

// rows is the number of tables before the removal; current and expected count from 1, with 0 for
// no row.
struct RemovalCase {
    const char* label;
    int rows;
    int current;
    int expected;
};

class RowRemoval : public test::BoardTest, public ::testing::WithParamInterface<RemovalCase> {};

// The row above the deleted one becomes current. Of three rows, deleting row 3 gives 2 and row 2
// gives 1; row 1 has none above, so the new first row is current. Deleting the only row gives 0.
TEST_P(RowRemoval, NextCurrentRowIsTheOneAboveOrTheFirst)
{
    const RemovalCase& c = GetParam();
    const long p = addParty(QStringLiteral("Gala"));
    for (int t = 1; t <= c.rows; ++t) addTable(p, t, QStringLiteral("T%1").arg(t), 2);
    open(p);
    board.setCurrentRow(c.current);
    board.DeleteTable();
    EXPECT_EQ(board.currentRow(), c.expected);
    EXPECT_EQ(board.grid().rowCount(), c.rows - 1);
}

// The label becomes part of the test's name, so GoogleTest needs it unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, RowRemoval,
                         ::testing::Values(RemovalCase{"OnlyRow", 1, 1, 0}, RemovalCase{"FirstOfThree", 3, 1, 1},
                                           RemovalCase{"LastOfThree", 3, 3, 2}, RemovalCase{"MiddleOfThree", 3, 2, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- table editing

TEST_F(SeatingBoardTest, AddTableFillsTheFirstGap)
{
    const long p = addParty(QStringLiteral("Gala"));
    // Numbers 1, 2 and 4 leave 3 as the lowest free one, hence the key TBL03 and the name Table 03
    // below.
    for (int t : {1, 2, 4}) addTable(p, t, QStringLiteral("Table %1").arg(t, 2, 10, QLatin1Char('0')), 2);
    open(p);
    board.AddTable();
    const auto table = board.plan()->tables().Item(QStringLiteral("TBL03"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->TableName(), QStringLiteral("Table 03"));
    EXPECT_EQ(table->Seats()->Count(), 1);
    ASSERT_NE(board.seated().node(QStringLiteral("TBL03SET01")), nullptr);
    EXPECT_EQ(board.seated().node(QStringLiteral("TBL03SET01"))->text, QStringLiteral("01:"));
    EXPECT_EQ(board.seated().node(QStringLiteral("TBL03"))->indexInParent(), 2);   // after Table 02
    // The grid appends the new table as row 4 and makes it current, whereas the tree puts it in
    // name order.
    EXPECT_EQ(board.currentRow(), 4);
    EXPECT_EQ(board.rows().back().numSeats, QStringLiteral("1"));
    EXPECT_EQ(board.rows().back().seatsAvailable, QStringLiteral("1"));
    // Three tables of 2 seats and the new one with a single seat: 3 * 2 + 1 = 7.
    EXPECT_EQ(board.numSeats(), QStringLiteral("7"));
}

TEST_F(SeatingBoardTest, FirstTableOfAPartyIsTableOneAndEnablesDelete)
{
    open(addParty(QStringLiteral("Gala")));
    board.AddTable();
    EXPECT_EQ(board.rows().front().name, QStringLiteral("Table 01"));
    EXPECT_EQ(board.currentRow(), 1);
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnDelete")));
    // Works on the current row, which AddTable has just set to 1.
    board.DeleteTable();
    EXPECT_EQ(board.numTables(), QStringLiteral("0"));
    EXPECT_EQ(board.numSeats(), QStringLiteral("0"));
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnDelete")));
}

// Numbers 1 to 99 are all in use, so there is no gap to fill; the count must stay at 99 and the
// user must be told.
TEST_F(SeatingBoardTest, NinetyNineTablesRefuseAnotherWithAMessage)
{
    const long p = addParty(QStringLiteral("Gala"));
    for (int t = 1; t <= 99; ++t) addTable(p, t, QStringLiteral("T"), 1);
    open(p);
    board.AddTable();
    EXPECT_EQ(board.plan()->tables().Count(), 99);
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("No more tables can be added: a party can have 99 tables at most."));
}

// The households have to be listed again with their guests. They come back by name, Ash before
// Zed, although Zoe Zed had the lower seat.
TEST_F(SeatingBoardTest, DeletingATableSendsItsGuestsBackToTheirHouseholds)
{
    const long p = addParty(QStringLiteral("Gala"));
    addTable(p, 1, QStringLiteral("Main"), 4);
    const long zed = attendingGuest(p, {QStringLiteral("Zoe"), QStringLiteral("Zed")}, QString(), 1, 1);
    const long abe = attendingGuest(p, {QStringLiteral("Abe"), QStringLiteral("Ash")}, QString(), 1, 3);
    open(p);
    board.DeleteTable();
    EXPECT_EQ(dump(board.unseated()), (QStringList{QStringLiteral("Un-Seated Guests (2)"), QStringLiteral("  Ash"),
                                                   QStringLiteral("    Abe Ash"), QStringLiteral("  Zed"),
                                                   QStringLiteral("    Zoe Zed")}));
    EXPECT_EQ(dump(board.seated()), QStringList{QStringLiteral("Seated Guests (0)")});
    // Table and seat must both return to 0, or the guest would still point at a table that is
    // gone.
    for (long g : {zed, abe}) {
        EXPECT_EQ(guest(g)->TableID(), 0);
        EXPECT_EQ(guest(g)->Seat(), 0);
    }
    ASSERT_TRUE(board.savePlan());
    EXPECT_EQ(storedSeat(p, zed), qMakePair(0L, 0L));
    EXPECT_TRUE(storedTables(p).isEmpty());
}

// The plan, the tree and the store get the trimmed name, while the cell keeps the blanks as typed.
// A stored 1:Main:2 is table 1 with 2 seats.
TEST_F(SeatingBoardTest, RenameStoresTheTrimmedNameAndTheCellAsTyped)
{
    const long p = addParty(QStringLiteral("Gala"));
    addTable(p, 1, QStringLiteral("Old"), 2);
    open(p);
    ASSERT_TRUE(editCell(1, Grid::TableName, QStringLiteral(" Main ")));
    EXPECT_EQ(board.plan()->tables().Item(tableKey(1))->TableName(), QStringLiteral("Main"));
    EXPECT_EQ(board.seated().node(tableKey(1))->text, QStringLiteral("Main"));
    EXPECT_EQ(column(Grid::TableName), QStringList{QStringLiteral(" Main ")});
    ASSERT_TRUE(board.savePlan());
    EXPECT_EQ(storedTables(p), QStringList{QStringLiteral("1:Main:2")});
}

struct RefusedEdit {
    const char* label;
    int column;
    const char* text;
    const char* message;
};

class RefusedEdits : public test::BoardTest, public ::testing::WithParamInterface<RefusedEdit> {};

// A refused edit must make setData return false and leave tree, cells and plan as they were. Ann
// Lee sits on the last of the 3 seats, so a cut in seats would show in the dump.
TEST_P(RefusedEdits, ChangeNothing)
{
    const RefusedEdit& c = GetParam();
    const long p = addParty(QStringLiteral("Gala"));
    addTable(p, 1, QStringLiteral("Main"), 3);
    attendingGuest(p, {QStringLiteral("Ann"), QStringLiteral("Lee")}, QString(), 1, 3);
    open(p);
    const QStringList before = dump(board.seated());
    EXPECT_FALSE(editCell(1, c.column, QString::fromUtf8(c.text)));
    EXPECT_EQ(promptStandIn.lastText(), QString::fromUtf8(c.message));
    EXPECT_EQ(promptStandIn.calls.last().icon, MsgIcon::Warning);
    EXPECT_EQ(dump(board.seated()), before);
    EXPECT_EQ(column(Grid::TableName), QStringList{QStringLiteral("Main")});
    EXPECT_EQ(column(Grid::NumSeats), QStringList{QStringLiteral("3")});
    EXPECT_EQ(board.plan()->tables().Item(tableKey(1))->NumSeats(), 3);
}

// The count may run from 0 to 99, so 100 and -1 lie one step outside either end. A cleared count
// has its own message, and a name of blanks is refused like an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cells, RefusedEdits,
    ::testing::Values(RefusedEdit{"BlankName", Grid::TableName, "   ", "A table name can not be blank!"},
                      RefusedEdit{"EmptyName", Grid::TableName, "", "A table name can not be blank!"},
                      RefusedEdit{"ClearedCount", Grid::NumSeats, "", "The number of seats can not be blank!"},
                      RefusedEdit{"PastedLetters", Grid::NumSeats, "ab", "The number of seats must be a whole number from 0 to 99, such as 3."},
                      RefusedEdit{"PastedHundred", Grid::NumSeats, "100", "The number of seats must be a whole number from 0 to 99, such as 3."},
                      RefusedEdit{"PastedNegative", Grid::NumSeats, "-1", "The number of seats must be a whole number from 0 to 99, such as 3."}),
    [](const auto& info) { return std::string(info.param.label); });

// Going from 6 to 4 seats removes seats 5 and 6 and unseats their guests, although seats 1, 3 and
// 4 are free. Cy Tan keeps seat 2, which leaves 4 - 1 = 3 free.
TEST_F(SeatingBoardTest, FewerSeatsUnseatTheGuestsOfTheLastSeats)
{
    const long p = addParty(QStringLiteral("Gala"));
    addTable(p, 1, QStringLiteral("Main"), 6);
    const long five = attendingGuest(p, {QStringLiteral("Ann"), QStringLiteral("Lee")}, QString(), 1, 5);
    const long six = attendingGuest(p, {QStringLiteral("Bo"), QStringLiteral("Ray")}, QString(), 1, 6);
    const long two = attendingGuest(p, {QStringLiteral("Cy"), QStringLiteral("Tan")}, QString(), 1, 2);
    open(p);
    ASSERT_TRUE(editCell(1, Grid::NumSeats, QStringLiteral("4")));
    EXPECT_EQ(board.seated().node(seatKey(1, 5)), nullptr);
    EXPECT_EQ(board.seated().node(seatKey(1, 6)), nullptr);
    EXPECT_EQ(board.plan()->tables().Item(tableKey(1))->NumSeats(), 4);
    EXPECT_EQ(board.plan()->tables().Item(tableKey(1))->Seats()->Count(), 4);
    EXPECT_EQ(guest(five)->Seat(), 0);
    EXPECT_EQ(guest(six)->Seat(), 0);
    EXPECT_EQ(guest(two)->Seat(), 2);
    EXPECT_EQ(column(Grid::SeatsAvailable), QStringList{QStringLiteral("3")});
    EXPECT_EQ(board.unseated().root()->text, QStringLiteral("Un-Seated Guests (2)"));
    EXPECT_EQ(board.seated().root()->text, QStringLiteral("Seated Guests (1)"));
}

// Growing from 4 to 6 appends seats 5 and 6 behind the old ones. Zero is a valid count: the table
// stays without seats, and its guest is unseated.
TEST_F(SeatingBoardTest, MoreSeatsAddFreeSeatsAtTheEndAndZeroRemovesThemAll)
{
    const long p = addParty(QStringLiteral("Gala"));
    addTable(p, 1, QStringLiteral("Main"), 4);
    const long one = attendingGuest(p, {QStringLiteral("Ann"), QStringLiteral("Lee")}, QString(), 1, 1);
    open(p);
    // 06 counts as 6 in the totals, while the cell keeps the text as typed.
    ASSERT_TRUE(editCell(1, Grid::NumSeats, QStringLiteral("06")));
    EXPECT_EQ(board.seated().node(seatKey(1, 6))->text, QStringLiteral("06:"));
    EXPECT_EQ(board.seated().node(seatKey(1, 5))->indexInParent(), 4);
    EXPECT_EQ(column(Grid::NumSeats), QStringList{QStringLiteral("06")});
    EXPECT_EQ(board.numSeats(), QStringLiteral("6"));
    ASSERT_TRUE(editCell(1, Grid::NumSeats, QStringLiteral("00")));
    EXPECT_TRUE(board.seated().node(tableKey(1))->children.empty());
    EXPECT_EQ(guest(one)->Seat(), 0);
    ASSERT_TRUE(board.savePlan());
    EXPECT_EQ(storedTables(p), QStringList{QStringLiteral("1:Main:0")});
}

} // namespace
