#include "PageInk.h"
#include "PdfQueue.h"
#include "Printing.h"
#include "SheetFixtures.h"
#include "TestEnvironment.h"
#include "VendorFixtures.h"
#include "frmPreview.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;
using tavrin::test::PageInk;
using tavrin::test::PdfQueueTurn;

namespace {

// What is printed: envelopes of a custom size or of the #10 size the printer lists, wide or
// tall (the tall ones fed narrow edge first), or a report laid out portrait or landscape.
enum class Sheet { CustomWide, CustomTall, ListedWide, ListedTall, PortraitReport, LandscapeReport };

struct PrintedCase {
    Sheet sheet;
    int textAngle;          // envelopes: the setup's text angle
    bool dialogLandscape;   // the orientation the print dialog is left on
};

bool isEnvelope(Sheet s) { return s != Sheet::PortraitReport && s != Sheet::LandscapeReport; }
bool isTall(Sheet s) { return s == Sheet::CustomTall || s == Sheet::ListedTall || s == Sheet::PortraitReport; }

// A wide page on paper the printer lists upright (the #10 envelope, Letter) goes onto that
// paper a quarter turned, as every printer prints landscape; a PDF queue's file is that paper.
bool onUprightListedPaper(Sheet s) { return s == Sheet::ListedWide || s == Sheet::LandscapeReport; }

// Every sheet with each dialog orientation; the tall envelopes also with their text turned.
std::vector<PrintedCase> everyCombination()
{
    std::vector<PrintedCase> cases;
    for (Sheet s : {Sheet::CustomWide, Sheet::CustomTall, Sheet::ListedWide, Sheet::ListedTall, Sheet::PortraitReport,
                    Sheet::LandscapeReport})
        for (int angle : isEnvelope(s) && isTall(s) ? std::vector<int>{0, 90} : std::vector<int>{0})
            for (bool landscape : {false, true}) cases.push_back({s, angle, landscape});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<PrintedCase>& info)
{
    static const char* const names[] = {"CustomWide", "CustomTall", "ListedWide", "ListedTall", "PortraitReport",
                                        "LandscapeReport"};
    const PrintedCase& c = info.param;
    return std::string(names[int(c.sheet)]) + (c.textAngle ? "Turned" : "") + (c.dialogLandscape ? "_DialogLandscape" : "_DialogPortrait");
}

class PrintedPage : public tavrin::test::TavrinTest, public ::testing::WithParamInterface<PrintedCase> {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        setPrinting(nullptr);
    }

    // Two envelopes as the envelope screen puts them, run before the preview opens; the
    // preview reads the setup whose id comes back in `paperId`.
    std::unique_ptr<IReportDocument> envelopes(Sheet sheet, int textAngle, long* paperId)
    {
        SheetFixtures sheets(db());
        const qint64 setup = sheets.envelopeSetup();
        sheets.envelopeRow(setup, "a", "Ann Ash\r\n12 Orchard Lane\r\nSpringfield, IL 62704");
        sheets.envelopeRow(setup, "b", "Mr. and Mrs. Bo Lee\r\n7 Elm St\r\nShelbyville, IL 62565");
        const bool listed = sheet == Sheet::ListedWide || sheet == Sheet::ListedTall;
        const bool tall = isTall(sheet);
        const int width = tall ? 5940 : 13680, height = tall ? 13680 : 5940, paperSize = listed ? 20 : 256;
        const int orientation = tall ? 1 : 2;
        db().execute("UPDATE EnvelopeSetup SET PrinterName = 'TavrinPDF', PaperSize = ?, Width = ?, Height = ?, "
                     "Orientation = ?, TextAngle = ? WHERE EnvelopeID = ?",
                     {paperSize, width, height, orientation, textAngle, setup});
        const QVariantMap members{
            {"Envelopes", true}, {"TextAngle", textAngle}, {"Orientation", orientation}, {"PaperSetupID", setup},
            {"ConnectionString", databaseFile()}, {"PrinterName", "TavrinPDF"}, {"PaperSize", paperSize},
            {"PaperWidth", width}, {"PaperHeight", height}, {"NumberAcross", 1}, {"Width", width}, {"Height", height},
            {"LAlignment", 0}, {"AutoPositionContent", true}, {"ContentTopPosition", 0}, {"ContentLeftPosition", 0},
            {"AutoPositionReturn", true}, {"ReturnTopPosition", 0}, {"ReturnLeftPosition", 0},
            {"ReturnAddress", "The Hosts\r\n1 Elm St"}, {"FontName", "Liberation Sans"}, {"FontBold", false},
            {"FontItalic", false}, {"FontSize", 12}, {"FontColor", 0}, {"ReturnFontName", "Liberation Serif"},
            {"ReturnFontBold", true}, {"ReturnFontItalic", false}, {"ReturnFontSize", 11}, {"ReturnFontColor", 0}};
        auto doc = Report().GetNewReport("rptLabels");
        for (auto it = members.cbegin(); it != members.cend(); ++it) doc->setMember(it.key(), it.value());
        doc->Run();
        *paperId = long(setup);
        return doc;
    }

    // A report as the report screen hands it over: not run, so that it runs with the
    // preview's printer.
    std::unique_ptr<IReportDocument> report(Sheet sheet)
    {
        Report library;
        std::unique_ptr<IReportDocument> doc;
        if (sheet == Sheet::PortraitReport) {
            ReportFixtures people(db());
            const qint64 party = people.party("Harvest Dinner");
            for (const char* last : {"Ash", "Lee", "Fox"}) {
                const qint64 group = people.household();
                people.guest(group, 0, "Ann", QString::fromLatin1(last));
                people.invite(party, group, QStringLiteral("The %1 Family\r\n5 Oak Ave").arg(QLatin1String(last)));
            }
            doc = library.GetNewReport("Guest List - with notes");
            doc->setMember("SQLWhere", QStringLiteral(" Where Parties.PartyID = %1 ").arg(party));
            doc->setMember("ReportName", "Guest List - with notes");
            doc->setJobParty("Harvest Dinner");   // as the report screen names the chosen party
        } else {
            VendorFixtures f(db());
            const qint64 cakes = f.category(f.party(), "Cake");
            for (int i = 1; i <= 6; ++i)   // six quotes take a landscape page
                f.item(f.worksheet(cakes, f.business(QStringLiteral("Vendor %1").arg(i)), 2, i == 1, 8, 15), "Cake", 100 * i);
            doc = library.GetNewReport("Party Vendors - Quote Comparison");
            doc->setMember("SQLWhere", QStringLiteral(" Where BusinessPartyAssignments.WorksheetType = 2 and "
                                                      "ExpenseCategories.CategoryID = %1 ").arg(cakes));
            doc->setMember("ReportName", "Party Vendors - Quote Comparison");
        }
        doc->setMember("ConnectionString", databaseFile());
        return doc;
    }

    static QString jobTitle(Sheet sheet)
    {
        if (isEnvelope(sheet)) return QStringLiteral("Envelopes for ");
        return sheet == Sheet::PortraitReport ? QStringLiteral("Guest List - with notes: Harvest Dinner")
                                              : QStringLiteral("Party Vendors - Quote Comparison");
    }
};

// The page the engine laid out comes out of the queue upright, whatever the print dialog
// says: the queue's page 1 has the exported page's size and its ink where the exported page
// has it. A wide page on upright listed paper is turned back its quarter to be compared.
TEST_P(PrintedPage, ComesOutOfTheQueueAsLaidOut)
{
    if (!printing().printers().contains("TavrinPDF")) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    const PrintedCase& c = GetParam();
    long paperId = 0;
    const auto doc = isEnvelope(c.sheet) ? envelopes(c.sheet, c.textAngle, &paperId) : report(c.sheet);

    frmPreview preview;
    preview.RunReport(doc.get(), paperId);
    ASSERT_GE(doc->pageCount(), 1) << promptStandIn.messages().join('|').toStdString();
    const ReportPage& page = doc->page(0);
    ASSERT_EQ(page.heightTwips > page.widthTwips, isTall(c.sheet)) << page.widthTwips << " x " << page.heightTwips;
    const QString exported = QDir(dataFolder()).filePath("exported.pdf");
    doc->exportTo(ExportFormat::Pdf, ExportTarget{exported});

    const PdfQueueTurn queue;
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, c.dialogLandscape});
    preview.miFPrint_Click();
    ASSERT_EQ(promptStandIn.printDialogsOpened.size(), 1);
    ASSERT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.messages().join('|').toStdString();
    const auto landed = queue.waitForJobTitled(jobTitle(c.sheet));
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    EXPECT_TRUE(landed.info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(doc->pageCount()))))
        << landed.info.toStdString();

    PageInk printed(landed.path, 1);
    const PageInk laidOut(exported, 1);
    QFile::remove(landed.path);
    ASSERT_TRUE(printed.ok());
    ASSERT_TRUE(laidOut.ok());
    if (onUprightListedPaper(c.sheet)) {
        EXPECT_NEAR(printed.size().width(), laidOut.size().height(), 1);
        printed.turnClockwise(90);
    }
    EXPECT_NEAR(printed.size().width(), laidOut.size().width(), 1);
    EXPECT_NEAR(printed.size().height(), laidOut.size().height(), 1);
    ASSERT_FALSE(printed.inkBox().isNull()) << "the queue's page is blank";
    // The whole page's ink and each quarter's, so that a page turned half round cannot pass.
    const auto where = [](const QRectF& r) {
        return QStringLiteral("%1,%2 - %3,%4 pt").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).toStdString();
    };
    constexpr double kFewPoints = 3;
    for (const QRectF& part : {laidOut.page(), laidOut.part(0, 0, 0.5, 0.5), laidOut.part(0.5, 0, 1, 0.5),
                               laidOut.part(0, 0.5, 0.5, 1), laidOut.part(0.5, 0.5, 1, 1)}) {
        const QRectF want = laidOut.inkBox(part), got = printed.inkBox(part);
        EXPECT_TRUE(got.isNull() == want.isNull() && qAbs(got.left() - want.left()) <= kFewPoints
                    && qAbs(got.top() - want.top()) <= kFewPoints && qAbs(got.right() - want.right()) <= kFewPoints
                    && qAbs(got.bottom() - want.bottom()) <= kFewPoints)
            << "in " << where(part) << ": printed " << where(got) << ", laid out " << where(want);
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, PrintedPage, ::testing::ValuesIn(everyCombination()), caseName);

} // namespace
