#include "SingleInstance.h"

#include <QSignalSpy>
#include <QUuid>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(SingleInstanceTest, SecondStartAsksTheFirstToComeForwardAndEnds)
{
    const QString key = QStringLiteral("tavrin-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(key);
    ASSERT_TRUE(first.claim());
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    SingleInstance second(key);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(raised.wait(2000));
}

TEST(SingleInstanceTest, SocketLeftByACrashedRunDoesNotStopTheStart)
{
    const QString key = QStringLiteral("tavrin-test-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        SingleInstance crashed(key);
        ASSERT_TRUE(crashed.claim());
    }
    SingleInstance next(key);
    EXPECT_TRUE(next.claim());
}
