/*
 * Sends hand-made mouse events to the ruler and checks the block formats, tab stops and undo
 * record that result, and that the ruler follows the view's caret, zoom and scrolling. The ruler
 * reports positions from the paper's left edge, while block formats count from the page margin, so
 * the expected values differ by 1440.
 */
#include "EditorRulerFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A ruler above a paged view, as an editor window holds them.
class EditorRulerTest : public EditorRulerFixture {
protected:
    // Three paragraphs, so that a selection over the first two leaves a third that must stay
    // untouched.
    void SetUp() override { openOn("\\pard\\li720 One\\par\\pard Two\\par\\pard Three\\par"); }

    // `buttons` holds what is still down after the event: the left button for a press or a move,
    // none for a release.
    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, at, ruler->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(ruler, &e);
    }

    void drag(QPointF from, QPointF to)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // The height at which the left indent's marker is grabbed; the first-line marker is taken 3
    // pixels from the top instead.
    qreal bottom() const { return ruler->height() - 3; }
    QTextBlockFormat block(int n) const { return doc->findBlockByNumber(n).blockFormat(); }
};

TEST_F(EditorRulerTest, ShowsTheCaretsParagraph)
{
    EXPECT_EQ(ruler->paragraph().leftIndent, 1440 + 720);
    QTextCursor second(doc->findBlockByNumber(1));
    view->setTextCursor(second);
    EXPECT_EQ(ruler->paragraph().leftIndent, 1440);
    EXPECT_EQ(ruler->paragraph().rightIndent, 12240 - 1440);
}

TEST_F(EditorRulerTest, FollowsTheViewsZoomAndPage)
{
    const qreal inchAt100 = ruler->xOf(2880) - ruler->xOf(1440);
    // The page's left edge is mapped from the viewport to the window, then counted from the
    // ruler's own left side. One pixel is allowed for rounding.
    EXPECT_NEAR(ruler->xOf(0), view->viewport()->mapTo(&window, view->pageRect(0).topLeft()).x() - ruler->x(), 1);
    view->setZoom(200);
    EXPECT_NEAR(ruler->xOf(2880) - ruler->xOf(1440), 2 * inchAt100, 1);
    view->horizontalScrollBar()->setValue(200);
    EXPECT_NEAR(ruler->xOf(0), view->viewport()->mapTo(&window, view->pageRect(0).topLeft()).x() - ruler->x(), 1);
}

TEST_F(EditorRulerTest, DraggingTheLeftIndentChangesTheSelectedParagraphsAsOneStep)
{
    QTextCursor selection(doc->findBlockByNumber(0));
    // The selection ends at the very start of the second paragraph, which still counts as
    // selected.
    selection.setPosition(doc->findBlockByNumber(1).position(), QTextCursor::KeepAnchor);
    view->setTextCursor(selection);
    // The drop at 2910 snaps to 2880, a margin of 1440. Both paragraphs take that value; moving
    // each by the same 720 would leave the second at 720.
    drag({ruler->xOf(1440 + 720), bottom()}, {ruler->xOf(1440 + 1440 + 30), bottom()});
    EXPECT_EQ(block(0).leftMargin(), 1440);
    EXPECT_EQ(block(1).leftMargin(), 1440);
    EXPECT_EQ(block(2).leftMargin(), 0);
    EXPECT_EQ(kinds->undoCode(), UndoKinds::Formatting);
    kinds->undo();
    EXPECT_EQ(block(0).leftMargin(), 720);
    EXPECT_EQ(block(1).leftMargin(), 0);
}

TEST_F(EditorRulerTest, MetricRulerSnapsToMillimetres)
{
    ruler->setScale(RulerScale::Metric);
    drag({ruler->xOf(1440 + 720), 3}, {ruler->xOf(1440 + 1134 + 10), 3});   // first-line marker at the top
    EXPECT_EQ(block(0).leftMargin(), 720);
    // The first line's indent counts from the paragraph's left margin: 1134 twips, which is 20 mm,
    // less 720 gives 414.
    EXPECT_EQ(block(0).textIndent(), 1134 - 720);
}

TEST_F(EditorRulerTest, AClickSetsATabStopAndDraggingItOffRemovesIt)
{
    const qreal y = ruler->height() / 2.0 + 2;
    send(QEvent::MouseButtonPress, {ruler->xOf(1440 + 2880), y}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {ruler->xOf(1440 + 2880), y}, Qt::NoButton);
    ASSERT_EQ(ruler->paragraph().tabs.size(), 1);
    EXPECT_EQ(qRound(ruler->paragraph().tabs[0].position), 1440 + 2880);
    EXPECT_EQ(kinds->undoCode(), UndoKinds::Formatting);

    // Pressing on a tab stop picks it up instead of adding another, so the count stays at one.
    drag({ruler->xOf(1440 + 2880), y}, {ruler->xOf(1440 + 4320), y});
    ASSERT_EQ(ruler->paragraph().tabs.size(), 1);
    EXPECT_EQ(qRound(ruler->paragraph().tabs[0].position), 1440 + 4320);

    drag({ruler->xOf(1440 + 4320), y}, {ruler->xOf(1440 + 4320), y + 80});
    EXPECT_TRUE(ruler->paragraph().tabs.isEmpty());
    EXPECT_TRUE(block(0).tabPositions().isEmpty());
}

TEST_F(EditorRulerTest, AClickOnAMarkerWithoutMovingChangesNothing)
{
    view->setTextCursor(QTextCursor(doc->findBlockByNumber(1)));
    QTextBlockFormat odd = block(1);
    odd.setLeftMargin(1000);   // off the ticks
    QTextCursor(doc->findBlockByNumber(1)).setBlockFormat(odd);
    // Setting the format above is itself an undoable edit, so both records are emptied before the
    // click; otherwise Nothing could not be expected below.
    kinds->reset();
    doc->clearUndoRedoStacks();
    send(QEvent::MouseButtonPress, {ruler->xOf(1440 + 1000), bottom()}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {ruler->xOf(1440 + 1000), bottom()}, Qt::NoButton);
    EXPECT_EQ(block(1).leftMargin(), 1000);
    EXPECT_EQ(kinds->undoCode(), UndoKinds::Nothing);
}

} // namespace
