/*
 * Exercises InvitationSession against a real database: it loads a party's households into a grid,
 * and toggling a guest cell saves the change at once. The fixture makes the party and the session;
 * a test adds households, calls show() to load them, toggles cells or runs a command, then
 * compares the grid's counts with the PartyDetails and Invitees rows. Questions go to
 * promptStandIn, so their answers are queued before the call that asks. Label names are the
 * exception to immediate saving, as they are rewritten when the view moves to another party.
 */
#include "InvitationFixtures.h"
#include "InvitationSession.h"

using namespace tavrin;

namespace {

using Grid = InvitationGrid;

class InvitationSessionTest : public test::InvitationTest {
protected:
    // The session starts without a view, so a test can insert its households first and then load
    // them with show().
    void SetUp() override
    {
        InvitationTest::SetUp();
        party = addParty(QStringLiteral("Spring Wedding"));
        session = std::make_unique<InvitationSession>(db());
    }

    void TearDown() override
    {
        // The session was built on db(), so it is destroyed before the base class takes its part
        // down.
        session.reset();
        InvitationTest::TearDown();
    }

    // Loads the fixture's party. Call it after the households and invitations are in the database,
    // because this is where the grid is filled from them.
    void show(const GuestCategory& category = GuestCategory::all()) { session->ChangeView(party, category); }

    // The row showing the household whose "Last Name" is `last`.
    int rowOf(const QString& last)
    {
        // Household rows count from 1, so the last one is householdCount() itself. The result is
        // -1 when no row has that name.
        for (int row = 1; row <= session->grid().householdCount(); ++row)
            if (session->grid().text(row, Grid::kLastName) == last) return row;
        return -1;
    }

    // The result is 1 while the household is invited to the fixture's party and 0 otherwise. A 2
    // would mean that a toggle added a second row instead of using the existing one.
    long partyDetails(long groupId)
    {
        return count(QStringLiteral("SELECT Count(1) FROM PartyDetails WHERE PartyID = ? AND GroupID = ?"),
                     {qlonglong(party), qlonglong(groupId)});
    }
    long invitees() { return count(QStringLiteral("SELECT Count(1) FROM Invitees WHERE PartyID = ?"), {qlonglong(party)}); }
    // A guest without an Invitees row gives an invalid QVariant, which toInt() also turns into 0.
    // Test isValid() to tell "not invited" from "invited but not primary".
    QVariant primaryOf(long guestId)
    {
        return value(QStringLiteral("SELECT \"Primary\" FROM Invitees WHERE PartyID = ? AND GuestID = ?"),
                     {qlonglong(party), qlonglong(guestId)});
    }

    long party = 0;
    std::unique_ptr<InvitationSession> session;
};

// ---- the grid's layout

struct LayoutCase {
    const char* name;
    QList<test::Member> members;
    QStringList cells;   // columns 1 to the last
};

class GridLayoutTest : public InvitationSessionTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(GridLayoutTest, HouseholdBecomesOneRow)
{
    addHousehold(QStringLiteral("Family"), GetParam().members);
    show();
    const Grid& grid = session->grid();
    ASSERT_EQ(grid.householdCount(), 1);
    QStringList cells;
    // Column 0 is skipped because it holds no name. columnCount() includes it, so a grid of four
    // columns gives three cells to compare.
    for (int column = Grid::kLastName; column < grid.columnCount(); ++column) cells.append(grid.text(1, column));
    EXPECT_EQ(cells, GetParam().cells);
    EXPECT_EQ(grid.invitationCount(), 0);
    EXPECT_EQ(grid.inviteeCount(), 0);
}

// A missing partner leaves column 3 blank and children still start at column 4, sorted by name:
// Sue comes before Tom although she was added later. A second partner moves on into column 4. An
// empty first name keeps its blanks, so title, nothing and last name give "Mrs.  Smith" with two
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Households, GridLayoutTest,
    ::testing::Values(
        LayoutCase{"ChildrenButNoPartner",
                   {{0, "Ann", "Smith"}, {2, "Tom", "Smith"}, {2, "Sue", "Smith"}},
                   {"Smith", "Ann Smith", "", "Sue Smith", "Tom Smith"}},
        LayoutCase{"TwoSignificantOthers",
                   {{0, "Ann", "Smith"}, {1, "Bob", "Smith"}, {1, "Cy", "Smith"}},
                   {"Smith", "Ann Smith", "Bob Smith", "Cy Smith"}},
        LayoutCase{"TitlesAndSuffixesOnlyWhereGiven",
                   {{0, "Bob", "Smith", "Mr.", "Jr."}, {1, "", "Smith", "Mrs."}},
                   {"Smith", "Mr. Bob Smith Jr.", "Mrs.  Smith"}},
        LayoutCase{"LonePrimaryKeepsFourColumns", {{0, "Ann", "Lee"}}, {"Lee", "Ann Lee", ""}},
        // Without a primary person the first member names the row, so it can be saved.
        LayoutCase{"NoPrimaryPerson", {{1, "Bob", "Jones"}, {2, "Tim", "Jones"}}, {"Jones", "Bob Jones", "", "Tim Jones"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(InvitationSessionTest, EmptyCategoryShowsHeaderOnly)
{
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}, {2, "Cy", "Lee"}});
    // The household of three is in another category, so it must neither give a row nor widen the
    // grid, which falls back to four columns, 0 to 3. header(4) still answers, because headers do
    // not depend on the loaded grid.
    show(GuestCategory::named(QStringLiteral("Club")));
    const Grid& grid = session->grid();
    EXPECT_EQ(grid.householdCount(), 0);
    EXPECT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(Grid::header(1), "Last Name");
    EXPECT_EQ(Grid::header(2), "Primary Guest");
    EXPECT_EQ(Grid::header(3), "Accompanied By");
    EXPECT_EQ(Grid::header(4), "Child");
}

TEST_F(InvitationSessionTest, RowsSortByLastNameThenPrimaryGuest)
{
    addHousehold(QStringLiteral("Family"), {{0, "Zed", "Smith"}});
    // The lower-case name shows that sorting ignores case; by character code "adams" would come
    // after "Smith". The other two share a last name and were added in reverse, so the primary
    // guest has to decide their order.
    addHousehold(QStringLiteral("Family"), {{0, "Bob", "adams"}});
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Smith"}});
    show();
    QStringList order;
    for (int row = 1; row <= session->grid().householdCount(); ++row) order.append(session->grid().text(row, Grid::kFirstGuest));
    EXPECT_EQ(order, (QStringList{"Bob adams", "Ann Smith", "Zed Smith"}));
}

TEST_F(InvitationSessionTest, GuestsAlreadyInvitedAreCounted)
{
    long group = 0;
    const QList<long> ids = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}}, &group);
    // Invites just the partner, so column 2 must read as not invited and column 3 as invited. The
    // household still counts as one invitation.
    invite(party, group, {ids[1]});
    show();
    EXPECT_FALSE(session->grid().isInvited(1, 2));
    EXPECT_TRUE(session->grid().isInvited(1, 3));
    EXPECT_EQ(session->grid().invitationCount(), 1);
    EXPECT_EQ(session->grid().inviteeCount(), 1);
}

// ---- toggles and saving

TEST_F(InvitationSessionTest, FirstGuestAddsHouseholdAndPrimaryInvitee)
{
    // The first toggle in a household adds its PartyDetails row and a primary invitee. The second
    // finds that row and adds a non-primary invitee, so invitations stay at 1 while invitees go to
    // 2.
    long group = 0;
    const QList<long> ids = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}}, &group);
    show();
    ASSERT_TRUE(session->toggle(1, Grid::kFirstGuest));
    EXPECT_EQ(partyDetails(group), 1);
    EXPECT_EQ(invitees(), 1);
    EXPECT_EQ(primaryOf(ids[0]).toInt(), 1);
    EXPECT_EQ(session->grid().invitationCount(), 1);
    EXPECT_EQ(session->grid().inviteeCount(), 1);
    EXPECT_EQ(session->grid().mark(1), Grid::kChanged);

    ASSERT_TRUE(session->toggle(1, Grid::kAccompaniedBy));
    EXPECT_EQ(partyDetails(group), 1);
    EXPECT_EQ(invitees(), 2);
    EXPECT_EQ(primaryOf(ids[1]).toInt(), 0);
    EXPECT_EQ(session->grid().invitationCount(), 1);
    EXPECT_EQ(session->grid().inviteeCount(), 2);
}

TEST_F(InvitationSessionTest, PrimaryMovesToTheLeftmostInvitedGuest)
{
    long group = 0;
    const QList<long> ids = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}}, &group);
    show();
    // Starts with the partner, who becomes primary for want of anyone further left. Inviting the
    // first guest then has to change two rows: 1 for the new one and 0 for the partner.
    session->toggle(1, Grid::kAccompaniedBy);
    EXPECT_EQ(primaryOf(ids[1]).toInt(), 1);
    session->toggle(1, Grid::kFirstGuest);
    EXPECT_EQ(primaryOf(ids[0]).toInt(), 1);
    EXPECT_EQ(primaryOf(ids[1]).toInt(), 0);

    // Removing the primary guest hands the part back, without a question.
    db().execute(QStringLiteral("UPDATE PartyDetails SET RSVPd = 1"));
    // With a reply on record, removing the last invited guest would ask first. One guest is still
    // left here, so the household and its reply stay and there is nothing to warn about.
    session->toggle(1, Grid::kFirstGuest);
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    EXPECT_FALSE(primaryOf(ids[0]).isValid());
    EXPECT_EQ(primaryOf(ids[1]).toInt(), 1);
    EXPECT_EQ(session->grid().invitationCount(), 1);
    EXPECT_EQ(session->grid().inviteeCount(), 1);
}

TEST_F(InvitationSessionTest, RemovingLastGuestWithoutReplyAsksNothing)
{
    long group = 0;
    const QList<long> ids = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}}, &group);
    invite(party, group, ids);
    show();
    // There is no reply or gift to lose, so the toggle goes through without a question. Removing
    // the last invitee also deletes the household's PartyDetails row; an invitation without guests
    // is not kept.
    ASSERT_TRUE(session->toggle(1, Grid::kFirstGuest));
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    EXPECT_EQ(partyDetails(group), 0);
    EXPECT_EQ(invitees(), 0);
    EXPECT_EQ(session->grid().invitationCount(), 0);
    EXPECT_EQ(session->grid().inviteeCount(), 0);
}

TEST_F(InvitationSessionTest, HouseholdWithoutPrimaryPersonSavesUnderItsOwnGroup)
{
    long group = 0;
    const QList<long> ids = addHousehold(QStringLiteral("Family"), {{1, "Bob", "Jones"}}, &group);
    show();
    ASSERT_TRUE(session->toggle(1, Grid::kFirstGuest));
    EXPECT_EQ(partyDetails(group), 1);
    EXPECT_EQ(primaryOf(ids[0]).toInt(), 1);
    // Counts the party's rows whatever their group, so an extra row saved under a wrong GroupID
    // would show up.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM PartyDetails WHERE PartyID = ?"), {qlonglong(party)}), 1);
}

TEST_F(InvitationSessionTest, CellsThatAreNotGuestsDoNotToggle)
{
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {2, "Tim", "Lee"}});
    show();
    // Column 0 and the last name hold no guest, the partner's cell is blank in this household, and
    // 9 lies beyond the last column. Each must be refused without saving anything or marking the
    // row.
    for (int column : {0, Grid::kLastName, Grid::kAccompaniedBy, 9}) EXPECT_FALSE(session->toggle(1, column)) << column;
    // Row 0 is the header, since households start at row 1.
    EXPECT_FALSE(session->toggle(0, Grid::kFirstGuest));
    EXPECT_EQ(invitees(), 0);
    EXPECT_EQ(session->grid().mark(1), 0);
}

// ---- the warning before a reply or gifts are lost

struct WarningCase {
    const char* name;
    bool replied;
    bool received;
    // A null pointer is stored as Null, meaning no gift description. The text alone, without the
    // received flag, is enough to count as a gift.
    const char* description;
    QString text;
};

// Runs one removal against four combinations of reply and gift fields, once answered No and once
// Yes. The household has one guest, so toggling that guest removes the whole invitation and brings
// up the warning.
class RemovalWarningTest : public InvitationSessionTest, public ::testing::WithParamInterface<WarningCase> {
protected:
    // The Smiths, invited, with a registry gift and a room on record.
    void SetUp() override
    {
        InvitationSessionTest::SetUp();
        const QList<long> ids = addHousehold(QStringLiteral("Family"), {{0, "John", "Smith"}}, &group);
        partyGroup = invite(party, group, ids, GetParam().replied);
        db().execute(QStringLiteral("UPDATE PartyDetails SET GReceived = ?, GDescription = ? WHERE PartyGroupID = ?"),
                     {GetParam().received ? 1 : 0, GetParam().description ? QVariant(QString::fromUtf8(GetParam().description)) : QVariant(),
                      qlonglong(partyGroup)});
        // Gift 7 has 5 received and 2 returned, of which this household accounts for 3 and 1 in
        // GiftsGiven. Gift 8 belongs to nobody here and must come through unchanged.
        db().execute(QStringLiteral("INSERT INTO Registry (GiftID, Rcvd, ReturnQty) VALUES (7, 5, 2), (8, 1, 1)"));
        db().execute(QStringLiteral("INSERT INTO GiftsGiven (GiftID, PartyGroupID, Qty, ReturnQty) VALUES (7, ?, 3, 1)"),
                     {qlonglong(partyGroup)});
        db().execute(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType) VALUES (?, 'King')"), {qlonglong(partyGroup)});
        db().execute(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Item) VALUES (?, 'Vase')"), {qlonglong(partyGroup)});
        // Comes last so that the grid is loaded with the invitation already in place; the toggle
        // in the tests then removes the guest instead of inviting one.
        show();
    }
    // Writes each gift as ID:received/returned in ID order, so the starting state reads "7:5/2
    // 8:1/1" and one comparison covers both gifts.
    QString registry() const
    {
        QStringList rows;
        for (const QSqlRecord& r : const_cast<RemovalWarningTest*>(this)->db().select(
                 QStringLiteral("SELECT GiftID, Rcvd, ReturnQty FROM Registry ORDER BY GiftID")))
            rows.append(QStringLiteral("%1:%2/%3").arg(r.value(0).toInt()).arg(r.value(1).toInt()).arg(r.value(2).toInt()));
        return rows.join(QLatin1Char(' '));
    }
    long group = 0;
    long partyGroup = 0;
};

TEST_P(RemovalWarningTest, NoKeepsEverything)
{
    promptStandIn.answers.enqueue(No);
    // A false result means nothing was changed. The checks below cover both sides, because the
    // grid must still show the guest as invited and the database must still hold the rows and gift
    // totals.
    EXPECT_FALSE(session->toggle(1, Grid::kFirstGuest));
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].kind, "question");
    EXPECT_EQ(promptStandIn.calls[0].text, GetParam().text);
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Question);
    EXPECT_EQ(promptStandIn.calls[0].buttons, int(YesNo));
    EXPECT_TRUE(session->grid().isInvited(1, Grid::kFirstGuest));
    EXPECT_EQ(session->grid().invitationCount(), 1);
    EXPECT_EQ(session->grid().inviteeCount(), 1);
    EXPECT_EQ(partyDetails(group), 1);
    EXPECT_EQ(invitees(), 1);
    EXPECT_EQ(registry(), "7:5/2 8:1/1");
}

TEST_P(RemovalWarningTest, YesTakesGiftsBackAndDeletesTheHousehold)
{
    promptStandIn.answers.enqueue(Yes);
    EXPECT_TRUE(session->toggle(1, Grid::kFirstGuest));
    // One question is asked even when both a reply and gifts would be lost; the text then names
    // both.
    EXPECT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(partyDetails(group), 0);
    EXPECT_EQ(invitees(), 0);
    // The household's share is taken off gift 7: 5 - 3 = 2 received and 2 - 1 = 1 returned.
    EXPECT_EQ(registry(), "7:2/1 8:1/1");
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM HotelRooms")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM OtherGifts")), 0);
    EXPECT_EQ(session->grid().invitationCount(), 0);
}

// SetUp gives all four cases a registry gift, another gift and a room, yet the first text speaks
// of the reply alone. The gift wording therefore depends on GReceived or GDescription and not on
// rows in those tables.
INSTANTIATE_TEST_SUITE_P(
    Replies, RemovalWarningTest,
    ::testing::Values(
        WarningCase{"RepliedOnly", true, false, nullptr,
                    "The Smith party has already RSVPd for this event/party.  If you remove them from your invitation list, "
                    "you will lose their RSVP information for this event.  Do you want to continue? "},
        WarningCase{"GiftReceivedOnly", false, true, nullptr,
                    "The Smith party has sent gifts for this event/party.  If you remove them from your invitation list, "
                    "you will lose their gift information for this event.  Do you want to continue? "},
        WarningCase{"GiftDescribedOnly", false, false, "Toaster",
                    "The Smith party has sent gifts for this event/party.  If you remove them from your invitation list, "
                    "you will lose their gift information for this event.  Do you want to continue? "},
        WarningCase{"RepliedAndSentGifts", true, true, "Toaster",
                    "The Smith party has already RSVPd and sent gifts for this event/party.  If you remove them from your "
                    "invitation list, you will lose their RSVP information and gift information for this event.  "
                    "Do you want to continue? "}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

// ---- the two commands

TEST_F(InvitationSessionTest, InviteAllTakesOnlyTheShownCategory)
{
    long family = 0, club = 0;
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}, {2, "Cy", "Lee"}}, &family);
    addHousehold(QStringLiteral("Family"), {{0, "Di", "Moe"}});
    addHousehold(QStringLiteral("Club"), {{0, "Ed", "Nye"}}, &club);
    show(GuestCategory::named(QStringLiteral("Family")));
    // Invites the two households shown, 3 + 1 = 4 people, without asking. The household of the
    // other category gets no PartyDetails row, and the last check expects one primary invitee per
    // household, so two.
    session->InviteAll();
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    EXPECT_EQ(session->grid().invitationCount(), 2);
    EXPECT_EQ(session->grid().inviteeCount(), 4);
    EXPECT_EQ(invitees(), 4);
    EXPECT_EQ(partyDetails(family), 1);
    EXPECT_EQ(partyDetails(club), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Invitees WHERE \"Primary\" <> 0")), 2);
}

TEST_F(InvitationSessionTest, UnInviteAllAsksOnceAndDeletesShownHouseholds)
{
    long replied = 0, other = 0;
    const QList<long> a = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}}, &replied);
    const QList<long> b = addHousehold(QStringLiteral("Club"), {{0, "Ed", "Nye"}}, &other);
    const long partyGroup = invite(party, replied, a, true);
    invite(party, other, b);
    db().execute(QStringLiteral("INSERT INTO Registry (GiftID, Rcvd, ReturnQty) VALUES (7, 5, 2)"));
    db().execute(QStringLiteral("INSERT INTO GiftsGiven (GiftID, PartyGroupID, Qty, ReturnQty) VALUES (7, ?, 3, 1)"),
                 {qlonglong(partyGroup)});
    show(GuestCategory::named(QStringLiteral("Family")));

    // The refused run comes first and must leave all 3 invitees in place, so the second run starts
    // from the same data.
    promptStandIn.answers.enqueue(No);
    EXPECT_FALSE(session->UnInviteAll());
    EXPECT_EQ(invitees(), 3);
    EXPECT_EQ(session->grid().inviteeCount(), 2);

    promptStandIn.answers.enqueue(Yes);
    EXPECT_TRUE(session->UnInviteAll());
    // Two runs, two questions: the command asks once for the whole list, and the reply on record
    // does not add a warning of its own.
    ASSERT_EQ(promptStandIn.calls.size(), 2);
    EXPECT_EQ(promptStandIn.calls[1].text,
              "If you un-invite all of your guests, you will lose any RSVP and gift information for each family or couple.  "
              "Do you want to continue?");
    EXPECT_EQ(partyDetails(replied), 0);
    EXPECT_EQ(partyDetails(other), 1);
    EXPECT_EQ(invitees(), 1);
    // Unlike removing a single household, this command leaves the registry totals alone, so the 3
    // given by the household are not taken off the 5.
    EXPECT_EQ(value(QStringLiteral("SELECT Rcvd FROM Registry WHERE GiftID = 7")).toInt(), 5);
    EXPECT_EQ(session->grid().invitationCount(), 0);
    EXPECT_EQ(session->grid().inviteeCount(), 0);
    EXPECT_FALSE(session->grid().anyMarked());
}

// ---- categories

TEST_F(InvitationSessionTest, CategoriesAreBoundAndOrdinary)
{
    const QStringList categories{QStringLiteral("Bob's \"Club\""), QStringLiteral("Category"), QStringLiteral("Wedding Party")};
    // The category doubles as the last name, so the row found below proves which household was
    // matched. One name contains quotes and one equals a column name; both must be treated as
    // plain values.
    for (const QString& c : categories) addHousehold(c, {{0, c.left(3), c}});
    addHousehold(QVariant(QString()), {{0, "Nu", "Null"}});   // Null category
    addHousehold(QStringLiteral(""), {{0, "Em", "Empty"}});
    for (const QString& c : categories) {
        show(GuestCategory::named(c));
        ASSERT_EQ(session->grid().householdCount(), 1) << c.toStdString();
        EXPECT_EQ(session->grid().text(1, Grid::kLastName), c);
    }
    // The Null category and the empty one are shown together, which makes two households.
    show(GuestCategory::none());
    EXPECT_EQ(session->grid().householdCount(), 2);
    // No household added here is in "Family", so that entry has to come from the pick-list, while
    // "Wedding Party" comes from a household.
    const QStringList listed = session->categories(0);
    EXPECT_TRUE(listed.contains(QString())) << "households without a category have an entry";
    EXPECT_TRUE(listed.contains(QStringLiteral("Wedding Party")));
    EXPECT_TRUE(listed.contains(QStringLiteral("Family")));
    EXPECT_FALSE(listed.contains(QStringLiteral("Bride's Family"))) << "the pick-list of event type 0 only";
}

// ---- the party's names

class PartyNamesTest : public InvitationSessionTest {
protected:
    // Sets up a second party to move to, one household already invited and one left to toggle.
    // stale() comes last so that it also covers the row invite() has just made.
    void SetUp() override
    {
        InvitationSessionTest::SetUp();
        other = addParty(QStringLiteral("Fall Party"));
        const QList<long> a = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}}, &invited);
        addHousehold(QStringLiteral("Family"), {{0, "Bo", "Moe"}});
        invite(party, invited, a);
        stale();
    }
    // Plants a known text in both labels of the PartyDetails rows, so a later rewrite shows as a
    // difference.
    void stale() { db().execute(QStringLiteral("UPDATE PartyDetails SET FormalLabel = 'old', CasualLabel = 'old'")); }
    // Reads the labels of the household invited in SetUp, which must still have its PartyDetails
    // row for the party.
    QString labels()
    {
        const auto r = db().selectOne(QStringLiteral("SELECT FormalLabel, CasualLabel FROM PartyDetails WHERE GroupID = ? AND PartyID = ?"),
                                      {qlonglong(invited), qlonglong(party)});
        return r->value(0).toString() + QLatin1Char('|') + r->value(1).toString();
    }
    long other = 0;
    long invited = 0;
};

TEST_F(PartyNamesTest, LeavingAfterTogglesRewritesNamesOnce)
{
    show();
    // Toggles the other household, not the one whose labels are read. Its labels change all the
    // same on leaving, so the rewrite covers the party's invitations and not just the toggled row.
    session->toggle(rowOf(QStringLiteral("Moe")), Grid::kFirstGuest);
    EXPECT_EQ(labels(), "old|old");   // not on every toggle
    session->ChangeView(other, GuestCategory::all());
    EXPECT_NE(labels(), "old|old");
    EXPECT_TRUE(labels().contains(QStringLiteral("Lee")));

    // Plants the old text again after the first rewrite. Coming back and leaving without a toggle
    // must keep it, which shows that the need to rewrite was cleared the first time.
    stale();
    session->ChangeView(party, GuestCategory::all());
    session->ChangeView(other, GuestCategory::all());
    EXPECT_EQ(labels(), "old|old") << "a visit without toggles rewrites nothing";
}

TEST_F(PartyNamesTest, UnInviteAllAloneRewritesNothing)
{
    long club = 0;
    invite(party, club, addHousehold(QStringLiteral("Club"), {{0, "Ed", "Nye"}}, &club));
    show(GuestCategory::named(QStringLiteral("Club")));
    promptStandIn.answers.enqueue(Yes);
    session->UnInviteAll();
    session->ChangeView(other, GuestCategory::all());
    // The household read here is outside the category shown. Its old labels show that UnInviteAll,
    // unlike a toggle, does not cause a rewrite when the party is left.
    EXPECT_EQ(labels(), "old|old");
    EXPECT_EQ(partyDetails(club), 0);
}

} // namespace
