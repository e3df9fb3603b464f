/*
 * Checks the designer window as a whole: its tools as built, its two modes, the Edit menu's
 * captions, zoom and views, merge fields, the template grid and the prompt on closing. Mode 0
 * edits one item, while mode 1 adds the grid from which the item takes a template. Tests open a
 * window through openWindow, work its tools and compare widgets, session and stored rows. The tool
 * inventory instead builds a window without loading it, so it sees the starting states. Prompts
 * are answered from a queue, which must be filled before the action that asks.
 */
#include "frmStationeryDesign.h"
#include "DesignerKit.h"
#include "DesignerTools.h"
#include "FormatBar.h"
#include "MergeFields.h"
#include "PagedView.h"
#include "ScreenTestKit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class frmStationeryDesignTest : public DesignerTest {
protected:
    // Loads before showing, so the window appears with its content in place. The focus is not set
    // here; tests that type give it to the editor themselves.
    std::unique_ptr<frmStationeryDesign> openWindow(long id, int mode, const QString& party = QStringLiteral("Smith Wedding"))
    {
        auto window = std::make_unique<frmStationeryDesign>(id, typeId, mode, party, partyId);
        window->load();
        window->show();
        return window;
    }

    // Folds caption and enabled state into one string, so a single comparison covers both: a
    // disabled "Undo" reads "Undo (off)". The band is refreshed first to get the current step.
    static QString editCaption(frmStationeryDesign& w, const char* name)
    {
        w.refreshBand("mnuEdit");
        QAction* a = w.tool("mnuEdit", QString::fromLatin1(name));
        return a->isEnabled() ? a->text() : a->text() + QStringLiteral(" (off)");
    }
};

// One expected tool. Band and name together identify it, as the same name occurs in several bands.
struct ToolCase {
    const char* band;
    const char* name;
    const char* caption;
    // Empty means that the tool tip equals the caption, ampersand included: btnHelp expects
    // "&Help" for both.
    const char* tip;
    const char* description;
    // The state right after construction, before load has run or a band has been refreshed.
    bool enabled;
    bool checked;
};

// Joins the window fixture with the table of cases, so each row runs as a test of its own.
class DesignerToolTest : public frmStationeryDesignTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(DesignerToolTest, ToolOpensWithItsCaptionTipAndState)
{
    const long id = addNamedItem(QStringLiteral("Invitation"), letterRtf(QStringLiteral("Hello")));
    // Neither load nor show is called, since both could move the tools away from the states they
    // are built with.
    auto window = std::make_unique<frmStationeryDesign>(id, typeId, 1, QString(), partyId);
    const ToolCase& c = GetParam();
    QAction* action = window->tool(QString::fromLatin1(c.band), QString::fromLatin1(c.name));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
    // Looks at the first character only: a terminator there means an empty tip, and the caption is
    // expected instead.
    EXPECT_EQ(action->toolTip(), QString::fromUtf8(*c.tip ? c.tip : c.caption));
    EXPECT_EQ(action->statusTip(), QString::fromUtf8(c.description));
    EXPECT_EQ(action->isEnabled(), c.enabled);
    EXPECT_EQ(action->isChecked(), c.checked);
}

// Samples the bands rather than listing all tools. btnDelete appears under mnuFile, mnuEdit and
// mnuTable with different captions or tips, which shows that lookups must go by band.
INSTANTIATE_TEST_SUITE_P(
    Inventory, DesignerToolTest,
    ::testing::Values(
        ToolCase{"mnuMain", "btnHelp", "&Help", "", "", false, false},
        ToolCase{"mnuFile", "btnDelete", "&Delete Template", "", "", true, false},
        ToolCase{"mnuFile", "btnPrintPreview", "P&rint Preview...", "", "", false, false},
        ToolCase{"mnuEdit", "btnDelete", "&Delete", "Clear", "Erases the selection", true, false},
        ToolCase{"mnuEdit", "btnReplace", "&Replace...", "Replace",
                 "Finds the specified text and replaces it with different text", true, false},
        ToolCase{"mnuView", "btnCenteredPageLayout", "&Centered Page Layout", "", "", true, true},
        ToolCase{"mnuView", "btnHeadersAndFooters", "&Headers and Footers", "", "", false, false},
        ToolCase{"smnuZoom", "btn100%", "&100%", "", "", true, true},
        ToolCase{"mnuInsert", "btnPicture", "&Picture...", "Picture", "Inserts a picture file into the document", true, false},
        ToolCase{"smnuFields", "btnName", "Name Field", "", "", true, false},
        ToolCase{"mnuFormat", "btnFont", "&Font...", "Font", "Selects the font settings for the current selection", false, false},
        ToolCase{"mnuTable", "btnGridlines", "&Grid lines", "", "", true, true},
        ToolCase{"mnuTable", "btnDelete", "&Delete", "", "", true, false},
        ToolCase{"barStandard", "btnOpen", "&Open...", "Open", "Opens an existing document", false, false},
        ToolCase{"barStandard", "btnSave", "&Save", "Save", "Saves the active document", true, false},
        ToolCase{"barStandard", "btnInsertTime", "&Time", "Time", "Inserts current time into the document", false, false}),
    [](const auto& info) {
        // GoogleTest wants unique names without punctuation. The band keeps the three btnDelete
        // rows apart, and dropping the percent sign turns "btn100%" into "smnuZoombtn100".
        QString name = QString::fromLatin1(info.param.band) + QString::fromLatin1(info.param.name);
        name.remove(u'%');
        return name.toStdString();
    });

// With a single item there is no template to add or remove, so New and Delete are off and the grid
// is hidden. The header joins the party text and the item's name.
TEST_F(frmStationeryDesignTest, ItemModeShowsTheItemWithoutTemplates)
{
    const long id = addNamedItem(QStringLiteral("Invitation"), letterRtf(QStringLiteral("Hello")), 1);
    auto window = openWindow(id, 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Stationery Designer"));
    EXPECT_EQ(window->header()->text(), QStringLiteral("Smith Wedding: Invitation"));
    EXPECT_FALSE(window->templateGrid()->isVisible());
    EXPECT_EQ(window->editor()->viewMode(), PagedView::ViewMode::CentredPageLayout);
    EXPECT_EQ(window->rulerUnits(), 1);
    EXPECT_FALSE(window->tool("mnuFile", "btnNew")->isEnabled());
    EXPECT_FALSE(window->tool("mnuFile", "btnDelete")->isEnabled());
}

// Builds three steps, Input, Deletion and Formatting, and walks back through them. At each stop
// the captions must name the step next in line in that direction.
TEST_F(frmStationeryDesignTest, EditMenuNamesTheStepToUndo)
{
    const long id = addNamedItem(QStringLiteral("Invitation"), letterRtf(QStringLiteral("Hello")));
    auto window = openWindow(id, 0);
    EXPECT_EQ(editCaption(*window, "btnUndo"), QStringLiteral("Undo (off)"));
    EXPECT_EQ(editCaption(*window, "btnRedo"), QStringLiteral("Redo (off)"));

    PagedView* editor = window->editor();
    editor->setFocus();
    pressKey(editor, Qt::Key_End, Qt::ControlModifier);
    typeInto(editor, QStringLiteral("ab"));
    EXPECT_EQ(editCaption(*window, "btnUndo"), QStringLiteral("Undo Input"));
    pressKey(editor, Qt::Key_Backspace);
    EXPECT_EQ(editCaption(*window, "btnUndo"), QStringLiteral("Undo Deletion"));
    // Selects one character, so that bold changes existing text and leaves a step to undo.
    pressKey(editor, Qt::Key_Left, Qt::ShiftModifier);
    window->formatBar()->button("bold")->click();
    EXPECT_EQ(editCaption(*window, "btnUndo"), QStringLiteral("Undo Formatting"));
    window->runTool("mnuEdit", "btnUndo");
    EXPECT_EQ(editCaption(*window, "btnRedo"), QStringLiteral("Redo Formatting"));
    EXPECT_EQ(editCaption(*window, "btnUndo"), QStringLiteral("Undo Deletion"));
    // These two undos take back the deletion and then the typing, so the next redo is the typing.
    window->runTool("mnuEdit", "btnUndo");
    window->runTool("mnuEdit", "btnUndo");
    EXPECT_EQ(editCaption(*window, "btnRedo"), QStringLiteral("Redo Input"));
    // The toolbar button keeps its fixed caption; only the Edit menu names the step.
    EXPECT_EQ(window->tool("barStandard", "btnUndo")->text(), QStringLiteral("&Undo"));
    // Undoing all three steps does not make the document count as unchanged again.
    EXPECT_TRUE(window->session().documentChanged());
}

// A new window has 100% checked, so picking 75% must also clear that mark.
TEST_F(frmStationeryDesignTest, ZoomChecksOnlyTheChosenFactor)
{
    auto window = openWindow(addNamedItem(QStringLiteral("Invitation")), 0);
    window->tool("smnuZoom", "btn75%")->trigger();
    window->refreshBand("smnuZoom");
    EXPECT_EQ(window->editor()->zoom(), 75);
    for (const char* name : {"btn30%", "btn50%", "btn75%", "btn100%", "btn200%"})
        EXPECT_EQ(window->tool("smnuZoom", name)->isChecked(), QByteArray(name) == "btn75%") << name;
}

TEST_F(frmStationeryDesignTest, ViewAndTableMenusFollowTheEditor)
{
    auto window = openWindow(addNamedItem(QStringLiteral("Invitation"), letterRtf(QStringLiteral("Hello"))), 0);
    window->tool("mnuView", "btnNormal")->trigger();
    window->refreshBand("mnuView");
    // Headers and footers belong to the page views, so the tool goes off in the normal view and
    // comes back with the page layout.
    EXPECT_FALSE(window->tool("mnuView", "btnHeadersAndFooters")->isEnabled());
    EXPECT_FALSE(window->tool("mnuView", "btnCenteredPageLayout")->isChecked());
    window->tool("mnuView", "btnPageLayout")->trigger();
    window->refreshBand("mnuView");
    EXPECT_TRUE(window->tool("mnuView", "btnHeadersAndFooters")->isEnabled());

    window->refreshBand("mnuTable");
    // The caret is not in a table, so tools that need one are off while Insert stays on. Delete
    // starts out enabled in a newly built window, so its state here comes from following the
    // editor.
    for (const char* name : {"btnDelete", "btnSelect", "btnTableProperties"})
        EXPECT_FALSE(window->tool("mnuTable", name)->isEnabled()) << name;
    EXPECT_TRUE(window->tool("mnuTable", "btnInsert")->isEnabled());
}

TEST_F(frmStationeryDesignTest, MergeFieldsInsertTheirNames)
{
    const long id = addNamedItem(QStringLiteral("Invitation"), letterRtf(QStringLiteral("Dear ")));
    auto window = openWindow(id, 0);
    PagedView* editor = window->editor();
    QTextCursor cursor = editor->textCursor();
    // "Dear " is five characters long, so position 5 is just behind the space.
    cursor.setPosition(5);
    editor->setTextCursor(cursor);
    window->tool("smnuFields", "btnName")->trigger();
    window->tool("smnuFields", "btnTableName")->trigger();
    const QList<FieldInfo> fields = MergeFields::fields(window->session().document());
    ASSERT_EQ(fields.size(), 2);
    // A field has a visible text and separate data. The name field carries the same string in
    // both, the table field leaves its data empty.
    EXPECT_EQ(fields[0].text, QStringLiteral("<Guest's Name Here>"));
    EXPECT_EQ(fields[0].data, QStringLiteral("<Guest's Name Here>"));
    EXPECT_EQ(fields[1].text, QStringLiteral("<Table#>"));
    EXPECT_TRUE(fields[1].data.isEmpty());

    cursor = editor->textCursor();   // inside a field nothing goes in
    cursor.setPosition(fields[0].start + 2);
    editor->setTextCursor(cursor);
    // Calls the session directly to get the return value, which triggering the menu tool would not
    // give.
    QTextCursor inside(&window->session().document());
    inside.setPosition(fields[0].start + 2);
    EXPECT_FALSE(window->session().insertMergeField(inside, "btnSeatNumber"));

    // Saves the two inserts first, so that the change checked further down is about the deletion.
    window->runTool("barStandard", "btnSave");
    // The positions in fields are still valid, because the refused insert left the text alone. One
    // Backspace at the end of a field removes all of it, not just its last character.
    cursor.setPosition(fields[1].end);
    editor->setTextCursor(cursor);
    editor->setFocus();
    pressKey(editor, Qt::Key_Backspace);
    EXPECT_EQ(MergeFields::fields(window->session().document()).size(), 1);
    EXPECT_TRUE(window->session().documentChanged());
    window->runTool("barStandard", "btnSave");
    const QString rtf = item(id).value("Document").toString();
    // The name is written once, even though the field reports it as text and as data.
    EXPECT_EQ(rtf.count(QStringLiteral("Guest's Name Here")), 1) << rtf.toStdString();
    EXPECT_EQ(rtf.count(QStringLiteral("Table#")), 0);
}

// Column 0 holds the tick for the item's template and column 1 the name. The current row and the
// tick usually move together, but a new template becomes current without being ticked.
TEST_F(frmStationeryDesignTest, TemplateGridShowsTicksAndNewTemplates)
{
    const long id = itemOnThirdOfFive();
    auto window = openWindow(id, 1);
    QTableWidget* grid = window->templateGrid();
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->item(2, 0)->checkState(), Qt::Checked);
    // Loading a template into the editor is not a step the user can undo.
    EXPECT_FALSE(window->tool("barStandard", "btnUndo")->isEnabled());
    EXPECT_FALSE(window->tool("barStandard", "btnRedo")->isEnabled());

    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // grid.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 0)).center());
    EXPECT_EQ(grid->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(grid->item(2, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(window->session().document().toPlainText().trimmed(), QStringLiteral("Template B"));

    // Set up before the tool runs, because the modal dialog holds up runTool until it is closed.
    whenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add a Template"));
        auto* name = dialog->findChild<QLineEdit*>("txtTemplateName");
        auto* ok = dialog->findChild<QPushButton*>("okButton");
        // A name of blanks alone counts as empty and keeps OK disabled.
        typeInto(name, QStringLiteral("   "));
        EXPECT_FALSE(ok->isEnabled());
        name->clear();
        // The outer blanks are trimmed, while the quotes must reach the database and the grid
        // unharmed.
        typeInto(name, QStringLiteral("  Bob's \"Best\" "));
        ok->click();
    });
    window->runTool("mnuFile", "btnNew");
    ASSERT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(grid->item(grid->currentRow(), 1)->text(), QStringLiteral("Bob's \"Best\""));
    EXPECT_EQ(grid->item(grid->currentRow(), 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(grid->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_TRUE(window->session().document().isEmpty());
}

TEST_F(frmStationeryDesignTest, DeletingTheLastTemplateDisablesTheDocumentTools)
{
    // Replaces the fixture's type with one that has no templates yet, so the one added next is the
    // only one.
    typeId = long(db().insert("INSERT INTO StationeryTypes (Description, EventTypeID) VALUES ('One', 0)"));
    const long templateId = addTemplate(QStringLiteral("Only"), QStringLiteral("Only text"));
    const long id = addNamedItem(QStringLiteral("Invitation"));
    // Ties the item to that template, so the window opens on it and Delete has something to
    // remove.
    db().execute("UPDATE StationerySetup SET TemplateID = ? WHERE StationeryID = ?", {qlonglong(templateId), qlonglong(id)});
    auto window = openWindow(id, 1);
    promptStandIn.answers.enqueue(Yes);
    window->runTool("mnuFile", "btnDelete");
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("Are you sure that you want to delete the template named Only?"));
    // With no template left there is nothing to edit: the editor disappears and Save and the Edit
    // menu go off. New stays on as the way to start again.
    EXPECT_FALSE(window->editor()->isVisible());
    EXPECT_FALSE(window->tool("mnuFile", "btnDelete")->isEnabled());
    EXPECT_FALSE(window->tool("barStandard", "btnSave")->isEnabled());
    EXPECT_FALSE(window->tool("mnuMain", "btnEdit")->isEnabled());
    EXPECT_TRUE(window->tool("mnuFile", "btnNew")->isEnabled());
}

TEST_F(frmStationeryDesignTest, CancelledCloseKeepsTheWindow)
{
    const long id = addNamedItem(QStringLiteral("Invitation"), letterRtf(QStringLiteral("Hello")));
    auto window = openWindow(id, 0);
    window->editor()->setFocus();
    typeInto(window->editor(), QStringLiteral("x"));
    promptStandIn.answers.enqueue(Cancel);
    window->tool("mnuFile", "btnExit")->trigger();
    EXPECT_TRUE(window->isVisible());
    // Cancel left the edit unsaved, so the second Exit asks again; Yes saves and closes. That
    // makes two messages in total.
    promptStandIn.answers.enqueue(Yes);
    window->tool("mnuFile", "btnExit")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(promptStandIn.messages().size(), 2);
    EXPECT_TRUE(item(id).value("Document").toString().contains(u'x'));
}

} // namespace
