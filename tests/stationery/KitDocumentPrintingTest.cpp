#include "DesktopMeasure.h"
#include "PageInk.h"
#include "PdfQueue.h"
#include "RtfTables.h"
#include "KitDocumentPrinting.h"
#include "StationeryKit.h"
#include "StationeryMerge.h"
#include "StationeryPaper.h"
#include "TypedNumber.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTextTable>

using namespace tavrin;
using namespace tavrin::test;

namespace {

struct OrderCase {
    const char* name;
    int copies;
    int from;
    int to;
    QList<int> sheets;
};

class SheetOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SheetOrder, EachCopyOfTheRangeInTurn)
{
    PrintChoice choice;
    choice.copies = GetParam().copies;
    choice.fromPage = GetParam().from;
    choice.toPage = GetParam().to;
    EXPECT_EQ(KitDocumentPrinting::sheetOrder(choice, 3), GetParam().sheets);
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetOrder,
                         ::testing::Values(OrderCase{"TwoCopiesOfTwoToThree", 2, 2, 3, {2, 3, 2, 3}},
                                           OrderCase{"AllPages", 1, 0, 0, {1, 2, 3}},
                                           OrderCase{"RangeBeyondTheEnd", 1, 2, 9, {2, 3}},
                                           OrderCase{"NoCopiesMeansOne", 0, 1, 1, {1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real scheduler: two copies of pages 2-3 of a merged letter land on the cups-pdf queue
// as one four-page PDF at the item's paper size.
class CupsStationeryPrint : public StationeryTest {};

TEST_F(CupsStationeryPrint, OneJobOfFourSheetsOnTheItemsPaper)
{
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF"))
        GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    const long item = addItem(1, 9, 0, "TavrinPDF");
    for (const char* name : {"Ann Archer", "Bob Baker", "Cy Carter"})
        addRecipient(item, name, true);
    auto doc = letterFromRtf(2);
    ASSERT_EQ(StationeryMerge::run(*doc, db(), item, dataFolder()), StationeryMerge::Outcome::Merged);
    CDocument paper;
    ASSERT_TRUE(loadStationeryPaper(db(), item, paper));

    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    const PdfQueueTurn queue;
    PrintChoice choice = KitDocumentPrinting::initialChoice(paper, 3);
    choice.copies = 2;
    choice.fromPage = 2;
    QString error;
    ASSERT_TRUE(KitDocumentPrinting::print(*doc, paper, choice, "Tavrin stationery " + stamp, &error))
        << error.toStdString();

    const auto landed = queue.waitForJob("Tavrin_stationery_" + stamp + "*.pdf");
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    EXPECT_TRUE(landed.info.contains(QRegularExpression("Pages:\\s+4\\b"))) << landed.info.toStdString();
    EXPECT_TRUE(landed.info.contains("(A4)")) << landed.info.toStdString();
    QFile::remove(landed.path);
}

// Two rows of three cells with a border of 1.5 points, the second row empty.
QByteArray borderedTableRtf()
{
    const QByteArray row = "\\trowd\\trgaph108" + borderedCells({2880, 5760, 8640}, 30);
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\paperw12240\\paperh15840\\margl1440\\margr1440"
           "\\margt1440\\margb1440\n\\pard\\f0\\fs24 Above\\par\n" +
           row + "\n\\pard\\intbl One\\cell\\pard\\intbl Two\\cell\\pard\\intbl Three\\cell\\row\n" + row +
           "\n\\pard\\intbl\\cell\\pard\\intbl\\cell\\pard\\intbl\\cell\\row\n\\pard Below\\par}";
}

// Every edge of a bordered table prints as one rule of the border's width, the outer edges
// as the inner ones, the way a word processor draws it.
TEST_F(CupsStationeryPrint, EachEdgeOfABorderedTablePrintsAsOneRuleOfTheBordersWidth)
{
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF"))
        GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    const long item = addItem(1, 1, 0, "TavrinPDF");
    CDocument paper;
    ASSERT_TRUE(loadStationeryPaper(db(), item, paper));
    auto doc = RichDocument::create();
    RtfReader::read(borderedTableRtf(), *doc);

    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    const PdfQueueTurn queue;
    QString error;
    ASSERT_TRUE(KitDocumentPrinting::print(*doc, paper, KitDocumentPrinting::initialChoice(paper, 1),
                                           "Tavrin table " + stamp, &error))
        << error.toStdString();
    const auto landed = queue.waitForJob("Tavrin_table_" + stamp + "*.pdf");
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    const PageInk ink(landed.path, 1, 300);
    ASSERT_TRUE(ink.ok());
    QFile::remove(landed.path);

    // Where to look, in points: across the middle of the empty row, and down the last column
    // to the right of its word.
    QTextTable* table = QTextCursor(doc->findBlock(doc->find(QStringLiteral("One")).position())).currentTable();
    ASSERT_NE(table, nullptr);
    const QRectF emptyCell = doc->documentLayout()->blockBoundingRect(table->cellAt(1, 0).firstCursorPosition().block());
    const qreal acrossTheEmptyRow = emptyCell.center().y() / 20;
    const qreal downTheLastColumn = (1440 + 8640 - 400) / 20.0;
    const qreal rule = 30 / 20.0;

    const auto vertical = ink.inkRuns(Qt::Horizontal, acrossTheEmptyRow);
    const auto horizontal = ink.inkRuns(Qt::Vertical, downTheLastColumn);
    EXPECT_EQ(vertical.size(), 4);
    EXPECT_EQ(horizontal.size(), 3);
    for (const auto& run : vertical + horizontal) {
        EXPECT_GE(run.second - run.first, rule * 0.6) << "a rule from " << run.first << " pt";
        EXPECT_LE(run.second - run.first, rule * 1.5) << "a rule from " << run.first << " pt";
    }
}

// An item's page on a printer that may not list its size. TavrinPDF lists A5 and takes sizes
// of a job's own; TavrinTrays has Letter, A4, 3.5 x 5 in and #10 only, and no size of its own:
// there the user is told before the job goes which paper the page comes out on, and the job
// asks for that paper. A page larger than that paper is shrunk to fit it unless the user asks
// for it cut at the paper's edges, or stops. The queue's page shows the first line whole, every
// word inked, unless it was asked for cut.
enum class Larger { Fits, Shrunk, Cut, Stopped };

struct LackedPaperCase {
    const char* name;
    const char* printer;
    int code;     // the item's paper code: A5 (11), Legal (5), Tabloid (3), A3 (8) or custom (256)
    int width;    // twips
    int height;
    const char* told;        // the message before printing, %1 the page's size; empty for none
    const char* inches;      // the page's size as the message names it
    const char* mm;          // on a metric desktop
    const char* media;       // what the job asks for
    const char* queuePage;   // the page size the queue's file has
    Larger larger = Larger::Fits;   // a larger page: what the user answers
};

// What the user is asked before a page larger than the paper goes.
const char* const kLargerTold =
    "The printer TavrinTrays has no paper of this page's size (%1). It will print on A4, which is "
    "smaller than the page.\n\nShrink the page to fit the paper? Yes shrinks it, No prints it at its own size, "
    "cut at the paper's edges, and Cancel does not print it.";

// The words of the item's text, its lines running from its left margin to its right one.
const QStringList kWords = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India",
                                "Juliett", "Kilo", "Lima", "Mike", "November", "Oscar", "Papa", "Quebec", "Romeo",
                                "Sierra", "Tango", "Uniform", "Victor", "Whiskey", "Xray", "Yankee", "Zulu"};

// The first line's words as the page shows them: the inked stretches across the line, those
// nearer than a blank joined, a word's letters being apart.
QList<QPair<qreal, qreal>> inkedWords(const PageInk& ink, const QRectF& line, qreal blank)
{
    QList<QPair<qreal, qreal>> runs;
    for (qreal y = line.top(); y <= line.bottom(); y += 0.25)
        runs += ink.inkRuns(Qt::Horizontal, y);
    std::sort(runs.begin(), runs.end());
    QList<QPair<qreal, qreal>> words;
    for (const auto& run : runs)
        if (!words.isEmpty() && run.first <= words.last().second + blank)
            words.last().second = std::max(words.last().second, run.second);
        else
            words.append(run);
    return words;
}

void PrintTo(const LackedPaperCase& c, std::ostream* os) { *os << c.name; }

class PaperThePrinterLacks : public StationeryTest, public ::testing::WithParamInterface<LackedPaperCase> {
protected:
    void TearDown() override
    {
        setPrinting(nullptr);
        StationeryTest::TearDown();
    }
};

TEST_P(PaperThePrinterLacks, ThePageGoesOnItsOwnSizeOrTheUserIsToldWhichPaper)
{
    const LackedPaperCase& c = GetParam();
    setPrinting(nullptr);
    if (!printing().printers().contains(QString::fromLatin1(c.printer)))
        GTEST_SKIP() << "no " << c.printer << " queue (scripts/cups-queue)";
    const long item = addItem(1, c.code, 0, QString::fromLatin1(c.printer));
    db().execute("UPDATE StationerySetup SET Width = ?, Height = ?, Orientation = ? WHERE StationeryID = ?",
                 {c.width, c.height, c.width > c.height ? 2 : 1, qlonglong(item)});
    CDocument paper;
    ASSERT_TRUE(loadStationeryPaper(db(), item, paper));
    auto doc = RichDocument::create();
    RtfReader::read(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\paperw%1\\paperh%2"
                                   "\\margl720\\margr720\\margt720\\margb720\n\\pard\\qj\\f0\\fs%3 %4 %4\\par}")
                        .arg(c.width)
                        .arg(c.height)
                        .arg(c.larger == Larger::Fits ? 24 : 40)
                        .arg(kWords.join(u' '))
                        .toLatin1(),
                    *doc);

    KeepingPrinting keeping(printing(), dataFolder() + QStringLiteral("/given.pdf"));
    setPrinting(&keeping);
    const QString title = QStringLiteral("Tavrin card ") + QString::number(QDateTime::currentMSecsSinceEpoch());
    const PdfQueueTurn queue;
    promptStandIn.printChoices.enqueue(PrintChoice{QString::fromLatin1(c.printer), 1, 0, 0, c.width > c.height});
    if (c.larger == Larger::Cut) promptStandIn.answers.enqueue(No);
    if (c.larger == Larger::Stopped) promptStandIn.answers.enqueue(Cancel);   // shrinking is the default
    EXPECT_EQ(KitDocumentPrinting::printWithDialog(*doc, paper, title), c.larger != Larger::Stopped);
    const bool metric = metricDesktop();
    EXPECT_EQ(promptStandIn.messages(),
              *c.told ? QStringList{decimalsInLocale(QString::fromUtf8(c.told).arg(QString::fromLatin1(metric ? c.mm : c.inches)))}
                      : QStringList{});
    if (c.larger == Larger::Stopped) {
        EXPECT_TRUE(keeping.lastOptions().title.isEmpty());   // no job went
        return;
    }
    EXPECT_EQ(keeping.lastOptions().paperMedia, QString::fromLatin1(c.media));
    const auto landed = queue.waitForJobTitled(title);
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    PageInk ink(landed.path, 1, 200);
    QFile::remove(landed.path);
    EXPECT_TRUE(landed.info.contains(QString::fromLatin1(c.queuePage))) << landed.info.toStdString();
    ASSERT_TRUE(ink.ok());
    // A landscape page on portrait paper is turned, its first line running up the paper.
    if ((c.width > c.height) != ink.landscape()) ink.turnClockwise(90);
    // The words of the first line as laid out, on the page the queue was given, and as printed.
    const PageInk given(dataFolder() + QStringLiteral("/given.pdf"), 1, 200);
    ASSERT_TRUE(given.ok());
    const qreal points = c.larger == Larger::Fits ? 12 : 20;
    const auto firstLineOf = [points](const PageInk& page, qreal scale) {
        const QRectF ink = page.inkBox();
        return inkedWords(page, QRectF(0, ink.top(), page.size().width(), points * 0.7 * scale), points * 0.22 * scale);
    };
    if (c.larger == Larger::Cut) {
        // At its own size the page keeps its top-left corner on the paper's, as a sheet feeds: the
        // first line starts at the page's half-inch margins, and runs on past the paper's right edge.
        const QRectF inked = ink.inkBox();
        EXPECT_NEAR(inked.left(), 36, 1.5) << inked.left() << " to " << inked.right();
        EXPECT_GE(inked.top(), 36);
        EXPECT_LT(inked.top(), 36 + points * 0.5);
        EXPECT_GT(inked.right(), ink.size().width() - 1);
        return;
    }
    const qsizetype laidOut = firstLineOf(given, 1).size();
    EXPECT_GT(laidOut, 5);
    const qreal scale = std::min(ink.size().width() / given.size().width(), ink.size().height() / given.size().height());
    EXPECT_EQ(firstLineOf(ink, scale).size(), laidOut);
    EXPECT_GT(ink.inkBox().left(), 2);
    EXPECT_LT(ink.inkBox().right(), ink.size().width() - 2);
}

const LackedPaperCase kLackedPapers[] = {
    {"A5OnTrays", "TavrinTrays", 11, 8391, 11906,
     "The printer TavrinTrays has no paper of this page's size (%1). It will print on US Letter.", "5.83 x 8.27 in",
     "148 x 210 mm", "Letter", "612 x 792 pts"},
    {"SevenByNineOnTrays", "TavrinTrays", 256, 10080, 12960,
     "The printer TavrinTrays has no paper of this page's size (%1). It will print on US Letter.", "7 x 9 in",
     "177.8 x 228.6 mm", "Letter", "612 x 792 pts"},
    {"A5OnPdf", "TavrinPDF", 11, 8391, 11906, "", "", "", "A5", "(A5)"},
    {"SevenByNineOnPdf", "TavrinPDF", 256, 10080, 12960, "", "", "", "Custom.177.8x228.6mm", "504 x 648 pts"},
    {"LegalLandscapeOnTraysShrunk", "TavrinTrays", 5, 20160, 12240, kLargerTold, "14 x 8.5 in", "355.6 x 215.9 mm", "A4",
     "(A4)", Larger::Shrunk},
    {"TabloidOnTraysShrunk", "TavrinTrays", 3, 15840, 24480, kLargerTold, "11 x 17 in", "279.4 x 431.8 mm", "A4", "(A4)",
     Larger::Shrunk},
    {"A3OnTraysShrunk", "TavrinTrays", 8, 16838, 23811, kLargerTold, "11.7 x 16.5 in", "297 x 420 mm", "A4", "(A4)",
     Larger::Shrunk},
    {"LegalLandscapeOnTraysCut", "TavrinTrays", 5, 20160, 12240, kLargerTold, "14 x 8.5 in", "355.6 x 215.9 mm", "A4",
     "(A4)", Larger::Cut},
    {"A3OnTraysCut", "TavrinTrays", 8, 16838, 23811, kLargerTold, "11.7 x 16.5 in", "297 x 420 mm", "A4", "(A4)",
     Larger::Cut},
    {"A3OnTraysStopped", "TavrinTrays", 8, 16838, 23811, kLargerTold, "11.7 x 16.5 in", "297 x 420 mm", "A4", "(A4)",
     Larger::Stopped},
};

INSTANTIATE_TEST_SUITE_P(Printers, PaperThePrinterLacks, ::testing::ValuesIn(kLackedPapers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
