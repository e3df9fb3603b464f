/*
 * Checks what a printed report hands to the printing layer, first against a recorder and then
 * against a real PDF queue. The recorder tests replace the global printing object, run a list of
 * guests and inspect the stored job, or see that there is none. The queue tests put the default
 * printing back, skip when the queue is missing, and find their finished file by the report's
 * title.
 */
#include "PdfQueue.h"
#include "Printing.h"
#include "RecordingPrinting.h"
#include "TestDocuments.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {


class PrintTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        setPrinting(&recording);
        doc.setMember("ConnectionString", databaseFile());
        doc.setMember("ReportName", "Guests to print");
    }
    void TearDown() override
    {
        // The global setting points at a member of this fixture, so it has to be cleared before
        // the fixture is destroyed.
        setPrinting(nullptr);
        TavrinTest::TearDown();
    }
    RecordingPrinting recording;
    NameListReport doc{70};
};

TEST_F(PrintTest, ChosenPrinterCopiesRangePaperAndBinReachTheJob)
{
    // Paper 9 and bin 2 come from this setting and must reach the job as the recorder's media
    // names for them, A4 and Envelope. The printer name does not survive: the dialog's choice
    // replaces Office.
    doc.setPrinter(ReportPrinter{"Office", Orientation::Landscape, 9, 0, 0, 2});
    // The dialog's answer is queued beforehand: two copies of pages 2 to 3, which the job carries
    // as the range "2-3".
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 2, 2, 3, true});
    ASSERT_TRUE(doc.PrintReport(true));
    ASSERT_EQ(recording.jobs.size(), 1);
    const auto& job = recording.jobs.first();
    EXPECT_EQ(job.printer, "TavrinPDF");
    EXPECT_EQ(job.options.copies, 2);
    EXPECT_EQ(job.options.pageRanges, "2-3");
    EXPECT_EQ(job.options.paperMedia, "iso_a4_210x297mm");
    EXPECT_EQ(job.options.binMedia, "Envelope");
    EXPECT_TRUE(job.text.contains("Guests to print"));
    EXPECT_TRUE(job.text.contains("Guest 70"));
}

TEST_F(PrintTest, CancelledDialogPrintsNothing)
{
    promptStandIn.printChoices.enqueue(std::nullopt);
    EXPECT_FALSE(doc.PrintReport(true));
    EXPECT_TRUE(recording.jobs.isEmpty());
}

TEST_F(PrintTest, FailedRunSendsNothingToThePrinter)
{
    // The condition stops after the equals sign, so the query cannot run and the error must
    // surface before a job is submitted.
    doc.setMember("SQLWhere", " Where Broken = ");
    EXPECT_THROW(doc.PrintReport(false), ReportError);
    EXPECT_TRUE(recording.jobs.isEmpty());
}

TEST_F(PrintTest, WithoutPromptThePrintersOwnSettingsApply)
{
    // With no printer named, the job goes to the recorder's default, Office. Paper 1 becomes its
    // Letter media, and the range stays empty because nobody chose pages.
    doc.setPrinter(ReportPrinter{QString(), Orientation::Portrait, 1, 0, 0, 0});
    ASSERT_TRUE(doc.PrintReport(false));
    ASSERT_EQ(recording.jobs.size(), 1);
    EXPECT_EQ(recording.jobs.first().printer, "Office");
    EXPECT_EQ(recording.jobs.first().options.pageRanges, "");
    EXPECT_EQ(recording.jobs.first().options.paperMedia, "na_letter_8.5x11in");
}

// The real scheduler: the job lands as a PDF from the cups-pdf queue.
class CupsPrintTest : public tavrin::test::TavrinTest {};

TEST_F(CupsPrintTest, JobReachesThePdfQueueOnTheChosenPaper)
{
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF")) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    // Stays 0 unless the queue offers an A4 medium under code 9, so a queue set up differently
    // stops the test here and not at the paper check.
    int a4 = 0;
    for (const PaperSize& s : printing().paperSizes("TavrinPDF"))
        if (s.media.contains("a4", Qt::CaseInsensitive) && s.code == 9) a4 = s.code;
    ASSERT_EQ(a4, 9);
    NameListReport doc(5);
    doc.setMember("ConnectionString", databaseFile());
    // The time stamp sets this job's file apart from those of earlier runs. The file name has
    // underscores where the title has spaces, hence the pattern awaited below.
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString title = QStringLiteral("Tavrin report job ") + stamp;
    doc.setMember("ReportName", title);
    doc.setPrinter(ReportPrinter{"TavrinPDF", Orientation::Portrait, a4, 0, 0, 0});

    const tavrin::test::PdfQueueTurn queue;
    ASSERT_TRUE(doc.PrintReport(false));
    const auto landed = queue.waitForJob("Tavrin_report_job_" + stamp + "*.pdf");
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << tavrin::test::PdfQueueTurn::folder().toStdString();
    EXPECT_TRUE(landed.info.contains("(A4)")) << landed.info.toStdString();
    EXPECT_TRUE(landed.info.contains(QRegularExpression("Pages:\\s+1\\b"))) << landed.info.toStdString();
    QFile::remove(landed.path);
}

// An envelope set up as "Custom" and laid out in its own shape prints on its own size:
// 9.5 x 4.125 inches is 684 x 297 points.
TEST_F(CupsPrintTest, CustomSizeReachesThePdfQueueAsItsOwnMedia)
{
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF")) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    NameListReport doc(3);
    doc.setMember("ConnectionString", databaseFile());
    const QString title = QStringLiteral("Tavrin envelope job %1").arg(QDateTime::currentMSecsSinceEpoch());
    doc.setMember("ReportName", title);
    doc.setPageOrientation(Orientation::Landscape);
    // Width and height are in twips, 20 to the point: 13680 / 20 = 684 and 5940 / 20 = 297.
    doc.setPrinter(ReportPrinter{"TavrinPDF", Orientation::Landscape, 256, 13680, 5940, 0});

    const tavrin::test::PdfQueueTurn queue;
    ASSERT_TRUE(doc.PrintReport(false));
    const auto landed = queue.waitForJob(QStringLiteral("Tavrin_envelope_job*.pdf"));
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << tavrin::test::PdfQueueTurn::folder().toStdString();
    EXPECT_TRUE(landed.info.contains(QRegularExpression("Page size:\\s+684 x 297 pts"))) << landed.info.toStdString();
    QFile::remove(landed.path);
}

} // namespace
