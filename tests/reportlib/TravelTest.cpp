/*
 * Checks the guest arrival, departure, hotel and travel summary reports, and two table assignment
 * reports, by the text they print. SetUp builds the same two parties for each test, and lines()
 * runs a report under a condition and returns its printed lines with cells parted by '|'. One test
 * also reads the summary's statement directly, and InUserFormats reuses the same data with the
 * report's name as its parameter.
 */
#include "ReportFixtures.h"
#include "TestEnvironment.h"
#include "TravelQueries.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cctype>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// Picnic: the Lees arrive (two attending) and stay at the Inn with two rooms; the Rays only
// depart (one attending); the Kims come by nothing, stay at the Inn, nobody attending.
// Gala: the Lees arrive again, one attending.
class TravelTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        ReportFixtures f(db());
        picnic = f.party("Picnic");
        gala = f.party("Gala", "2026-08-01");
        const qint64 lees = f.household("Friends"), rays = f.household("Family"), kims = f.household("Family");
        const qint64 ann = f.guest(lees, 0, "Ann", "Lee"), bob = f.guest(lees, 1, "Bob", "Lee");
        const qint64 cy = f.guest(rays, 0, "Cy", "Ray"), kim = f.guest(kims, 0, "Kim", "Kim");
        const qint64 leeStay = f.invite(picnic, lees, "The Lees", {{"ADate", "2026-07-03"}, {"ATime", "09:30:00"}, {"ACarrier", "United"},
                                                                   {"ALocation", "Airport"}, {"Pickup", 1}, {"Hotel", "Inn"},
                                                                   {"CheckInDate", "2026-07-03"}, {"CheckOutDate", "2026-07-05"},
                                                                   {"RSVPNote", "Late"}});
        // Both rooms hang on the id that invite() returned for the Lees' picnic invitation, which
        // is why it is bound twice.
        db().execute("INSERT INTO HotelRooms (PartyGroupID, RoomType, NumNights, NonSmoking) VALUES (?, 'King', 2, 1), (?, 'Twin', 1, 0)",
                     {leeStay, leeStay});
        f.inviteGuest(picnic, ann, true, true);
        // The last argument says whether the guest attends. It is what the head counts in the
        // tests rest on: two for the Lees here, one for them at the gala.
        f.inviteGuest(picnic, bob, false, true);
        f.invite(picnic, rays, "Cy Ray", {{"DDate", "2026-07-06"}, {"DTime", "16:00:00"}, {"DCarrier", "Amtrak"}, {"DropOff", 1}});
        f.inviteGuest(picnic, cy, true, true);
        f.invite(picnic, kims, "Kim Kim", {{"Hotel", "Inn"}, {"ACarrier", ""}});
        f.inviteGuest(picnic, kim, true, false);
        // An arrival date with no time, carrier or place is enough to count as an arrival, as the
        // totals by party show.
        f.invite(gala, lees, "The Lees", {{"ADate", "2026-07-31"}});
        f.inviteGuest(gala, ann, true, true);
        f.inviteGuest(gala, bob, false, false);
    }
    QStringList lines(const QString& name, const QString& where, const QString& order = QString())
    {
        return documentLines(*runReport(name, databaseFile(), where, order));
    }
    QString picnicOnly() const { return QStringLiteral(" Where Parties.PartyID = %1 ").arg(picnic); }
    qint64 picnic = 0, gala = 0;
};

TEST_F(TravelTest, ArrivalsUseTheArrivalColumnsInNamedFormats)
{
    const QStringList page = lines("Guest Arrival Information", picnicOnly());
    // Travel times are 12-hour with AM/PM in every locale.
    EXPECT_TRUE(page.contains("The Lees|2|" + shortDate(QDate(2026, 7, 3)) + "|09:30 AM|Airport|United||Inn|"))
        << page.join('\n').toStdString();
    EXPECT_TRUE(page.filter("Cy Ray").isEmpty());     // only a departure
    EXPECT_TRUE(page.filter("Kim Kim").isEmpty());    // an empty carrier is no arrival
    EXPECT_EQ(page.filter("Pickup?").size(), 1);
    // The total counts attending guests, not households: Ann and Bob make 2 from one printed row.
    EXPECT_TRUE(page.contains("Total:|2"));
    // The header shows the party's own day, 4 July, which f.party() gives when no date is passed,
    // and not the Lees' arrival on 3 July.
    EXPECT_TRUE(page.join('\n').contains("Date:|" + userDate(QDate(2026, 7, 4)))) << page.join('\n').toStdString();
    EXPECT_TRUE(page.join('\n').contains("Time:|" + userTime(QTime(18, 30))));
}

TEST_F(TravelTest, DeparturesUseTheDepartureColumnsUnderDropoff)
{
    const QStringList page = lines("Guest Departure Information", picnicOnly());
    // 16:00 prints as 04:00 PM, and the cell after it is empty because the Rays were given no
    // departure place.
    EXPECT_TRUE(page.contains("Cy Ray|1|" + shortDate(QDate(2026, 7, 6)) + "|04:00 PM||Amtrak|||")) << page.join('\n').toStdString();
    EXPECT_TRUE(page.filter("The Lees").isEmpty());
    EXPECT_EQ(page.filter("Dropoff?").size(), 1);
    EXPECT_TRUE(page.filter("Pickup?").isEmpty());
}

TEST_F(TravelTest, EachPartysTotalIsItsOwn)
{
    const QStringList page = lines("Guest Arrival Information", QString(), "ORDER BY GuestNames.GLName");
    // A total carried on from the gala would read 3 for the picnic. Both rows belong to the Lees,
    // so the sort on last name ties and does not decide which party comes first.
    EXPECT_EQ(page.filter("Total:"), QStringList({"Total:|1", "Total:|2"}));   // Gala, then Picnic
}

TEST_F(TravelTest, HotelsGroupTheirHouseholdsWithRooms)
{
    const QStringList page = lines("Guest Hotel Information", picnicOnly());
    // Two households stay at the Inn, yet its heading prints once.
    EXPECT_EQ(page.filter("Hotel:|Inn").size(), 1);
    const int lees = int(page.indexOf("The Lees|2|" + userDate(QDate(2026, 7, 3)) + "|King|2||" + userDate(QDate(2026, 7, 5))));
    // This has to stop the test: with -1 the next check would compare the first two lines of the
    // page.
    ASSERT_GE(lees, 0) << page.join('\n').toStdString();
    // The first room shares the household's line; the second room and then the RSVP note follow on
    // lines of their own.
    EXPECT_EQ(page.mid(lees + 1, 2), QStringList({"Twin|1|", "Late"}));
    // Unlike the summary, the hotel report keeps a household with nobody attending and shows 0.
    EXPECT_TRUE(page.contains("Kim Kim|0||")) << page.join('\n').toStdString();
    EXPECT_TRUE(page.filter("Cy Ray").isEmpty());
}

TEST_F(TravelTest, SummaryListsAttendingHouseholdsWithArrivalOrCheckIn)
{
    const QStringList rows = statementRows(db(), TravelQueries::summary(QString()));
    QStringList households;
    // section() counts from 0, so these are the second and twelfth columns, the party and the
    // household. A column added before them in the statement shifts both numbers.
    for (const QString& r : rows) households << r.section('|', 1, 1) + ":" + r.section('|', 11, 11);
    // The Rays attend but only depart, and the Kims have a hotel but nobody attending, so neither
    // is listed.
    EXPECT_EQ(households, QStringList({"Gala:The Lees", "Picnic:The Lees"}));
    const QStringList page = lines("Guest Travel Summary", picnicOnly());
    EXPECT_TRUE(page.contains("Guest|The Lees|# in Party:|2")) << page.join('\n').toStdString();
    // The party's counts go beyond the households listed: three were invited, and Ann, Bob and Cy
    // attend.
    EXPECT_TRUE(page.filter("# Invitations:").first().endsWith("|3"));
    EXPECT_TRUE(page.filter("# Attendees:").first().endsWith("|3"));
    EXPECT_TRUE(page.filter("Requires Pickup").first().startsWith("Requires Pickup"));
    EXPECT_TRUE(page.join('\n').contains("Requires Dropp-off"));
}

// Party, travel and stay dates and times in the user's formats, never as stored text.
class InUserFormats : public TravelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InUserFormats, PrintsDatesAndTimes)
{
    db().execute("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, 1, 'Rose', 8)", {picnic});
    // Seats Ann, Bob and Cy at the picnic's table, so that the table reports have guests to print.
    // Kim is not attending and stays without one.
    db().execute("UPDATE Invitees SET TableID = 1, Seat = 1 WHERE PartyID = ? AND Attending <> 0", {picnic});
    const QString text = lines(QString::fromLatin1(GetParam()), picnicOnly()).join('\n');
    EXPECT_TRUE(text.contains("Date:|" + userDate(QDate(2026, 7, 4)))) << text.toStdString();
    EXPECT_TRUE(text.contains("Time:|" + userTime(QTime(18, 30)))) << text.toStdString();
    // Looks anywhere in the page for the stored forms, such as 2026-07-04 or 18:30:00.
    EXPECT_FALSE(text.contains(QRegularExpression("\\d{4}-\\d\\d-\\d\\d|\\d\\d:\\d\\d:\\d\\d"))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Reports, InUserFormats,
                         ::testing::Values("Table Assignments By Table", "Table Assignments By Guest", "Guest Travel Summary",
                                           "Guest Hotel Information"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Test names may hold only letters, digits and underscores, and must
                             // differ within the suite. "Guest Hotel Information" becomes
                             // Guest_Hotel_Information. The cast is needed because isalnum is
                             // undefined for negative char values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(TravelTest, SummaryPrintsTravelAndStayInUserFormats)
{
    const QString text = lines("Guest Travel Summary", picnicOnly()).join('\n');
    // The arrival time follows the user's format here, while the arrival report prints the same
    // 09:30 with AM.
    for (const QString& shown : {"Date:|" + userDate(QDate(2026, 7, 3)), "Time:|" + userTime(QTime(9, 30)),
                                 "Check-in:|" + userDate(QDate(2026, 7, 3)), "Check-out:|" + userDate(QDate(2026, 7, 5))})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
}

} // namespace
