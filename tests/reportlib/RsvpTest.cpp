/*
 * Checks the one-line and detailed RSVP reports, and the party count statements, against one small
 * party with known replies. Each test starts from the rows SetUp stores, runs a report by name on
 * that database and compares page lines whose fields are joined by "|". The expected figures
 * follow from those rows, so changing a guest, flag or category there affects several tests.
 */
#include "ReportFixtures.h"
#include "RsvpQueries.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// Picnic: the Lee household (Friends, replied: Ann, Mr. Bob Lee its primary invitee, Cy Ray)
// and Kim Moss (Family, no reply, not attending).
class RsvpTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        ReportFixtures f(db());
        picnic = f.party("Picnic");
        const qint64 lees = f.household("Friends");
        const qint64 ann = f.guest(lees, 0, "Ann", "Lee");
        const qint64 bob = f.guest(lees, 1, "Bob", "Lee", {{"GTitle", "Mr."}});
        // Cy's last name differs from the others', which gives him a name line of his own in the
        // one-line report.
        const qint64 cy = f.guest(lees, 2, "Cy", "Ray");
        f.invite(picnic, lees, "The Lees", {{"RSVPd", 1}, {"RSVPNote", "Can't wait!"}});
        f.inviteGuest(picnic, ann, false, true);
        f.inviteGuest(picnic, bob, true, true);
        f.inviteGuest(picnic, cy, false, false);
        const qint64 moss = f.household("Family");
        const qint64 kim = f.guest(moss, 0, "Kim", "Moss");
        // No reply is set for this household, so Family expects 0 RSVPs while its invitation still
        // counts.
        f.invite(picnic, moss, "Kim Moss");
        f.inviteGuest(picnic, kim, true, false);
    }
    QStringList lines(const QString& name, const QString& where, const QString& order = QString())
    {
        return documentLines(*runReport(name, databaseFile(), where, order));
    }
    // The blanks at both ends let a test append "and Category = ..." directly.
    QString picnicOnly() const { return QStringLiteral(" Where Parties.PartyID = %1 ").arg(picnic); }
    qint64 picnic = 0;
};

TEST_F(RsvpTest, OneLineGroupsNamesByFamilyAndCountsAttending)
{
    const QStringList page = lines("RSVPs - One-line", picnicOnly());
    // indexOf on the list matches a whole line, so this one must hold the names alone; count, note
    // and category stand on the household's last name line. The 2 there is Ann and Bob: Cy is
    // listed but not attending.
    const int lee = int(page.indexOf("Lee: Ann, Bob"));
    ASSERT_GE(lee, 0) << page.join('\n').toStdString();
    EXPECT_EQ(page.at(lee + 1), "Ray: Cy||2|Can't wait!|Friends");
    EXPECT_TRUE(page.contains("Moss: Kim||0||Family")) << page.join('\n').toStdString();
}

TEST_F(RsvpTest, PartyCountsFollowTheCategoryInTheCondition)
{
    using Count = RsvpQueries::Count;
    struct Case { QString where; int invitations, rsvps, invitees, attendees; };
    // The two categories split the totals: 1 + 1 invitations, 1 + 0 replies, 3 + 1 invitees and 2
    // + 0 attendees give 2, 1, 4, 2. The empty condition expects the same, with the party passed
    // as its own argument.
    for (const Case& c : {Case{picnicOnly(), 2, 1, 4, 2}, Case{picnicOnly() + "and Category = 'Friends' ", 1, 1, 3, 2},
                          Case{picnicOnly() + "and Category = 'Family' ", 1, 0, 1, 0}, Case{QString(), 2, 1, 4, 2}}) {
        auto count = [&](Count k) { return db().scalar(RsvpQueries::partyCount(c.where, picnic, k).text,
                                                       RsvpQueries::partyCount(c.where, picnic, k).values).toInt(); };
        EXPECT_EQ(count(Count::Invitations), c.invitations) << c.where.toStdString();
        EXPECT_EQ(count(Count::RSVPs), c.rsvps) << c.where.toStdString();
        EXPECT_EQ(count(Count::Invitees), c.invitees) << c.where.toStdString();
        EXPECT_EQ(count(Count::Attendees), c.attendees) << c.where.toStdString();
    }
    const QStringList page = lines("RSVPs - Detailed", picnicOnly() + "and Category = 'Friends' ");
    EXPECT_TRUE(page.filter("# Invitations:").first().endsWith("# Invitations:|1"));
    EXPECT_TRUE(page.filter("# RSVPs:").first().endsWith("# RSVPs:|1"));
    EXPECT_TRUE(page.filter("# Invitees:").first().endsWith("# Invitees:|3"));
    EXPECT_TRUE(page.filter("# Attendees:").first().endsWith("# Attendees:|2"));
}

TEST_F(RsvpTest, DetailedTicksThePrimaryInviteeThenTheOthersByType)
{
    const QStringList page = lines("RSVPs - Detailed", picnicOnly());
    const int lee = int(page.indexOf("Lee||Can't wait!|Friends"));
    ASSERT_GE(lee, 0) << page.join('\n').toStdString();
    // Bob leads as the primary invitee although his type is 1; Ann (0) and Cy (2) follow.
    EXPECT_EQ(page.mid(lee + 1, 3), QStringList({"Mr. Bob Lee", "Ann Lee", "Cy Ray"}));
    // The subreport leaves the primary invitee out.
    EXPECT_EQ(statementRows(db(), RsvpQueries::otherMembers(picnicOnly(), 1, picnic)).size(), 2);
}

TEST_F(RsvpTest, OneLineKeepsItsOrderDetailedTakesTheCallers)
{
    const QString byCategory = "ORDER BY GroupIDs.Category";   // Family before Friends
    const QStringList one = lines("RSVPs - One-line", picnicOnly(), byCategory);
    // The category order would put Moss first, so Lee leading shows that this report ignores it.
    EXPECT_LT(one.indexOf("Lee: Ann, Bob"), one.indexOf("Moss: Kim||0||Family"));
    const QStringList detailed = lines("RSVPs - Detailed", picnicOnly(), byCategory);
    EXPECT_GT(detailed.indexOf("Lee||Can't wait!|Friends"), detailed.indexOf("Moss|||Family"));
    // By last name Lee precedes Moss, the reverse of the category order above.
    const QStringList plain = lines("RSVPs - Detailed", picnicOnly(), "ORDER BY GuestNames.GLName");
    EXPECT_LT(plain.indexOf("Lee||Can't wait!|Friends"), plain.indexOf("Moss|||Family"));
}

} // namespace
