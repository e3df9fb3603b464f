#include "SheetFixtures.h"
#include "SheetLayout.h"
#include "SheetQueries.h"
#include "TestEnvironment.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

class LabelsTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        sheets = std::make_unique<SheetFixtures>(db());
    }
    std::unique_ptr<SheetFixtures> sheets;
};

TEST_F(LabelsTest, StatementTakesTheMarkedRowsOfItsSetupInLookupOrder)
{
    const qint64 setup = sheets->labelSetup(), other = sheets->labelSetup(14);
    sheets->labelRow(setup, "b", "Bea");
    sheets->labelRow(setup, "a", "Al");
    sheets->labelRow(setup, "c", "Cy", false);
    sheets->labelRow(other, "a", "Other");
    EXPECT_EQ(statementRows(db(), SheetQueries::labels(setup)), QStringList({"Al", "Bea"}));
}

// Stock 1: 3 x 10 on Letter, 3780 x 1440, pitch 3960 x 1440, margins 270 and 720.
TEST_F(LabelsTest, LabelsFillDownThenAcrossAtTheStockPitch)
{
    const qint64 setup = sheets->labelSetup();
    for (int k = 39; k >= 0; --k) sheets->labelRow(setup, QStringLiteral("L%1").arg(k, 2, 10, QLatin1Char('0')),
                                                    QStringLiteral("Label %1").arg(k), k < 35);
    auto doc = sheets->labelDocument(databaseFile(), setup, 1);
    doc->Run();
    ASSERT_EQ(doc->pageCount(), 2);
    const QList<PageItem> first = printedTexts(*doc, 0), second = printedTexts(*doc, 1);
    ASSERT_EQ(first.size(), 30);
    ASSERT_EQ(second.size(), 5);
    for (int k = 0; k < 35; ++k) {
        const PageItem& it = k < 30 ? first.at(k) : second.at(k - 30);
        const int onSheet = k % 30;
        EXPECT_EQ(it.text, QStringLiteral("Label %1").arg(k));
        EXPECT_EQ(it.rect.left(), 270 + 3960 * (onSheet / 10) + 180) << k;
        EXPECT_EQ(it.rect.top(), 720 + 1440 * (onSheet % 10)) << k;
        EXPECT_EQ(it.rect.width(), 3780 - 180);
        EXPECT_EQ(it.vAlign, VAlign::Middle);
    }
    EXPECT_EQ(doc->page(0).widthTwips, 12240);
    EXPECT_EQ(doc->page(0).heightTwips, 15840);
}

struct StartCase {
    const char* name;
    int stock, startRow, startCol;
    int column, row;     // where the first label prints, from 0
    int left, top, pitchX, pitchY;
};

class LabelStartTest : public LabelsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LabelStartTest, FirstLabelPrintsAtTheStartPosition)
{
    const StartCase& c = GetParam();
    const qint64 setup = sheets->labelSetup(c.stock);
    sheets->labelRow(setup, "a", "First");
    sheets->labelRow(setup, "b", "Second");
    auto doc = sheets->labelDocument(databaseFile(), setup, c.stock, c.startRow, c.startCol);
    doc->Run();
    ASSERT_EQ(doc->pageCount(), 1);
    const QList<PageItem> texts = printedTexts(*doc, 0);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.at(0).text, "First");
    EXPECT_EQ(texts.at(0).rect.topLeft(), QPoint(c.left + c.pitchX * c.column + 180, c.top + c.pitchY * c.row));
}

INSTANTIATE_TEST_SUITE_P(Sheets, LabelStartTest,
                         ::testing::Values(StartCase{"Stock1Row1Col1SkipsNothing", 1, 1, 1, 0, 0, 270, 720, 3960, 1440},
                                           StartCase{"Stock1Row3Col2Skips12", 1, 3, 2, 1, 2, 270, 720, 3960, 1440},
                                           StartCase{"Stock14Col2StartsAtTheTopOfColumn2", 14, 1, 2, 1, 0, 225, 1200, 6030, 1920},
                                           StartCase{"Stock14Row7IsTheLastOfTheColumn", 14, 7, 1, 0, 6, 225, 1200, 6030, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelsTest, ColumnHoldsTheLabelsThatFitAboveThePageFoot)
{
    EXPECT_EQ(sheet::labelsPerColumn(15840, 720, 0, 1440, 1440), 10);
    EXPECT_EQ(sheet::labelsPerColumn(15840, 1200, 0, 1920, 1920), 7);
    EXPECT_EQ(sheet::labelsPerColumn(15840, 0, 0, 15840, 15840), 1);
}

TEST_F(LabelsTest, BlankLinesOfAnAddressLeaveNoGapAndNullPrintsEmpty)
{
    const qint64 setup = sheets->labelSetup();
    sheets->labelRow(setup, "a", "\r\nJohn Smith\r\n  \r\n12 Oak St");
    sheets->labelRow(setup, "b", QVariant());
    sheets->labelRow(setup, "c", "Ann Lee");
    auto doc = sheets->labelDocument(databaseFile(), setup, 1);
    doc->Run();
    const QList<PageItem> texts = printedTexts(*doc, 0);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.at(0).text, "John Smith\n12 Oak St");
    EXPECT_EQ(texts.at(1).rect.top(), 720 + 2 * 1440);   // the Null label took its position
    EXPECT_EQ(db().scalar("SELECT Label FROM LabelText WHERE Lookup = 'a'").toString(), "\r\nJohn Smith\r\n  \r\n12 Oak St");
}

TEST_F(LabelsTest, PitchEqualToHeightLeavesNoCreepingGap)
{
    const qint64 setup = sheets->labelSetup();
    for (int k = 0; k < 10; ++k) sheets->labelRow(setup, QString::number(k), QStringLiteral("L%1").arg(k));
    auto doc = sheets->labelDocument(databaseFile(), setup, 1);
    doc->Run();
    EXPECT_EQ(printedTexts(*doc, 0).last().rect.top(), 720 + 9 * 1440);
    EXPECT_EQ(printedTexts(*doc, 0).last().rect.left(), 270 + 180);
}

TEST_F(LabelsTest, NoMarkedRowTellsTheUserAndPrintsNothing)
{
    const qint64 setup = sheets->labelSetup();
    sheets->labelRow(setup, "a", "Unmarked", false);
    auto doc = sheets->labelDocument(databaseFile(), setup, 1);
    doc->Run();
    EXPECT_EQ(doc->pageCount(), 0);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.at(0).kind, "message");
    EXPECT_EQ(promptStandIn.calls.at(0).text, "You have not selected any guests.");
    EXPECT_EQ(promptStandIn.calls.at(0).title, "Tavrin");
    EXPECT_EQ(promptStandIn.calls.at(0).icon, MsgIcon::Information);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LabelsTest, VerticalPitchOfZeroEndsTheRunWithItsError)
{
    const qint64 setup = sheets->labelSetup();
    sheets->labelRow(setup, "a", "Ann Lee");
    auto doc = sheets->labelDocument(databaseFile(), setup, 1);
    doc->setMember("VPitch", 0);
    try {
        doc->Run();
        FAIL() << "the run went on";
    } catch (const ReportError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("VPitch 0")) << e.what();
    }
    EXPECT_EQ(doc->pageCount(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LabelsTest, SizeMembersOfTheEnvelopeScreenAreTakenAndIgnored)
{
    auto doc = Report().GetNewReport("rptLabels");
    EXPECT_NO_THROW(doc->setMember("Width", 13680));
    EXPECT_NO_THROW(doc->setMember("Height", 5940));
    EXPECT_NO_THROW(doc->setMember("DisplayBorder", 1));
}

} // namespace
