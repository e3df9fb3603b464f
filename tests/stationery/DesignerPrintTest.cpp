/*
 * Runs the designer's print tools with a recording printer in place of a real one and checks what
 * reaches it. A test queues the print dialog's answer in promptStandIn before it runs the tool,
 * because the answer is taken while the tool runs. Afterwards it reads the recorded jobs or the
 * last prompt.
 */
#include "frmStationeryDesign.h"
#include "DesignerKit.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class DesignerPrintTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        setPrinting(&printer);
    }
    void TearDown() override
    {
        // The recorder belongs to the fixture, so the pointer to it is cleared before the fixture
        // is destroyed.
        setPrinting(nullptr);
        DesignerTest::TearDown();
    }
    RecordingPrinting printer;
};

TEST_F(DesignerPrintTest, ChosenPagesAndCopiesGoAsOneJob)
{
    const long id = addNamedItem(QStringLiteral("Program"),
                                 letterRtf(QStringLiteral("Sheet one\\page Sheet two\\page Sheet three")));
    frmStationeryDesign window(id, typeId, 0, QString(), partyId);
    window.load();
    // Two collated copies of pages 2 to 3 must come out as 2, 3, 2, 3: four pages in one job, not
    // one job per copy.
    promptStandIn.printChoices.enqueue(PrintChoice{"Office", 2, 2, 3, true});
    window.runTool("barStandard", "btnPrint");
    ASSERT_EQ(printer.jobs.size(), 1);
    const QStringList pages = printer.jobs[0].pages;
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(pages[0].contains("Sheet two"));
    EXPECT_TRUE(pages[1].contains("Sheet three"));
    EXPECT_TRUE(pages[2].contains("Sheet two"));
    EXPECT_TRUE(pages[3].contains("Sheet three"));
    EXPECT_TRUE(promptStandIn.calls.last().kind == QLatin1String("choosePrint"));
}

TEST_F(DesignerPrintTest, ARefusedJobSaysSo)
{
    const long id = addNamedItem(QStringLiteral("Program"), letterRtf(QStringLiteral("Sheet one")));
    frmStationeryDesign window(id, typeId, 0, QString(), partyId);
    window.load();
    printer.refuse = true;
    promptStandIn.printChoices.enqueue(PrintChoice{"Office", 1, 0, 0, true});
    window.runTool("mnuFile", "btnPrint");
    EXPECT_EQ(promptStandIn.lastText(),
              QStringLiteral("An error has occurred while printing.  Make sure that the printer is on-line."));
}

TEST_F(DesignerPrintTest, ACancelledDialogPrintsNothing)
{
    const long id = addNamedItem(QStringLiteral("Program"), letterRtf(QStringLiteral("Sheet one")));
    frmStationeryDesign window(id, typeId, 0, QString(), partyId);
    window.load();
    // An empty optional is the dialog's answer when cancelled.
    promptStandIn.printChoices.enqueue(std::nullopt);
    window.runTool("mnuFile", "btnPrint");
    EXPECT_TRUE(printer.jobs.isEmpty());
}

} // namespace
