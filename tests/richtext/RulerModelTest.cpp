/*
 * Checks the ruler's arithmetic and its way into a document and back. ParagraphRuler::read turns a
 * paragraph's indents and tab stops into twips from the left edge of the page, its editing
 * functions return a changed copy of that value, and apply writes the copy to the selected
 * paragraphs. The apply tests follow that round, since apply hands the selection just the values
 * that were changed. What reached the document is then read from its block formats, from the
 * written RTF or from a second document that loads it.
 */
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "RulerModel.h"
#include "UndoKinds.h"

#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

struct SnapCase {
    const char* name;
    RulerScale::Unit unit;
    int twips;
    int origin;
    int snapped;
};

class RulerSnapTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(RulerSnapTest, PositionsSnapToTheNearestTickFromTheMargin)
{
    const SnapCase& c = GetParam();
    EXPECT_EQ(RulerScale(c.unit).snap(c.twips, c.origin), c.snapped);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, RulerSnapTest,
    ::testing::Values(SnapCase{"InchEighth", RulerScale::Inches, 1000, 0, 1080},
                      SnapCase{"InchFromMargin", RulerScale::Inches, 2000, 1440, 1980},
                      SnapCase{"InchLeftOfMargin", RulerScale::Inches, 1300, 1440, 1260},
                      SnapCase{"Millimetre", RulerScale::Metric, 580, 0, 567},
                      SnapCase{"MillimetreFromMargin", RulerScale::Metric, 1440 + 1134 + 20, 1440, 1440 + 1134},
                      SnapCase{"CentimetreFromOddMargin", RulerScale::Metric, 900 + 567, 900, 900 + 567}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RulerScaleTest, UnitsOfMeasureOneIsMetricAnyOtherInches)
{
    EXPECT_EQ(RulerScale::forUnitsOfMeasure(1), RulerScale::Metric);
    EXPECT_EQ(RulerScale::forUnitsOfMeasure(0), RulerScale::Inches);
    // Checking 2 as well as 0 shows that inches is the fallback and not the meaning of one value.
    EXPECT_EQ(RulerScale::forUnitsOfMeasure(2), RulerScale::Inches);
    // A centimetre is 567 twips to the nearest twip. Eight divisions of an inch of 1440 twips give
    // the tick of 180 in the snap cases.
    EXPECT_EQ(RulerScale(RulerScale::Metric).majorTwips(), 567);
    EXPECT_EQ(RulerScale(RulerScale::Inches).minorDivisions(), 8);
}

// The left margin is 1800 and the right 1440, unequal so that a mix-up of the two sides shows in
// the numbers. The text runs from 1800 to 10800 on the page. The RTF is turned into Latin-1, so
// the body must keep to characters found there.
std::unique_ptr<QTextDocument> fromRtf(const QString& body)
{
    auto doc = RichDocument::create();
    RtfReader::read(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\paperw12240\\paperh15840"
                                   "\\margl1800\\margr1440\\margt1440\\margb1440 %1}").arg(body).toLatin1(),
                    *doc);
    return doc;
}

// A cursor at the start of the block, counted from 0. The number has to name a block the document
// has.
QTextCursor at(QTextDocument& doc, int block)
{
    return QTextCursor(doc.findBlockByNumber(block));
}

// A list's number hangs left of its text; its tab stop at the indent holds where the
// ruler shows it, and stays there on the page when the hanging line moves.
TEST(ParagraphRulerTest, AHangingListsTabStopStaysOnThePageWhenTheFirstLineMoves)
{
    // An indent of 720 with a first line of -360 puts the number 360 from the margin and the text
    // at 720, where the tab stop is.
    auto doc = fromRtf(QStringLiteral("\\pard\\li720\\fi-360\\tx720 1.\\tab Item\\par"));
    const RulerParagraph shown = ParagraphRuler::read(*doc, at(*doc, 0));
    ASSERT_EQ(shown.tabs.size(), 1);
    EXPECT_EQ(qRound(shown.tabs[0].position), 1800 + 720);

    // 1800 is the left margin itself, so the first line now starts 720 left of the indent and
    // textIndent becomes -720. The stop must not follow it.
    ParagraphRuler::apply(*doc, at(*doc, 0), ParagraphRuler::moved(shown, RulerMarker::FirstLine, 1800));
    EXPECT_EQ(doc->begin().blockFormat().textIndent(), -720);
    // value(0) gives a default tab if the stop was lost, so the check fails with a number instead
    // of reading past the end of the list.
    EXPECT_EQ(qRound(ParagraphRuler::read(*doc, at(*doc, 0)).tabs.value(0).position), 1800 + 720);
    // Asking for the page count makes Qt lay the document out, so that the block has a line to
    // measure. Position 3 follows the two characters of the number and the tab.
    doc->pageCount();
    EXPECT_EQ(qRound(doc->begin().layout()->lineAt(0).cursorToX(3)), 720);   // "Item" at the tab stop
    EXPECT_TRUE(RtfWriter::write(*doc).contains("\\tx720")) << RtfWriter::write(*doc).toStdString();
}

TEST(ParagraphRulerTest, ReadsIndentsAndTabStopsAsPlacesOnThePage)
{
    auto doc = fromRtf(QStringLiteral("\\pard\\li720\\fi-360\\ri1080\\tx2160\\tqr\\tx4320 One\\par"));
    const RulerParagraph p = ParagraphRuler::read(*doc, at(*doc, 0));
    EXPECT_EQ(p.pageWidth, 12240);
    EXPECT_EQ(p.marginLeft, 1800);
    EXPECT_EQ(p.marginRight, 12240 - 1440);
    EXPECT_EQ(p.areaLeft, 1800);
    EXPECT_EQ(p.leftIndent, 1800 + 720);
    // The first line is given relative to the left indent: 720 - 360 is 360 from the margin, or
    // 2160 on the page. The right indent counts inwards from the right margin, so 1080 puts it at
    // 9720.
    EXPECT_EQ(p.firstLine, 1800 + 360);
    EXPECT_EQ(p.rightIndent, 12240 - 1440 - 1080);
    ASSERT_EQ(p.tabs.size(), 2);
    EXPECT_EQ(qRound(p.tabs[0].position), 1800 + 2160);
    EXPECT_EQ(p.tabs[0].type, QTextOption::LeftTab);
    EXPECT_EQ(qRound(p.tabs[1].position), 1800 + 4320);
    EXPECT_EQ(p.tabs[1].type, QTextOption::RightTab);
}

TEST(ParagraphRulerTest, ATableCellIsTheAreaOfItsParagraphs)
{
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    QTextTableFormat halves;
    halves.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 50),
                                      QTextLength(QTextLength::PercentageLength, 50)});
    QTextTable* table = c.insertTable(1, 2, halves);
    QTextCursor second = table->cellAt(0, 1).firstCursorPosition();
    second.insertText(QStringLiteral("abc"));
    // A new cursor stands at the start of the document, in the empty paragraph before the table,
    // so this is the area of the page's text.
    const RulerParagraph page = ParagraphRuler::read(*doc, QTextCursor(doc.get()));
    const RulerParagraph cell = ParagraphRuler::read(*doc, second);
    // The second of two equal columns starts near the middle of the text. The 300 twips are slack,
    // as the exact edge depends on the table's borders and padding.
    EXPECT_GT(cell.areaLeft, page.areaLeft + (page.areaRight - page.areaLeft) / 2 - 300);
    EXPECT_LE(cell.areaRight, page.areaRight);
    EXPECT_GT(cell.areaRight, cell.areaLeft);
    EXPECT_EQ(cell.leftIndent, cell.areaLeft);
    EXPECT_EQ(cell.rightIndent, cell.areaRight);
}

struct MoveCase {
    const char* name;
    RulerMarker marker;
    int position;
    int leftIndent, firstLine, rightIndent;
};

class RulerMoveTest : public ::testing::TestWithParam<MoveCase> {};

// Area 1440..10800, left indent 2160, first line 1800, right indent 10080.
TEST_P(RulerMoveTest, MarkersStayInsideTheArea)
{
    RulerParagraph p;
    p.pageWidth = 12240;
    p.marginLeft = p.areaLeft = 1440;
    p.marginRight = p.areaRight = 10800;
    p.leftIndent = 2160;
    p.firstLine = 1800;
    p.rightIndent = 10080;
    const MoveCase& c = GetParam();
    const RulerParagraph moved = ParagraphRuler::moved(p, c.marker, c.position);
    EXPECT_EQ(moved.leftIndent, c.leftIndent);
    EXPECT_EQ(moved.firstLine, c.firstLine);
    EXPECT_EQ(moved.rightIndent, c.rightIndent);
}

// The left indent takes the first line along at its offset of -360. Asked for 0, the first line
// reaches the area's edge at 1440 first, so the indent stays at 1800. Asked for 12000, the indent
// stops kMinTextWidth short of the right indent at 10080. The right indent keeps the same distance
// from the left indent at 2160, so there is room left for text.
INSTANTIATE_TEST_SUITE_P(
    Markers, RulerMoveTest,
    ::testing::Values(MoveCase{"LeftIndentTakesTheFirstLineAlong", RulerMarker::LeftIndent, 2880, 2880, 2520, 10080},
                      MoveCase{"LeftIndentStopsWhereTheFirstLineMeetsTheMargin", RulerMarker::LeftIndent, 0, 1800,
                               1440, 10080},
                      MoveCase{"LeftIndentStopsShortOfTheRightIndent", RulerMarker::LeftIndent, 12000,
                               10080 - ParagraphRuler::kMinTextWidth, 10080 - ParagraphRuler::kMinTextWidth - 360, 10080},
                      MoveCase{"FirstLineAlone", RulerMarker::FirstLine, 2880, 2160, 2880, 10080},
                      MoveCase{"FirstLineNotIntoTheMargin", RulerMarker::FirstLine, 100, 2160, 1440, 10080},
                      MoveCase{"RightIndent", RulerMarker::RightIndent, 9000, 2160, 1800, 9000},
                      MoveCase{"RightIndentNotPastTheArea", RulerMarker::RightIndent, 12240, 2160, 1800, 10800},
                      MoveCase{"RightIndentShortOfTheIndents", RulerMarker::RightIndent, 1000, 2160, 1800,
                               2160 + ParagraphRuler::kMinTextWidth}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParagraphRulerTest, TabStopsAreSetMovedAndRemovedInOrder)
{
    RulerParagraph p;
    // The area and the indents are enough here, as they bound where a stop may be set.
    p.areaLeft = p.leftIndent = p.firstLine = 1440;
    p.areaRight = p.rightIndent = 10800;
    p = ParagraphRuler::withTab(p, 4320);
    p = ParagraphRuler::withTab(p, 2880);
    p = ParagraphRuler::withTab(p, 2880);    // one stop to a place
    p = ParagraphRuler::withTab(p, 1440);    // not at the left indent
    p = ParagraphRuler::withTab(p, 11000);   // nor past the area
    ASSERT_EQ(p.tabs.size(), 2);
    EXPECT_EQ(qRound(p.tabs[0].position), 2880);
    // The last argument is the index of the stop to move. The stop from 2880 passes the one at
    // 4320 and the list is put in order again, so the moved stop is now at index 1. An index taken
    // before a move may name another stop after it.
    p = ParagraphRuler::moved(p, RulerMarker::Tab, 5040, 0);
    EXPECT_EQ(qRound(p.tabs[0].position), 4320);
    EXPECT_EQ(qRound(p.tabs[1].position), 5040);
    p = ParagraphRuler::withoutTab(p, 0);
    ASSERT_EQ(p.tabs.size(), 1);
    EXPECT_EQ(qRound(p.tabs[0].position), 5040);
}

// Three paragraphs, the first two selected.
class RulerApplyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first paragraph has an indent of 720 and a stop, the second an indent of 360 and no
        // stop, so a value copied from one to the other shows.
        doc = fromRtf(QStringLiteral("\\pard\\li720\\tx2160 One\\par\\pard\\li360 Two\\par\\pard Three\\par"));
        kinds = std::make_unique<UndoKinds>(doc.get());
        selection = at(*doc, 0);
        // One character into the second paragraph is enough for the whole paragraph to be changed,
        // and the third stays outside the selection.
        selection.setPosition(doc->findBlockByNumber(1).position() + 1, QTextCursor::KeepAnchor);
    }

    void apply(const RulerParagraph& changed)
    {
        kinds->note(UndoKinds::Formatting);
        ParagraphRuler::apply(*doc, selection, changed);
        kinds->note(UndoKinds::Input);
    }

    QString rtf() const { return QString::fromLatin1(RtfWriter::write(*doc)); }

    // kinds and selection refer to doc, so doc is declared first and destroyed last.
    std::unique_ptr<QTextDocument> doc;
    std::unique_ptr<UndoKinds> kinds;
    QTextCursor selection;
};

TEST_F(RulerApplyTest, ALeftIndentGoesToEverySelectedParagraphAsOneFormattingStep)
{
    const QString before = rtf();
    const RulerParagraph shown = ParagraphRuler::read(*doc, selection);
    // Both paragraphs end at 1440 although they began at 720 and 360: apply sets the place shown
    // on the ruler and does not add the distance moved.
    apply(ParagraphRuler::moved(shown, RulerMarker::LeftIndent, 1800 + 1440));
    EXPECT_EQ(doc->findBlockByNumber(0).blockFormat().leftMargin(), 1440);
    EXPECT_EQ(doc->findBlockByNumber(1).blockFormat().leftMargin(), 1440);
    EXPECT_EQ(doc->findBlockByNumber(2).blockFormat().leftMargin(), 0);
    EXPECT_EQ(kinds->undoCode(), UndoKinds::Formatting);
    // The tab stop keeps its place on the page, as the file shows.
    EXPECT_TRUE(rtf().contains(QStringLiteral("\\li1440\\tx2160"))) << rtf().toStdString();

    // A single undo brings back both paragraphs, so the change to the selection was one step.
    kinds->undo();
    EXPECT_EQ(rtf(), before);
    EXPECT_EQ(kinds->undoCode(), UndoKinds::Nothing);
    EXPECT_EQ(kinds->redoCode(), 12);
}

TEST_F(RulerApplyTest, AnIndentPastATabStopDropsIt)
{
    const RulerParagraph shown = ParagraphRuler::read(*doc, selection);
    // The indent goes to 2880 from the margin, past the stop at 2160. That was the document's one
    // stop, so no \tx may be left in the RTF.
    apply(ParagraphRuler::moved(shown, RulerMarker::LeftIndent, 1800 + 2880));
    EXPECT_TRUE(doc->findBlockByNumber(0).blockFormat().tabPositions().isEmpty());
    EXPECT_FALSE(rtf().contains(QStringLiteral("\\tx")));
}

TEST_F(RulerApplyTest, OnlyTheDraggedValueChangesInTheOtherParagraphs)
{
    const RulerParagraph shown = ParagraphRuler::read(*doc, selection);
    // The value also carries the first paragraph's left indent and tab stop. These did not change,
    // so they must not be copied to the second paragraph, while the right indent of 720 is.
    apply(ParagraphRuler::moved(shown, RulerMarker::RightIndent, shown.rightIndent - 720));
    EXPECT_EQ(doc->findBlockByNumber(0).blockFormat().leftMargin(), 720);
    EXPECT_EQ(doc->findBlockByNumber(1).blockFormat().leftMargin(), 360);
    EXPECT_EQ(doc->findBlockByNumber(1).blockFormat().rightMargin(), 720);
    EXPECT_TRUE(doc->findBlockByNumber(1).blockFormat().tabPositions().isEmpty());
}

TEST_F(RulerApplyTest, TabStopsSetOnTheRulerReadBackFromTheFile)
{
    RulerParagraph shown = ParagraphRuler::read(*doc, selection);
    // Tab stops are applied as a whole list: the second paragraph had none and gets the first
    // one's stop at 2160 along with the new one at 5040.
    apply(ParagraphRuler::withTab(shown, 1800 + 5040));
    auto back = RichDocument::create();
    RtfReader::read(rtf().toLatin1(), *back);
    const RulerParagraph first = ParagraphRuler::read(*back, at(*back, 0));
    const RulerParagraph second = ParagraphRuler::read(*back, at(*back, 1));
    ASSERT_EQ(first.tabs.size(), 2);
    EXPECT_EQ(qRound(first.tabs[1].position), 1800 + 5040);
    ASSERT_EQ(second.tabs.size(), 2);
    EXPECT_EQ(qRound(second.tabs[0].position), 1800 + 2160);
    EXPECT_TRUE(ParagraphRuler::read(*back, at(*back, 2)).tabs.isEmpty());
}

TEST_F(RulerApplyTest, NoChangeMakesNoStep)
{
    // The value applied is the one just read. The second paragraph's indent of 360 differs from
    // the 720 shown, and that alone must not count as a change.
    apply(ParagraphRuler::read(*doc, selection));
    EXPECT_EQ(kinds->undoCode(), UndoKinds::Nothing);
}

} // namespace
