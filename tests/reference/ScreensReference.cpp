#include "AllScreens.h"
#include "CellButtonDelegate.h"
#include "CutText.h"
#include "DatabaseGenerator.h"
#include "DefaultLocale.h"
#include "DefaultPrinter.h"
#include "GridDelegates.h"
#include "PaintedText.h"
#include "QtPrompt.h"
#include "ReferenceRun.h"
#include "Screen.h"
#include "ScreenRegistry.h"
#include "Settings.h"
#include "ShellTables.h"
#include "StartUp.h"
#include "TestEnvironment.h"
#include "frmMDI.h"
#include "frmTip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QLocale>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Households of the generated database: a crowded one, its grids full, a screen's pages long.
constexpr int kHouseholds = 5000;

void settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// What a screen paints, in reading order (top to bottom, left to right), each run with its
// baseline's start in the screen; then what the window shows cut, as the user reads it there.
QStringList shownText(QWidget* window, QWidget* screen)
{
    QList<PaintedText> painted = paintedTexts(screen);
    std::stable_sort(painted.begin(), painted.end(), [](const PaintedText& a, const PaintedText& b) {
        const QPoint pa = a.at.toPoint(), pb = b.at.toPoint();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList lines;
    for (const PaintedText& p : painted) {
        if (p.text.trimmed().isEmpty()) continue;
        lines << QStringLiteral("%1,%2 %3").arg(qRound(p.at.x())).arg(qRound(p.at.y())).arg(p.text);
    }
    QStringList cuts;
    for (CutText cut : cutTexts(window)) {
        cut.text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        cuts << QStringLiteral("cut ") + describe({cut});
    }
    cuts.sort();
    return lines + cuts;
}

// A mode a user puts a screen in: a page of one of its tab controls, or an entry of its list of
// the kind of event it works on. Each control goes back to where it was after its last mode, so
// that the next control's modes start from the screen as it opened.
struct Mode {
    QString name;
    std::function<void()> put;
};

template <typename Control> void addModes(QList<Mode>& modes, Control* control, const QStringList& names)
{
    const int opened = control->currentIndex();
    for (int i = 0; i < names.size(); ++i)
        modes.append({control->objectName() + QStringLiteral(": ") + names.at(i), [control, i] { control->setCurrentIndex(i); }});
    modes.append({QString(), [control, opened] { control->setCurrentIndex(opened); }});
}

QList<Mode> modesOf(QWidget* screen)
{
    QList<Mode> modes;
    QList<QTabWidget*> tabs = screen->findChildren<QTabWidget*>();
    tabs.removeIf([screen](const QTabWidget* t) { return !t->isVisibleTo(screen); });
    std::sort(tabs.begin(), tabs.end(), [](const QTabWidget* a, const QTabWidget* b) { return a->objectName() < b->objectName(); });
    for (QTabWidget* t : tabs) {
        QStringList pages;
        for (int i = 0; i < t->count(); ++i) pages << t->tabText(i).remove(QLatin1Char('&'));
        addModes(modes, t, pages);
    }
    if (auto* kinds = screen->findChild<QComboBox*>(QStringLiteral("cboEventTypes")); kinds && kinds->isVisibleTo(screen)) {
        QStringList entries;
        for (int i = 0; i < kinds->count(); ++i) entries << kinds->itemText(i);
        addModes(modes, kinds, entries);
    }
    return modes;
}

// The program's window at the size of a small and of a wide desktop.
const QList<QSize> kWindowSizes{QSize(1024, 768), QSize(1920, 1080)};

// The program's window shown at `size`, as the user's desktop gives it.
void showAt(frmMDI& mdi, QSize size)
{
    mdi.setGeometry(QRect(QPoint(0, 0), size));
    mdi.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mdi));
    mdi.resize(size);
    settle();
    ASSERT_EQ(mdi.size(), size);
}

// An output's world: the window's size and the desktop's locale.
QString worldOf(QSize size, const char* localeName)
{
    return QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(QLatin1String(localeName));
}

class ReferenceScreens : public TavrinTest {
protected:
    // The generated database as its user on the desktop in use has it: started once, which puts
    // the rows no one set on the desktop's paper.
    void startOnThisDesktop()
    {
        generateDatabase(dataFolder(), kHouseholds, 98);
        StartUp firstStart(context());
        firstStart.splashWaitMs = 0;
        ASSERT_TRUE(firstStart.run(nullptr)) << promptStandIn.lastText().toStdString();
    }

    void TearDown() override
    {
        ScreenRegistry::clear();
        TavrinTest::TearDown();
    }
};

// Home and every screen of the side bar, in each of its modes, in the program's window at the
// size of a small and of a wide desktop, in C and German, over a crowded generated database:
// what each paints, and what it shows cut.
TEST_F(ReferenceScreens, EveryScreenAtTwoSizesAndTwoLocales)
{
    ReferenceKind screens(QStringLiteral("screens"));
    registerAllScreens();
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    QStringList tools{QStringLiteral("btnHome")};
    for (const shell::SliderGroup& group : shell::sliderGroups())
        for (const shell::SliderTool& tool : group.tools) tools << tool.name;

    for (const char* localeName : {"C", "de_DE"}) {
        const DefaultLocale locale{QLocale(QLatin1String(localeName))};
        ASSERT_NO_FATAL_FAILURE(startOnThisDesktop());
        for (const QSize size : kWindowSizes) {
            auto mdi = std::make_unique<frmMDI>();
            mdi->Load();
            ASSERT_NO_FATAL_FAILURE(showAt(*mdi, size));
            const QString world = worldOf(size, localeName);
            for (const QString& tool : tools) {
                if (tool == QLatin1String("btnHome")) mdi->HandleToolClick(tool);
                else mdi->ClickSlider(tool);
                settle();
                QWidget* screen = mdi->activeScreen();
                ASSERT_NE(screen, nullptr) << tool.toStdString();
                QStringList lines{QStringLiteral("== opened")};
                lines << shownText(mdi.get(), screen);
                for (const Mode& mode : modesOf(screen)) {
                    mode.put();
                    settle();
                    if (!mode.name.isEmpty()) lines << QStringLiteral("== ") + mode.name << shownText(mdi.get(), screen);
                }
                // The test's own data folder differs from run to run.
                lines.replaceInStrings(QDir::toNativeSeparators(dataFolder()), QStringLiteral("<data folder>"));
                screens.check(tool + QLatin1Char('-') + world, lines);
            }
            mdi.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    screens.finish();
}

// Every dialog class of the program's sources: each class derived from QDialog, or from one that
// is, that no other dialog derives from.
QStringList dialogClasses()
{
    QHash<QString, QString> bases;
    static const QRegularExpression declared(QStringLiteral(R"(class\s+(\w+)\s+(?:final\s+)?:\s*public\s+(\w+))"));
    QDirIterator it(QStringLiteral(TAVRIN_REFERENCE_DIR "/../../src"), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile header(it.next());
        if (!header.open(QIODevice::ReadOnly)) continue;
        for (auto m = declared.globalMatch(QString::fromUtf8(header.readAll())); m.hasNext();) {
            const QRegularExpressionMatch c = m.next();
            bases.insert(c.captured(1), c.captured(2));
        }
    }
    QStringList dialogs;
    for (auto c = bases.cbegin(); c != bases.cend(); ++c) {
        QString base = c.value();
        while (base != QLatin1String("QDialog") && bases.contains(base)) base = bases.value(base);
        if (base == QLatin1String("QDialog") && !bases.values().contains(c.key())) dialogs << c.key();
    }
    dialogs.sort();
    return dialogs;
}

// A click of the walk: its name in the output's case, and what the user does.
using Click = std::pair<QString, std::function<void()>>;

// The stand-in's answers to every prompt but the print dialog, which shows as the user sees it.
class ShownPrintChoice final : public Prompt {
public:
    explicit ShownPrintChoice(Prompt& standIn) : standIn_(standIn) {}
    void message(const QString& text, MsgIcon icon, const QString& title) override { standIn_.message(text, icon, title); }
    MsgButton question(const QString& text, int buttons, MsgButton defaultButton, MsgIcon icon, const QString& title) override
    {
        return standIn_.question(text, buttons, defaultButton, icon, title);
    }
    std::optional<QString> openFile(const FileDialogSpec& spec) override { return standIn_.openFile(spec); }
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override
    {
        return standIn_.chooseFolder(title, startFolder);
    }
    std::optional<QFont> chooseFont(const QFont& initial, const QString& title) override { return standIn_.chooseFont(initial, title); }
    std::optional<QColor> chooseColour(const QColor& initial, const QString& title) override
    {
        return standIn_.chooseColour(initial, title);
    }
    std::optional<PrintChoice> choosePrint(const PrintChoice& initial, int minPage, int maxPage) override
    {
        return QtPrompt().choosePrint(initial, minPage, maxPage);
    }

protected:
    std::optional<QString> chooseSaveFile(const FileDialogSpec& spec) override { return standIn_.saveFile(spec); }

private:
    Prompt& standIn_;
};

// A window as the user first reads it: the tip of the day is drawn at random, so the walk steps
// with Next Tip to the first one.
void atItsFirstState(QWidget* window)
{
    auto* tip = qobject_cast<frmTip*>(window);
    if (!tip || tipsOfTheDay().isEmpty()) return;
    auto* next = tip->findChild<QPushButton*>(QStringLiteral("cmdNextTip"));
    for (int i = 0; next && i < tipsOfTheDay().size() && tip->currentTipId() != tipsOfTheDay().first().first; ++i) next->click();
}

// The dialogs a user's click opens over `under` (none: the program's window), each as it shows
// (its painted text) before it is cancelled, and the messages told meanwhile. With `deeper`, the
// clicks of each opened window that open another are made before it is cancelled, and what
// each opens goes to `inside` under the click's name.
QStringList dialogsOpenedBy(const std::function<void()>& click, ScriptedPrompt& told, QStringList& classes, QWidget* under = nullptr,
                            const std::function<QList<Click>(QWidget*)>& deeper = {},
                            QList<std::pair<QString, QStringList>>* inside = nullptr)
{
    QStringList lines;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == under) return;
        poll.stop();
        settle();
        atItsFirstState(modal);
        classes << QString::fromLatin1(modal->metaObject()->className()).section(QStringLiteral("::"), -1);
        lines << QStringLiteral("== %1 \"%2\" %3 x %4")
                     .arg(classes.last(), modal->windowTitle())
                     .arg(modal->width())
                     .arg(modal->height())
              << shownText(modal, modal);
        if (deeper)
            for (const auto& [name, opener] : deeper(modal))
                if (QStringList opened = dialogsOpenedBy(opener, told, classes, modal); !opened.isEmpty()) inside->append({name, opened});
        // A click inside may have left the window already.
        if (modal->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();   // as Esc or the window's close button does
            else modal->close();
        }
        poll.start();
    });
    // A click inside a window keeps the messages told by the click that opened it.
    const QList<ScriptedPrompt::Call> before = told.calls;
    told.clear();
    poll.start();
    click();
    poll.stop();
    for (const QString& message : told.messages()) lines << QStringLiteral("told: ") + message;
    told.calls = before;
    return lines;
}

// A click made as a user takes the defaults of the dialog it opens: Enter, pressed once the
// dialog's own loop runs, before the walk's poll can take the dialog for one to record.
void takingItsDefaults(const std::function<void()>& click)
{
    struct EnterOnShow final : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && event->type() == QEvent::Show) {
                QMetaObject::invokeMethod(dialog, [dialog] { QTest::keyClick(dialog, Qt::Key_Return); }, Qt::QueuedConnection);
                QCoreApplication::instance()->removeEventFilter(this);
            }
            return false;
        }
    } enter;
    QCoreApplication::instance()->installEventFilter(&enter);
    click();
    QCoreApplication::instance()->removeEventFilter(&enter);
}

// A button whose caption says it opens a window: "...", or one of the few that say it in words.
bool opensAWindow(QString caption)
{
    caption.remove(QLatin1Char('&'));
    return caption.endsWith(QLatin1String("...")) || caption == QLatin1String("Configure Names") || caption == QLatin1String("Select Template") ||
           caption == QLatin1String("Edit") || caption == QLatin1String("Show me what these dimensions mean");
}

// A menu command that opens a window: "...", or one of those that say it in words (the menu's
// path, its captions joined by " > ", for the one whose caption alone does not).
bool menuOpensAWindow(const QStringList& path)
{
    static const QStringList inWords{QStringLiteral("Page Setup"), QStringLiteral("New Template"), QStringLiteral("Text Export"),
                                     QStringLiteral("Print"), QStringLiteral("Table > Insert > Table")};
    return opensAWindow(path.last()) || inWords.contains(path.last()) || inWords.contains(path.join(QStringLiteral(" > ")));
}

// Each button of `on` that opens a window and each text shown as a link ("Options", "View
// History": the hand over it says so), found again on `on` as it is at its turn.
QList<Click> buttonsAndLinks(const std::function<QWidget*()>& on)
{
    QList<Click> clicks;
    for (QPushButton* button : on()->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(on()) || !opensAWindow(button->text())) continue;
        const QString caption = button->text();
        clicks.append({QString(caption).remove(QLatin1Char('&')), [on, caption] {
                           for (QPushButton* b : on()->findChildren<QPushButton*>())
                               if (b->text() == caption && b->isVisibleTo(on()) && b->isEnabled()) return b->click();
                       }});
    }
    const auto linksOn = [](QWidget* w) {
        QList<QLabel*> links = w->findChildren<QLabel*>();
        links.removeIf([w](const QLabel* l) { return !l->isVisibleTo(w) || l->cursor().shape() != Qt::PointingHandCursor; });
        return links;
    };
    const QList<QLabel*> links = linksOn(on());
    for (int i = 0; i < links.size(); ++i) {
        static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
        clicks.append({QStringLiteral("link %1 %2").arg(i + 1).arg(QString(links[i]->text()).remove(tags)), [on, linksOn, i] {
                           const QList<QLabel*> now = linksOn(on());
                           if (i < now.size() && now[i]->isEnabled()) QTest::mouseClick(now[i], Qt::LeftButton);
                       }});
    }
    return clicks;
}

// Each button a grid draws in a cell and each "..." of a cell's editor: the first row's of each
// column that has them, as the user clicks it; the editor is left with Escape.
QList<Click> cellButtons(const std::function<QWidget*()>& on)
{
    // The grids as they are at the click's turn, found again by their place among the screen's.
    const auto gridsOn = [on] {
        QList<QAbstractItemView*> views = on()->findChildren<QAbstractItemView*>();
        views.removeIf([on](QAbstractItemView* v) { return !v->isVisibleTo(on()) || !v->model() || qobject_cast<QHeaderView*>(v); });
        return views;
    };
    QList<Click> clicks;
    const QList<QAbstractItemView*> views = gridsOn();
    for (int at = 0; at < views.size(); ++at) {
        QAbstractItemView* view = views[at];
        QAbstractItemModel* model = view->model();
        const QString grid = view->objectName().isEmpty() ? QStringLiteral("grid %1").arg(at + 1) : view->objectName();
        const auto viewNow = [gridsOn, at]() -> QAbstractItemView* {
            const QList<QAbstractItemView*> now = gridsOn();
            return at < now.size() ? now[at] : nullptr;
        };
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString name = grid + QLatin1Char(' ') + model->headerData(column, Qt::Horizontal).toString();
            QAbstractItemDelegate* delegate = view->itemDelegateForColumn(column);
            if (auto* buttons = qobject_cast<CellButtonDelegate*>(delegate)) {
                int row = 0;
                while (row < model->rowCount() && !buttons->hasButton(model->index(row, column))) ++row;
                if (row == model->rowCount()) continue;
                clicks.append({name, [viewNow, row, column] {
                                   if (QAbstractItemView* v = viewNow())
                                       QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                                                         CellButtonDelegate::buttonRect(v->visualRect(v->model()->index(row, column))).center());
                               }});
            } else if (qobject_cast<EllipsisDelegate*>(delegate) && model->rowCount() > 0) {
                clicks.append({name, [viewNow, column] {
                                   QAbstractItemView* v = viewNow();
                                   if (!v) return;
                                   const QModelIndex cell = v->model()->index(0, column);
                                   v->setCurrentIndex(cell);
                                   v->edit(cell);
                                   settle();
                                   QWidget* editor = v->indexWidget(cell);
                                   if (!editor) return;
                                   if (auto* more = editor->findChild<QToolButton*>(QStringLiteral("ellipsisButton"))) more->click();
                                   if (v->indexWidget(cell)) QTest::keyClick(editor->focusProxy() ? editor->focusProxy() : editor, Qt::Key_Escape);
                               }});
            }
        }
    }
    return clicks;
}

void addMenuCommands(QList<Click>& clicks, const QList<QAction*>& actions, const QStringList& path)
{
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible()) continue;
        const QStringList at = path + QStringList{action->text().remove(QLatin1Char('&')).trimmed()};
        if (action->menu()) addMenuCommands(clicks, action->menu()->actions(), at);
        else if (!action->isCheckable() && menuOpensAWindow(at))
            clicks.append({at.join(QLatin1Char(' ')), [command = QPointer<QAction>(action)] {
                               if (command && command->isEnabled()) command->trigger();
                           }});
    }
}

// What a user clicks in an opened window for another: its buttons and links that open one, on
// each page of its tab controls, its Add (as a screen's Add of the tool bar), and its menus'
// commands that do.
QList<Click> openersIn(QWidget* window)
{
    const auto on = [window] { return window; };
    QList<Click> clicks = buttonsAndLinks(on);
    for (QPushButton* add : window->findChildren<QPushButton*>())
        if (add->isVisibleTo(window) && add->text().remove(QLatin1Char('&')) == QLatin1String("Add"))
            clicks.append({QStringLiteral("Add"), [add = QPointer<QPushButton>(add)] {
                               if (add && add->isEnabled()) add->click();
                           }});
    QStringList seen;
    for (const Click& click : clicks) seen << click.first;
    for (const Mode& mode : modesOf(window)) {
        if (mode.name.isEmpty()) continue;
        mode.put();
        settle();
        for (const auto& [name, click] : buttonsAndLinks(on))
            if (!seen.contains(name)) {
                seen << name;
                clicks.append({name, [put = mode.put, click] { put(); settle(); click(); }});
            }
    }
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) addMenuCommands(clicks, bar->actions(), {});
    return clicks;
}

// The states a screen is put in to show other rows: its modes, and each entry of its short lists
// of kinds (not of names) that the screen walk does not take for a mode.
QList<Mode> kindsOf(QWidget* screen)
{
    QList<Mode> modes = modesOf(screen);
    for (QComboBox* kinds : screen->findChildren<QComboBox*>()) {
        if (kinds->metaObject() != &QComboBox::staticMetaObject || kinds->isEditable() || !kinds->isVisibleTo(screen) ||
            kinds->objectName() == QLatin1String("cboEventTypes") || kinds->count() < 2 || kinds->count() > 8)
            continue;
        QStringList entries;
        for (int i = 0; i < kinds->count(); ++i) entries << kinds->itemText(i);
        addModes(modes, kinds, entries);
    }
    return modes;
}

// From Home and every screen of the side bar, in the window at 1024 x 768 and 1920 x 1080, in C
// and German, each command of its tool bar but those that delete, mark every row or leave the
// program, each of its buttons that opens a window, each of its links and each button of its
// grids' first rows: every dialog that opens, as it paints, the print dialog among them, and
// inside it, each of its own clicks that opens another. A click that opens nothing on the screen
// as it opens is made again in its modes and kinds, in the first where it opens one; a click that
// opens one, on each other row of the screen's short lists, where it opens another kind. Then the
// Tip of the Day as the program's start shows it, and every dialog class of the sources and
// whether the walk opened it.
TEST_F(ReferenceScreens, EveryDialogAScreenOpens)
{
    ReferenceKind screens(QStringLiteral("screens/dialogs"));
    registerAllScreens();
    ShownPrintChoice printChoice(promptStandIn);
    setPrompt(&printChoice);
    QStringList tools{QStringLiteral("btnHome")};
    for (const shell::SliderGroup& group : shell::sliderGroups())
        for (const shell::SliderTool& tool : group.tools) tools << tool.name;
    const QStringList commands{QStringLiteral("btnAdd"), QStringLiteral("btnEMail"), QStringLiteral("btnMenu"), QStringLiteral("btnTimeLine"),
                               QStringLiteral("btnDetail"), QStringLiteral("btnPrint"), QStringLiteral("btnBirthdays"),
                               QStringLiteral("btnAnniversaries"), QStringLiteral("btnTasks"), QStringLiteral("btnUpcomingHol")};
    QStringList opened;
    for (const char* localeName : {"C", "de_DE"}) {
        const DefaultLocale locale{QLocale(QLatin1String(localeName))};
        const PaperLocale desktopPaper{QLatin1String(localeName)};   // the C library's paper of that desktop too
        for (const QSize size : kWindowSizes) {
            // Each size on the database as generated: what a walk chooses as it goes (a label
            // stock among others) would show in the next.
            ASSERT_NO_FATAL_FAILURE(startOnThisDesktop());
            const QString world = worldOf(size, localeName);
            const auto check = [&](const QString& name, QStringList lines) {
                lines.replaceInStrings(QDir::toNativeSeparators(dataFolder()), QStringLiteral("<data folder>"));
                screens.check(name + QLatin1Char('-') + world, lines);
            };
            auto mdi = std::make_unique<frmMDI>();
            // The program's start as a new user has it: with the Tip of the Day.
            Settings::setValue(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("1"));
            check(QStringLiteral("start"), dialogsOpenedBy([&mdi] { mdi->Load(); }, promptStandIn, opened));
            Settings::setValue(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
            // Table > Properties... opens only with the caret in a table, which no shipped template
            // has: in the first window of the world that has both commands, after its other clicks,
            // the user takes Insert Table's defaults, opens Properties in the new table and leaves
            // the window without saving, so that nothing after it sees the table. In that window too
            // File > Import... is given a Word file: the window naming LibreOffice's conversion shows,
            // and is cancelled as the others are.
            bool tableMade = false;
            const auto openersAndATable = [&](QWidget* window) {
                QList<Click> clicks = openersIn(window);
                const auto named = [&clicks](const QString& name) {
                    return std::find_if(clicks.begin(), clicks.end(), [&name](const Click& c) { return c.first == name; });
                };
                if (const auto import = named(QStringLiteral("File Import...")); !tableMade && import != clicks.end())
                    import->second = [this, open = import->second] {
                        promptStandIn.paths.enqueue(QStringLiteral(TAVRIN_REFERENCE_CORPUS "/foreign/boxed-paragraphs.docx"));
                        open();
                    };
                const auto insert = named(QStringLiteral("Table Insert Table")), properties = named(QStringLiteral("Table Properties..."));
                if (tableMade || insert == clicks.end() || properties == clicks.end()) return clicks;
                tableMade = true;
                const Click inATable{properties->first, [window, insert = insert->second, properties = properties->second, this] {
                                         takingItsDefaults(insert);
                                         properties();
                                         promptStandIn.answers.enqueue(No);
                                         window->close();
                                         EXPECT_TRUE(promptStandIn.answers.isEmpty()) << "the window left without asking to save";
                                     }};
                clicks.erase(properties);
                clicks.append(inATable);
                return clicks;
            };
            ASSERT_NO_FATAL_FAILURE(showAt(*mdi, size));
            for (const QString& tool : tools) {
                const auto openScreen = [&] {
                    if (tool == QLatin1String("btnHome")) mdi->HandleToolClick(tool);
                    else mdi->ClickSlider(tool);
                    settle();
                    return mdi->activeScreen();
                };
                QWidget* screen = openScreen();
                ASSERT_NE(screen, nullptr) << tool.toStdString();
                QList<Click> clicks;
                for (const QString& command : commands)
                    clicks.append({command, [&mdi, command] { mdi->HandleToolClick(command); }});
                // The tool bar's own window, the same over every screen.
                if (tool == QLatin1String("btnHome")) clicks.append({QStringLiteral("btnAbout"), [&mdi] { mdi->HandleToolClick(QStringLiteral("btnAbout")); }});
                clicks << buttonsAndLinks([&screen] { return screen; }) << cellButtons([&screen] { return screen; });
                // What a click opens, and inside it, in the classes' list given.
                QList<std::pair<QString, QStringList>> inside;
                const auto opens = [&](const std::function<void()>& click, QStringList& classes) {
                    inside.clear();
                    const QStringList lines = dialogsOpenedBy(click, promptStandIn, classes, nullptr, openersAndATable, &inside);
                    // A command may have left the screen: the next starts from it again.
                    if (mdi->activeScreen() != screen) screen = openScreen();
                    return lines;
                };
                const auto keep = [&](const QString& name, const QStringList& lines) {
                    check(tool + QLatin1Char('-') + name, lines);
                    for (const auto& [within, linesWithin] : inside) check(tool + QLatin1Char('-') + name + QLatin1Char('-') + within, linesWithin);
                };
                const auto walk = [&](const QString& name, const std::function<void()>& click) {
                    const QStringList lines = opens(click, opened);
                    if (!lines.isEmpty()) keep(name, lines);
                    return !lines.isEmpty();
                };
                // A click that opened a window, on each other row of the screen's short lists (its
                // items, not its names): kept where it opens a kind of window it did not.
                const auto onOtherRows = [&](const QString& name, const std::function<void()>& click, const QStringList& classesBefore) {
                    QStringList kinds = opened.mid(classesBefore.size());
                    for (QListWidget* list : screen->findChildren<QListWidget*>()) {
                        if (!list->isVisibleTo(screen) || list->count() > 20) continue;
                        const QPointer<QListWidget> rows(list);
                        const int current = list->currentRow();
                        for (int row = 0; rows && row < rows->count(); ++row) {
                            if (row == current) continue;
                            rows->setCurrentRow(row);
                            settle();
                            QStringList classes;
                            const QStringList lines = opens(click, classes);
                            if (!rows) break;
                            const bool another = std::any_of(classes.cbegin(), classes.cend(), [&](const QString& c) { return !kinds.contains(c); });
                            if (!another) continue;
                            kinds << classes;
                            opened << classes;
                            keep(name + QStringLiteral(", ") + rows->item(row)->text(), lines);
                        }
                        if (rows) {
                            rows->setCurrentRow(current);
                            settle();
                        }
                    }
                };
                QList<Click> openedNothing;
                for (const auto& [name, click] : clicks) {
                    const QStringList classesBefore = opened;
                    if (!walk(name, click)) openedNothing.append({name, click});
                    else onOtherRows(name, click, classesBefore);
                }
                for (const auto& [name, click] : openedNothing) {
                    const QList<Mode> modes = kindsOf(screen);
                    QWidget* const modesOn = screen;
                    bool done = false;
                    for (const Mode& mode : modes) {
                        // Opened again, the screen is as it opens, with controls of its own.
                        if (screen != modesOn) break;
                        if (!mode.name.isEmpty() && done) continue;
                        mode.put();
                        settle();
                        if (mode.name.isEmpty()) continue;
                        const QString inMode = name + QStringLiteral(" in ") + mode.name.mid(mode.name.indexOf(QStringLiteral(": ")) + 2);
                        const QStringList classesBefore = opened;
                        done = walk(inMode, click);
                        if (done && screen == modesOn) onOtherRows(inMode, click, classesBefore);
                    }
                }
            }
            mdi.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    QStringList found;
    for (const QString& dialog : dialogClasses())
        found << dialog + (opened.contains(dialog) ? QStringLiteral(": opened") : QStringLiteral(": not reached by the walk"));
    screens.check(QStringLiteral("every-dialog-class"), found);
    screens.finish();
    setPrompt(&promptStandIn);
}

} // namespace
