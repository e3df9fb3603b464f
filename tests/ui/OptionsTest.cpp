/*
 * Tests two places where the user changes settings: the View Options dialog and the Options
 * screen. The dialog keeps changes in its controls until OK, while the screen writes at each
 * click, so the tests compare what the controls show with what Settings holds afterwards. Button
 * handlers are mostly called directly, and the browse tests queue their replies in promptStandIn
 * before the call that uses them up. The data folder is followed through the text box, the stored
 * setting and the application context.
 */
#include "AppContext.h"
#include "ScreenRegistry.h"
#include "Settings.h"
#include "TestEnvironment.h"
#include "UiScreens.h"
#include "frmOptions.h"
#include "frmViewOptions.h"
#include "ParamNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace tavrin;

namespace {

const QString kOptions = QStringLiteral("Options");

// The marker default tells a key that was never written from one stored as "0" or as empty text.
QString stored(const QString& key) { return Settings::value(kOptions, key, QStringLiteral("<absent>")); }

// One row holds the event type given to the dialog, the two setting keys it must use and the texts
// it must show.
struct ViewOptionsMode {
    long eventType;
    const char* sortKey;
    const char* hideKey;
    const char* label;
    const char* item0;
    const char* item1;
    const char* hideCaption;
};

// GoogleTest finds this overload by argument type and uses it in failure messages; without it the
// row would be printed as raw bytes.
inline void PrintTo(const ViewOptionsMode& m, std::ostream* os) { *os << "event type " << m.eventType << ' ' << m.sortKey; }

class ViewOptionsTest : public test::TavrinTest, public ::testing::WithParamInterface<ViewOptionsMode> {};

TEST_P(ViewOptionsTest, FirstUseShowsDefaultsAndOkWritesZeroes)
{
    const ViewOptionsMode& m = GetParam();
    frmViewOptions dialog(m.eventType);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("View Options"));
    EXPECT_EQ(dialog.lblSortBy->text(), QString::fromLatin1(m.label));
    ASSERT_EQ(dialog.cboSortBy->count(), 2);
    EXPECT_EQ(dialog.cboSortBy->itemText(0), QString::fromLatin1(m.item0));
    EXPECT_EQ(dialog.cboSortBy->itemText(1), QString::fromLatin1(m.item1));
    EXPECT_EQ(dialog.chkHide->text(), QString::fromLatin1(m.hideCaption));
    EXPECT_EQ(dialog.cboSortBy->currentIndex(), 0);
    EXPECT_FALSE(dialog.chkHide->isChecked());

    // The handler is called directly, without showing the dialog; result() then tells OK from
    // cancel.
    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.result());
    // OK writes the defaults too: both keys go from absent to "0" although no control was touched.
    EXPECT_EQ(stored(QString::fromLatin1(m.sortKey)), QStringLiteral("0"));
    EXPECT_EQ(stored(QString::fromLatin1(m.hideKey)), QStringLiteral("0"));
}

TEST_P(ViewOptionsTest, CheckedAndSecondOrderWriteMinusOneAndOneAndReopenShowsThem)
{
    const ViewOptionsMode& m = GetParam();
    {
        // The block destroys the first dialog before the second is built, so the state seen in the
        // second one has to come from Settings.
        frmViewOptions dialog(m.eventType);
        dialog.chkHide->setChecked(true);
        dialog.cboSortBy->setCurrentIndex(1);
        dialog.cmdOK_Click();
    }
    EXPECT_EQ(stored(QString::fromLatin1(m.sortKey)), QStringLiteral("1"));
    // A ticked box is stored as "-1" here, whereas the Options screen stores "1" for ticked.
    EXPECT_EQ(stored(QString::fromLatin1(m.hideKey)), QStringLiteral("-1"));
    frmViewOptions again(m.eventType);
    EXPECT_TRUE(again.chkHide->isChecked());
    EXPECT_EQ(again.cboSortBy->currentIndex(), 1);
}

TEST_P(ViewOptionsTest, CancelAndCloseWriteNothing)
{
    const ViewOptionsMode& m = GetParam();
    {
        frmViewOptions dialog(m.eventType);
        dialog.chkHide->setChecked(true);
        dialog.cboSortBy->setCurrentIndex(1);
        dialog.cmdCancel_Click();
        EXPECT_FALSE(dialog.result());
    }
    {
        // Closing the window must count as a cancel: the result stays false and the changed
        // controls are dropped.
        frmViewOptions dialog(m.eventType);
        dialog.chkHide->setChecked(true);
        dialog.show();
        dialog.close();
        EXPECT_FALSE(dialog.result());
    }
    // The marker proves that the keys were not written at all; a written default would show up as
    // "0".
    EXPECT_EQ(stored(QString::fromLatin1(m.sortKey)), QStringLiteral("<absent>"));
    EXPECT_EQ(stored(QString::fromLatin1(m.hideKey)), QStringLiteral("<absent>"));
}

// Event types 2 and 0 share the party keys and texts, while 1 has its own holiday set.
INSTANTIATE_TEST_SUITE_P(Modes, ViewOptionsTest,
                         ::testing::Values(ViewOptionsMode{2, "SortEvents", "HidePastEvents", "Sort Parties by:",
                                                           "Date - Party Name", "Party Name - Date", "Hide Past Parties:"},
                                           ViewOptionsMode{1, "SortHolidays", "HidePastHolidays", "Sort Holidays by:",
                                                           "Date - Holiday Name", "Holiday Name - Date",
                                                           "Hide Past Holidays:"},
                                           ViewOptionsMode{0, "SortEvents", "HidePastEvents", "Sort Parties by:",
                                                           "Date - Party Name", "Party Name - Date",
                                                           "Hide Past Parties:"}),
                         [](const auto& info) {
                             // Rows 2 and 0 have the same sort key, so the event type goes into
                             // the name to keep them apart; GoogleTest needs distinct names within
                             // a suite.
                             return test::caseName("eventType" + std::to_string(info.param.eventType) + ' ' + info.param.sortKey,
                                                   info.index);
                         });

class ViewOptionsKeys : public test::TavrinTest {};

TEST_F(ViewOptionsKeys, HolidayDialogLeavesPartySettingsAlone)
{
    // Both values differ from the "0" that OK writes for untouched controls, so a write to the
    // wrong keys would be noticed.
    Settings::setValue(kOptions, QStringLiteral("SortEvents"), QStringLiteral("1"));
    Settings::setValue(kOptions, QStringLiteral("HidePastEvents"), QStringLiteral("-1"));
    frmViewOptions dialog(1);
    dialog.cmdOK_Click();
    EXPECT_EQ(stored(QStringLiteral("SortEvents")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("HidePastEvents")), QStringLiteral("-1"));
    EXPECT_EQ(stored(QStringLiteral("SortHolidays")), QStringLiteral("0"));
}

TEST_F(ViewOptionsKeys, StrayStoredValuesFallBackToFirstItemAndUnchecked)
{
    // The combo has two items, so 7 is out of range and item 0 is chosen; "yes" is not the stored
    // form of ticked and leaves the box clear.
    Settings::setValue(kOptions, QStringLiteral("SortEvents"), QStringLiteral("7"));
    Settings::setValue(kOptions, QStringLiteral("HidePastEvents"), QStringLiteral("yes"));
    frmViewOptions dialog(2);
    EXPECT_EQ(dialog.cboSortBy->currentIndex(), 0);
    EXPECT_FALSE(dialog.chkHide->isChecked());
}

class OptionsScreenTest : public test::TavrinTest {};

TEST_F(OptionsScreenTest, MissingSettingsLoadTickedAndAreStoredAsOne)
{
    frmOptions screen;
    EXPECT_EQ(screen.lblHeader->text(), QStringLiteral(" Options"));
    EXPECT_EQ(screen.chkOptions[1]->text(), QStringLiteral("Prompt to backup data when exiting Tavrin"));
    EXPECT_TRUE(screen.chkOptions[0]->isChecked());
    EXPECT_TRUE(screen.chkOptions[1]->isChecked());
    // Nothing has been clicked yet: building the screen is enough to store "1" for a missing
    // setting.
    EXPECT_EQ(stored(QStringLiteral("Show Tips at Startup")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("Prompt for Backup")), QStringLiteral("1"));
    EXPECT_EQ(screen.txtPath->text(), dataFolder());
}

TEST_F(OptionsScreenTest, ClicksWriteAtOnce)
{
    frmOptions screen;
    screen.show();
    // QTest clicks the centre by default, which on a wide check box can lie beyond the box and its
    // text, where a click does nothing. Four pixels from the left edge lands on the box itself.
    QTest::mouseClick(screen.chkOptions[1], Qt::LeftButton, {}, QPoint(4, screen.chkOptions[1]->height() / 2));
    EXPECT_EQ(stored(QStringLiteral("Prompt for Backup")), QStringLiteral("0"));
    QTest::mouseClick(screen.chkOptions[0], Qt::LeftButton, {}, QPoint(4, screen.chkOptions[0]->height() / 2));
    EXPECT_EQ(stored(QStringLiteral("Show Tips at Startup")), QStringLiteral("0"));
    // A second click on the same box must bring back "1", which shows that the handler follows the
    // box's state in both directions.
    QTest::mouseClick(screen.chkOptions[0], Qt::LeftButton, {}, QPoint(4, screen.chkOptions[0]->height() / 2));
    EXPECT_EQ(stored(QStringLiteral("Show Tips at Startup")), QStringLiteral("1"));
}

TEST_F(OptionsScreenTest, UntickedSettingLoadsUnticked)
{
    // The ticked default is for an absent key; a stored "0" must survive loading unchanged.
    Settings::setValue(kOptions, QStringLiteral("Prompt for Backup"), QStringLiteral("0"));
    frmOptions screen;
    EXPECT_FALSE(screen.chkOptions[1]->isChecked());
    EXPECT_EQ(stored(QStringLiteral("Prompt for Backup")), QStringLiteral("0"));
}

TEST_F(OptionsScreenTest, BrowseMakesTheChosenFilesFolderTheDataFolder)
{
    QTemporaryDir other;
    const QString file = other.path() + QStringLiteral("/TavrinDB.db");
    // The chosen file has to exist, or browsing would lead to the not-found question. The copy
    // lies in a temporary folder that is removed with its QTemporaryDir.
    ASSERT_TRUE(QFile::copy(databaseFile(), file));
    frmOptions screen;
    promptStandIn.paths.enqueue(file);
    screen.cmdBrowse_Click();

    ASSERT_EQ(promptStandIn.calls.size(), 1);
    const auto& dialog = promptStandIn.calls[0].file;
    EXPECT_EQ(dialog.title, QStringLiteral("Tavrin Database location"));
    EXPECT_EQ(dialog.fileName, QStringLiteral("TavrinDB.db"));
    EXPECT_EQ(dialog.directory, dataFolder());
    // The file name is cut off: the folder alone reaches the text box, the stored DataPath and the
    // running context, and all three must agree.
    EXPECT_EQ(screen.txtPath->text(), other.path());
    EXPECT_EQ(stored(QStringLiteral("DataPath")), other.path());
    EXPECT_EQ(context().AppDataPath(), other.path());
}

TEST_F(OptionsScreenTest, NotFoundAsksAgainThenNoEndsTheProgram)
{
    frmOptions screen;
    // The request to end the program is a signal, so the test can count it and carry on running.
    QSignalSpy ended(&screen, &frmOptions::endProgramRequested);
    const QString missing = dataFolder() + QStringLiteral("/sub/Nothing.db");
    // Paths and answers wait in separate queues. The click uses them in turn: missing file, Yes,
    // missing file again, No.
    promptStandIn.paths.enqueue(missing);
    promptStandIn.answers.enqueue(Yes);
    promptStandIn.paths.enqueue(missing);
    promptStandIn.answers.enqueue(No);
    screen.cmdBrowse_Click();

    const QString question = QStringLiteral(" The Tavrin database was not found at the following location: \r\n\r\n") +
                             dataFolder() + QStringLiteral("/sub") +
                             QStringLiteral("\r\n\r\nWould you like to try to locate the Tavrin database again?  "
                                            "If you select no, the application will exit.");
    // The calls are recorded in order: 0 is the file dialog, 1 the question, 2 the second file
    // dialog and 3 the second question.
    ASSERT_EQ(promptStandIn.calls.size(), 4);
    EXPECT_EQ(promptStandIn.calls[1].text, question);
    EXPECT_EQ(promptStandIn.calls[1].icon, MsgIcon::Critical);
    EXPECT_EQ(promptStandIn.calls[1].buttons, int(YesNo));
    EXPECT_EQ(promptStandIn.calls[2].file.fileName, QStringLiteral("TavrinDB.db"));
    // The second dialog starts again in the current data folder, not in the /sub folder where the
    // search failed.
    EXPECT_EQ(promptStandIn.calls[2].file.directory, dataFolder());
    EXPECT_EQ(ended.count(), 1);
    // Failed attempts must leave the stored folder as it was, even when the program is about to
    // end.
    EXPECT_EQ(stored(QStringLiteral("DataPath")), dataFolder());
}

TEST_F(OptionsScreenTest, CancelLeavesDataFolder)
{
    frmOptions screen;
    // No path is queued, which stands for a cancelled file dialog: one call is recorded and no
    // question follows.
    screen.cmdBrowse_Click();
    EXPECT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(context().AppDataPath(), dataFolder());
}

TEST_F(OptionsScreenTest, RegisteredForTheShell)
{
    // Registration has to come before create(), which looks the screen up by its name; the
    // unique_ptr then owns the result.
    registerUiScreens();
    std::unique_ptr<Screen> screen(ScreenRegistry::create(QStringLiteral("frmOptions")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->formName(), QStringLiteral("frmOptions"));
}

} // namespace
