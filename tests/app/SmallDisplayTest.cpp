#include "AppContext.h"
#include "BudgetScreens.h"
#include "CDBConnection.h"
#include "CardScreens.h"
#include "CutText.h"
#include "DatabaseGenerator.h"
#include "HomeScreens.h"
#include "InvitationScreens.h"
#include "LabelScreens.h"
#include "PartyScreens.h"
#include "PeopleScreens.h"
#include "ReportScreens.h"
#include "ScreenRegistry.h"
#include "ScreenTestKit.h"
#include "SeatingScreens.h"
#include "Settings.h"
#include "ShellScreens.h"
#include "ShellTables.h"
#include "StationeryScreens.h"
#include "TestEnvironment.h"
#include "UiScreens.h"
#include "frmMDI.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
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
        for (auto registerScreens : {registerUiScreens, registerShellScreens, registerPeopleScreens, registerPartyScreens,
                                     registerSeatingScreens, registerCardScreens, registerBudgetScreens,
                                     registerInvitationScreens, registerReportScreens, registerHomeScreens,
                                     registerLabelScreens, registerStationeryScreens})
            registerScreens();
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

INSTANTIATE_TEST_SUITE_P(Locales, GridColumnsTest, ::testing::Values("C", "en_US", "de_DE"));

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

} // namespace
