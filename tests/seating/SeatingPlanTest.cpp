/*
 * Checks the seating plan in memory against the database: its keyed collections, the names it
 * composes, and the load and save that carry it between memory and storage. Most database tests
 * store rows through the fixture, load a plan, change it, save it and compare the stored rows. A
 * seating is held twice, as a guest ID on the seat and as table and seat numbers on the guest, so
 * moving a guest means changing both. Failures show up as a thrown CollectionError or DbError, or
 * as a null answer when a table is looked up.
 */
#include "SeatingFixture.h"
#include "SeatingPlan.h"

using namespace tavrin;

namespace {

class SeatingPlanTest : public test::SeatingTest {};

TEST_F(SeatingPlanTest, AddCreatesNumberedFreeSeatsUnderTheirKeys)
{
    CTables tables;
    // Adding a table also makes its seats, numbered from 1, each with guest ID 0, which stands for
    // a free seat.
    const auto table = tables.Add(5, QStringLiteral("Table 05"), 12, tableKey(5));
    ASSERT_EQ(table->Seats()->Count(), 12);
    for (int n = 1; n <= 12; ++n) {
        const auto seat = table->Seats()->Item(n);
        EXPECT_EQ(seat->SeatID(), n);
        EXPECT_EQ(seat->GuestID(), 0);
        // Position and key must lead to the same seat object; for n = 3 the key is TBL05SET03.
        EXPECT_EQ(table->Seats()->Item(QStringLiteral("TBL05SET%1").arg(n, 2, 10, QLatin1Char('0'))), seat);
    }
    EXPECT_EQ(tables.Item(QStringLiteral("TBL05")), table);
    // A count of 0 is valid and gives a table with an empty seat collection.
    EXPECT_EQ(tables.Add(7, QStringLiteral("None"), 0, tableKey(7))->Seats()->Count(), 0);
}

// Two digits are a minimum width and not a fixed one: 5 is padded to 05, while 100 keeps all its
// digits, so large numbers still get keys of their own. The seating screen's trees are searched by
// these same keys, so a change of format reaches further than the plan.
TEST_F(SeatingPlanTest, KeysHoldAtLeastTwoDigits)
{
    EXPECT_EQ(tableKey(5), QStringLiteral("TBL05"));
    EXPECT_EQ(tableKey(100), QStringLiteral("TBL100"));
    EXPECT_EQ(seatKey(100, 1), QStringLiteral("TBL100SET01"));
    EXPECT_EQ(seatKey(7, 100), QStringLiteral("TBL07SET100"));
    EXPECT_EQ(guestKey(1234), QStringLiteral("GST1234"));
    EXPECT_EQ(householdKey(12), QStringLiteral("GRP12"));
}

TEST_F(SeatingPlanTest, TableItemAnswersNothingQuietlyForAnEmptyPlanOrMissingKey)
{
    CTables tables;
    // In an empty plan even a lookup by position is quiet; the check on the prompt below covers
    // all three lookups made so far.
    EXPECT_EQ(tables.Item(1), nullptr);
    EXPECT_EQ(tables.Item(QStringLiteral("TBL01")), nullptr);
    tables.Add(1, QStringLiteral("A"), 2, tableKey(1));
    tables.Add(2, QStringLiteral("B"), 2, tableKey(2));
    EXPECT_EQ(tables.Item(QStringLiteral("TBL09")), nullptr);
    EXPECT_TRUE(promptStandIn.calls.isEmpty());

    // With two tables present, position 3 is out of range. That is reported to the user as a
    // warning and not thrown, and the caller still gets null.
    EXPECT_EQ(tables.Item(3), nullptr);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_TRUE(promptStandIn.lastText().startsWith(QStringLiteral("An unexpected error occurred.\r\n9 : ")));
    EXPECT_EQ(promptStandIn.calls.last().icon, MsgIcon::Warning);
}

// Guests throw on a missing key, where tables answer null, but a duplicate key throws in both
// collections.
TEST_F(SeatingPlanTest, OtherCollectionsFailOnMissingKeysAndDuplicates)
{
    CGuests guests;
    guests.Add(1, QStringLiteral("Lee"), 7, QStringLiteral("Ann Lee"), 0, QString(), QStringLiteral("0"), QString(), guestKey(7));
    EXPECT_THROW(guests.Item(guestKey(8)), CollectionError);
    EXPECT_THROW(guests.Add(1, QString(), 7, QString(), 0, QString(), QStringLiteral("0"), QString(), guestKey(7)), CollectionError);
    CTables tables;
    tables.Add(1, QStringLiteral("A"), 1, tableKey(1));
    // Written out as try and catch because the error number is checked too, which EXPECT_THROW
    // cannot do.
    try {
        tables.Add(1, QStringLiteral("A"), 1, tableKey(1));
        FAIL();
    } catch (const CollectionError& e) {
        EXPECT_EQ(e.number, CollectionError::DuplicateKey);
    }
    // The refused duplicate must not leave a second entry behind.
    EXPECT_EQ(tables.Count(), 1);
}

// Removing B closes the gap, so C moves from position 3 to position 2 but keeps its own seat
// number 3. The pointer taken before the removal still reads as seat 2, so code may go on using an
// item it has just taken out of the collection.
TEST_F(SeatingPlanTest, RemovedItemStaysValidAndLaterOnesMoveUp)
{
    Seats seats;
    seats.Add(1, 0, QStringLiteral("A"));
    const auto second = seats.Add(2, 0, QStringLiteral("B"));
    seats.Add(3, 0, QStringLiteral("C"));
    seats.Remove(QStringLiteral("B"));
    EXPECT_EQ(second->SeatID(), 2);
    EXPECT_EQ(seats.Item(2)->SeatID(), 3);
    EXPECT_FALSE(seats.Contains(QStringLiteral("B")));
}

// The child is stored first and is the youngest, yet must load last, which shows that type
// outranks age and that insertion order plays no part. Within type 0, Ann at 40 comes before Bo at
// 60. The guest who does not attend is 20 and of type 0, so she would head the list if the
// attendance filter were missing.
TEST_F(SeatingPlanTest, OnlyAttendingGuestsLoadByTypeThenAgeWithComposedNames)
{
    const long party = addParty(QStringLiteral("Gala"));
    const long lees = addHousehold(QStringLiteral("Family"));
    const long child = addGuest(lees, {QStringLiteral("Tim"), QStringLiteral("Lee")}, 2, 5);
    const long ann = addGuest(lees, {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Dr"), QStringLiteral("Jr.")}, 0, 40);
    const long older = addGuest(lees, {QStringLiteral("Bo"), QStringLiteral("Lee")}, 0, 60);
    const long absent = addGuest(lees, {QStringLiteral("No"), QStringLiteral("Show")}, 0, 20);
    for (long g : {child, ann, older}) invite(party, g);
    invite(party, absent, false);

    CGuests guests;
    guests.Load(party);
    ASSERT_EQ(guests.Count(), 3);
    EXPECT_EQ(guests.Item(1)->GuestID(), ann);
    EXPECT_EQ(guests.Item(2)->GuestID(), older);
    EXPECT_EQ(guests.Item(3)->GuestID(), child);
    const auto first = guests.Item(guestKey(ann));
    EXPECT_EQ(first->GuestName(), QStringLiteral("Dr Ann Lee Jr."));
    // The group name is made of last name and suffix only; title and first name stay out.
    EXPECT_EQ(first->GroupName(), QStringLiteral("Lee Jr."));
    EXPECT_EQ(first->Category(), QStringLiteral("Family"));
    EXPECT_EQ(guests.Item(2)->GuestName(), QStringLiteral("Bo Lee"));
    EXPECT_EQ(guests.Item(2)->GroupName(), QStringLiteral("Lee"));
}

struct NameCase {
    const char* label;
    // An empty string stands for a part the guest does not have.
    const char* title;
    const char* first;
    const char* last;
    const char* suffix;
    const char* guestName;
    const char* groupName;
};

class ComposedNames : public ::testing::TestWithParam<NameCase> {};

// Parts are joined by one blank only where both sides have text. With title and last name empty,
// "Ann" and "III" give "Ann III", and the group name is just "III" with no blank in front.
TEST_P(ComposedNames, EmptyPartsLeaveNoStrayBlank)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(composeGuestName(QString::fromUtf8(c.title), QString::fromUtf8(c.first), QString::fromUtf8(c.last),
                               QString::fromUtf8(c.suffix)),
              QString::fromUtf8(c.guestName));
    EXPECT_EQ(composeGroupName(QString::fromUtf8(c.last), QString::fromUtf8(c.suffix)), QString::fromUtf8(c.groupName));
}

// The label ends up in the name of the test, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Names, ComposedNames,
                         ::testing::Values(NameCase{"Full", "Dr", "Ann", "Lee", "Jr.", "Dr Ann Lee Jr.", "Lee Jr."},
                                           NameCase{"Plain", "", "Ann", "Lee", "", "Ann Lee", "Lee"},
                                           NameCase{"NoLastName", "Dr", "Ann", "", "", "Dr Ann", ""},
                                           NameCase{"SuffixWithoutLast", "", "Ann", "", "III", "Ann III", "III"},
                                           NameCase{"OnlyLast", "", "", "Lee", "", "Lee", "Lee"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SeatingPlanTest, UncategorisedHouseholdAndUnnamedTableReadAsEmpty)
{
    const long party = addParty(QStringLiteral("Gala"));
    // A variant that has the string type but no value is bound as NULL, so this stores a table
    // without a name; the household category below is stored the same way.
    addTable(party, 1, QVariant(QMetaType(QMetaType::QString)), 4);
    const long guest = attendingGuest(party, {QStringLiteral("Ann"), QStringLiteral("Lee")}, QVariant(QMetaType(QMetaType::QString)), 1, 2);
    SeatingPlan plan;
    plan.load(party);
    EXPECT_EQ(plan.guests().Item(guestKey(guest))->Category(), QString());
    EXPECT_EQ(plan.tables().Item(tableKey(1))->TableName(), QString());
    EXPECT_EQ(plan.guests().Item(guestKey(guest))->Seat(), 2);
}

// A TableID means something only together with its party. Number 3 exists in both parties, so a
// join on the number alone could hand Ann the name "Theirs". Number 4 exists only in the other
// party, so Bo must load with no table, no seat and no table name.
TEST_F(SeatingPlanTest, GuestTakesThisPartysTableAndNeverAnotherPartys)
{
    const long party = addParty(QStringLiteral("Gala"));
    const long other = addParty(QStringLiteral("Picnic"));
    addTable(party, 3, QStringLiteral("Ours"), 8);
    addTable(other, 3, QStringLiteral("Theirs"), 8);
    addTable(other, 4, QStringLiteral("Theirs too"), 8);
    const long atThree = attendingGuest(party, {QStringLiteral("Ann"), QStringLiteral("Lee")}, QString(), 3, 2);
    const long atFour = attendingGuest(party, {QStringLiteral("Bo"), QStringLiteral("Ray")}, QString(), 4, 1);

    SeatingPlan plan;
    plan.load(party);
    const auto seated = plan.guests().Item(guestKey(atThree));
    EXPECT_EQ(seated->TableID(), 3);
    EXPECT_EQ(seated->TableName(), QStringLiteral("Ours"));
    // The seat must name the guest as well, because the load has to fill both sides of the
    // seating.
    EXPECT_EQ(plan.tables().Item(tableKey(3))->Seats()->Item(2)->GuestID(), atThree);
    const auto unseated = plan.guests().Item(guestKey(atFour));
    EXPECT_EQ(unseated->TableID(), 0);
    EXPECT_EQ(unseated->Seat(), 0);
    EXPECT_EQ(unseated->TableName(), QString());
}

// Seat 6 does not exist at a table of 4, and Bo and Cy both claim seat 3, which stays with Bo, who
// was stored first. The other two load with seat 0, so no seat ever holds two guests.
TEST_F(SeatingPlanTest, SeatBeyondTheTableAndDoubleBookedSeatLoadUnseatedAndSaveAsZero)
{
    const long party = addParty(QStringLiteral("Gala"));
    addTable(party, 1, QStringLiteral("Main"), 4);
    const long beyond = attendingGuest(party, {QStringLiteral("Ann"), QStringLiteral("Lee")}, QString(), 1, 6);
    const long holder = attendingGuest(party, {QStringLiteral("Bo"), QStringLiteral("Ray")}, QString(), 1, 3);
    const long second = attendingGuest(party, {QStringLiteral("Cy"), QStringLiteral("Tan")}, QString(), 1, 3);

    SeatingPlan plan;
    plan.load(party);
    EXPECT_EQ(plan.guests().Item(guestKey(beyond))->Seat(), 0);
    EXPECT_EQ(plan.guests().Item(guestKey(holder))->Seat(), 3);
    EXPECT_EQ(plan.guests().Item(guestKey(second))->Seat(), 0);
    EXPECT_EQ(plan.tables().Item(tableKey(1))->Seats()->Item(3)->GuestID(), holder);
    plan.save();
    // The save clears the table along with the seat, so the stored row changes from table 1, seat
    // 6 to 0 and 0.
    EXPECT_EQ(storedSeat(party, beyond), qMakePair(0L, 0L));
    EXPECT_EQ(storedSeat(party, holder), qMakePair(1L, 3L));
    EXPECT_EQ(storedSeat(party, second), qMakePair(0L, 0L));
}

// Seat 0 at a table the party does have is a valid state and not a broken one: the load keeps the
// TableID and leaves the guest without a seat.
TEST_F(SeatingPlanTest, GuestWithATableButNoSeatKeepsTheTableAndCountsAsUnseated)
{
    const long party = addParty(QStringLiteral("Gala"));
    addTable(party, 2, QStringLiteral("Main"), 4);
    const long guest = attendingGuest(party, {QStringLiteral("Ann"), QStringLiteral("Lee")}, QString(), 2, 0);
    SeatingPlan plan;
    plan.load(party);
    EXPECT_EQ(plan.guests().Item(guestKey(guest))->TableID(), 2);
    EXPECT_EQ(plan.guests().Item(guestKey(guest))->Seat(), 0);
}

TEST_F(SeatingPlanTest, SaveRewritesOnlyThisPartysTablesAndEveryLoadedGuest)
{
    const long party = addParty(QStringLiteral("Gala"));
    const long other = addParty(QStringLiteral("Picnic"));
    addTable(party, 1, QStringLiteral("Old"), 4);
    addTable(other, 1, QStringLiteral("Theirs"), 6);
    const long guest = attendingGuest(party, {QStringLiteral("Ann"), QStringLiteral("Lee")}, QString(), 1, 2);
    const long notAttending = addGuest(addHousehold(), {QStringLiteral("Bo"), QStringLiteral("Ray")});
    // This guest is invited but not attending, so the load skips the row and the save must leave
    // its table and seat untouched.
    invite(party, notAttending, false, 1, 4);

    SeatingPlan plan;
    plan.load(party);
    plan.tables().Item(tableKey(1))->setTableName(QStringLiteral("Head"));
    plan.tables().Add(2, QStringLiteral("Table 02"), 3, tableKey(2));
    const auto g = plan.guests().Item(guestKey(guest));
    // The move is made by hand in full: free the old seat, enter the guest on the new one, then
    // set table and seat on the guest. If one step were left out, the seats and the guests would
    // tell different stories.
    plan.tables().Item(tableKey(1))->Seats()->Item(2)->setGuestID(0);
    plan.tables().Item(tableKey(2))->Seats()->Item(3)->setGuestID(guest);
    g->setTableID(2);
    g->setSeat(3);
    plan.save();

    EXPECT_EQ(storedTables(party), (QStringList{QStringLiteral("1:Head:4"), QStringLiteral("2:Table 02:3")}));
    // The other party also has a table 1, so a delete that did not filter by party would show up
    // here.
    EXPECT_EQ(storedTables(other), QStringList{QStringLiteral("1:Theirs:6")});
    EXPECT_EQ(storedSeat(party, guest), qMakePair(2L, 3L));
    EXPECT_EQ(storedSeat(party, notAttending), qMakePair(1L, 4L));
}

TEST_F(SeatingPlanTest, FailureHalfwayThroughTheSaveLeavesTheDatabaseAsItWas)
{
    const long party = addParty(QStringLiteral("Gala"));
    addTable(party, 1, QStringLiteral("Main"), 4);
    const long first = attendingGuest(party, {QStringLiteral("Ann"), QStringLiteral("Lee")}, QString(), 1, 1);
    const long second = attendingGuest(party, {QStringLiteral("Bo"), QStringLiteral("Ray")}, QString(), 1, 2);
    // The abort strikes only when the second guest's row is updated, so a save that did not run as
    // one transaction could leave the new table name or Ann's new seat behind. The guest ID is put
    // into the text because SQLite allows no bound parameters inside a trigger.
    db().execute(QStringLiteral("CREATE TRIGGER failSecond BEFORE UPDATE ON Invitees WHEN NEW.GuestID = %1 "
                                "BEGIN SELECT RAISE(ABORT, 'injected'); END").arg(second));

    SeatingPlan plan;
    plan.load(party);
    plan.tables().Item(tableKey(1))->setTableName(QStringLiteral("Renamed"));
    plan.guests().Item(guestKey(first))->setSeat(3);
    EXPECT_THROW(plan.save(), DbError);
    EXPECT_EQ(storedTables(party), QStringList{QStringLiteral("1:Main:4")});
    EXPECT_EQ(storedSeat(party, first), qMakePair(1L, 1L));
    // The plan in memory is still whole, so a later save can succeed.
    EXPECT_EQ(plan.tables().Count(), 1);
}

TEST_F(SeatingPlanTest, PlanWhoseLoadFailedIsNeverSaved)
{
    const long party = addParty(QStringLiteral("Gala"));
    addTable(party, 1, QStringLiteral("Main"), 4);
    // With the invitations table renamed away, reading the guests fails and the load throws.
    db().execute(QStringLiteral("ALTER TABLE Invitees RENAME TO InviteesAway"));
    SeatingPlan plan;
    EXPECT_THROW(plan.load(party), DbError);
    EXPECT_FALSE(plan.isLoaded());
    // Saving a plan that is not loaded does nothing and does not throw. If it went ahead, it would
    // replace the stored tables with whatever little the failed load had read.
    plan.save();
    EXPECT_EQ(storedTables(party), QStringList{QStringLiteral("1:Main:4")});
}

TEST_F(SeatingPlanTest, EmptyPlanSavesNoTablesAndNoGuests)
{
    const long party = addParty(QStringLiteral("Gala"));
    addTable(party, 1, QStringLiteral("Main"), 4);
    SeatingPlan plan;
    plan.load(party);
    // This plan was loaded and then emptied, which differs from one that never loaded: its save
    // must still delete the stored table.
    plan.tables().Remove(tableKey(1));
    EXPECT_EQ(plan.guests().Count(), 0);
    plan.save();
    EXPECT_TRUE(storedTables(party).isEmpty());
}

TEST_F(SeatingPlanTest, UnloadOfTablesEmptiesTheCollection)
{
    const long party = addParty(QStringLiteral("Gala"));
    addTable(party, 4, QStringLiteral("Main"), 2);
    CTables tables;
    tables.Load(party);
    // Unloading clears only the collection in memory; the stored row stays.
    tables.Unload(party);
    EXPECT_EQ(tables.Count(), 0);
    EXPECT_EQ(storedTables(party), QStringList{QStringLiteral("4:Main:2")});
}

} // namespace
