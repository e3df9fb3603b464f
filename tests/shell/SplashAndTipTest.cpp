/*
 * Drives the splash window, its About form and the tip window through their real widgets, found by
 * object name, and checks what the user would see. The tip cases also read back the start-up
 * setting that the check box writes.
 */
#include "Settings.h"
#include "TestEnvironment.h"
#include "frmSplash.h"
#include "frmTip.h"
#include "TavrinVersion.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace tavrin;
using tavrin::test::TavrinTest;

namespace {

// The parameter is the key to press. It has a value in the TEST_P case, so the TEST_F cases on
// this class must not call GetParam().
class SplashTest : public TavrinTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(SplashTest, AboutBoxClosesOnTheKey)
{
    frmSplash about;
    about.setAbout(true);
    about.show();
    ASSERT_TRUE(about.isVisible());
    QTest::keyClick(&about, GetParam());
    EXPECT_FALSE(about.isVisible());
}

// The key's own text, such as Return or Esc, becomes the test name. Names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(EnterAndEsc, SplashTest, ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape),
                         [](const auto& info) { return QKeySequence(info.param).toString().toStdString(); });

TEST_F(SplashTest, SplashHasNoOkButtonAndTheAboutBoxHasOne)
{
    frmSplash splash;
    splash.setAbout(false);
    // isHidden() is asked because neither window is shown here: isVisible() would be false for
    // both buttons.
    EXPECT_TRUE(splash.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isHidden());
    frmSplash about;
    about.setAbout(true);
    EXPECT_FALSE(about.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isHidden());
}

TEST_F(SplashTest, VersionIsMajorMinorRevisionWithoutLeadingZeros)
{
    frmSplash splash;
    const QString expected = QStringLiteral("Version %1.%2.%3")
                                 .arg(QString::number(TAVRIN_VERSION_MAJOR), QString::number(TAVRIN_VERSION_MINOR),
                                      QString::number(TAVRIN_VERSION_PATCH));
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), expected);
    // Pins the number itself, so this literal has to change together with the version macros. The
    // parts 1, 0 and 16 give 1.0.16, while the database stores its version as 1.00.16.
    EXPECT_EQ(expected, QStringLiteral("Version 1.0.16"));
}

class TipTest : public TavrinTest {};

TEST_F(TipTest, NextTipCyclesThroughAllSixAndBackToTheFirst)
{
    frmTip tip;
    auto* next = tip.findChild<QPushButton*>(QStringLiteral("cmdNextTip"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->text(), QStringLiteral("&Next Tip"));
    // The tip shown first may be any of the six, so the test works from whichever it gets.
    // Starting at 104, the clicks could give 105, 106, 101, 102, 103, 104: the last equals the
    // first, and sorted they are the full set, so none repeats.
    const int first = tip.currentTipId();
    ASSERT_GE(first, 101);
    ASSERT_LE(first, 106);
    QList<int> seen;
    for (int i = 0; i < 6; ++i) {
        next->click();
        seen.append(tip.currentTipId());
    }
    EXPECT_EQ(seen.last(), first);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, QList<int>({101, 102, 103, 104, 105, 106}));
}

TEST_F(TipTest, AfterTheLastTipComesTheFirst)
{
    frmTip tip;
    while (tip.currentTipId() != 106) tip.PickTip(true);
    // One step on from 106 wraps to 101, which is the first entry of tipsOfTheDay(); the second
    // member of that entry is the text shown.
    tip.PickTip(true);
    EXPECT_EQ(tip.currentTipId(), 101);
    EXPECT_EQ(tip.currentTipText(), tipsOfTheDay().first().second);
}

// The Invite screen's tick invites one guest, and the tip says so.
TEST_F(TipTest, TheInviteTipSaysWhatATickDoes)
{
    frmTip tip;
    while (tip.currentTipId() != 103) tip.PickTip(true);
    // Reads the label and not the tip table, so the check covers what is on screen.
    const QString shown = tip.findChild<QLabel*>(QStringLiteral("lblTipText"))->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("On the Invite screen each tick invites one guest"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("whole household")));
}

TEST_F(TipTest, CheckBoxDecidesWhetherTipsShowAtTheNextStart)
{
    // Stored as 0 first, so that the 1 read after construction shows that opening the tip window
    // itself turns the setting on.
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    frmTip tip;
    EXPECT_EQ(Settings::value(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup")), QStringLiteral("1"));
    auto* box = tip.findChild<QCheckBox*>(QStringLiteral("chkLoadTipsAtStartup"));
    // Each click is stored at once, without closing the window: the value goes from 1 to 0 and
    // back to 1.
    box->click();
    EXPECT_EQ(Settings::value(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup")), QStringLiteral("0"));
    box->click();
    EXPECT_EQ(Settings::value(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup")), QStringLiteral("1"));
}

} // namespace
