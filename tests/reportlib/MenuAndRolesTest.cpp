/*
 * Checks the menu selection report and the report of guests with roles, which choose their guests
 * by different rules: the first wants attendance and a meal, the second only a role. Each of the
 * two report tests invites guests who miss one of the conditions, runs the report for that party
 * alone and looks for the names in its text. A further test calls the function that builds the
 * name and address block directly and needs no database.
 */
#include "MenuAndRoleQueries.h"
#include "ReportFixtures.h"
#include "TestEnvironment.h"
#include "rptMenuSelections.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

class MenuAndRolesTest : public tavrin::test::TavrinTest {};

TEST_F(MenuAndRolesTest, MenuSelectionsListOnlyAttendingGuestsWithAMealInTwoColumns)
{
    ReportFixtures f(db());
    const qint64 party = f.party("Dinner");
    const qint64 beef = db().insert("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Beef')", {party});
    const qint64 h = f.household("Friends");
    f.invite(party, h, "The Lees");
    const qint64 ann = f.guest(h, 0, "Ann", "Lee", {{"GTitle", "Dr."}, {"GSuffix", "Jr."}});
    const qint64 bob = f.guest(h, 1, "Bob", "Lee"), cy = f.guest(h, 2, "Cy", "Lee"), dee = f.guest(h, 2, "Dee", "Lee");
    // The last two plain arguments are primary invitee and attending. Ann and Dee meet both
    // conditions of the list; Bob and Cy each miss one.
    f.inviteGuest(party, ann, true, true, {{"MenuID", beef}});
    f.inviteGuest(party, bob, false, true);                         // attending, no meal
    f.inviteGuest(party, cy, false, false, {{"MenuID", beef}});     // a meal, not attending
    f.inviteGuest(party, dee, false, true, {{"MenuID", beef}});
    for (int i = 0; i < 60; ++i) {   // enough guests to fill the first column
        const qint64 g = f.guest(h, 1, QString("Guest%1").arg(i, 2, 10, QChar('0')), "Zed");
        f.inviteGuest(party, g, false, true, {{"MenuID", beef}});
    }
    const auto doc = runReport("Guest Menu Selections", databaseFile(), QString(" Where Parties.PartyID = %1 ").arg(party));
    const QStringList page = documentLines(*doc);
    EXPECT_EQ(page.filter("Dr. Ann Lee Jr.|Beef").size(), 1) << page.join('\n').toStdString();
    EXPECT_TRUE(page.filter("Bob Lee").isEmpty());
    EXPECT_TRUE(page.filter("Cy Lee").isEmpty());
    EXPECT_TRUE(page.filter("# Invitees:").first().endsWith("|63"));   // attending invitees, with or without a meal
    // The header counts everyone attending: Ann, Bob and the 60 Guests are the 62 adults, Dee is
    // the one child, and Cy is left out. The meal summary below also says 62 but counts other
    // people: Ann, Dee and the 60, without Bob, who has no meal.
    EXPECT_TRUE(page.filter("# Adults:").first().endsWith("|62"));
    EXPECT_TRUE(page.filter("# Children:").first().endsWith("|1"));
    EXPECT_EQ(page.filter(QRegularExpression("^Beef\\|62\\|")).size(), 1) << page.join('\n').toStdString();   // the meal summary
    // Guests run down the first column, then the second, 5355 twips to the right.
    QList<int> lefts;
    // Gathers the distinct left edges of the Guest lines on the first page. Two edges prove that
    // the second column is used before a new page starts; their distance is the column step.
    for (const PageItem& it : doc->page(0).items)
        if (it.text.startsWith("Guest") && it.text.endsWith("Zed") && !lefts.contains(it.rect.left())) lefts << it.rect.left();
    ASSERT_EQ(lefts.size(), 2);
    EXPECT_EQ(lefts[1] - lefts[0], 5355);
}

// Empty parts leave no blank line behind. A city keeps its comma even when nothing follows, a
// state alone gets none, and two blanks part the state from the ZIP code.
TEST(GuestsWithRolesAddress, BlockHasThePartsPresent)
{
    struct Case { const char* address; const char* city; const char* state; const char* zip; const char* country; const char* block; };
    for (const Case& c : {Case{"5 Oak Ave", "Springfield", "IL", "62704", "USA", "Ann Lee\n5 Oak Ave\nSpringfield, IL  62704\nUSA"},
                          Case{"5 Oak Ave", "Springfield", "IL", "62704", "", "Ann Lee\n5 Oak Ave\nSpringfield, IL  62704"},
                          Case{"", "Springfield", "", "", "", "Ann Lee\nSpringfield,"}, Case{"", "", "IL", "", "", "Ann Lee\nIL"},
                          Case{"", "", "", "", "", "Ann Lee"}, Case{"", "", "", "", "Canada", "Ann Lee\nCanada"},
                          Case{"5 Oak Ave", "", "", "", "", "Ann Lee\n5 Oak Ave"}})
        EXPECT_EQ(rptWeddingParty::nameAndAddress("Ann Lee", c.address, c.city, c.state, c.zip, c.country), c.block) << c.block;
}

TEST_F(MenuAndRolesTest, GuestsWithRolesComeByRoleThenNameWithContacts)
{
    ReportFixtures f(db());
    const qint64 party = f.party("Wedding", "2026-07-04", 6);
    const qint64 h = f.household("Family");
    const qint64 ann = f.guest(h, 0, "Ann", "Lee", {{"GTitle", "Dr."}, {"GSuffix", "Jr."}, {"WPhone", "555-1"}, {"BusinessEMail", "ann@work.example"},
                                                     {"BMPhone", "555-2"}, {"FPhone", "555-3"}, {"PersonalEMail", "ann@example.com"}});
    const qint64 bob = f.guest(h, 1, "Bob", "Lee"), abe = f.guest(h, 2, "Abe", "Zorn"), cal = f.guest(h, 2, "Cal", "Lee");
    // Finds the role's ID by name in the database, so the test does not depend on the numbers
    // given to the roles there.
    auto role = [this](const char* name) {
        return db().scalar("SELECT RoleID FROM EventTypeRoles WHERE RoleName = ?", {QString(name)}).toLongLong();
    };
    f.invite(party, h, "The Lees");
    f.inviteGuest(party, ann, true, true, {{"RoleID", role("Usher")}});
    f.inviteGuest(party, bob, false, false, {{"RoleID", role("Best Man")}});   // attendance is not tested
    f.inviteGuest(party, abe, false, true, {{"RoleID", role("Usher")}});
    f.inviteGuest(party, cal, false, true);                                    // no role
    const QStringList page = documentLines(*runReport("Guests with Roles", databaseFile(),
                                                      QString(" Where Invitees.PartyID = %1 ").arg(party)));
    // Keeps just the role headings and guest names, in page order, so one comparison covers
    // grouping, sorting and absence. Cal Lee is in the pattern on purpose: he has no role and
    // would show up here if he were printed. Ann Lee comes before Abe Zorn, so the last name sorts
    // first.
    const QStringList names = page.filter(QRegularExpression("^(Best Man|Usher|Bob Lee|Dr\\. Ann Lee Jr\\.|Abe Zorn|Cal Lee)$"));
    EXPECT_EQ(names, QStringList({"Best Man", "Bob Lee", "Usher", "Dr. Ann Lee Jr.", "Abe Zorn"})) << page.join('\n').toStdString();
    const int ann_ = int(page.indexOf("Dr. Ann Lee Jr."));
    // Contact lines in the order of their text.
    EXPECT_EQ(page.mid(ann_ + 5, 5), QStringList({"(F) 555-3", "(H) ann@example.com", "(W) 555-1", "(W) ann@work.example", "(WM) 555-2"}))
        << page.join('\n').toStdString();
}

} // namespace
