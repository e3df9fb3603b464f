/*
 * Moves margins and sets tabs through real mouse events on the designer's ruler, then follows the
 * result through three places: the editor's document, the session's paper record and, after Save,
 * the database row. Undo and redo must keep the document and the record in step. When the page
 * shows one label of a stock, the ruler must not move the margins, and the record keeps those of
 * the sheet. Positions are in twips, 1440 to the inch, measured from the left edge of the page.
 */
#include "frmStationeryDesign.h"
#include "DesignerKit.h"
#include "EditorRuler.h"
#include "PagedView.h"
#include "RichDocument.h"
#include "StationeryDesignSession.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The designer's ruler moving the page margins and setting tab stops of each kind. The
// kit's items are A4 (11906 wide) with margins 900 left and 1000 right.
class DesignerRulerTest : public DesignerTest {
protected:
    // The window is given a size, shown and its events processed before it is returned, because
    // the tests turn twips into pixels with the ruler's xOf and height, which depend on the
    // finished layout.
    std::unique_ptr<frmStationeryDesign> openWindow(long itemId)
    {
        auto window = std::make_unique<frmStationeryDesign>(itemId, typeId, 0, QStringLiteral("Smith Wedding"), partyId);
        window->load();
        window->resize(1100, 800);
        window->show();
        QApplication::processEvents();
        return window;
    }

    // Leaves the new item's number in the fixture's id, so that a test can read the row or open
    // the item again later.
    std::unique_ptr<frmStationeryDesign> openItem()
    {
        id = addNamedItem(QStringLiteral("Invitation"), letterRtf(QStringLiteral("Dear friend")));
        return openWindow(id);
    }

    // Between the indent triangles, where the band's edge shows the margin.
    static QPoint onBand(EditorRuler* ruler, int twips)
    {
        return QPoint(qRound(ruler->xOf(twips)), ruler->height() / 2);
    }

    static void drag(EditorRuler* ruler, QPoint from, QPoint to)
    {
        QTest::mousePress(ruler, Qt::LeftButton, {}, from);
        QTest::mouseMove(ruler, to);
        QTest::mouseRelease(ruler, Qt::LeftButton, {}, to);
    }

    // The move is sent straight to the ruler with no button held, so it is handled before
    // sendEvent returns and the cursor can be read at once.
    static Qt::CursorShape pointerOver(EditorRuler* ruler, QPoint at)
    {
        QMouseEvent hover(QEvent::MouseMove, at, ruler->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ruler, &hover);
        return ruler->cursor().shape();
    }

    // Reads the page from the editor's document, not from the record, so that a test can compare
    // the two.
    static PageSetup editorPage(frmStationeryDesign& window)
    {
        return RichDocument::pageSetup(window.session().document());
    }

    // The band is refreshed first so that the caption read belongs to the current undo step.
    static QString undoCaption(frmStationeryDesign& window)
    {
        window.refreshBand("mnuEdit");
        return window.tool("mnuEdit", "btnUndo")->text();
    }

    long id = 0;
};

TEST_F(DesignerRulerTest, DraggedMarginsGoToTheEditorTheRecordAndOnSaveTheRow)
{
    auto window = openItem();
    EditorRuler* ruler = window->ruler();
    ASSERT_TRUE(ruler->pageMarginsMovable());
    EXPECT_EQ(pointerOver(ruler, onBand(ruler, 900)), Qt::SizeHorCursor);

    // The drop points are 30 twips off on purpose: the ruler has to settle on eighths of an inch,
    // 180 twips each. A left margin of 1470 becomes 1440, and a right margin of 1830 becomes 1800.
    // This also absorbs the rounding to whole pixels in onBand.
    drag(ruler, onBand(ruler, 900), onBand(ruler, 1440 + 30));            // eight eighths from the edge
    drag(ruler, onBand(ruler, 11906 - 1000), onBand(ruler, 11906 - 1800 - 30));   // ten eighths
    const PageSetup page = editorPage(*window);
    EXPECT_EQ(page.left, 1440);
    EXPECT_EQ(page.right, 1800);
    EXPECT_EQ(page.top, 720);
    EXPECT_EQ(page.width, 11906);
    EXPECT_FLOAT_EQ(window->session().paper().LeftMargin(), 1440);
    EXPECT_FLOAT_EQ(window->session().paper().RightMargin(), 1800);
    EXPECT_TRUE(window->session().documentChanged());
    EXPECT_EQ(undoCaption(*window), QStringLiteral("Undo Formatting"));

    window->runTool("barStandard", "btnSave");
    // The row is read afresh after Save. The top margin and the width were not dragged and must
    // come through unchanged.
    const QSqlRecord row = item(id);
    EXPECT_EQ(row.value("LeftMargin").toInt(), 1440);
    EXPECT_EQ(row.value("RightMargin").toInt(), 1800);
    EXPECT_EQ(row.value("TopMargin").toInt(), 720);
    EXPECT_EQ(row.value("Width").toInt(), 11906);
    EXPECT_FALSE(window->session().documentChanged());
}

TEST_F(DesignerRulerTest, UndoingAMarginDragPutsTheRecordBackToo)
{
    auto window = openItem();
    EditorRuler* ruler = window->ruler();
    drag(ruler, onBand(ruler, 900), onBand(ruler, 2160));
    ASSERT_EQ(editorPage(*window).left, 2160);
    window->runTool("barStandard", "btnUndo");
    EXPECT_EQ(editorPage(*window).left, 900);
    EXPECT_FLOAT_EQ(window->session().paper().LeftMargin(), 900);
    window->runTool("barStandard", "btnRedo");
    EXPECT_EQ(editorPage(*window).left, 2160);
    EXPECT_FLOAT_EQ(window->session().paper().LeftMargin(), 2160);
    // After undo and redo the drag is undone once more before saving, so the row must get 900. A
    // record left at 2160 by the last undo would show up here.
    window->runTool("barStandard", "btnUndo");
    window->runTool("barStandard", "btnSave");
    EXPECT_EQ(item(id).value("LeftMargin").toInt(), 900);
}

TEST_F(DesignerRulerTest, OneLabelOfAStockKeepsItsMargins)
{
    // Takes the first label with a nonzero ManufacturerID, so the test database has to hold at
    // least one.
    const auto stock = *db().selectOne("SELECT LabelID, LabelWidth FROM LabelDefinitions WHERE ManufacturerID <> 0 "
                                       "ORDER BY LabelID");
    id = addNamedItem(QStringLiteral("Place Cards"), letterRtf(QStringLiteral("Card")));
    // The row is changed before the window is opened, because load reads the label from it.
    db().execute("UPDATE StationerySetup SET MultiplePerPage = 1, LabelID = ? WHERE StationeryID = ?",
                 {stock.value(0), qlonglong(id)});
    auto window = openWindow(id);
    EditorRuler* ruler = window->ruler();
    const int labelWidth = qRound(stock.value(1).toDouble());
    // The editor's page is now the label itself, without margins. The height is compared with
    // itself, so only the width and the four margins are tested.
    ASSERT_EQ(editorPage(*window), (PageSetup{labelWidth, editorPage(*window).height, 0, 0, 0, 0}));
    EXPECT_FALSE(ruler->pageMarginsMovable());
    EXPECT_NE(pointerOver(ruler, onBand(ruler, 0)), Qt::SizeHorCursor);
    EXPECT_NE(pointerOver(ruler, onBand(ruler, labelWidth)), Qt::SizeHorCursor);

    // Pulls from the label's right edge half an inch inwards, which would give a right margin of
    // 720 if the ruler allowed it.
    drag(ruler, QPoint(qRound(ruler->xOf(labelWidth)), 10), QPoint(qRound(ruler->xOf(labelWidth - 720)), 10));
    EXPECT_EQ(editorPage(*window).left, 0);
    EXPECT_EQ(editorPage(*window).right, 0);
    // The editor shows margins of 0 while the record still holds the sheet's 900 and 1000. Save
    // must write the latter, or the item would lose its sheet margins.
    EXPECT_FLOAT_EQ(window->session().paper().LeftMargin(), 900);
    EXPECT_FLOAT_EQ(window->session().paper().RightMargin(), 1000);
    window->runTool("barStandard", "btnSave");
    EXPECT_EQ(item(id).value("RightMargin").toInt(), 1000);
}

TEST_F(DesignerRulerTest, UndoingAPageSetupOfSeveralToASheetFreesTheMarginsAgain)
{
    const auto stock = *db().selectOne("SELECT LabelID, LabelHeight, LabelWidth FROM LabelDefinitions "
                                       "WHERE ManufacturerID <> 0 ORDER BY LabelID");
    auto window = openItem();
    StationeryDesignSession& session = window->session();
    // The copy has to be taken before the record is changed, since applyPageSetupAsStep is given
    // the earlier state to make the change one step that can be undone.
    const CDocument before = session.paper();
    session.paper().setMultiplePerPage(true);   // as the Page Setup dialog leaves the record
    session.paper().setLabelID(stock.value(0).toInt());
    session.paper().setLabelHeight(stock.value(1).toFloat());
    session.paper().setLabelWidth(stock.value(2).toFloat());
    session.applyPageSetupAsStep(before);

    window->runTool("barStandard", "btnUndo");
    EXPECT_TRUE(window->ruler()->pageMarginsMovable());
    EXPECT_EQ(editorPage(*window).left, 900);
    window->runTool("barStandard", "btnRedo");
    EXPECT_FALSE(window->ruler()->pageMarginsMovable());
    EXPECT_EQ(editorPage(*window).left, 0);
}

TEST_F(DesignerRulerTest, ACentreTabSetOnTheRulerSurvivesSaveAndReopening)
{
    auto window = openItem();
    EditorRuler* ruler = window->ruler();
    // One click moves the button on to the centre kind; the tooltip confirms it before a tab is
    // set.
    QTest::mouseClick(ruler->tabKindButton(), Qt::LeftButton);
    ASSERT_EQ(ruler->tabKindButton()->toolTip(), QStringLiteral("Centre Tab"));
    // The click lands 20 twips past the mark and must settle on 2880 from the margin. RTF counts
    // tab stops from the margin, so the file says 2880, while the ruler counts from the page edge
    // and gives 900 + 2880 = 3780.
    QTest::mouseClick(ruler, Qt::LeftButton, {}, onBand(ruler, 900 + 2880 + 20));
    window->runTool("barStandard", "btnSave");
    EXPECT_TRUE(item(id).value("Document").toString().contains(QStringLiteral("\\tqc\\tx2880")));
    window->close();

    auto reopened = openWindow(id);
    const QList<QTextOption::Tab> tabs = reopened->ruler()->paragraph().tabs;
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(qRound(tabs[0].position), 900 + 2880);
    EXPECT_EQ(tabs[0].type, QTextOption::CenterTab);
}

} // namespace
