/*
 * Pins down how the ruler changes page margins and tab stops, with positions in twips from the
 * left edge of the page. The ruler tests work on a plain RulerParagraph value: ParagraphRuler
 * takes one and returns a changed one, so no document is needed. The file tests go the longer way,
 * from RTF into a document, out through RtfWriter and back through RtfReader, then read the
 * ruler's view again. The last group moves a real document's margins through PageStep, with
 * UndoKinds naming the undo steps, and follows the move through undo and redo.
 */
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "RulerModel.h"
#include "UndoKinds.h"

#include <QTextBlock>
#include <QTextFrame>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// Letter page 12240 wide, margins 1440 and 1800: the text runs 1440..10440, the paragraph
// indented 720 with a tab stop at 4320.
RulerParagraph letterParagraph()
{
    // Area and margins coincide here, as for a paragraph outside a table. The right-hand values
    // are places on the page and not widths, so the margin of 1800 is stored as 10440.
    RulerParagraph p;
    p.pageWidth = 12240;
    p.marginLeft = p.areaLeft = 1440;
    p.marginRight = p.areaRight = 12240 - 1800;
    p.leftIndent = p.firstLine = 1440 + 720;
    p.rightIndent = p.areaRight;
    p.tabs = {QTextOption::Tab(4320, QTextOption::LeftTab)};
    return p;
}

// The expected values include those that should stay put. One leftIndent serves for the first line
// too, since both start at 2160 and have to move by the same amount.
struct MarginCase {
    const char* name;
    RulerMarker marker;
    int position;
    int marginLeft, marginRight;
    int leftIndent, rightIndent, tab;
};

class RulerMarginMoveTest : public ::testing::TestWithParam<MarginCase> {};

TEST_P(RulerMarginMoveTest, MarginEdgesStayOnThePageAndKeepTheTextWidth)
{
    const MarginCase& c = GetParam();
    const RulerParagraph moved = ParagraphRuler::moved(letterParagraph(), c.marker, c.position);
    EXPECT_EQ(moved.marginLeft, c.marginLeft);
    EXPECT_EQ(moved.marginRight, c.marginRight);
    EXPECT_EQ(moved.leftIndent, c.leftIndent);
    EXPECT_EQ(moved.firstLine, c.leftIndent);
    EXPECT_EQ(moved.rightIndent, c.rightIndent);
    ASSERT_EQ(moved.tabs.size(), 1);
    // Tab positions are floating point in Qt, so they are rounded before being compared with whole
    // twips.
    EXPECT_EQ(qRound(moved.tabs[0].position), c.tab);
    EXPECT_EQ(moved.areaLeft, moved.marginLeft);
    EXPECT_EQ(moved.areaRight, moved.marginRight);
}

constexpr int kMinWidth = ParagraphRuler::kMinPageTextWidth;

// The left margin shifts indents and tabs by the distance it really moved, after clamping: -300
// becomes 0, a shift of -1440, so the indent goes from 2160 to 720 and the tab from 4320 to 2880.
// The right margin takes the right indent along and leaves the tab at 4320. Both margins stop
// kMinWidth short of the opposite one.
INSTANTIATE_TEST_SUITE_P(
    Margins, RulerMarginMoveTest,
    ::testing::Values(
        MarginCase{"LeftTakesTheIndentsAndTabsAlong", RulerMarker::LeftMargin, 2160, 2160, 10440, 2880, 10440, 5040},
        MarginCase{"LeftNotOffThePage", RulerMarker::LeftMargin, -300, 0, 10440, 720, 10440, 2880},
        MarginCase{"LeftShortOfTheRightMargin", RulerMarker::LeftMargin, 11000, 10440 - kMinWidth, 10440,
                   10440 - kMinWidth + 720, 10440, 10440 - kMinWidth + 2880},
        MarginCase{"RightTakesTheRightIndentAlong", RulerMarker::RightMargin, 9000, 1440, 9000, 2160, 9000, 4320},
        MarginCase{"RightNotOffThePage", RulerMarker::RightMargin, 13000, 1440, 12240, 2160, 12240, 4320},
        MarginCase{"RightShortOfTheLeftMargin", RulerMarker::RightMargin, 1500, 1440, 1440 + kMinWidth, 2160,
                   1440 + kMinWidth, 4320}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RulerMarginTest, InATableCellOnlyTheMarginMoves)
{
    RulerParagraph cell = letterParagraph();
    // An area that starts at 6000 while the margin is at 1440 is how a cell looks to the ruler.
    // The 720 twips the margin moves must not be added to the area or the indent.
    cell.areaLeft = 6000;
    cell.leftIndent = cell.firstLine = 6000;
    cell.tabs.clear();
    const RulerParagraph moved = ParagraphRuler::moved(cell, RulerMarker::LeftMargin, 2160);
    EXPECT_EQ(moved.marginLeft, 2160);
    EXPECT_EQ(moved.areaLeft, 6000);
    EXPECT_EQ(moved.leftIndent, 6000);
}

struct MarginSnapCase {
    const char* name;
    RulerScale::Unit unit;
    RulerMarker marker;
    int position;
    int snapped;
};

class RulerMarginSnapTest : public ::testing::TestWithParam<MarginSnapCase> {};

// Margins are whole ticks wide, counted from their own page edge; other markers count from
// the left margin (1440 on a page 12240 wide; metric page 11906).
TEST_P(RulerMarginSnapTest, MarginsSnapFromTheirOwnPageEdge)
{
    const MarginSnapCase& c = GetParam();
    RulerParagraph p = letterParagraph();
    if (c.unit == RulerScale::Metric)
        p.pageWidth = 11906;
    EXPECT_EQ(RulerScale(c.unit).snap(c.position, ParagraphRuler::snapOrigin(p, c.marker)), c.snapped);
}

// An eighth of an inch is 180 twips, so 1000 is 5.56 ticks and goes to 6, or 1080. A millimetre is
// 56.7 twips, so 1150 goes to 20 ticks, or 1134. The inch page is 68 whole eighths wide, which
// gives its right margin the same answer from either edge. The metric case tells the edges apart:
// 10756 counted from the left would land on 10773 instead of 10772.
INSTANTIATE_TEST_SUITE_P(
    Scales, RulerMarginSnapTest,
    ::testing::Values(MarginSnapCase{"LeftMarginInEighths", RulerScale::Inches, RulerMarker::LeftMargin, 1000, 1080},
                      MarginSnapCase{"RightMarginInEighthsFromTheRightEdge", RulerScale::Inches,
                                     RulerMarker::RightMargin, 12240 - 1000, 12240 - 1080},
                      MarginSnapCase{"LeftMarginInMillimetres", RulerScale::Metric, RulerMarker::LeftMargin, 1150,
                                     1134},
                      MarginSnapCase{"RightMarginInMillimetresFromTheRightEdge", RulerScale::Metric,
                                     RulerMarker::RightMargin, 11906 - 1150, 11906 - 1134},
                      MarginSnapCase{"IndentFromTheLeftMargin", RulerScale::Inches, RulerMarker::LeftIndent, 1440 + 1000,
                                     1440 + 1080}),
    [](const auto& info) { return std::string(info.param.name); });

struct TabKindCase {
    const char* name;
    QTextOption::TabType kind;
    QTextOption::TabType next;
    const char* caption;
};

class RulerTabKindTest : public ::testing::TestWithParam<TabKindCase> {};

TEST_P(RulerTabKindTest, TheSelectorCyclesLeftCentreRightDecimal)
{
    const TabKindCase& c = GetParam();
    EXPECT_EQ(RulerTabKind::next(c.kind), c.next);
    EXPECT_EQ(RulerTabKind::name(c.kind), QString::fromLatin1(c.caption));
    // The sample already has a stop at 4320, so the new one at 5040 comes second and is found at
    // index 1.
    const RulerParagraph p = ParagraphRuler::withTab(letterParagraph(), 5040, c.kind);
    ASSERT_EQ(p.tabs.size(), 2);
    EXPECT_EQ(p.tabs[1].type, c.kind);
    // Qt lines text up on the delimiter of a DelimiterTab, so a decimal tab needs its full stop.
    // The other kinds keep a null QChar; the delimiter takes part when two tabs are compared, so a
    // stray one would make equal stops differ.
    EXPECT_EQ(p.tabs[1].delimiter, c.kind == QTextOption::DelimiterTab ? QChar(u'.') : QChar());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RulerTabKindTest,
    ::testing::Values(TabKindCase{"Left", QTextOption::LeftTab, QTextOption::CenterTab, "Left Tab"},
                      TabKindCase{"Centre", QTextOption::CenterTab, QTextOption::RightTab, "Centre Tab"},
                      TabKindCase{"Right", QTextOption::RightTab, QTextOption::DelimiterTab, "Right Tab"},
                      TabKindCase{"Decimal", QTextOption::DelimiterTab, QTextOption::LeftTab, "Decimal Tab"}),
    [](const auto& info) { return std::string(info.param.name); });

std::unique_ptr<QTextDocument> fromRtf(const QByteArray& body)
{
    auto doc = RichDocument::create();
    RtfReader::read("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\paperw12240\\paperh15840"
                    "\\margl1440\\margr1440\\margt1440\\margb1440 " + body + "}",
                    *doc);
    return doc;
}

TEST(RulerTabKindFileTest, EveryKindOfTabStopSurvivesWritingAndReading)
{
    // In RTF a kind word such as \tqr applies to the \tx after it, and a plain \tx is a left tab.
    // The order of the words is therefore part of what is looked for in the written text.
    auto doc = fromRtf("\\pard\\li360\\tx1440\\tqc\\tx2880\\tqr\\tx5760\\tqdec\\tx7200 a\\tab b\\tab c\\tab 1.5\\par");
    const QString written = QString::fromLatin1(RtfWriter::write(*doc));
    EXPECT_TRUE(written.contains(QStringLiteral("\\tx1440\\tqc\\tx2880\\tqr\\tx5760\\tqdec\\tx7200")))
        << written.toStdString();
    auto back = RichDocument::create();
    RtfReader::read(written.toLatin1(), *back);
    const RulerParagraph p = ParagraphRuler::read(*back, QTextCursor(back.get()));
    ASSERT_EQ(p.tabs.size(), 4);
    // RTF counts tab stops from the left margin and not from the indent of 360, so the ruler shows
    // them at 1440 plus the \tx value.
    const QList<std::pair<int, QTextOption::TabType>> expected{{1440 + 1440, QTextOption::LeftTab},
                                                               {1440 + 2880, QTextOption::CenterTab},
                                                               {1440 + 5760, QTextOption::RightTab},
                                                               {1440 + 7200, QTextOption::DelimiterTab}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(qRound(p.tabs[i].position), expected[i].first) << i;
        EXPECT_EQ(p.tabs[i].type, expected[i].second) << i;
    }
    // What the ruler sets is what the file gives back.
    EXPECT_EQ(p.tabs[3], RulerTabKind::stop(p.tabs[3].position, QTextOption::DelimiterTab));
}

// A tab stop set on the empty line a document ends with, as the ruler sets it there.
TEST(RulerTabKindFileTest, TheEmptyLastLineKeepsItsTabStopsThroughAFile)
{
    auto doc = fromRtf("\\pard One\\par\\pard\\li360\\tqr\\tx5760 }");
    const QTextBlock last = doc->lastBlock();
    ASSERT_EQ(doc->blockCount(), 2);
    ASSERT_EQ(last.blockFormat().tabPositions().size(), 1);
    EXPECT_EQ(last.blockFormat().tabPositions()[0].type, QTextOption::RightTab);
    EXPECT_EQ(last.blockFormat().leftMargin(), 360);
    // The stop was set after the first paragraph had ended and must not spread back to it.
    EXPECT_TRUE(doc->firstBlock().blockFormat().tabPositions().isEmpty());

    auto back = RichDocument::create();
    RtfReader::read(RtfWriter::write(*doc), *back);
    QTextCursor end(back.get());
    end.movePosition(QTextCursor::End);
    const RulerParagraph p = ParagraphRuler::read(*back, end);
    ASSERT_EQ(p.tabs.size(), 1);
    EXPECT_EQ(qRound(p.tabs[0].position), 1440 + 5760);
    EXPECT_EQ(p.tabs[0].type, QTextOption::RightTab);
}

// A document's page margins moved as a step of its undo stack.
class PageStepTest : public ::testing::Test {
protected:
    // The stacks are cleared before UndoKinds is attached, so that loading leaves no step behind
    // and an empty undo stack means the document as loaded.
    void SetUp() override
    {
        doc = fromRtf("\\pard One\\par");
        doc->clearUndoRedoStacks();
        kinds = std::make_unique<UndoKinds>(doc.get());
    }

    // The kind is noted before the margins change, so that the step counts as Formatting. Going
    // back to Input afterwards does not rename the step, as undoCode() still gives Formatting.
    void move(int left, int right, const PageStep::MarginSetter& set)
    {
        kinds->note(UndoKinds::Formatting);
        PageStep::moveMargins(*doc, left, right, set);
        kinds->note(UndoKinds::Input);
    }

    // The left margin as the root frame has it. The page setup is asked for separately, and the
    // two have to agree after the move, the undo and the redo.
    int laidOutLeft() const { return RichDocument::twips(doc->rootFrame()->frameFormat().leftMargin()); }

    // Members are destroyed in reverse order, so kinds, which was given a raw pointer to doc, goes
    // first. Keep doc declared above it.
    std::unique_ptr<QTextDocument> doc;
    std::unique_ptr<UndoKinds> kinds;
};

TEST_F(PageStepTest, MovingTheDocumentsMarginsIsOneFormattingStepThatUndoes)
{
    move(2160, 1080, PageStep::documentMargins(*doc));
    // PageSetup lists width and height, then the left, top, right and bottom margins, so the move
    // shows in the third and fifth values.
    EXPECT_EQ(RichDocument::pageSetup(*doc), (PageSetup{12240, 15840, 2160, 1440, 1080, 1440}));
    EXPECT_EQ(laidOutLeft(), 2160);
    EXPECT_EQ(kinds->undoCode(), UndoKinds::Formatting);

    kinds->undo();
    EXPECT_EQ(RichDocument::pageSetup(*doc), (PageSetup{12240, 15840, 1440, 1440, 1440, 1440}));
    EXPECT_EQ(laidOutLeft(), 1440);
    // One undo emptied the stack, so the page setup and the frame margin changed in a single step.
    EXPECT_FALSE(doc->isUndoAvailable());
    EXPECT_EQ(kinds->redoCode(), 12);

    kinds->redo();
    EXPECT_EQ(RichDocument::pageSetup(*doc), (PageSetup{12240, 15840, 2160, 1440, 1080, 1440}));
    EXPECT_EQ(laidOutLeft(), 2160);
    const QString written = QString::fromLatin1(RtfWriter::write(*doc));
    EXPECT_TRUE(written.contains(QStringLiteral("\\margl2160\\margr1080"))) << written.toStdString();
}

TEST_F(PageStepTest, AGivenSetterIsCalledForTheMoveAndItsUndoAndRedo)
{
    QList<std::pair<int, int>> calls;
    const PageStep::MarginSetter own = PageStep::documentMargins(*doc);
    // Undo and redo call the setter long after moveMargins has returned, so whatever it captures
    // by reference must live as long as the step can be undone. The undo passes the margins from
    // before the move, 1440 and 1440.
    move(720, 1440, [&](int left, int right) {
        calls.append({left, right});
        own(left, right);
    });
    kinds->undo();
    kinds->redo();
    EXPECT_EQ(calls, (QList<std::pair<int, int>>{{720, 1440}, {1440, 1440}, {720, 1440}}));
}

TEST_F(PageStepTest, TheSameMarginsMakeNoStep)
{
    // The document was loaded with 1440 on both sides, so this move asks for what is already
    // there. The setter must not run, and the undo stack must not gain a step that changes
    // nothing.
    int calls = 0;
    move(1440, 1440, [&](int, int) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(kinds->undoCode(), UndoKinds::Nothing);
}

} // namespace
