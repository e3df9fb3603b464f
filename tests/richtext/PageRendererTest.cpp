/*
 * Lays out and draws small documents, then checks the result through page numbers, layout
 * positions in twips, text pulled back out of a PDF, or pixels of an image. The documents are
 * built with a QTextCursor or read from RTF, and PageRenderer or a PagedView is then asked where
 * things stand or told to paint them. Image tests fill the image white first, so a pixel that
 * differs counts as ink. Page indexes given to the drawing and geometry calls start at 0, while
 * the PDF page range and the caret's page, line and column start at 1.
 */
#include "FeatureDocument.h"
#include "PageRenderer.h"
#include "PagedView.h"
#include "RichDocument.h"
#include "RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The break policy belongs to the block it is set on, so the first paragraph has none and the two
// inserted blocks each start a page. That gives one line of text on each of pages 0, 1 and 2.
std::unique_ptr<QTextDocument> threePages()
{
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    c.insertText("First page text");
    QTextBlockFormat broken;
    broken.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(broken);
    c.insertText("Second page text");
    c.insertBlock(broken);
    c.insertText("Third page text");
    return doc;
}

// Runs pdftotext with "-" as its output file, so the text arrives on standard output, and waits up
// to 30 seconds for it. If the program cannot start the result is empty, so a caller needs at
// least one check for text that must be present.
QString pdfText(const QString& pdf)
{
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(PageRenderer, TwoPageBreaksMakeThreePages)
{
    auto doc = threePages();
    EXPECT_EQ(PageRenderer::pageCount(*doc), 3);
    QTextCursor third(doc.get());
    // The end of the document lies in the third paragraph, which is page 2 when counting from 0.
    third.movePosition(QTextCursor::End);
    EXPECT_EQ(PageRenderer::pageOfPosition(*doc, third.position()), 2);
    EXPECT_EQ(PageRenderer::pageOfPosition(*doc, 0), 0);
}

TEST(PageRenderer, PageThreeInAPdfGivesItsText)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page3.pdf");
    // The range counts from 1 and includes both ends, so 3 to 3 is the page that pageOfPosition
    // calls 2.
    ASSERT_TRUE(PageRenderer::writePdf(*threePages(), pdf, 3, 3));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Third page text")) << text.toStdString();
    EXPECT_FALSE(text.contains("First page text"));
    EXPECT_FALSE(text.contains("Second page text"));
}

TEST(PageRenderer, HeaderAndFooterPrintOnEveryPage)
{
    auto doc = threePages();
    // The header is a document of its own, so a cursor on it leaves the body text and its three
    // pages as they were.
    QTextCursor(&RichDocument::ensureHeader(*doc)).insertText("Running head");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("all.pdf");
    ASSERT_TRUE(PageRenderer::writePdf(*doc, pdf));
    EXPECT_EQ(pdfText(pdf).count("Running head"), 3);
}

TEST(PageRenderer, ADocumentDrawnIntoABoxStaysInsideIt)
{
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    // The sentence is 48 characters long and goes in 40 times. These 1920 characters are far more
    // than a box of 2.6 by 1 inches can show, so text must be cut off at its edge.
    for (int i = 0; i < 40; ++i)
        c.insertText("Overflowing place card text that runs on and on ");
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF box(1500, 1500, 3780, 1440);   // twips
    {
        // The painter's scope ends before the pixels are read, so painting on the image is
        // finished by then.
        QPainter painter(&image);
        painter.scale(1 / 15.0, 1 / 15.0);   // twips onto 96-dpi pixels
        PageRenderer::renderInBox(painter, *doc, box);
    }
    // The box in pixels: 1500 / 15 = 100, 3780 / 15 = 252 and 1440 / 15 = 96. One pixel more on
    // each side allows for smoothed edges.
    const QRect inside = QRect(100, 100, 252, 96).adjusted(-1, -1, 1, 1);
    int inkInside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                ASSERT_TRUE(inside.contains(x, y)) << x << "," << y;
                ++inkInside;
            }
    // Without a least amount of ink the test would also pass if nothing were drawn.
    EXPECT_GT(inkInside, 200);
}

TEST(PageRenderer, IndentsAndTabStopsAreLaidOutInTwips)
{
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    QTextBlockFormat f;
    f.setLeftMargin(720);
    // The margin is set directly in twips, but the tab stop goes through RichDocument::pixels
    // first. The checks below show both coming out in twips.
    f.setTabPositions({QTextOption::Tab(RichDocument::pixels(2880), QTextOption::LeftTab)});
    c.setBlockFormat(f);
    c.insertText("\tX");
    const QTextBlock block = doc->begin();
    // Asking for the block's rectangle makes Qt lay the block out, so this must come before its
    // lines are read.
    const QRectF rect = doc->documentLayout()->blockBoundingRect(block);
    EXPECT_EQ(rect.left(), 1440);   // the page's left margin
    // The line's x is relative to the block, so the text starts 1440 + 720 = 2160 twips from the
    // paper's edge. The tab stop is measured from the indent, which puts the X at 720 + 2880 =
    // 3600 within the block.
    EXPECT_EQ(block.layout()->lineAt(0).x(), 720);
    EXPECT_EQ(block.layout()->lineAt(0).cursorToX(1), 720 + 2880);
}

TEST(PageRenderer, PagesOutsideTheDocumentDrawNothing)
{
    auto doc = threePages();
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The pages are 0 to 2, so 3 is the first index past the end and -1 the first before the
    // start.
    PageRenderer::renderPage(painter, *doc, 3, 30);
    PageRenderer::renderPage(painter, *doc, -1, 30);
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255));
}

TEST(PagedView, ShowsPagesAtAZoomAndReportsTheCaretsPlace)
{
    auto doc = threePages();
    PagedView view;
    view.resize(600, 400);
    view.setDocument(doc.get());
    EXPECT_EQ(view.pageCount(), 3);
    // A zoom below the smallest is raised to kMinZoom, not refused.
    view.setZoom(5);
    EXPECT_EQ(view.zoom(), PagedView::kMinZoom);
    view.setZoom(50);
    const QRect page = view.pageRect(0);
    // 12240 twips are 8.5 inches. On a 96-dpi screen at half size that is 8.5 * 96 * 0.5 = 408
    // pixels, give or take one for rounding.
    EXPECT_NEAR(page.width(), 12240 / 1440.0 * view.logicalDpiX() * 0.5, 1);
    EXPECT_GT(view.pageRect(1).top(), page.bottom());

    QTextCursor c(doc.get());
    c.movePosition(QTextCursor::End);
    // "Third page text" has 15 characters, so four steps left of its end is offset 11, and the
    // column counted from 1 is 12.
    c.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 4);
    view.setTextCursor(c);
    EXPECT_EQ(view.cursorPage(), 3);
    EXPECT_EQ(view.cursorLine(), 1);
    EXPECT_EQ(view.cursorColumn(), 12);

    view.setViewMode(PagedView::ViewMode::CentredPageLayout);
    EXPECT_NEAR(view.pageRect(0).center().x(), view.viewport()->width() / 2, 1);
    QImage shot(view.viewport()->size(), QImage::Format_RGB32);
    view.viewport()->render(&shot);
    // Two pixels in from the corner is still page margin, so the white there is the paper and not
    // a gap in the text.
    EXPECT_EQ(shot.pixel(view.pageRect(0).topLeft() + QPoint(2, 2)), qRgb(255, 255, 255));
}

TEST(PagedView, ClickingPlacesTheCaretAtTheTextUnderTheMouse)
{
    auto doc = threePages();
    PagedView view;
    view.resize(900, 1200);
    view.setDocument(doc.get());
    view.setZoom(100);
    const QRect page = view.pageRect(0);
    // At 100 percent one inch is logicalDpi pixels, the width of the margins. The few extra pixels
    // land inside the left half of the first letter, where the nearest caret place is position 0.
    const QPoint atMargin = page.topLeft() + QPoint(view.logicalDpiX() + 2, view.logicalDpiY() + 5);
    QMouseEvent press(QEvent::MouseButtonPress, atMargin, view.viewport()->mapToGlobal(atMargin), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &press);
    EXPECT_EQ(view.textCursor().position(), 0);
}

// Grid lines are drawn on the page that holds the table, and only there.
TEST(PageRenderer, GridLinesGoOnTheTablesOwnPage)
{
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    c.insertText(QStringLiteral("Page one"));
    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(newPage);
    QTextTableFormat borderless;
    // With no border of its own the table draws no lines, so a difference between two pictures of
    // it comes from the grid lines.
    borderless.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    borderless.setBorder(0);
    c.insertTable(2, 2, borderless);
    ASSERT_EQ(PageRenderer::pageCount(*doc), 2);
    // Draws one page into a fresh image, so two calls that differ in gridLines alone can be
    // compared pixel by pixel.
    auto page = [&](int index, bool gridLines) {
        QImage image(300, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        RenderOptions options;
        options.gridLines = gridLines;
        PageRenderer::renderPage(painter, *doc, index, 30, options);
        return image;
    };
    EXPECT_EQ(page(0, true), page(0, false));
    EXPECT_NE(page(1, true), page(1, false));
}

TEST(PagedView, GridLinesAndControlCharactersShowOnScreenOnly)
{
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    QTextTableFormat borderless;
    borderless.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    borderless.setBorder(0);
    c.insertTable(2, 2, borderless);
    PagedView view;
    view.resize(500, 400);
    view.setDocument(doc.get());
    view.setZoom(50);
    auto shot = [&] {
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        view.viewport()->render(&image);
        return image;
    };
    // Taken before any option is switched on, as the picture to compare with.
    const QImage without = shot();
    view.setShowGridLines(true);
    EXPECT_NE(shot(), without);

    view.setShowControlCharacters(true);
    // The flag is set on the document itself, which the view does not own. A clone must come
    // without it, so that what is made from a clone does not show the marks.
    EXPECT_TRUE(doc->defaultTextOption().flags() & QTextOption::ShowLineAndParagraphSeparators);
    EXPECT_FALSE(RichDocument::clone(*doc)->defaultTextOption().flags() & QTextOption::ShowLineAndParagraphSeparators);
    view.setShowControlCharacters(false);
    EXPECT_FALSE(doc->defaultTextOption().flags() & QTextOption::ShowLineAndParagraphSeparators);
}

namespace {

struct DoubleRuleCase {
    const char* name;
    QByteArray body;   // RTF with one double rule under the word "Ruled"
    qreal zoom;
    int lines;   // lines of ink across the rule
};

// GoogleTest finds this by argument lookup in the type's own namespace; without it a failing case
// would be shown as raw bytes.
void PrintTo(const DoubleRuleCase& c, std::ostream* os) { *os << c.name; }

// The 600 twips of space above "Below" keep its letters out of the strip that the test scans.
const QByteArray kParagraphDouble = "\\pard\\brdrb\\brdrdb\\brdrw17\\brsp60 Ruled\\par\\pard\\sb600 Below\\par";
const QByteArray kCellDouble = "\\trowd\\clbrdrb\\brdrdb\\brdrw17\\cellx3000\\pard\\intbl Ruled\\cell\\row"
                               "\\pard\\sb600 Below\\par";

class DoubleRuleTest : public ::testing::TestWithParam<DoubleRuleCase> {};

// A double rule shows two lines wherever the device has a pixel for each line and for the gap,
// and one line where it has not, as LibreOffice's paper does at that size.
TEST_P(DoubleRuleTest, ShowsTwoLinesWhereThePixelsAllowIt)
{
    const DoubleRuleCase& c = GetParam();
    auto doc = RichDocument::create();
    RtfReader::read("{\\rtf1" + c.body + "}", *doc);
    // At zoom 100 this is 96 / 1440, or one pixel for 15 twips, and a letter page becomes 816 by
    // 1056 pixels.
    const qreal scale = c.zoom / 100 * 96 / 1440;   // device pixels a twip
    QImage page((doc->pageSize() * scale).toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PageRenderer::renderPage(painter, *doc, 0, c.zoom);
    painter.end();
    // Down a line through the rule, over the 300 twips below the word (the next paragraph
    // stands 600 further down).
    const QTextBlock ruled = doc->find(QStringLiteral("Ruled")).block();
    const QTextLine word = ruled.layout()->lineAt(0);
    // 400 twips to the right of the block's start is well within the rule, also in the cell, whose
    // right edge is at 3000.
    const int x = qRound((PageRenderer::blockOrigin(*doc, ruled).x() + 400) * scale);
    const qreal wordBottom = PageRenderer::blockOrigin(*doc, ruled).y() + word.y() + word.height();
    // Starts one row below the text line so that rounding does not bring in the word itself. At
    // zoom 100 the 300 twips are 20 pixel rows.
    const int from = qRound(wordBottom * scale) + 1, to = qRound((wordBottom + 300) * scale);
    int runs = 0;
    bool inRun = false;
    for (int y = from; y < to; ++y) {
        const bool ink = qGray(page.pixel(x, y)) < 160;
        // Counts a line where ink begins, not for each inked row: white, ink, ink, white, ink
        // gives 2. The grey limit of 160 lets a partly covered row count as ink.
        runs += ink && !inRun;
        inRun = ink;
    }
    EXPECT_EQ(runs, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Zooms, DoubleRuleTest,
                         ::testing::Values(DoubleRuleCase{"ParagraphAt50", kParagraphDouble, 50, 1},
                                           DoubleRuleCase{"ParagraphAt100", kParagraphDouble, 100, 2},
                                           DoubleRuleCase{"ParagraphAt200", kParagraphDouble, 200, 2},
                                           DoubleRuleCase{"CellAt50", kCellDouble, 50, 1},
                                           DoubleRuleCase{"CellAt100", kCellDouble, 100, 2},
                                           DoubleRuleCase{"CellAt200", kCellDouble, 200, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
