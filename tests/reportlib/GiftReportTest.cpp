/*
 * Checks the "Gifts by Party" report from stored gifts to printed page, spreadsheet and PDF queue.
 * A shared fixture stores two parties; the cases run the report over them, some after adding or
 * typing further gifts, and search the resulting lines, whose columns are joined by "|". Much of
 * it concerns money: lines and totals must agree to the cent near the limit of the money type and
 * under each locale's number of decimals. The last suite drives the entry screen with mouse and
 * keys, closes it and prints what was stored, so refusal at entry and the total on paper are
 * tested together.
 */
#include "Currency.h"
#include "MemberRun.h"
#include "PageInk.h"
#include "ParamNames.h"
#include "PdfQueue.h"
#include "ScreenTestKit.h"
#include "Spreadsheet.h"
#include "TestEnvironment.h"
#include "frmGifts.h"
#include "rptGiftsParty.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// An amount given in cents as money prints it, for amounts beyond what a double holds to the cent.
QString centsShown(qint64 cents) { return Currency::fromUnits(cents * (Currency::kScale / 100)).toString(QLocale()); }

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
        // Without a city the picnic's address line prints as ", IL 62704", which
        // EachPartyTotalsItsOwnGifts looks for.
        db().execute("UPDATE Parties SET City = NULL WHERE PartyID = ?", {picnic});
        const qint64 lees = f.household(), kays = f.household();
        const qint64 ann = f.guest(lees, 0, "Ann", "Lee"), bob = f.guest(lees, 1, "Bob", "Lee"), kim = f.guest(kays, 0, "Kim", "Kay");
        f.invite(shower, lees, "Mr. and Mrs. Lee",
                 {{"GDescription", "Vase set"}, {"MonetaryGift", 50}, {"GReceived", 1}, {"GDateReceived", "2026-05-02"},
                  {"GThankYou", 1}, {"GDateThankYou", "2026-05-20"}});
        const qint64 kayGifts = f.invite(shower, kays, "Ms. Kay", {{"MonetaryGift", 0}});
        f.invite(picnic, lees, "Mr. and Mrs. Lee", {{"MonetaryGift", 20}});
        // The Lees have two guests at each party, so a report that joined households to guests
        // without grouping would print their gift twice; the household case below counts on this.
        for (qint64 party : {shower, picnic}) {
            f.inviteGuest(party, ann, true, true);
            f.inviteGuest(party, bob, false, true);
        }
        f.inviteGuest(shower, kim, true, true);
        db().execute("INSERT INTO OtherGifts (PartyGroupID, Qty, Item, Description) VALUES (?, 2, 'Vase', 'blue'), (?, 1, NULL, 'towels')",
                     {kayGifts, kayGifts});
    }
    // The condition carries its own leading "Where"; with none, both parties print.
    QStringList lines(const QString& where)
    {
        return documentLines(*runReportWith("Gifts by Party", databaseFile(), {{"SQLWhere", where}}));
    }
    qint64 shower = 0;
};

TEST_F(GiftReportTest, HouseholdsPrintOncePerPartyWithItemsDatesAndMoney)
{
    const QStringList page = lines(QStringLiteral(" Where Parties.PartyID = %1 ").arg(shower));
    const QString text = page.join('\n');
    EXPECT_EQ(text.count("Mr. and Mrs. Lee"), 1) << text.toStdString();
    EXPECT_TRUE(text.contains("Mr. and Mrs. Lee||Vase set|" + shortDate(QDate(2026, 5, 2)) + '|' + shortDate(QDate(2026, 5, 20)) +
                              "\nMonetary Gift:|" + money(50)))
        << text.toStdString();
    // A money gift of 0 prints no line; further items follow one per line.
    EXPECT_TRUE(text.contains("Ms. Kay||2 Vase- blue\n1 - towels||")) << text.toStdString();
    // Only the Lees' 50 has a line: the Kays' 0 is left out, and the total's caption is not
    // counted because its "Gifts:" has an s before the colon.
    EXPECT_EQ(text.count("Monetary Gift:"), 1);
    EXPECT_TRUE(page.contains("Total Monetary Gifts:|" + money(50)));
}

TEST_F(GiftReportTest, EachPartyTotalsItsOwnGifts)
{
    const QString text = lines(QString()).join('\n');
    const qsizetype picnic = text.indexOf("Total Monetary Gifts:|" + money(20)),
                    showerTotal = text.indexOf("Total Monetary Gifts:|" + money(50));
    // indexOf gives -1 for a missing text, so the two checks together show that both totals are
    // there and that Picnic comes before Shower.
    EXPECT_GE(picnic, 0) << text.toStdString();
    EXPECT_GT(showerTotal, picnic);   // parties by name
    EXPECT_TRUE(text.contains("\n, IL 62704")) << text.toStdString();
}

TEST_F(GiftReportTest, FurtherItemsStatementJoinsQuantityItemAndDescription)
{
    const qint64 details = db().scalar("SELECT PartyGroupID FROM PartyDetails WHERE FormalLabel = 'Ms. Kay'").toLongLong();
    // Each row is the quantity, a space, the item, "- " and the description. A NULL item counts as
    // empty text, so "1 " and "- towels" meet as "1 - towels".
    EXPECT_EQ(statementRows(db(), rptGiftsParty::otherGifts(details)), QStringList({"2 Vase- blue", "1 - towels"}));
}

// Gifts near the top of what money holds print to the cent, each line and the party's total,
// where a double holds no cents.
TEST_F(GiftReportTest, TotalsAtTheTopOfMoneysRangePrintToTheCent)
{
    struct Case { const char* label; QVariantList gifts; QStringList shown; QString total; };
    // The second case adds up to 900000000000000 + 1000 - 5 + 0.02 = 900000000000995.02. Doubles
    // of that size lie 0.125 apart, so adding 0.02 in a double would change nothing and the two
    // cents would be lost. The first case adds up to 922337203685477.58.
    const Case cases[] = {
        {"the last cent money holds", {900000000000000.0, 22337203685477.58}, {centsShown(90000000000000000), centsShown(2233720368547758)},
         centsShown(92233720368547758)},
        {"cents beside a huge gift", {900000000000000.0, 1000.0, -5.0, 0.02}, {centsShown(90000000000000000), money(1000), money(-5), money(0.02)},
         centsShown(90000000000099502)},
    };
    ReportFixtures f(db());
    for (const Case& c : cases) {
        const qint64 party = f.party(QLatin1String(c.label));
        for (const QVariant& amount : c.gifts) {
            const qint64 household = f.household();
            f.invite(party, household, QStringLiteral("Guests"), {{"MonetaryGift", amount}});
            f.inviteGuest(party, f.guest(household, 0, "Ann", "Lee"), true, true);
        }
        const QStringList page = lines(QStringLiteral(" Where Parties.PartyID = %1 ").arg(party));
        for (const QString& shown : c.shown)
            EXPECT_TRUE(page.contains(QStringLiteral("Monetary Gift:|") + shown)) << c.label << ' ' << page.join('\n').toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Total Monetary Gifts:|") + c.total))
            << c.label << ' ' << page.join('\n').toStdString();
    }
}

// In a sheet the received and thanked dates beside the check boxes are date cells showing the
// page's dates, as the party's own date is.
TEST_F(GiftReportTest, GiftDatesAreDateCellsInASheet)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    auto doc = runReportWith("Gifts by Party", databaseFile(), {{"SQLWhere", QStringLiteral(" Where Parties.PartyID = %1 ").arg(shower)}});
    ExportTarget t;
    t.fileName = QDir(dataFolder()).filePath("gifts.xlsx");
    doc->exportTo(ExportFormat::Excel, t);
    const auto cells = tavrin::test::spreadsheetCells(t.fileName);
    const auto shown = tavrin::test::spreadsheetRows(t.fileName);
    QStringList numbers;
    // A true date is a numeric cell with a date format, so its type is "n" and its shown text is
    // the formatted date. A date written as text has another type and is left out of the list.
    for (int r = 0; r < shown.size(); ++r)
        for (int c = 0; c < shown[r].size(); ++c)
            if (cells.value(tavrin::test::cellName(r, c)).type == "n") numbers << shown[r][c];
    for (const QDate& date : {QDate(2026, 5, 2), QDate(2026, 5, 20)})
        EXPECT_TRUE(numbers.contains(shortDate(date))) << shortDate(date).toStdString() << " among " << numbers.join(' ').toStdString();
}

// Under each currency the lines show the gifts to its decimals and the party's total is the sum
// of the lines printed: dinars 1.235, 1,234.560, 0.500 and 1.235 total 1,237.530; the same in yen
// print 1, 1,235, 0 and 1, which total 1,237; three gifts of 34,666.67 yen print 34,667 each and
// total 104,001.
struct GiftTotalCase {
    const char* locale;
    QList<double> gifts;
    // Sum of the gifts after each is rounded to the currency's decimals, not the rounded sum of
    // the raw amounts.
    double total;
};

void PrintTo(const GiftTotalCase& c, std::ostream* os) { *os << c.locale << ' ' << c.total; }

class GiftTotalsInALocale : public GiftReportTest, public ::testing::WithParamInterface<GiftTotalCase> {};

TEST_P(GiftTotalsInALocale, TotalIsTheSumOfThePrintedLines)
{
    const GiftTotalCase& c = GetParam();
    // Has to be in place before the report runs and before the default-constructed QLocale below,
    // which takes the default locale in force when it is made.
    const DefaultLocale inForce{QLocale(QLatin1String(c.locale))};
    ReportFixtures f(db());
    const qint64 party = f.party(QStringLiteral("Dinner"));
    for (double amount : c.gifts) {
        const qint64 household = f.household();
        f.invite(party, household, QStringLiteral("Guests"), {{"MonetaryGift", amount}});
        f.inviteGuest(party, f.guest(household, 0, "Ann", "Lee"), true, true);
    }
    const QStringList page = lines(QStringLiteral(" Where Parties.PartyID = %1 ").arg(party));
    const QLocale locale;
    for (double amount : c.gifts)
        EXPECT_TRUE(page.contains(QStringLiteral("Monetary Gift:|") + Currency::fromDouble(amount).toString(locale))) << page.join('\n').toStdString();
    const QString total = Currency::fromDouble(c.total).toString(locale);
    EXPECT_TRUE(page.contains(QStringLiteral("Total Monetary Gifts:|") + total)) << total.toStdString() << '\n' << page.join('\n').toStdString();
}

// The rows tell the two ways of adding apart. In en_US 1.235 prints as 1.24, so the lines add up
// to 1.24 + 1,234.56 + 0.50 + 1.24 = 1,237.54, while the raw amounts give 1,237.53. In the last
// row the raw gifts give 104,000.01, which would print as 104,000 instead of 104,001.
INSTANTIATE_TEST_SUITE_P(Locales, GiftTotalsInALocale,
                         ::testing::Values(GiftTotalCase{"ar_KW", {1.235, 1234.56, 0.5, 1.235}, 1237.53},
                                           GiftTotalCase{"ja_JP", {1.235, 1234.56, 0.5, 1.235}, 1237},
                                           GiftTotalCase{"en_US", {1.235, 1234.56, 0.5, 1.235}, 1237.54},
                                           GiftTotalCase{"ja_JP", {34666.67, 34666.67, 34666.67}, 104001}),
                         [](const ::testing::TestParamInfo<GiftTotalCase>& info) {
                             // The row index keeps the names apart, as googletest requires: ja_JP
                             // appears twice and becomes ja_JP_row1 and ja_JP_row3.
                             return std::string(info.param.locale) + "_row" + std::to_string(info.index);
                         });

// Money gifts typed into the Gifts Received screen: an amount whose party total would leave
// what money holds is refused with the worksheet's message and nothing is stored, so the
// printed "Total Monetary Gifts:" is always the lines' sum; another party's gifts are apart.
struct TypedGifts {
    const char* label;
    const char *lees, *kays;   // typed at the shower, in this order, written plainly
    QVariant picnicLees;       // stored before
    bool kaysRefused;
    // Kept as an integer because a double cannot hold totals of this size to the cent.
    qint64 totalCents;         // the shower's printed total
};


inline void PrintTo(const TypedGifts& c, std::ostream* os) { *os << c.label; }

class GiftEntryTest : public GiftReportTest, public ::testing::WithParamInterface<TypedGifts> {
protected:
    // A failed assertion can leave the test with the screen still open, so it is destroyed here,
    // before the base class's own TearDown runs.
    void TearDown() override
    {
        screen.reset();
        GiftReportTest::TearDown();
    }
    // Types the amount for the household whose entry starts with `name`, then leaves the field.
    void typeGift(const QString& name, const QString& amount)
    {
        auto* households = screen->findChild<QListWidget*>(QStringLiteral("lstInvitees"));
        QListWidgetItem* entry = nullptr;
        for (int i = 0; i < households->count(); ++i)
            if (households->item(i)->text().startsWith(name)) entry = households->item(i);
        ASSERT_TRUE(entry) << name.toStdString();
        // Item views take mouse events on their viewport, and visualItemRect is in viewport
        // coordinates, so the click lands on the entry and picks the household.
        QTest::mouseClick(households->viewport(), Qt::LeftButton, {}, households->visualItemRect(entry).center());
        auto* money = screen->findChild<QLineEdit*>(QStringLiteral("cncMonetaryGift"));
        money->setFocus();
        money->selectAll();
        QTest::keyClicks(money, amount);
        // Taking the focus away ends the edit, which is when the amount is stored or refused;
        // pending events are then run so that the outcome can be read.
        households->setFocus();
        QCoreApplication::processEvents();
    }
    // Reads what the database holds for one of the shower's households, not what the screen shows.
    // The column name goes into the statement's text because only values can be bound to a "?".
    QVariant gift(const char* formal, const char* column = "MonetaryGift")
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM PartyDetails WHERE PartyID = ? AND FormalLabel = ?").arg(QLatin1String(column)),
                           {shower, QLatin1String(formal)});
    }

    // Declared before `screen`, which is given a pointer to it: members are destroyed in reverse
    // order, so the shell outlives the screen.
    tavrin::test::RecordingShell shell;
    std::unique_ptr<frmGifts> screen;
};

TEST_P(GiftEntryTest, APartyTotalBeyondMoneyIsRefusedAndThePrintedTotalAddsTheLines)
{
    const TypedGifts& c = GetParam();
    // Sets the Lees' gift at the picnic. In the last case it is so large that counting it towards
    // the shower would exceed the limit.
    db().execute("UPDATE PartyDetails SET MonetaryGift = ? WHERE PartyID <> ?", {c.picnicLees, shower});
    context().setEventID(shower);
    screen = std::make_unique<frmGifts>();
    screen->setShell(&shell);
    screen->show();
    // Keyboard focus is only given within the active window, and typeGift relies on focus changes.
    QApplication::setActiveWindow(screen.get());
    typeGift(QStringLiteral("Lee"), typedNumber(c.lees));
    ASSERT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.lastText().toStdString();
    const QVariant kaysBefore = gift("Ms. Kay");
    typeGift(QStringLiteral("Kay"), typedNumber(c.kays));
    if (c.kaysRefused) {
        ASSERT_EQ(promptStandIn.calls.size(), 1);
        EXPECT_EQ(promptStandIn.calls[0].text, QStringLiteral("A numeric value is required for this field"));
        EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Warning);
        // A refusal leaves nothing behind: the amount, the received flag and the check box all
        // stay as they were, although the typed text was a number.
        EXPECT_EQ(gift("Ms. Kay"), kaysBefore);
        EXPECT_EQ(gift("Ms. Kay", "GReceived").toInt(), 0);
        EXPECT_FALSE(screen->findChild<QCheckBox*>(QStringLiteral("chkGifts0"))->isChecked());
    } else {
        EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.lastText().toStdString();
    }
    // The screen is closed before the report runs, so the total below comes from what reached the
    // database.
    screen.reset();

    const QString where = QStringLiteral(" Where Parties.PartyID = %1 ").arg(shower);
    const QString text = lines(where).join('\n');
    EXPECT_FALSE(text.contains(QStringLiteral("#Error"))) << text.toStdString();
    const QString total = centsShown(c.totalCents);
    EXPECT_TRUE(text.contains(QStringLiteral("Total Monetary Gifts:|") + total)) << text.toStdString();

    // The same report printed to the PDF queue: the page that reaches it prints the total.
    setPrinting(nullptr);
    if (!printing().printers().contains(QStringLiteral("TavrinPDF"))) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    const QString kept = QDir(dataFolder()).filePath(QStringLiteral("gifts.pdf"));
    tavrin::test::KeepingPrinting keeping(printing(), kept);
    setPrinting(&keeping);
    auto doc = runReportWith(QStringLiteral("Gifts by Party"), databaseFile(), {{QStringLiteral("SQLWhere"), where}});
    doc->setPrinter(ReportPrinter{QStringLiteral("TavrinPDF"), Orientation::Portrait, 0, 0, 0, 0});
    const tavrin::test::PdfQueueTurn queue;
    ASSERT_TRUE(doc->PrintReport(false));
    const auto landed = queue.waitForJob(QStringLiteral("*Gifts_by_Party*.pdf"));
    setPrinting(nullptr);
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << tavrin::test::PdfQueueTurn::folder().toStdString();
    QFile::remove(landed.path);
    QStringList words;
    for (const tavrin::test::PdfWord& w : tavrin::test::pdfWords(kept)) words << w.text;
    // The PDF yields single words, which are joined by one space each; simplified() turns
    // whitespace inside the formatted total, non-breaking spaces included, into the same plain
    // space.
    EXPECT_TRUE(words.join(' ').contains(QStringLiteral("Total Monetary Gifts: ") + total.simplified())) << words.join(' ').toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("#Error")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GiftEntryTest,
    ::testing::Values(TypedGifts{"two households beyond money", "900000000000000", "900000000000000", 20, true, 90000000000000000},
                      TypedGifts{"the total at the last cent money holds", "900000000000000", "22337203685477.58", 20, false,
                                 92233720368547758},
                      TypedGifts{"a second household beyond money by a cent", "900000000000000", "22337203685477.59", 20, true,
                                 90000000000000000},
                      TypedGifts{"another party's gifts apart", "900000000000000", "0", QVariant(900000000000000.0), false,
                                 90000000000000000}),
    [](const ::testing::TestParamInfo<TypedGifts>& info) { return tavrin::test::caseName(info.param.label, info.index); });

} // namespace
