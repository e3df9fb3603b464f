/*
 * Prints envelopes through the label report and checks where the address and the return address
 * land, level and turned a quarter. SetUp() stores an envelope setup with its rows, and
 * envelopes() fills in the report's members, lets a test override some of them, and runs it.
 * Single cases compare item positions with measured text sizes; the parameterised suites vary
 * paper, orientation, position and address length. Those on paper and long addresses export a PDF
 * and check that each word lies on its page. Sizes are in twips, with 20 to a point.
 */
#include "DatabaseGenerator.h"
#include "LongValues.h"
#include "PageInk.h"
#include "RecordingPrinting.h"
#include "SheetFixtures.h"
#include "SheetQueries.h"
#include "TestEnvironment.h"
#include "TextMeasure.h"
#include "TurnedTextInk.h"

#include <QPageSize>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// In the default rounding mode nearbyint() takes halves to the even neighbour: 2.5 becomes 2 and
// 3.5 becomes 4. The expected positions need this whenever a measured width is odd.
int even(double v) { return int(std::nearbyint(v)); }

// Envelope setups with the stored defaults (13680 x 5940), put as the envelope screen puts them.
class EnvelopesTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        sheets = std::make_unique<SheetFixtures>(db());
        setup = sheets->envelopeSetup();
        // Row "b" goes in before "a" so that sorting shows, and its address has a blank line that
        // must not be printed. Row "c" is not marked and must not appear.
        sheets->envelopeRow(setup, "b", "Mr. and Mrs. Bo Lee\r\n\r\n7 Elm St\r\nSpringfield, IL 62704");
        sheets->envelopeRow(setup, "a", "Ann Ash\r\n1 Oak St");
        sheets->envelopeRow(setup, "c", "Not marked", false);
    }
    // Starts from a full set of members, replaces those named in changes, then sets them all
    // before Run(). The map is walked in key order, so the members are set alphabetically and not
    // in the order written. The caller owns the returned document.
    std::unique_ptr<IReportDocument> envelopes(const QVariantMap& changes = {})
    {
        QVariantMap m{{"Envelopes", true}, {"TextAngle", 0}, {"Orientation", 1}, {"PaperSetupID", setup},
                      {"ConnectionString", databaseFile()}, {"PrinterName", "Office"}, {"PaperSize", 256},
                      {"PaperWidth", 13680}, {"PaperHeight", 5940}, {"NumberAcross", 1}, {"Width", 13680}, {"Height", 5940},
                      {"LAlignment", 0}, {"AutoPositionContent", true}, {"ContentTopPosition", 0}, {"ContentLeftPosition", 0},
                      {"AutoPositionReturn", true}, {"ReturnTopPosition", 0}, {"ReturnLeftPosition", 0},
                      {"ReturnAddress", "  The Hosts\r\n1 Elm St  "}, {"FontName", "Liberation Sans"}, {"FontBold", false},
                      {"FontItalic", false}, {"FontSize", 12}, {"FontColor", 0}, {"ReturnFontName", "Liberation Serif"},
                      {"ReturnFontBold", true}, {"ReturnFontItalic", false}, {"ReturnFontSize", 16}, {"ReturnFontColor", 255}};
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) m[it.key()] = it.value();
        auto doc = Report().GetNewReport("rptLabels");
        for (auto it = m.cbegin(); it != m.cend(); ++it) doc->setMember(it.key(), it.value());
        doc->Run();
        return doc;
    }
    static QFont font(const char* family, int points, bool bold = false)
    {
        QFont f{QString::fromLatin1(family)};
        f.setPointSize(points);
        f.setBold(bold);
        return f;
    }
    // Returns the first item whose text begins with start. The reference points into items, so the
    // caller has to keep that list in a variable. A missing text throws, which fails the test.
    static const PageItem& itemWith(const QList<PageItem>& items, const QString& start)
    {
        for (const PageItem& it : items)
            if (it.text.startsWith(start)) return it;
        throw std::runtime_error("no item");
    }
    std::unique_ptr<SheetFixtures> sheets;
    qint64 setup = 0;
};

TEST_F(EnvelopesTest, StatementTakesTheMarkedEnvelopesInLookupOrder)
{
    const QStringList rows = statementRows(db(), SheetQueries::envelopes(setup));
    // Only "a" and "b" are marked, and "a" comes first although it was stored second.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.at(0).startsWith("Ann Ash"));
}

TEST_F(EnvelopesTest, AutomaticAddressIsCentredWithTheReturnAddressInTheCorner)
{
    auto doc = envelopes();
    ASSERT_EQ(doc->pageCount(), 2);   // one envelope per page
    // Page 1 is the second envelope, row "b", the one with the blank line.
    const QList<PageItem> texts = printedTexts(*doc, 1);
    const QString address = "Mr. and Mrs. Bo Lee\n7 Elm St\nSpringfield, IL 62704";
    const PageItem& to = itemWith(texts, "Mr. and");
    EXPECT_EQ(to.text, address);
    const int a = measureText(font("Liberation Sans", 12), address).width();
    const int t = measureText(font("Liberation Sans", 12), "T").height();
    // The widest line is centred on the envelope: the middle is at 6840, so a width of 3000 would
    // start at 5340.
    EXPECT_EQ(to.rect.left(), even(13680 / 2.0 - a / 2.0));
    // The text starts one line height above the middle, at 2970 - t, however many lines it has.
    EXPECT_EQ(to.rect.top(), even(5940 / 2.0 - t));
    EXPECT_EQ(to.angle, 0);
    const PageItem& from = itemWith(texts, "The Hosts");
    // The blanks around the stored return address are trimmed.
    EXPECT_EQ(from.text, "The Hosts\n1 Elm St");
    // 360 twips, a quarter of an inch from both edges.
    EXPECT_EQ(from.rect.topLeft(), QPoint(360, 360));
    // The box is 500 twips wider than the measured text.
    EXPECT_EQ(from.rect.width(), measureText(font("Liberation Serif", 16, true), "The Hosts\r\n1 Elm St").width() + 500);
    // The colour number holds red in its lowest byte, so 255 is pure red.
    EXPECT_EQ(from.fore, QColor(255, 0, 0));
    EXPECT_EQ(doc->page(0).widthTwips, 13680);
    EXPECT_EQ(doc->page(0).heightTwips, 5940);
    EXPECT_EQ(doc->printer().deviceName, "Office");
    EXPECT_EQ(doc->printer().paperSize, 256);
}

TEST_F(EnvelopesTest, ReturnAddressOfBlanksPrintsNone)
{
    auto doc = envelopes({{"ReturnAddress", "   "}});
    // A return address of blanks adds no item, which leaves the address as the only text.
    for (int p = 0; p < doc->pageCount(); ++p) EXPECT_EQ(printedTexts(*doc, p).size(), 1);
}

TEST_F(EnvelopesTest, PrinterPaperCodeGivesThePrintersPaper)
{
    // PaperWidth and PaperHeight still say 13680 x 5940 here, but code 20 decides: the page takes
    // the size of a No. 10 envelope, upright because Orientation is 1.
    auto doc = envelopes({{"PaperSize", 20}});
    const QSizeF tenEnvelope = QPageSize(QPageSize::Envelope10).size(QPageSize::Inch) * 1440;
    EXPECT_EQ(doc->page(0).widthTwips, even(tenEnvelope.width()));
    EXPECT_EQ(doc->page(0).heightTwips, even(tenEnvelope.height()));
    EXPECT_EQ(doc->printer().paperSize, 20);
}

TEST_F(EnvelopesTest, FixedPositionsPlaceBothTexts)
{
    auto doc = envelopes({{"AutoPositionContent", false}, {"ContentTopPosition", 2500}, {"ContentLeftPosition", 5000},
                          {"AutoPositionReturn", false}, {"ReturnTopPosition", 200}, {"ReturnLeftPosition", 300}});
    const QList<PageItem> texts = printedTexts(*doc, 0);
    // QPoint takes left before top, the reverse of the order in which the members are listed
    // above.
    EXPECT_EQ(itemWith(texts, "Ann Ash").rect.topLeft(), QPoint(5000, 2500));
    EXPECT_EQ(itemWith(texts, "The Hosts").rect.topLeft(), QPoint(300, 200));
}

TEST_F(EnvelopesTest, TurnedEnvelopeRotatesBothTextsAndSwapsTheFixedOffsets)
{
    auto doc = envelopes({{"TextAngle", 90}, {"AutoPositionContent", false}, {"ContentTopPosition", 2500},
                          {"ContentLeftPosition", 5000}, {"AutoPositionReturn", false}, {"ReturnTopPosition", 200},
                          {"ReturnLeftPosition", 300}});
    const QList<PageItem> texts = printedTexts(*doc, 0);
    const PageItem& to = itemWith(texts, "Ann Ash");
    const PageItem& from = itemWith(texts, "The Hosts");
    EXPECT_EQ(to.angle, 900);
    EXPECT_EQ(from.angle, 900);
    // For a turned text the measured width becomes the height of its box, which is why it is used
    // for the top below.
    const int a = measureText(font("Liberation Sans", 12), "Ann Ash\n1 Oak St").width();
    const int w = measureText(font("Liberation Serif", 16, true), "The Hosts\n1 Elm St").width() + 500;
    // 5000 up from the foot the address would start above the envelope: it starts at its edge.
    ASSERT_LT(5940 - 5000 - a, 180);
    EXPECT_EQ(to.rect.topLeft(), QPoint(2500, 180));
    // Turned, the top position counts from the left edge and the left position upwards from the
    // foot. The box ends 300 above the foot and reaches w upwards from there.
    EXPECT_EQ(from.rect.topLeft(), QPoint(200, 5940 - 300 - w));

    const QString pdf = dataFolder() + "/envelopes.pdf";
    // Turned text must stay readable as text in the PDF and not become a mere drawing.
    doc->exportTo(ExportFormat::Pdf, {pdf});
    EXPECT_TRUE(pdfText(pdf).contains("Ann Ash")) << pdfText(pdf).toStdString();
}

TEST_F(EnvelopesTest, TurnedAutomaticAddressStandsAcrossTheMiddle)
{
    auto doc = envelopes({{"TextAngle", 90}});
    const QList<PageItem> texts = printedTexts(*doc, 0);
    const PageItem& to = itemWith(texts, "Ann Ash");
    const int a = measureText(font("Liberation Sans", 12), "Ann Ash\n1 Oak St").width();
    EXPECT_EQ(to.angle, 900);
    // The box starts at the middle, 6840, and extends to the right; from top to bottom it is
    // centred by its length.
    EXPECT_EQ(to.rect.left(), 13680 / 2);
    EXPECT_EQ(to.rect.top(), even(5940 / 2.0 - a / 2.0));
    EXPECT_EQ(to.hAlign, HAlign::Centre);
}

// Turned a quarter, each text is drawn inside its own box on the rendered envelope: the
// return address along the left edge, the address right of the middle.
struct TurnedCase {
    // Becomes the suffix of the test name, so it must be unique and made of letters and digits.
    const char* name;
    QVariantMap changes;
};

// Takes the setup and envelopes() from the fixture and its case from the parameter.
class TurnedEnvelopeInk : public EnvelopesTest, public ::testing::WithParamInterface<TurnedCase> {};

TEST_P(TurnedEnvelopeInk, EachTextInksItsOwnBox)
{
    QVariantMap changes = GetParam().changes;
    changes.insert("TextAngle", 90);
    auto doc = envelopes(changes);
    ASSERT_EQ(doc->pageCount(), 2);
    // Both texts of each envelope have to be counted, the address and the return address.
    for (int page = 0; page < 2; ++page) EXPECT_EQ(expectTurnedTextsInTheirBoxes(*doc, page), 2) << page;
}

INSTANTIATE_TEST_SUITE_P(Positions, TurnedEnvelopeInk,
                         ::testing::Values(TurnedCase{"Automatic", {}},
                                           TurnedCase{"Fixed",
                                                      {{"AutoPositionContent", false}, {"ContentTopPosition", 2500},
                                                       {"ContentLeftPosition", 5000}, {"AutoPositionReturn", false},
                                                       {"ReturnTopPosition", 200}, {"ReturnLeftPosition", 300}}},
                                           TurnedCase{"RightAligned", {{"LAlignment", 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The words of each exported envelope: every word of its address and return address is on its
// page, inside the page, and the rendered page has no ink at its very edges (nothing cut there).
void expectEveryAddressWhollyOnItsEnvelope(const IReportDocument& doc, const QString& pdf)
{
    doc.exportTo(ExportFormat::Pdf, ExportTarget{pdf});
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ReportPage& page = doc.page(p);
        // The PDF is measured in points, so twips are divided by 20: 13680 x 5940 gives 684 x 297.
        const QRectF paper(0, 0, page.widthTwips / 20.0, page.heightTwips / 20.0);
        // PDF pages count from 1, document pages from 0.
        const QList<tavrin::test::PdfWord> words = tavrin::test::pdfWords(pdf, p + 1);
        // A turned text that wraps may break a word at its hyphen: words are compared in pieces.
        static const QRegularExpression gap(QStringLiteral("[\\s-]+"));
        QStringList found;
        for (const auto& w : words) {
            found << w.text.split(gap, Qt::SkipEmptyParts);
            // Half a point is allowed on each side for rounding.
            EXPECT_TRUE(paper.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
                << "page " << p + 1 << ": \"" << w.text.toStdString() << "\" at " << w.box.left() << "," << w.box.top()
                << " - " << w.box.right() << "," << w.box.bottom() << " pt, off its " << paper.width() << " x "
                << paper.height() << " pt envelope";
        }
        for (const PageItem& it : page.items) {
            if (it.kind != PageItem::Kind::Text) continue;
            for (const QString& word : it.text.split(gap, Qt::SkipEmptyParts)) {
                // Each match is taken out of found, so a word that occurs twice in the texts, such
                // as a town in both addresses, must also be printed twice.
                EXPECT_TRUE(found.removeOne(word)) << "page " << p + 1 << ": \"" << word.toStdString() << "\" of \""
                                                   << it.text.toStdString() << "\" is not on the envelope";
            }
        }
        const tavrin::test::PageInk ink(pdf, p + 1);
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_TRUE(ink.ok());
        const qreal w = ink.size().width(), h = ink.size().height();
        // Four strips along the edges, each 2 units of the rendered page deep. Ink there would
        // mean a text runs up to the edge, even if its words can still be extracted.
        for (const QRectF& edge : {QRectF(0, 0, w, 2), QRectF(0, h - 2, w, 2), QRectF(0, 0, 2, h), QRectF(w - 2, 0, 2, h)})
            EXPECT_TRUE(ink.blank(edge)) << "page " << p + 1 << ": ink at the edge " << edge.left() << "," << edge.top();
    }
}

// An envelope of a size the printer lists is laid out on that size in the setup's orientation,
// one envelope a page, as a custom size is on its own width and height.
struct PaperCase {
    const char* name;
    int paperSize;      // 256 custom
    // 1 is upright and 2 is sideways for a listed size. A custom size is not turned by it: 9000 x
    // 6480 stored with 1 stays wide.
    int orientation;
    QSize stored;       // twips, as the page setup stores them (a listed size turned for landscape): the page
};

class EnvelopePaper : public EnvelopesTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(EnvelopePaper, OneEnvelopeAPageOnTheEnvelopesSizeAndOrientation)
{
    const PaperCase& c = GetParam();
    // These four join the two marked rows from SetUp(), which makes the six pages expected below.
    for (int i = 0; i < 4; ++i)
        sheets->envelopeRow(setup, QStringLiteral("d%1").arg(i), QStringLiteral("Guest %1\r\n%1 Long Street\r\nSpringfield, IL 62704").arg(i));
    // Width and Height follow the paper, so that one envelope fills the whole page.
    auto doc = envelopes({{"PaperSize", c.paperSize}, {"Orientation", c.orientation}, {"PaperWidth", c.stored.width()},
                          {"PaperHeight", c.stored.height()}, {"Width", c.stored.width()}, {"Height", c.stored.height()}});
    ASSERT_EQ(doc->pageCount(), 6);
    for (int p = 0; p < doc->pageCount(); ++p) {   // within a point: sizes are defined in millimetres or inches
        EXPECT_NEAR(doc->page(p).widthTwips, c.stored.width(), 20) << p;
        EXPECT_NEAR(doc->page(p).heightTwips, c.stored.height(), 20) << p;
    }
    expectEveryAddressWhollyOnItsEnvelope(*doc, dataFolder() + "/paper.pdf");
}

// The listed sizes are given in twips: No. 10 is 4.125 x 9.5 inches, or 5940 x 13680; DL is 110 x
// 220 mm, or about 6236 x 12472; Monarch is 3.875 x 7.5 inches, or 5580 x 10800. The landscape
// cases swap the two sides.
INSTANTIATE_TEST_SUITE_P(
    Sizes, EnvelopePaper,
    ::testing::Values(PaperCase{"Number10Landscape", 20, 2, {13680, 5940}},
                      PaperCase{"Number10Portrait", 20, 1, {5940, 13680}},
                      PaperCase{"DLLandscape", 27, 2, {12472, 6236}},
                      PaperCase{"DLPortrait", 27, 1, {6236, 12472}},
                      PaperCase{"MonarchLandscape", 37, 2, {10800, 5580}},
                      PaperCase{"CustomWide", 256, 2, {13680, 5940}},
                      PaperCase{"CustomTall", 256, 1, {5940, 13680}},
                      PaperCase{"CustomWideStoredPortrait", 256, 1, {9000, 6480}}),
    [](const auto& info) { return std::string(info.param.name); });

// The generator's households with their texts lengthened, and six-line addresses: every
// address, level or turned, placed by itself or at a given position, lies wholly on its envelope.
struct LongAddressCase {
    const char* name;
    int paperSize;
    QSize stored;
    int textAngle;
    // Applied last, so it can replace members that the test sets for every case.
    QVariantMap more;
};

class LongAddresses : public EnvelopesTest, public ::testing::WithParamInterface<LongAddressCase> {
protected:
    // The generated database's folder, made once for every case.
    static QString generated()
    {
        // Static, so the folder lasts until the program ends and serves each case that follows.
        static QTemporaryDir dir;
        // The initialiser runs on the first call only, so the costly generation is not repeated.
        // The connection lives inside the lambda and is gone before a test opens its own.
        static const bool made = [] {
            tavrin::test::generateDatabase(dir.path(), 60, 2049);
            CDBConnection db(dir.path());
            tavrin::test::lengthenTexts(db);
            return true;
        }();
        return made ? dir.path() : QString();
    }
};

TEST_P(LongAddresses, StayWhollyOnTheirEnvelopes)
{
    const LongAddressCase& c = GetParam();
    CDBConnection source(generated());
    int n = 0;
    // Picks addresses by a phrase expected in the lengthened texts, 24 at most and in a fixed
    // order.
    for (const QSqlRecord& r : source.select("SELECT FormalLabel FROM PartyDetails WHERE FormalLabel LIKE '%Springfield and%' "
                                             "ORDER BY PartyGroupID LIMIT 24"))
        sheets->envelopeRow(setup, QStringLiteral("g%1").arg(++n, 3, 10, QLatin1Char('0')), r.value(0));
    // Guards against a query that finds next to nothing and lets the test pass without long texts.
    ASSERT_GE(n, 10) << "too few lengthened households";
    for (int i = 1; i <= 6; ++i) sheets->envelopeRow(setup, QStringLiteral("s%1").arg(i), tavrin::test::sixLineAddress(i));
    // The orientation follows from the stored size: 13680 x 5940 gives 2 and 5940 x 13680 gives 1.
    // The larger font and the long return address leave the address less room.
    QVariantMap changes{{"PaperSize", c.paperSize}, {"Orientation", c.stored.width() > c.stored.height() ? 2 : 1},
                        {"PaperWidth", c.stored.width()}, {"PaperHeight", c.stored.height()}, {"TextAngle", c.textAngle},
                        {"FontSize", 14}, {"ReturnAddress", "The Montgomery-Whitfield Family of Greater Springfield\r\n"
                                                            "1200 North Lakeshore Boulevard, Apartment 12B\r\nSpringfield, IL 62704"}};
    for (auto it = c.more.cbegin(); it != c.more.cend(); ++it) changes[it.key()] = it.value();
    auto doc = envelopes(changes);
    // The n long addresses, the six of six lines and the two marked rows from SetUp(): with n = 24
    // that makes 32 pages.
    ASSERT_EQ(doc->pageCount(), n + 8);
    expectEveryAddressWhollyOnItsEnvelope(*doc, dataFolder() + "/long.pdf");
}

// On a tall envelope turned text runs along the 13680 side; in WideTurned it has only 5940 to run
// along, so long lines have the least room there.
INSTANTIATE_TEST_SUITE_P(
    Envelopes, LongAddresses,
    ::testing::Values(LongAddressCase{"TallTurned", 256, {5940, 13680}, 90, {}},
                      LongAddressCase{"ListedTallTurned", 20, {5940, 13680}, 90, {}},
                      LongAddressCase{"TallTurnedRightAligned", 256, {5940, 13680}, 90, {{"LAlignment", 1}}},
                      LongAddressCase{"TallTurnedAtAPosition", 256, {5940, 13680}, 90,
                                      {{"AutoPositionContent", false}, {"ContentTopPosition", 3600},
                                       {"ContentLeftPosition", 5000}, {"AutoPositionReturn", false},
                                       {"ReturnTopPosition", 300}, {"ReturnLeftPosition", 300}}},
                      LongAddressCase{"WideLevel", 256, {13680, 5940}, 0, {}},
                      LongAddressCase{"ListedWideLevel", 20, {13680, 5940}, 0, {}},
                      LongAddressCase{"WideTurned", 256, {13680, 5940}, 90, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
