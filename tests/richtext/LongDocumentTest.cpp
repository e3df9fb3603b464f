/*
 * Feeds generated RTF text through RtfReader and checks the document that comes out at sizes where
 * paging, table building and header or footer groups are under strain. The helpers write the input
 * and parse it into a fresh document; the tests then ask PageRenderer for page counts and
 * positions, or look into the table, header and footer. Expected figures follow from the loop
 * bounds, so a changed bound needs its expectation changed too.
 */
#include "FeatureDocument.h"
#include "PageRenderer.h"
#include "RichDocument.h"
#include "RtfReader.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::test::firstTable;

namespace {

std::unique_ptr<QTextDocument> readRtf(const QByteArray& rtf)
{
    auto doc = RichDocument::create();
    RtfReader::read(rtf, *doc);
    return doc;
}

// `copies` one-line pages, as a merge of that many households writes them.
QByteArray pages(int copies)
{
    // Paper sizes are in twips, twentieths of a point: 12240 by 15840 is 612 by 792 points, a
    // Letter page.
    QByteArray rtf("{\\rtf1\\paperw12240\\paperh15840 ");
    for (int i = 1; i <= copies; ++i)
        rtf += "Household " + QByteArray::number(i) + "\\page ";
    return rtf + "}";
}

bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

class LongDocumentPages : public ::testing::TestWithParam<int> {};

// Past about 2,100 Letter pages the layout's fixed-point positions overflowed and the
// count came out as 1, or 759 for 5,000.
TEST_P(LongDocumentPages, CountEveryPage)
{
    // Measured, not assumed: if one copy gives 2 pages, extra is 1 and 1500 copies must give 1501.
    const int extra = PageRenderer::pageCount(*readRtf(pages(1))) - 1;   // the page the last break opens
    const int copies = GetParam();
    auto doc = readRtf(pages(copies));
    EXPECT_EQ(PageRenderer::pageCount(*doc), copies + extra);
}

INSTANTIATE_TEST_SUITE_P(Copies, LongDocumentPages, ::testing::Values(1500, 2200, 5000, 10000),
                         [](const auto& info) { return std::to_string(info.param) + "Pages"; });

TEST(LongDocument, LastHouseholdIsOnItsOwnPageAndIsDrawn)
{
    const int copies = 3000;
    auto doc = readRtf(pages(copies));
    const int last = doc->toPlainText().lastIndexOf(QStringLiteral("Household 3000"));
    ASSERT_GE(last, 0);
    // Pages count from 0, so household 3000 belongs on page 2999.
    EXPECT_EQ(PageRenderer::pageOfPosition(*doc, last), copies - 1);
    EXPECT_EQ(PageRenderer::pageOfPosition(*doc, doc->toPlainText().indexOf(QStringLiteral("Household 2999"))), copies - 2);

    // One pixel for each point of the Letter page. The white fill matters because a new QImage
    // holds undefined pixels, which hasInk could take for text.
    QImage page(612, 792, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&page);
        PageRenderer::renderPage(painter, *doc, copies - 1, 100);
    }
    EXPECT_TRUE(hasInk(page)) << "the last household's page has its text";
}

TEST(LongDocument, AnEditPagesTheDocumentAgain)
{
    auto doc = readRtf(pages(2500));
    // Counting here makes sure the document was already paged before the edit.
    const int before = PageRenderer::pageCount(*doc);
    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(newPage);
    cursor.insertText(QStringLiteral("One more"));
    EXPECT_EQ(PageRenderer::pageCount(*doc), before + 1);
}

// Rows are made ahead while a long table is read; none of them may be left over.
TEST(LongDocument, TablesKeepExactlyTheirRows)
{
    for (int rows : {1, 2, 3, 5, 8, 9, 1000}) {
        QByteArray rtf("{\\rtf1 ");
        for (int r = 0; r < rows; ++r)
            rtf += "\\trowd\\cellx2000\\cellx4000\\intbl r" + QByteArray::number(r) + "\\cell x\\cell\\row ";
        auto closed = readRtf(rtf + "\\pard after}");
        QTextTable* table = firstTable(*closed);
        ASSERT_NE(table, nullptr) << rows;
        EXPECT_EQ(table->rows(), rows);
        // A right count could still hide the wrong rows; with 9 rows, the last must read r8.
        EXPECT_EQ(table->cellAt(rows - 1, 0).firstCursorPosition().block().text(), QStringLiteral("r%1").arg(rows - 1));
        EXPECT_EQ(closed->lastBlock().text(), QStringLiteral("after"));

        auto open = readRtf(rtf + "}");   // the file ends inside the table
        ASSERT_NE(firstTable(*open), nullptr);
        EXPECT_EQ(firstTable(*open)->rows(), rows) << rows;
    }
}

// Word's limit is 63 cells a row; the text of further cells goes into the last one, each
// after a tab, never run together into one endless word.
TEST(LongDocument, CellsPastTheLimitStayApartInTheLastCell)
{
    // No \trowd or \row is given, so the columns come from the \cell marks alone.
    QByteArray rtf("{\\rtf1 ");
    for (int i = 1; i <= 66; ++i)
        rtf += "c" + QByteArray::number(i) + "\\cell ";
    auto doc = readRtf(rtf + "}");
    QTextTable* table = firstTable(*doc);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columns(), 63);
    EXPECT_EQ(table->cellAt(0, 61).firstCursorPosition().block().text(), QStringLiteral("c62"));
    // Of the 66 cells, 62 keep their own place and c63 to c66 share index 62.
    EXPECT_EQ(table->cellAt(0, 62).firstCursorPosition().block().text(), QStringLiteral("c63\tc64\tc65\tc66"));
}

TEST(LongDocument, CellsInAFooterAndManyHeaderGroupsAreRead)
{
    QByteArray footer("{\\rtf1 body{\\footer ");
    for (int i = 0; i < 300; ++i)
        footer += "f\\cell ";
    auto withFooter = readRtf(footer + "}}");
    ASSERT_NE(RichDocument::footer(*withFooter), nullptr);
    // Counting letters keeps the check free of how the cells are laid out or separated.
    EXPECT_EQ(RichDocument::footer(*withFooter)->toPlainText().count(QLatin1Char('f')), 300);
    EXPECT_EQ(withFooter->toPlainText(), QStringLiteral("body"));

    QByteArray headers("{\\rtf1 body");
    for (int i = 0; i < 2000; ++i)
        headers += "{\\header h}";
    auto withHeaders = readRtf(headers + "}");
    ASSERT_NE(RichDocument::header(*withHeaders), nullptr);
    // The header groups add up instead of replacing one another: 2000 groups leave 2000 letters.
    EXPECT_EQ(RichDocument::header(*withHeaders)->toPlainText().count(QLatin1Char('h')), 2000);
    EXPECT_TRUE(RichDocument::header(*withHeaders)->isUndoRedoEnabled());
}

} // namespace
