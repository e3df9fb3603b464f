/*
 * Checks that of several SingleInstance objects sharing a key and a settings folder, one claims
 * the run and a later one is refused while the holder is asked to come forward. Objects in one
 * process play the parts of separate program starts.
 */
#include "SingleInstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <atomic>
#include <barrier>
#include <gtest/gtest.h>
#include <thread>

using namespace tavrin;

namespace {

// A random id for each call keeps a test from meeting a claim held under the key of another test
// or of a parallel run.
QString newKey() { return QStringLiteral("tavrin-test-") + QUuid::createUuid().toString(QUuid::Id128); }

class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir settings;
};

TEST_F(SingleInstanceTest, SecondStartAsksTheFirstToComeForwardAndEnds)
{
    const QString key = newKey();
    SingleInstance first(key, settings.path());
    ASSERT_TRUE(first.claim());
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    SingleInstance second(key, settings.path());
    EXPECT_FALSE(second.claim());
    // wait() runs the event loop for up to two seconds and counts signals that arrive during it,
    // so the request has to come through the loop.
    EXPECT_TRUE(raised.wait(2000));
}

TEST_F(SingleInstanceTest, SocketLeftByACrashedRunDoesNotStopTheStart)
{
    const QString key = newKey();
    {
        SingleInstance crashed(key, settings.path());
        ASSERT_TRUE(crashed.claim());
    }
    SingleInstance next(key, settings.path());
    EXPECT_TRUE(next.claim());
}

// Two copies started at the same instant: exactly one of them runs, every time.
TEST_F(SingleInstanceTest, TwoStartsAtOnceLeaveExactlyOneRunning)
{
    // A race can pass by luck, so it is repeated, each time with a new key.
    for (int trial = 0; trial < 25; ++trial) {
        const QString key = newKey();
        std::atomic<int> running = 0;
        // ready releases both threads into claim() together. Without done, the winner could be
        // destroyed before the other had tried, and running could reach 2.
        std::barrier ready(2), done(2);
        auto start = [&] {
            SingleInstance copy(key, settings.path());
            ready.arrive_and_wait();
            if (copy.claim()) ++running;
            done.arrive_and_wait();   // both stay up until both have claimed
        };
        std::thread a(start), b(start);
        a.join();
        b.join();
        EXPECT_EQ(running.load(), 1) << "trial " << trial;
    }
}

TEST_F(SingleInstanceTest, AnUnwritableLockFolderStillLetsTheFirstStartRun)
{
    SingleInstance only(newKey(), QStringLiteral("/proc/no-such-folder"));
    EXPECT_TRUE(only.claim());
}

} // namespace
