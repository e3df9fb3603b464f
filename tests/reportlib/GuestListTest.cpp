/*
 * Checks the guest list reports against two small parties: which rows the query returns, how a
 * household's contacts and notes print, and how the counts follow the caller's condition. The
 * fixture writes the same rows through db() before each test. One test reads the rows of the query
 * itself; the others run a report by name on the database file and look at its text, with fields
 * joined by "|". The expected counts follow from the invitations in the set-up, so a guest added
 * there changes several tests.
 */
#include "GuestListQueries.h"
#include "ReportFixtures.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// Picnic: the Lees (home phone, two adults with mail, a child) and the Rays (nothing to reach
// them by, not attending); Gala: the Lees' two adults only.
class GuestListTest : public tavrin::test::TavrinTest {
protected:
    // The last two arguments of inviteGuest are primary invitee and attending. Each invited
    // household has exactly one primary guest per party, which gives it its one row in the list.
    // Dot and Cy do not attend the Picnic but still belong to its counts.
    void SetUp() override
    {
        TavrinTest::SetUp();
        ReportFixtures f(db());
        picnic = f.party("Picnic");
        gala = f.party("Gala", "2026-08-01");
        lees = f.household("Friends", "(555) 201-3344", "Prefers e-mail.");
        ann = f.guest(lees, 0, "Ann", "Lee", {{"PersonalEMail", "ann@example.com"}});
        bob = f.guest(lees, 1, "Bob", "Lee", {{"PersonalEMail", "bob@example.com"}, {"BusinessEMail", "bob@work.example"}});
        const qint64 kid = f.guest(lees, 2, "Dot", "Lee");
        rays = f.household("Family");
        const qint64 cy = f.guest(rays, 0, "Cy", "Ray");
        f.invite(picnic, lees, "The Lee Family", {{"CasualLabel", "Ann and Bob"}});
        f.inviteGuest(picnic, ann, true, true);
        f.inviteGuest(picnic, bob, false, true);
        f.inviteGuest(picnic, kid, false, false);
        f.invite(picnic, rays, "Mr. Cy Ray");
        f.inviteGuest(picnic, cy, true, false);
        f.invite(gala, lees, "The Lee Family");
        f.inviteGuest(gala, ann, true, true);
        f.inviteGuest(gala, bob, false, true);
    }
    QStringList lines(const QString& name, const QString& where, const QString& order = QString())
    {
        return documentLines(*runReport(name, databaseFile(), where, order, "Criteria line"));
    }
    // The blank at the end lets a test append a further condition, as in "= 1 and Category =
    // 'Family' ".
    QString picnicOnly() const { return QStringLiteral(" Where Parties.PartyID = %1 ").arg(picnic); }

    qint64 picnic = 0, gala = 0, lees = 0, rays = 0, ann = 0, bob = 0;
};

TEST_F(GuestListTest, StatementGivesOneRowPerHouseholdThroughItsPrimaryInvitee)
{
    const QStringList rows = statementRows(db(), GuestListQueries::guestList(QString(), "ORDER BY PartyDetails.FormalLabel DESC"));
    QStringList seen;
    for (const QString& r : rows) seen << r.section('|', 1, 1) + ":" + r.section('|', 11, 11);
    // Parties by name, then the caller's sort.
    EXPECT_EQ(seen, QStringList({"Gala:The Lee Family", "Picnic:The Lee Family", "Picnic:Mr. Cy Ray"}));
    const SqlStatement s = GuestListQueries::guestList(picnicOnly(), QString());
    EXPECT_EQ(statementRows(db(), s).size(), 2);
    // The caller's condition stands in parentheses before the primary test is added, so an OR
    // inside it cannot let other invitees through.
    EXPECT_TRUE(s.text.contains(QStringLiteral(" WHERE (Parties.PartyID = %1) AND (Invitees.\"Primary\" <> 0) ").arg(picnic)))
        << s.text.toStdString();
}

TEST_F(GuestListTest, ContactLinesListHomePhoneThenEachMembersMail)
{
    const QStringList page = lines("Guest List - without notes", picnicOnly());
    const int lee = int(page.indexOf("The Lee Family|3|Ann and Bob|(555) 201-3344 (H)"));
    // Stops when the line is missing: with lee at -1, mid(lee + 1) would compare the top of the
    // page instead. The 3 in the line is Ann, Bob and Dot.
    ASSERT_GE(lee, 0) << page.join('\n').toStdString();
    // One line each, every one ended by a line break; the category follows on the band's line.
    EXPECT_EQ(page.mid(lee + 1, 4),
              QStringList({"ann@example.com (PE)", "bob@example.com (PE)", "bob@work.example (BE)", "|Friends"}));
    // Nothing to reach the Rays by: an empty contact column.
    EXPECT_TRUE(page.contains("Mr. Cy Ray|1|||Family")) << page.join('\n').toStdString();
}

TEST_F(GuestListTest, NotesOnlyInTheWithNotesVariant)
{
    EXPECT_TRUE(lines("Guest List - with notes", picnicOnly()).contains("Prefers e-mail."));
    EXPECT_FALSE(lines("Guest List - without notes", picnicOnly()).contains("Prefers e-mail."));
}

TEST_F(GuestListTest, EachPartyHeaderCountsItsOwnGuests)
{
    const QStringList page = lines("Guest List - with notes", QString());
    const QStringList headers = page.filter("Total # Invitees:");
    // Parties come by name, so index 0 is Gala and index 1 is Picnic in all three lists. Gala has
    // Ann and Bob; Picnic has Ann, Bob, Dot and Cy, hence 4 invitees, 3 adults and 1 child.
    ASSERT_EQ(headers.size(), 2);
    EXPECT_TRUE(headers[0].endsWith("Total # Invitees:|2")) << headers[0].toStdString();   // Gala
    EXPECT_TRUE(headers[1].endsWith("Total # Invitees:|4")) << headers[1].toStdString();   // Picnic
    const QStringList adults = page.filter("# Adults:"), children = page.filter("# Children:");
    EXPECT_TRUE(adults[0].endsWith("# Adults:|2"));
    EXPECT_TRUE(children[0].endsWith("# Children:|0"));
    EXPECT_TRUE(adults[1].endsWith("# Adults:|3"));
    EXPECT_TRUE(children[1].endsWith("# Children:|1"));
}

TEST_F(GuestListTest, CategoryConditionLimitsTheCountsAndLines)
{
    // Only the Rays are in this category, so the header must count Cy alone; a count that ignored
    // the added condition would still give 4.
    const QStringList page = lines("Guest List - with notes", picnicOnly() + "and Category = 'Family' ");
    EXPECT_TRUE(page.filter("Total # Invitees:").first().endsWith("|1"));
    EXPECT_TRUE(page.filter("The Lee Family").isEmpty());
    EXPECT_EQ(page.filter("Mr. Cy Ray").size(), 1);
}

TEST_F(GuestListTest, ConditionSelectingNothingPrintsTheFrameOnly)
{
    const auto doc = runReport("Guest List - with notes", databaseFile(), " Where Parties.PartyID = -1 ", QString(), "Nobody");
    // An empty selection still makes one page. Comparing its whole text shows that no party header
    // or count slips in.
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(doc->pageText(0, "|"), "Guest List - with notes\nNobody\n" + printedFooter(1, 1));
}

} // namespace
