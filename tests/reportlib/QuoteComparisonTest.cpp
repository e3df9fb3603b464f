/*
 * Checks the report that sets vendors' quotes for one expense category side by side, a column for
 * each worksheet and a line for each item. The column plan is tested by itself first, without a
 * database. The remaining tests fill a fresh party and category through the fixture, run the
 * report with a condition, and look at page items, text lines, messages, exported PDFs or print
 * jobs. Expected amounts follow from the prices and rates given to the fixture, so changing its
 * quotes changes the totals in several tests.
 */
#include "FooterInk.h"
#include "PdfQueue.h"
#include "MemberRun.h"
#include "RecordingPrinting.h"
#include "TestEnvironment.h"
#include "TurnedTextInk.h"
#include "VendorFixtures.h"
#include "rptVendorSummary.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// Compared whole with the message the run shows, so it has to match letter for letter.
const QString kTooMany = QStringLiteral("You have more wedding proffesionals than can be displyed on the report.  Some wedding "
                                        "proffesionals will not be shown.");
// In twips. Items on a page are placed from the paper's edge but planned columns from the margin,
// so tests subtract this before comparing the two.
constexpr int kLeftMargin = 720;

// Plans of the worksheet columns: portrait up to 5, landscape from 6, at most 8 laid out.
struct PlanCase {
    int fields;
    Orientation orientation;
    int laidOut;
    // True when there are more fields than columns laid out, as with 9 fields and 8 columns.
    bool leftOut;
    // Left edge of the last column laid out. Columns start at 2970 and stand 1400 apart, so the
    // eighth is at 2970 + 7 * 1400 = 12770.
    int lastLeft;
};

class QuoteColumnPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(QuoteColumnPlan, ColumnsAtTheirPitchOnTheirPage)
{
    const PlanCase& c = GetParam();
    QStringList fields;
    for (int i = 0; i < c.fields; ++i) fields << QStringLiteral("2-Vendor %1").arg(i);
    const rptVendorSummary::ColumnPlan plan = rptVendorSummary::planColumns(fields);
    EXPECT_EQ(plan.orientation, c.orientation);
    EXPECT_EQ(plan.columnsLeftOut, c.leftOut);
    ASSERT_EQ(plan.columns.size(), c.laidOut);
    EXPECT_EQ(plan.columns.first().left, 2970);
    EXPECT_EQ(plan.columns.last().left, c.lastLeft);
    // Surplus fields are dropped from the end: with 12 fields the last column still belongs to the
    // eighth, index 7.
    EXPECT_EQ(plan.columns.last().field, fields.at(c.laidOut - 1));
}

// GoogleTest wants a distinct name for each case, so two cases with the same number of fields
// would clash.
std::string planName(const ::testing::TestParamInfo<PlanCase>& info) { return "Columns" + std::to_string(info.param.fields); }

// The counts sit on both sides of each change: 5 and 6 for the page's orientation, 8 and 9 for the
// columns left out.
INSTANTIATE_TEST_SUITE_P(WorksheetCounts, QuoteColumnPlan,
                         ::testing::Values(PlanCase{1, Orientation::Portrait, 1, false, 2970},
                                           PlanCase{3, Orientation::Portrait, 3, false, 5770},
                                           PlanCase{5, Orientation::Portrait, 5, false, 8570},
                                           PlanCase{6, Orientation::Landscape, 6, false, 9970},
                                           PlanCase{8, Orientation::Landscape, 8, false, 12770},
                                           PlanCase{9, Orientation::Landscape, 8, true, 12770},
                                           PlanCase{12, Orientation::Landscape, 8, true, 12770}),
                         planName);

// "2-Bake-Well Cakes" is captioned "Bake-Well Cakes": its second hyphen belongs to the name. The
// field keeps the prefix, since it is the key by which the column finds its values.
TEST(QuoteColumnCaption, OnlyTheTextUpToTheFirstHyphenGoes)
{
    const auto plan = rptVendorSummary::planColumns({"0-Budget", "2-Bake-Well Cakes", "2-Lakeside Catering"});
    EXPECT_EQ(plan.columns.at(0).caption, "Budget");
    EXPECT_EQ(plan.columns.at(1).caption, "Bake-Well Cakes");
    EXPECT_EQ(plan.columns.at(1).field, "2-Bake-Well Cakes");
}

class QuoteComparisonTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the lines after it already work on db().
        TavrinTest::SetUp();
        f = std::make_unique<VendorFixtures>(db());
        party = f->party();
        cakes = f->category(party, "Cake");
    }
    // `count` vendors quoting the cake category, "Vendor 1" ... with items of their own.
    void quotes(int count)
    {
        for (int i = 1; i <= count; ++i) {
            const qint64 sheet = f->worksheet(cakes, f->business(QStringLiteral("Vendor %1").arg(i)), 2, i == 1, 8, 15);
            // Vendor i's cake comes to 108 * i with tax. With the untaxed delivery of 10 the
            // column totals 108 * i + 10, so vendor 6 has 648 + 10 = 658.
            f->item(sheet, "Cake", 100 * i, 1, true);   // taxed at 8 %
            f->item(sheet, "Delivery", 10);
        }
    }
    QString where() const
    {
        // Worksheet type 2 keeps to the vendors' quotes. The budget and actual sheets, types 0 and
        // 1, appear once this part is left out.
        return QStringLiteral(" Where ExpenseCategories.PartyID = %1 and BusinessPartyAssignments.WorksheetType = 2 and "
                              "ExpenseCategories.CategoryID = %2 ")
            .arg(party)
            .arg(cakes);
    }
    // The document with the caller's members, not yet run (the preview gives it its printer first).
    std::unique_ptr<IReportDocument> unrun(const QString& title)
    {
        auto doc = Report().GetNewReport("Party Vendors - Quote Comparison");
        doc->setMember("ConnectionString", databaseFile());
        doc->setMember("SQLWhere", where());
        doc->setMember("ReportName", title);
        return doc;
    }
    std::unique_ptr<IReportDocument> run() { return runReport("Party Vendors - Quote Comparison", databaseFile(), where()); }
    // The items standing at 90 degrees, given in tenths of a degree. In this report these are the
    // column captions, so their number is the number of columns printed.
    static QList<PageItem> turned(const ReportPage& page)
    {
        QList<PageItem> out;
        for (const PageItem& it : page.items)
            if (it.angle == 900) out << it;
        return out;
    }

    // Held by pointer because it is built on db() in SetUp, after the base class has done its
    // part.
    std::unique_ptr<VendorFixtures> f;
    qint64 party = 0, cakes = 0;
};

TEST_F(QuoteComparisonTest, ThreeQuotesSideBySideOnAPortraitPage)
{
    const qint64 bake = f->worksheet(cakes, f->business("Bake-Well Cakes"), 2, true, 8, 15);
    f->item(bake, "Cake", 200, 1, true);        // taxed at 8 %
    // Two at 12.50 with a 15 % tip and no tax: 25 * 1.15 = 28.75, which with the cake's 216 makes
    // the total of 244.75.
    f->item(bake, "Topper", 12.5, 2, false, true);
    // This sheet has a tax rate of 7.5, but its cake is not marked as taxed and so stays at 180.
    const qint64 lake = f->worksheet(cakes, f->business("Lakeside Catering"), 2, false, 7.5, 0);
    f->item(lake, "Cake", 180);
    const qint64 sweet = f->worksheet(cakes, f->business("Sweet Tooth"), 2, false, 0, 0);
    // Three decimals show the rounding: 150.555 prints as 150.56, and the total as 170.56.
    f->item(sweet, "Cake", 150.555);
    f->item(sweet, "Topper", 20);

    const auto doc = run();
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
    ASSERT_EQ(doc->pageCount(), 1);
    const ReportPage& page = doc->page(0);
    // Letter paper upright, 8.5 inches at 1440 twips; the turned page is 11 inches, 15840.
    EXPECT_EQ(page.widthTwips, 12240);
    const QList<PageItem> captions = turned(page);
    ASSERT_EQ(captions.size(), 3);
    QStringList names;
    QList<int> lefts;
    for (const PageItem& it : captions) names << it.text, lefts << it.rect.left() - kLeftMargin;
    EXPECT_EQ(names, QStringList({"Bake-Well Cakes", "Lakeside Catering", "Sweet Tooth"}));
    EXPECT_EQ(lefts, QList<int>({2970, 4370, 5770}));
    // Tax and tip at each quote's own rate; a blank cell adds nothing to its column's total.
    const QStringList lines = documentLines(*doc);
    EXPECT_TRUE(lines.contains(moneyLine("Cake", {216, 180, 150.56}))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(moneyLine("Topper", {28.75, std::nullopt, 20}))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(moneyLine("Total:", {244.75, 180, 170.56}))) << lines.join('\n').toStdString();
}

TEST_F(QuoteComparisonTest, SixQuotesTurnThePageAndWidenTheTitle)
{
    quotes(6);
    const auto doc = run();
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
    const ReportPage& page = doc->page(0);
    EXPECT_EQ(page.widthTwips, 15840);
    EXPECT_EQ(turned(page).size(), 6);
    for (const PageItem& it : page.items) {
        // The title fills the turned page between its margins: 15840 - 2 * 720 = 14400.
        if (it.text == "Party Vendors - Quote Comparison") EXPECT_EQ(it.rect.width(), 14400);
        // Pictures have to move with the wider page, so their right edge is measured from the new
        // paper width.
        if (it.kind == PageItem::Kind::Image) EXPECT_EQ(it.rect.left() + it.rect.width(), 15840 - 10 - 50);
    }
}

TEST_F(QuoteComparisonTest, NineQuotesTellTheUserOnceAndPrintTheFirstEight)
{
    quotes(9);
    const auto doc = run();
    // Comparing the whole list proves both the wording and that the message came a single time.
    EXPECT_EQ(promptStandIn.messages(), QStringList({kTooMany}));
    const QList<PageItem> captions = turned(doc->page(0));
    ASSERT_EQ(captions.size(), 8);
    EXPECT_EQ(captions.last().text, "Vendor 8");
    EXPECT_EQ(captions.last().rect.left() - kLeftMargin, 12770);
    // The ninth vendor's column is in neither the lines nor the totals.
    const QStringList lines = documentLines(*doc);
    EXPECT_TRUE(lines.contains(moneyLine("Cake", {108, 216, 324, 432, 540, 648, 756, 864}))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(moneyLine("Total:", {118, 226, 334, 442, 550, 658, 766, 874}))) << lines.join('\n').toStdString();
}

TEST_F(QuoteComparisonTest, SameItemNameOnSeveralWorksheetsSharesALine)
{
    quotes(2);
    // The third sheet spells the item in capitals and has no cake. Its 12 must join the line
    // headed "Delivery", the spelling of the earlier sheets.
    f->item(f->worksheet(cakes, f->business("Vendor 3"), 2, false, 8, 15), "DELIVERY", 12);
    const QStringList lines = documentLines(*run());
    EXPECT_EQ(lines.filter(QRegularExpression("^Cake\\|")).size(), 1);
    EXPECT_EQ(lines.filter(QRegularExpression("^Delivery\\|")), QStringList({moneyLine("Delivery", {10, 10, 12})}));
}

TEST_F(QuoteComparisonTest, LinesComeByItemNameWhateverTheCase)
{
    const qint64 sheet = f->worksheet(cakes, f->business("Vendor 1"), 2);
    // A plain comparison of character codes would put "Cake" and "Zest" ahead of "apron", so this
    // mix shows whether case is ignored.
    for (const char* item : {"delivery", "Cake", "Zest", "apron"}) f->item(sheet, item, 1);
    QStringList items;
    // Each item costs 1, so item lines end in that amount, while the total of 4 keeps the total
    // line out.
    for (const QString& line : documentLines(*run()))
        if (line.endsWith("|" + money(1))) items << line.section('|', 0, 0);
    EXPECT_EQ(items, QStringList({"apron", "Cake", "delivery", "Zest"}));
}

TEST_F(QuoteComparisonTest, WithoutAWorksheetConditionBudgetAndActualColumnsComeFirst)
{
    quotes(1);
    // The placeholders stand for the budget and the actual figures. They are added after the
    // vendor's quote, so the order of the captions cannot come from the order of entry.
    f->item(f->worksheet(cakes, f->placeholder(true), 0), "Cake", 90);
    f->item(f->worksheet(cakes, f->placeholder(false), 1, true), "Cake", 95);
    const auto doc = runReport("Party Vendors - Quote Comparison", databaseFile(),
                               QStringLiteral(" Where ExpenseCategories.CategoryID = %1 ").arg(cakes));
    const QList<PageItem> captions = turned(doc->page(0));
    ASSERT_EQ(captions.size(), 3);
    const QString budget = db().scalar("SELECT BusinessName FROM Businesses WHERE IsBudget <> 0").toString();
    const QString actual = db().scalar("SELECT BusinessName FROM Businesses WHERE IsActual <> 0").toString();
    EXPECT_EQ(captions.at(0).text, budget);
    EXPECT_EQ(captions.at(1).text, actual);
    EXPECT_EQ(captions.at(2).text, "Vendor 1");
}

TEST_F(QuoteComparisonTest, NothingSelectedPrintsNoLinesAndNoColumns)
{
    quotes(2);
    // No party has the number 0, so the query succeeds with no rows. The report still yields one
    // page, without captions, items or a total line.
    const auto doc = runReport("Party Vendors - Quote Comparison", databaseFile(), " Where ExpenseCategories.PartyID = 0 ");
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_TRUE(turned(doc->page(0)).isEmpty());
    const QStringList lines = documentLines(*doc);
    EXPECT_TRUE(lines.filter("Total:").isEmpty());
    EXPECT_TRUE(lines.filter("Cake").isEmpty());
}

// The comparison is worked out in memory: the user's database gets no scratch table, and a
// second run prints the same pages.
TEST_F(QuoteComparisonTest, RunsLeaveTheDatabaseAsItWasAndRepeat)
{
    quotes(3);
    // Joins the names of everything in the schema into one string. The inner query sorts them, so
    // that two readings can be compared as text.
    const QString schema = "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master ORDER BY name)";
    const QString before = db().scalar(schema).toString();
    const QString first = goldenPagesText(*run());
    EXPECT_EQ(goldenPagesText(*run()), first);
    EXPECT_EQ(db().scalar(schema).toString(), before);
    // LIKE ignores the case of ASCII letters in SQLite, so the table would be found however its
    // name is written.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM sqlite_master WHERE name LIKE 'VENDOR_SUMMARY'").toInt(), 0);
}

TEST_F(QuoteComparisonTest, ConditionNamingAnUnknownColumnFailsTheRun)
{
    quotes(1);
    EXPECT_THROW(runReport("Party Vendors - Quote Comparison", databaseFile(), " Where NoSuchColumn = 1 "), ReportError);
}

// Six quotes written as PDF: pdftotext finds every name and total, pdfinfo a landscape page.
TEST_F(QuoteComparisonTest, SixQuotesWriteALandscapePdfWithEveryNameAndTotal)
{
    quotes(6);
    const auto doc = run();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("quotes.pdf");
    doc->exportTo(ExportFormat::Pdf, ExportTarget{pdf, {}, {}, false});
    // Line breaks and runs of spaces become single spaces here and in the amounts sought, so the
    // layout of the extracted text does not matter.
    const QString text = pdfText(pdf).simplified();
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(text.contains(QStringLiteral("Vendor %1").arg(i))) << i << text.toStdString();
    for (const double total : {118, 226, 334, 442, 550, 658})
        EXPECT_TRUE(text.contains(money(total).simplified())) << money(total).toStdString() << " in " << text.toStdString();
    // 11 by 8.5 inches at 72 points to the inch.
    EXPECT_TRUE(pdfText(pdf, "pdfinfo").contains(QRegularExpression("Page size:\\s+792 x 612 pts")));
}

TEST_F(QuoteComparisonTest, LandscapePagesHaveLandscapeFooters)
{
    // Six is the smallest number of quotes that turns the page.
    quotes(6);
    expectFooterAcrossLandscapePage(*run());
}

// Printed, the job carries the same text on the Letter paper the landscape page was laid out for.
TEST_F(QuoteComparisonTest, SixQuotesPrintAsALandscapeJob)
{
    RecordingPrinting recording;
    setPrinting(&recording);
    quotes(6);
    const auto doc = unrun(QStringLiteral("Party Vendors - Quote Comparison"));
    // The printer is set to portrait although six columns make a landscape page; the job must
    // still ask for plain Letter.
    doc->setPrinter(ReportPrinter{"TavrinPDF", Orientation::Portrait, 1, 0, 0, 0});
    const bool printed = doc->PrintReport(false);
    // Cleared before the assertions: a failed one leaves the function at once, and the global
    // setting would then point at a recorder that is gone.
    setPrinting(nullptr);
    ASSERT_TRUE(printed);
    ASSERT_EQ(recording.jobs.size(), 1);
    EXPECT_EQ(recording.jobs.first().options.paperMedia, "na_letter_8.5x11in");
    const QString text = recording.jobs.first().text.simplified();
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(text.contains(QStringLiteral("Vendor %1").arg(i))) << i;
    EXPECT_TRUE(text.contains(money(658).simplified())) << text.toStdString();
}

// On the real PDF queue the landscape page lands as one sheet of the printer's Letter paper.
TEST_F(QuoteComparisonTest, SixQuotesPrintLandscapeThroughThePdfQueue)
{
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF")) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    quotes(6);
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    const auto doc = unrun(QStringLiteral("Tavrin quotes job ") + stamp);
    doc->setPrinter(ReportPrinter{"TavrinPDF", Orientation::Portrait, 1, 0, 0, 0});

    const tavrin::test::PdfQueueTurn queue;
    ASSERT_TRUE(doc->PrintReport(false));
    const auto landed = queue.waitForJob("Tavrin_quotes_job_" + stamp + "*.pdf");
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << tavrin::test::PdfQueueTurn::folder().toStdString();
    // The sheet is upright here, 612 by 792 points, where the exported PDF of the same six quotes
    // has a page of 792 by 612.
    EXPECT_TRUE(landed.info.contains(QRegularExpression("Page size:\\s+612 x 792 pts"))) << landed.info.toStdString();
    EXPECT_TRUE(landed.info.contains(QRegularExpression("Pages:\\s+1\\b"))) << landed.info.toStdString();
    QFile::remove(landed.path);
}

// Rendered, each vendor's name runs upwards inside its own caption box, above its own column.
TEST_F(QuoteComparisonTest, TurnedCaptionsInkTheirOwnColumns)
{
    quotes(6);
    // The helper returns how many turned texts it checked, so the 6 also proves that no caption
    // was missed.
    EXPECT_EQ(expectTurnedTextsInTheirBoxes(*run()), 6);
}

} // namespace
