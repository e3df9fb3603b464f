#include "PageInk.h"
#include "PageRenderer.h"
#include "PictureBytes.h"
#include "PlacedFrames.h"
#include "RichDocument.h"
#include "RichTextProperties.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace tavrin;

// Named: the test files are built as one.
namespace page_and_wrap_test {

const QByteArray kWordHead = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator Microsoft Word 11.0.0000;}";
const QByteArray kOwnHead = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";

std::unique_ptr<QTextDocument> read(const QByteArray& rtf, RtfReadResult* result = nullptr)
{
    auto doc = RichDocument::create();
    const RtfReadResult read = RtfReader::read(rtf, *doc);
    EXPECT_TRUE(read.ok);
    if (result)
        *result = read;
    return doc;
}

// Where the first line of the paragraph that starts with `word` begins on the page, in twips
// from the text's left edge and from the paper's top.
QPointF lineStart(const QTextDocument& doc, const QString& word)
{
    doc.documentLayout()->documentSize();   // laid out
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.text().startsWith(word)) {
            const QPointF origin = PageRenderer::blockOrigin(doc, block);
            const QTextLine line = block.layout()->lineAt(0);
            return {origin.x() + line.x() - RichDocument::pageSetup(doc).left, origin.y() + line.y()};
        }
    ADD_FAILURE() << "no paragraph starts with " << word.toStdString();
    return {};
}

QByteArray shape(const QByteArray& words, const QByteArray& properties = {})
{
    return "{\\shp{\\*\\shpinst" + words + properties + "{\\sp{\\sn pib}{\\sv " +
           test::rtfPictureGroup(Qt::green, 4, 2, 2000, 1000) + "}}}}";
}

// Each word's box on the printed first page, in points from the paper's top-left corner.
QHash<QString, QRectF> printedWords(const QTextDocument& doc)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    EXPECT_TRUE(PageRenderer::writePdf(doc, pdf, 1, 1));
    return test::pdfWordBoxes(pdf);
}

// ---- the section's margins and its header -----------------------------------------------

struct MarginRow {
    const char* name;
    const char* words;
    PageSetup page;
};

void PrintTo(const MarginRow& r, std::ostream* os) { *os << r.name; }

class RtfSectionMarginsTest : public ::testing::TestWithParam<MarginRow> {};

TEST_P(RtfSectionMarginsTest, TheSectionsOwnMarginsStandBeforeTheDocuments)
{
    RtfReadResult result;
    auto doc = read(QByteArray("{\\rtf1\\ansi\\paperw12240\\paperh15840") + GetParam().words + " Text\\par}", &result);
    EXPECT_EQ(result.carried.top, GetParam().page.top);
    EXPECT_EQ(RichDocument::pageSetup(*doc), GetParam().page);
    EXPECT_NEAR(lineStart(*doc, "Text").y(), GetParam().page.top, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Margins, RtfSectionMarginsTest,
    ::testing::Values(
        MarginRow{"DocumentOnly", "\\margl1000\\margr1100\\margt1200\\margb1300", {12240, 15840, 1000, 1200, 1100, 1300}},
        // LibreOffice: the header's distance as the document's top margin, the text's as the section's.
        MarginRow{"LibreOfficeHeader", "\\margl1134\\margr1134\\margt1134\\margb1134\\sectd\\margtsxn1693\\headery1134",
                  {12240, 15840, 1134, 1693, 1134, 1134}},
        MarginRow{"EverySide", "\\margl1\\margr2\\margt3\\margb4\\sectd\\marglsxn900\\margrsxn800\\margtsxn700\\margbsxn600",
                  {12240, 15840, 900, 700, 800, 600}},
        // A later document margin does not undo the section's.
        MarginRow{"SectionFirst", "\\margtsxn1500\\margt720", {12240, 15840, 1440, 1500, 1440, 1440}}),
    [](const auto& info) { return std::string(info.param.name); });

// A header of a one-inch logo above the text's top margin.
QByteArray withLogoHeader(const QByteArray& head, const QByteArray& distance)
{
    return head + "\\margt720\\sectd\\margtsxn1000" + distance + "{\\header\\pard " +
           test::rtfPictureGroup(Qt::blue, 4, 4, 1440, 1440) + "\\par}\\pard Body\\par}";
}

TEST(RtfSectionHeaderTest, TheBodyStartsBelowAHeaderTallerThanTheTopMargin)
{
    RtfReadResult result;
    auto doc = read(withLogoHeader(kWordHead, "\\headery720"), &result);
    ASSERT_NE(RichDocument::header(*doc), nullptr);
    const QTextDocument& header = *RichDocument::header(*doc);
    const qreal headerBottom = 720 + header.documentLayout()->blockBoundingRect(header.begin()).bottom();
    EXPECT_GT(headerBottom, 1000 + 1440 / 2);
    EXPECT_NEAR(lineStart(*doc, "Body").y(), headerBottom, 1);
    EXPECT_EQ(result.carried.top, RichDocument::pageSetup(*doc).top);
    // Saved and read back, the text stays where it was.
    auto again = read(RtfWriter::write(*doc));
    EXPECT_NEAR(lineStart(*again, "Body").y(), headerBottom, 1);
}

TEST(RtfSectionHeaderTest, AHeaderWithinTheTopMarginLeavesTheMargin)
{
    const QByteArray rtf = kWordHead + "\\margt720\\sectd\\margtsxn1440\\headery720{\\header\\pard Letterhead\\par}\\pard Body\\par}";
    auto doc = read(rtf);
    EXPECT_EQ(RichDocument::pageSetup(*doc).top, 1440);
    EXPECT_NEAR(lineStart(*doc, "Body").y(), 1440, 1);
}

TEST(RtfSectionHeaderTest, AFileThatPlacesNoHeaderKeepsItsMargin)
{
    // This program's own files say no header distance: the designer's margin is the user's.
    auto doc = read(withLogoHeader("{\\rtf1\\ansi", ""));
    EXPECT_EQ(RichDocument::pageSetup(*doc).top, 1000);
}

TEST(RtfSectionHeaderTest, AFooterTallerThanTheBottomMarginRaisesTheTextsFoot)
{
    const QByteArray rtf = kWordHead + "\\margb600\\footery500{\\footer\\pard " +
                           test::rtfPictureGroup(Qt::blue, 4, 4, 1440, 1440) + "\\par}\\pard Body\\par}";
    auto doc = read(rtf);
    EXPECT_GE(RichDocument::pageSetup(*doc).bottom, 500 + 1440);
}

struct PartDistanceRow {
    const char* name;
    const char* words;
    int header, footer;   // twips from the paper's top and bottom edges
};

void PrintTo(const PartDistanceRow& r, std::ostream* os) { *os << r.name; }

class RtfPartDistanceTest : public ::testing::TestWithParam<PartDistanceRow> {};

TEST_P(RtfPartDistanceTest, TheHeaderAndFooterStandAsFarFromTheEdgeAsTheFileSays)
{
    const auto file = [](const QByteArray& head, const char* words) {
        return head + "\\paperw12240\\paperh15840\\margt1440\\margb1440" + words +
               "{\\header\\pard Letterhead\\par}{\\footer\\pard Footnote\\par}\\pard Body\\par}";
    };
    // The designer's own file places neither: half an inch from each edge.
    const QHash<QString, QRectF> own = printedWords(*read(file(kOwnHead, "")));
    auto doc = read(file(kWordHead, GetParam().words));
    for (const char* when : {"imported", "saved and opened again"}) {
        const QHash<QString, QRectF> words = printedWords(*doc);
        ASSERT_TRUE(words.contains(QStringLiteral("Letterhead")) && words.contains(QStringLiteral("Footnote"))) << when;
        EXPECT_NEAR(words[QStringLiteral("Letterhead")].top() - own[QStringLiteral("Letterhead")].top(),
                    (GetParam().header - 720) / 20.0, 0.75)
            << when;
        EXPECT_NEAR(own[QStringLiteral("Footnote")].bottom() - words[QStringLiteral("Footnote")].bottom(),
                    (GetParam().footer - 720) / 20.0, 0.75)
            << when;
        EXPECT_NEAR(words[QStringLiteral("Body")].top(), own[QStringLiteral("Body")].top(), 0.75) << when;
        doc = read(RtfWriter::write(*doc));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Distances, RtfPartDistanceTest,
    ::testing::Values(PartDistanceRow{"QuarterInch", "\\headery360\\footery360", 360, 360},
                      PartDistanceRow{"HalfInch", "\\headery720\\footery720", 720, 720},
                      PartDistanceRow{"ThreeQuarters", "\\headery1080\\footery1080", 1080, 1080},
                      PartDistanceRow{"HeaderOnly", "\\headery1080", 1080, 720},
                      PartDistanceRow{"NoneGiven", "", 720, 720}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- where a table stands --------------------------------------------------------------------

struct TableLeftRow {
    const char* name;
    QByteArray head;
    const char* row;   // the row's words before its cells' edges
    int first, second;   // the cells' right edges, twips from the text's left edge
    qreal alpha;   // points from the text's left edge to the first cell's text
};

void PrintTo(const TableLeftRow& r, std::ostream* os) { *os << r.name; }

class RtfTableLeftTest : public ::testing::TestWithParam<TableLeftRow> {};

TEST_P(RtfTableLeftTest, TheTableStandsWhereTheFilePutsIt)
{
    const TableLeftRow& r = GetParam();
    const QByteArray rtf = r.head + "\\paperw12240\\paperh15840\\margl1440\\margr1440\\pard Margin\\par\n\\trowd\\trgaph108" +
                           r.row + QByteArray("\\cellx") + QByteArray::number(r.first) + "\\cellx" +
                           QByteArray::number(r.second) + "\n\\pard\\intbl Alpha\\cell Beta\\cell\\row\n\\pard After\\par}";
    auto doc = read(rtf);
    for (const char* when : {"imported", "saved and opened again"}) {
        const QHash<QString, QRectF> words = printedWords(*doc);
        ASSERT_TRUE(words.contains(QStringLiteral("Alpha")) && words.contains(QStringLiteral("Beta"))) << when;
        const qreal margin = words[QStringLiteral("Margin")].left();
        EXPECT_NEAR(words[QStringLiteral("Alpha")].left() - margin, r.alpha, 0.75) << when;
        // The second cell's text its padding past the first cell's right edge.
        EXPECT_NEAR(words[QStringLiteral("Beta")].left() - margin, (r.first + 108) / 20.0, 0.75) << when;
        EXPECT_NEAR(words[QStringLiteral("After")].left(), margin, 0.5) << when;
        doc = read(RtfWriter::write(*doc));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, RtfTableLeftTest,
    ::testing::Values(
        // Word's every table: its first cell's padding out in the margin, the text in line with the page's.
        TableLeftRow{"WordAtTheMargin", kWordHead, "\\trleft-108", 3000, 6000, 0},
        // Indented a centimetre, the cells' edges counted from the text's left edge as ever.
        TableLeftRow{"WordIndented", kWordHead, "\\trleft567", 3567, 6567, (567 + 108) / 20.0},
        // As earlier builds of the designer saved tables: at the margin, as they always opened.
        TableLeftRow{"OwnAtTheMargin", kOwnHead, "\\trleft0", 3000, 6000, 108 / 20.0},
        TableLeftRow{"NoneGiven", kOwnHead, "", 3000, 6000, 108 / 20.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- pictures as Word wraps them ------------------------------------------------------------

TEST(RtfWrapTest, TextRunsAcrossAPictureInFrontOfItOrBehindIt)
{
    const QByteArray body = "\\pard Before\\par\n";
    auto plain = read(kWordHead + body + "\\pard After\\par}");
    const QPointF alone = lineStart(*plain, "After");
    for (const QByteArray& words : {QByteArray("\\shpwr3"), QByteArray("\\shpwr3\\shpfblwtxt1")}) {
        SCOPED_TRACE(words.toStdString());
        const QByteArray rtf = kWordHead + body + shape("\\shpleft3000\\shptop200\\shpright5000\\shpbottom1200" + words) +
                               "\\pard After\\par}";
        auto doc = read(rtf);
        EXPECT_NEAR(lineStart(*doc, "After").y(), alone.y(), 1);
        EXPECT_NEAR(lineStart(*doc, "After").x(), alone.x(), 1);
        const QList<QTextFrame*> frames = test::placedFrames(*doc);
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(frames[0]->frameFormat().property(RichTextProperty::PictureOverText).toInt(),
                  words.contains("shpfblwtxt1") ? 2 : 1);
        // The picture is drawn where the file places it: across from the text's edge, down from its paragraph.
        EXPECT_EQ(RichDocument::twips(frames[0]->frameFormat().leftMargin()), 3000);
        EXPECT_EQ(RichDocument::twips(frames[0]->firstCursorPosition().block().blockFormat().topMargin()), 200);
        // Saved and read back, it stays so.
        auto again = read(RtfWriter::write(*doc));
        EXPECT_EQ(RtfWriter::write(*again), RtfWriter::write(*doc));
        EXPECT_NEAR(lineStart(*again, "After").y(), alone.y(), 1);
    }
}

struct DistanceRow {
    const char* name;
    QByteArray head;
    const char* words;
    QByteArray properties;
    int textFrom;   // twips from the text's left edge to the text beside the picture
};

void PrintTo(const DistanceRow& r, std::ostream* os) { *os << r.name; }

class RtfWrapDistanceTest : public ::testing::TestWithParam<DistanceRow> {};

TEST_P(RtfWrapDistanceTest, TextBesideAPictureKeepsItsDistance)
{
    const QByteArray rtf = GetParam().head + "\\pard Before\\par\n" +
                           shape(QByteArray("\\shpleft0\\shptop0\\shpright2000\\shpbottom1000") + GetParam().words,
                                 GetParam().properties) +
                           "\\pard Beside\\par}";
    auto doc = read(rtf);
    // To the half point, as the page is drawn.
    EXPECT_NEAR(lineStart(*doc, "Beside").x(), GetParam().textFrom, 10);
    auto again = read(RtfWriter::write(*doc));
    EXPECT_NEAR(lineStart(*again, "Beside").x(), GetParam().textFrom, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, RtfWrapDistanceTest,
    ::testing::Values(
        // Word keeps an eighth of an inch beside a picture where the file gives no distance.
        DistanceRow{"WordSquare", kWordHead, "\\shpwr2\\shpwrk0", {}, 2000 + 180},
        DistanceRow{"WordTight", kWordHead, "\\shpwr4\\shpwrk0", {}, 2000 + 180},
        // 228600 EMUs: a quarter inch.
        DistanceRow{"WordSquareOwnDistance", kWordHead, "\\shpwr2\\shpwrk0", "{\\sp{\\sn dxWrapDistRight}{\\sv 228600}}", 2000 + 360},
        DistanceRow{"WordSquareNoDistance", kWordHead, "\\shpwr2\\shpwrk0", "{\\sp{\\sn dxWrapDistRight}{\\sv 0}}", 2000},
        // This program's own files keep the text at the picture's edge, as they always did.
        DistanceRow{"OwnFile", kOwnHead, "\\shpwr2\\shpwrk2", {}, 2000}),
    [](const auto& info) { return std::string(info.param.name); });

struct AlignRow {
    const char* name;
    const char* properties;
    int left;   // the picture's, twips from the text's left edge
};

void PrintTo(const AlignRow& r, std::ostream* os) { *os << r.name; }

class RtfPictureAlignTest : public ::testing::TestWithParam<AlignRow> {};

TEST_P(RtfPictureAlignTest, APictureAlignedAcrossStandsWhereItsAlignmentPutsIt)
{
    // Letter paper, one-inch margins: 9360 twips of text; the picture is 2000 wide.
    const QByteArray rtf = kWordHead + "\\paperw12240\\margl1440\\margr1440\\pard Before\\par\n" +
                           shape("\\shpleft100\\shptop0\\shpright2100\\shpbottom1000\\shpbxcolumn\\shpwr1",
                                 GetParam().properties) +
                           "\\pard After\\par}";
    auto doc = read(rtf);
    const QList<QTextFrame*> frames = test::placedFrames(*doc);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(RichDocument::twips(frames[0]->frameFormat().leftMargin()), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, RtfPictureAlignTest,
    ::testing::Values(AlignRow{"Absolute", "{\\sp{\\sn posh}{\\sv 0}}", 100},
                      AlignRow{"Left", "{\\sp{\\sn posh}{\\sv 1}}", 0},
                      AlignRow{"Centre", "{\\sp{\\sn posh}{\\sv 2}}", (9360 - 2000) / 2},
                      AlignRow{"Right", "{\\sp{\\sn posh}{\\sv 3}}", 9360 - 2000},
                      AlignRow{"Outside", "{\\sp{\\sn posh}{\\sv 5}}", 9360 - 2000},
                      // Centred on the page, whose margins are alike: centred on the text too.
                      AlignRow{"CentreOnThePage", "{\\sp{\\sn posh}{\\sv 2}}{\\sp{\\sn posrelh}{\\sv 1}}", (9360 - 2000) / 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverTextRow {
    const char* name;
    const char* words;
    bool textShows;   // the text's ink shows on the picture
};

void PrintTo(const OverTextRow& r, std::ostream* os) { *os << r.name; }

class RtfPictureOverTextTest : public ::testing::TestWithParam<OverTextRow> {};

TEST_P(RtfPictureOverTextTest, APictureInFrontHidesTheTextAndOneBehindShowsIt)
{
    const QByteArray rtf = kWordHead + "\\pard Before\\par\n" +
                           shape(QByteArray("\\shpleft0\\shptop0\\shpright6000\\shpbottom1000") + GetParam().words) +
                           "\\pard\\fs48 AFTER WORDS UNDER THE PICTURE\\par}";
    auto doc = read(rtf);
    for (const char* when : {"imported", "saved and opened again"}) {
        const QList<QTextFrame*> frames = test::placedFrames(*doc);
        ASSERT_EQ(frames.size(), 1) << when;
        const qreal scale = 96.0 / 1440;   // device pixels a twip at 100 %
        QImage page((doc->pageSize() * scale).toSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        PageRenderer::renderPage(painter, *doc, 0, 100);
        painter.end();
        // The picture's box, a pixel in from each side.
        const QTextBlock picture = frames[0]->firstCursorPosition().block();
        const QPointF origin = PageRenderer::blockOrigin(*doc, picture);
        const QTextLine line = picture.layout()->lineAt(0);
        const QRectF box(origin.x() + line.x(), origin.y() + line.y() + line.ascent() - 1000, 6000, 1000);
        const QRect pixels = QRectF(box.topLeft() * scale, box.size() * scale).toRect().adjusted(1, 1, -1, -1);
        int green = 0, dark = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QColor c = page.pixelColor(x, y);
                green += c.green() > 200 && c.red() < 60 && c.blue() < 60;
                dark += qGray(c.rgb()) < 60;
            }
        EXPECT_GT(green, pixels.width() * pixels.height() / 2) << when;
        EXPECT_EQ(dark > 50, GetParam().textShows) << when << ": " << dark << " dark pixels";
        doc = read(RtfWriter::write(*doc));
    }
}

INSTANTIATE_TEST_SUITE_P(Wraps, RtfPictureOverTextTest,
                         ::testing::Values(OverTextRow{"InFront", "\\shpwr3", false},
                                           OverTextRow{"Behind", "\\shpwr3\\shpfblwtxt1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace page_and_wrap_test
