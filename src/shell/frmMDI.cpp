/*
 * Builds the main window and steers which screen fills it. Tables such as sliderGroups() and
 * commandTools() describe the bars, and the build methods turn them into widgets kept by tool
 * name. A side bar click passes through HandleToolClick to ClickSlider, which unloads the active
 * screen and shows the new one with its own tool mask; commands the window does not handle itself
 * go to the route of the active screen. The current screen is held in active_ and can refuse to
 * leave. Load runs after construction and chooses the first screen.
 */
#include "frmMDI.h"
#include "BusyCursor.h"
#include "DatabaseFiles.h"
#include "FamilyMembership.h"
#include "OpenURL.h"
#include "PlaceholderScreen.h"
#include "Prompt.h"
#include "ScreenRegistry.h"
#include "Settings.h"
#include "ShellIcons.h"
#include "ShellTables.h"
#include "frmSplash.h"
#include "frmTip.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>

namespace tavrin {

using namespace shell;

namespace {
// These names serve both as object names of the widgets and as the band names that ShowBand,
// isBandVisible and bandOfTool compare, so the two uses must stay equal.
const QString kSlider = QStringLiteral("bndSlider");
const QString kToolBar = QStringLiteral("bndToolBar");
const QString kStatus = QStringLiteral("bndStatus");
const QString kHelpBand = QStringLiteral("subBndHelp");
const QString kPrintOverview = QStringLiteral("subBndPrintOverview");

// Turns a property name from a screen's beforeShowing list into its current value. A name not
// listed here gives a null string, which showScreen still passes to the screen.
QString contextValue(AppContext& ctx, const QString& property)
{
    if (property == QLatin1String("DateFormat")) return ctx.DateFormat();
    if (property == QLatin1String("TimeFormat")) return ctx.TimeFormat();
    if (property == QLatin1String("GridTimeFormat")) return ctx.GridTimeFormat();
    return QString();
}
} // namespace

frmMDI::frmMDI(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("Tavrin"));
    setWindowIcon(shellIcon(QStringLiteral("Tavrin")));
    openWithinScreen();
    // Modal dialogs of this window are run through this member, so replacing it changes how both
    // the tip and the About box are shown.
    runModal = [](QDialog& dialog) { dialog.exec(); };

    screenArea_ = new QWidget(this);
    screenArea_->setObjectName(QStringLiteral("screenArea"));
    screenLayout_ = new QVBoxLayout(screenArea_);
    screenLayout_->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(screenArea_);

    buildToolBar();
    buildSideBar();
    buildStatusBand();
}

// Hiding runs the screens' hide handlers, and they reach back into the window: hide while it is
// still whole, not from QWidget's destructor after the members are gone.
frmMDI::~frmMDI() { hide(); }

// The window opens at its usual size where the screen's free area holds it with its title bar,
// and maximised on a smaller display, so that no tool or band lies off the screen.
void frmMDI::openWithinScreen()
{
    const QSize usual(1180, 760);
    const QRect room = screen()->availableGeometry();
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // With a title bar of 30 px the free area must be at least 1180 by 790. An area of 1366 by 728
    // is wide enough but too low, so the window is sized 1366 by 698 and then maximised.
    if (room.width() >= usual.width() && room.height() >= usual.height() + titleBar) {
        resize(usual);
        return;
    }
    resize(room.width(), room.height() - titleBar);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMDI::buildSideBar()
{
    sideDock_ = new QDockWidget(this);
    sideDock_->setObjectName(kSlider);
    sideDock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget as title bar takes the place of the dock's own, so no caption strip is drawn
    // above the groups.
    sideDock_->setTitleBarWidget(new QWidget(sideDock_));
    sideBar_ = new QToolBox(sideDock_);
    sideBar_->setObjectName(QStringLiteral("abrSlider"));
    sideBar_->setStyleSheet(QStringLiteral(
        "QToolBox::tab { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f8f1ea, stop:1 #e6d3c2);"
        " border: 1px solid #d5bea9; border-radius: 4px; color: #5a2e1e; font-weight: bold; padding-left: 4px; }"
        "QToolBox::tab:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c8795a, stop:1 #8a4634);"
        " color: white; }"
        "QToolButton { border: 1px solid transparent; border-radius: 6px; padding: 2px; color: #3a2a22; }"
        "QToolButton:hover { background: #f3e3d6; }"
        "QToolButton:checked { background: #ecd5c3; border-color: #c8795a; }"));

    for (const SliderGroup& group : sliderGroups()) {
        auto* page = new QWidget(sideBar_);
        page->setObjectName(group.band);
        // The palette's Window colour is painted only when the page fills its own background.
        page->setAutoFillBackground(true);
        QPalette paper = page->palette();
        paper.setColor(QPalette::Window, QColor(0xfb, 0xf7, 0xf3));
        page->setPalette(paper);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->setSpacing(2);
        // The group makes its buttons exclusive within this page only; each page has its own.
        auto* exclusive = new QButtonGroup(page);
        for (const SliderTool& tool : group.tools) {
            auto* button = new QToolButton(page);
            button->setObjectName(tool.name);
            button->setText(tool.caption);
            button->setIcon(shellIcon(tool.name));
            // Text beside the picture keeps a group of eight tools in sight on a 768-px display.
            button->setIconSize(QSize(24, 24));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setCheckable(true);
            button->setAutoRaise(true);
            // Without focus on the button, a click leaves the keyboard focus in the field being
            // edited. The tool bar's widgets are treated the same way.
            button->setFocusPolicy(Qt::NoFocus);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            exclusive->addButton(button);
            // The name is copied into the handler because `tool` refers to a table entry only for
            // the length of the loop.
            connect(button, &QToolButton::clicked, this, [this, name = tool.name] { HandleToolClick(name); });
            layout->addWidget(button);
            sliderTools_.insert(tool.name, button);
        }
        layout->addStretch(1);
        sideBar_->addItem(page, shellIcon(group.band), group.caption);
    }
    fitSideBarToTools();
    // Connected only after the pages are added, since a tool box emits currentChanged when its
    // first page becomes current. Connected earlier, that signal would run HandleSliderBandChange
    // and open a screen while the window is still being built.
    connect(sideBar_, &QToolBox::currentChanged, this, &frmMDI::HandleSliderBandChange);
    sideDock_->setWidget(sideBar_);
    addDockWidget(Qt::LeftDockWidgetArea, sideDock_);
}

// The side bar is as wide as its widest tool, so no caption is cut or scrolled.
void frmMDI::fitSideBarToTools()
{
    int widest = 0;
    for (int i = 0; i < sideBar_->count(); ++i) widest = std::max(widest, sideBar_->widget(i)->minimumSizeHint().width());
    sideBar_->setMinimumWidth(widest);
}

void frmMDI::buildToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("Tool Bar"));
    toolBar_->setObjectName(kToolBar);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(28, 28));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);

    auto* banner = new QLabel(toolBar_);
    banner->setObjectName(QStringLiteral("lblBanner"));
    banner->setPixmap(shellIcon(QStringLiteral("Tavrin")).pixmap(36, 36));
    banner->setContentsMargins(6, 0, 8, 0);
    toolBar_->addWidget(banner);

    helpMenu_ = new QMenu(this);
    helpMenu_->setObjectName(kHelpBand);
    for (const SliderTool& t : helpTools()) {
        QAction* a = helpMenu_->addAction(shellIcon(t.name), t.caption);
        a->setObjectName(t.name);
        connect(a, &QAction::triggered, this, [this, name = t.name] { HandleToolClick(name); });
    }
    printOverviewMenu_ = new QMenu(this);
    printOverviewMenu_->setObjectName(kPrintOverview);
    for (const SliderTool& t : printOverviewTools()) {
        QAction* a = printOverviewMenu_->addAction(t.caption);
        a->setObjectName(t.name);
        connect(a, &QAction::triggered, this, [this, name = t.name] { HandleToolClick(name); });
    }

    for (const CommandTool& tool : commandTools()) {
        // The Help tool gets an expanding filler instead of a separator, which pushes it to the
        // far end of the bar.
        if (tool.name == QLatin1String("btnHelp")) {
            auto* filler = new QWidget(toolBar_);
            filler->setObjectName(QStringLiteral("lblFiller"));
            filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            toolBar_->addWidget(filler);
        } else if (tool.separatorBefore) {
            QAction* spacer = toolBar_->addSeparator();
            spacer->setObjectName(QStringLiteral("lblSpacer"));
            // Each separator starts a new group, to which the tools after it are added;
            // updateSeparators later shows or hides the separator by that list.
            toolGroups_.append(qMakePair(spacer, QList<QAction*>()));
        }
        QAction* action = toolBar_->addAction(shellIcon(tool.name), tool.caption);
        action->setObjectName(tool.name);
        action->setToolTip(tool.tooltip.isEmpty() ? tool.caption : tool.tooltip);
        commandTools_.insert(tool.name, action);
        // The tool that brings the separator always joins its group, while later ones join only if
        // they have a mask bit. For a separator tool A, then B with a bit and C without one, the
        // group is A and B, so C alone does not keep the separator shown.
        if (tool.separatorBefore && tool.name != QLatin1String("btnHelp")) toolGroups_.last().second.append(action);
        else if (!toolGroups_.isEmpty() && tool.maskBit != 0) toolGroups_.last().second.append(action);
        if (tool.name == QLatin1String("btnHelp")) {
            // A click is routed by the screen shown and opens the Help band under the tool.
            connect(action, &QAction::triggered, this, [this, action] {
                // The help page of the active screen, if it has one, is opened first and the menu
                // follows. The menu appears at the lower left corner of the button, or at the
                // mouse pointer if the bar has no widget for the action.
                HandleToolClick(QStringLiteral("btnHelp"));
                const QWidget* button = toolBar_->widgetForAction(action);
                helpMenu_->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
            });
            continue;
        }
        connect(action, &QAction::triggered, this, [this, name = tool.name] { HandleToolClick(name); });
    }
    for (QAction* a : toolBar_->actions())
        if (QWidget* w = toolBar_->widgetForAction(a)) w->setFocusPolicy(Qt::NoFocus);
}

void frmMDI::buildStatusBand()
{
    QStatusBar* band = statusBar();
    band->setObjectName(kStatus);
    band->setSizeGripEnabled(true);
    for (const StatusLabel& s : statusLabels()) {
        auto* label = new QLabel(s.caption, band);
        label->setObjectName(s.name);
        label->setToolTip(s.tooltip);
        label->setMinimumWidth(s.caption.isEmpty() ? 220 : 54);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        // A label without a caption takes the free width on the left; those with one are permanent
        // widgets, which sit at the right and are not covered by temporary messages.
        if (s.caption.isEmpty()) band->addWidget(label, 1);
        else band->addPermanentWidget(label);
        statusLabels_.insert(s.name, label);
    }
}

void frmMDI::Load(frmSplash* splash)
{
    context_.setHelpFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/help"));
    context_.setEventTypeEnum(2);
    int line = 0;
    try {
        line = 1;   // the locale's formats were read with the next step
        context_.loadDisplayFormats();
        line = 2;
        SetSliderToolCaption(QStringLiteral("tbrParties"), QStringLiteral("btnInvite"),
                             QStringLiteral("Invite\nFamily and Friends\nto Parties"));
        SetSliderToolCaption(QStringLiteral("tbrGreetingCards"), QStringLiteral("btnOccasions"),
                             QStringLiteral("Holiday Card\nOccasions"));
        SetSliderToolCaption(QStringLiteral("tbrGreetingCards"), QStringLiteral("btnCardManagement"),
                             QStringLiteral("Holiday Card\nManagement"));
        line = 3;
        SetSliderToolCaption(QStringLiteral("tbrParties"), QStringLiteral("btnWeddingPros"), QStringLiteral("Party Vendors"));
        line = 4;
        SetToolbarMask(128);
        line = 5;
        toolBar_->updateGeometry();
        line = 6;
        // The splash is closed before the tip dialog or a screen is opened, so it does not stay up
        // beside them.
        if (splash) splash->close();
        line = 7;
        if (DatabaseFiles::isPresent(context_.DatabaseFile())) {
            FamilyMembership::addMissing(context_);
            FamilyMembership::nameUnnamed(context_);
            // The tip shows when the setting is missing, as the default is "1". A stored 0, a
            // negative number or text that is no number, which toInt() turns into 0, keeps it
            // away.
            if (Settings::value(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("1")).toInt() > 0) {
                frmTip tip(this);
                runModal(tip);
            }
            // showScreen is called directly, without unloading, because no screen is active yet;
            // the tool mask was already set in step 4.
            showScreen(QStringLiteral("frmOverview"), {});
        } else {
            // Without a database the window goes to the options instead. ChangeChildBand already
            // opens the screen of the group's first tool, and the btnOptions click then follows
            // the ordinary path of a tool.
            ChangeChildBand(5);
            SetSideBarVisible(true);
            HandleToolClick(QStringLiteral("btnOptions"));
        }
    } catch (const std::exception& e) {
        prompt().message(QStringLiteral("An unexpected error has occured: MDIFormLoad - Line %1\n%2")
                             .arg(line)
                             .arg(QString::fromUtf8(e.what())),
                         MsgIcon::Critical);
    }
}

// Shows the tool as well as enabling it, so it also brings back one that the mask has hidden. An
// unknown name throws, as it does in DisableTool and SetToolTip.
void frmMDI::EnableTool(const QString& toolName)
{
    QAction* a = commandTools_.value(toolName);
    if (!a) throw std::invalid_argument("no tool named " + toolName.toStdString());
    a->setVisible(true);
    a->setEnabled(true);
    updateSeparators();
}

// The tool stays in sight but greyed; hiding tools is left to SetToolbarMask.
void frmMDI::DisableTool(const QString& toolName)
{
    QAction* a = commandTools_.value(toolName);
    if (!a) throw std::invalid_argument("no tool named " + toolName.toStdString());
    a->setVisible(true);
    a->setEnabled(false);
    updateSeparators();
}

void frmMDI::SetToolTip(const QString& toolName, const QString& text)
{
    QAction* a = commandTools_.value(toolName);
    if (!a) throw std::invalid_argument("no tool named " + toolName.toStdString());
    a->setToolTip(text);
}

void frmMDI::SetSliderToolCaption(const QString& band, const QString& toolName, const QString& caption)
{
    QToolButton* button = sliderTools_.value(toolName);
    // The button's parent is its page, whose object name is the band, so a tool must be named
    // together with the group it stands in.
    if (!button || button->parentWidget()->objectName() != band)
        throw std::invalid_argument("no tool named " + toolName.toStdString() + " in " + band.toStdString());
    button->setText(caption);
    // A new caption can change which tool is widest, so the bar's minimum width is worked out
    // again.
    fitSideBarToTools();
}

// Shows the tools of each row whose bit is set in the mask and hides those of the other rows. With
// mask 128 a row with bit 128 shows, while one with bit 4 gives 128 & 4 = 0 and is hidden. The
// enabled state is left alone, and a tool named in several rows ends as the last of them says.
// Every name in the rows must be one that buildToolBar created, because the lookup result is used
// directly.
void frmMDI::SetToolbarMask(long mask)
{
    for (const auto& [bit, tools] : toolbarMaskRows())
        for (const QString& name : tools) commandTools_.value(name)->setVisible((mask & bit) != 0);
    updateSeparators();
}

// A separator shows only while some tool of its group does, so hidden groups leave no gaps.
void frmMDI::updateSeparators()
{
    // QAction::isVisible() is the action's own flag, so the result is right even while the tool
    // bar itself is hidden.
    for (const auto& [separator, tools] : toolGroups_)
        separator->setVisible(std::any_of(tools.cbegin(), tools.cend(), [](QAction* a) { return a->isVisible(); }));
}

// Of the tool bar and the status bar only the named one stays shown, and a popup menu not named is
// closed. The side bar is not touched. ClickSlider therefore shows the status bar again after
// calling this with the tool bar's name.
void frmMDI::ShowBand(const QString& bandName)
{
    toolBar_->setVisible(bandName == kToolBar);
    statusBar()->setVisible(bandName == kStatus);
    if (bandName != kHelpBand) helpMenu_->hide();
    if (bandName != kPrintOverview) printOverviewMenu_->hide();
}

bool frmMDI::isBandVisible(const QString& bandName) const
{
    // isHidden() gives the band's own state. isVisible() would be false for every band while the
    // window itself is not shown.
    if (bandName == kSlider) return !sideDock_->isHidden();
    if (bandName == kToolBar) return !toolBar_->isHidden();
    if (bandName == kStatus) return !statusBar()->isHidden();
    return false;
}

// Attached, a press on Print opens the menu at once and the button's own action is not triggered;
// the choice made in the menu goes to HandleToolClick under its own name. Detached, Print is an
// ordinary command again.
void frmMDI::SetPrintOverviewPopup(bool attached)
{
    QAction* print = commandTools_.value(QStringLiteral("btnPrint"));
    print->setMenu(attached ? printOverviewMenu_ : nullptr);
    if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(print)))
        button->setPopupMode(attached ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
}

void frmMDI::SetSideBarVisible(bool visible) { sideDock_->setVisible(visible); }

void frmMDI::ChangeChildBand(long index)
{
    // Opening the group already open must switch as well, so the handler is called here
    // rather than left to the tool box's change signal.
    {
        // When the index really changes, the signal would run the handler a second time and load
        // the group's first screen twice.
        const QSignalBlocker quiet(sideBar_);
        sideBar_->setCurrentIndex(int(index));
    }
    HandleSliderBandChange(int(index));
}

// Opening a group opens the screen of its first tool. The index counts both the pages and
// sliderGroups(), which agree because buildSideBar adds the pages in table order. Each group needs
// at least one tool, and an index out of range, such as -1 for no current page, is ignored.
void frmMDI::HandleSliderBandChange(int index)
{
    if (index < 0 || index >= sliderGroups().size()) return;
    const QString first = sliderGroups().at(index).tools.first().name;
    ClickSlider(first);
    selectSliderTool(first);
}

int frmMDI::openChildBand() const { return sideBar_->currentIndex(); }

QAction* frmMDI::commandTool(const QString& toolName) const { return commandTools_.value(toolName); }

QToolButton* frmMDI::sliderTool(const QString& toolName) const { return sliderTools_.value(toolName); }

QString frmMDI::selectedSliderTool() const
{
    for (auto it = sliderTools_.cbegin(); it != sliderTools_.cend(); ++it)
        if (it.value()->isChecked()) return it.key();
    return QString();
}

// Marks a tool and turns to its group without opening any screen: setChecked() emits no clicked(),
// and the tool box is kept silent.
void frmMDI::selectSliderTool(const QString& toolName)
{
    QToolButton* button = sliderTools_.value(toolName);
    if (!button) return;
    for (int i = 0; i < sideBar_->count(); ++i) {
        if (sideBar_->widget(i) == button->parentWidget() && sideBar_->currentIndex() != i) {
            // If currentChanged got through, HandleSliderBandChange would open the first tool of
            // the group. Selecting the third tool of a closed group would then load the wrong
            // screen.
            const QSignalBlocker quiet(sideBar_);
            sideBar_->setCurrentIndex(i);
        }
    }
    button->setChecked(true);
}

// Takes the active screen out of the window and returns true when the place is free, also when
// there was no screen. False means the screen did not commit its changes; it then stays active and
// shown, and the caller must give up its own step.
bool frmMDI::unloadActiveScreen(bool closingProgram)
{
    if (!active_) return true;
    if (!(closingProgram ? active_->commitBeforeClosing() : active_->commitPending())) return false;
    Screen* leaving = active_;
    leaving->handOver(closingProgram);
    // Cleared before hide(), because hide handlers reach back into the window and must no longer
    // find the leaving screen as the active one.
    active_ = nullptr;
    screenLayout_->removeWidget(leaving);
    leaving->hide();
    // The screen may still have its own code running further up the call chain, so it is deleted
    // only when control is back in the event loop.
    leaving->deleteLater();
    return true;
}

// Creates a screen, or a placeholder if the registry has none for the form, and makes it the
// active one. It does not remove an earlier screen: callers run unloadActiveScreen first, or two
// screens would share the layout. The shell and the properties are set before show(), so the
// screen has them when its show handlers run.
void frmMDI::showScreen(const QString& form, const QStringList& beforeShowing)
{
    Screen* screen = ScreenRegistry::create(form);
    if (!screen) screen = new PlaceholderScreen(form, screenTitle(form));
    screen->setShell(this);
    for (const QString& property : beforeShowing) screen->setScreenProperty(property, contextValue(context_, property));
    // Only some screens declare this signal, so it is looked up by its text at run time and
    // connected by name. A renamed signal or slot would still compile but no longer connect.
    if (screen->metaObject()->indexOfSignal("endProgramRequested()") >= 0)
        connect(screen, SIGNAL(endProgramRequested()), this, SLOT(endProgramAtOnce()));
    screen->setParent(screenArea_);
    screenLayout_->addWidget(screen);
    // Set before show(), so that a show handler calling back into the window meets the new screen
    // as the active one.
    active_ = screen;
    screen->show();
    screen->raise();
}

// Changes to the screen of a side bar tool: the old screen leaves first, then the new one is shown
// and the bars are set for it. A tool without a screen entry leaves the area empty and the tool
// bar as it was.
void frmMDI::ClickSlider(const QString& toolName)
{
    const BusyCursor busy;
    if (!unloadActiveScreen()) {
        if (active_) {
            // The click has already checked the new button, so the tool of the screen that stayed
            // is marked again, found by its form name.
            for (const ScreenEntry& e : screenTable())
                if (e.form == active_->formName()) selectSliderTool(e.sliderTool);
        }
        return;
    }
    QCoreApplication::processEvents();
    if (const ScreenEntry* entry = screenForSliderTool(toolName)) {
        showScreen(entry->form, entry->beforeShowing);
        ShowBand(kToolBar);
        SetToolbarMask(entry->mask);
        for (const auto& [tool, text] : entry->tooltips) SetToolTip(tool, text);
        // Must follow SetToolbarMask, which could otherwise hide the tool again; EnableTool shows
        // it whatever the mask says.
        if (entry->enableAdd) EnableTool(QStringLiteral("btnAdd"));
        selectSliderTool(toolName);
    }
    QCoreApplication::processEvents();
    statusBar()->setVisible(true);
    toolBar_->updateGeometry();
}

// Finds the band by searching the side bar, the tool bar, the status labels and then the two
// menus; the first match counts. An unknown name gives a null string.
QString frmMDI::bandOfTool(const QString& toolName) const
{
    if (sliderTools_.contains(toolName)) return kSlider;
    if (commandTools_.contains(toolName)) return kToolBar;
    if (statusLabels_.contains(toolName)) return kStatus;
    for (const SliderTool& t : helpTools())
        if (t.name == toolName) return kHelpBand;
    for (const SliderTool& t : printOverviewTools())
        if (t.name == toolName) return kPrintOverview;
    return QString();
}

// Takes clicks from the side bar, the tool bar and both menus. Side bar tools and the window's own
// commands are settled first, so they work with no screen active; the rest need an active screen
// with a route and otherwise do nothing.
void frmMDI::HandleToolClick(const QString& toolName)
{
    if (bandOfTool(toolName) == kSlider) {
        ClickSlider(toolName);
        return;
    }
    if (toolName == QLatin1String("btnBressel")) {
        OpenURL(makerWebSite());
        return;
    }
    if (toolName == QLatin1String("btnHome")) {
        showHome();
        return;
    }
    if (toolName == QLatin1String("btnExit")) {
        close();
        return;
    }
    if (toolName == QLatin1String("btnAbout")) {
        frmSplash about(this);
        about.setAbout(true);
        runModal(about);
        return;
    }
    if (!active_) return;
    const Route* route = routeFor(active_->formName());
    if (!route) return;
    // Help is answered from the route's context number, with 0 meaning no page, and never reaches
    // the route's command table.
    if (toolName == QLatin1String("btnHelp")) {
        if (route->helpContextId != 0) openHelp(route->helpContextId);
        return;
    }
    // A tool the screen has no command for is simply ignored.
    if (const auto it = route->commands.constFind(toolName); it != route->commands.cend()) (*it)(*active_);
}

// Returns to the overview unless the active screen refuses to leave. The selection in the side bar
// is not changed here.
void frmMDI::showHome()
{
    if (!unloadActiveScreen()) return;
    SetToolbarMask(128);
    showScreen(QStringLiteral("frmOverview"), {});
    toolBar_->updateGeometry();
}

void frmMDI::openHelp(long contextId)
{
    // The number names the page: 12 opens 12.html in the folder that Load set as the help file
    // name.
    openInBrowser(QUrl::fromLocalFile(context_.HelpFileName() + QStringLiteral("/%1.html").arg(contextId)));
}

// Ends the program on a screen's request without going through unloadActiveScreen, so neither
// commitPending nor commitBeforeClosing is called from here.
void frmMDI::endProgramAtOnce()
{
    endedAtOnce_ = true;
    hide();
    QCoreApplication::quit();
}

void frmMDI::closeEvent(QCloseEvent* event)
{
    // Exit and the window's close button both arrive here. A screen that cannot commit its changes
    // makes the event ignored, which keeps the window open.
    if (!unloadActiveScreen(true)) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace tavrin
