/*
 * Checks where mailing labels land on their sheet, which rows are printed, and how a run ends when
 * there is nothing to print or a size is wrong. A test adds a label setup and its rows through the
 * sheet fixture, gets a document for a stock, runs it and compares the printed texts and their
 * positions in twips (1440 to the inch, 20 to the point). The row count of a sheet is tested on
 * its own, without a database. The last group prints to a PDF and measures the words there,
 * because text that runs out of its label shows only on the printed page.
 */
#include "PageInk.h"
#include "RecordingPrinting.h"
#include "SheetFixtures.h"
#include "SheetLayout.h"
#include "SheetQueries.h"
#include "TestEnvironment.h"

#include <QDir>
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
        // The fixture takes db(), so it is made here, after the base set-up, and not as a plain
        // member.
        sheets = std::make_unique<SheetFixtures>(db());
    }
    std::unique_ptr<SheetFixtures> sheets;
};

// Each of the rows left out has its own reason: Cy is not marked, and Other belongs to a second
// setup though it shares the lookup "a". Bea goes in before Al, so insertion order would fail.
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
    // Rows go in backwards, so only sorting by lookup can give Label 0 first. The lookups are
    // padded to two digits because they sort as text: "L2" would come after "L10", "L02" does not.
    // Rows 35 to 39 are unmarked, which leaves 30 labels for the first sheet and 5 for the second.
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
        // The text starts 180 twips inside the label's left edge and is that much narrower. For k
        // = 12 the label is in column 1, row 2: left 270 + 3960 + 180 = 4410, top 720 + 2 * 1440 =
        // 3600.
        EXPECT_EQ(it.rect.left(), 270 + 3960 * (onSheet / 10) + 180) << k;
        EXPECT_EQ(it.rect.top(), 720 + 1440 * (onSheet % 10)) << k;
        EXPECT_EQ(it.rect.width(), 3780 - 180);
        EXPECT_EQ(it.vAlign, VAlign::Middle);
    }
    // Letter paper: 8.5 x 1440 = 12240 by 11 x 1440 = 15840 twips.
    EXPECT_EQ(doc->page(0).widthTwips, 12240);
    EXPECT_EQ(doc->page(0).heightTwips, 15840);
}

// The start position counts from 1 as the document takes it, the expected column and row from 0.
// The last four values repeat the geometry of the stock in the same case and must change with it.
struct StartCase {
    const char* name;
    int stock, startRow, startCol;
    int column, row;     // where the first label prints, from 0
    int left, top, pitchX, pitchY;
};

class LabelStartTest : public LabelsTest, public ::testing::WithParamInterface<StartCase> {};

// Labels before the start position are skipped down the columns. Row 3, column 2 of stock 1 skips
// a column of 10 and 2 more, so the first label stands at left 270 + 3960 + 180 = 4410 and top 720
// + 2 * 1440 = 3600.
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

struct RowsCase {
    const char* name;
    double page, top, label, pitch;
    long numberDown;
    int rows;
};

class SheetRowsTest : public ::testing::TestWithParam<RowsCase> {};

// The stock's own number of rows holds unless the paper is too short for it. With 14 rows of 1440
// below a top of 720, ten end at 15120 and an eleventh would end at 16560, past 15840, so 10
// remain. Rounding must not cost a row: 8 * 2105 = 16840 is 2 over the A4 height and still gives
// 8. A count of 0 means as many as fit.
TEST_P(SheetRowsTest, ColumnHasTheStocksRowsThatFitItsPaper)
{
    const RowsCase& c = GetParam();
    EXPECT_EQ(sheet::sheetRows(c.page, c.top, 0, c.label, c.pitch, c.numberDown), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Stocks, SheetRowsTest,
    ::testing::Values(RowsCase{"Letter3x10", 15840, 720, 1440, 1440, 10, 10},
                      RowsCase{"ReturnAddress4x20LeavesTheFootMarginEmpty", 15840, 720, 720, 720, 20, 20},
                      RowsCase{"A4EightRowsAddingUpToThePaper", 16837.8, 0, 2104.72, 2104.72, 8, 8},
                      RowsCase{"A4EightRowsRoundedPastThePaper", 16838, 0, 2105, 2105, 8, 8},
                      RowsCase{"MoreRowsThanThePaperHoldsKeepsThoseThatFit", 15840, 720, 1440, 1440, 14, 10},
                      RowsCase{"NoRowsGivenTakesThoseThatFit", 15840, 1200, 1920, 1920, 0, 7},
                      RowsCase{"OneLabelTheSizeOfThePaper", 15840, 0, 15840, 15840, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Empty lines and lines of blanks are dropped from the printed text only; the last check shows
// that the stored label keeps them. The Null row adds no text, which is why three rows give two
// texts, with the third row's label at position 2.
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

// With ten labels, an extra gap of a single twip between them would put the last one 9 twips too
// low. It must stand at exactly 720 + 9 * 1440 = 13680, still in the first column.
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
    // Set after labelDocument so that it replaces the pitch of the stock. The error must name the
    // member and its value, and the run must leave neither pages nor an override cursor.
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
    // The document is created by name and never run, so this covers only that the members are
    // accepted.
    auto doc = Report().GetNewReport("rptLabels");
    EXPECT_NO_THROW(doc->setMember("Width", 13680));
    EXPECT_NO_THROW(doc->setMember("Height", 5940));
    EXPECT_NO_THROW(doc->setMember("DisplayBorder", 1));
}

// A label line that begins with blanks (a blank, two, a tab, a no-break space, after the line
// break or on the first line) is fitted to its label like any other: on the printed page every
// word stands inside the label, at every size.
struct LeadingBlankCase {
    const char* name;
    const char16_t* label;
    double points;
};

// googletest finds this by argument type and prints the case's name in messages; without it the
// struct would show as raw bytes, pointers included.
inline void PrintTo(const LeadingBlankCase& c, std::ostream* os) { *os << c.name; }

class LeadingBlankTest : public LabelsTest, public ::testing::WithParamInterface<LeadingBlankCase> {};

TEST_P(LeadingBlankTest, LineStaysInsideItsLabel)
{
    const LeadingBlankCase& c = GetParam();
    const QString kept = QDir(dataFolder()).filePath("printed.pdf");
    // Must exist before PrintReport and live until the PDF has been read, hence the named variable
    // that nothing else uses.
    const KeptPrintout printout(kept);
    const qint64 setup = sheets->labelSetup(10);   // 5160: 2 5/8 x 1 in, 3 x 10 on Letter
    sheets->labelRow(setup, "a", QString::fromUtf16(c.label));
    sheets->labelRow(setup, "b", "Next Label");
    auto doc = sheets->labelDocument(databaseFile(), setup, 10);
    doc->setMember("FontSize", c.points);
    ASSERT_TRUE(doc->PrintReport(false));
    // The first label in points: 13.5 to 202.5 across and 36 to 108 down, widened by half a point
    // on each side for rounding.
    const QRectF label = QRectF(270 / 20.0, 720 / 20.0, 3780 / 20.0, 1440 / 20.0).adjusted(-0.5, -0.5, 0.5, 0.5);
    QStringList words;
    for (const tavrin::test::PdfWord& w : tavrin::test::pdfWords(kept, 1)) {
        words << w.text;
        if (w.text != QLatin1String("Next") && w.text != QLatin1String("Label"))
            EXPECT_TRUE(label.contains(w.box)) << w.text.toStdString() << " runs out of its label to " << w.box.right() << " pt";
    }
    // Every case contains this word. Without the check, a page with no words at all would pass the
    // loop above.
    EXPECT_TRUE(words.contains("Smith")) << words.join(' ').toStdString();
}

// The size is pasted into the name, as in "Tab12", because googletest wants each name in a suite
// to be unique. The list ends without a comma, so the macro can stand as an argument of Values;
// five sizes give 25 cases.
#define LEADING_BLANK_ROWS(points)                                                                                       \
    LeadingBlankCase{"Blank" #points, u"The Smith Family\r\n andrew.mcallister-whitfield@example-household-mail.com", points}, \
        LeadingBlankCase{"TwoBlanks" #points, u"The Smith Family\r\n  andrew.mcallister-whitfield@example-household-mail.com", points}, \
        LeadingBlankCase{"Tab" #points, u"The Smith Family\r\n\tandrew.mcallister-whitfield@example-household-mail.com", points}, \
        LeadingBlankCase{"NoBreakSpace" #points, u"The Smith Family\r\n\u00a0andrew.mcallister-whitfield@example-household-mail.com", points}, \
        LeadingBlankCase{"FirstLine" #points, u" The Smith Family andrew.mcallister-whitfield@example-household-mail.com", points}

INSTANTIATE_TEST_SUITE_P(Sizes, LeadingBlankTest,
                         ::testing::Values(LEADING_BLANK_ROWS(8), LEADING_BLANK_ROWS(12), LEADING_BLANK_ROWS(24),
                                           LEADING_BLANK_ROWS(48), LEADING_BLANK_ROWS(72)),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
