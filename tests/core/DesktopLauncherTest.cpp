#include "DesktopLauncher.h"
#include "StandInLauncher.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::test::StandInLauncher;

namespace {

// The launcher may run as long as the browser it started: the program never waits for it, and
// hears of a failure whenever it comes.
struct SlowLauncher {
    const char* name;
    int exitCode;
    int holdSeconds;
    bool fails;
};

void PrintTo(const SlowLauncher& c, std::ostream* os) { *os << c.name; }

class DesktopLauncherTest : public ::testing::TestWithParam<SlowLauncher> {};

TEST_P(DesktopLauncherTest, ReturnsAtOnceAndReportsExactlyTheFailuresWhenTheLauncherEnds)
{
    StandInLauncher launcher(GetParam().exitCode, GetParam().holdSeconds);
    const QUrl page(QStringLiteral("https://example.org/plans"));
    int failures = 0;
    openWithLauncher(page, [&] { ++failures; }, 1000);
    if (GetParam().holdSeconds > 0)
        EXPECT_FALSE(launcher.waitUntilEnded(1, 0)) << "returned only once the held launcher had ended";
    if (GetParam().exitCode == StandInLauncher::kNone) {
        EXPECT_EQ(failures, 1);
        return;
    }
    EXPECT_EQ(failures, 0);   // nothing is known before the launcher ends
    ASSERT_TRUE(launcher.waitUntilEnded());
    EXPECT_EQ(failures, GetParam().fails ? 1 : 0);
    EXPECT_EQ(launcher.addresses(), QStringList{page.toString()});
    // The busy cursor goes with the launcher, or after its bound when the launcher runs on.
    EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() == nullptr; }, 30000));
}

const SlowLauncher kSlowLaunchers[] = {
    {"SucceedsAfterFiveSeconds", 0, 5, false},
    {"FailsAfterFiveSeconds", 3, 5, true},
    {"FailsAtOnce", 3, 0, true},
    {"SucceedsAtOnce", 0, 0, false},
    {"IsMissing", StandInLauncher::kNone, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Launchers, DesktopLauncherTest, ::testing::ValuesIn(kSlowLaunchers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
