#include "ChildRun.h"

#include "Watchdog.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tavrin;

namespace {

// What the child gives back, and a child that crashes or keeps busy, which ends only itself.
TEST(ChildRun, GivesBackWhatTheChildWrote)
{
    const QByteArray big(300000, 'x');   // more than a pipe holds at once
    EXPECT_EQ(runInChild([&] { return big; }, 5000), std::optional<QByteArray>(big));
    EXPECT_EQ(runInChild([] { return QByteArray(); }, 5000), std::optional<QByteArray>(QByteArray()));
}

TEST(ChildRun, ACrashingChildGivesNothing)
{
    EXPECT_EQ(runInChild(
                  [] {
                      std::raise(SIGSEGV);
                      return QByteArray("never");
                  },
                  5000),
              std::nullopt);
}

TEST(ChildRun, AChildPastItsTimeLimitIsStopped)
{
    const test::Watchdog hang(std::chrono::seconds(30), "a child past its time limit");
    EXPECT_EQ(runInChild(
                  [] {
                      for (;;)
                          ::pause();
                      return QByteArray();
                  },
                  300),
              std::nullopt);
}

// The reader program, found beside this test program as beside Tavrin, run afresh for each call.
TEST(ChildRun, TheReaderAnswersInItsModeAndRefusesAnyOther)
{
    EXPECT_EQ(runReader(QStringLiteral("html"), QByteArray("not a request"), 30000), std::optional<QByteArray>(QByteArray()));
    EXPECT_EQ(runReader(QStringLiteral("no such mode"), QByteArray(), 30000), std::nullopt);
}

TEST(ChildRun, AReaderPastItsTimeLimitIsStopped)
{
    const test::Watchdog hang(std::chrono::seconds(30), "a reader past its time limit");
    EXPECT_EQ(runReader(QStringLiteral("html"), QByteArray(), 1), std::nullopt);
}

} // namespace
