/*
 * Reruns the current test in a copy of its own program, in a temporary folder that `furnish` fills
 * before the start. The test must look for `marker` in its environment to know that it is the
 * copy; otherwise each copy would start another.
 */
#include "ProgramCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin::test {

void runCurrentTestInACopy(const char* marker, const std::function<void(const QString& folder)>& furnish)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // A failed ASSERT only leaves this function, so the calling test carries on after it.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    furnish(folder.path());
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(marker), QStringLiteral("1"));
    // The copy runs this one test: a shard of the suite this process runs in would hold none.
    for (const char* sharding : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        environment.remove(QLatin1String(sharding));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(copy, {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(test->test_suite_name()),
                                                                 QLatin1String(test->name()))});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    // The exit code is also 0 when the filter matches no test or the test is skipped, so the
    // summary must show one passed.
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace tavrin::test
