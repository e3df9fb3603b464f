#include "AllScreens.h"
#include "AppContext.h"
#include "CDBConnection.h"
#include "CheckBoxPlace.h"
#include "CountFields.h"
#include "CutText.h"
#include "HeaderDrag.h"
#include "MoneyInk.h"
#include "NumberFields.h"
#include "DatabaseGenerator.h"
#include "DropDownCells.h"
#include "PaintedText.h"
#include "PaintedCells.h"
#include "RecordGridModel.h"
#include "ScreenRegistry.h"
#include "ScreenTestKit.h"
#include "Settings.h"
#include "ShellTables.h"
#include "TestEnvironment.h"
#include "frmMDI.h"

#include <QAction>
#include <QAbstractProxyModel>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QToolTip>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QHeaderView>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QSqlRecord>
#include <QMap>
#include <QSet>
#include <QTimer>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The room a 1024 x 768 desktop leaves a maximised window: less a 30-px panel and a 30-px title bar.
constexpr QSize kWorkArea(1024, 700);

void settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The window and every window it opens fit the screen, and a window's least size fits the room a
// desktop with a panel leaves it.
void expectFits(const QWidget* window, const QString& what)
{
    const QRect screen = window->screen()->availableGeometry();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    EXPECT_LE(least.width(), kWorkArea.width()) << what.toStdString();
    EXPECT_LE(least.height(), kWorkArea.height()) << what.toStdString();
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << what.toStdString() << " lies at "
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " " << window->frameGeometry().width()
        << " x " << window->frameGeometry().height();
}

// `accepted` begins the descriptions of the controls, if any, that may show only what fits.
void expectWhole(const QWidget* window, const QString& what, const QStringList& accepted = {})
{
    QList<CutText> cuts = cutTexts(window);
    cuts.removeIf([&](const CutText& c) {
        return std::any_of(accepted.cbegin(), accepted.cend(), [&](const QString& a) { return describe({c}).startsWith(a); });
    });
    EXPECT_TRUE(cuts.isEmpty()) << what.toStdString() << ":\n" << describe(cuts).toStdString();
    EXPECT_EQ(numberedGrids(window), QStringList()) << what.toStdString() << ": rows numbered";
    const QStringList alike = lookAlikeNames(window);
    EXPECT_TRUE(alike.isEmpty()) << what.toStdString() << ":\n" << alike.join(QLatin1Char('\n')).toStdString();
}

// Reaches a screen as a user does: Home's link to its group shows the side bar with the group's
// first screen, then the screen's own tool, which the side bar shows whole without scrolling.
void openAsUser(frmMDI& mdi, const QString& slider)
{
    mdi.HandleToolClick(QStringLiteral("btnHome"));
    settle();
    const QList<shell::SliderGroup>& groups = shell::sliderGroups();
    const auto group = std::find_if(groups.cbegin(), groups.cend(), [&](const shell::SliderGroup& g) {
        return std::any_of(g.tools.cbegin(), g.tools.cend(), [&](const shell::SliderTool& t) { return t.name == slider; });
    });
    ASSERT_NE(group, groups.cend()) << slider.toStdString();
    auto* link = mdi.activeScreen()->findChild<QLabel*>(QStringLiteral("lblLink%1").arg(group - groups.cbegin()));
    ASSERT_NE(link, nullptr);
    clickLink(link);
    settle();
    ASSERT_TRUE(mdi.isBandVisible(QStringLiteral("bndSlider")));
    QToolButton* tool = mdi.sliderTool(slider);
    if (!tool->isChecked()) {
        EXPECT_EQ(tool->visibleRegion(), QRegion(tool->rect())) << slider.toStdString() << " is reached without scrolling";
        QTest::mouseClick(tool, Qt::LeftButton);
        settle();
    }
    EXPECT_TRUE(tool->isChecked()) << slider.toStdString();
    EXPECT_TRUE(mdi.isBandVisible(QStringLiteral("bndSlider")));
}

template <typename T> T* find(QWidget* in, const char* name)
{
    T* w = in->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// A state the user puts a screen in, one after the other.
struct State {
    QString name;
    std::function<void(QWidget* screen, CDBConnection& db)> put;
};

// A screen of the side bar, the states the user puts it in, and the dialogs its command tools open.
struct ScreenCase {
    const char* slider;
    QList<State> states;
    QStringList dialogTools;   // command tools that open a dialog, each closed again unchanged
    std::function<void(CDBConnection& db)> data = {};   // what the user entered before opening the screen
    QStringList showsWhatFits = {};   // controls that show what fits and the rest where the user asks for it
    QStringList dialogButtons = {};   // captions of the screen's buttons that open a dialog, each closed again unchanged
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.slider; }

// A screen in the locale the program runs in: the dates' formats set its fields' widths.
using LocaleScreenCase = std::tuple<ScreenCase, const char*>;

// The program's main window over the generator's data, loaded as start-up loads it.
class MainWindowTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        generateDatabase(dataFolder(), households(), 2026);
        registerAllScreens();
        Settings::setValue(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        mdi = std::make_unique<frmMDI>();
        mdi->Load();
    }

    void TearDown() override
    {
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenRegistry::clear();
        TavrinTest::TearDown();
    }

    virtual int households() const { return 40; }

    void expectWholeWindow(const QString& what, const QStringList& accepted = {})
    {
        settle();
        EXPECT_TRUE(mdi->isMaximized()) << what.toStdString();
        expectFits(mdi.get(), what);
        expectWhole(mdi.get(), what, accepted);
    }

    // Opens the case's screen as the user does, maximised, and checks it in each of its states.
    void openAndExpectEachStateWhole(const ScreenCase& c)
    {
        mdi->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
        openAsUser(*mdi, QString::fromLatin1(c.slider));
        ASSERT_NE(mdi->activeScreen(), nullptr);
        expectWholeWindow(QString::fromLatin1(c.slider), c.showsWhatFits);
        for (const State& state : c.states) {
            state.put(mdi->activeScreen(), db());
            expectWholeWindow(QString::fromLatin1(c.slider) + QStringLiteral(" ") + state.name, c.showsWhatFits);
        }
    }

    std::unique_ptr<frmMDI> mdi;
};

// The first window opens as the program shows it, within the screen: Help and Exit on it.
TEST_F(MainWindowTest, TheFirstWindowOpensWithinTheScreen)
{
    mdi->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    expectWholeWindow(QStringLiteral("first window"));
    for (const char* tool : {"btnHelp", "btnExit"}) {
        const QWidget* button = mdi->findChild<QToolBar*>()->widgetForAction(mdi->commandTool(QLatin1String(tool)));
        ASSERT_NE(button, nullptr) << tool;
        EXPECT_TRUE(button->isVisible()) << tool;
        EXPECT_TRUE(mdi->screen()->availableGeometry().contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()))) << tool;
    }
}

// The main window in a locale: the dates' and numbers' formats set its fields' widths.
class LocaleWindowTest : public MainWindowTest {
protected:
    virtual const char* locale() const = 0;

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale())));
        MainWindowTest::SetUp();
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        QLocale::setDefault(systemLocale);
    }

    const QLocale systemLocale;
};

class SmallDisplayTest : public LocaleWindowTest, public ::testing::WithParamInterface<LocaleScreenCase> {
protected:
    const char* locale() const override { return std::get<1>(GetParam()); }
};

TEST_P(SmallDisplayTest, ScreenAndItsDialogsAreWholeInTheMaximisedWindow)
{
    const ScreenCase& c = std::get<0>(GetParam());
    if (c.data) c.data(db());
    openAndExpectEachStateWhole(c);
    if (HasFatalFailure()) return;

    // The command tools, then the screen's own buttons, that open a dialog.
    QList<std::pair<QString, std::function<void()>>> openers;
    for (const QString& tool : c.dialogTools) openers.append({tool, [this, tool] { mdi->HandleToolClick(tool); }});
    for (const QString& name : c.dialogButtons) {
        openers.append({name, [this, name] {
                            QPushButton* button = nullptr;
                            for (QPushButton* b : mdi->activeScreen()->findChildren<QPushButton*>())
                                if (b->text() == name) button = b;
                            ASSERT_NE(button, nullptr) << name.toStdString();
                            QTest::mouseClick(button, Qt::LeftButton);
                        }});
    }
    for (const auto& [tool, open] : openers) {
        bool opened = false;
        whenModal([&](QWidget* dialog) {
            opened = true;
            settle();
            const QString what = QString::fromLatin1(c.slider) + QStringLiteral(" ") + tool;
            expectFits(dialog, what);
            expectWhole(dialog, what);
            dialog->close();
        });
        open();
        EXPECT_TRUE(opened) << tool.toStdString();
        QTest::qWait(20);   // the closed dialog is taken down before the next tool
    }

    // Leaving the screen gives the window back its size.
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    expectWholeWindow(QString::fromLatin1(c.slider) + QStringLiteral(" left"));
}

void chooseText(QWidget* screen, const QString& text)
{
    for (QComboBox* combo : screen->findChildren<QComboBox*>()) {
        if (const int at = combo->findText(text); at >= 0 && combo->isVisible()) {
            combo->setCurrentIndex(at);
            settle();
            return;
        }
    }
    ADD_FAILURE() << "no list offers " << text.toStdString();
}

// Shows the household of the list that lives in `category` and has a birthday and a home phone.
void chooseFullHousehold(QWidget* screen, CDBConnection& db)
{
    const qlonglong group = db.scalar(QStringLiteral(
        "SELECT g.GroupID FROM GroupIDs g JOIN GuestNames n ON n.GroupID = g.GroupID AND n.Type = 0 "
        "WHERE g.Category = 'Neighbors' AND g.HPhone <> '' AND n.Birthday IS NOT NULL ORDER BY g.GroupID LIMIT 1")).toLongLong();
    ASSERT_NE(group, 0);
    auto* list = find<QListWidget>(screen, "lstPGuests");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toLongLong() == group) list->setCurrentRow(i);
    settle();
}

void chooseFirst(QWidget* screen, const char* list)
{
    auto* households = find<QListWidget>(screen, list);
    ASSERT_GT(households->count(), 0);
    households->setCurrentRow(0);
    settle();
}

// Types into the grid's current cell as a user does, and leaves the cell with Enter.
void typeIntoCell(QTableView* grid, const QString& text)
{
    grid->setFocus();
    grid->edit(grid->currentIndex());
    settle();
    typeInto(QApplication::focusWidget(), text);
    pressKey(QApplication::focusWidget(), Qt::Key_Return);
    settle();
}

void addGift(QWidget* screen)
{
    chooseFirst(screen, "lstInvitees");
    QTest::mouseClick(find<QPushButton>(screen, "cmdButton0"), Qt::LeftButton);
    settle();
    typeIntoCell(find<QTableView>(screen, "vsfOtherGifts"), QStringLiteral("Vase and candle holders"));
}

// The hotel page of a household with four rooms.
void bookFourRooms(QWidget* screen)
{
    chooseFirst(screen, "lstInvitees");
    auto* rooms = find<QTableView>(screen, "vsfRooms");
    for (QTabWidget* tabs : screen->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(rooms)) tabs->setCurrentIndex(i);
    settle();
    auto* add = find<QPushButton>(screen, "cmdRooms0");
    while (rooms->model()->rowCount() < 4) QTest::mouseClick(add, Qt::LeftButton);
    settle();
    EXPECT_FALSE(rooms->verticalScrollBar()->isVisible()) << "four rooms show without scrolling";
}

void openTables(QWidget* screen, CDBConnection&)
{
    find<QTreeWidget>(screen, "tvwGuests1")->expandAll();
    settle();
}

// A name longer than its tree is shortened in its middle, keeping the end that tells it apart,
// rather than hidden behind a horizontal scroll bar.
void expectNoTreeScrollBar(QWidget* screen, CDBConnection&)
{
    for (const char* name : {"tvwGuests0", "tvwGuests1"}) {
        auto* tree = find<QTreeWidget>(screen, name);
        EXPECT_FALSE(tree->horizontalScrollBar()->isVisible()) << name;
        EXPECT_EQ(tree->textElideMode(), Qt::ElideMiddle) << name;
    }
}

// Each page of the screen's tab control `tabs`, in turn.
QList<State> eachTab(const char* tabs, const QStringList& pages)
{
    QList<State> states;
    for (int i = 0; i < pages.size(); ++i) {
        states.append({pages.at(i), [tabs, i](QWidget* s, CDBConnection&) {
                           find<QTabWidget>(s, tabs)->setCurrentIndex(i);
                           settle();
                       }});
    }
    return states;
}

// The label and envelope screens in each of their modes, each showing its longest party name, and
// each page of their tab control.
QList<State> eachMergeMode(const char* tabs, const QStringList& pages)
{
    QList<State> states;
    for (const char* mode : {"Family and Friends", "Holiday Cards", "Parties"}) {
        states.append({QString::fromLatin1(mode), [mode](QWidget* s, CDBConnection&) {
                           find<QComboBox>(s, "cboEventTypes")->setCurrentText(QLatin1String(mode));
                           settle();
                           auto* parties = find<QComboBox>(s, "cboParties");
                           int longest = 0;
                           for (int i = 0; i < parties->count(); ++i)
                               if (parties->itemText(i).size() > parties->itemText(longest).size()) longest = i;
                           parties->setCurrentIndex(longest);
                           settle();
                       }});
    }
    return states + eachTab(tabs, pages);
}

// A party named as people name them, not dated yet; the screen opens in the family-and-friends
// mode its twin was left in, so its party list is first filled with that mode's one entry.
void nameAPartyLong(CDBConnection& db)
{
    db.execute(QStringLiteral("UPDATE Parties SET PartyName = 'Sanchez Anniversary and Vow Renewal', \"Date\" = NULL "
                              "WHERE PartyID = (SELECT min(PartyID) FROM Parties WHERE GivenBy LIKE 'The %')"));
    AppContext::current().setEventTypeEnum(32);
}

INSTANTIATE_TEST_SUITE_P(
    EverySideBarScreen, SmallDisplayTest,
    ::testing::Combine(::testing::Values(
        ScreenCase{"btnFamilyandFriends",
                   QList<State>{{QStringLiteral("full household"), chooseFullHousehold}} +
                       eachTab("tabGuestInfo", {"Children", "Phone/E-Mail", "Notes", "Address"}),
                   {"btnAdd", "btnEMail"}},
        ScreenCase{"btnBusinesses", {}, {"btnAdd", "btnEMail"}},
        ScreenCase{"btnEvents", {}, {"btnAdd", "btnMenu", "btnTimeLine"}},
        ScreenCase{"btnInvite", {}, {}},
        ScreenCase{"btnRSVPs", {{QStringLiteral("four rooms"), [](QWidget* s, CDBConnection&) { bookFourRooms(s); }}}, {"btnMenu", "btnTimeLine"}},
        ScreenCase{"btnTableAssignments", {{QStringLiteral("tables open"), openTables}}},
        ScreenCase{"btnTableAssignments",
                   {{QStringLiteral("tables open"), openTables}, {QStringLiteral("no scroll bar"), expectNoTreeScrollBar}},
                   {},
                   [](CDBConnection& db) {
                       // Seated guests with double-barrelled names, one tree level deeper than the unseated.
                       db.execute(QStringLiteral("UPDATE GuestNames SET GLName = GLName || '-Montgomery' "
                                                 "WHERE GuestID IN (SELECT GuestID FROM Invitees WHERE TableID > 0)"));
                   }},
        ScreenCase{"btnTableAssignments",
                   {{QStringLiteral("tables open"), openTables}},
                   {},
                   [](CDBConnection& db) {
                       // A table named at length; its name ends in "…" in the grid, the window stays within the screen.
                       db.execute(QStringLiteral("UPDATE Tables SET TableName = 'Head table for the bride''s and groom''s "
                                                 "immediate families and honoured guests' WHERE TableID = 1"));
                   },
                   {"screenArea/frmTablesAssign/vseTableSummary/vsfTables[0,0]: \"Head table"}},
        ScreenCase{"btnFinances", {}, {"btnAdd"}},
        ScreenCase{"btnWeddingPros", {}, {"btnAdd"}},
        ScreenCase{"btnGiftsReceived", {{QStringLiteral("a gift"), [](QWidget* s, CDBConnection&) { addGift(s); }}}, {}},
        ScreenCase{"btnGiftsGiven", {}, {}},
        // A day's cell shows the entries that fit; a click on the day opens its whole list.
        ScreenCase{"btnCalendar", {}, {}, {}, {"screenArea/frmMonthlyCalendar/vsfCalendar["}, {"Include..."}},
        ScreenCase{"btnCheckLists", {}, {"btnAdd"}},
        ScreenCase{"btnCardManagement", {}, {}},
        ScreenCase{"btnOccasions", {}, {"btnAdd"}},
        ScreenCase{"btnReports", {}, {}},
        ScreenCase{"btnEnvelopes", eachMergeMode("tabOptions", {"Return Address Format", "Address Format"}), {"btnAdd"},
                   nameAPartyLong},
        ScreenCase{"btnLabels", eachMergeMode("tabLabel", {"Format", "Label Selection"}), {"btnAdd"}, nameAPartyLong},
        ScreenCase{"btnStationery", {{QStringLiteral("parties"), [](QWidget* s, CDBConnection&) { chooseText(s, QStringLiteral("Parties")); }}}, {},
                   [](CDBConnection& db) {
                       // A party named as people name them.
                       db.execute(QStringLiteral("UPDATE Parties SET PartyName = 'Campbell Family Reunion and Summer Picnic at the Lake' "
                                              "WHERE PartyID = (SELECT min(PartyID) FROM Parties WHERE GivenBy LIKE 'The %')"));
                   }},
        ScreenCase{"btnBackupAndRestore", {}, {}},
        ScreenCase{"btnOptions", {}, {}},
        ScreenCase{"btnImport", {}, {}}),
        ::testing::Values("C", "en_US")));

// The program in a locale over the generator's data, its grids in the maximised window.
class GridColumnsTest : public LocaleWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    const char* locale() const override { return GetParam(); }
};

// Each of Home's grids shows every column in the room the maximised window gives it, the
// headings and ordinary contents whole, with no horizontal scroll bar.
TEST_P(GridColumnsTest, EveryColumnIsInSightInTheMaximisedWindow)
{
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    expectWholeWindow(QStringLiteral("Home"));
    EXPECT_EQ(mdi->activeScreen()->findChildren<QGroupBox*>().size(), 4);
    EXPECT_EQ(columnsOutOfSight(mdi.get()).join(QLatin1Char('\n')).toStdString(), "");
}

// The e-mail dialog's business contacts show every column, the e-mail addresses too.
TEST_P(GridColumnsTest, TheEMailDialogShowsEveryBusinessContactColumn)
{
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    openAsUser(*mdi, QStringLiteral("btnBusinesses"));
    bool opened = false;
    whenModal([&](QWidget* dialog) {
        opened = true;
        auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("tabEMail"));
        ASSERT_NE(tabs, nullptr);
        tabs->setCurrentIndex(1);
        settle();
        EXPECT_EQ(columnsOutOfSight(dialog).join(QLatin1Char('\n')).toStdString(), "");
        expectWhole(dialog, QStringLiteral("e-mail"));
        dialog->close();
    });
    mdi->HandleToolClick(QStringLiteral("btnEMail"));
    EXPECT_TRUE(opened);
}

// Home's grid in the panel whose title begins with `title`.
QTableView* homeGrid(QWidget* home, const QString& title)
{
    for (QGroupBox* box : home->findChildren<QGroupBox*>())
        if (box->title().startsWith(title)) return box->findChild<QTableView*>();
    ADD_FAILURE() << "no panel " << title.toStdString();
    return nullptr;
}

void remaximise(QWidget* window)
{
    window->showNormal();
    window->resize(800, 600);
    settle();
    window->showMaximized();
    QTest::qWait(50);
    settle();
}

// A column the user narrows or widens on Home keeps its width when the window is re-maximised;
// the other columns share what it leaves, and a widened column is read by scrolling.
TEST_P(GridColumnsTest, AColumnTheUserSizesKeepsItsWidth)
{
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    settle();
    QTableView* grid = homeGrid(mdi->activeScreen(), QStringLiteral("Upcoming Birthdays"));
    ASSERT_NE(grid, nullptr);
    const auto* model = grid->model();
    int name = -1, description = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String("Name")) name = c;
        if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String("Card / Gift Description")) description = c;
    }
    ASSERT_GE(name, 0);
    ASSERT_GE(description, 0);

    dragColumnEdge(grid, name, -30);
    const int narrowed = grid->columnWidth(name);
    remaximise(mdi.get());
    EXPECT_EQ(grid->columnWidth(name), narrowed) << "narrowed, then re-maximised";
    EXPECT_EQ(columnsOutOfSight(mdi.get()).join(QLatin1Char('\n')).toStdString(), "") << "the others share the room";

    openAsUser(*mdi, QStringLiteral("btnCalendar"));
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    settle();
    grid = homeGrid(mdi->activeScreen(), QStringLiteral("Upcoming Birthdays"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnWidth(name), narrowed) << "Home left and shown again";

    dragColumnEdge(grid, description, 400);
    const int widened = grid->columnWidth(description);
    EXPECT_GT(widened, 400) << "a column can be widened to read it";
    remaximise(mdi.get());
    EXPECT_EQ(grid->columnWidth(description), widened) << "widened, then re-maximised";
    EXPECT_EQ(grid->columnWidth(name), narrowed);
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible()) << "what lies beyond the edge is reached by scrolling";
    QList<CutText> cuts = cutTexts(mdi.get());
    cuts.removeIf([&](const CutText& c) { return c.where.endsWith(QStringLiteral(",%1]").arg(name)); });   // narrowed by the user
    EXPECT_EQ(describe(cuts).toStdString(), "") << "the dates and texts beside the widened column stay whole";
}

// The column of `grid` headed `heading`; -1 when there is none.
int columnHeaded(const QTableView* grid, const QString& heading)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == heading) return c;
    return -1;
}

// The width the user sees a column take: from its heading's left edge to the next one's.
int seenWidth(const QTableView* grid, int column)
{
    const QHeaderView* header = grid->horizontalHeader();
    return header->sectionViewportPosition(column + 1) - header->sectionViewportPosition(column);
}

// A width kept from an earlier run shows as kept, or, where the grid cannot give that much with
// the other columns' headings in sight, as wide as it can: the columns then fill the grid exactly.
void expectKeptOrAsWideAsTheGridGives(const QTableView* grid, int column, int kept, const std::string& what)
{
    const int seen = seenWidth(grid, column);
    if (seen == kept) return;
    EXPECT_LT(seen, kept) << what;
    int columns = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) columns += grid->columnWidth(c);
    EXPECT_EQ(columns, grid->viewport()->width()) << what << ": kept at " << kept << ", shown at " << seen;
}

// The widths the user gives Home's columns are Home's again when the program starts again, as far
// as the grid can give them with its other columns' headings in sight.
TEST_P(GridColumnsTest, ColumnWidthsTheUserSetsOutliveTheProgram)
{
    const auto startAndShowHome = [this] {
        mdi->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
        mdi->HandleToolClick(QStringLiteral("btnHome"));
        settle();
    };
    const auto column = [](const QTableView* grid, const QString& heading) {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == heading) return c;
        return -1;
    };
    struct Sizing { const char* grid; const char* heading; int by; };
    const Sizing sizings[] = {{"Upcoming Birthdays", "Name", -30}, {"Upcoming Anniversaries", "Couple's Name", 50}};
    ASSERT_NO_FATAL_FAILURE(startAndShowHome());
    QList<int> byHand;
    for (const Sizing& s : sizings) {
        QTableView* grid = homeGrid(mdi->activeScreen(), QString::fromLatin1(s.grid));
        ASSERT_NE(grid, nullptr) << s.grid;
        const int c = column(grid, QString::fromLatin1(s.heading));
        ASSERT_GE(c, 0) << s.grid;
        const int before = grid->columnWidth(c);
        dragColumnEdge(grid, c, s.by);
        byHand << grid->columnWidth(c);
        EXPECT_NE(byHand.last(), before) << s.grid;
    }

    mdi.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mdi = std::make_unique<frmMDI>();
    mdi->Load();
    ASSERT_NO_FATAL_FAILURE(startAndShowHome());
    for (qsizetype i = 0; i < byHand.size(); ++i) {
        const QTableView* grid = homeGrid(mdi->activeScreen(), QString::fromLatin1(sizings[i].grid));
        ASSERT_NE(grid, nullptr) << sizings[i].grid;
        const int c = column(grid, QString::fromLatin1(sizings[i].heading));
        // The edge the user sees: where the next column's painted heading begins.
        expectKeptOrAsWideAsTheGridGives(grid, c, byHand[i], sizings[i].grid);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, GridColumnsTest, ::testing::Values("C", "en_US", "de_DE"));

// The program started again over the settings as they are, Home shown in the maximised window.
void startAgainWithHome(std::unique_ptr<frmMDI>& mdi)
{
    mdi.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mdi = std::make_unique<frmMDI>();
    mdi->Load();
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    settle();
}

// The widths an earlier build kept for Home's columns (by the grid's place and the column's
// number) are read: that build showed Name at 87 px and Couple's Name at 235 px at 1024, the
// columns beside it behind a scroll bar; Couple's Name now takes what the grid can give.
TEST_P(GridColumnsTest, WidthsAnEarlierBuildKeptAreRead)
{
    ASSERT_NO_FATAL_FAILURE(startAgainWithHome(mdi));
    const QTableView* fittedGrid = homeGrid(mdi->activeScreen(), QStringLiteral("Upcoming Birthdays"));
    ASSERT_NE(fittedGrid, nullptr);
    ASSERT_NE(seenWidth(fittedGrid, columnHeaded(fittedGrid, QStringLiteral("Name"))), 87) << "fitted without the settings";
    QSettings earlier(QStringLiteral(TAVRIN_FIXTURES_DIR "/settings/home-hand-widths.ini"), QSettings::IniFormat);
    earlier.beginGroup(QStringLiteral("Options"));
    for (const QString& key : earlier.allKeys())
        if (key.startsWith(QLatin1String("Column Widths/"))) Settings::setValue(QStringLiteral("Options"), key, earlier.value(key).toString());
    ASSERT_NO_FATAL_FAILURE(startAgainWithHome(mdi));
    const QTableView* birthdays = homeGrid(mdi->activeScreen(), QStringLiteral("Upcoming Birthdays"));
    const QTableView* anniversaries = homeGrid(mdi->activeScreen(), QStringLiteral("Upcoming Anniversaries"));
    ASSERT_TRUE(birthdays && anniversaries);
    EXPECT_EQ(seenWidth(birthdays, columnHeaded(birthdays, QStringLiteral("Name"))), 87);
    const int couple = columnHeaded(anniversaries, QStringLiteral("Couple's Name"));
    expectKeptOrAsWideAsTheGridGives(anniversaries, couple, 235, "Upcoming Anniversaries");
    EXPECT_EQ(columnsOutOfSight(mdi.get()).join(QLatin1Char('\n')).toStdString(), "");

    // Sized again, the widths are kept by the columns' names and read so after another start.
    QTableView* grid = homeGrid(mdi->activeScreen(), QStringLiteral("Upcoming Birthdays"));
    const int name = columnHeaded(grid, QStringLiteral("Name"));
    dragColumnEdge(grid, name, 20);
    const int dragged = grid->columnWidth(name);
    ASSERT_NO_FATAL_FAILURE(startAgainWithHome(mdi));
    grid = homeGrid(mdi->activeScreen(), QStringLiteral("Upcoming Birthdays"));
    EXPECT_EQ(seenWidth(grid, name), dragged);
}

// A width kept from a wider screen, or one no screen has, as an earlier build or this one kept it.
struct KeptWidth {
    const char* name;
    int width;
    bool earlierBuild;
};

void PrintTo(const KeptWidth& k, std::ostream* os) { *os << k.name; }

class KeptWidthTest : public LocaleWindowTest, public ::testing::WithParamInterface<std::tuple<KeptWidth, const char*>> {
protected:
    const char* locale() const override { return std::get<1>(GetParam()); }
};

// Home's Task column widened on a 1920 screen, then Home shown at 1024: the Task column takes the
// room the other columns leave, and Due Date, Time and Assigned To stay in sight, their headings,
// dates and times whole.
TEST_P(KeptWidthTest, AKeptWidthTakesNoMoreThanTheGridCanGive)
{
    const KeptWidth& kept = std::get<0>(GetParam());
    addGeneratedTasks(dataFolder(), 200, 7);   // tasks due at every time of day
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    settle();
    QTableView* grid = homeGrid(mdi->activeScreen(), QStringLiteral("Upcoming Tasks"));
    ASSERT_NE(grid, nullptr);
    const int task = columnHeaded(grid, QStringLiteral("Task"));
    ASSERT_GE(task, 0);
    // The place an earlier build keyed the grid by: the names of the widgets it lies in, a widget
    // without a name by its place among its parent's children.
    QStringList place;
    for (const QWidget* w = grid; w != mdi.get(); w = w->parentWidget())
        place.prepend(w->objectName().isEmpty() ? QString::number(w->parent()->children().indexOf(w)) : w->objectName());
    if (kept.earlierBuild) {
        Settings::setValue(QStringLiteral("Options"), QStringLiteral("Column Widths/frmMDI/") + place.join(QLatin1Char('/')),
                           QStringLiteral("%1:%2").arg(task).arg(kept.width));
    } else {
        dragColumnEdge(grid, task, 40);   // kept as this build keeps it, then made wider in the settings
        QSettings store(Settings::filePath(), QSettings::IniFormat);
        store.beginGroup(QStringLiteral("Options"));
        const QStringList keys = store.allKeys().filter(QStringLiteral("Column Widths by Name/"));
        ASSERT_EQ(keys.size(), 1);
        store.setValue(keys.first(), QStringLiteral("Task=%1").arg(kept.width));
        store.sync();
    }

    ASSERT_NO_FATAL_FAILURE(startAgainWithHome(mdi));
    grid = homeGrid(mdi->activeScreen(), QStringLiteral("Upcoming Tasks"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(columnsOutOfSight(mdi.get()).join(QLatin1Char('\n')).toStdString(), "");
    // The headings beside the kept width, and the dates and times under them, read whole.
    const int dueDate = columnHeaded(grid, QStringLiteral("Due Date")), time = columnHeaded(grid, QStringLiteral("Time"));
    QList<CutText> cuts = cutTexts(mdi.get());
    cuts.removeIf([&](const CutText& c) {
        return !c.where.contains(QLatin1String("[heading")) && !c.where.endsWith(QStringLiteral(",%1]").arg(dueDate))
               && !c.where.endsWith(QStringLiteral(",%1]").arg(time));
    });
    EXPECT_EQ(describe(cuts).toStdString(), "") << "the columns beside the kept width";
    // Read as painted: every date and time on one line, whole.
    EXPECT_EQ(describe(cellsNotPaintedWhole(grid, [&](const QTableView&, const QModelIndex& cell) {
                  return cell.column() == dueDate || cell.column() == time;
              })).toStdString(), "");
    int columns = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) columns += grid->columnWidth(c);
    EXPECT_EQ(columns, grid->viewport()->width()) << "the Task column takes what the others leave";
    EXPECT_LT(grid->columnWidth(task), kept.width);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, KeptWidthTest,
    ::testing::Combine(::testing::Values(KeptWidth{"WiderScreen", 954, false}, KeptWidth{"FullHdScreen", 758, false},
                                         KeptWidth{"NoScreen", 99999, false},
                                         KeptWidth{"WiderScreenEarlierBuild", 954, true}, KeptWidth{"NoScreenEarlierBuild", 99999, true}),
                       ::testing::Values("C", "de_DE")),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param); });


// The program over 800 households, whose birthdays crowd some days of the month.
class CrowdedCalendarTest : public LocaleWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    const char* locale() const override { return GetParam(); }
    int households() const override { return 800; }

    // December's calendar in the maximised window, opened as the user does.
    QTableWidget* december()
    {
        mdi->showMaximized();
        if (!QTest::qWaitForWindowExposed(mdi.get())) return nullptr;
        openAsUser(*mdi, QStringLiteral("btnCalendar"));
        if (HasFatalFailure()) return nullptr;
        auto* month = find<QComboBox>(mdi->activeScreen(), "dtmMonth");
        month->setCurrentIndex(11);
        emit month->activated(11);
        settle();
        return find<QTableWidget>(mdi->activeScreen(), "vsfCalendar");
    }
};

// A day whose entries do not all fit its cell says how many more there are on its last line.
TEST_P(CrowdedCalendarTest, ADayWhoseEntriesDoNotFitSaysHowManyMore)
{
    QTableWidget* calendar = december();
    ASSERT_NE(calendar, nullptr);
    const QList<PaintedText> painted = paintedTexts(calendar);
    int crowded = 0, counted = 0;
    for (const CutText& cut : cutTexts(mdi.get())) {
        if (!cut.where.contains(QLatin1String("vsfCalendar"))) continue;
        const QStringList at = cut.where.mid(cut.where.indexOf(QLatin1Char('[')) + 1).section(QLatin1Char(']'), 0, 0).split(QLatin1Char(','));
        const QTableWidgetItem* day = calendar->item(at.value(0).toInt(), at.value(1).toInt());
        ASSERT_NE(day, nullptr) << cut.where.toStdString();
        const QRect cell(calendar->viewport()->mapTo(calendar, calendar->visualItemRect(day).topLeft()), calendar->visualItemRect(day).size());
        ++crowded;
        QStringList inCell;
        for (const PaintedText& p : painted)
            if (cell.contains(p.at.toPoint())) inCell.append(p.text);
        // The runs painted in the cell, read as one text: wrapped lines join again.
        const QString shown = inCell.join(QLatin1Char(' '));
        // The entries close up to fit; those that still do not are counted on the last line.
        const QRegularExpressionMatch said = QRegularExpression(QStringLiteral("\\+(\\d+) more$")).match(shown);
        const int hidden = said.hasMatch() ? said.captured(1).toInt() : 0;
        if (said.hasMatch()) {
            EXPECT_GT(hidden, 0);
            ++counted;
        }
        // Each entry shows whole, or cut at the end of its line, or is counted.
        const QStringList entries = day->data(Qt::UserRole + 1).toStringList();
        const auto whole = std::count_if(entries.cbegin(), entries.cend(), [&](const QString& e) {
            return shown.contains(e) || std::any_of(inCell.cbegin(), inCell.cend(), [&](const QString& run) {
                       return run.endsWith(QChar(0x2026)) && run.size() > 1 && e.startsWith(run.chopped(1));
                   });
        });
        EXPECT_EQ(whole + hidden, entries.size()) << cut.where.toStdString() << " shows " << shown.toStdString();
        EXPECT_GT(whole, 0) << cut.where.toStdString() << " shows no entry: " << shown.toStdString();
    }
    EXPECT_GT(crowded, 0) << "some day of December holds more entries than its cell shows";
    EXPECT_GT(counted, 0) << "some day of December says how many more it holds";
}

// With fifty guests named at length, every day of December that holds entries shows some of
// them, a long one cut at the end of its line, rather than only how many there are.
TEST_P(CrowdedCalendarTest, EveryDayWithEntriesShowsSomeOfThem)
{
    db().execute(QStringLiteral("UPDATE GuestNames SET GFName = 'Wilhelmina-Catharina', "
                                "GLName = 'Vandenberghe-Oosterhuis-Wolstenholme' "
                                "WHERE GuestID IN (SELECT GuestID FROM GuestNames ORDER BY GuestID LIMIT 50)"));
    QTableWidget* calendar = december();
    ASSERT_NE(calendar, nullptr);
    const QList<PaintedText> painted = paintedTexts(calendar);
    int days = 0;
    QStringList empty;
    for (int row = 0; row < calendar->rowCount(); ++row)
        for (int column = 0; column < calendar->columnCount(); ++column) {
            const QTableWidgetItem* day = calendar->item(row, column);
            if (!day || day->data(Qt::UserRole + 1).toStringList().isEmpty()) continue;
            ++days;
            const QRect cell(calendar->viewport()->mapTo(calendar, calendar->visualItemRect(day).topLeft()),
                             calendar->visualItemRect(day).size());
            QStringList inCell;
            for (const PaintedText& p : painted)
                if (cell.contains(p.at.toPoint())) inCell.append(p.text);
            // The day's number, then at least one entry before any "+N more".
            if (inCell.size() < 2 || inCell[1].startsWith(QLatin1Char('+')))
                empty << QStringLiteral("December %1: %2").arg(day->data(Qt::UserRole).toInt()).arg(inCell.join(QLatin1Char('|')));
        }
    EXPECT_GT(days, 20);
    EXPECT_EQ(empty.join(QLatin1Char('\n')).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Locales, CrowdedCalendarTest, ::testing::Values("C", "de_DE"));

// A screen holding one text far longer than the rest, put in the states a user puts it in.
struct LongTextCase {
    const char* name;
    const char* slider;   // the side bar's tool, or none for Home
    QString longText;
    std::function<void(CDBConnection& db)> data;
    QList<State> states = {};
    int households = 40;
};

void PrintTo(const LongTextCase& c, std::ostream* os) { *os << c.name; }

// Hovers over each cell or node of `window` showing a text that holds `marker` and is cut:
// the tip shows the whole text.
void expectWholeOnHover(const QWidget* window, const QString& marker, const QString& what)
{
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model()) continue;
        std::function<void(const QModelIndex&)> under = [&](const QModelIndex& parent) {
            const QAbstractItemModel* model = view->model();
            for (int row = 0; row < model->rowCount(parent); ++row) {
                for (int column = 0; column < model->columnCount(parent); ++column) {
                    const QModelIndex index = model->index(row, column, parent);
                    const QString text = index.data().toString();
                    const QRect rect = view->visualRect(index);
                    if (text.contains(marker) && rect.isValid() && rect.intersects(view->viewport()->rect())) {
                        view->scrollTo(index);
                        const QRect shown = view->visualRect(index).intersected(view->viewport()->rect());
                        if (view->viewport()->fontMetrics().horizontalAdvance(text) < shown.width()) continue;
                        QHelpEvent hover(QEvent::ToolTip, shown.center(), view->viewport()->mapToGlobal(shown.center()));
                        QApplication::sendEvent(view->viewport(), &hover);
                        EXPECT_EQ(QToolTip::text(), text) << what.toStdString() << ": hovering over the cut text";
                        QToolTip::hideText();
                    }
                }
                if (model->hasChildren(model->index(row, 0, parent))) under(model->index(row, 0, parent));
            }
        };
        under(view->rootIndex());
    }
}

// The screen's long text alone is cut, each where it stands, and shows whole on hover; every
// other name, date and number is whole.
void expectOnlyTheLongTextCut(const QWidget* window, const QString& longText, const QString& what)
{
    settle();
    expectFits(window, what);
    const QString marker = longText.left(24);
    QList<CutText> cuts = cutTexts(window);
    cuts.removeIf([&](const CutText& c) { return !marker.isEmpty() && c.text.contains(marker); });
    EXPECT_TRUE(cuts.isEmpty()) << what.toStdString() << ":\n" << describe(cuts).toStdString();
    EXPECT_EQ(columnsOutOfSight(window).join(QLatin1Char('\n')).toStdString(), "") << what.toStdString();
    if (!marker.isEmpty()) expectWholeOnHover(window, marker, what);
}

// The widths of the screen's grids and trees: what must not jump as the user works.
QList<int> viewWidths(const QWidget* screen)
{
    QList<int> widths;
    for (const QAbstractItemView* view : screen->findChildren<QAbstractItemView*>())
        if (view->isVisible() && !qobject_cast<const QHeaderView*>(view)) widths.append(view->width());
    return widths;
}

class LongTextTest : public LocaleWindowTest, public ::testing::WithParamInterface<std::tuple<LongTextCase, const char*>> {
protected:
    const char* locale() const override { return std::get<1>(GetParam()); }
    int households() const override { return std::get<0>(GetParam()).households; }
};

TEST_P(LongTextTest, OnlyTheLongTextIsCutAndTheLayoutStaysPut)
{
    const LongTextCase& c = std::get<0>(GetParam());
    c.data(db());
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    if (c.slider) openAsUser(*mdi, QString::fromLatin1(c.slider));
    else mdi->HandleToolClick(QStringLiteral("btnHome"));
    if (HasFatalFailure()) return;
    QWidget* screen = mdi->activeScreen();
    ASSERT_NE(screen, nullptr);
    expectOnlyTheLongTextCut(mdi.get(), c.longText, QString::fromLatin1(c.name));
    QList<int> widths;
    for (const State& state : c.states) {
        state.put(screen, db());
        const QString what = QString::fromLatin1(c.name) + QStringLiteral(" ") + state.name;
        expectOnlyTheLongTextCut(mdi.get(), c.longText, what);
        if (widths.isEmpty()) widths = viewWidths(screen);
        else EXPECT_EQ(viewWidths(screen), widths) << what.toStdString() << ": the grid and the trees keep their widths";
    }
}

const QString kLongTask = QStringLiteral(
    "Call the caterer about the rehearsal dinner seating and the vegetarian menu, then confirm the florist's delivery "
    "time and the halls parking spaces too");   // 150 characters
const QString kLongOccasion = QStringLiteral("Holiday Cards for the whole family, the neighbours, the choir and the old school friends");
const QString kLongTable =
    QStringLiteral("Head table for the bride's and groom's immediate families and honoured guests");
const QString kLongGuest = QStringLiteral("Maximilian-Christophe Bartholomew-Alexander Wilhelm-Friedrich");

// Gives an attending, unseated guest of the party on show a long first name, and shows the party again.
void nameAnUnseatedGuestLong(QWidget* screen, CDBConnection& db)
{
    db.execute(QStringLiteral("UPDATE GuestNames SET GFName = ? WHERE GuestID = (SELECT min(GuestID) FROM Invitees "
                              "WHERE PartyID = ? AND Attending <> 0 AND ifnull(TableID, 0) = 0)"),
               {kLongGuest, qlonglong(AppContext::current().EventID())});
    auto* parties = find<QComboBox>(screen, "cboParties");
    emit parties->activated(parties->currentIndex());
    settle();
    find<QTreeWidget>(screen, "tvwGuests0")->expandAll();
    settle();
}

// Drags the long-named guest onto the first table with a seat free, as the user does with the mouse.
void seatTheLongGuest(QWidget* screen, CDBConnection&)
{
    auto* unseated = find<QTreeWidget>(screen, "tvwGuests0");
    auto* seated = find<QTreeWidget>(screen, "tvwGuests1");
    QTreeWidgetItem* guest = nullptr;
    for (QTreeWidgetItemIterator it(unseated); *it; ++it)
        if ((*it)->text(0).contains(kLongGuest)) guest = *it;
    ASSERT_NE(guest, nullptr);
    const auto send = [](QWidget* to, QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(to->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    };
    QTreeWidgetItem* root = seated->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    for (int t = 0; t < root->childCount(); ++t) {
        QTreeWidgetItem* table = root->child(t);
        if (!table->data(0, Qt::UserRole).toString().startsWith(QLatin1String("TBL"))) continue;
        unseated->scrollToItem(guest);
        seated->scrollToItem(table);
        QWidget* source = unseated->viewport();
        const QPoint from = source->mapToGlobal(unseated->visualItemRect(guest).center());
        const QPoint to = seated->viewport()->mapToGlobal(seated->visualItemRect(table).center());
        send(source, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(source, QEvent::MouseMove, from + QPoint(4, 0), Qt::NoButton, Qt::LeftButton);
        send(source, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(source, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        settle();
        bool stillUnseated = false;
        for (QTreeWidgetItemIterator it(unseated); *it; ++it)
            if ((*it)->text(0).contains(kLongGuest)) stillUnseated = true;
        if (!stillUnseated) break;
        guest = nullptr;
        for (QTreeWidgetItemIterator it(unseated); *it; ++it)
            if ((*it)->text(0).contains(kLongGuest)) guest = *it;
    }
    bool seatedNow = false;
    for (QTreeWidgetItemIterator it(seated); *it; ++it)
        if ((*it)->text(0).contains(kLongGuest)) seatedNow = true;
    EXPECT_TRUE(seatedNow) << "the guest is seated";
}

const QString kLongHousehold = QStringLiteral("Featherstonehaugh-Montgomery, Bartholomew-Alexander and Wilhelmina-Josephine");

// The long task among tasks of ordinary length.
void addLongTaskBesideOrdinaryOnes(CDBConnection& db)
{
    db.execute(QStringLiteral("INSERT INTO TaskList (PartyID, TaskSubject, Task, DueDate, TimeDue, AssignedTo) "
                              "VALUES (0, ?, ?, '2026-06-20', NULL, ?), "
                              "(0, 'Nelson Bridal Shower', 'Shower', '2026-06-21', '14:30', 'Anna')"),
               {kLongTask, kLongTask, kLongTask});
}

// Gives the first household of every party, and the first of all, the longest names people give
// a household: its search name, last name first, runs to 76 characters.
void nameHouseholdsLong(CDBConnection& db)
{
    const QString households = QStringLiteral(
        "(SELECT min(GroupID) FROM PartyDetails GROUP BY PartyID UNION SELECT min(GroupID) FROM GroupIDs)");
    db.execute(QStringLiteral("UPDATE GuestNames SET GLName = 'Featherstonehaugh-Montgomery', GSuffix = '', GFName = CASE Type "
                              "WHEN 0 THEN 'Bartholomew-Alexander' ELSE 'Wilhelmina-Josephine' END "
                              "WHERE Type IN (0, 1) AND GroupID IN ") + households);
    db.execute(QStringLiteral("UPDATE GroupIDs SET LookUp = ? WHERE GroupID IN ") + households, {kLongHousehold});
}

// The label or envelope screen in `mode`, showing the mode's first party.
State mergeMode(const char* mode)
{
    return {QString::fromLatin1(mode), [mode](QWidget* s, CDBConnection&) {
                find<QComboBox>(s, "cboEventTypes")->setCurrentText(QLatin1String(mode));
                settle();
            }};
}

// Each address line of ordinary length on show in the label or envelope grid reads whole on one
// painted line: the address column keeps its room beside a long name.
void expectAddressLinesWhole(QWidget* screen, CDBConnection&)
{
    auto* grid = find<QTableView>(screen, "vsfContents");
    ASSERT_NE(grid, nullptr);
    QStringList painted;
    for (const PaintedText& run : paintedTexts(grid->viewport())) painted.append(run.text.trimmed());
    const QAbstractItemModel* model = grid->model();
    int text = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String("Text")) text = c;
    ASSERT_GE(text, 0);
    int lines = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, text);
        if (!grid->viewport()->rect().contains(grid->visualRect(index))) continue;
        for (const QString& line : index.data().toString().split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty() || line.size() > 40) continue;
            ++lines;
            EXPECT_TRUE(painted.contains(line.trimmed())) << "\"" << line.toStdString() << "\" is not painted whole in a column "
                                                          << grid->columnWidth(text) << " px wide";
        }
    }
    if (model->rowCount() > 0) EXPECT_GT(lines, 0) << "addresses on show";
}

// Each ordinary task on show on Home is painted whole inside its cell: its words, in their order,
// on the lines of its row, none running past the cell's edge.
void expectTasksPaintedWhole(QWidget* screen, CDBConnection&)
{
    QTableView* grid = homeGrid(screen, QStringLiteral("Upcoming Tasks"));
    ASSERT_NE(grid, nullptr);
    const QList<PaintedText> painted = paintedTexts(grid->viewport());
    const QFontMetrics metrics(grid->font());
    const QAbstractItemModel* model = grid->model();
    int checked = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            const QRect cell = grid->visualRect(index);
            if (grid->isColumnHidden(column) || text.isEmpty() || text.size() > 40 || !grid->viewport()->rect().contains(cell))
                continue;
            QStringList lines;
            for (const PaintedText& run : painted) {
                if (!cell.contains(run.at.toPoint())) continue;
                lines.append(run.text.trimmed());
                EXPECT_LE(run.at.x() + metrics.horizontalAdvance(run.text.trimmed()), cell.right() + 1)
                    << "\"" << run.text.toStdString() << "\" runs past its cell";
            }
            EXPECT_EQ(lines.join(QLatin1Char(' ')), text) << "row " << row << ", column " << column << ", "
                                                          << cell.width() << " px wide";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "tasks on show";
}

// Chooses on the RSVP screen, as the user does, in turn the household with the long name or
// (`false`) another, and checks each time that the guests' Attending column stands where it stood.
QList<State> chooseRsvpHouseholds(const QList<bool>& longOnes)
{
    auto attendingAt = std::make_shared<int>(-1);
    QList<State> states;
    for (const bool longOne : longOnes) {
        states.append({longOne ? QStringLiteral("the long household") : QStringLiteral("another household"),
                       [longOne, attendingAt](QWidget* screen, CDBConnection&) {
                           auto* list = find<QListWidget>(screen, "lstInvitees");
                           int at = -1;
                           for (int i = 0; i < list->count() && at < 0; ++i)
                               if (list->item(i)->text().contains(QLatin1String("Featherstonehaugh")) == longOne) at = i;
                           ASSERT_GE(at, 0);
                           list->scrollToItem(list->item(at));
                           QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(at)).center());
                           settle();
                           auto* grid = find<QTableView>(screen, "vsfRSVPDetail");
                           int attending = -1;
                           for (int c = 0; c < grid->model()->columnCount(); ++c)
                               if (grid->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Attending?")) attending = c;
                           ASSERT_GE(attending, 0);
                           const int x = grid->horizontalHeader()->sectionViewportPosition(attending);
                           if (*attendingAt >= 0) EXPECT_EQ(x, *attendingAt) << "the Attending boxes stay where they were";
                           *attendingAt = x;
                       }});
    }
    return states;
}

INSTANTIATE_TEST_SUITE_P(
    LongTexts, LongTextTest,
    ::testing::Combine(
        ::testing::Values(
            LongTextCase{"HomeLongTask", nullptr, kLongTask,
                         [](CDBConnection& db) {
                             db.execute(QStringLiteral("INSERT INTO TaskList (PartyID, TaskSubject, Task, DueDate, AssignedTo) "
                                                       "VALUES (0, ?, ?, '2026-06-20', ?)"),
                                        {kLongTask, kLongTask, kLongTask});
                         }},
            // Beside ordinary tasks and the anniversaries near.
            LongTextCase{"HomeLongTaskBesideOrdinaryOnes", nullptr, kLongTask, addLongTaskBesideOrdinaryOnes},
            LongTextCase{"HomeLongTaskAmong200Households", nullptr, kLongTask, addLongTaskBesideOrdinaryOnes, {}, 200},
            // No long text at all: every task, name and date is whole, a task's words on the
            // lines of its row where the row is short of room.
            LongTextCase{"HomeAmong5000Households", nullptr, QString(), [](CDBConnection&) {},
                         {{QStringLiteral("tasks painted"), expectTasksPaintedWhole}}, 5000},
            LongTextCase{"HomeLongTaskAmong5000Households", nullptr, kLongTask, addLongTaskBesideOrdinaryOnes,
                         {{QStringLiteral("tasks painted"), expectTasksPaintedWhole}}, 5000},
            LongTextCase{"HomeLongOccasion", nullptr, kLongOccasion,
                         [](CDBConnection& db) {
                             db.execute(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") SELECT EventTypeID, ?, "
                                                       "'2026-06-25' FROM Parties WHERE PartyName = 'Holiday Cards' LIMIT 1"),
                                        {kLongOccasion});
                             db.execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, SendCard) SELECT "
                                                       "(SELECT max(PartyID) FROM Parties), GroupID, 1 FROM GroupIDs"));
                         }},
            LongTextCase{"SeatingLongTable", "btnTableAssignments", kLongTable,
                         [](CDBConnection& db) {
                             db.execute(QStringLiteral("UPDATE Tables SET TableName = ? WHERE TableID IN (SELECT min(TableID) FROM Tables GROUP BY PartyID)"),
                                        {kLongTable});
                         },
                         {{QStringLiteral("tables open"), openTables}}},
            LongTextCase{"SeatingLongGuest", "btnTableAssignments", kLongGuest, [](CDBConnection&) {},
                         {{QStringLiteral("tables open"), openTables},
                          {QStringLiteral("long guest un-seated"), nameAnUnseatedGuestLong},
                          {QStringLiteral("the same guest seated"), seatTheLongGuest}}},
            LongTextCase{"CheckListsLongSubject", "btnCheckLists", kLongTask,
                         [](CDBConnection& db) {
                             db.execute(QStringLiteral("INSERT INTO TaskList (PartyID, TaskSubject, Task, DueDate, TimeDue, AssignedTo) "
                                                       "VALUES (0, ?, 'Ring the caterer', '2026-06-20', '14:30', 'Anna')"),
                                        {kLongTask});
                         }},
            LongTextCase{"LabelsLongHousehold", "btnLabels", kLongHousehold, nameHouseholdsLong,
                         {mergeMode("Parties"), {QStringLiteral("addresses"), expectAddressLinesWhole},
                          mergeMode("Holiday Cards"), {QStringLiteral("addresses"), expectAddressLinesWhole},
                          mergeMode("Family and Friends"), {QStringLiteral("addresses"), expectAddressLinesWhole},
                          mergeMode("Parties"), {QStringLiteral("addresses again"), expectAddressLinesWhole}}},
            LongTextCase{"EnvelopesLongHousehold", "btnEnvelopes", kLongHousehold, nameHouseholdsLong,
                         {mergeMode("Parties"), {QStringLiteral("addresses"), expectAddressLinesWhole},
                          mergeMode("Holiday Cards"), {QStringLiteral("addresses"), expectAddressLinesWhole},
                          mergeMode("Family and Friends"), {QStringLiteral("addresses"), expectAddressLinesWhole},
                          mergeMode("Parties"), {QStringLiteral("addresses again"), expectAddressLinesWhole}}},
            LongTextCase{"RsvpsLongHousehold", "btnRSVPs", kLongHousehold, nameHouseholdsLong,
                         chooseRsvpHouseholds({true, false, true})}),
        ::testing::Values("C", "de_DE")));

// A side bar screen whose grid the user filled with long names and large amounts.
struct ColumnsCase {
    const char* name;
    const char* slider;
    std::function<void(CDBConnection& db)> data;
    QString longText;   // the one text that may end in "…", shown whole on hover; none when empty
};

void PrintTo(const ColumnsCase& c, std::ostream* os) { *os << c.name; }

class ScreenColumnsTest : public LocaleWindowTest, public ::testing::WithParamInterface<std::tuple<ColumnsCase, const char*>> {
protected:
    const char* locale() const override { return std::get<1>(GetParam()); }
};

// Every column of the screen's grids is in sight in the maximised window, its amounts, dates and
// check boxes whole; only the long name is cut, in its own cell.
TEST_P(ScreenColumnsTest, EveryColumnIsInSightAndOnlyTheLongNameIsCut)
{
    const ColumnsCase& c = std::get<0>(GetParam());
    c.data(db());
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    openAsUser(*mdi, QString::fromLatin1(c.slider));
    if (HasFatalFailure()) return;
    expectOnlyTheLongTextCut(mdi.get(), c.longText, QString::fromLatin1(c.name));
}

const QString kLongCategory = QStringLiteral("Blumenschmuck für Kirche, Festsaal und alle Tische der Gäste");
const QString kLongFamily = QStringLiteral("Featherstonehaugh-Montgomery, Bartholomew-Alexander and Wilhelmina-Josephine");

// The primary guest of a household invited to a party with tables named at length, so that the
// gifts list shows the household as a 76-character entry beside the generator's ordinary ones;
// the screens show that party first.
void nameAnInvitedHouseholdLong(CDBConnection& db)
{
    const qint64 party = db.scalar(QStringLiteral("SELECT min(PartyID) FROM Tables")).toLongLong();
    db.execute(QStringLiteral("UPDATE GuestNames SET GFName = ?, GLName = ?, GSuffix = '' WHERE GuestID = "
                              "(SELECT min(GuestID) FROM Invitees WHERE PartyID = ? AND \"Primary\" <> 0)"),
               {kLongFamily.section(QStringLiteral(", "), 1), kLongFamily.section(QStringLiteral(", "), 0, 0), party});
    AppContext::current().setEventID(long(party));
}

// The Stationery screen's party list showing its longest party, which reads whole where the
// screen has the room: beside the preview's page.
TEST_P(GridColumnsTest, StationeryShowsTheChosenPartyWhole)
{
    db().execute(QStringLiteral("UPDATE Parties SET PartyName = 'Featherstonehaugh-Montgomery Golden Wedding Anniversary', "
                                "\"Date\" = '2026-05-17' WHERE PartyID = (SELECT min(PartyID) FROM Tables)"));
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    openAsUser(*mdi, QStringLiteral("btnStationery"));
    if (HasFatalFailure()) return;
    chooseText(mdi->activeScreen(), QStringLiteral("Parties"));
    QComboBox* parties = nullptr;
    int longest = -1;
    for (QComboBox* combo : mdi->activeScreen()->findChildren<QComboBox*>())
        if (const int at = combo->findText(QStringLiteral("Featherstonehaugh"), Qt::MatchStartsWith); at >= 0) {
            parties = combo;
            longest = at;
        }
    ASSERT_NE(parties, nullptr) << "no list offers the party";
    parties->setCurrentIndex(longest);
    settle();
    const auto expectWholeParty = [parties](const char* what) {
        QString painted;
        for (const PaintedText& p : paintedTexts(parties)) painted += p.text;
        EXPECT_EQ(painted.remove(QLatin1Char(' ')).toStdString(), parties->currentText().remove(QLatin1Char(' ')).toStdString()) << what;
    };
    expectWholeParty("beside the preview");
    // The recipients' page needs more room: the party gives it up, shortened with its name on hover.
    auto* tabs = mdi->activeScreen()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    expectWholeWindow(QStringLiteral("Stationery, Mail Merge"));
    tabs->setCurrentIndex(0);
    settle();
    expectWholeParty("back on the preview");
}

// The program over 200 households, every one a recipient of the party's stationery.
class MailMergeTest : public LocaleWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    const char* locale() const override { return GetParam(); }
    int households() const override { return 200; }
};

// Stationery's recipients, ticked one after the other with the mouse at a person's pace, each
// where its box was painted before the first tick: nothing moves under the pointer, and every
// tick is stored.
TEST_P(MailMergeTest, EveryTickInTheMailMergeGridCounts)
{
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    openAsUser(*mdi, QStringLiteral("btnStationery"));
    if (HasFatalFailure()) return;
    chooseText(mdi->activeScreen(), QStringLiteral("Parties"));
    auto* tabs = mdi->activeScreen()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->isTabVisible(1)) << "the item has merge fields";
    tabs->setCurrentIndex(1);
    settle();
    auto* grid = tabs->widget(1)->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    const QAbstractItemModel* model = grid->model();
    int print = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String("Print")) print = c;
    ASSERT_GE(print, 0);
    QList<int> rows;
    for (int row = 0; row < model->rowCount() && rows.size() < 20; ++row) {
        const QModelIndex box = model->index(row, print);
        if (box.data(Qt::CheckStateRole).toInt() == Qt::Unchecked && grid->viewport()->rect().contains(grid->visualRect(box)))
            rows.append(row);
    }
    ASSERT_GE(rows.size(), 10) << "unticked rows on show";
    QList<QPoint> boxes;
    for (int row : rows) boxes.append(grid->viewport()->mapToGlobal(checkBoxCentre(*grid, model->index(row, print))));
    const QPoint gridAt = grid->mapToGlobal(QPoint(0, 0));
    const QString ticked = QStringLiteral("SELECT count(*) FROM StationeryText WHERE Print <> 0");
    const qlonglong before = db().scalar(ticked).toLongLong();
    for (const QPoint& box : boxes) {
        clickAt(box);
        QTest::qWait(60);
        settle();
    }
    EXPECT_EQ(grid->mapToGlobal(QPoint(0, 0)), gridAt) << "the grid stays where it was";
    for (int row : rows)
        EXPECT_EQ(model->index(row, print).data(Qt::CheckStateRole).toInt(), int(Qt::Checked)) << "row " << row;
    EXPECT_EQ(db().scalar(ticked).toLongLong() - before, rows.size()) << "every tick is stored";

    // Every recipient selected: the count grows by digits, the window and the grid stay put.
    for (QPushButton* button : tabs->widget(1)->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Select All")) QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_EQ(db().scalar(ticked).toLongLong(), model->rowCount());
    expectWholeWindow(QStringLiteral("Stationery, every recipient selected"));
    EXPECT_EQ(grid->mapToGlobal(QPoint(0, 0)), gridAt) << "the grid stays where it was";
}

// The label or envelope screen in a window of a screen's width.
class MergePanelTest : public LocaleWindowTest,
                       public ::testing::WithParamInterface<std::tuple<const char*, int, const char*>> {
protected:
    const char* locale() const override { return std::get<2>(GetParam()); }
};

// The format side beside the addresses shows its texts whole where the window has the room: each
// stock of the list on show and each tab reads whole, painted; on a 1024-px screen it gives way,
// and the addresses keep their ordinary lines whole at every width.
TEST_P(MergePanelTest, TheFormatSideShowsItsTextsWholeWhereThereIsRoom)
{
    const auto& [slider, width, unused] = GetParam();
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    if (width != kWorkArea.width()) {
        mdi->showNormal();
        mdi->resize(width, kWorkArea.height());
    }
    openAsUser(*mdi, QString::fromLatin1(slider));
    if (HasFatalFailure()) return;
    QWidget* screen = mdi->activeScreen();
    find<QComboBox>(screen, "cboEventTypes")->setCurrentText(QStringLiteral("Parties"));
    settle();
    const std::string what = std::string(slider) + " at " + std::to_string(width);
    expectAddressLinesWhole(screen, db());
    if (width == kWorkArea.width()) return;
    for (QTabWidget* tabs : screen->findChildren<QTabWidget*>()) {
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            QString painted;
            for (const PaintedText& run : paintedTexts(bar))
                if (bar->tabRect(i).contains(run.at.toPoint())) painted += run.text;
            EXPECT_EQ(painted.toStdString(), QString(tabs->tabText(i)).remove(QLatin1Char('&')).toStdString()) << what;
        }
    }
    if (auto* stocks = screen->findChild<QListWidget*>(QStringLiteral("lstLabels"))) {
        ASSERT_TRUE(stocks->isVisible()) << what;
        QStringList painted;
        for (const PaintedText& run : paintedTexts(stocks->viewport())) painted.append(run.text);
        int shown = 0;
        for (int row = 0; row < stocks->count(); ++row) {
            if (!stocks->viewport()->rect().contains(stocks->visualItemRect(stocks->item(row)))) continue;
            ++shown;
            EXPECT_TRUE(painted.contains(stocks->item(row)->text())) << what << ": " << stocks->item(row)->text().toStdString();
        }
        EXPECT_GT(shown, 0) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, MergePanelTest,
                         ::testing::Combine(::testing::Values("btnLabels", "btnEnvelopes"), ::testing::Values(1024, 1366, 1920),
                                            ::testing::Values("C", "de_DE")));

INSTANTIATE_TEST_SUITE_P(Locales, MailMergeTest, ::testing::Values("C", "de_DE"));

INSTANTIATE_TEST_SUITE_P(
    Grids, ScreenColumnsTest,
    ::testing::Combine(
        ::testing::Values(
            ColumnsCase{"PartyFinances", "btnFinances",
                        [](CDBConnection& db) {
                            db.execute(QStringLiteral("UPDATE ExpenseCategories SET Category = ? || ' ' || CategoryID, "
                                                      "Budget = 123456.78, Actual = 98765.43, PaymentsMade = 45678.90"),
                                       {kLongCategory});
                        },
                        kLongCategory},
            // The shipped categories beside six-digit sums: every name whole.
            ColumnsCase{"PartyFinancesSixDigitSums", "btnFinances",
                        [](CDBConnection& db) {
                            // The party on show gets a wedding's categories too.
                            const QVariant party = db.scalar(QStringLiteral("SELECT min(PartyID) FROM ExpenseCategories"));
                            db.execute(QStringLiteral("INSERT OR IGNORE INTO ExpenseCategories (PartyID, Category, VendorRequired, "
                                                      "PercentBgt) SELECT ?, ExpenseType, VendorRequired, PercentBgt FROM "
                                                      "DefExpenseCategories WHERE EventTypeID = 6"),
                                       {party});
                            db.execute(QStringLiteral("UPDATE ExpenseCategories SET Budget = 123456.78, Actual = -98765.43, "
                                                      "PaymentsMade = 945678.90"));
                            AppContext::current().setEventID(long(party.toLongLong()));
                        },
                        {}},
            ColumnsCase{"CardManager", "btnCardManagement",
                        [](CDBConnection& db) {
                            db.execute(QStringLiteral("UPDATE GroupIDs SET LookUp = ? WHERE GroupID = (SELECT min(GroupID) FROM GroupIDs)"),
                                       {kLongFamily});
                        },
                        kLongFamily},
            // The addresses of the party's households, each line whole.
            ColumnsCase{"Envelopes", "btnEnvelopes", [](CDBConnection&) {}, {}},
            ColumnsCase{"Labels", "btnLabels", [](CDBConnection&) {}, {}},
            ColumnsCase{"GiftsReceived", "btnGiftsReceived", nameAnInvitedHouseholdLong, kLongFamily}),
        ::testing::Values("C", "de_DE", "sv_SE")));

// Gives the first households of the database the names of the file of ordinary couples and
// look-alike names, invites them to every party with a role each, gives the holiday-card occasion
// its twin of the next year, as the Add dialog advises, and adds businesses named at length.
void nameAsPeopleDo(CDBConnection& db)
{
    QFile file(QStringLiteral(TAVRIN_FIXTURES_DIR "/names/households.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QSqlRecord> couples = db.select(QStringLiteral(
        "SELECT p.GuestID, o.GuestID, p.GroupID FROM GuestNames p JOIN GuestNames o ON o.GroupID = p.GroupID AND o.Type = 1 "
        "WHERE p.Type = 0 ORDER BY p.GroupID"));
    int next = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList f = line.split(QLatin1Char('|'));
        ASSERT_EQ(f.size(), 4) << line.toStdString();
        ASSERT_LT(next, couples.size());
        const QSqlRecord& couple = couples.at(next++);
        const QString rename = QStringLiteral("UPDATE GuestNames SET GFName = ?, GLName = ?, GSuffix = '' WHERE GuestID = ?");
        db.execute(rename, {f.at(0), f.at(1), couple.value(0)});
        db.execute(rename, {f.at(2), f.at(3).isEmpty() ? f.at(1) : f.at(3), couple.value(1)});
        db.execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) SELECT PartyID, ? FROM Parties p WHERE NOT EXISTS "
                                  "(SELECT 1 FROM PartyDetails d WHERE d.PartyID = p.PartyID AND d.GroupID = ?)"),
                   {couple.value(2), couple.value(2)});
        db.execute(QStringLiteral("INSERT OR IGNORE INTO Invitees (PartyID, GuestID, \"Primary\") "
                                  "SELECT d.PartyID, n.GuestID, n.Type = 0 FROM PartyDetails d JOIN GuestNames n ON n.GroupID = d.GroupID "
                                  "WHERE d.GroupID = ?"),
                   {couple.value(2)});
    }
    db.execute(QStringLiteral("UPDATE Invitees SET RoleID = (SELECT min(r.RoleID) FROM EventTypeRoles r JOIN Parties p "
                              "ON p.EventTypeID = r.EventTypeID WHERE p.PartyID = Invitees.PartyID) WHERE GuestID IN "
                              "(SELECT GuestID FROM GuestNames WHERE GroupID IN (SELECT GroupID FROM GuestNames WHERE GLName LIKE '%-%'))"));
    db.execute(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") "
                              "SELECT EventTypeID, PartyName, '2026-12-01' FROM Parties WHERE PartyName = 'Holiday Cards'"));
    // Businesses named at length that differ in their middle.
    for (const char* name : {"Featherstonehaugh-Montgomery Fine Catering and Event Planning of Greater Springfield",
                             "Featherstonehaugh-Montgomery Fine Cakes and Event Planning of Greater Springfield"})
        db.execute(QStringLiteral("INSERT INTO Businesses (BusinessName, IsVisible) VALUES (?, 1)"), {QString::fromLatin1(name)});
}

// Two holiday-card occasions named at length, a year apart.
void nameOccasionsLong(CDBConnection& db)
{
    for (const char* date : {"2026-12-01", "2027-12-01"})
        db.execute(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") SELECT EventTypeID, "
                                  "'Featherstonehaugh-Montgomery Christmas Cards', ? FROM Parties "
                                  "WHERE PartyName = 'Holiday Cards' LIMIT 1"),
                   {QString::fromLatin1(date)});
}

// Seats the first un-seated guest at the first table as the user does, dragging it with the mouse.
void seatAGuest(QWidget* screen, CDBConnection&)
{
    auto* unseated = find<QTreeWidget>(screen, "tvwGuests0");
    auto* tables = find<QTreeWidget>(screen, "tvwGuests1");
    QTreeWidgetItem* guest = nullptr;
    for (QTreeWidgetItemIterator it(unseated); *it && !guest; ++it)
        if ((*it)->childCount() == 0 && (*it)->parent()) guest = *it;
    ASSERT_NE(guest, nullptr) << "an un-seated guest";
    // The first table, below the tree's root.
    ASSERT_GT(tables->topLevelItemCount(), 0);
    ASSERT_GT(tables->topLevelItem(0)->childCount(), 0);
    QTreeWidgetItem* table = tables->topLevelItem(0)->child(0);
    unseated->scrollToItem(guest);
    tables->scrollToItem(table);
    settle();
    const QString moved = guest->text(0);
    const QPoint from = unseated->visualItemRect(guest).center();
    const QPoint to = tables->visualItemRect(table).center();
    const auto send = [](QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    send(unseated->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(unseated->viewport(), QEvent::MouseMove, from + QPoint(20, 0), Qt::LeftButton);
    send(unseated->viewport(), QEvent::MouseMove, unseated->viewport()->mapFromGlobal(tables->viewport()->mapToGlobal(to)),
         Qt::LeftButton);
    send(unseated->viewport(), QEvent::MouseButtonRelease, unseated->viewport()->mapFromGlobal(tables->viewport()->mapToGlobal(to)),
         Qt::NoButton);
    settle();
    tables->expandAll();
    settle();
    EXPECT_TRUE(unseated->findItems(moved, Qt::MatchExactly | Qt::MatchRecursive).isEmpty()) << moved.toStdString() << " is seated";
    EXPECT_FALSE(tables->findItems(moved, Qt::MatchContains | Qt::MatchRecursive).isEmpty()) << moved.toStdString() << " is seated";
}

// A party of `attending` guests of the last households, `unseated` of them without a seat and
// the rest at tables of ten, the first table's first two seats free and the next two guests named
// alike at length but for one letter in their middle; the screens show it first.
void seatGuests(CDBConnection& db, int attending, int unseated)
{
    const int seated = attending - unseated;
    const qint64 party = db.insert(QStringLiteral(
        "INSERT INTO Parties (EventTypeID, PartyName, \"Date\") SELECT EventTypeID, 'Wolstenholme Wedding', '2026-09-12' "
        "FROM Parties WHERE PartyID IN (SELECT PartyID FROM Tables) LIMIT 1"));
    for (int table = 1; table <= (seated + 2 + 9) / 10; ++table)
        db.execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, ?, ?, 10)"),
                   {party, table, QStringLiteral("Table %1").arg(table)});
    db.execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) SELECT DISTINCT ?, GroupID FROM "
                              "(SELECT GroupID FROM GuestNames ORDER BY GuestID DESC LIMIT ?)"),
               {party, attending});
    db.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending, TableID, Seat) "
                              "SELECT ?, GuestID, Type = 0, 1, CASE WHEN k < ? THEN (k + 2) / 10 + 1 ELSE 0 END, "
                              "CASE WHEN k < ? THEN (k + 2) % 10 + 1 ELSE 0 END FROM "
                              "(SELECT GuestID, Type, row_number() OVER (ORDER BY GuestID DESC) - 1 AS k FROM GuestNames "
                              "ORDER BY GuestID DESC LIMIT ?)"),
               {party, seated, seated, attending});
    for (const auto& [first, seat] : {std::pair("Maximiliane-Christopha", 3), std::pair("Maximiliane-Christophe", 4)})
        db.execute(QStringLiteral("UPDATE GuestNames SET GTitle = 'Ms.', GFName = ?, GLName = 'Featherstonehaugh-Wolstenholme', "
                                  "GSuffix = '' WHERE GuestID = (SELECT GuestID FROM Invitees WHERE PartyID = ? AND TableID = 1 "
                                  "AND Seat = ?)"),
                   {QString::fromLatin1(first), party, seat});
    AppContext::current().setEventID(long(party));
}

void seatAHundredAndEightGuests(CDBConnection& db) { seatGuests(db, 110, 2); }

// Each guest of the seating trees as painted: every name of ordinary length whole and clear of
// the tree's edge, a longer one shortened with its whole name on hover, and no two guests
// reading alike, their seat numbers aside.
void expectGuestsReadWholeAndApart(QWidget* screen, CDBConnection&)
{
    const QRegularExpression seat(QStringLiteral("^\\d+:"));
    for (const char* name : {"tvwGuests0", "tvwGuests1"}) {
        auto* tree = find<QTreeWidget>(screen, name);
        QWidget* viewport = tree->viewport();
        tree->expandAll();
        QHash<QString, QString> readers;   // a name as read, seat number aside: the guest it names
        QList<PaintedText> painted;
        int guests = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            QTreeWidgetItem* item = *it;
            const QString whole = item->text(0).remove(seat);
            if (!item->parent() || item->childCount() > 0 || whole.isEmpty()) continue;   // captions, tables, empty seats
            ++guests;
            if (!viewport->rect().contains(tree->visualItemRect(item)) || painted.isEmpty()) {
                tree->scrollToItem(item, QAbstractItemView::PositionAtTop);
                settle();
                painted = paintedTexts(viewport);
            }
            const QRect row = tree->visualItemRect(item);
            QList<PaintedText> runs;
            for (const PaintedText& p : painted)
                if (p.at.y() > row.top() && p.at.y() <= row.bottom() + 1) runs.append(p);
            std::sort(runs.begin(), runs.end(), [](const PaintedText& a, const PaintedText& b) { return a.at.x() < b.at.x(); });
            QString shown;
            int right = 0;
            for (const PaintedText& p : runs) {
                shown += p.text;
                right = std::max(right, int(p.at.x()) + viewport->fontMetrics().horizontalAdvance(p.text));
            }
            const QString read = shown.remove(seat);
            const std::string what = std::string(name) + ": " + whole.toStdString() + " reads " + read.toStdString();
            if (whole.size() <= 50) {
                EXPECT_EQ(read.toStdString(), whole.toStdString()) << what;
                EXPECT_LT(right, viewport->width()) << what << ": it runs to the edge";
            } else {
                const QPoint at = row.intersected(viewport->rect()).center();
                QHelpEvent hover(QEvent::ToolTip, at, viewport->mapToGlobal(at));
                QApplication::sendEvent(viewport, &hover);
                EXPECT_EQ(QToolTip::text().toStdString(), item->text(0).toStdString()) << what << ": hovering over it";
                QToolTip::hideText();
            }
            const auto other = readers.constFind(read);
            EXPECT_TRUE(other == readers.cend() || *other == whole) << what << " as " << other->toStdString() << " does";
            readers.insert(read, whole);
        }
        EXPECT_GT(guests, 0) << name;
    }
}

// A name of 120 characters as people write one, and its start, which marks it where it shows.
const QString kLongUserText = QStringLiteral(
    "Featherstonehaugh-Montgomery Vandenberghe-Oosterhuis and Wolstenholme Family Reunion, Golden Wedding and Summer Picnic");
const QString kLongMarker = kLongUserText.left(28);

// Gives the first household of every party and of all, every party and occasion, business,
// stationery item and type, and household and expense category a 120-character name.
void nameEverythingLong(CDBConnection& db)
{
    const QString households = QStringLiteral(
        "(SELECT min(GroupID) FROM PartyDetails GROUP BY PartyID UNION SELECT min(GroupID) FROM GroupIDs)");
    db.execute(QStringLiteral("UPDATE GuestNames SET GFName = ?, GLName = ?, GSuffix = '' WHERE GroupID IN ") + households,
               {kLongUserText.left(60), kLongUserText.mid(60)});
    db.execute(QStringLiteral("UPDATE GroupIDs SET LookUp = ?, Category = ? WHERE GroupID IN ") + households,
               {kLongUserText, kLongUserText});
    // Each name unique where the database asks it to be: the id ends it.
    for (const char* update : {"UPDATE Parties SET PartyName = substr(? || ' ' || PartyID, 1, 124)",
                               "UPDATE Businesses SET BusinessName = substr(? || ' ' || BusinessID, 1, 124)",
                               "UPDATE StationerySetup SET DocumentName = substr(? || ' ' || StationeryID, 1, 124)",
                               "UPDATE StationeryTypes SET Description = substr(? || ' ' || StationeryTypeID, 1, 124)",
                               "UPDATE BusinessCategories SET BusinessCategoryName = substr(? || ' ' || BusinessCategoryID, 1, 124)",
                               "UPDATE ExpenseCategories SET Category = ?", "UPDATE LabelTypes SET Description = ?",
                               "UPDATE EnvelopeTypes SET Description = ?"})
        db.execute(QLatin1String(update), {kLongUserText});
}

// Chooses the long entry of each list and drop-down list of the screen, as the user does.
void chooseTheLongEntries(QWidget* screen)
{
    for (QListWidget* list : screen->findChildren<QListWidget*>()) {
        if (!list->isVisible()) continue;
        const QList<QListWidgetItem*> found = list->findItems(kLongMarker, Qt::MatchContains);
        if (found.isEmpty()) continue;
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        settle();
    }
    for (QComboBox* combo : screen->findChildren<QComboBox*>()) {
        const int at = combo->findText(kLongMarker, Qt::MatchContains);
        if (!combo->isVisible() || at < 0 || at == combo->currentIndex()) continue;
        combo->setCurrentIndex(at);
        emit combo->activated(at);
        settle();
    }
}

// Each label of the window showing the long text: painted within the label, whole or ending in
// "…" with the whole text on hover.
void expectLongLabelsWholeOrOnHover(QWidget* window, const QString& what)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || !label->text().contains(kLongMarker)) continue;
        const std::string where = what.toStdString() + ": " + label->objectName().toStdString();
        QString read;
        for (const PaintedText& run : paintedTexts(label)) {
            read += run.text;
            EXPECT_LE(run.at.x() + label->fontMetrics().horizontalAdvance(run.text), label->width() + 1) << where;
        }
        if (read.remove(QLatin1Char(' ')) == QString(label->text()).remove(QLatin1Char(' '))) continue;
        EXPECT_TRUE(read.endsWith(QChar(0x2026))) << where << " reads " << read.toStdString();
        const QPoint at = label->rect().center();
        QHelpEvent hover(QEvent::ToolTip, at, label->mapToGlobal(at));
        QApplication::sendEvent(label, &hover);
        EXPECT_EQ(QToolTip::text().toStdString(), label->text().toStdString()) << where << ": hovering over it";
        QToolTip::hideText();
    }
}

// Opens every screen of the side bar as the user does and shows it in each of its modes (the
// entries of its event type list), calling `check` with the screen and what it shows.
void forEveryScreenAndMode(frmMDI& mdi, const std::function<void(QWidget* screen, const QString& what)>& check)
{
    for (const shell::SliderGroup& group : shell::sliderGroups()) {
        for (const shell::SliderTool& tool : group.tools) {
            openAsUser(mdi, tool.name);
            if (::testing::Test::HasFatalFailure()) return;
            QWidget* screen = mdi.activeScreen();
            ASSERT_NE(screen, nullptr) << tool.name.toStdString();
            auto* modes = screen->findChild<QComboBox*>(QStringLiteral("cboEventTypes"));
            const int modeCount = modes ? modes->count() : 1;
            for (int mode = 0; mode < modeCount; ++mode) {
                QString what = tool.name;
                if (modes) {
                    modes->setCurrentIndex(mode);
                    emit modes->activated(mode);
                    settle();
                    what += QStringLiteral(" ") + modes->currentText();
                }
                check(screen, what);
            }
        }
    }
}

// Every screen of the side bar, in each of its modes, with the long entries of its lists chosen:
// the window stays within the screen, and a label showing a long name wraps or ends in "…".
TEST_P(GridColumnsTest, EveryScreenKeepsTheWindowWithinTheScreenWithLongNames)
{
    nameEverythingLong(db());
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    int labels = 0;
    forEveryScreenAndMode(*mdi, [&](QWidget* screen, const QString& what) {
        chooseTheLongEntries(screen);
        settle();
        EXPECT_TRUE(mdi->isMaximized()) << what.toStdString();
        expectFits(mdi.get(), what);
        expectLongLabelsWholeOrOnHover(mdi.get(), what);
        for (QLabel* label : mdi->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(kLongMarker)) ++labels;
    });
    if (HasFatalFailure()) return;
    EXPECT_GT(labels, 0) << "labels showing a long name";
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    settle();
    expectFits(mdi.get(), QStringLiteral("Home afterwards"));
}

// A screen whose list of names stands beside the fields of the entry chosen, and the field that
// names the entry.
struct ListBesideFields {
    const char* slider;
    const char* list;
    const char* nameField;
};

void PrintTo(const ListBesideFields& c, std::ostream* os) { *os << c.slider; }

class ListShareTest : public LocaleWindowTest, public ::testing::WithParamInterface<std::tuple<ListBesideFields, const char*>> {
protected:
    const char* locale() const override { return std::get<1>(GetParam()); }
};

// Where the list and every field beside it stand in the window.
QList<QRect> placesOf(QWidget* screen, QWidget* window)
{
    QList<QRect> places;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisible() || !(qobject_cast<QListWidget*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))) continue;
        places.append(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    }
    return places;
}

// A name longer than any other typed into the entry's name field, key by key at a person's pace:
// the list keeps its width and the fields beside it stay where they are.
TEST_P(ListShareTest, TheListKeepsItsWidthWhileTheUserTypes)
{
    const ListBesideFields& c = std::get<0>(GetParam());
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    openAsUser(*mdi, QString::fromLatin1(c.slider));
    QWidget* screen = mdi->activeScreen();
    ASSERT_NE(screen, nullptr);
    auto* list = find<QListWidget>(screen, c.list);
    auto* field = find<QLineEdit>(screen, c.nameField);
    ASSERT_TRUE(list && field);
    ASSERT_GT(list->count(), 0);
    list->setCurrentRow(0);
    settle();
    const QList<QRect> before = placesOf(screen, mdi.get());
    activateWindowOf(field);
    field->setFocus(Qt::MouseFocusReason);
    keyToFocus(Qt::Key_End);
    QStringList moved;
    const QString longer = QStringLiteral(" Featherstonehaugh-Montgomery Reunion");
    for (qsizetype i = 0; i < longer.size(); ++i) {
        characterToFocus(longer.at(i), 60);
        QTest::qWait(60);
        if (placesOf(screen, mdi.get()) != before) moved << QStringLiteral("after %1 keys").arg(i + 1);
    }
    EXPECT_EQ(moved.join(QStringLiteral(", ")).toStdString(), "") << "the list or a field moved while typing";
    keyToFocus(Qt::Key_Escape);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListShareTest,
                         ::testing::Combine(::testing::Values(ListBesideFields{"btnFamilyandFriends", "lstPGuests", "txtGName1"},
                                                              ListBesideFields{"btnEvents", "lstParties", "txtParty"},
                                                              ListBesideFields{"btnOccasions", "lstOccasions", "txtOccasion"}),
                                            ::testing::Values("C", "sv_SE")),
                         [](const auto& info) { return std::string(std::get<0>(info.param).slider) + "_" + std::get<1>(info.param); });

void onEveryPage(QWidget* window, const std::function<void()>& check);

// A phone or fax number, an e-mail address or a postcode: read whole or not at all.
bool contactCode(const QString& text)
{
    static const QRegularExpression email(QStringLiteral(R"(^\S+@\S+$)"));
    static const QRegularExpression phone(QStringLiteral(R"(^\+?[\d\s().\-/]{7,}$)"));
    static const QRegularExpression postcode(QStringLiteral(R"(^(?=.*\d)[A-Za-z\d][A-Za-z\d \-]{2,9}$)"));
    const QString t = text.trimmed();
    return email.match(t).hasMatch() || phone.match(t).hasMatch() || postcode.match(t).hasMatch();
}

// The grid cells of `window` that show a phone number, an e-mail address or a postcode cut.
QList<CutText> cutContactCodes(const QWidget* window)
{
    QList<CutText> cuts = cutTexts(window);
    cuts.removeIf([](const CutText& c) { return !c.where.contains(QLatin1Char('[')) || !contactCode(c.text); });
    return cuts;
}

int contactCodesShown(const QWidget* window)
{
    int shown = 0;
    for (const QTableView* grid : window->findChildren<QTableView*>()) {
        if (!grid->isVisible() || !grid->model()) continue;
        for (int row = 0; row < std::min(grid->model()->rowCount(), 20); ++row)
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                if (!grid->isColumnHidden(column) && contactCode(grid->model()->index(row, column).data().toString())) ++shown;
    }
    return shown;
}

// A vendor's contact with every number and address filled in.
void fillAVendorsContacts(CDBConnection& db)
{
    db.execute(QStringLiteral("UPDATE BusinessContacts SET ContactName = 'Michelle J. Abernathy-' || ContactID, "
                              "JobTitle = 'Event Coordinator', EMail = 'info' || BusinessID || '@example-events.com', "
                              "Phone = '555-670-9123', Mobile = '(555) 670-9124', Fax = '+1 555 670 9125', Pager = '555-670-9126'"));
}

// The first vendor of the first category that has one, chosen in Party Vendors' tree.
void chooseAVendor(QWidget* screen)
{
    auto* tree = screen->findChild<QTreeWidget*>(QStringLiteral("tvwVendors"));
    if (!tree) return;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->childCount() == 0) continue;
        tree->setCurrentItem(tree->topLevelItem(i)->child(0));
        settle();
        return;
    }
}

// Party Vendors › a vendor › Business Information at 1024: the contacts' phone and fax numbers
// and e-mail addresses are whole, a scroll bar reaching the columns beyond, and more than one
// contact is in sight.
TEST_P(GridColumnsTest, AVendorsContactsShowTheirNumbersAndAddressesWhole)
{
    fillAVendorsContacts(db());
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    openAsUser(*mdi, QStringLiteral("btnWeddingPros"));
    chooseAVendor(mdi->activeScreen());
    auto* grid = find<QTableView>(mdi->activeScreen(), "grdContacts");
    ASSERT_TRUE(grid && grid->isVisible());
    ASSERT_GE(grid->model()->rowCount(), 1);
    EXPECT_EQ(describe(cutContactCodes(mdi.get())).toStdString(), "");
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (grid->isColumnHidden(column)) continue;
        const QString text = grid->model()->index(0, column).data().toString();
        if (contactCode(text))
            EXPECT_GE(grid->columnWidth(column), grid->sizeHintForIndex(grid->model()->index(0, column)).width()) << text.toStdString();
    }
    // Two contacts and the scroll bar below them fit the grid.
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    EXPECT_GE(grid->viewport()->height(), 2 * rowHeight) << "contacts in sight";
}

// Every grid of every screen, in each of its modes and on each of its pages, the vendors' page
// of a chosen vendor too, shows its phone numbers, e-mail addresses and postcodes whole.
TEST_P(GridColumnsTest, EveryGridShowsItsNumbersAndAddressesWhole)
{
    fillAVendorsContacts(db());
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    int shown = 0;
    forEveryScreenAndMode(*mdi, [&](QWidget* screen, const QString& what) {
        chooseAVendor(screen);
        onEveryPage(mdi.get(), [&] {
            shown += contactCodesShown(mdi.get());
            EXPECT_EQ(describe(cutContactCodes(mdi.get())).toStdString(), "") << what.toStdString();
        });
    });
    EXPECT_GT(shown, 0) << "numbers and addresses shown in grids";
}

// The program over the generator's 5,000 households in a locale, the vendors' contacts named as
// people are named.
class PaintedGridsTest : public LocaleWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    const char* locale() const override { return GetParam(); }
    int households() const override { return 5000; }

    void SetUp() override
    {
        LocaleWindowTest::SetUp();
        addGeneratedTasks(dataFolder(), 200, 7);
        db().execute(QStringLiteral("UPDATE BusinessContacts SET ContactName = 'Margaret White ' || ContactID, "
                                    "JobTitle = 'Operations Manager', EMail = 'margaret.white' || ContactID || '@summit-catering.com', "
                                    "Phone = '555-670-9123', Mobile = '(555) 670-9124', Fax = '+1 555 670 9125', Pager = '555-670-9126'"));
    }
};

// Every grid of every screen, in each mode and on each page, a vendor's contacts too, read from
// what it paints: its figures, dates, times, numbers and addresses whole on one line, and where
// the grid scrolls sideways anyway, its names and titles whole as well.
TEST_P(PaintedGridsTest, EveryGridPaintsItsFiguresWholeAndWhereItScrollsItsNamesToo)
{
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    settle();
    EXPECT_EQ(describe(cellsNotPaintedWhole(mdi.get(), wholeWhereTheGridScrolls)).toStdString(), "") << "Home";
    int grids = 0;
    forEveryScreenAndMode(*mdi, [&](QWidget* screen, const QString& what) {
        chooseAVendor(screen);
        onEveryPage(mdi.get(), [&] {
            for (const QTableView* grid : mdi->findChildren<QTableView*>()) grids += grid->isVisible();
            EXPECT_EQ(describe(cellsNotPaintedWhole(mdi.get(), wholeWhereTheGridScrolls)).toStdString(), "") << what.toStdString();
        });
    });
    EXPECT_GT(grids, 20);
}

// Home on a small desktop, its lists' columns all in sight: every name of the birthday and
// anniversary lists reads whole on one line, no room held for a date no one has set.
TEST_P(PaintedGridsTest, HomeReadsEveryNameOnOneLine)
{
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    settle();
    for (const QString list : {QStringLiteral("Upcoming Birthdays"), QStringLiteral("Upcoming Anniversaries")}) {
        QTableView* grid = homeGrid(mdi->activeScreen(), list);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(describe(cellsNotPaintedWhole(grid, [](const QTableView&, const QModelIndex& cell) {
                      return ordinaryText(cell.data().toString());
                  })).toStdString(), "") << list.toStdString();
    }
}

// Party Vendors › a vendor › Business Information › Add, a contact's name and title typed: they
// read whole at once, beside the contact's numbers, without choosing the vendor again.
TEST_P(PaintedGridsTest, AContactJustTypedReadsWholeBesideTheNumbers)
{
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    openAsUser(*mdi, QStringLiteral("btnWeddingPros"));
    chooseAVendor(mdi->activeScreen());
    auto* grid = find<QTableView>(mdi->activeScreen(), "grdContacts");
    auto* add = find<QWidget>(mdi->activeScreen(), "lblAdd");
    ASSERT_TRUE(grid && add && grid->isVisible());
    activateWindowOf(add);
    QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
    settle();
    typeToFocusAtPace(QStringLiteral("Margaret Whitehead-Montgomery"), 10);
    keyToFocus(Qt::Key_Tab);
    typeToFocusAtPace(QStringLiteral("Director of Operations"), 10);
    keyToFocus(Qt::Key_Return);
    settle();
    const int name = columnHeaded(grid, QStringLiteral("Contact Name"));
    ASSERT_GE(name, 0);
    grid->scrollTo(grid->model()->index(0, name));
    settle();
    QStringList typed;
    for (int row = 0; row < grid->model()->rowCount(); ++row) typed << grid->model()->index(row, name).data().toString();
    EXPECT_TRUE(typed.contains(QStringLiteral("Margaret Whitehead-Montgomery"))) << typed.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(describe(cellsNotPaintedWhole(grid, [](const QTableView&, const QModelIndex& cell) {
                  return ordinaryText(cell.data().toString());
              })).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Locales, PaintedGridsTest, ::testing::Values("C", "de_DE"));

// The record grid behind a grid's model, through a sorting proxy.
RecordGridModel* recordsBehind(QAbstractItemModel* model)
{
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(model)) model = proxy->sourceModel();
    return qobject_cast<RecordGridModel*>(model);
}

class DateColumnsTest : public LocaleWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    const char* locale() const override { return GetParam(); }
};

// Every date column of every grid of every screen, in each mode and on each page: a date set into
// an empty cell, as the user's editor or a command sets it, shows whole at once.
TEST_P(DateColumnsTest, ADateSetIntoAnEmptyCellShowsWhole)
{
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    int set = 0;
    const QDate date(2026, 12, 28);
    forEveryScreenAndMode(*mdi, [&](QWidget*, const QString& what) {
        onEveryPage(mdi.get(), [&] {
            for (QTableView* grid : mdi->findChildren<QTableView*>()) {
                RecordGridModel* records = grid->isVisible() ? recordsBehind(grid->model()) : nullptr;
                if (!records) continue;
                for (int column = 0; column < grid->model()->columnCount(); ++column) {
                    const GridColumn& kind = records->columnAt(column);
                    if (grid->isColumnHidden(column) || !kind.writable || (kind.kind != ValueKind::Date && kind.kind != ValueKind::DateTime))
                        continue;
                    for (int row = 0; row < grid->model()->rowCount(); ++row) {
                        const QModelIndex cell = grid->model()->index(row, column);
                        if (!cell.data().toString().isEmpty() || !(cell.flags() & Qt::ItemIsEditable)) continue;
                        const QString stored = kind.kind == ValueKind::Date ? date.toString(Qt::ISODate)
                                                                            : date.toString(Qt::ISODate) + QStringLiteral(" 22:58:00");
                        if (!grid->model()->setData(cell, stored, Qt::EditRole)) continue;
                        ++set;
                        grid->scrollTo(grid->model()->index(row, column));
                        settle();
                        QList<CutText> cuts = cutTexts(mdi.get());
                        cuts.removeIf([&](const CutText& c) { return c.text != cell.data().toString(); });
                        EXPECT_EQ(describe(cuts).toStdString(), "") << what.toStdString() << " " << kind.name.toStdString();
                        break;
                    }
                }
            }
        });
    });
    EXPECT_GT(set, 0) << "dates set into empty cells";
}

INSTANTIATE_TEST_SUITE_P(Locales, DateColumnsTest, ::testing::Values("sv_SE", "de_DE", "en_US", "ja_JP"));

// The name lists over the generator's 5,000 households and a file of names as people write them,
// in a locale.
class CrowdedListTest : public LocaleWindowTest, public ::testing::WithParamInterface<LocaleScreenCase> {
protected:
    const char* locale() const override { return std::get<1>(GetParam()); }
    int households() const override { return 5000; }
};

// Every name reads whole or shortened with its whole text on hover, no two entries read the
// same, after the user's changes and when the user comes back to the screen.
TEST_P(CrowdedListTest, EveryEntryIsToldApartInTheMaximisedWindow)
{
    const ScreenCase& c = std::get<0>(GetParam());
    nameAsPeopleDo(db());
    if (c.data) c.data(db());
    openAndExpectEachStateWhole(c);
    if (HasFatalFailure()) return;
    openAsUser(*mdi, QStringLiteral("btnCalendar"));
    openAsUser(*mdi, QString::fromLatin1(c.slider));
    expectWholeWindow(QString::fromLatin1(c.slider) + QStringLiteral(" again"));
}

INSTANTIATE_TEST_SUITE_P(
    NameLists, CrowdedListTest,
    ::testing::Combine(
        ::testing::Values(ScreenCase{"btnFamilyandFriends", {}, {}},
                          ScreenCase{"btnOccasions", {}, {}},
                          ScreenCase{"btnTableAssignments",
                                     {{QStringLiteral("tables open"), openTables}, {QStringLiteral("a guest seated"), seatAGuest}},
                                     {}},
                          ScreenCase{"btnTableAssignments",
                                     {{QStringLiteral("108 seated"), expectGuestsReadWholeAndApart},
                                      {QStringLiteral("a guest seated"), seatAGuest},
                                      {QStringLiteral("109 seated"), expectGuestsReadWholeAndApart}},
                                     {},
                                     seatAHundredAndEightGuests},
                          // 63 guests attending, 11, 10 or 40 of them without a seat.
                          ScreenCase{"btnTableAssignments",
                                     {{QStringLiteral("11 un-seated"), expectGuestsReadWholeAndApart}},
                                     {},
                                     [](CDBConnection& db) { seatGuests(db, 63, 11); }},
                          ScreenCase{"btnTableAssignments",
                                     {{QStringLiteral("10 un-seated"), expectGuestsReadWholeAndApart}},
                                     {},
                                     [](CDBConnection& db) { seatGuests(db, 63, 10); }},
                          ScreenCase{"btnTableAssignments",
                                     {{QStringLiteral("40 un-seated"), expectGuestsReadWholeAndApart}},
                                     {},
                                     [](CDBConnection& db) { seatGuests(db, 63, 40); }},
                          ScreenCase{"btnEvents", {}, {}},
                          ScreenCase{"btnRSVPs", {}, {}},
                          ScreenCase{"btnGiftsReceived", {}, {}},
                          ScreenCase{"btnGiftsGiven", {}, {}},
                          ScreenCase{"btnCardManagement", {}, {}, nameOccasionsLong},
                          ScreenCase{"btnBusinesses", {}, {}},
                          ScreenCase{"btnStationery",
                                     {{QStringLiteral("parties"), [](QWidget* s, CDBConnection&) { chooseText(s, QStringLiteral("Parties")); }}},
                                     {}}),
        ::testing::Values("C", "de_DE")));

// The program in each locale whose money reads differently, over the generator's data with
// every name at length beside the amounts.
class MoneyWidthTest : public LocaleWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    const char* locale() const override { return GetParam(); }
};

// Sums kept in the database that screens show but the user does not type: the largest and its
// negative among them. Every party has a guest with a role, and every guest a thank-you gift, in
// whose price the user types.
void keepTheLargestSums(CDBConnection& db)
{
    db.execute(QStringLiteral("UPDATE ExpenseItems SET Price = 9999999.99, Qty = 1 "
                              "WHERE ItemID IN (SELECT min(ItemID) FROM ExpenseItems GROUP BY BusinessAssignmentID)"));
    db.execute(QStringLiteral("UPDATE ExpenseItems SET Price = -9999999.99, Qty = 1 "
                              "WHERE ItemID IN (SELECT max(ItemID) FROM ExpenseItems GROUP BY BusinessAssignmentID)"));
    db.execute(QStringLiteral("UPDATE ExpenseCategories SET Budget = 9999999.99, Actual = 9999999.99, PaymentsMade = 0 "
                              "WHERE CategoryID IN (SELECT min(CategoryID) FROM ExpenseCategories GROUP BY PartyID)"));
    db.execute(QStringLiteral("UPDATE ExpenseCategories SET Budget = 9999999.99, Actual = 0, PaymentsMade = 0 "
                              "WHERE CategoryID IN (SELECT max(CategoryID) FROM ExpenseCategories GROUP BY PartyID)"));
    db.execute(QStringLiteral("UPDATE Invitees SET RoleID = (SELECT min(RoleID) FROM EventTypeRoles) "
                              "WHERE ifnull(RoleID, 0) = 0 AND GuestID IN (SELECT min(GuestID) FROM Invitees GROUP BY PartyID)"));
    db.execute(QStringLiteral("INSERT INTO ThankyouGifts (GuestID, PartyID, Item, Qty, UnitPrice) "
                              "SELECT GuestID, PartyID, 'Vase', 1, 12.5 FROM Invitees"));
}

// How many money fields and columns the walk met.
struct MoneySeen {
    int fields = 0, columns = 0, typed = 0, dialogs = 0, prices = 0;
};
// The fields and grids of one window already checked, on another of its pages.
using Checked = QSet<const QObject*>;

void expectInkedWhole(const InkedWidth& ink, const QString& what)
{
    EXPECT_GE(ink.inked, ink.whole - 4) << what.toStdString();
}

// Every page of every tab control of `window`, each shown in turn, the page shown first last.
void onEveryPage(QWidget* window, const std::function<void()>& check)
{
    check();
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible()) continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isTabEnabled(page)) continue;
            tabs->setCurrentIndex(page);
            settle();
            check();
        }
        tabs->setCurrentIndex(shown);
        settle();
    }
}

// Types over a field as a keyboard does and leaves it with Tab; a refused text is given up with
// Escape.
void typeOverField(QLineEdit* field, const QString& text)
{
    activateWindowOf(field);
    field->setFocus(Qt::TabFocusReason);
    settle();   // the field left before has stored its entry, as at a person's pace
    keyToFocus(Qt::Key_A, Qt::ControlModifier);
    keyToFocus(Qt::Key_Backspace);
    typeToFocus(text);
    keyToFocus(Qt::Key_Tab);
    settle();
    if (QApplication::focusWidget() == field) {
        keyToFocus(Qt::Key_Escape);
        keyToFocus(Qt::Key_Tab);
        settle();
    }
}

// Every money field in sight, holding the largest amount and then its negative, typed where the
// user types, shown as loaded where the program fills it in: the field lies whole in its window
// and paints its sign and every digit. It holds its own amount again after.
void expectMoneyFieldsWhole(QWidget* window, const QString& what, MoneySeen& seen, Checked& done)
{
    for (MoneyField* field : window->findChildren<MoneyField*>()) {
        // A grid's cell editor is met where its column is.
        if (!field->isVisible() || (field->parentWidget() && qobject_cast<QAbstractItemView*>(field->parentWidget()->parentWidget())))
            continue;
        if (done.contains(field)) continue;
        done.insert(field);
        ++seen.fields;
        const bool typed = field->isEnabled() && !field->isReadOnly();
        const QString held = field->text();
        for (const double amount : kLargestAmounts) {
            if (typed) typeOverField(field, typedAmount(amount));
            else field->setValue(amount);
            settle();
            const QString where = what + QStringLiteral(" ") + field->objectName() + QStringLiteral(" \"") + field->text() + u'"';
            // A field holds what it shows: yen to the whole yen; a price of one unit as typed.
            const Currency typed = Currency::fromDouble(amount);
            const bool taken = field->amount() == (field->isPerUnit() ? typed : typed.roundedAsShown(QLocale()));
            if (amount > 0) EXPECT_TRUE(taken) << where.toStdString() << " takes " << amount;
            if (!taken) continue;
            EXPECT_EQ(field->visibleRegion(), QRegion(field->rect())) << where.toStdString() << " lies in sight";
            expectInkedWhole(inkedTextWidth(field), where + QStringLiteral(" in %1 px").arg(field->width()));
        }
        if (typed) typeOverField(field, held);
        else field->setText(held);
    }
}

// Types over a cell through its editor as a keyboard does, and leaves it with Enter; a refused
// text is given up with Escape.
void typeOverCell(QTableView* grid, const QModelIndex& cell, const QString& text)
{
    activateWindowOf(grid);
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(cell);
    keyToFocus(Qt::Key_F2);
    keyToFocus(Qt::Key_A, Qt::ControlModifier);
    keyToFocus(Qt::Key_Backspace);
    typeToFocus(text);
    keyToFocus(Qt::Key_Return);
    settle();
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && grid->isAncestorOf(editor))
        keyToFocus(Qt::Key_Escape);
    settle();
}

// Types an amount into a cell as a user does; whether the cell took it: as shown, a price of one
// unit as typed.
bool typeAmount(QTableView* grid, const QModelIndex& cell, double amount)
{
    typeOverCell(grid, cell, typedAmount(amount));
    const auto* records = qobject_cast<const RecordGridModel*>(grid->model());
    const bool perUnit = records && records->columnAt(cell.column()).kind == ValueKind::Price;
    const Currency typed = Currency::fromDouble(amount);
    return Currency::fromVariant(cell.data(Qt::EditRole)) == (perUnit ? typed : typed.roundedAsShown(QLocale()));
}

void expectCellInkedWhole(QTableView* grid, const QModelIndex& cell, const QString& what)
{
    grid->scrollTo(cell);
    settle();
    const QString where = what + QStringLiteral(" [%1,%2] \"").arg(cell.row()).arg(cell.column()) + cell.data().toString() + u'"';
    expectInkedWhole(inkedCellWidth(grid, cell), where + QStringLiteral(" in %1 px").arg(grid->columnWidth(cell.column())));
}

// Every money column of every grid in sight: the largest amount and its negative typed into its
// first cell the user can write, and every amount up to the largest that a cell shows, painted
// whole where the grid shows it. A typed cell is given back its amount after.
void expectMoneyColumnsWhole(QWidget* window, const QString& what, MoneySeen& seen, Checked& done)
{
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!grid->isVisible() || !grid->model() || done.contains(grid)) continue;
        done.insert(grid);
        const QAbstractItemModel* model = grid->model();
        for (const int column : moneyColumns(grid)) {
            const QString where = what + QStringLiteral(" ") + grid->objectName() + QStringLiteral(" ") +
                                  model->headerData(column, Qt::Horizontal).toString();
            ++seen.columns;
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex cell = model->index(row, column);
                if (!(cell.flags() & Qt::ItemIsEditable) || grid->editTriggers() == QAbstractItemView::NoEditTriggers) continue;
                const QString held = cell.data().toString();
                for (const double amount : kLargestAmounts) {
                    const bool taken = typeAmount(grid, cell, amount);
                    if (amount > 0) EXPECT_TRUE(taken) << where.toStdString() << " takes " << amount;
                    if (!taken) continue;
                    expectCellInkedWhole(grid, cell, where);
                    // Opened again to be changed, its editor shows the amount whole.
                    grid->setCurrentIndex(cell);
                    keyToFocus(Qt::Key_F2);
                    settle();
                    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    EXPECT_TRUE(editor && grid->isAncestorOf(editor)) << where.toStdString() << " opens an editor";
                    if (editor && grid->isAncestorOf(editor)) {
                        expectInkedWhole(inkedTextWidth(editor), where + QStringLiteral(" editing \"") + editor->text() +
                                                                     QStringLiteral("\" in %1 px").arg(editor->width()));
                        keyToFocus(Qt::Key_Escape);
                        settle();
                    }
                }
                typeOverCell(grid, cell, held);
                ++seen.typed;
                break;
            }
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex cell = model->index(row, column);
                Currency amount;
                if (!grid->isRowHidden(row) && readsAsMoney(cell.data().toString(), &amount) &&
                    std::abs(amount.toDouble()) <= kLargestAmounts[0])
                    expectCellInkedWhole(grid, cell, where);
            }
        }
    }
}

// Runs `check` on the modal dialog `open` shows, if it shows one, and closes it; whether it did.
bool checkDialogOf(const std::function<void()>& open, const std::function<void(QWidget*)>& check)
{
    QTimer poll;
    poll.setInterval(10);
    bool opened = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        poll.stop();
        opened = true;
        settle();
        check(dialog);
        const QPointer<QWidget> shown = dialog;
        dialog->close();
        if (shown) failIfLeftOpen(shown, 0);
    });
    poll.start();
    open();
    poll.stop();
    settle();
    return opened;
}

void expectMoneyWhole(QWidget* window, const QString& what, MoneySeen& seen);

// The dialogs a money cell's button opens, one for each column of buttons: the first row whose
// button opens one.
void expectMoneyDialogsWhole(QWidget* window, const QString& what, MoneySeen& seen)
{
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!grid->isVisible() || !grid->model()) continue;
        for (const int column : moneyColumns(grid)) {
            auto* buttons = qobject_cast<CellButtonDelegate*>(grid->itemDelegateForColumn(column));
            if (!buttons) continue;
            const QString where = what + QStringLiteral(" ") + grid->model()->headerData(column, Qt::Horizontal).toString();
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                const QModelIndex cell = grid->model()->index(row, column);
                if (!buttons->hasButton(cell)) continue;
                grid->scrollTo(cell);
                const QPoint at = CellButtonDelegate::buttonRect(grid->visualRect(cell)).center();
                const bool opened = checkDialogOf([&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at); },
                                                  [&](QWidget* dialog) {
                                                      expectMoneyWhole(dialog, where, seen);
                                                      expectFits(dialog, where);
                                                      // Made as small as it goes, as a user may.
                                                      dialog->resize(1, 1);
                                                      settle();
                                                      expectMoneyWhole(dialog, where + QStringLiteral(" at its least size"), seen);
                                                  });
                if (opened) {
                    ++seen.dialogs;
                    break;
                }
            }
        }
    }
}

// The money fields and columns of `window` on each of its pages, and the dialogs its money
// cells open.
void expectMoneyWhole(QWidget* window, const QString& what, MoneySeen& seen)
{
    Checked done;
    onEveryPage(window, [&] {
        expectMoneyFieldsWhole(window, what, seen, done);
        expectMoneyColumnsWhole(window, what, seen, done);
    });
    expectMoneyDialogsWhole(window, what, seen);
}

// Every money field and money column of every screen in every mode, and of the dialogs their
// money cells open, shows the largest amount and its negative whole at 1024: the sign and
// every digit inked. The window stays within the screen.
TEST_P(MoneyWidthTest, EveryMoneyFieldAndColumnShowsTheLargestAmountWhole)
{
    nameEverythingLong(db());
    keepTheLargestSums(db());
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    MoneySeen seen;
    forEveryScreenAndMode(*mdi, [&](QWidget*, const QString& what) {
        expectMoneyWhole(mdi.get(), what, seen);
        expectFits(mdi.get(), what);
    });
    if (HasFatalFailure()) return;
    EXPECT_GT(seen.fields, 0) << "money fields";
    EXPECT_GT(seen.columns, 0) << "money columns";
    EXPECT_GT(seen.typed, 0) << "money columns typed into";
    EXPECT_GT(seen.dialogs, 0) << "dialogs opened from money cells";
}

INSTANTIATE_TEST_SUITE_P(Locales, MoneyWidthTest, ::testing::Values("sv_SE", "de_DE", "fr_FR", "ja_JP", "ar_KW", "en_US"));

// Runs `check` on each dialog the cell buttons ("...") of a grid in `window` open, one for each
// column of buttons (money columns only when `moneyOnly`): the first row whose button opens one.
void forEachCellButtonDialog(QWidget* window, const QString& what, bool moneyOnly,
                             const std::function<void(QWidget* dialog, const QString& where)>& check)
{
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!grid->isVisible() || !grid->model()) continue;
        const QList<int> money = moneyColumns(grid);
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            auto* buttons = qobject_cast<CellButtonDelegate*>(grid->itemDelegateForColumn(column));
            if (!buttons || (moneyOnly && !money.contains(column))) continue;
            const QString where = what + QStringLiteral(" ") + grid->model()->headerData(column, Qt::Horizontal).toString();
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                const QModelIndex cell = grid->model()->index(row, column);
                if (!buttons->hasButton(cell)) continue;
                grid->scrollTo(cell);
                const QPoint at = CellButtonDelegate::buttonRect(grid->visualRect(cell)).center();
                if (checkDialogOf([&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at); },
                                  [&](QWidget* dialog) { check(dialog, where); }))
                    break;
            }
        }
    }
}

// Shows a household on the screens whose grids belong to one, as the user chooses it.
void chooseAHousehold(QWidget* screen, CDBConnection& db, const QString& what)
{
    if (what.startsWith(QLatin1String("btnFamilyandFriends"))) chooseFullHousehold(screen, db);
    if (what.startsWith(QLatin1String("btnGiftsReceived")) || what.startsWith(QLatin1String("btnRSVPs")))
        chooseFirst(screen, "lstInvitees");
}

// The program in a locale whose currency shows cents, or none.
class MoneyStoredTest : public LocaleWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    const char* locale() const override { return GetParam(); }
};

// An amount typed with one digit more than its currency shows: "12,505" where cents show,
// "10000.5" for yen.
QString amountPastTheShownDigits()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const int decimals = Currency::decimalsShown(locale);
    return locale.toString(decimals == 0 ? 10000.5 : 12.505, 'f', decimals + 1);
}

// What a money text shows, read back.
Currency shownAmount(const QString& text)
{
    bool ok = false;
    const Currency shown = Currency::parse(text, QLocale(), &ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return shown;
}

// Every money field the user types into and the first writable cell of every money column, on
// every page of `window`: the amount typed past the shown digits is stored as shown; a column
// headed as a price (of one unit) keeps the digits typed and shows them.
void expectMoneyStoredAsShown(QWidget* window, const QString& what, MoneySeen& seen)
{
    Checked done;
    const QString typed = amountPastTheShownDigits();
    onEveryPage(window, [&] {
        for (MoneyField* field : window->findChildren<MoneyField*>()) {
            if (!field->isVisible() || !field->isEnabled() || field->isReadOnly() || done.contains(field)) continue;
            if (field->parentWidget() && qobject_cast<QAbstractItemView*>(field->parentWidget()->parentWidget())) continue;
            done.insert(field);
            const QString held = field->text();
            typeOverField(field, typed);
            const QString where = what + QStringLiteral(" ") + field->objectName() + QStringLiteral(" \"") + field->text() + u'"';
            EXPECT_EQ(field->amount(), shownAmount(field->text())) << where.toStdString();
            EXPECT_NE(field->amount(), Currency()) << where.toStdString();
            ++seen.fields;
            typeOverField(field, held);
        }
        for (QTableView* grid : window->findChildren<QTableView*>()) {
            if (!grid->isVisible() || !grid->model() || done.contains(grid)) continue;
            if (grid->editTriggers() == QAbstractItemView::NoEditTriggers) continue;
            done.insert(grid);
            for (const int column : moneyColumns(grid)) {
                for (int row = 0; row < grid->model()->rowCount(); ++row) {
                    const QModelIndex cell = grid->model()->index(row, column);
                    if (!(cell.flags() & Qt::ItemIsEditable)) continue;
                    const QString held = cell.data().toString();
                    typeOverCell(grid, cell, typed);
                    const QString where = what + QStringLiteral(" ") + grid->objectName() + QStringLiteral(" ") +
                                          grid->model()->headerData(column, Qt::Horizontal).toString() + QStringLiteral(" \"") +
                                          cell.data().toString() + u'"';
                    EXPECT_EQ(Currency::fromVariant(cell.data(Qt::EditRole)), shownAmount(cell.data().toString())) << where.toStdString();
                    ++seen.columns;
                    if (grid->model()->headerData(column, Qt::Horizontal).toString().contains(QLatin1String("Price"), Qt::CaseInsensitive)) {
                        EXPECT_EQ(Currency::fromVariant(cell.data(Qt::EditRole)), shownAmount(typed)) << where.toStdString() << " keeps the digits typed";
                        ++seen.prices;
                    }
                    typeOverCell(grid, cell, held);
                    break;
                }
            }
        }
    });
}

// Every money field and money column of every screen in every mode stores an amount as it shows
// it, so every total equals the sum of what the screens show; every price of one unit keeps the
// decimals typed, up to the four money holds.
TEST_P(MoneyStoredTest, EveryMoneyFieldAndColumnStoresWhatItShows)
{
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    MoneySeen seen;
    forEveryScreenAndMode(*mdi, [&](QWidget* screen, const QString& what) {
        chooseAHousehold(screen, db(), what);
        expectMoneyStoredAsShown(mdi.get(), what, seen);
        forEachCellButtonDialog(mdi.get(), what, true,
                                [&](QWidget* dialog, const QString& where) { expectMoneyStoredAsShown(dialog, where, seen); });
    });
    if (HasFatalFailure()) return;
    EXPECT_GT(seen.fields, 0) << "money fields";
    EXPECT_GT(seen.columns, 0) << "money columns";
    EXPECT_GT(seen.prices, 0) << "price columns";
}

INSTANTIATE_TEST_SUITE_P(Locales, MoneyStoredTest, ::testing::Values("de_DE", "ja_JP", "en_GB", "sv_SE"));

// How many count fields the walk met.
struct CountsSeen {
    int fields = 0, boxes = 0;
};

// Every count field and spin box the user types into on every page of `window`, typed with real
// keys: the count n in the forms "n,0", "n.0", " n " and "0n" reads as n; "n,5" and "ne0" are no
// count, refused by the field's name.
void expectCountsReadAsMeant(QWidget* window, const QString& what, test::ScriptedPrompt& prompt, CountsSeen& seen)
{
    Checked done;
    onEveryPage(window, [&] {
        QList<QWidget*> fields;
        for (IntField* field : window->findChildren<IntField*>())
            if (!field->isReadOnly()) fields << field;
        for (QSpinBox* box : window->findChildren<QSpinBox*>()) fields << box;
        for (QWidget* field : fields) {
            if (!field->isVisible() || !field->isEnabled() || done.contains(field)) continue;
            if (field->parentWidget() && qobject_cast<QAbstractItemView*>(field->parentWidget()->parentWidget())) continue;
            done.insert(field);
            auto* box = qobject_cast<QSpinBox*>(field);
            auto* count = qobject_cast<IntField*>(field);
            const int n = box ? std::clamp(3, box->minimum(), box->maximum()) : int(std::clamp<qint64>(3, count->minimum(), count->maximum()));
            const QString where = what + QStringLiteral(" ") + field->objectName();
            const QString held = box ? QString::number(box->value()) : count->text();
            const auto typeOver = [&](const QString& text) {
                if (box) {
                    activateWindowOf(box);
                    box->setFocus(Qt::TabFocusReason);
                    keyToFocus(Qt::Key_A, Qt::ControlModifier);
                    keyToFocus(Qt::Key_Backspace);
                    typeToFocus(text);
                    keyToFocus(Qt::Key_Tab);
                    settle();
                } else {
                    typeOverField(count, text);
                }
            };
            const auto read = [&] { return box ? box->value() : int(count->number()); };
            for (const QString& form : {QStringLiteral("%1,0"), QStringLiteral("%1.0"), QStringLiteral(" %1 "), QStringLiteral("0%1")}) {
                prompt.calls.clear();
                typeOver(form.arg(n));
                EXPECT_EQ(prompt.messages(), QStringList()) << where.toStdString() << " \"" << form.arg(n).toStdString() << '"';
                EXPECT_EQ(read(), n) << where.toStdString() << " \"" << form.arg(n).toStdString() << '"';
            }
            for (const QString& form : {QStringLiteral("%1,5"), QStringLiteral("%1e0")}) {
                prompt.calls.clear();
                if (box) box->setValue(box->maximum());
                typeOver(form.arg(n));
                if (box) EXPECT_EQ(box->value(), box->maximum()) << where.toStdString() << " \"" << form.arg(n).toStdString() << '"';
                EXPECT_EQ(prompt.messages().size(), 1) << where.toStdString() << " \"" << form.arg(n).toStdString() << '"';
                for (const QString& message : prompt.messages())
                    EXPECT_TRUE(message.startsWith(fieldName(field) + QStringLiteral(" must be a whole number")))
                        << where.toStdString() << ": " << message.toStdString();
            }
            prompt.calls.clear();
            typeOver(held);
            prompt.calls.clear();
            ++(box ? seen.boxes : seen.fields);
        }
    });
}

class CountWalkTest : public LocaleWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    const char* locale() const override { return GetParam(); }
};

// Every count field and spin box of every screen in every mode reads a count by the one rule.
TEST_P(CountWalkTest, EveryCountFieldReadsTheCountMeant)
{
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    CountsSeen seen;
    forEveryScreenAndMode(*mdi, [&](QWidget* screen, const QString& what) {
        chooseAHousehold(screen, db(), what);
        expectCountsReadAsMeant(mdi.get(), what, promptStandIn, seen);
    });
    if (HasFatalFailure()) return;
    EXPECT_GT(seen.fields, 0) << "count fields";
    EXPECT_GT(seen.boxes, 0) << "spin boxes";
}

INSTANTIATE_TEST_SUITE_P(Locales, CountWalkTest, ::testing::Values("de_DE", "en_US", "de_CH"));

// The program over the generator's data in a locale, typed into as people type.
class TypingWalkTest : public LocaleWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    const char* locale() const override { return GetParam(); }
};

// The first entry of a list long enough to correct a word inside it.
QString longEntry(const QComboBox* combo)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).trimmed().size() >= 4 && combo->itemText(i) == combo->itemText(i).trimmed()) return combo->itemText(i);
    return {};
}

// A word corrected inside a box holding `held` (typed at a person's pace): the caret put after
// its third character, "h" typed there.
QString correctedInside(const QString& held) { return held.left(3) + u'h' + held.mid(3); }

void correctInside()
{
    keyToFocus(Qt::Key_Home);
    for (int i = 0; i < 3; ++i) keyToFocus(Qt::Key_Right);
    typeToFocusAtPace(QStringLiteral("h"));
}

// How many type-ahead boxes and drop-down cells the walk typed into.
struct TypedSeen {
    int boxes = 0, cells = 0;
};

// Every type-ahead box of `window` in sight: a text no entry begins, corrected at its start, and
// an entry completed and corrected inside, each left with Tab, keep every letter as typed.
void expectBoxesKeepCorrections(QWidget* window, const QString& what, TypedSeen& seen, Checked& done)
{
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!combo->isVisible() || !combo->isEnabled() || !combo->isEditable() || combo->completer() || done.contains(combo)) continue;
        if (combo->parentWidget() && qobject_cast<QAbstractItemView*>(combo->parentWidget()->parentWidget())) continue;
        done.insert(combo);
        QLineEdit* edit = combo->lineEdit();
        const QString where = what + QStringLiteral(" ") + combo->objectName();
        const QString entry = longEntry(combo);
        // Home, "North ", Tab on "Qwyndal", which begins no entry.
        activateWindowOf(combo);
        combo->setFocus(Qt::TabFocusReason);
        settle();
        keyToFocus(Qt::Key_A, Qt::ControlModifier);
        keyToFocus(Qt::Key_Backspace);
        typeToFocusAtPace(QStringLiteral("Qwyndal"));
        keyToFocus(Qt::Key_Home);
        typeToFocusAtPace(QStringLiteral("North "));
        const QString typed = edit->text();
        keyToFocus(Qt::Key_Tab);
        settle();
        EXPECT_EQ(combo->currentText().toStdString(), "North Qwyndal") << where.toStdString() << " typed \"" << typed.toStdString() << '"';
        ++seen.boxes;
        if (entry.isEmpty()) continue;
        combo->setFocus(Qt::TabFocusReason);
        settle();
        keyToFocus(Qt::Key_A, Qt::ControlModifier);
        keyToFocus(Qt::Key_Backspace);
        typeToFocusAtPace(entry);
        correctInside();
        keyToFocus(Qt::Key_Tab);
        settle();
        EXPECT_EQ(combo->currentText().toStdString(), correctedInside(entry).toStdString()) << where.toStdString();
    }
}

// Every drop-down cell that takes typed text, in the first row of every grid in sight: an entry
// completed and corrected inside, left with Tab, is stored with every letter as typed.
void expectCellsKeepCorrections(QWidget* window, const QString& what, TypedSeen& seen, Checked& done)
{
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!grid->isVisible() || !grid->model() || grid->model()->rowCount() == 0 || done.contains(grid)) continue;
        if (grid->editTriggers() == QAbstractItemView::NoEditTriggers) continue;
        done.insert(grid);
        for (const QModelIndex& cell : dropDownCells(grid, 0)) {
            const QString where = what + QStringLiteral(" ") + grid->objectName() + QStringLiteral(" ") +
                                  grid->model()->headerData(cell.column(), Qt::Horizontal).toString();
            // Opens the cell's editor; its list when it takes typed text, else nothing.
            const auto open = [&]() -> QComboBox* {
                activateWindowOf(grid);
                grid->setFocus(Qt::OtherFocusReason);
                grid->setCurrentIndex(cell);
                keyToFocus(Qt::Key_F2);
                auto* combo = qobject_cast<QComboBox*>(grid->indexWidget(cell));
                if (combo && combo->isEditable()) return combo;
                keyToFocus(Qt::Key_Escape);
                return nullptr;
            };
            QComboBox* combo = open();
            if (!combo) continue;
            const QString entry = longEntry(combo);
            // Home, "North ", Tab on "Qwyndal", which begins no entry.
            keyToFocus(Qt::Key_A, Qt::ControlModifier);
            typeToFocusAtPace(QStringLiteral("Qwyndal"));
            keyToFocus(Qt::Key_Home);
            typeToFocusAtPace(QStringLiteral("North "));
            keyToFocus(Qt::Key_Tab);
            settle();
            EXPECT_EQ(cell.data().toString().toStdString(), "North Qwyndal") << where.toStdString();
            ++seen.cells;
            if (entry.isEmpty() || !open()) continue;
            keyToFocus(Qt::Key_A, Qt::ControlModifier);
            typeToFocusAtPace(entry);
            correctInside();
            keyToFocus(Qt::Key_Tab);
            settle();
            EXPECT_EQ(cell.data().toString().toStdString(), correctedInside(entry).toStdString()) << where.toStdString();
        }
    }
}

// Every type-ahead box and every drop-down cell that takes typed text, on every page of every
// screen in every mode: a word corrected inside keeps the rest of the box, as in any text box.
TEST_P(TypingWalkTest, EveryTypeAheadBoxAndDropDownCellKeepsAWordCorrectedInside)
{
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    TypedSeen seen;
    forEveryScreenAndMode(*mdi, [&](QWidget* screen, const QString& what) {
        chooseAHousehold(screen, db(), what);
        if (what.startsWith(QLatin1String("btnGiftsReceived"))) addGift(screen);
        Checked done;
        onEveryPage(screen, [&] {
            expectBoxesKeepCorrections(screen, what, seen, done);
            expectCellsKeepCorrections(screen, what, seen, done);
        });
    });
    if (HasFatalFailure()) return;
    EXPECT_GT(seen.boxes, 0) << "type-ahead boxes";
    EXPECT_GT(seen.cells, 0) << "drop-down cells";
}

// Answers the next dialog that opens over `over` as a user does: a name typed into the field
// that has the focus, then Enter; without a name, the dialog is closed unanswered.
class DialogAnswer {
public:
    DialogAnswer(QWidget* over, const QString& name)
    {
        poll_.setInterval(20);
        QObject::connect(&poll_, &QTimer::timeout, [this, over, name] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || dialog == over) return;
            poll_.stop();
            answered = true;
            settle();
            if (!name.isEmpty()) {
                typeToFocusAtPace(name);
                keyToFocus(Qt::Key_Return);
            }
            if (const QPointer<QWidget> open = dialog; open && open->isVisible()) open->close();
        });
        poll_.start();
    }
    bool answered = false;

private:
    QTimer poll_;
};

// The grid holding the keyboard's focus, itself or through its cell's editor.
QAbstractItemView* gridWithFocus()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* grid = qobject_cast<QAbstractItemView*>(w); grid && !qobject_cast<QAbstractItemView*>(grid->parentWidget()))
            if (grid->model()) return grid;
    return nullptr;
}

// A button or link that adds: "Add", "Add Room".
bool isAddButton(const QWidget* w)
{
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
    text.remove(u'&');
    return (text == QLatin1String("Add") || text.startsWith(QLatin1String("Add "))) && w->isVisible() && w->isEnabled();
}

// The rows of every table of the database.
QMap<QString, qlonglong> rowsByTable(CDBConnection& db)
{
    QMap<QString, qlonglong> rows;
    for (const QSqlRecord& table : db.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")))
        rows.insert(table.value(0).toString(),
                    db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table.value(0).toString())).toLongLong());
    return rows;
}

// The grids of `window` with their rows.
QList<std::pair<QPointer<QAbstractItemView>, int>> gridRows(QWidget* window)
{
    QList<std::pair<QPointer<QAbstractItemView>, int>> rows;
    for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>())
        if (grid->model()) rows.append({grid, grid->model()->rowCount()});
    return rows;
}

// Every Add button of a grid in `window`, the command bar's too, clicked as a user clicks it (a
// dialog one of the window's own opens answered "Corkage" and Enter, one the command bar opens
// closed): the grid takes the focus in its new row, and the letters typed next are what that
// row's cell holds. Clicked again and left with Esc at once, an Add that asked nothing leaves the
// grid and the database as they were.
void expectAddsEnterTheNewRow(QWidget* window, const QString& what, int& adds, CDBConnection& db)
{
    for (QWidget* add : window->findChildren<QWidget*>()) {
        if (!isAddButton(add) || add->window() != window) continue;
        // The command bar's Add adds to a grid only where it asks nothing (a table of the seating plan).
        const bool commandBar = qobject_cast<QToolBar*>(add->parentWidget());
        const QString where = what + QStringLiteral(" ") + (commandBar ? QStringLiteral("command bar Add") : add->objectName());
        const auto rowsBefore = gridRows(window);
        const auto click = [&] {
            activateWindowOf(add);
            DialogAnswer answer(window, commandBar ? QString() : QStringLiteral("Corkage"));
            QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
            if (answer.answered) activateWindowOf(window);   // given back by the window manager as the dialog closes
            settle();
            return answer.answered;
        };
        const bool asked = click();
        // An Add of a grid is one that gives a grid a row.
        QList<QAbstractItemView*> grown;
        for (const auto& [grid, rows] : rowsBefore)
            if (grid && grid->model() && grid->model()->rowCount() > rows) grown << grid;
        if (grown.isEmpty()) continue;
        ++adds;
        QAbstractItemView* grid = gridWithFocus();
        EXPECT_TRUE(grid && grown.contains(grid)) << where.toStdString() << ": the focus is on "
                                 << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        if (!grid) continue;
        const QPersistentModelIndex cell = grid->currentIndex();
        EXPECT_TRUE(cell.isValid()) << where.toStdString();
        if (!(cell.flags() & Qt::ItemIsEditable)) continue;
        // A name where names go, a number where numbers go.
        bool number = false;
        cell.data().toString().toDouble(&number);
        const QString typed = number ? QStringLiteral("7") : QStringLiteral("Zed");
        const int column = cell.column();
        typeToFocusAtPace(typed);
        keyToFocus(Qt::Key_Return);
        settle();
        // The list may sort the row to its place.
        QStringList shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row) shown << grid->model()->index(row, column).data().toString();
        EXPECT_TRUE(shown.contains(typed)) << where.toStdString() << " in " << grid->objectName().toStdString() << ": "
                                             << shown.join(QStringLiteral(", ")).toStdString();
        if (asked || !add->isVisible() || !add->isEnabled()) continue;
        // Add, then Esc before anything is typed.
        const auto rowsThen = gridRows(window);
        const QMap<QString, qlonglong> stored = rowsByTable(db);
        click();
        if (std::none_of(rowsThen.cbegin(), rowsThen.cend(), [](const auto& g) { return g.first && g.first->model() && g.first->model()->rowCount() > g.second; }))
            continue;
        keyToFocus(Qt::Key_Escape);
        settle();
        for (const auto& [view, rows] : rowsThen)
            if (view && view->model() && view->isVisible())
                EXPECT_EQ(view->model()->rowCount(), rows) << where.toStdString() << " then Esc: " << view->objectName().toStdString();
        EXPECT_EQ(rowsByTable(db), stored) << where.toStdString() << " then Esc: rows stored";
    }
}

// Every Add of every grid, on every page of every screen in every mode and of the dialogs their
// cells' buttons open, puts the keys into the new row.
TEST_P(TypingWalkTest, EveryAddOfAGridPutsTheKeysIntoTheNewRow)
{
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    int adds = 0;
    forEveryScreenAndMode(*mdi, [&](QWidget* screen, const QString& what) {
        chooseAHousehold(screen, db(), what);
        onEveryPage(screen, [&] { expectAddsEnterTheNewRow(mdi.get(), what, adds, db()); });
        forEachCellButtonDialog(mdi.get(), what, false,
                                [&](QWidget* dialog, const QString& where) { expectAddsEnterTheNewRow(dialog, where, adds, db()); });
        // The menu and the time line, whose grids have an Add of their own.
        for (const QString tool : {QStringLiteral("btnMenu"), QStringLiteral("btnTimeLine")}) {
            const QAction* command = mdi->commandTool(tool);
            if (!command || !command->isVisible() || !command->isEnabled()) continue;
            checkDialogOf([&] { mdi->HandleToolClick(tool); },
                          [&](QWidget* dialog) { expectAddsEnterTheNewRow(dialog, what + QStringLiteral(" ") + tool, adds, db()); });
        }
    });
    if (HasFatalFailure()) return;
    EXPECT_GT(adds, 0) << "Add buttons";
}

INSTANTIATE_TEST_SUITE_P(Locales, TypingWalkTest, ::testing::Values("C", "de_DE"));

} // namespace
