/*
 * Checks how the main window swaps screens: which screen a slider tool loads, which command tools
 * it shows, enables and labels, and what it hands to the screen. A table drives the same check for
 * each slider tool, and single tests cover refusals, groups, unknown names and ending the program.
 * Recording screens write load, commit, unload and property entries to one static log, so the
 * order of a switch can be compared as a list of strings. Old screens are deleted later, so a test
 * that expects an unload entry must call flushUnloads() first.
 */
#include "ShellFixture.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The command tools that change with the screen. All ten are checked for each row, so one missing
// from a row's visible list must be hidden, not merely left unchecked.
const QStringList kMaskedTools = {"btnAdd",        "btnDelete",      "btnEMail", "btnInternet", "btnDetail",
                                  "btnInviteAll", "btnUnInviteAll", "btnMenu",  "btnTimeLine", "btnPrint"};
const QStringList kAlwaysShown = {"btnBressel", "btnHome", "btnHelp", "btnExit"};

// One row of the table: a slider tool and the state expected of the window after it is clicked.
struct SwitchCase {
    const char* slider;
    const char* form;
    QStringList visible;
    QList<QPair<QString, QString>> tooltips;   // on a fresh window, the tools not set keep their design tooltip
    // The state of btnAdd after the switch, whether it is visible or not. btnTableAssignments
    // shows it greyed: listed as visible, but false here.
    bool addEnabled;
    // Names of the properties handed to the screen, in the order they are set.
    QStringList properties;
};

// GoogleTest finds this by its name and argument type and prints the slider name for a failing
// row, in place of the raw bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.slider; }

const QString kDate = QStringLiteral("MM/dd/yyyy");

class SwitchingTest : public ShellTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchingTest, SliderToolShowsItsScreenWithItsCommandTools)
{
    const SwitchCase& c = GetParam();
    // Greyed beforehand, so that an enabled btnAdd can only come from the switch. DisableTool()
    // also makes a tool visible, so the switch has to hide btnAdd again for rows that leave it
    // out.
    mdi->DisableTool(QStringLiteral("btnAdd"));
    mdi->sliderTool(QString::fromLatin1(c.slider))->click();

    EXPECT_EQ(activeForm(), QString::fromLatin1(c.form));
    // The command tools are QActions, whose visible flag does not depend on the window, so this
    // works although the window has not been shown.
    for (const QString& tool : kMaskedTools)
        EXPECT_EQ(mdi->commandTool(tool)->isVisible(), c.visible.contains(tool)) << tool.toStdString();
    for (const QString& tool : kAlwaysShown) EXPECT_TRUE(mdi->commandTool(tool)->isVisible()) << tool.toStdString();
    for (const auto& [tool, text] : c.tooltips) EXPECT_EQ(mdi->commandTool(tool)->toolTip(), text) << tool.toStdString();
    EXPECT_EQ(mdi->commandTool(QStringLiteral("btnAdd"))->isEnabled(), c.addEnabled);
    EXPECT_EQ(mdi->selectedSliderTool(), QString::fromLatin1(c.slider));

    QStringList handedOver;
    // Cuts the property name out of the log entry: "frmCheckLists.DateFormat=value" becomes
    // "DateFormat=value" after the first dot, then "DateFormat". Entries without an equals sign,
    // such as "load frmCheckLists", are skipped.
    for (const QString& entry : RecordingScreen::log())
        if (entry.contains(QLatin1Char('='))) handedOver.append(entry.section(QLatin1Char('.'), 1).section(QLatin1Char('='), 0, 0));
    EXPECT_EQ(handedOver, c.properties);
}

const QStringList kNone;

// Each row gives the slider, form, visible tools, tooltips, btnAdd state and properties. An empty
// tooltip list compares nothing, even where tools are visible, as for btnOccasions. The slider
// names serve as test names, so they must stay alphanumeric and unique.
INSTANTIATE_TEST_SUITE_P(
    EverySliderTool, SwitchingTest,
    ::testing::Values(
        SwitchCase{"btnFamilyandFriends", "frmGuests", {"btnAdd", "btnDelete", "btnEMail"},
                   {{"btnAdd", "Add Family or Friends"}, {"btnDelete", "Delete Family or Friends"}, {"btnEMail", "Send an E-Mail"}},
                   true, kNone},
        SwitchCase{"btnBusinesses", "frmBusinesses", {"btnAdd", "btnDelete", "btnEMail", "btnInternet"},
                   {{"btnAdd", "Add a Business"}, {"btnDelete", "Delete a Business"}, {"btnEMail", "Send an E-Mail"}}, true, kNone},
        SwitchCase{"btnEvents", "frmEvents", {"btnAdd", "btnDelete", "btnMenu", "btnTimeLine"},
                   {{"btnAdd", "Add an Party"}, {"btnDelete", "Delete an Party"}, {"btnMenu", "Edit the Menu"},
                    {"btnTimeLine", "Edit the Time Line for the Party"}},
                   true, {"DateFormat", "TimeFormat"}},
        SwitchCase{"btnInvite", "frmInvite", {"btnInviteAll", "btnUnInviteAll"},
                   {{"btnInviteAll", "Invite all"}, {"btnUnInviteAll", "Uninvite All"}}, false, kNone},
        SwitchCase{"btnRSVPs", "frmRSVPs", {"btnMenu", "btnTimeLine"},
                   {{"btnMenu", "Menu Selections"}, {"btnTimeLine", "Party Time Line"}}, false, {"DateFormat", "TimeFormat"}},
        SwitchCase{"btnTableAssignments", "frmTablesAssign", {"btnAdd", "btnDelete"},
                   {{"btnAdd", "Add a Table"}, {"btnDelete", "Delete a Table"}}, false, kNone},
        SwitchCase{"btnFinances", "frmMasterBudget", {"btnAdd", "btnDelete"},
                   {{"btnAdd", "Add a Category"}, {"btnDelete", "Delete a Category"}}, true, kNone},
        SwitchCase{"btnWeddingPros", "frmWedPros", {"btnAdd", "btnDelete", "btnEMail", "btnDetail", "btnInternet"},
                   {{"btnAdd", "Add a Party Professional"}, {"btnDelete", "Delete a Party Professional"},
                    {"btnEMail", "E-Mail a Party Professional"}, {"btnDetail", "Edit Quote Details"},
                    {"btnInternet", "Visit WEB site"}},
                   false, kNone},
        SwitchCase{"btnGiftsReceived", "frmGifts", {}, {}, false, kNone},
        SwitchCase{"btnGiftsGiven", "frmGiftsGiven", {"btnAdd", "btnDelete"},
                   {{"btnAdd", "Add a Thank You Gift"}, {"btnDelete", "Delete a Thank You Gift"}}, false, kNone},
        SwitchCase{"btnCalendar", "frmMonthlyCalendar", {"btnPrint"}, {}, false, kNone},
        SwitchCase{"btnCheckLists", "frmCheckLists", {"btnAdd", "btnDelete", "btnPrint"},
                   {{"btnAdd", "Add a Checklist or an Item to a Checklist"},
                    {"btnDelete", "Delete a Checklist or an Item from a Checklist"}},
                   false, {"DateFormat", "TimeFormat", "GridTimeFormat"}},
        SwitchCase{"btnCardManagement", "frmCardManager", {"btnPrint"}, {}, false, kNone},
        SwitchCase{"btnOccasions", "frmCards", {"btnAdd", "btnDelete", "btnInternet"}, {}, false, kNone},
        SwitchCase{"btnReports", "frmReports", {"btnPrint"}, {{"btnPrint", "Print Report"}}, false, kNone},
        SwitchCase{"btnEnvelopes", "frmEnvelopes", {"btnAdd", "btnDelete", "btnInviteAll", "btnUnInviteAll", "btnPrint"},
                   {{"btnAdd", "Add Envelope Name"}, {"btnDelete", "Delete Envelope Name"}, {"btnInviteAll", "Select all"},
                    {"btnUnInviteAll", "De-Select All"}, {"btnPrint", "Print Envelopes"}},
                   false, kNone},
        SwitchCase{"btnLabels", "frmLabels", {"btnAdd", "btnDelete", "btnInviteAll", "btnUnInviteAll", "btnPrint"},
                   {{"btnAdd", "Add Label name"}, {"btnDelete", "Delete Label Name"}, {"btnInviteAll", "Select All"},
                    {"btnUnInviteAll", "De-Select All"}, {"btnPrint", "Print Labels"}},
                   false, kNone},
        SwitchCase{"btnStationery", "frmStationery", {"btnAdd", "btnDelete", "btnPrint"},
                   {{"btnAdd", "Add Stationery"}, {"btnDelete", "Delete Stationery"}, {"btnPrint", "Print Stationery"}}, false,
                   kNone},
        SwitchCase{"btnBackupAndRestore", "frmBackupAndRestore", {}, {}, false, kNone},
        SwitchCase{"btnOptions", "frmOptions", {}, {}, false, kNone},
        SwitchCase{"btnImport", "frmImport", {}, {}, false, kNone}),
    [](const auto& info) { return std::string(info.param.slider); });

class ScreenSwitchTest : public ShellTest {};

TEST_F(ScreenSwitchTest, ScreensGetTheContextFormatsBeforeShowing)
{
    mdi->ClickSlider(QStringLiteral("btnCheckLists"));
    const QStringList expected = {
        "load frmCheckLists", "frmCheckLists.DateFormat=" + mdi->context().DateFormat(),
        "frmCheckLists.TimeFormat=" + mdi->context().TimeFormat(),
        "frmCheckLists.GridTimeFormat=" + mdi->context().GridTimeFormat()};
    // The whole log is compared, so this also fixes the order of the three formats and shows that
    // a first switch has no old screen to commit or unload.
    EXPECT_EQ(RecordingScreen::log(), expected);
}

TEST_F(ScreenSwitchTest, SwitchingUnloadsTheScreenShownAfterItsPendingEdits)
{
    mdi->ClickSlider(QStringLiteral("btnFamilyandFriends"));
    // The same tool again still counts as a full switch, with a new screen object.
    mdi->ClickSlider(QStringLiteral("btnFamilyandFriends"));
    flushUnloads();
    // The old screen commits before the new one loads, while it can still refuse. Its unload entry
    // comes last because its deletion is queued; without flushUnloads() that entry would be
    // missing.
    EXPECT_EQ(RecordingScreen::log(), QStringList({"load frmGuests", "commit frmGuests", "load frmGuests", "unload frmGuests"}));
    EXPECT_EQ(activeForm(), QStringLiteral("frmGuests"));
}

TEST_F(ScreenSwitchTest, ARefusedCommitKeepsTheScreen)
{
    mdi->ClickSlider(QStringLiteral("btnFamilyandFriends"));
    // Makes the recording screen refuse to be left. The flag is static and is set back by SetUp of
    // the next test.
    RecordingScreen::refuseLeaving = true;
    // Clicks the tool itself, as a user would, to check that the slider's selection stays with the
    // screen that refused to go.
    mdi->sliderTool(QStringLiteral("btnBusinesses"))->click();
    EXPECT_EQ(activeForm(), QStringLiteral("frmGuests"));
    EXPECT_EQ(mdi->selectedSliderTool(), QStringLiteral("btnFamilyandFriends"));
}

TEST_F(ScreenSwitchTest, TooltipsNotSetByAScreenKeepThePreviousScreensText)
{
    mdi->ClickSlider(QStringLiteral("btnFamilyandFriends"));
    mdi->ClickSlider(QStringLiteral("btnOccasions"));
    EXPECT_TRUE(mdi->commandTool(QStringLiteral("btnAdd"))->isVisible());
    EXPECT_TRUE(mdi->commandTool(QStringLiteral("btnDelete"))->isVisible());
    EXPECT_TRUE(mdi->commandTool(QStringLiteral("btnInternet"))->isVisible());
    EXPECT_FALSE(mdi->commandTool(QStringLiteral("btnEMail"))->isVisible());
    // btnOccasions sets which tools are visible but no tooltips, so btnAdd still has the text from
    // frmGuests. A tooltip on such a screen therefore depends on the screen visited before it.
    EXPECT_EQ(mdi->commandTool(QStringLiteral("btnAdd"))->toolTip(), QStringLiteral("Add Family or Friends"));
}

TEST_F(ScreenSwitchTest, DisablingAHiddenToolShowsItGreyed)
{
    mdi->ClickSlider(QStringLiteral("btnGiftsReceived"));
    QAction* del = mdi->commandTool(QStringLiteral("btnDelete"));
    // The gifts screen hides all the changing tools. This has to hold first, or the visible state
    // below would prove nothing about DisableTool().
    ASSERT_FALSE(del->isVisible());
    mdi->DisableTool(QStringLiteral("btnDelete"));
    EXPECT_TRUE(del->isVisible());
    EXPECT_FALSE(del->isEnabled());
    mdi->EnableTool(QStringLiteral("btnDelete"));
    EXPECT_TRUE(del->isEnabled());
}

TEST_F(ScreenSwitchTest, ToolNameWithoutAScreenUnloadsTheScreenAndShowsNone)
{
    mdi->ClickSlider(QStringLiteral("btnFamilyandFriends"));
    mdi->ClickSlider(QStringLiteral("btnNoSuchTool"));
    EXPECT_EQ(mdi->activeScreen(), nullptr);
    // A null override cursor means that any wait cursor set during the switch was taken off again,
    // also on this path where no screen is loaded. One left behind would cover the whole
    // application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ScreenSwitchTest, OpeningAGroupShowsItsFirstScreen)
{
    // The position in the list is the group number: 0 opens frmGuests and 5 opens
    // frmBackupAndRestore.
    const QStringList firstScreens = {"frmGuests", "frmEvents", "frmMonthlyCalendar", "frmCardManager", "frmReports",
                                      "frmBackupAndRestore"};
    for (int band = 0; band < firstScreens.size(); ++band) {
        mdi->ChangeChildBand(band);
        EXPECT_EQ(mdi->openChildBand(), band);
        EXPECT_EQ(activeForm(), firstScreens.at(band));
    }
}

TEST_F(ScreenSwitchTest, ChangeChildBandSwitchesEvenWhenTheGroupIsAlreadyOpen)
{
    mdi->ChangeChildBand(5);
    mdi->ClickSlider(QStringLiteral("btnOptions"));
    // Group 5 is already open but shows frmOptions, so the call must go back to the group's first
    // screen.
    mdi->ChangeChildBand(5);
    EXPECT_EQ(activeForm(), QStringLiteral("frmBackupAndRestore"));
    mdi->ChangeChildBand(5);
    // One load for each of the three calls, including the last, made while that very screen was
    // showing.
    EXPECT_EQ(RecordingScreen::log().count(QStringLiteral("load frmBackupAndRestore")), 3);
    EXPECT_EQ(mdi->selectedSliderTool(), QStringLiteral("btnBackupAndRestore"));
}

TEST_F(ScreenSwitchTest, AScreenCanEndTheProgramAtOnce)
{
    // Takes the place of the recording screen for this form. It must be registered before the
    // click, since the screen is made when the slider asks for it.
    ScreenRegistry::add(QStringLiteral("frmOptions"), [] { return new EndingScreen(QStringLiteral("frmOptions")); });
    mdi->show();
    mdi->ClickSlider(QStringLiteral("btnOptions"));
    // Loading the screen must not end the program by itself; the request below does.
    ASSERT_FALSE(mdi->endedAtOnce());
    // The cast holds because the factory registered above made the active screen.
    static_cast<EndingScreen*>(mdi->activeScreen())->askToEnd();
    EXPECT_TRUE(mdi->endedAtOnce());
    EXPECT_FALSE(mdi->isVisible());
}

TEST_F(ScreenSwitchTest, LoadCaptionsAreTheLongFormsAndUnknownScreensGetAPlaceholder)
{
    // With no factories left, the home screen loaded by Load() has to be a placeholder. It still
    // reports the form name it stands in for and carries a header label.
    ScreenRegistry::clear();
    mdi->Load();
    EXPECT_EQ(mdi->sliderTool(QStringLiteral("btnInvite"))->text(), QStringLiteral("Invite\nFamily and Friends\nto Parties"));
    EXPECT_EQ(mdi->sliderTool(QStringLiteral("btnWeddingPros"))->text(), QStringLiteral("Party Vendors"));
    EXPECT_EQ(mdi->sliderTool(QStringLiteral("btnOccasions"))->text(), QStringLiteral("Holiday Card\nOccasions"));
    EXPECT_EQ(mdi->sliderTool(QStringLiteral("btnCardManagement"))->text(), QStringLiteral("Holiday Card\nManagement"));
    ASSERT_NE(mdi->activeScreen(), nullptr);
    EXPECT_EQ(activeForm(), QStringLiteral("frmOverview"));
    auto* banner = mdi->activeScreen()->findChild<QLabel*>(QStringLiteral("lblHeader"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->text(), QStringLiteral("Home"));
}

} // namespace
