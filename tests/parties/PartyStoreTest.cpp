/*
 * Checks how parties are listed, changed and deleted by PartyStore. The tests put rows in with the
 * fixture's helpers, call the store on the same connection and mostly read the columns back with
 * plain SQL, so that a wrong write is not hidden by a matching wrong read. The listing tests go
 * through listed(), which compares filter, order and display text at once.
 */
#include "PartyFixtures.h"
#include "PartyStore.h"
#include "Settings.h"

using namespace tavrin;

namespace {

class PartyStoreTest : public test::PartyTest {
protected:
    // Keeps the order the store returns, so one comparison of the result covers which parties are
    // listed, in what sequence and with what date text.
    QStringList listed(bool hidePast, int sort)
    {
        QStringList names;
        for (const PartyRecord& p : PartyStore(db()).listParties(hidePast, sort)) names.append(p.eventName());
        return names;
    }
};

TEST_F(PartyStoreTest, ListsOnlyPartiesWithTheirDateOrNoDate)
{
    addParty(QStringLiteral("Lunch"), QDate(2026, 7, 4));
    // Added after Lunch but expected before it: parties without a date come ahead of the dated
    // ones when the sort is 0.
    addParty(QStringLiteral("Picnic"));
    addParty(QStringLiteral("Cards 2026"), QDate(2026, 12, 1), long(context().HolidayCardEventTypeID()));
    // The pseudo-parties ship in the database; neither they nor the occasion are listed.
    EXPECT_EQ(listed(false, 0), (QStringList{"Picnic - (No Date)", "Lunch - 7/4/2026"}));
}

TEST_F(PartyStoreTest, BothSortOrders)
{
    addParty(QStringLiteral("Beta"), QDate(2026, 5, 1));
    addParty(QStringLiteral("alpha"), QDate(2026, 8, 1));
    addParty(QStringLiteral("Alpha"), QDate(2026, 3, 1));
    addParty(QStringLiteral("Gamma"));
    // Sort 0 goes by date with the undated party first: none, 3/1, 5/1, 8/1. The names play no
    // part, so Beta stands between the two alphas.
    EXPECT_EQ(listed(false, 0), (QStringList{"Gamma - (No Date)", "Alpha - 3/1/2026", "Beta - 5/1/2026", "alpha - 8/1/2026"}));
    // Sort 1 goes by name without regard to letter case, and equal names go by date: Alpha of 3/1
    // precedes alpha of 8/1 although it was added later. Gamma is last for its name, not for its
    // missing date.
    EXPECT_EQ(listed(false, 1), (QStringList{"Alpha - 3/1/2026", "alpha - 8/1/2026", "Beta - 5/1/2026", "Gamma - (No Date)"}));
}

TEST_F(PartyStoreTest, HidingPastPartiesKeepsToday)
{
    // The test clock stands at 15 June 2026, so these three fall on the 14th, 15th and 16th. The
    // limit includes today, and hiding the past also hides the undated party.
    addParty(QStringLiteral("Yesterday"), fixedNow().date().addDays(-1));
    addParty(QStringLiteral("Today"), fixedNow().date());
    addParty(QStringLiteral("Tomorrow"), fixedNow().date().addDays(1));
    addParty(QStringLiteral("Undated"));
    EXPECT_EQ(listed(true, 0), (QStringList{"Today - 6/15/2026", "Tomorrow - 6/16/2026"}));

    // Called without arguments, listParties() takes its choices from these stored options. The
    // value -1 switches hiding on, which keeps Yesterday and Undated out here as well.
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("HidePastEvents"), QStringLiteral("-1"));
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("SortEvents"), QStringLiteral("1"));
    QStringList names;
    for (const PartyRecord& p : PartyStore(db()).listParties()) names.append(p.partyName);
    EXPECT_EQ(names, (QStringList{"Today", "Tomorrow"}));
}

TEST_F(PartyStoreTest, TextsAreStoredTrimmedAndIntactWithQuotes)
{
    const long id = addParty(QStringLiteral("Bash"));
    PartyStore store(db());
    // The outer blanks go, while the apostrophe and the double quotes inside must come through
    // unchanged.
    store.setText(id, PartyText::Theme, QStringLiteral("  Bob's \"Big\" Night  "));
    // SQL inside a text has to stay plain text; the later reads of Parties would fail if it were
    // run.
    store.setText(id, PartyText::Style, QStringLiteral("Semi-Formal; DROP TABLE Parties"));
    store.setText(id, PartyText::Notes, QString());
    EXPECT_EQ(partyValue(id, "Theme").toString(), QStringLiteral("Bob's \"Big\" Night"));
    EXPECT_EQ(partyValue(id, "Style").toString(), QStringLiteral("Semi-Formal; DROP TABLE Parties"));
    // A null QString is stored as empty text, not as NULL. The comparison below cannot show this
    // by itself, because NULL also reads back as an empty string.
    EXPECT_FALSE(partyValue(id, "Notes").isNull());
    EXPECT_EQ(partyValue(id, "Notes").toString(), QString());
}

TEST_F(PartyStoreTest, RenameOntoAnotherPartysNameAndDateIsRefused)
{
    const QDate day(2026, 9, 9);
    addParty(QStringLiteral("Gala"), day);
    const long other = addParty(QStringLiteral("Dinner"), day);
    const long undated = addParty(QStringLiteral("Brunch"));
    PartyStore store(db());
    try {
        // Trimmed and compared without letter case, this is Gala on 9 September, which is taken.
        // If no exception comes, FAIL() ends the test at once.
        store.rename(other, QStringLiteral(" gala "));
        FAIL() << "rename accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::DuplicateKey);
    }
    // A refused rename must leave the old name in the row.
    EXPECT_EQ(partyValue(other, "PartyName").toString(), QStringLiteral("Dinner"));
    store.rename(undated, QStringLiteral("Gala"));   // another date: allowed
    EXPECT_EQ(partyValue(undated, "PartyName").toString(), QStringLiteral("Gala"));
}

TEST_F(PartyStoreTest, DateAndTimeAreStoredAsIsoOrNull)
{
    const long id = addParty(QStringLiteral("Bash"));
    PartyStore store(db());
    store.setDate(id, QDate(2026, 3, 5));
    // Midnight is a real time and must not be mistaken for a missing one, so 00:00:00 is expected
    // and not NULL.
    store.setTime(id, QTime(0, 0));
    EXPECT_EQ(partyValue(id, "Date").toString(), QStringLiteral("2026-03-05"));
    EXPECT_EQ(partyValue(id, "Time").toString(), QStringLiteral("00:00:00"));
    // An empty optional clears a value stored before, which differs from leaving it as it was.
    store.setDate(id, std::nullopt);
    store.setTime(id, std::nullopt);
    EXPECT_TRUE(partyValue(id, "Date").isNull());
    EXPECT_TRUE(partyValue(id, "Time").isNull());
}

TEST_F(PartyStoreTest, DeleteRemovesEverythingHangingOnThePartyButItsTasks)
{
    const long id = addParty(QStringLiteral("Bash"));
    const long keep = addParty(QStringLiteral("Other"));
    const QVariant pid = qlonglong(id);
    // Rows are added parent first, as each later insert needs the id of an earlier one: household,
    // then guest, then the links to the party.
    const qlonglong group = db().insert(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES ('Family')"));
    const qlonglong guest = db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 0, 'A', 'B')"), {group});
    db().insert(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {pid, group});
    db().insert(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID) VALUES (?, ?)"), {pid, guest});
    db().insert(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Fish')"), {pid});
    db().insert(QStringLiteral("INSERT INTO Music (PartyID, EventOrder) VALUES (?, 1)"), {pid});
    const qlonglong cat = db().insert(QStringLiteral("INSERT INTO ExpenseCategories (PartyID, Category) VALUES (?, 'Food')"), {pid});
    // Hangs on the category and not directly on the party, with the expense item one level further
    // down. Both are therefore looked up by this row's id after the delete.
    const qlonglong ws = db().insert(QStringLiteral("INSERT INTO BusinessPartyAssignments (CategoryID, BusinessID, WorksheetType) VALUES (?, ?, 0)"),
                                     {cat, qlonglong(context().BudgetBusinessID())});
    db().insert(QStringLiteral("INSERT INTO ExpenseItems (BusinessAssignmentID, Item) VALUES (?, 'Cake')"), {ws});
    // Borrows the id of an existing envelope type. The type table must hold a row, otherwise this
    // inserts nothing; the same goes for labels and stationery.
    db().insert(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) SELECT ?, EnvelopeTypeID FROM EnvelopeTypes LIMIT 1"), {pid});
    db().insert(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) SELECT ?, LabelTypeID FROM LabelTypes LIMIT 1"), {pid});
    db().insert(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID) SELECT ?, StationeryTypeID FROM StationeryTypes LIMIT 1"), {pid});
    addTask(id, QStringLiteral("Bash"), QStringLiteral("Attend Bash"));
    // A row of the other party, to show that the delete is limited to the one asked for.
    db().insert(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Beef')"), {qlonglong(keep)});

    PartyStore(db()).deleteParty(id);

    // The table name is printed with a failure, since all nine checks share one line.
    for (const char* table : {"Parties", "PartyDetails", "Invitees", "Menu", "Music", "ExpenseCategories", "EnvelopeSetup",
                              "LabelSetup", "StationerySetup"})
        EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM %1 WHERE PartyID = ?").arg(table), {pid}), 0) << table;
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessPartyAssignments WHERE BusinessAssignmentID = ?"), {ws}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseItems WHERE BusinessAssignmentID = ?"), {ws}), 0);
    // The task outlives its party, and so does the guest, who belongs to a household and not to
    // the party.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM TaskList WHERE PartyID = ?"), {pid}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM GuestNames WHERE GuestID = ?"), {guest}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Menu WHERE PartyID = ?"), {qlonglong(keep)}), 1);
}

TEST_F(PartyStoreTest, DistinctCitiesCountEveryKindOfRow)
{
    const long a = addParty(QStringLiteral("A"));
    // A holiday card party, which listParties() leaves out, still contributes its city here.
    const long b = addParty(QStringLiteral("B"), QDate(), long(context().HolidayCardEventTypeID()));
    PartyStore store(db());
    store.setText(a, PartyText::City, QStringLiteral("Austin"));
    store.setText(b, PartyText::City, QStringLiteral("Boston"));
    QStringList cities = store.distinctCities();
    // Sorted before comparing, so the test does not depend on the order the store returns.
    cities.sort();
    EXPECT_EQ(cities, (QStringList{"Austin", "Boston"}));
}

} // namespace
