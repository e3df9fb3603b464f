/*
 * Drives a real designer window through its ruler, overwrite mode, header editing and undo, and
 * checks both what the window shows and what is stored. Most tests get their window from openItem,
 * act on it through key presses, mouse events or menu tools, and then read the result from the
 * session's document, the editor or the ruler. Where saving matters, the item's stored RTF is read
 * back as well. Menu captions and states are mostly read after refreshBand, because a band's tools
 * are brought in line with the editor there.
 */
#include "frmStationeryDesign.h"
#include "DesignerKit.h"
#include "EditorRuler.h"
#include "MergeFields.h"
#include "PagedView.h"
#include "RichDocument.h"
#include "ScreenTestKit.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The designer's editing aids: ruler, overwrite, header and footer.
class DesignerEditingTest : public DesignerTest {
protected:
    // Stores a new item and opens the designer on it in mode 0, with the focus in the editor so
    // that key presses can follow at once. A second call in the same test overwrites id, so only
    // the latest item can be looked up through it.
    std::unique_ptr<frmStationeryDesign> openItem(const QString& text, int units = 0)
    {
        // The counter keeps names distinct when a test opens several items: "Invitation 1", then
        // "Invitation 2".
        id = addNamedItem(QStringLiteral("Invitation %1").arg(++items), letterRtf(text), units);
        auto window = std::make_unique<frmStationeryDesign>(id, typeId, 0, QStringLiteral("Smith Wedding"), partyId);
        window->load();
        window->resize(1100, 800);
        window->show();
        // Delivers the pending show and resize events, so positions taken from the ruler later
        // belong to the final layout.
        QApplication::processEvents();
        window->editor()->setFocus();
        return window;
    }

    // Refreshes the Edit band first, so the caption describes the undo step at the moment of the
    // call and not at an earlier refresh.
    static QString undoCaption(frmStationeryDesign& w)
    {
        w.refreshBand("mnuEdit");
        return w.tool("mnuEdit", "btnUndo")->text();
    }

    // Sends press, one move straight to the target, and release directly to the ruler. Both points
    // are in the ruler's own coordinates.
    static void dragOnRuler(EditorRuler* ruler, QPointF from, QPointF to)
    {
        auto send = [ruler](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, ruler->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(ruler, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        // Qt reports the buttons still held after the event, so a release of the only button
        // carries none.
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // The item opened last; tests pass it to item() to read the stored row.
    long id = 0;
    int items = 0;
};

// Loading must not count as an edit, or Exit would ask to save an untouched document. The empty
// message list proves that no prompt came up.
TEST_F(DesignerEditingTest, OpeningAndClosingWithoutAnEditAsksNothing)
{
    auto window = openItem(QStringLiteral("Hello"));
    EXPECT_FALSE(window->session().documentChanged());
    window->tool("mnuFile", "btnExit")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
}

// The number stored and the number reported differ for inches: units 0 gives rulerUnits 2, while
// metric is 1 on both sides.
TEST_F(DesignerEditingTest, TheRulerFollowsTheItemsUnits)
{
    auto metric = openItem(QStringLiteral("Hello"), 1);
    EXPECT_EQ(metric->ruler()->scaleUnit(), RulerScale::Metric);
    EXPECT_EQ(metric->rulerUnits(), 1);
    auto inches = openItem(QStringLiteral("Hello"), 0);
    EXPECT_EQ(inches->ruler()->scaleUnit(), RulerScale::Inches);
    EXPECT_EQ(inches->rulerUnits(), 2);
}

// Mode 1 shows the template grid. Moving the current cell from the third template to row 3, the
// fourth, loads that template and must switch the ruler with it.
TEST_F(DesignerEditingTest, TemplatesBringTheirOwnRulerUnits)
{
    const long item = itemOnThirdOfFive();
    auto window = std::make_unique<frmStationeryDesign>(item, typeId, 1, QString(), partyId);
    window->load();
    window->show();
    EXPECT_EQ(window->ruler()->scaleUnit(), RulerScale::Inches);
    window->templateGrid()->setCurrentCell(3, 1);   // D is metric
    EXPECT_EQ(window->ruler()->scaleUnit(), RulerScale::Metric);
}

TEST_F(DesignerEditingTest, ViewRulerHidesAndShowsTheRuler)
{
    auto window = openItem(QStringLiteral("Hello"));
    EXPECT_TRUE(window->ruler()->isVisible());
    window->tool("mnuView", "btnRuler")->trigger();
    EXPECT_FALSE(window->ruler()->isVisible());
    // The check mark has to agree with the ruler after a refresh, not just after the click.
    window->refreshBand("mnuView");
    EXPECT_FALSE(window->tool("mnuView", "btnRuler")->isChecked());
    window->tool("mnuView", "btnRuler")->trigger();
    EXPECT_TRUE(window->ruler()->isVisible());
}

// The ruler counts the indent from the page edge, so the margin is included. Dragging from 900 to
// 900 + 1440 = 2340 leaves a paragraph indent of 2340 - 900 = 1440, which is what the RTF must
// hold.
TEST_F(DesignerEditingTest, ARulerDragIsAFormattingStepThatIsSaved)
{
    auto window = openItem(QStringLiteral("Hello"));
    EditorRuler* ruler = window->ruler();
    const RulerParagraph shown = ruler->paragraph();
    EXPECT_EQ(shown.leftIndent, 900);   // the item's left margin
    // Three pixels above the lower edge is where the drag takes hold of the left indent.
    dragOnRuler(ruler, {ruler->xOf(shown.leftIndent), ruler->height() - 3.0},
                {ruler->xOf(shown.leftIndent + 1440), ruler->height() - 3.0});
    EXPECT_EQ(undoCaption(*window), QStringLiteral("Undo Formatting"));
    EXPECT_TRUE(window->session().documentChanged());
    window->runTool("barStandard", "btnSave");
    EXPECT_TRUE(item(id).value("Document").toString().contains(QStringLiteral("\\li1440")));
}

TEST_F(DesignerEditingTest, InsertWithoutModifiersSwitchesOverwrite)
{
    auto window = openItem(QStringLiteral("Hello"));
    PagedView* editor = window->editor();
    // The caret goes to the very start, so the letter typed in overwrite mode replaces the H.
    pressKey(editor, Qt::Key_Home, Qt::ControlModifier);
    pressKey(editor, Qt::Key_Insert, Qt::ShiftModifier);
    pressKey(editor, Qt::Key_Insert, Qt::ControlModifier);
    pressKey(editor, Qt::Key_Insert, Qt::AltModifier);
    EXPECT_FALSE(editor->overwriteMode());
    pressKey(editor, Qt::Key_Insert);
    EXPECT_TRUE(editor->overwriteMode());
    typeInto(editor, QStringLiteral("J"));
    EXPECT_EQ(window->session().document().toPlainText(), QStringLiteral("Jello\n"));
    EXPECT_EQ(undoCaption(*window), QStringLiteral("Undo Input"));
    pressKey(editor, Qt::Key_Insert);
    EXPECT_FALSE(editor->overwriteMode());
    // The caret stands after the J. With overwrite off, the e is inserted and pushes the rest
    // along: "Jello" becomes "Jeello".
    typeInto(editor, QStringLiteral("e"));
    EXPECT_EQ(window->session().document().toPlainText(), QStringLiteral("Jeello\n"));
}

TEST_F(DesignerEditingTest, HeadersAndFootersEditsTheHeaderWhichIsSavedWithTheDocument)
{
    auto window = openItem(QStringLiteral("Hello"));
    QAction* headers = window->tool("mnuView", "btnHeadersAndFooters");
    window->refreshBand("mnuView");
    ASSERT_TRUE(headers->isEnabled());
    headers->trigger();
    EXPECT_TRUE(headers->isChecked());
    EXPECT_EQ(window->editor()->editPart(), PagedView::EditPart::Header);
    // The footer is there as soon as the mode is on, although editing starts in the header.
    // Turning the mode on must not mark the document as changed.
    ASSERT_NE(RichDocument::footer(window->session().document()), nullptr);
    EXPECT_FALSE(window->session().documentChanged());

    typeInto(window->editor(), QStringLiteral("Top"));
    EXPECT_TRUE(window->session().documentChanged());
    EXPECT_EQ(undoCaption(*window), QStringLiteral("Undo Input"));
    // The document's plain text covers the main text only, so "Top" does not show up here.
    EXPECT_EQ(window->session().document().toPlainText(), QStringLiteral("Hello\n"));
    headers->trigger();
    EXPECT_FALSE(headers->isChecked());
    EXPECT_EQ(window->editor()->editPart(), PagedView::EditPart::Body);

    window->runTool("barStandard", "btnSave");
    const QString rtf = item(id).value("Document").toString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\header "))) << rtf.toStdString();
    // A second window on the same id proves the round trip through the database. Loading a stored
    // header must not count as a change either.
    auto reopened = std::make_unique<frmStationeryDesign>(id, typeId, 0, QString(), partyId);
    reopened->load();
    ASSERT_NE(RichDocument::header(reopened->session().document()), nullptr);
    EXPECT_EQ(RichDocument::header(reopened->session().document())->toPlainText(), QStringLiteral("Top"));
    EXPECT_FALSE(reopened->session().documentChanged());
}

// A merge fills the main text only, so fields are offered only there.
TEST_F(DesignerEditingTest, FieldsGoIntoTheMainTextOnly)
{
    auto window = openItem(QStringLiteral("Hello"));
    window->runTool("mnuView", "btnHeadersAndFooters");
    window->refreshBand("mnuInsert");
    EXPECT_FALSE(window->tool("mnuInsert", "btnFields")->isEnabled());
    // Runs the tool although its menu is disabled: the header must still take no field and the
    // document must stay unchanged.
    window->runTool("smnuFields", "btnName");
    EXPECT_FALSE(MergeFields::hasFields(*RichDocument::header(window->session().document())));
    EXPECT_FALSE(window->session().documentChanged());

    window->runTool("mnuView", "btnHeadersAndFooters");
    window->refreshBand("mnuInsert");
    EXPECT_TRUE(window->tool("mnuInsert", "btnFields")->isEnabled());
    window->runTool("smnuFields", "btnName");
    EXPECT_TRUE(MergeFields::hasFields(window->session().document()));
}

// The three typed letters form one step, so a single undo empties the header. The header itself
// stays, and with nothing left to undo the caption falls back to the bare "Undo".
TEST_F(DesignerEditingTest, UndoReachesTheHeader)
{
    auto window = openItem(QStringLiteral("Hello"));
    window->runTool("mnuView", "btnHeadersAndFooters");
    typeInto(window->editor(), QStringLiteral("Top"));
    window->runTool("mnuEdit", "btnUndo");
    EXPECT_EQ(RichDocument::header(window->session().document())->toPlainText(), QString());
    EXPECT_EQ(undoCaption(*window), QStringLiteral("Undo"));
    window->refreshBand("mnuEdit");
    EXPECT_EQ(window->tool("mnuEdit", "btnRedo")->text(), QStringLiteral("Redo Input"));
}

// Typing and Backspace are two steps. Ctrl+Z takes back the deletion, leaving Input to undo and
// Deletion to redo; Ctrl+Shift+Z turns that round again.
TEST_F(DesignerEditingTest, UndoKeysKeepTheEditMenuCaptions)
{
    auto window = openItem(QStringLiteral("Hello"));
    PagedView* editor = window->editor();
    typeInto(editor, QStringLiteral("ab"));
    pressKey(editor, Qt::Key_Backspace);
    pressKey(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undoCaption(*window), QStringLiteral("Undo Input"));
    window->refreshBand("mnuEdit");
    EXPECT_EQ(window->tool("mnuEdit", "btnRedo")->text(), QStringLiteral("Redo Deletion"));
    pressKey(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(undoCaption(*window), QStringLiteral("Undo Deletion"));
    EXPECT_TRUE(window->tool("barStandard", "btnUndo")->isEnabled());
}

// The normal view has no header to edit, so choosing it must return to the main text. The check
// mark is read without a refresh and must already be off.
TEST_F(DesignerEditingTest, TheNormalViewLeavesTheHeader)
{
    auto window = openItem(QStringLiteral("Hello"));
    window->runTool("mnuView", "btnHeadersAndFooters");
    window->tool("mnuView", "btnNormal")->trigger();
    EXPECT_EQ(window->editor()->editPart(), PagedView::EditPart::Body);
    EXPECT_FALSE(window->tool("mnuView", "btnHeadersAndFooters")->isChecked());
}

} // namespace
