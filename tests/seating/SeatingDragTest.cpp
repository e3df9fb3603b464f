/*
 * Drives drags of guests and households between the unseated and the seated tree and checks the
 * board after each drop. SetUp stores and loads one party with free, full and seatless tables; the
 * tests then run whole drags through press, move, over and drop. Results are read from the node
 * texts, from the guests' and the seats' side of the plan, and from the recorded messages.
 */
#include "BoardFixture.h"

using namespace tavrin;

namespace {

constexpr int kUnseated = 0;
constexpr int kSeated = 1;

// Table 1 of four seats with seats 1 to 3 taken, table 2 full, table 3 of eight seats,
// table 4 without seats; waiting: Ann Lee alone, the Oak household of one, and the
// three Ray children.
class SeatingDragTest : public test::BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        party = addParty(QStringLiteral("Gala"));
        addTable(party, 1, QStringLiteral("One"), 4);
        addTable(party, 2, QStringLiteral("Two"), 2);
        addTable(party, 3, QStringLiteral("Three"), 8);
        addTable(party, 4, QStringLiteral("Four"), 0);
        // Seats count from 1, so atOne[2] is the guest on seat 2 and index 0 stays unused.
        for (int s = 1; s <= 3; ++s) atOne[s] = attendingGuest(party, {QStringLiteral("P%1").arg(s), QStringLiteral("Pim")}, QString(), 1, s);
        for (int s = 1; s <= 2; ++s) attendingGuest(party, {QStringLiteral("F%1").arg(s), QStringLiteral("Full")}, QString(), 2, s);
        mover = attendingGuest(party, {QStringLiteral("Mo"), QStringLiteral("Vee")}, QString(), 3, 5);
        ann = attendingGuest(party, {QStringLiteral("Ann"), QStringLiteral("Lee")}, QStringLiteral("Family"));
        oak = attendingGuest(party, {QStringLiteral("Oz"), QStringLiteral("Oak")});
        const long rays = addHousehold();
        // ray keeps this order: ray[0] is R40, ray[1] R5 and ray[2] R10. The household drops rely
        // on it for who gets which seat.
        for (int age : {40, 5, 10}) {
            const long g = addGuest(rays, {QStringLiteral("R%1").arg(age), QStringLiteral("Ray")}, age == 40 ? 0 : 2, age);
            invite(party, g);
            ray.push_back(g);
        }
        // Five guests wait at this point, Ann Lee, Oz Oak and three Rays; the counts in the tests
        // start from this 5.
        open(party);
    }

    // A whole drag with the left button: press, first movement, over the target, drop.
    void drag(int fromTree, const QString& from, int toTree, const QString& to)
    {
        // The order matters: press picks the node, move starts the drag, and over names the
        // target, since drop is told only the tree.
        drag_.press(fromTree, from);
        ASSERT_TRUE(drag_.move(fromTree, true)) << from.toStdString();
        drag_.over(toTree, to);
        drag_.drop(toTree);
    }
    QString text(const QString& seat) { return board.seated().node(seat)->text; }
    // Reads the seat's side of the plan, where 0 means a free seat. The guest holds its table and
    // seat too, so tests check that both sides agree.
    long occupant(long table, long seat)
    {
        return board.plan()->tables().Item(tableKey(table))->Seats()->Item(seatKey(table, seat))->GuestID();
    }
    QString household(long guestId) { return householdKey(guest(guestId)->GroupID()); }

    SeatingDrag drag_{board};
    long party = 0, mover = 0, ann = 0, oak = 0;
    long atOne[4] = {};
    std::vector<long> ray;
};

// kind selects both the key to press and the guest to follow. The fixture works these out later,
// because no guest id exists yet when the parameters are built.
struct Source {
    const char* label;
    int tree;
    enum Kind { Guest, SeatedGuest, Household } kind;
};

const Source kSources[] = {{"Guest", kUnseated, Source::Guest},
                           {"SeatedGuest", kSeated, Source::SeatedGuest},
                           {"HouseholdOfOne", kUnseated, Source::Household}};

class DropOnTable : public SeatingDragTest, public ::testing::WithParamInterface<Source> {
protected:
    long dragged() const { return GetParam().kind == Source::SeatedGuest ? mover : GetParam().kind == Source::Guest ? ann : oak; }
    QString sourceKey()
    {
        switch (GetParam().kind) {
        case Source::Guest: return guestKey(ann);
        case Source::SeatedGuest: return seatKey(3, 5);
        case Source::Household: return household(oak);
        }
        return {};
    }
};

// Seats 1 to 3 of table 1 are taken, so each source must land on seat 4, and the free seats fall
// from 1 to 0.
TEST_P(DropOnTable, LandsOnTheFirstFreeSeat)
{
    drag(GetParam().tree, sourceKey(), kSeated, tableKey(1));
    const auto g = guest(dragged());
    EXPECT_EQ(g->TableID(), 1);
    EXPECT_EQ(g->Seat(), 4);
    EXPECT_EQ(occupant(1, 4), dragged());
    // Only the end is compared, because the blank after the colon depends on how the guest was
    // placed, as in "07: Ann Lee" and "05:P2 Pim".
    EXPECT_TRUE(text(seatKey(1, 4)).endsWith(g->GuestName()));
    EXPECT_EQ(board.unseated().node(guestKey(dragged())), nullptr);
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    EXPECT_EQ(board.rows()[0].seatsAvailable, QStringLiteral("0"));
}

TEST_P(DropOnTable, FullTableOrTableWithoutSeatsRefuses)
{
    for (long table : {2, 4}) {
        promptStandIn.clear();
        const QStringList before = dump(board.seated()) + dump(board.unseated());
        drag(GetParam().tree, sourceKey(), kSeated, tableKey(table));
        EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("No seats are available at this table!")});
        EXPECT_EQ(dump(board.seated()) + dump(board.unseated()), before);
        // A refused seated guest stays at table 3 and a waiting one keeps table 0; the drag must
        // end as well, with no node held.
        EXPECT_EQ(guest(dragged())->TableID(), GetParam().kind == Source::SeatedGuest ? 3 : 0);
        EXPECT_EQ(drag_.dragNode(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, DropOnTable, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.label); });

// A swap has to update both seats and both guests: P2 Pim goes to seat 5 of table 3, and Mo Vee
// takes seat 2 of table 1.
TEST_F(SeatingDragTest, SeatedGuestDroppedOnAnotherGuestsSeatSwapsThem)
{
    const long g = atOne[2];
    drag(kSeated, seatKey(1, 2), kSeated, seatKey(3, 5));
    EXPECT_EQ(text(seatKey(1, 2)), QStringLiteral("02:Mo Vee"));
    EXPECT_EQ(text(seatKey(3, 5)), QStringLiteral("05:P2 Pim"));
    EXPECT_EQ(occupant(1, 2), mover);
    EXPECT_EQ(occupant(3, 5), g);
    EXPECT_EQ(guest(mover)->TableID(), 1);
    EXPECT_EQ(guest(mover)->Seat(), 2);
    EXPECT_EQ(guest(g)->TableID(), 3);
    EXPECT_EQ(guest(g)->Seat(), 5);
}

TEST_F(SeatingDragTest, SeatedGuestMovedToAFreeSeatFreesTheOldOne)
{
    drag(kSeated, seatKey(3, 5), kSeated, seatKey(3, 8));
    EXPECT_EQ(text(seatKey(3, 5)), QStringLiteral("05:"));
    EXPECT_EQ(text(seatKey(3, 8)), QStringLiteral("08:Mo Vee"));
    EXPECT_EQ(occupant(3, 5), 0);
    EXPECT_EQ(guest(mover)->Seat(), 8);
}

// Placing one waiting guest writes a blank after the colon. A drop on the guest's own seat is not
// refused as taken; the label is rewritten without the blank.
TEST_F(SeatingDragTest, SinglePlacementReadsWithABlankAndOwnSeatDropWithout)
{
    drag(kUnseated, guestKey(ann), kSeated, seatKey(3, 7));
    EXPECT_EQ(text(seatKey(3, 7)), QStringLiteral("07: Ann Lee"));
    EXPECT_EQ(guest(ann)->TableName(), QStringLiteral("Three"));
    EXPECT_EQ(board.unseated().node(household(ann)), nullptr);   // its last waiting member
    EXPECT_EQ(board.seated().dropHighlight(), nullptr);
    drag(kSeated, seatKey(3, 7), kSeated, seatKey(3, 7));
    EXPECT_EQ(text(seatKey(3, 7)), QStringLiteral("07:Ann Lee"));
    EXPECT_EQ(occupant(3, 7), ann);
    EXPECT_EQ(guest(ann)->Seat(), 7);
}

// Seating R5 leaves R40 and R10, so the household keeps 2 children and the count falls from 5 to
// 4.
TEST_F(SeatingDragTest, SeatingOneMemberKeepsAHouseholdWithOthersWaiting)
{
    drag(kUnseated, guestKey(ray[1]), kSeated, seatKey(3, 1));
    ASSERT_NE(board.unseated().node(household(ray[0])), nullptr);
    EXPECT_EQ(board.unseated().node(household(ray[0]))->children.size(), 2u);
    EXPECT_EQ(board.unseated().root()->text, QStringLiteral("Un-Seated Guests (4)"));
}

// A waiting guest has no seat to give in exchange, so there is no swap as between two seated
// guests.
TEST_F(SeatingDragTest, TakenSeatFromTheUnseatedTreeIsRefused)
{
    drag(kUnseated, guestKey(ann), kSeated, seatKey(1, 1));
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("This seat is already taken!")});
    EXPECT_EQ(guest(ann)->Seat(), 0);
    EXPECT_EQ(occupant(1, 1), atOne[1]);
}

TEST_F(SeatingDragTest, SeatedRootRefusesEveryDrop)
{
    drag(kUnseated, guestKey(ann), kSeated, QStringLiteral("Root"));
    drag(kSeated, seatKey(3, 5), kSeated, QStringLiteral("Root"));
    EXPECT_EQ(promptStandIn.messages(),
              (QStringList{QStringLiteral("You can not seat a guest here!"), QStringLiteral("You can not seat a guest here!")}));
    EXPECT_EQ(guest(ann)->Seat(), 0);
    EXPECT_EQ(guest(mover)->Seat(), 5);
}

// Seat 7 was hit, but filling begins at seat 1. Seats 1 to 3 are free, as only seat 5 of table 3
// is taken, and the members take them in order.
TEST_F(SeatingDragTest, HouseholdStartsAtTheTablesFirstSeatWhicheverSeatWasHit)
{
    drag(kUnseated, household(ray[0]), kSeated, seatKey(3, 7));
    EXPECT_EQ(guest(ray[0])->Seat(), 1);
    EXPECT_EQ(guest(ray[1])->Seat(), 2);
    EXPECT_EQ(guest(ray[2])->Seat(), 3);
    EXPECT_EQ(text(seatKey(3, 1)), QStringLiteral("01:R40 Ray"));
    EXPECT_EQ(board.unseated().node(household(ray[0])), nullptr);
}

// Guests already placed stay when the table runs out: R40 and R5 get seats 4 and 5, while R10
// finds none and causes the one message.
TEST_F(SeatingDragTest, HouseholdOfThreeOnTwoFreeSeatsSeatsTwoAndStaysConsistent)
{
    editCell(1, TablesGridModel::NumSeats, QStringLiteral("5"));   // seats 4 and 5 free
    promptStandIn.clear();
    drag(kUnseated, household(ray[0]), kSeated, tableKey(1));
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("No seats are available at this table!")});
    EXPECT_EQ(guest(ray[0])->Seat(), 4);
    EXPECT_EQ(guest(ray[1])->Seat(), 5);
    EXPECT_EQ(guest(ray[2])->Seat(), 0);
    // Only the guest still waiting is listed, and the counts say so.
    EXPECT_EQ(board.unseated().node(guestKey(ray[0])), nullptr);
    EXPECT_EQ(board.unseated().node(guestKey(ray[1])), nullptr);
    ASSERT_NE(board.unseated().node(guestKey(ray[2])), nullptr);
    EXPECT_EQ(board.unseated().root()->text, QStringLiteral("Un-Seated Guests (3)"));
    EXPECT_EQ(board.rows()[0].seatsAvailable, QStringLiteral("0"));
    // A placed guest cannot be dragged from the unseated tree a second time.
    drag_.press(kUnseated, guestKey(ray[0]));
    // The guest's node has left the unseated tree, so the press finds nothing to drag.
    EXPECT_FALSE(drag_.move(kUnseated, true));
}

// Mo Vee is dropped on the Oak household but returns to Vee: the node hit in the unseated tree
// does not choose the household.
TEST_F(SeatingDragTest, UnseatingRecreatesTheHouseholdInAlphabeticalOrder)
{
    drag(kSeated, seatKey(3, 5), kUnseated, household(oak));
    EXPECT_EQ(text(seatKey(3, 5)), QStringLiteral("05:"));
    EXPECT_EQ(occupant(3, 5), 0);
    EXPECT_EQ(guest(mover)->TableID(), 0);
    QStringList households;
    for (const auto& h : board.unseated().root()->children) households << h->text;
    EXPECT_EQ(households, (QStringList{QStringLiteral("Lee"), QStringLiteral("Oak"), QStringLiteral("Ray"), QStringLiteral("Vee")}));
    // Unseating a member whose household is listed adds it as the last child.
    drag(kUnseated, guestKey(ray[2]), kSeated, seatKey(3, 2));
    drag(kSeated, seatKey(3, 2), kUnseated, QStringLiteral("Root"));
    EXPECT_EQ(board.unseated().node(household(ray[0]))->children.back()->key, guestKey(ray[2]));
}

// The first drag ends in the tree it came from, the second over no node; both must end without a
// message.
TEST_F(SeatingDragTest, DropsWithinTheUnseatedTreeOrOnEmptySpaceChangeNothing)
{
    const QStringList before = dump(board.unseated()) + dump(board.seated());
    drag(kUnseated, guestKey(ann), kUnseated, household(oak));
    EXPECT_EQ(board.unseated().selectedNode()->key, guestKey(ann));
    drag(kUnseated, guestKey(ann), kSeated, QString());
    EXPECT_FALSE(drag_.dragging());
    EXPECT_EQ(dump(board.unseated()) + dump(board.seated()), before);
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

struct Press {
    const char* label;
    int tree;
    const char* key;   // "" = empty space
    bool left;
};

class PressesThatStartNoDrag : public SeatingDragTest, public ::testing::WithParamInterface<Press> {};

TEST_P(PressesThatStartNoDrag, StartNoDrag)
{
    const Press& p = GetParam();
    drag_.press(p.tree, QString::fromUtf8(p.key));
    EXPECT_FALSE(drag_.move(p.tree, p.left));
    EXPECT_FALSE(drag_.dragging());
}

// Roots, tables and free seats hold no guest to drag. TBL03SET01 is free, because only seat 5 of
// table 3 is taken.
INSTANTIATE_TEST_SUITE_P(Presses, PressesThatStartNoDrag,
                         ::testing::Values(Press{"RightButton", kUnseated, "GST0", false}, Press{"UnseatedRoot", kUnseated, "Root", true},
                                           Press{"SeatedRoot", kSeated, "Root", true}, Press{"Table", kSeated, "TBL03", true},
                                           Press{"FreeSeat", kSeated, "TBL03SET01", true}, Press{"EmptySpace", kSeated, "", true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The press still selects the guest; it is the movement without the left button that starts
// nothing.
TEST_F(SeatingDragTest, RightButtonOnAGuestStartsNoDrag)
{
    drag_.press(kUnseated, guestKey(ann));
    EXPECT_EQ(board.unseated().selectedNode()->key, guestKey(ann));
    EXPECT_FALSE(drag_.move(kUnseated, false));
}

// A seat or a table makes its table's row current, here 3 and then 2. The root and the unseated
// tree lead to no table, so row 2 stays.
TEST_F(SeatingDragTest, ClickOnASeatMakesItsTablesRowCurrent)
{
    drag_.nodeClick(kSeated, seatKey(3, 2));
    EXPECT_EQ(board.currentRow(), 3);
    drag_.nodeClick(kSeated, tableKey(2));
    EXPECT_EQ(board.currentRow(), 2);
    drag_.nodeClick(kSeated, QStringLiteral("Root"));
    drag_.nodeClick(kUnseated, guestKey(ann));
    EXPECT_EQ(board.currentRow(), 2);
}

TEST_F(SeatingDragTest, DropReappliesTheChosenHighlight)
{
    // Ann Lee carries this category, so the entry is listed and the search ends.
    int family = 0;
    while (board.highlightEntries()[size_t(family)].text != QStringLiteral("Family")) ++family;
    board.chooseHighlight(family);
    drag(kUnseated, guestKey(ann), kSeated, tableKey(3));
    // The drop on table 3 takes its first free seat, 1. Ann Lee is the only Family guest, so
    // nothing in the unseated tree may stay bold.
    EXPECT_EQ(bold(board.seated()), (QStringList{tableKey(3), seatKey(3, 1)}));
    EXPECT_TRUE(bold(board.unseated()).isEmpty());
}

} // namespace
