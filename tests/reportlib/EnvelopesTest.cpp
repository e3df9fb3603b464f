#include "RecordingPrinting.h"
#include "SheetFixtures.h"
#include "SheetQueries.h"
#include "TestEnvironment.h"
#include "TextMeasure.h"
#include "TurnedTextInk.h"

#include <QPageSize>
#include <QSqlRecord>
#include <cmath>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

int even(double v) { return int(std::nearbyint(v)); }

// Envelope setups with the stored defaults (13680 x 5940), put as the envelope screen puts them.
class EnvelopesTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        sheets = std::make_unique<SheetFixtures>(db());
        setup = sheets->envelopeSetup();
        sheets->envelopeRow(setup, "b", "Mr. and Mrs. Bo Lee\r\n\r\n7 Elm St\r\nSpringfield, IL 62704");
        sheets->envelopeRow(setup, "a", "Ann Ash\r\n1 Oak St");
        sheets->envelopeRow(setup, "c", "Not marked", false);
    }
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
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.at(0).startsWith("Ann Ash"));
}

TEST_F(EnvelopesTest, AutomaticAddressIsCentredWithTheReturnAddressInTheCorner)
{
    auto doc = envelopes();
    ASSERT_EQ(doc->pageCount(), 2);   // one envelope per page
    const QList<PageItem> texts = printedTexts(*doc, 1);
    const QString address = "Mr. and Mrs. Bo Lee\n7 Elm St\nSpringfield, IL 62704";
    const PageItem& to = itemWith(texts, "Mr. and");
    EXPECT_EQ(to.text, address);
    const int a = measureText(font("Liberation Sans", 12), address).width();
    const int t = measureText(font("Liberation Sans", 12), "T").height();
    EXPECT_EQ(to.rect.left(), even(13680 / 2.0 - a / 2.0));
    EXPECT_EQ(to.rect.top(), even(5940 / 2.0 - t));
    EXPECT_EQ(to.angle, 0);
    const PageItem& from = itemWith(texts, "The Hosts");
    EXPECT_EQ(from.text, "The Hosts\n1 Elm St");
    EXPECT_EQ(from.rect.topLeft(), QPoint(360, 360));
    EXPECT_EQ(from.rect.width(), measureText(font("Liberation Serif", 16, true), "The Hosts\r\n1 Elm St").width() + 500);
    EXPECT_EQ(from.fore, QColor(255, 0, 0));
    EXPECT_EQ(doc->page(0).widthTwips, 13680);
    EXPECT_EQ(doc->page(0).heightTwips, 5940);
    EXPECT_EQ(doc->printer().deviceName, "Office");
    EXPECT_EQ(doc->printer().paperSize, 256);
}

TEST_F(EnvelopesTest, ReturnAddressOfBlanksPrintsNone)
{
    auto doc = envelopes({{"ReturnAddress", "   "}});
    for (int p = 0; p < doc->pageCount(); ++p) EXPECT_EQ(printedTexts(*doc, p).size(), 1);
}

TEST_F(EnvelopesTest, PrinterPaperCodeGivesThePrintersPaper)
{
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
    const int a = measureText(font("Liberation Sans", 12), "Ann Ash\n1 Oak St").width();
    const int w = measureText(font("Liberation Serif", 16, true), "The Hosts\n1 Elm St").width() + 500;
    EXPECT_EQ(to.rect.topLeft(), QPoint(2500, 5940 - 5000 - a));
    EXPECT_EQ(from.rect.topLeft(), QPoint(200, 5940 - 300 - w));

    const QString pdf = dataFolder() + "/envelopes.pdf";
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
    EXPECT_EQ(to.rect.left(), 13680 / 2);
    EXPECT_EQ(to.rect.top(), even(5940 / 2.0 - a / 2.0));
    EXPECT_EQ(to.hAlign, HAlign::Centre);
}

// Turned a quarter, each text is drawn inside its own box on the rendered envelope: the
// return address along the left edge, the address right of the middle.
struct TurnedCase {
    const char* name;
    QVariantMap changes;
};

class TurnedEnvelopeInk : public EnvelopesTest, public ::testing::WithParamInterface<TurnedCase> {};

TEST_P(TurnedEnvelopeInk, EachTextInksItsOwnBox)
{
    QVariantMap changes = GetParam().changes;
    changes.insert("TextAngle", 90);
    auto doc = envelopes(changes);
    ASSERT_EQ(doc->pageCount(), 2);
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

} // namespace
