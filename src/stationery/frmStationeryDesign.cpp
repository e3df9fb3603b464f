/*
 * Edits one stationery item, or the templates of its type, in a word-processor window that blocks
 * the caller until it closes. The session owns the document and the record of undo kinds; the
 * editor, ruler and format bar all work on these shared objects. Menus and toolbars are built from
 * the designerTools() table, and every ordinary tool ends up in runTool, which reports database
 * failures. Tool states are refreshed at two moments: the Standard bar as the caret moves or a
 * command ends, and a menu just before it opens. The layout must be built before the tools, and
 * both before load.
 */
#include "frmStationeryDesign.h"
#include "TitleColours.h"
#include "BusyCursor.h"
#include "CDBConnection.h"
#include "DesignerTools.h"
#include "EditorRuler.h"
#include "FormatBar.h"
#include "PagedView.h"
#include "StationeryDesignSession.h"
#include "DesignerDialogs.h"
#include "DbError.h"
#include "DesignerFiles.h"
#include "StationeryMailMerge.h"
#include "UserTextLabel.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace tavrin {

namespace {

// A name alone isn't unique: btnUndo is in both the Edit menu and the Standard bar, so the keys
// are "mnuEdit/btnUndo" and "barStandard/btnUndo".
QString key(const QString& band, const QString& name)
{
    return band + u'/' + name;
}

} // namespace

// Members are initialised in the order the class declares them, so cnn_ must stay declared before
// session_, which uses it. buildTools places the format bar and status fields made by buildLayout,
// and the dialogs need the editor, so the calls below keep their order too.
frmStationeryDesign::frmStationeryDesign(long StationeryID, long StationeryTypeID, long EditMode,
                                         const QString& Party, long PartyID, QWidget* owner)
    : QMainWindow(owner), cnn_(std::make_unique<CDBConnection>()),
      session_(std::make_unique<StationeryDesignSession>(*cnn_, StationeryID, StationeryTypeID, int(EditMode), Party,
                                                         PartyID))
{
    setWindowTitle(QStringLiteral("Stationery Designer"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildLayout();
    buildTools();
    dialogs_ = std::make_unique<DesignerDialogs>(*editor_, *session_);
}

// The session owns the document and is destroyed with the members, before the base class deletes
// the editor as a child widget. Detaching the document keeps the editor from being left with a
// dead pointer.
frmStationeryDesign::~frmStationeryDesign()
{
    editor_->setDocument(nullptr);
}

// A main window has no exec, so a local event loop makes the call modal. It ends on closed, which
// closeEvent emits only once the close is accepted; the window is destroyed on return.
void frmStationeryDesign::EditStationery(long StationeryID, long StationeryTypeID, long EditMode, const QString& Party,
                                         long PartyID, QWidget* owner)
{
    frmStationeryDesign window(StationeryID, StationeryTypeID, EditMode, Party, PartyID, owner);
    window.load();
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(&window, &frmStationeryDesign::closed, &loop, &QEventLoop::quit);
    window.showMaximized();
    loop.exec();
}

void frmStationeryDesign::buildLayout()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    templateGrid_ = new QTableWidget(0, 2, panel);
    templateGrid_->setObjectName(QStringLiteral("vsfTemplates"));
    templateGrid_->setHorizontalHeaderLabels({QStringLiteral("Select"), QStringLiteral("Template Name")});
    templateGrid_->verticalHeader()->hide();
    templateGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    templateGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    templateGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    templateGrid_->setColumnWidth(0, 64);
    templateGrid_->setColumnWidth(1, 64);
    templateGrid_->horizontalHeader()->setStretchLastSection(true);   // names use the pane's width
    templateGrid_->setFixedWidth(180);
    row->addWidget(templateGrid_);

    auto* column = new QVBoxLayout;
    header_ = new UserTextLabel(1, panel);   // the party and document names may run long
    header_->setObjectName(QStringLiteral("lblHeader"));
    useTitleColours(header_);
    QFont bold = header_->font();
    bold.setPointSizeF(13.5);
    bold.setBold(true);
    header_->setFont(bold);
    editor_ = new PagedView(panel);
    editor_->setObjectName(QStringLiteral("txcText"));
    // eventFilter relies on this to see key presses before the editor does.
    editor_->installEventFilter(this);
    editor_->setDocument(&session_->document());   // one document for the whole opening
    editor_->setShowGridLines(true);                // as the Table menu's "Grid lines" opens checked
    // The ruler gets the same undo record as the format bar and the key filter, so edits made from
    // any of them end up in one history of kinds.
    ruler_ = new EditorRuler(editor_, &session_->undoKinds(), panel);
    ruler_->setObjectName(QStringLiteral("txrRuler"));
    // A margin dragged on the ruler goes through the session and not straight into the document;
    // the viewport is then repainted to show it.
    ruler_->setPageMarginSetter([this](int left, int right) {
        session_->setPageMargins(left, right);
        editor_->viewport()->update();
    });
    column->addWidget(header_);
    column->addWidget(ruler_);
    column->addWidget(editor_, 1);
    row->addLayout(column, 1);
    setCentralWidget(panel);

    formatBar_ = new FormatBar(editor_, &session_->undoKinds(), this);
    formatBar_->setObjectName(QStringLiteral("txbFormat"));
    statusFields_ = new EditorStatusBar(editor_, this);
    statusFields_->setObjectName(QStringLiteral("txsStatus"));

    // This signal also fires when only the column changes, which doesn't select another template.
    connect(templateGrid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (row != previousRow)
                    templateRowChanged(row);
            });
    connect(templateGrid_, &QTableWidget::cellClicked, this, &frmStationeryDesign::templateGridClicked);
    connect(editor_, &PagedView::cursorPositionChanged, this, &frmStationeryDesign::followEditorState);
    // Moving between body, header and footer can start in the editor itself, so the menu's tick
    // follows the editor's signal and not the command.
    connect(editor_, &PagedView::editPartChanged, this, [this](PagedView::EditPart part) {
        tool("mnuView", "btnHeadersAndFooters")->setChecked(part != PagedView::EditPart::Body);
    });
}

// Works through the table twice. All menus and bars are made first, so that the second pass can
// attach an entry to the menu it opens wherever that menu's own entries stand in the table.
void frmStationeryDesign::buildTools()
{
    for (const DesignerTool& t : designerTools())
        if (t.band.startsWith(QLatin1String("mnu")) || t.band.startsWith(QLatin1String("smnu")))
            if (!menus_.contains(t.band) && t.band != QLatin1String("mnuMain")) {
                auto* menu = new QMenu(designerBandCaption(t.band), this);
                menu->setObjectName(t.band);
                menus_.insert(t.band, menu);
                // States are worked out when the menu is about to open, so they needn't be kept up
                // to date while it is closed. The band is captured by value, as the lambda
                // outlives the loop.
                connect(menu, &QMenu::aboutToShow, this, [this, band = t.band] { refreshBand(band); });
            }
    for (const char* band : {"barStandard", "barFormat"}) {
        auto* bar = addToolBar(designerBandCaption(QString::fromLatin1(band)));
        bar->setObjectName(QString::fromLatin1(band));
        bars_.insert(QString::fromLatin1(band), bar);
    }
    addToolBarBreak();

    for (const DesignerTool& t : designerTools()) {
        // A band is a menu, a bar or neither, and a missing key gives a null pointer. mnuMain has
        // no QMenu because it is the menu bar itself.
        QMenu* menu = menus_.value(t.band);
        QToolBar* bar = bars_.value(t.band);
        // An entry without a name is a separator.
        if (t.name.isEmpty()) {
            if (menu) menu->addSeparator();
            if (bar) bar->addSeparator();
            continue;
        }
        QAction* action = nullptr;
        if (!t.opens.isEmpty()) {
            // The entry is the opened menu's own action, so enabling or disabling the tool later
            // acts on the whole menu.
            action = menus_.value(t.opens)->menuAction();
            action->setText(t.caption);
            if (t.band == QLatin1String("mnuMain"))
                menuBar()->addAction(action);
            else
                menu->addAction(action);
        } else if (t.name == QLatin1String("toolFormat")) {
            auto* hosted = new QWidgetAction(this);
            hosted->setDefaultWidget(formatBar_);
            bar->addAction(hosted);
            action = hosted;
        } else if (t.name == QLatin1String("ctlStatusBar")) {
            statusBar()->addWidget(statusFields_, 1);
            // This action is placed in no menu or bar. It only gives the tool an entry in tools_,
            // so that the common steps below work for it too.
            action = new QAction(this);
        } else {
            action = new QAction(t.caption, this);
            action->setCheckable(t.checkable);
            // triggered comes from the user's activation and not from setChecked, so refreshBand
            // can set ticks without running the commands behind them.
            connect(action, &QAction::triggered, this, [this, band = t.band, name = t.name] { runTool(band, name); });
            if (menu) menu->addAction(action);
            if (bar) bar->addAction(action);
        }
        action->setObjectName(t.name);
        action->setToolTip(t.tip.isEmpty() ? t.caption : t.tip);
        action->setStatusTip(t.description);
        action->setEnabled(t.enabled);
        action->setChecked(t.checked);
        tools_.insert(key(t.band, t.name), action);
    }
}

// Gives null for an unknown pair. The callers here use the result unchecked, so each band and name
// they write must exist in designerTools().
QAction* frmStationeryDesign::tool(const QString& band, const QString& name) const
{
    return tools_.value(key(band, name));
}

QMenu* frmStationeryDesign::bandMenu(const QString& band) const
{
    return menus_.value(band);
}

QToolBar* frmStationeryDesign::bandBar(const QString& band) const
{
    return bars_.value(band);
}

int frmStationeryDesign::rulerUnits() const
{
    return ruler_->scaleUnit();
}

// One label of a stock keeps the margins the stock gives it: the ruler cannot move them.
void frmStationeryDesign::followPaperKind()
{
    ruler_->setPageMarginsMovable(!session_->paper().MultiplePerPage());
}

// Fills the window from the session and must run before it is shown. Template mode goes through
// the grid; item mode hides the grid, switches New and Delete off and does its own ruler and caret
// set-up, which afterTemplateLoad does for templates.
void frmStationeryDesign::load()
{
    BusyCursor busy;
    session_->load();
    header_->setText(session_->headerText());
    if (session_->isTemplateMode()) {
        fillTemplateGrid();
    } else {
        templateGrid_->hide();
        editor_->setViewMode(PagedView::ViewMode::CentredPageLayout);
        tool("mnuFile", "btnNew")->setEnabled(false);
        tool("mnuFile", "btnDelete")->setEnabled(false);
        followPaperKind();
        ruler_->setScale(RulerScale::Unit(session_->rulerUnits()));
        caretToDocumentStart();
    }
    followEditorState();
}

// The grid follows the session's templates; the row shown is current, the ticked one checked.
void frmStationeryDesign::fillTemplateGrid()
{
    // Setting the current cell raises currentCellChanged; the flag makes templateRowChanged ignore
    // it, as the session already has this template loaded.
    fillingGrid_ = true;
    const auto& templates = session_->templates();
    templateGrid_->setRowCount(int(templates.size()));
    for (int row = 0; row < templates.size(); ++row) {
        auto* tick = new QTableWidgetItem;
        // Not user-checkable, so a click doesn't flip the box by itself. templateGridClicked asks
        // the session and then redraws the ticks from its answer.
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        templateGrid_->setItem(row, 0, tick);
        auto* name = new QTableWidgetItem(templates[row].style);
        name->setData(Qt::UserRole, qlonglong(templates[row].id));
        templateGrid_->setItem(row, 1, name);
    }
    // Runs after the loop because it uses the tick items without testing for null.
    showTicks();
    const int current = session_->currentTemplateRow();
    if (current >= 0)
        templateGrid_->setCurrentCell(current, 1);
    fillingGrid_ = false;
    editor_->setVisible(!templates.isEmpty());
    // Enabling the document tools turns Undo, Redo and Paste on without regard to their real
    // state, so afterTemplateLoad must come after it to set them right.
    EnableDocumentTools(!templates.isEmpty());
    afterTemplateLoad();
}

// Redraws every row, because the session decides what ticking one template does to the others. The
// loop stops at the shorter of the list and the grid.
void frmStationeryDesign::showTicks()
{
    const auto& templates = session_->templates();
    for (int row = 0; row < templates.size() && row < templateGrid_->rowCount(); ++row)
        templateGrid_->item(row, 0)->setCheckState(templates[row].ticked ? Qt::Checked : Qt::Unchecked);
}

// Does nothing while the grid is being filled, when no row is current, or when the row is already
// the one shown.
void frmStationeryDesign::templateRowChanged(int row)
{
    if (fillingGrid_ || row < 0 || row == session_->currentTemplateRow())
        return;
    try {
        session_->showTemplate(row);
    } catch (const DbError& e) {
        // The template shown could not be stored: it stays shown, and the grid goes back to it.
        StationeryMailMerge::reportFailure(e);
        // Moving the grid back changes the current cell again, and the flag keeps that from trying
        // to load a template.
        fillingGrid_ = true;
        templateGrid_->setCurrentCell(session_->currentTemplateRow(), 1);
        fillingGrid_ = false;
        return;
    }
    afterTemplateLoad();
}

// Only the Select column ticks; a click on the name just makes the row current, which
// templateRowChanged handles.
void frmStationeryDesign::templateGridClicked(int row, int column)
{
    if (column != 0)
        return;
    session_->tickTemplate(row);
    showTicks();
}

// Brings the window into line with a newly loaded template. The new text has nothing to undo yet,
// Paste depends on the clipboard, and the paper kind and ruler unit may differ from the last
// template's.
void frmStationeryDesign::afterTemplateLoad()
{
    tool("barStandard", "btnUndo")->setEnabled(false);
    tool("barStandard", "btnRedo")->setEnabled(false);
    tool("barStandard", "btnPaste")->setEnabled(editor_->canPaste());
    followPaperKind();
    ruler_->setScale(RulerScale::Unit(session_->rulerUnits()));
    caretToDocumentStart();
}

// Filling the document leaves the caret behind the new text, unannounced; a loaded document
// opens at its start, with the format and status bars showing what is there.
void frmStationeryDesign::caretToDocumentStart()
{
    editor_->setTextCursor(QTextCursor(&session_->document()));
}

// Cut, Copy, Undo and Redo of the Standard bar follow the editor while the user works.
void frmStationeryDesign::followEditorState()
{
    tool("barStandard", "btnCut")->setEnabled(editor_->canCopy());
    tool("barStandard", "btnCopy")->setEnabled(editor_->canCopy());
    tool("barStandard", "btnUndo")->setEnabled(session_->undoKinds().undoCode() != 0);
    tool("barStandard", "btnRedo")->setEnabled(session_->undoKinds().redoCode() != 0);
}

// Switches all tools that need a document on or off together. A mnuMain entry that opens a menu is
// that menu's own action, so disabling it closes off everything under it. The File menu itself
// stays open, with only Print and Page Setup switched here.
void frmStationeryDesign::EnableDocumentTools(bool enabled)
{
    static const QList<std::pair<const char*, const char*>> documentTools{
        {"mnuMain", "btnEdit"}, {"mnuMain", "btnView"}, {"mnuMain", "btnInsert"}, {"mnuMain", "btnFormat"},
        {"mnuMain", "btnTable"}, {"barStandard", "btnSave"}, {"barStandard", "btnPrint"}, {"barStandard", "btnUndo"},
        {"barStandard", "btnRedo"}, {"barStandard", "btnCut"}, {"barStandard", "btnCopy"}, {"barStandard", "btnPaste"},
        {"barStandard", "btnFind"}, {"barStandard", "btnFindNext"}, {"barStandard", "btnReplace"},
        {"mnuFile", "btnPrint"}, {"mnuFile", "btnPageSetup"}, {"barFormat", "toolFormat"},
    };
    for (const auto& [band, name] : documentTools)
        tool(QString::fromLatin1(band), QString::fromLatin1(name))->setEnabled(enabled);
}

// Called by a menu's aboutToShow with the menu's own band. A band that matches no branch is left
// as it is.
void frmStationeryDesign::refreshBand(const QString& band)
{
    const QTextCursor cursor = editor_->textCursor();
    const bool inTable = cursor.currentTable() != nullptr;
    if (band == QLatin1String("mnuEdit")) {
        const int undoCode = session_->undoKinds().undoCode();
        const int redoCode = session_->undoKinds().redoCode();
        // The caption names the kind of edit that would be undone; code 0 means there is none, and
        // the entry is greyed.
        tool(band, "btnUndo")->setText(UndoKinds::undoCaption(undoCode));
        tool(band, "btnUndo")->setEnabled(undoCode != 0);
        tool(band, "btnRedo")->setText(UndoKinds::redoCaption(redoCode));
        tool(band, "btnRedo")->setEnabled(redoCode != 0);
        tool(band, "btnCut")->setEnabled(editor_->canCopy());
        tool(band, "btnCopy")->setEnabled(editor_->canCopy());
    } else if (band == QLatin1String("mnuView")) {
        tool(band, "btnStatusBar")->setChecked(statusBar()->isVisible());
        tool(band, "btnToolBar")->setChecked(bars_.value("barStandard")->isVisible());
        tool(band, "btnParagraphBar")->setChecked(bars_.value("barFormat")->isVisible());
        tool(band, "btnControlCharacters")->setChecked(editor_->showControlCharacters());
        tool(band, "btnRuler")->setChecked(ruler_->isVisible());
        tool(band, "btnHeadersAndFooters")->setEnabled(editor_->viewMode() != PagedView::ViewMode::Normal);
    } else if (band == QLatin1String("mnuInsert")) {
        tool(band, "btnFields")->setEnabled(editor_->editPart() == PagedView::EditPart::Body);
    } else if (band == QLatin1String("smnuZoom")) {
        // The tool names contain the percent sign: 75 gives "btn75%". At a zoom outside the five,
        // such as 60, none is ticked.
        for (int zoom : {30, 50, 75, 100, 200})
            tool(band, QStringLiteral("btn%1%").arg(zoom))->setChecked(editor_->zoom() == zoom);
    } else if (band == QLatin1String("mnuTable")) {
        tool(band, "btnInsert")->setEnabled(!inTable);
        tool(band, "btnDelete")->setEnabled(inTable);
        tool(band, "btnSelect")->setEnabled(inTable);
        tool(band, "btnGridlines")->setChecked(editor_->showGridLines());
        tool(band, "btnTableProperties")->setEnabled(inTable);
        // The submenus' entries are set here too, because their own bands have no branch and a
        // submenu can only be opened through this menu. Inserting a table needs the caret outside
        // one; the other entries need it inside.
        tool("smnuTableInsert", "btnInsertTable")->setEnabled(!inTable);
        for (const char* name : {"btnInsertColLeft", "btnInsertColRight", "btnInsertRowAbove", "btnInsertRowBelow"})
            tool("smnuTableInsert", name)->setEnabled(inTable);
        for (const char* name : {"btnDeleteTable", "btnDeleteRows", "btnDeleteColumn"})
            tool("smnuTableDelete", name)->setEnabled(inTable);
        for (const char* name : {"btnSelectTable", "btnSelectRow", "btnSelectCell"})
            tool("smnuTableSelect", name)->setEnabled(inTable);
    }
}

// A command the database refuses changes nothing the user made: the failure is reported and
// the document stays as it was, still unsaved.
void frmStationeryDesign::runTool(const QString& band, const QString& name)
{
    // The document is the import's until its conversion ends.
    if (DesignerFiles::importRunning())
        return;
    try {
        runCommand(band, name);
    } catch (const DbError& e) {
        StationeryMailMerge::reportFailure(e);
    }
    // Reached after a failure as well, so the Standard bar matches the editor either way.
    followEditorState();
}

void frmStationeryDesign::closeEvent(QCloseEvent* event)
{
    // The running import still works on the document, so the window must stay until it ends.
    if (DesignerFiles::importRunning()) {
        event->ignore();
        return;
    }
    // Stays false if close throws, so a failed save is reported and the window remains open with
    // the user's text, just as when the session answers false.
    bool closing = false;
    try {
        closing = session_->close();
    } catch (const DbError& e) {
        StationeryMailMerge::reportFailure(e);
    }
    if (!closing) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends the event loop in EditStationery. It must be emitted only on an accepted close, as the
    // window is destroyed right after that loop returns.
    emit closed();
}

// Keys reach the window before the editor: each edit is noted with its kind for the Edit
// menu's Undo caption.
bool frmStationeryDesign::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Plain Insert toggles overwriting and goes no further. With Shift, Ctrl or Alt it means
        // something else, such as paste or copy, and is passed on.
        if (key->key() == Qt::Key_Insert && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            editor_->setOverwriteMode(!editor_->overwriteMode());
            return true;
        }
        // The shortcuts take the same route as the toolbar buttons. Returning true keeps the key
        // from the editor, which would otherwise act on it a second time.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            runTool(QStringLiteral("barStandard"), key->matches(QKeySequence::Undo) ? QStringLiteral("btnUndo")
                                                                                     : QStringLiteral("btnRedo"));
            return true;
        }
        const bool deleting = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                              key->matches(QKeySequence::Cut);
        // Noted before the editor handles the key. Backspace, Delete and Cut count as deletion,
        // and any other key that gets this far as input.
        session_->undoKinds().note(deleting ? UndoKinds::Deletion : UndoKinds::Input);
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tavrin
