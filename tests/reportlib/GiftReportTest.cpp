#include "MemberRun.h"
#include "TestEnvironment.h"
#include "rptGiftsParty.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// Two parties: at the shower the Lees gave a vase set and 50.00, the Kays only money of 0 and
// two further items; at the picnic the Lees gave 20.00.
class GiftReportTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        ReportFixtures f(db());
        shower = f.party("Shower", "2026-05-02");
        const qint64 picnic = f.party("Picnic", "2026-08-01");
        db().execute("UPDATE Parties SET City = NULL WHERE PartyID = ?", {picnic});
        const qint64 lees = f.household(), kays = f.household();
        const qint64 ann = f.guest(lees, 0, "Ann", "Lee"), bob = f.guest(lees, 1, "Bob", "Lee"), kim = f.guest(kays, 0, "Kim", "Kay");
        f.invite(shower, lees, "Mr. and Mrs. Lee",
                 {{"GDescription", "Vase set"}, {"MonetaryGift", 50}, {"GReceived", 1}, {"GDateReceived", "2026-05-02"},
                  {"GThankYou", 1}, {"GDateThankYou", "2026-05-20"}});
        const qint64 kayGifts = f.invite(shower, kays, "Ms. Kay", {{"MonetaryGift", 0}});
        f.invite(picnic, lees, "Mr. and Mrs. Lee", {{"MonetaryGift", 20}});
        for (qint64 party : {shower, picnic}) {
            f.inviteGuest(party, ann, true, true);
            f.inviteGuest(party, bob, false, true);
        }
        f.inviteGuest(shower, kim, true, true);
        db().execute("INSERT INTO OtherGifts (PartyGroupID, Qty, Item, Description) VALUES (?, 2, 'Vase', 'blue'), (?, 1, NULL, 'towels')",
                     {kayGifts, kayGifts});
    }
    QStringList lines(const QString& where)
    {
        return documentLines(*runReportWith("Gifts by Party", databaseFile(), {{"SQLWhere", where}}));
    }
    UsLocale locale;
    qint64 shower = 0;
};

TEST_F(GiftReportTest, HouseholdsPrintOncePerPartyWithItemsDatesAndMoney)
{
    const QStringList page = lines(QStringLiteral(" Where Parties.PartyID = %1 ").arg(shower));
    const QString text = page.join('\n');
    EXPECT_EQ(text.count("Mr. and Mrs. Lee"), 1) << text.toStdString();
    EXPECT_TRUE(text.contains("Mr. and Mrs. Lee||Vase set|5/2/26|5/20/26\nMonetary Gift:|$50.00")) << text.toStdString();
    // A money gift of 0 prints no line; further items follow one per line.
    EXPECT_TRUE(text.contains("Ms. Kay||2 Vase- blue\n1 - towels||")) << text.toStdString();
    EXPECT_EQ(text.count("Monetary Gift:"), 1);
    EXPECT_TRUE(page.contains("Total Monetary Gifts:|$50.00"));
}

TEST_F(GiftReportTest, EachPartyTotalsItsOwnGifts)
{
    const QString text = lines(QString()).join('\n');
    const qsizetype picnic = text.indexOf("Total Monetary Gifts:|$20.00"), showerTotal = text.indexOf("Total Monetary Gifts:|$50.00");
    EXPECT_GE(picnic, 0) << text.toStdString();
    EXPECT_GT(showerTotal, picnic);   // parties by name
    EXPECT_TRUE(text.contains("\n, IL 62704")) << text.toStdString();
}

TEST_F(GiftReportTest, FurtherItemsStatementJoinsQuantityItemAndDescription)
{
    const qint64 details = db().scalar("SELECT PartyGroupID FROM PartyDetails WHERE FormalLabel = 'Ms. Kay'").toLongLong();
    EXPECT_EQ(statementRows(db(), rptGiftsParty::otherGifts(details)), QStringList({"2 Vase- blue", "1 - towels"}));
}

} // namespace
