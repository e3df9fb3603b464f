/*
 * Drives the main window's tools and checks what comes out: a command on the shown screen, a help
 * page or web address, a message, a dialog or a closed window. The screens write to one shared
 * list, RecordingScreen::log(), so a test that compares commands exactly clears it just before the
 * click it is about. Opened addresses are read from desktopStandIn.urls and messages from
 * promptStandIn.calls. The parameterised suites run one body over a table: the routing table pairs
 * each screen with its commands, and the launcher tables vary the exit code and the running time.
 * Tests that click real widgets show the window first.
 */
#include "ShellFixture.h"
#include "StandInLauncher.h"
#include "TavrinVersion.h"
#include "frmSplash.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QPushButton>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Each of these is clicked on each screen, including screens that have no use for it, so a tool
// that reaches a command it should not is caught too. btnHelp is left out because it opens a page
// instead of writing to the log. A tool that is missing here is never clicked, and its entries in
// the routing table would go unchecked.
const QStringList kCommandTools = {"btnAdd",     "btnDelete",   "btnEMail", "btnInternet", "btnDetail",
                                   "btnInviteAll", "btnUnInviteAll", "btnMenu", "btnTimeLine", "btnPrint",
                                   "btnBirthdays", "btnAnniversaries", "btnTasks", "btnUpcomingHol"};

// One row of the routing table: how to reach a screen, and what each tool must then do there.
struct RouteCase {
    const char* slider;   // empty: the home screen (btnHome)
    const char* form;
    // A tool without an entry must leave the log empty. The text has to match what RecordingScreen
    // writes after the dot, so a command with a flag is spelled with it, as in PrintTasks(False).
    QList<QPair<QString, QString>> calls;   // tool, what the screen receives
    // Names the page file, so 1016 means help/1016.html; 0 means that Help must open nothing on
    // this screen.
    long helpId;
};

// GoogleTest finds this overload through the namespace of RouteCase and prints the form name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.form; }

class DispatchTest : public ShellTest, public ::testing::WithParamInterface<RouteCase> {};

// Opens the row's screen, clicks the tools one by one and compares the whole log after each click.
// On frmEvents, btnAdd must give exactly "frmEvents.Add", while btnEMail has no entry and must
// give an empty list.
TEST_P(DispatchTest, EveryToolReachesTheCommandOfTheScreenShown)
{
    const RouteCase& c = GetParam();
    mdi->Load();
    // An empty slider string starts with its terminating zero, so the condition is false and
    // btnHome is sent.
    mdi->HandleToolClick(QString::fromLatin1(*c.slider ? c.slider : "btnHome"));
    // Stops the test here if another screen is up, since the comparisons below would all fail for
    // that one reason.
    ASSERT_EQ(activeForm(), QString::fromLatin1(c.form));
    for (const QString& tool : kCommandTools) {
        // Opening the screen has already written entries such as "load frmEvents", and the
        // previous tool may have added its command.
        RecordingScreen::log().clear();
        mdi->HandleToolClick(tool);
        QStringList expected;
        for (const auto& [routed, call] : c.calls)
            if (routed == tool) expected.append(QString::fromLatin1(c.form) + QLatin1Char('.') + call);
        EXPECT_EQ(RecordingScreen::log(), expected) << tool.toStdString();
    }
    // The address list is not emptied before this click, so the counts below also show that none
    // of the command tools opened an address.
    mdi->HandleToolClick(QStringLiteral("btnHelp"));
    if (c.helpId == 0) {
        EXPECT_TRUE(desktopStandIn.urls.isEmpty());
    } else {
        ASSERT_EQ(desktopStandIn.urls.size(), 1);
        const QString page = QCoreApplication::applicationDirPath() + QStringLiteral("/help/%1.html").arg(c.helpId);
        EXPECT_EQ(desktopStandIn.urls.first(), QUrl::fromLocalFile(page));
        // Looks on the disk as well, so the help pages have to lie in a help folder beside the
        // test program.
        EXPECT_TRUE(QFileInfo::exists(page)) << page.toStdString();
    }
}

// The same tool can mean different commands: btnInviteAll reaches InviteAll on frmInvite but
// SelectAll on frmEnvelopes and frmLabels. The function at the end names each case after its form;
// GoogleTest requires these names to be unique and made of letters, digits and underscores, so a
// form can have only one row.
INSTANTIATE_TEST_SUITE_P(
    RoutingTable, DispatchTest,
    ::testing::Values(
        RouteCase{"", "frmOverview",
                  {{"btnBirthdays", "PrintUpcomingBirthdays(False)"}, {"btnAnniversaries", "PrintUpcomingAnniversaries(False)"},
                   {"btnTasks", "PrintUpcomingTasks(False)"}, {"btnUpcomingHol", "PrintUpcomingHolidays(False)"}},
                  1003},
        RouteCase{"btnFamilyandFriends", "frmGuests", {{"btnAdd", "Add"}, {"btnDelete", "Delete"}, {"btnEMail", "email"}}, 1005},
        RouteCase{"btnBusinesses", "frmBusinesses",
                  {{"btnAdd", "Add"}, {"btnDelete", "Delete"}, {"btnEMail", "email"}, {"btnInternet", "VisitWebSite"}}, 1006},
        RouteCase{"btnEvents", "frmEvents",
                  {{"btnAdd", "Add"}, {"btnDelete", "Delete"}, {"btnMenu", "MenuSelections"}, {"btnTimeLine", "TimeLine"}}, 1016},
        RouteCase{"btnInvite", "frmInvite", {{"btnInviteAll", "InviteAll"}, {"btnUnInviteAll", "UnInviteAll"}}, 1017},
        RouteCase{"btnRSVPs", "frmRSVPs", {{"btnMenu", "MenuSelections"}, {"btnTimeLine", "TimeLine"}}, 1018},
        RouteCase{"btnTableAssignments", "frmTablesAssign", {{"btnAdd", "AddTable"}, {"btnDelete", "DeleteTable"}}, 1019},
        RouteCase{"btnFinances", "frmMasterBudget", {{"btnAdd", "Add"}, {"btnDelete", "Delete"}}, 1020},
        RouteCase{"btnWeddingPros", "frmWedPros",
                  {{"btnAdd", "Add"}, {"btnDelete", "Delete"}, {"btnEMail", "email"}, {"btnDetail", "Details"},
                   {"btnInternet", "VisitWebSite"}},
                  1021},
        RouteCase{"btnGiftsReceived", "frmGifts", {}, 1022},
        RouteCase{"btnGiftsGiven", "frmGiftsGiven", {{"btnAdd", "Add"}, {"btnDelete", "Delete"}}, 0},
        RouteCase{"btnCheckLists", "frmCheckLists",
                  {{"btnAdd", "Add"}, {"btnDelete", "Delete"}, {"btnPrint", "PrintTasks(False)"}}, 1009},
        RouteCase{"btnCalendar", "frmMonthlyCalendar", {{"btnPrint", "PrintCalendar"}}, 1025},
        RouteCase{"btnStationery", "frmStationery",
                  {{"btnAdd", "Add"}, {"btnDelete", "Delete"}, {"btnPrint", "PrintStationery"}}, 1031},
        RouteCase{"btnReports", "frmReports", {{"btnPrint", "PreviewReport"}}, 1028},
        RouteCase{"btnEnvelopes", "frmEnvelopes",
                  {{"btnAdd", "Add"}, {"btnDelete", "Delete"}, {"btnInviteAll", "SelectAll"},
                   {"btnUnInviteAll", "UnSelectAll"}, {"btnPrint", "PrintEnvelope"}},
                  1029},
        RouteCase{"btnLabels", "frmLabels",
                  {{"btnAdd", "Add"}, {"btnDelete", "Delete"}, {"btnInviteAll", "SelectAll"},
                   {"btnUnInviteAll", "UnSelectAll"}, {"btnPrint", "PrintLabels"}},
                  1030},
        RouteCase{"btnBackupAndRestore", "frmBackupAndRestore", {}, 1032},
        RouteCase{"btnOptions", "frmOptions", {}, 1033},
        RouteCase{"btnImport", "frmImport", {}, 1034},
        RouteCase{"btnOccasions", "frmCards", {{"btnAdd", "Add"}, {"btnDelete", "Delete"}, {"btnInternet", "VisitWebSite"}},
                  1062},
        RouteCase{"btnCardManagement", "frmCardManager", {{"btnPrint", "PrintData"}}, 1061}),
    [](const auto& info) { return std::string(info.param.form); });

class ToolDispatchTest : public ShellTest {};

// Triggers the action itself instead of calling HandleToolClick, so it also covers the connection
// from the tool to the dispatch, which the routing table test bypasses.
TEST_F(ToolDispatchTest, ClickingTheRealCommandToolReachesTheScreen)
{
    mdi->ClickSlider(QStringLiteral("btnEvents"));
    RecordingScreen::log().clear();
    mdi->commandTool(QStringLiteral("btnAdd"))->trigger();
    EXPECT_EQ(RecordingScreen::log(), QStringList({"frmEvents.Add"}));
}

TEST_F(ToolDispatchTest, ClickingTheHelpToolOpensTheScreensHelpAndTheHelpBand)
{
    mdi->Load();
    mdi->show();
    mdi->ClickSlider(QStringLiteral("btnEvents"));
    auto* toolBar = mdi->findChild<QToolBar*>(QStringLiteral("bndToolBar"));
    ASSERT_NE(toolBar, nullptr);
    // An action takes no mouse events itself, so the click has to go to the button the tool bar
    // made for it. The result is null if the action is not on this bar.
    QWidget* helpButton = toolBar->widgetForAction(mdi->commandTool(QStringLiteral("btnHelp")));
    ASSERT_NE(helpButton, nullptr);

    QTest::mouseClick(helpButton, Qt::LeftButton);

    const QUrl partiesHelp = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/help/1016.html"));
    EXPECT_EQ(desktopStandIn.urls, QList<QUrl>({partiesHelp}));
    auto* band = mdi->findChild<QMenu*>(QStringLiteral("subBndHelp"));
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->isVisible());
    EXPECT_EQ(activeForm(), QStringLiteral("frmEvents"));

    // The band's own Help tool is routed the same way.
    QAction* bandHelp = band->findChild<QAction*>(QStringLiteral("btnHelp"));
    ASSERT_NE(bandHelp, nullptr);
    // The items of a menu are not widgets of their own, so the click goes to the menu, aimed at
    // the centre of the item's rectangle.
    QTest::mouseClick(band, Qt::LeftButton, {}, band->actionGeometry(bandHelp).center());
    // The same address is expected twice, once from the tool bar and once from the band.
    EXPECT_EQ(desktopStandIn.urls, QList<QUrl>({partiesHelp, partiesHelp}));
    EXPECT_FALSE(band->isVisible());
    EXPECT_EQ(activeForm(), QStringLiteral("frmEvents"));
}

// Without a program to open the help page, Help says so as Visit Web Site does, from the tool
// bar and from the Help band.
TEST_F(ToolDispatchTest, HelpWithoutABrowserSaysSo)
{
    // Opening now reports failure, yet the addresses are still recorded, which is why two of them
    // are expected below.
    desktopStandIn.succeed = false;
    mdi->Load();
    mdi->show();
    mdi->ClickSlider(QStringLiteral("btnEvents"));
    mdi->commandTool(QStringLiteral("btnHelp"))->trigger();
    auto* band = mdi->findChild<QMenu*>(QStringLiteral("subBndHelp"));
    ASSERT_NE(band, nullptr);
    band->findChild<QAction*>(QStringLiteral("btnHelp"))->trigger();

    ASSERT_EQ(desktopStandIn.urls.size(), 2);
    ASSERT_EQ(promptStandIn.calls.size(), 2);
    for (const auto& call : promptStandIn.calls) {
        EXPECT_EQ(call.text, QStringLiteral("Could not find associated Browser"));
        EXPECT_EQ(call.title, QStringLiteral("Browser Not Found"));
        EXPECT_EQ(call.icon, MsgIcon::Warning);
    }
}

class HelpLauncher : public ShellTest, public ::testing::WithParamInterface<LauncherCase> {};

// Help hands its page to the desktop's launcher and reads its answer: a launcher that starts
// but finds no browser is told apart from one that opened the page.
TEST_P(HelpLauncher, HelpSaysSoWhenTheLauncherOpensNothing)
{
    // Set up before the click, because the click is what starts it.
    StandInLauncher launcher(GetParam().exitCode);
    mdi->Load();
    mdi->show();
    mdi->ClickSlider(QStringLiteral("btnEvents"));
    auto* toolBar = mdi->findChild<QToolBar*>(QStringLiteral("bndToolBar"));
    ASSERT_NE(toolBar, nullptr);
    QTest::mouseClick(toolBar->widgetForAction(mdi->commandTool(QStringLiteral("btnHelp"))), Qt::LeftButton);
    // The launcher's answer is known only once it has ended. Looking at the messages earlier could
    // find an empty list that proves nothing.
    ASSERT_TRUE(launcher.waitUntilEnded());

    const QUrl page = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/help/1016.html"));
    // The address is compared in its percent-encoded form, and not at all in the kNone case.
    if (GetParam().exitCode != StandInLauncher::kNone) EXPECT_EQ(launcher.addresses(), QStringList{page.toString(QUrl::FullyEncoded)});
    if (GetParam().opens) {
        EXPECT_TRUE(promptStandIn.calls.isEmpty());
    } else {
        ASSERT_EQ(promptStandIn.calls.size(), 1);
        EXPECT_EQ(promptStandIn.calls.first().text, QStringLiteral("Could not find associated Browser"));
        EXPECT_EQ(promptStandIn.calls.first().title, QStringLiteral("Browser Not Found"));
    }
}

INSTANTIATE_TEST_SUITE_P(Launchers, HelpLauncher, ::testing::ValuesIn(kLauncherCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One row for a launcher that may take its time: exitCode and holdSeconds configure it, and fails
// tells whether the browser message must appear.
struct SlowHelp {
    const char* name;
    int exitCode;
    // How long the launcher keeps running; with 0 the checks made during its run are skipped.
    int holdSeconds;
    bool fails;
};

void PrintTo(const SlowHelp& c, std::ostream* os) { *os << c.name; }

class HelpWhileTheLauncherRuns : public ShellTest, public ::testing::WithParamInterface<SlowHelp> {};

// A launcher waiting for the browser it started never holds up the window: a click made
// meanwhile is answered, and the browser message comes exactly when the launcher fails, however
// late.
TEST_P(HelpWhileTheLauncherRuns, TheWindowAnswersAndTheMessageComesExactlyForFailures)
{
    StandInLauncher launcher(GetParam().exitCode, GetParam().holdSeconds);
    mdi->Load();
    mdi->show();
    mdi->ClickSlider(QStringLiteral("btnEvents"));
    auto* toolBar = mdi->findChild<QToolBar*>(QStringLiteral("bndToolBar"));
    ASSERT_NE(toolBar, nullptr);
    QTest::mouseClick(toolBar->widgetForAction(mdi->commandTool(QStringLiteral("btnHelp"))), Qt::LeftButton);

    // Home, clicked while the launcher runs, is answered at once: the window was frozen for
    // 3 s when it waited for the launcher.
    QTest::mouseClick(toolBar->widgetForAction(mdi->commandTool(QStringLiteral("btnHome"))), Qt::LeftButton);
    flushUnloads();
    EXPECT_EQ(activeForm(), QStringLiteral("frmOverview"));
    if (GetParam().holdSeconds > 0) {
        // The launcher must still be running here. Had the click on Home waited for it, it would
        // have ended by now.
        EXPECT_FALSE(launcher.waitUntilEnded(1, 0)) << "Home was answered only once the launcher had ended";
        // Handles events for up to 30 seconds and goes on as soon as the launcher is seen running.
        // Only then does the empty message list below show that no message comes before the
        // launcher has ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return launcher.running(); }, 30000));
        EXPECT_TRUE(promptStandIn.calls.isEmpty());
    }

    ASSERT_TRUE(launcher.waitUntilEnded());
    if (GetParam().fails) {
        // Compares the whole list, so a second message for the same failure would fail the test as
        // well.
        EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("Could not find associated Browser")});
    } else {
        EXPECT_TRUE(promptStandIn.calls.isEmpty());
    }
}

// The two five-second rows differ only in the exit code, which shows that the message follows the
// launcher's answer and not its duration. The third row covers a failure without any delay.
const SlowHelp kSlowHelp[] = {
    {"SucceedsAfterFiveSeconds", 0, 5, false},
    {"FailsAfterFiveSeconds", 3, 5, true},
    {"FailsAtOnce", 3, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Launchers, HelpWhileTheLauncherRuns, ::testing::ValuesIn(kSlowHelp),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolDispatchTest, HomeUnloadsTheScreenAndShowsTheHomeScreenWithPrintOnly)
{
    mdi->ClickSlider(QStringLiteral("btnEvents"));
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    // Home is clicked again while frmOverview is already up. The two "load frmOverview" entries
    // expected below show that the screen is loaded afresh each time.
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    flushUnloads();
    EXPECT_EQ(activeForm(), QStringLiteral("frmOverview"));
    EXPECT_TRUE(RecordingScreen::log().contains(QStringLiteral("unload frmEvents")));
    EXPECT_EQ(RecordingScreen::log().count(QStringLiteral("load frmOverview")), 2);
    EXPECT_TRUE(mdi->commandTool(QStringLiteral("btnPrint"))->isVisible());
    // These are the four tools frmEvents answers to in the routing table, so they would still be
    // visible if Home kept the previous screen's tools.
    for (const char* hidden : {"btnAdd", "btnDelete", "btnMenu", "btnTimeLine"})
        EXPECT_FALSE(mdi->commandTool(QString::fromLatin1(hidden))->isVisible()) << hidden;
}

// The home screen's print band: "&Upcoming Birthdays" is chosen by its letter U.
TEST_F(ToolDispatchTest, ThePrintBandsBirthdaysItemTakesItsMnemonic)
{
    mdi->Load();
    mdi->show();
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    ASSERT_EQ(activeForm(), QStringLiteral("frmOverview"));
    auto* band = mdi->findChild<QMenu*>(QStringLiteral("subBndPrintOverview"));
    ASSERT_NE(band, nullptr);
    QStringList captions;
    for (QAction* a : band->actions()) captions << a->text();
    // The captions all begin with U, but only the first has the ampersand that makes U its
    // mnemonic. The order is checked too.
    EXPECT_EQ(captions, QStringList({"&Upcoming Birthdays", "Upcoming Anniversaries", "Upcoming Tasks", "Upcoming Holiday Cards"}));
    band->popup(QPoint(0, 0));
    RecordingScreen::log().clear();
    QTest::keyClick(band, Qt::Key_U);
    EXPECT_EQ(RecordingScreen::log(), QStringList({"frmOverview.PrintUpcomingBirthdays(False)"}));
}

TEST_F(ToolDispatchTest, MakersToolOpensTheWebSite)
{
    mdi->HandleToolClick(QStringLiteral("btnBressel"));
    ASSERT_EQ(desktopStandIn.urls.size(), 1);
    // Only the scheme is checked, so the address may change as long as it stays https.
    EXPECT_EQ(desktopStandIn.urls.first().scheme(), QStringLiteral("https"));
}

TEST_F(ToolDispatchTest, AboutShowsTheVersionOverTheScreenShown)
{
    mdi->ClickSlider(QStringLiteral("btnReports"));
    QString version;
    bool okShown = false;
    // Has to be set before the click, as it is the test's way to the dialog. It copies the text
    // and the button's state out, so the checks below do not depend on the dialog still existing.
    onModal = [&](QDialog& d) {
        version = d.findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
        // isHidden looks at the button's own state, whereas isVisible would also be false when the
        // dialog around it is not on screen.
        okShown = !d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isHidden();
    };
    mdi->HandleToolClick(QStringLiteral("btnAbout"));
    EXPECT_EQ(modalDialogs, QStringList({"frmSplash"}));
    EXPECT_EQ(version, QStringLiteral("Version %1.%2.%3").arg(TAVRIN_VERSION_MAJOR).arg(TAVRIN_VERSION_MINOR).arg(TAVRIN_VERSION_PATCH));
    EXPECT_TRUE(okShown);
    EXPECT_EQ(activeForm(), QStringLiteral("frmReports"));
}

TEST_F(ToolDispatchTest, ExitClosesTheWindowAfterThePendingEdits)
{
    // Without this the window would be invisible from the start, and the check after btnExit would
    // prove nothing.
    mdi->show();
    mdi->ClickSlider(QStringLiteral("btnFamilyandFriends"));
    mdi->HandleToolClick(QStringLiteral("btnExit"));
    EXPECT_FALSE(mdi->isVisible());
    // Shows that the screen was asked to commit its edit on the way out.
    EXPECT_TRUE(RecordingScreen::log().contains(QStringLiteral("commit frmGuests")));
}

TEST_F(ToolDispatchTest, ExitIsRefusedWhileTheScreenKeepsItsEdit)
{
    mdi->show();
    mdi->ClickSlider(QStringLiteral("btnFamilyandFriends"));
    // Set only once the screen is open, so that the refusal meets the exit and not the click that
    // opened the screen.
    RecordingScreen::refuseLeaving = true;
    mdi->HandleToolClick(QStringLiteral("btnExit"));
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_EQ(activeForm(), QStringLiteral("frmGuests"));
}

// Neither Load nor a slider click comes first, so both a command and Help have to cope with having
// no active screen.
TEST_F(ToolDispatchTest, NoScreenShownMeansCommandsDoNothing)
{
    mdi->HandleToolClick(QStringLiteral("btnAdd"));
    mdi->HandleToolClick(QStringLiteral("btnHelp"));
    EXPECT_TRUE(RecordingScreen::log().isEmpty());
    EXPECT_TRUE(desktopStandIn.urls.isEmpty());
}

} // namespace
