/*
 * Drives the ruler with mouse events and checks what reaches the document: the page margins, the
 * caret paragraph's tab stops and the undo record. Places are given in twips from the paper's left
 * edge and turned into ruler pixels just before an event is sent, so a test names a spot on the
 * page. SetUp opens a fresh page with empty undo stacks for each test, so one undo must bring back
 * the opening state.
 */
#include "EditorRulerFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A ruler above a paged view on a letter page with inch margins, driven by the mouse.
class EditorRulerMouseTest : public EditorRulerFixture {
protected:
    // The first paragraph, which holds the caret, is indented by 720, so its indent at 2160 can be
    // told from the margin at 1440.
    void SetUp() override { openOn("\\pard\\li720 One\\par\\pard Two\\par"); }

    // Between the indent triangles, where the band's edge shows the margin.
    QPoint onBand(int twips) const { return QPoint(qRound(ruler->xOf(twips)), ruler->height() / 2); }

    void drag(QPoint from, QPoint to)
    {
        // The halfway move makes the ruler handle a position between the ends; if that were
        // recorded as a step of its own, one undo would not reach the start.
        QTest::mousePress(ruler, Qt::LeftButton, {}, from);
        QTest::mouseMove(ruler, (from + to) / 2);
        QTest::mouseMove(ruler, to);
        QTest::mouseRelease(ruler, Qt::LeftButton, {}, to);
    }

    void click(QPoint at) { QTest::mouseClick(ruler, Qt::LeftButton, {}, at); }

    Qt::CursorShape pointerOver(QPoint at)
    {
        // No button is held, so this is a hover and not a drag. sendEvent delivers it before
        // returning, so the cursor shape can be read at once.
        QMouseEvent hover(QEvent::MouseMove, at, ruler->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ruler, &hover);
        return ruler->cursor().shape();
    }

    PageSetup page() const { return RichDocument::pageSetup(*doc); }
};

TEST_F(EditorRulerMouseTest, DraggingTheLeftMarginMovesTheDocumentsMarginSnappedAsOneStep)
{
    // The drop at 2200 is 40 twips past the tick at 2160 and has to snap back to it.
    drag(onBand(1440), onBand(2160 + 40));
    EXPECT_EQ(page().left, 2160);
    EXPECT_EQ(page().right, 1440);
    EXPECT_EQ(RichDocument::twips(doc->rootFrame()->frameFormat().leftMargin()), 2160);
    // The paragraph keeps its indent from the margin.
    EXPECT_EQ(ruler->paragraph().leftIndent, 2160 + 720);
    EXPECT_EQ(kinds->undoCode(), UndoKinds::Formatting);
    kinds->undo();
    EXPECT_EQ(page().left, 1440);
    EXPECT_EQ(ruler->paragraph().marginLeft, 1440);
}

TEST_F(EditorRulerMouseTest, TheRightMarginStopsAnInchFromTheLeft)
{
    // The drop at 500 lies left of the left margin. The right margin is counted from the paper's
    // right edge, so the stop at 1440 + kMinPageTextWidth is subtracted from 12240.
    drag(onBand(12240 - 1440), onBand(500));
    EXPECT_EQ(page().left, 1440);
    EXPECT_EQ(page().right, 12240 - 1440 - ParagraphRuler::kMinPageTextWidth);
}

TEST_F(EditorRulerMouseTest, TheIndentMarkersStillTakePrecedenceAtTheTopAndBottom)
{
    QTextCursor second(doc->findBlockByNumber(1));
    view->setTextCursor(second);   // its indents stand on the margin
    // At 1440 the margin edge and the indent marker share the same x, so only the height, 3 pixels
    // above the bottom, picks the marker. The block's margin counts from the page margin: 2160 -
    // 1440 = 720.
    drag(QPoint(qRound(ruler->xOf(1440)), ruler->height() - 3), QPoint(qRound(ruler->xOf(2160)), ruler->height() - 3));
    EXPECT_EQ(page().left, 1440);
    EXPECT_EQ(doc->findBlockByNumber(1).blockFormat().leftMargin(), 720);
}

TEST_F(EditorRulerMouseTest, MarginEdgesShowADragPointerUnlessFixed)
{
    EXPECT_EQ(pointerOver(onBand(1440)), Qt::SizeHorCursor);
    EXPECT_EQ(pointerOver(onBand(12240 - 1440)), Qt::SizeHorCursor);
    EXPECT_EQ(pointerOver(onBand(6000)), Qt::ArrowCursor);

    ruler->setPageMarginsMovable(false);
    EXPECT_EQ(pointerOver(onBand(1440)), Qt::ArrowCursor);
    drag(onBand(1440), onBand(2880));
    EXPECT_EQ(page().left, 1440);
    EXPECT_EQ(kinds->undoCode(), UndoKinds::Nothing);
}

TEST_F(EditorRulerMouseTest, AGivenSetterTakesTheDragInsteadOfTheDocument)
{
    QList<std::pair<int, int>> asked;
    ruler->setPageMarginSetter([&](int left, int right) { asked.append({left, right}); });
    drag(onBand(12240 - 1440), onBand(12240 - 2160));
    // The setter gets margins, not positions: the edge dropped at 10080 leaves 2160 on the right.
    // A single entry also shows that it is called once a drag, not at each move.
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{1440, 2160}}));
}

TEST_F(EditorRulerMouseTest, TheTabKindButtonCyclesWithItsToolTip)
{
    QToolButton* button = ruler->tabKindButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), QStringLiteral("tabKindButton"));
    QStringList tips{button->toolTip()};
    // Hides the fixture's undo member of the same name for the rest of this test.
    QList<QTextOption::TabType> kinds{ruler->tabKind()};
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(button, Qt::LeftButton);
        tips.append(button->toolTip());
        kinds.append(ruler->tabKind());
    }
    EXPECT_EQ(tips, (QStringList{"Left Tab", "Centre Tab", "Right Tab", "Decimal Tab", "Left Tab"}));
    EXPECT_EQ(kinds, (QList<QTextOption::TabType>{QTextOption::LeftTab, QTextOption::CenterTab, QTextOption::RightTab,
                                                  QTextOption::DelimiterTab, QTextOption::LeftTab}));
}

TEST_F(EditorRulerMouseTest, AClickSetsATabOfTheChosenKind)
{
    QTest::mouseClick(ruler->tabKindButton(), Qt::LeftButton);   // centre
    click(onBand(1440 + 2880));
    // Setting a tab leaves the chosen kind alone, so two more clicks lead from centre past right
    // to decimal.
    QTest::mouseClick(ruler->tabKindButton(), Qt::LeftButton);   // right
    QTest::mouseClick(ruler->tabKindButton(), Qt::LeftButton);   // decimal
    click(onBand(1440 + 4320));
    const QList<QTextOption::Tab> tabs = ruler->paragraph().tabs;
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(qRound(tabs[0].position), 1440 + 2880);
    EXPECT_EQ(tabs[0].type, QTextOption::CenterTab);
    EXPECT_EQ(qRound(tabs[1].position), 1440 + 4320);
    EXPECT_EQ(tabs[1].type, QTextOption::DelimiterTab);
    EXPECT_EQ(tabs[1].delimiter, QChar(u'.'));
}

} // namespace
