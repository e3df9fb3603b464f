/*
 * Checks that a menu editing session stores its changes as one unit: ok() keeps them, while
 * cancel() or dropping the open session undoes them. The flag given to ok() is stored as the
 * party's MenuSelectionRequired and decides whether the two default rows, a blank one and
 * "Undecided", exist beside the user's items. Guests point at menu rows through Invitees.MenuID,
 * so the tests also follow what happens to a guest's choice when its row goes. Sessions sit in
 * their own scopes so that each has ended before the tables are read or the next one starts.
 */
#include "MenuEditSession.h"
#include "PartyFixtures.h"

using namespace tavrin;

namespace {

class MenuEditSessionTest : public test::PartyTest {
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        party = addParty(QStringLiteral("Gala"));
        const qlonglong group = db().insert(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES ('Family')"));
        guest = db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 0, 'A', 'B')"), {group});
        db().insert(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {qlonglong(party), group});
        db().insert(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID) VALUES (?, ?)"), {qlonglong(party), guest});
    }

    // Reads either the default rows or the user's items. Sorting by MenuID gives a fixed order, so
    // callers can compare whole lists.
    QStringList stored(bool defaults)
    {
        QStringList texts;
        for (const auto& r : db().select(QStringLiteral("SELECT MenuItem FROM Menu WHERE PartyID = ? AND DefaultSelection = ? ORDER BY MenuID"),
                                         {qlonglong(party), defaults ? 1 : 0}))
            texts.append(r.value(0).toString());
        return texts;
    }

    QVariant guestChoice()
    {
        return db().scalar(QStringLiteral("SELECT MenuID FROM Invitees WHERE PartyID = ? AND GuestID = ?"), {qlonglong(party), guest});
    }

    void choose(long menuId)
    {
        db().execute(QStringLiteral("UPDATE Invitees SET MenuID = ? WHERE GuestID = ?"), {qlonglong(menuId), guest});
    }

    long party = 0;
    qlonglong guest = 0;
};

TEST_F(MenuEditSessionTest, OkKeepsItemsAndAddsTheDefaultRowsOnce)
{
    {
        MenuEditSession s(db(), party);
        EXPECT_FALSE(s.selectionRequired());
        // The quotation marks in the text check that it reaches the table unchanged.
        s.setItemText(s.addItem(), QStringLiteral("Chicken \"Kiev\""));
        s.setItemText(s.addItem(), QStringLiteral("Fish"));
        s.ok(true);
        EXPECT_FALSE(s.isOpen());
    }
    EXPECT_EQ(stored(false), (QStringList{"Chicken \"Kiev\"", "Fish"}));
    EXPECT_EQ(stored(true), (QStringList{"", "Undecided"}));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Menu WHERE PartyID = ? AND MenuItem = ''"), {qlonglong(party)}), 1);
    EXPECT_EQ(partyValue(party, "MenuSelectionRequired").toInt(), 1);

    MenuEditSession again(db(), party);
    EXPECT_TRUE(again.selectionRequired());
    EXPECT_EQ(again.items().size(), 2);   // the default rows are never listed
    // The default rows exist already, so a second ok(true) must leave two of them, not four.
    again.ok(true);
    EXPECT_EQ(stored(true).size(), 2);
}

TEST_F(MenuEditSessionTest, ClearingTheSettingDeletesDefaultsAndTheirChoices)
{
    // The unnamed session is destroyed at the end of the statement, so the default rows are stored
    // before the guest is made to choose one.
    MenuEditSession(db(), party).ok(true);
    choose(long(db().scalar(QStringLiteral("SELECT MenuID FROM Menu WHERE MenuItem = 'Undecided'")).toLongLong()));
    MenuEditSession(db(), party).ok(false);
    EXPECT_TRUE(stored(true).isEmpty());
    EXPECT_TRUE(guestChoice().isNull());
    EXPECT_EQ(partyValue(party, "MenuSelectionRequired").toInt(), 0);
}

TEST_F(MenuEditSessionTest, DeletingAChosenItemClearsTheChoiceOnOkAndCancelRestoresIt)
{
    long fish = 0;
    {
        MenuEditSession s(db(), party);
        fish = s.addItem();
        s.setItemText(fish, QStringLiteral("Fish"));
        s.ok(false);
    }
    // The id handed out by addItem() is still the row's MenuID after ok(), so it can serve as the
    // guest's choice.
    choose(fish);
    {
        MenuEditSession s(db(), party);
        EXPECT_EQ(s.guestsChoosing(fish), 1);
        s.deleteItem(fish);
        s.cancel();
    }
    // Cancelling must bring back both the item and the guest's link to it, under the same MenuID.
    EXPECT_EQ(stored(false), QStringList{"Fish"});
    EXPECT_EQ(guestChoice().toLongLong(), fish);
    {
        MenuEditSession s(db(), party);
        s.deleteItem(fish);
        s.ok(false);
    }
    EXPECT_TRUE(stored(false).isEmpty());
    EXPECT_TRUE(guestChoice().isNull());
}

// The session ends here with neither ok() nor cancel() called, so its destructor has to do the
// rollback.
TEST_F(MenuEditSessionTest, DroppingAnOpenSessionRollsBackAndFreesTheConnection)
{
    {
        MenuEditSession s(db(), party);
        s.setItemText(s.addItem(), QStringLiteral("Soup"));
    }
    EXPECT_TRUE(stored(false).isEmpty());
    // No transaction is left: a later write on the same connection is stored for good.
    db().execute(QStringLiteral("UPDATE Parties SET Theme = 'Blue' WHERE PartyID = ?"), {qlonglong(party)});
    // A second connection sees only committed rows. Reading through db() would show the new theme
    // even if a transaction were still open.
    CDBConnection other(dataFolder());
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT Theme FROM Parties WHERE PartyID = ?"), {qlonglong(party)}).toString(),
              QStringLiteral("Blue"));
}

} // namespace
