// The designer's commands, chosen by the clicked tool's name.
#include "frmStationeryDesign.h"
#include "CDBConnection.h"
#include "KitDocumentPrinting.h"
#include "PagedView.h"
#include "PaperNames.h"
#include "Prompt.h"
#include "StationeryDesignSession.h"
#include "frmAddTemplate.h"
#include "frmPageSetup.h"

#include <QAction>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextCursor>
#include <QToolBar>

namespace tavrin {

void frmStationeryDesign::runTool(const QString& band, const QString& name)
{
    UndoKinds& kinds = session_->undoKinds();
    if (name == QLatin1String("btnNew")) {
        newTemplate();
    } else if (name == QLatin1String("btnDelete")) {
        if (band == QLatin1String("mnuFile")) {
            deleteTemplate();
        } else if (band == QLatin1String("mnuEdit")) {
            QTextCursor cursor = editor_->textCursor();
            kinds.note(UndoKinds::Deletion);
            cursor.removeSelectedText();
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
    } else if (name == QLatin1String("btnRedo")) {
        kinds.redo();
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
        bars_.value("barStandard")->setVisible(!bars_.value("barStandard")->isVisible());
    } else if (name == QLatin1String("btnParagraphBar")) {
        bars_.value("barFormat")->setVisible(!bars_.value("barFormat")->isVisible());
    } else if (name == QLatin1String("btnStatusBar")) {
        statusBar()->setVisible(!statusBar()->isVisible());
    } else if (name == QLatin1String("btnRuler")) {
        ruler_->setVisible(!ruler_->isVisible());
    } else if (name == QLatin1String("btnControlCharacters")) {
        editor_->setShowControlCharacters(!editor_->showControlCharacters());
    } else if (band == QLatin1String("smnuZoom")) {
        setZoom(name);
    } else if (name == QLatin1String("btnGridlines")) {
        editor_->setShowGridLines(!editor_->showGridLines());
    } else if (band == QLatin1String("smnuFields")) {
        insertMergeField(name);
    } else if (name == QLatin1String("btnColor")) {
        chooseTextColor();
    }
    followEditorState();
}

void frmStationeryDesign::insertMergeField(const QString& name)
{
    QTextCursor cursor = editor_->textCursor();
    if (session_->insertMergeField(cursor, name))
        editor_->setTextCursor(cursor);
}

void frmStationeryDesign::newTemplate()
{
    if (!session_->isTemplateMode())
        return;
    const QString name = frmAddTemplate::Add(this);
    if (!session_->addTemplate(name))
        return;
    fillTemplateGrid();
    tool("mnuFile", "btnDelete")->setEnabled(true);
}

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
    long paperId = session_->paper().DocID();
    QString description;
    if (!frmPageSetup::Setup_Paper(paperId, session_->partyId(), description, PaperStationery, &session_->paper(), this))
        return;
    session_->applyPageSetup();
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
    current = start.foreground().color();
    if (cursor.hasSelection()) {
        QTextCursor probe(cursor.document());
        for (int pos = cursor.selectionStart() + 1; pos <= cursor.selectionEnd() && current; ++pos) {
            probe.setPosition(pos);
            if (probe.charFormat().foreground().color() != *current)
                current.reset();
        }
    }
    const auto chosen = prompt().chooseColour(current.value_or(QColor(Qt::black)));
    if (!chosen || (current && *chosen == *current))
        return;
    QTextCharFormat colour;
    colour.setForeground(*chosen);
    session_->undoKinds().note(UndoKinds::Formatting);
    if (cursor.hasSelection())
        cursor.mergeCharFormat(colour);
    else
        cursor.mergeBlockCharFormat(colour);
    session_->undoKinds().note(UndoKinds::Input);
    editor_->setTextCursor(cursor);
}

void frmStationeryDesign::setViewMode(const QString& name)
{
    static const QList<std::pair<const char*, PagedView::ViewMode>> modes{
        {"btnNormal", PagedView::ViewMode::Normal},
        {"btnPageLayout", PagedView::ViewMode::PageLayout},
        {"btnCenteredPageLayout", PagedView::ViewMode::CentredPageLayout},
    };
    for (const auto& [tool, mode] : modes) {
        const bool chosen = name == QLatin1String(tool);
        this->tool("mnuView", QString::fromLatin1(tool))->setChecked(chosen);
        if (chosen)
            editor_->setViewMode(mode);
    }
}

void frmStationeryDesign::setZoom(const QString& name)
{
    for (int zoom : {30, 50, 75, 100, 200}) {
        const QString toolName = QStringLiteral("btn%1%").arg(zoom);
        tool("smnuZoom", toolName)->setChecked(toolName == name);
        if (toolName == name)
            editor_->setZoom(zoom);
    }
}

} // namespace tavrin
