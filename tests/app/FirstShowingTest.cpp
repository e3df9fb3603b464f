/*
 * Takes the program from start-up to its main window on generated databases, then clicks through
 * the side bar and checks that a screen is active after each click. One window serves all the
 * clicks of a case, so each screen opens on top of what the earlier ones left behind. Settings and
 * database share a folder of their own, which has to be in place before StartUp runs.
 */
#include "AllScreens.h"
#include "DatabaseGenerator.h"
#include "ScreenRegistry.h"
#include "ScreenTestKit.h"
#include "Settings.h"
#include "ShellTables.h"
#include "StartUp.h"
#include "TestEnvironment.h"
#include "frmMDI.h"

#include <QDir>
#include <QTest>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A database of a few households, its grids with few rows: the main window's first showing on
// it, at the sizes users' screens give it.
struct Showing {
    int households;
    quint32 seed;
    QSize size;
};

class FirstShowingTest : public TavrinTest, public ::testing::WithParamInterface<Showing> {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        registerAllScreens();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the screens registered last go first, while the base fixture
        // still stands.
        ScreenRegistry::clear();
        TavrinTest::TearDown();
    }
};

TEST_P(FirstShowingTest, OpensOnEveryScreenOfTheSideBar)
{
    const Showing& s = GetParam();
    const QString folder = QDir(dataFolder()).filePath(QStringLiteral("generated"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Comes before setValue, which would otherwise write to whichever settings file was in use
    // until then.
    Settings::useFile(folder + QStringLiteral("/settings.ini"));
    context().setAppDataPath(folder);
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    generateDatabase(folder, s.households, s.seed);
    StartUp firstStart(context());
    firstStart.splashWaitMs = 0;
    ASSERT_TRUE(firstStart.run(nullptr)) << promptStandIn.lastText().toStdString();
    frmMDI window;
    window.Load();
    window.setGeometry(QRect(QPoint(0, 0), s.size));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Asks for the size again once the window is exposed, in case showing it changed the size set
    // before.
    window.resize(s.size);
    activateWindowOf(&window);
    for (const shell::SliderGroup& group : shell::sliderGroups())
        for (const shell::SliderTool& tool : group.tools) {
        window.ClickSlider(tool.name);
        // Runs the event loop briefly, so that work the click has queued happens before the check
        // and the next click.
        QTest::qWait(20);
        EXPECT_NE(window.activeScreen(), nullptr) << tool.name.toStdString();
    }
}

// Measured against the first case, the second changes only the window size, the third only the
// seed, the fourth and sixth only the households (12 and 300), and the fifth both seed and
// households.
INSTANTIATE_TEST_SUITE_P(FewHouseholds, FirstShowingTest,
                         ::testing::Values(Showing{40, 98, {1024, 768}}, Showing{40, 98, {1920, 1080}}, Showing{40, 7, {1024, 768}},
                                           Showing{12, 98, {1024, 768}}, Showing{3, 5, {1024, 768}}, Showing{300, 98, {1024, 768}}));

} // namespace
