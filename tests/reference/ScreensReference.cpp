#include "AllScreens.h"
#include "CutText.h"
#include "DatabaseGenerator.h"
#include "DefaultLocale.h"
#include "DefaultPrinter.h"
#include "PaintedText.h"
#include "ReferenceRun.h"
#include "Screen.h"
#include "ScreenRegistry.h"
#include "Settings.h"
#include "ShellTables.h"
#include "StartUp.h"
#include "TestEnvironment.h"
#include "frmMDI.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QLocale>
#include <QTabWidget>
#include <QTest>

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
        for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
            auto mdi = std::make_unique<frmMDI>();
            mdi->Load();
            mdi->setGeometry(QRect(QPoint(0, 0), size));
            mdi->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
            mdi->resize(size);
            settle();
            ASSERT_EQ(mdi->size(), size);
            const QString world = QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(QLatin1String(localeName));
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

// The dialogs a user's click opens, each as it shows (its painted text) before it is cancelled,
// and the messages told meanwhile.
QStringList dialogsOpenedBy(const std::function<void()>& click, ScriptedPrompt& told, QStringList& classes)
{
    QStringList lines;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        poll.stop();
        settle();
        classes << QString::fromLatin1(modal->metaObject()->className()).section(QStringLiteral("::"), -1);
        lines << QStringLiteral("== %1 \"%2\" %3 x %4")
                     .arg(classes.last(), modal->windowTitle())
                     .arg(modal->width())
                     .arg(modal->height())
              << shownText(modal, modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
        else modal->close();
        poll.start();
    });
    told.clear();
    poll.start();
    click();
    poll.stop();
    for (const QString& message : told.messages()) lines << QStringLiteral("told: ") + message;
    return lines;
}

// A button whose caption says it opens a window: "...", or one of the few that say it in words.
bool opensAWindow(QString caption)
{
    caption.remove(QLatin1Char('&'));
    return caption.endsWith(QLatin1String("...")) || caption == QLatin1String("Configure Names") || caption == QLatin1String("Select Template") ||
           caption == QLatin1String("Edit");
}

// From Home and every screen of the side bar, at 1024 x 768 in C and German, each command of
// its tool bar but those that delete, mark every row or leave the program, each of its buttons
// that opens a window and each of its links: every dialog that opens, as it paints; then every
// dialog class of the sources and whether the walk opened it.
TEST_F(ReferenceScreens, EveryDialogAScreenOpens)
{
    ReferenceKind screens(QStringLiteral("screens/dialogs"));
    registerAllScreens();
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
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
        ASSERT_NO_FATAL_FAILURE(startOnThisDesktop());
        auto mdi = std::make_unique<frmMDI>();
        mdi->Load();
        mdi->setGeometry(QRect(0, 0, 1024, 768));
        mdi->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
        mdi->resize(1024, 768);
        settle();
        const QString world = QStringLiteral("1024x768-") + QLatin1String(localeName);
        for (const QString& tool : tools) {
            const auto openScreen = [&] {
                if (tool == QLatin1String("btnHome")) mdi->HandleToolClick(tool);
                else mdi->ClickSlider(tool);
                settle();
                return mdi->activeScreen();
            };
            QWidget* screen = openScreen();
            ASSERT_NE(screen, nullptr) << tool.toStdString();
            QList<std::pair<QString, std::function<void()>>> clicks;
            for (const QString& command : commands)
                clicks.append({command, [&mdi, command] { mdi->HandleToolClick(command); }});
            // The tool bar's own window, the same over every screen.
            if (tool == QLatin1String("btnHome")) clicks.append({QStringLiteral("btnAbout"), [&mdi] { mdi->HandleToolClick(QStringLiteral("btnAbout")); }});
            // Each button that opens a window, and each text shown as a link ("Options", "View
            // History": the hand over it says so), found again on the screen as it is at its turn.
            for (QPushButton* button : screen->findChildren<QPushButton*>()) {
                if (!button->isVisibleTo(screen) || !opensAWindow(button->text())) continue;
                const QString caption = button->text();
                clicks.append({QString(caption).remove(QLatin1Char('&')), [&screen, caption] {
                                   for (QPushButton* b : screen->findChildren<QPushButton*>())
                                       if (b->text() == caption && b->isVisibleTo(screen) && b->isEnabled()) return b->click();
                               }});
            }
            const auto linksOn = [](QWidget* on) {
                QList<QLabel*> links = on->findChildren<QLabel*>();
                links.removeIf([on](const QLabel* l) { return !l->isVisibleTo(on) || l->cursor().shape() != Qt::PointingHandCursor; });
                return links;
            };
            const QList<QLabel*> links = linksOn(screen);
            for (int i = 0; i < links.size(); ++i) {
                static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
                clicks.append({QStringLiteral("link %1 %2").arg(i + 1).arg(QString(links[i]->text()).remove(tags)), [&screen, linksOn, i] {
                                   const QList<QLabel*> now = linksOn(screen);
                                   if (i < now.size() && now[i]->isEnabled()) QTest::mouseClick(now[i], Qt::LeftButton);
                               }});
            }
            for (const auto& [name, click] : clicks) {
                QStringList lines = dialogsOpenedBy(click, promptStandIn, opened);
                // A command may have left the screen: the next starts from it again.
                if (mdi->activeScreen() != screen) screen = openScreen();
                if (lines.isEmpty()) continue;
                lines.replaceInStrings(QDir::toNativeSeparators(dataFolder()), QStringLiteral("<data folder>"));
                screens.check(tool + QLatin1Char('-') + name + QLatin1Char('-') + world, lines);
            }
        }
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList found;
    for (const QString& dialog : dialogClasses())
        found << dialog + (opened.contains(dialog) ? QStringLiteral(": opened") : QStringLiteral(": not reached by the walk"));
    screens.check(QStringLiteral("every-dialog-class"), found);
    screens.finish();
}

} // namespace
