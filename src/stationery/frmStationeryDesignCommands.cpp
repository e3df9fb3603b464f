// The designer's commands, chosen by the clicked tool's name.
#include "frmStationeryDesign.h"
#include "CDBConnection.h"
#include "DesignerFiles.h"
#include "EditorRuler.h"
#include "FormatBar.h"
#include "KitDocumentPrinting.h"
#include "PagedView.h"
#include "RichDocument.h"
#include "PaperNames.h"
#include "Prompt.h"
#include "StationeryDesignSession.h"
#include "frmAddTemplate.h"
#include "frmPageSetup.h"
#include "frmTableDlg.h"
#include "DesignerDialogs.h"

#include <QAction>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextTable>
#include <QToolBar>

namespace tavrin {

// Walks one chain of tests in which the first match wins, mostly on the tool's name and sometimes
// on its band. The order matters: a name tested early is taken whatever its band, so a new tool in
// smnuZoom, smnuFields or a smnuTable band must not reuse a name tested above those band checks.
// Branches that edit text directly here note the kind of change before making it, so keep that
// order when adding one.
void frmStationeryDesign::runCommand(const QString& band, const QString& name)
{
    UndoKinds& kinds = session_->undoKinds();
    if (name == QLatin1String("btnNew")) {
        newTemplate();
    } else if (name == QLatin1String("btnDelete")) {
        // The same tool name serves two bands: in mnuFile it deletes a template, in mnuEdit the
        // selected text. From another band it does nothing, because the outer branch has already
        // claimed the name.
        if (band == QLatin1String("mnuFile")) {
            deleteTemplate();
        } else if (band == QLatin1String("mnuEdit")) {
            QTextCursor cursor = editor_->textCursor();
            kinds.note(UndoKinds::Deletion);
            cursor.removeSelectedText();
            editor_->setTextCursor(cursor);
        }
    } else if (name == QLatin1String("btnImport")) {
        FileDialogSpec spec{QStringLiteral("Import file"), DesignerFiles::importFilter()};
        // The import runs only if a path was chosen, and the caret moves to the start only if the
        // import then succeeds.
        if (const auto path = prompt().openFile(spec); path && DesignerFiles::importFile(*session_, *path))
            caretToDocumentStart();
    } else if (name == QLatin1String("btnExport")) {
        FileDialogSpec spec{QStringLiteral("Save As"), DesignerFiles::fileFilter(), QStringLiteral("doc")};
        spec.confirmOverwrite = true;
        if (const auto path = prompt().saveFile(spec))
            DesignerFiles::exportDocument(session_->document(), *path);
    } else if (name == QLatin1String("btnText")) {
        FileDialogSpec spec{QStringLiteral("Insert Text"), QStringLiteral("Text (*.txt);;RTF Format (*.rtf)")};
        if (const auto path = prompt().openFile(spec)) {
            // The insertion works through a local cursor, which is handed back to the editor on
            // success so that the caret follows the inserted text. On failure the editor's own
            // cursor is not set.
            QTextCursor cursor = editor_->textCursor();
            kinds.note(UndoKinds::Input);
            if (DesignerFiles::insertTextFile(cursor, *path))
                editor_->setTextCursor(cursor);
        }
    } else if (name == QLatin1String("btnSave")) {
        session_->save();
    } else if (name == QLatin1String("btnPrint")) {
        printDocument();
    } else if (name == QLatin1String("btnPageSetup")) {
        pageSetup();
    } else if (name == QLatin1String("btnExit")) {
        close();
    } else if (name == QLatin1String("btnUndo")) {
        kinds.undo();
        followPaperKind();   // the step may have been a Page Setup
    } else if (name == QLatin1String("btnRedo")) {
        kinds.redo();
        followPaperKind();
    } else if (name == QLatin1String("btnCut")) {
        kinds.note(UndoKinds::Deletion);
        editor_->cut();
    } else if (name == QLatin1String("btnCopy")) {
        editor_->copy();
    } else if (name == QLatin1String("btnPaste")) {
        kinds.note(UndoKinds::Input);
        editor_->paste();
    } else if (name == QLatin1String("btnSelectAll")) {
        QTextCursor cursor = editor_->textCursor();
        cursor.select(QTextCursor::Document);
        editor_->setTextCursor(cursor);
    } else if (name == QLatin1String("btnNormal") || name == QLatin1String("btnPageLayout") ||
               name == QLatin1String("btnCenteredPageLayout")) {
        setViewMode(name);
    } else if (name == QLatin1String("btnToolBar")) {
        // bars_ must hold an entry under this exact key, since value() gives a null pointer for a
        // missing one and the result is used at once.
        bars_.value("barStandard")->setVisible(!bars_.value("barStandard")->isVisible());
    } else if (name == QLatin1String("btnParagraphBar")) {
        bars_.value("barFormat")->setVisible(!bars_.value("barFormat")->isVisible());
    } else if (name == QLatin1String("btnStatusBar")) {
        statusBar()->setVisible(!statusBar()->isVisible());
    } else if (name == QLatin1String("btnRuler")) {
        ruler_->setVisible(!ruler_->isVisible());
    } else if (name == QLatin1String("btnHeadersAndFooters")) {
        toggleHeadersAndFooters();
    } else if (name == QLatin1String("btnControlCharacters")) {
        editor_->setShowControlCharacters(!editor_->showControlCharacters());
    } else if (band == QLatin1String("smnuZoom")) {
        // Zoom tools are recognised by band because their names carry the percentage, as in
        // "btn75%"; setZoom matches the name itself.
        setZoom(name);
    } else if (name == QLatin1String("btnGridlines")) {
        editor_->setShowGridLines(!editor_->showGridLines());
    } else if (band == QLatin1String("smnuFields")) {
        insertMergeField(name);
    } else if (name == QLatin1String("btnColor")) {
        chooseTextColor();
    } else if (band.startsWith(QLatin1String("smnuTable"))) {
        tableCommand(name);
    } else {
        // Every name not matched above ends up here, so a mistyped or new tool name reaches the
        // dialogs instead of being dropped.
        dialogs_->run(name);
    }
}

// The Table menu's commands on the table at the caret.
void frmStationeryDesign::tableCommand(const QString& name)
{
    // Insert Table is dealt with before the lookup below, as it needs no table at the caret. The
    // remaining commands do nothing when the caret is outside a table.
    UndoKinds& kinds = session_->undoKinds();
    if (name == QLatin1String("btnInsertTable")) {
        kinds.note(UndoKinds::Input);
        frmTableDlg::Edit(editor_);
        return;
    }
    QTextCursor cursor = editor_->textCursor();
    QTextTable* table = cursor.currentTable();
    if (!table)
        return;
    // Row and column count from 0 and are read before any change, while the cell still belongs to
    // the table's present layout.
    const QTextTableCell cell = table->cellAt(cursor);
    const int row = cell.row();
    const int column = cell.column();
    // Selects from the start of one cell to the end of another, both included. In a table of 3
    // rows and 4 columns, Select Table runs select(0, 0, 2, 3), and Select Row in the second row
    // runs select(1, 0, 1, 3).
    auto select = [&](int fromRow, int fromColumn, int toRow, int toColumn) {
        QTextCursor selection = table->cellAt(fromRow, fromColumn).firstCursorPosition();
        selection.setPosition(table->cellAt(toRow, toColumn).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        editor_->setTextCursor(selection);
    };
    // The name's prefix decides the kind, so a new deleting command must also begin with
    // "btnDelete". The select commands count as Input.
    kinds.note(name.startsWith(QLatin1String("btnDelete")) ? UndoKinds::Deletion : UndoKinds::Input);
    // Qt inserts before the given index, hence the + 1 for right and below: with the caret in
    // column 2, left inserts at 2 and right at 3. An index equal to the present count appends at
    // the edge. Removing all rows removes the table itself.
    if (name == QLatin1String("btnInsertColLeft"))
        table->insertColumns(column, 1);
    else if (name == QLatin1String("btnInsertColRight"))
        table->insertColumns(column + 1, 1);
    else if (name == QLatin1String("btnInsertRowAbove"))
        table->insertRows(row, 1);
    else if (name == QLatin1String("btnInsertRowBelow"))
        table->insertRows(row + 1, 1);
    else if (name == QLatin1String("btnDeleteColumn"))
        table->removeColumns(column, 1);
    else if (name == QLatin1String("btnDeleteTable"))
        table->removeRows(0, table->rows());
    else if (name == QLatin1String("btnDeleteRows")) {
        // Starts with the caret's row alone. A selection spanning several cells replaces that with
        // its own range, so rows 1 to 3 give firstRow 1 and rowCount 3; text selected inside one
        // cell still means one row.
        int firstRow = row, rowCount = 1, firstColumn = 0, columnCount = 0;
        if (cursor.hasComplexSelection())
            cursor.selectedTableCells(&firstRow, &rowCount, &firstColumn, &columnCount);
        table->removeRows(firstRow, rowCount);
    } else if (name == QLatin1String("btnSelectTable"))
        select(0, 0, table->rows() - 1, table->columns() - 1);
    else if (name == QLatin1String("btnSelectRow"))
        select(row, 0, row, table->columns() - 1);
    else if (name == QLatin1String("btnSelectCell"))
        select(row, column, row, column);
    // Leaves Input as the last kind noted, so that Deletion does not stay in force after a delete
    // command.
    kinds.note(UndoKinds::Input);
}

// Fields go into the main text only: a merge fills the main text, and a header or footer would
// print "<Guest's Name Here>" on every page.
void frmStationeryDesign::insertMergeField(const QString& name)
{
    if (editor_->editPart() != PagedView::EditPart::Body)
        return;
    QTextCursor cursor = editor_->textCursor();
    if (session_->insertMergeField(cursor, name))
        editor_->setTextCursor(cursor);
}

// Works in template mode only. The grid is refilled only after the session has accepted the name,
// so a refused one leaves the list as it was.
void frmStationeryDesign::newTemplate()
{
    if (!session_->isTemplateMode())
        return;
    const QString name = frmAddTemplate::Add(this);
    if (!session_->addTemplate(name))
        return;
    fillTemplateGrid();
    // Counterpart of deleteTemplate, which disables this tool when the last template goes.
    tool("mnuFile", "btnDelete")->setEnabled(true);
}

// The mode test comes first, so outside template mode the session is never asked to delete.
void frmStationeryDesign::deleteTemplate()
{
    if (!session_->isTemplateMode() || !session_->deleteCurrentTemplate())
        return;
    fillTemplateGrid();
    if (session_->templates().isEmpty())
        tool("mnuFile", "btnDelete")->setEnabled(false);
}

void frmStationeryDesign::pageSetup()
{
    // A copy taken before the dialog, which receives a pointer to the session's live paper. Taken
    // later, it could already hold the new settings, and applyPageSetupAsStep would have no
    // earlier state to work from.
    const CDocument before = session_->paper();
    long paperId = session_->paper().DocID();
    QString description;
    if (!frmPageSetup::Setup_Paper(paperId, session_->partyId(), description, PaperStationery, &session_->paper(), this))
        return;
    session_->applyPageSetupAsStep(before);
    followPaperKind();
    // The ruler's unit is read again after the setup has been applied, and the view is then
    // repainted.
    ruler_->setScale(RulerScale::Unit(session_->rulerUnits()));
    editor_->viewport()->update();
}

void frmStationeryDesign::printDocument()
{
    KitDocumentPrinting::printWithDialog(session_->document(), session_->paper(), session_->headerText());
}

// The colour dialog opens on the selection's colour (black for a mixed selection); the same
// colour again changes nothing.
void frmStationeryDesign::chooseTextColor()
{
    QTextCursor cursor = editor_->textCursor();
    std::optional<QColor> current;
    const QTextCharFormat start = cursor.charFormat();
    // Text with no colour of its own yields black here, as Qt's default brush is black, so
    // choosing black for it changes nothing.
    current = start.foreground().color();
    if (cursor.hasSelection()) {
        QTextCursor probe(cursor.document());
        // charFormat() describes the character before the position, so the probe starts one past
        // the selection's start and includes its end: a selection from 4 to 7 is read at 5, 6 and
        // 7. The first differing colour empties current and ends the loop.
        for (int pos = cursor.selectionStart() + 1; pos <= cursor.selectionEnd() && current; ++pos) {
            probe.setPosition(pos);
            if (probe.charFormat().foreground().color() != *current)
                current.reset();
        }
    }
    const auto chosen = prompt().chooseColour(current.value_or(QColor(Qt::black)));
    // With a mixed selection current is empty, so choosing black, the colour offered, is still
    // applied.
    if (!chosen || (current && *chosen == *current))
        return;
    QTextCharFormat colour;
    colour.setForeground(*chosen);
    formatBar_->applyCharFormat(colour);
}

void frmStationeryDesign::setViewMode(const QString& name)
{
    static const QList<std::pair<const char*, PagedView::ViewMode>> modes{
        {"btnNormal", PagedView::ViewMode::Normal},
        {"btnPageLayout", PagedView::ViewMode::PageLayout},
        {"btnCenteredPageLayout", PagedView::ViewMode::CentredPageLayout},
    };
    // Visits all three tools so that exactly the chosen one ends up checked, even when it was
    // checked before the click.
    for (const auto& [tool, mode] : modes) {
        const bool chosen = name == QLatin1String(tool);
        // this-> is needed because the loop's own variable tool hides the method of that name.
        this->tool("mnuView", QString::fromLatin1(tool))->setChecked(chosen);
        if (chosen)
            editor_->setViewMode(mode);
    }
}

// Back to the main text while a header or footer is edited; otherwise the header is opened
// (the footer when it is the document's only part), a document with neither getting both.
void frmStationeryDesign::toggleHeadersAndFooters()
{
    QTextDocument& doc = session_->document();
    if (editor_->editPart() != PagedView::EditPart::Body) {
        editor_->setEditPart(PagedView::EditPart::Body);
    } else {
        // Parts are created only when both are missing, so a document with just a footer gains no
        // header and opens on its footer.
        if (!RichDocument::header(doc) && !RichDocument::footer(doc)) {
            RichDocument::ensureHeader(doc);
            RichDocument::ensureFooter(doc);
        }
        editor_->setEditPart(RichDocument::header(doc) ? PagedView::EditPart::Header : PagedView::EditPart::Footer);
    }
    // The check mark is read back from the editor after the switch, so it shows the part being
    // edited.
    tool("mnuView", "btnHeadersAndFooters")->setChecked(editor_->editPart() != PagedView::EditPart::Body);
}

void frmStationeryDesign::setZoom(const QString& name)
{
    // Each name is rebuilt from its number, the last percent sign staying as text: 75 gives
    // "btn75%". For that name 75 is checked and applied and the other four are unchecked; a name
    // outside the list unchecks all five and leaves the zoom alone.
    for (int zoom : {30, 50, 75, 100, 200}) {
        const QString toolName = QStringLiteral("btn%1%").arg(zoom);
        tool("smnuZoom", toolName)->setChecked(toolName == name);
        if (toolName == name)
            editor_->setZoom(zoom);
    }
}

} // namespace tavrin
