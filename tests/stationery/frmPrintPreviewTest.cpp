/*
 * Tests the print preview from merging a letter to handing a job to the printer. The fixture puts
 * a recording printer in place of the real one and holds a letter with two name fields; tests add
 * an item with recipients, load both into the preview and work its buttons and pages by object
 * name. Loading merges one copy for each marked recipient, and printing takes its choices from
 * answers queued beforehand. What reached the printer, the prompts shown and the page state are
 * then compared.
 */
#include "MergeFields.h"
#include "PdfQueue.h"
#include "PagePicture.h"
#include "PageRenderer.h"
#include "RtfWriter.h"
#include "StationeryKit.h"
#include "frmPrintPreview.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTest>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class PrintPreviewTest : public StationeryTest {
protected:
    void SetUp() override
    {
        StationeryTest::SetUp();
        // The base is set up first and torn down last. The printer is a member of this fixture, so
        // TearDown has to take its address back before the fixture is destroyed.
        setPrinting(&printer);
    }
    void TearDown() override
    {
        setPrinting(nullptr);
        StationeryTest::TearDown();
    }

    // An item of three marked recipients (and one not marked) and its two-field letter.
    long threeRecipientItem(int orientation = 1)
    {
        // Jobs for this item are expected on A4 paper and from the bin named Envelope. The
        // unmarked recipient is added between the marked ones, so a merge that overlooked the mark
        // would give four pages with a wrong third one.
        const long item = addItem(orientation, 9, 2, "TavrinPDF");
        addRecipient(item, "Ann Archer", true);
        addRecipient(item, "Bob Baker", true);
        addRecipient(item, "Not Me", false);
        addRecipient(item, "Cy Carter", true);
        return item;
    }

    // Opens the preview on the letter as the stationery screen would.
    void open(frmPrintPreview& preview, long item)
    {
        // A fatal failure here leaves just this helper, and the calling test runs on with a
        // preview that was not shown. The size is fixed before showing so that the page layout
        // starts from the same window each time.
        ASSERT_TRUE(preview.load(*letter, item, true));
        preview.resize(1000, 800);
        preview.show();
    }

    QPushButton* button(frmPrintPreview& p, const char* name) { return p.findChild<QPushButton*>(name); }
    QString pageText(frmPrintPreview& p) { return p.findChild<QLabel*>("pageLabel")->text(); }
    PagePicture* page(frmPrintPreview& p, const char* name) { return p.findChild<PagePicture*>(name); }

    // Every row of every table, so a test can tell that nothing was written.
    QString databaseDump()
    {
        QString dump;
        // Tables come in name order and their names are quoted in the query. Values are joined
        // with no mark between rows, which is enough for comparing two dumps as a whole.
        for (const QSqlRecord& t : db().select("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            const QString table = t.value(0).toString();
            dump += table + u'\n';
            for (const QSqlRecord& r : db().select(QStringLiteral("SELECT * FROM \"%1\"").arg(table)))
                for (int i = 0; i < r.count(); ++i)
                    dump += r.value(i).toString() + u'|';
        }
        return dump;
    }

    // Keeps the jobs it is given, and turns them down while `refuse` is set.
    RecordingPrinting printer;
    // The number is how many name fields the letter holds; 0 gives one without fields.
    std::unique_ptr<QTextDocument> letter = letterFromRtf(2);
};

} // namespace

TEST_F(PrintPreviewTest, OpensOnPageOneOfTheMergedCopies)
{
    frmPrintPreview preview;
    open(preview, threeRecipientItem());
    EXPECT_EQ(preview.windowTitle(), "Print Preview");
    // Three marked recipients with a one-page letter make three pages.
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(pageText(preview), "Page 1 of 3");
    EXPECT_TRUE(button(preview, "nextButton")->isEnabled());
    // On the first page there is nothing to go back to, and at the lowest zoom nothing to zoom out
    // to.
    EXPECT_FALSE(button(preview, "previousButton")->isEnabled());
    EXPECT_FALSE(button(preview, "zoomOutButton")->isEnabled());
    EXPECT_TRUE(button(preview, "zoomInButton")->isEnabled());
    EXPECT_TRUE(button(preview, "pagesButton")->isEnabled());
    // The button names the view it would switch to, so it reads "One Page" once two are shown.
    EXPECT_EQ(button(preview, "pagesButton")->text(), "&Two Pages");
    EXPECT_GE(page(preview, "leftPage")->zoom(), 10);
    EXPECT_FALSE(page(preview, "rightPage")->isVisible());
    EXPECT_FALSE(preview.findChild<QScrollBar*>("scrollV")->isVisible());

    QTest::mouseClick(button(preview, "nextButton"), Qt::LeftButton);
    QTest::mouseClick(button(preview, "nextButton"), Qt::LeftButton);
    EXPECT_EQ(pageText(preview), "Page 3 of 3");
    EXPECT_FALSE(button(preview, "nextButton")->isEnabled());
    EXPECT_TRUE(button(preview, "previousButton")->isEnabled());
    QTest::mouseClick(button(preview, "previousButton"), Qt::LeftButton);
    EXPECT_EQ(pageText(preview), "Page 2 of 3");
}

TEST_F(PrintPreviewTest, TwoPagesAndZoomButtons)
{
    frmPrintPreview preview;
    open(preview, threeRecipientItem());
    QTest::mouseClick(button(preview, "pagesButton"), Qt::LeftButton);
    EXPECT_EQ(button(preview, "pagesButton")->text(), "One Page");
    EXPECT_TRUE(page(preview, "rightPage")->isVisible());
    // Page indexes count from 0, so this is page 2.
    EXPECT_EQ(page(preview, "rightPage")->pageIndex(), 1);

    QTest::mouseClick(button(preview, "zoomInButton"), Qt::LeftButton);
    EXPECT_EQ(preview.state().zoomLevel, 1);
    // Zooming in leaves the two-page view: the right page goes, the button is disabled and the
    // scroll bar appears. Level 2 is the highest, and two steps back to 0 enable the button again.
    EXPECT_FALSE(button(preview, "pagesButton")->isEnabled());
    EXPECT_FALSE(page(preview, "rightPage")->isVisible());
    EXPECT_TRUE(preview.findChild<QScrollBar*>("scrollV")->isVisible());
    QTest::mouseClick(button(preview, "zoomInButton"), Qt::LeftButton);
    EXPECT_FALSE(button(preview, "zoomInButton")->isEnabled());
    EXPECT_TRUE(button(preview, "zoomOutButton")->isEnabled());
    QTest::mouseClick(button(preview, "zoomOutButton"), Qt::LeftButton);
    QTest::mouseClick(button(preview, "zoomOutButton"), Qt::LeftButton);
    EXPECT_EQ(preview.state().zoomLevel, 0);
    EXPECT_TRUE(button(preview, "pagesButton")->isEnabled());
}

// The page shows as a white sheet on the darker desk, the text on it.
TEST_F(PrintPreviewTest, ThePageIsAWhiteSheetOnTheDesk)
{
    const long item = addItem();
    addRecipient(item, "Solo Sam", true);
    frmPrintPreview preview;
    open(preview, item);
    // Pending layout and paint events are dealt with before the picture is taken.
    QApplication::processEvents();
    const QImage window = preview.grab().toImage();
    // The sheet's place is worked out in the preview's coordinates, since the picture is of the
    // whole window. Using them as pixel positions holds for a device pixel ratio of 1.
    const QRect sheet(page(preview, "leftPage")->mapTo(&preview, QPoint(0, 0)), page(preview, "leftPage")->size());
    ASSERT_GT(sheet.width(), 100);
    int white = 0, ink = 0;
    // Every third pixel is looked at, starting 2 pixels in so that the sheet's edge does not
    // count. Greys between white and dark, as at the edges of smoothed letters, go into neither
    // count.
    for (int y = sheet.top() + 2; y < sheet.bottom() - 2; y += 3)
        for (int x = sheet.left() + 2; x < sheet.right() - 2; x += 3) {
            const QColor c = window.pixelColor(x, y);
            if (c == Qt::white) ++white;
            else if (c.lightness() < 100) ++ink;
        }
    // A sheet of 304 by 204 pixels gives 100 * 66 = 6600 samples, so more than 5940 have to be
    // white. The remaining tenth leaves room for the text.
    const int samples = ((sheet.height() - 4) / 3) * ((sheet.width() - 4) / 3);
    EXPECT_GT(white, samples * 9 / 10) << "the sheet is white";
    EXPECT_GT(ink, 0) << "the text is on it";
    const QPoint desk(sheet.right() + 10, sheet.center().y());
    // A point outside the picture has no colour to compare, so the test stops here if the desk is
    // not in view.
    ASSERT_LT(desk.x(), window.width());
    EXPECT_NE(window.pixelColor(desk), QColor(Qt::white));
}

TEST_F(PrintPreviewTest, OnePageDocumentHasNoTwoPageView)
{
    const long item = addItem();
    addRecipient(item, "Solo Sam", true);
    frmPrintPreview preview;
    open(preview, item);
    EXPECT_EQ(pageText(preview), "Page 1 of 1");
    EXPECT_FALSE(button(preview, "pagesButton")->isEnabled());
    EXPECT_FALSE(button(preview, "nextButton")->isEnabled());
}

TEST_F(PrintPreviewTest, ClickingThePagesZooms)
{
    frmPrintPreview preview;
    open(preview, threeRecipientItem());
    PagePicture* left = page(preview, "leftPage");
    // A plain left click zooms in, up to level 2. With Shift or Ctrl it zooms out instead.
    QTest::mouseClick(left, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(preview.state().zoomLevel, 1);
    QTest::mouseClick(left, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(preview.state().zoomLevel, 2);
    QTest::mouseClick(left, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(preview.state().zoomLevel, 2);
    QTest::mouseClick(left, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_EQ(preview.state().zoomLevel, 1);
    // The right button is tried at level 1, where a step in either direction would show.
    QTest::mouseClick(left, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(preview.state().zoomLevel, 1);
    QTest::mouseClick(left, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_EQ(preview.state().zoomLevel, 0);

    // The right page at the last page shows nothing and takes no click.
    QTest::mouseClick(button(preview, "pagesButton"), Qt::LeftButton);
    QTest::mouseClick(button(preview, "nextButton"), Qt::LeftButton);
    QTest::mouseClick(button(preview, "nextButton"), Qt::LeftButton);
    QTest::mouseClick(page(preview, "rightPage"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(preview.state().zoomLevel, 0);
    EXPECT_EQ(pageText(preview), "Page 3 of 3");
    QTest::mouseClick(button(preview, "previousButton"), Qt::LeftButton);
    QTest::mouseClick(page(preview, "rightPage"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(preview.state().zoomLevel, 1);
    EXPECT_EQ(pageText(preview), "Page 3 of 3");
}

TEST_F(PrintPreviewTest, DeclinedMergeShowsNoWindow)
{
    const long item = addItem();
    // The item has no marked recipient, so load has to ask. The answer is queued first because the
    // question comes during load, and a No makes load return false.
    promptStandIn.answers.enqueue(No);
    frmPrintPreview preview;
    EXPECT_FALSE(preview.load(*letter, item, true));
    EXPECT_EQ(promptStandIn.messages().size(), 1);
}

TEST_F(PrintPreviewTest, DocumentWithoutFieldsIsNeverMerged)
{
    const long item = threeRecipientItem();
    frmPrintPreview preview;
    // The letter is a temporary, gone once load returns, so the page count asked for below must
    // not depend on it. Three recipients are marked, yet there is one page.
    ASSERT_TRUE(preview.load(*letterFromRtf(0), item, false));
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    EXPECT_EQ(preview.pageCount(), 1);
}

// Two copies of pages 2-3 go as one job whose document reads 2, 3, 2, 3, on the item's
// printer, paper and bin; the dialog opens on the item's orientation.
TEST_F(PrintPreviewTest, PrintsChosenPagesAndCopiesAsOneJob)
{
    frmPrintPreview preview;
    open(preview, threeRecipientItem(2));
    // The choice is queued before the button is clicked, as the dialog takes its answer while the
    // click is being handled.
    PrintChoice choice;
    choice.printer = "TavrinPDF";
    choice.copies = 2;
    choice.fromPage = 2;
    choice.toPage = 3;
    choice.landscape = true;
    promptStandIn.printChoices.enqueue(choice);
    QTest::mouseClick(button(preview, "printButton"), Qt::LeftButton);

    ASSERT_EQ(promptStandIn.printDialogsOpened.size(), 1);
    // The dialog starts from the whole document, pages 1 to 3, and a single copy, with the printer
    // and orientation taken from the item.
    const PrintChoice opened = promptStandIn.printDialogsOpened[0];
    EXPECT_TRUE(opened.landscape);
    EXPECT_EQ(opened.printer, "TavrinPDF");
    EXPECT_EQ(opened.fromPage, 1);
    EXPECT_EQ(opened.toPage, 3);
    EXPECT_EQ(opened.copies, 1);

    ASSERT_EQ(printer.jobs.size(), 1);
    const auto& job = printer.jobs[0];
    EXPECT_EQ(job.printer, "TavrinPDF");
    // The repeats and the page choice are already in the job's four pages. Passing 2 copies on as
    // well would print eight, and a range of 2 to 3 would pick from the wrong pages.
    EXPECT_EQ(job.options.copies, 1);
    EXPECT_TRUE(job.options.pageRanges.isEmpty());
    EXPECT_EQ(job.options.paperMedia, "iso_a4_210x297mm");
    EXPECT_EQ(job.options.binMedia, "Envelope");
    ASSERT_EQ(job.pages.size(), 4);
    const QStringList expected{"Bob Baker", "Cy Carter", "Bob Baker", "Cy Carter"};
    // Each letter names its guest twice, once for each field.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(job.pages[i].count(expected[i]), 2) << i;
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
}

// On the PDF queue the letter's job is titled by the item and its party, so its file is not
// the one every print before it went to.
TEST_F(PrintPreviewTest, LetterLandsInAFileNamedByTheItemAndItsParty)
{
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF"))
        GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    const long item = threeRecipientItem();
    db().execute("UPDATE StationerySetup SET DocumentName = 'Welcome Letter' WHERE StationeryID = ?", {qlonglong(item)});
    frmPrintPreview preview;
    ASSERT_TRUE(preview.load(*letter, item, true));
    const PdfQueueTurn queue;
    // From page 0 to page 0 stands for the whole document, hence the three pages expected in the
    // file.
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
    preview.printDocument();
    // The pattern has underscores where the item's and the party's names have spaces.
    const auto landed = queue.waitForJob(QStringLiteral("Welcome_Letter__*Summer_Party*.pdf"));
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    // The word boundary keeps a count such as 30 from passing as 3.
    EXPECT_TRUE(landed.info.contains(QRegularExpression("Pages:\\s+3\\b"))) << landed.info.toStdString();
    // The file is removed so that later runs do not meet it.
    QFile::remove(landed.path);
}

TEST_F(PrintPreviewTest, CustomPaperUsesTheItemsSize)
{
    const long item = addItem(1, 256, 0, "TavrinPDF");
    // The size is written before load and comes back in the media name as width by height. The
    // letter is loaded without merging, so one page is printed.
    db().execute("UPDATE StationerySetup SET Width = 8000, Height = 10000 WHERE StationeryID = ?", {qlonglong(item)});
    frmPrintPreview preview;
    ASSERT_TRUE(preview.load(*letter, item, false));
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
    preview.printDocument();
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(printer.jobs[0].options.paperMedia, "custom_8000x10000");
    EXPECT_EQ(printer.jobs[0].pages.size(), 1);
}

// The name becomes part of the test's name, where GoogleTest takes letters, digits and
// underscores.
struct PrintFailure {
    const char* name;
    const char* printer;
    bool refuse;
};

// The parameter interface is added on its own because the fixture is already a GoogleTest class;
// TestWithParam would bring in a second Test base.
class PrintFailures : public PrintPreviewTest, public ::testing::WithParamInterface<PrintFailure> {};

TEST_P(PrintFailures, ShowTheOnLineMessageAndKeepTheWindow)
{
    frmPrintPreview preview;
    open(preview, threeRecipientItem());
    printer.refuse = GetParam().refuse;
    // "Gone" fails as a printer that is not there, while "Office" is there but turns the job down.
    // Both must end in the same message with the preview still open.
    promptStandIn.printChoices.enqueue(PrintChoice{GetParam().printer, 1, 0, 0, false});
    QTest::mouseClick(button(preview, "printButton"), Qt::LeftButton);
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{"An error has occurred while printing.  Make sure that the printer is on-line."});
    EXPECT_TRUE(preview.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintFailures,
                         ::testing::Values(PrintFailure{"UnavailablePrinter", "Gone", false},
                                           PrintFailure{"RefusedJob", "Office", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintPreviewTest, CancelledPrintDialogPrintsNothingAndSaysNothing)
{
    frmPrintPreview preview;
    open(preview, threeRecipientItem());
    QTest::mouseClick(button(preview, "printButton"), Qt::LeftButton);   // no answer queued: cancelled
    // Cancelling is not a failure, so the on-line message must not appear.
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
}

TEST_F(PrintPreviewTest, MissingItemPrintsPortrait)
{
    frmPrintPreview preview;
    // No item has this id. The dialog is still expected to open, upright and on "Office", and the
    // job to go out.
    ASSERT_TRUE(preview.load(*letter, 9999, false));
    promptStandIn.printChoices.enqueue(PrintChoice{"Office", 1, 0, 0, false});
    preview.printDocument();
    ASSERT_EQ(promptStandIn.printDialogsOpened.size(), 1);
    EXPECT_FALSE(promptStandIn.printDialogsOpened[0].landscape);
    EXPECT_EQ(promptStandIn.printDialogsOpened[0].printer, "Office");
    ASSERT_EQ(printer.jobs.size(), 1);
}

TEST_F(PrintPreviewTest, CallersDocumentAndDatabaseStayAsTheyWere)
{
    const long item = threeRecipientItem();
    // Both snapshots are taken after the item and its recipients are added, so the test's own rows
    // are not seen as changes.
    const QByteArray before = RtfWriter::write(*letter);
    const QString tables = databaseDump();
    {
        // The inner scope destroys the preview before the comparison, so anything written while
        // closing would show up too.
        frmPrintPreview preview;
        open(preview, item);
        promptStandIn.printChoices.enqueue(PrintChoice{"Office", 1, 0, 0, false});
        preview.printDocument();
        ASSERT_EQ(printer.jobs.size(), 1);
    }
    EXPECT_EQ(RtfWriter::write(*letter), before);
    EXPECT_EQ(databaseDump(), tables);
}

TEST_F(PrintPreviewTest, YesWithoutNamesPreviewsTheFieldsUnfilled)
{
    const long item = addItem();
    // With nobody marked, Yes goes on to preview a single copy whose fields keep their placeholder
    // text.
    promptStandIn.answers.enqueue(Yes);
    frmPrintPreview preview;
    ASSERT_TRUE(preview.load(*letter, item, true));
    EXPECT_EQ(preview.document().toPlainText().count("<Guest's Name Here>"), 2);
    // The look-up by name finds the later of the two fields.
    const QList<FieldInfo> fields = MergeFields::fields(preview.document());
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(preview.FindField("<Guest's Name Here>"), fields[1].id);
    // The look-up heeds case, and 0 means that no field was found.
    EXPECT_EQ(preview.FindField("<guest's name here>"), 0);
}
