/*
 * Puts a shell script named xdg-open alone on the PATH and learns what the program did from two
 * files the script writes beside itself. One file collects process ids and the other addresses, a
 * line for each launch, and the query methods read them afresh on each call. Waiting combines both
 * facts: enough launches noted, and none of their processes left.
 */
#include "StandInLauncher.h"
#include "Desktop.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <signal.h>

namespace tavrin::test {

namespace {
const QString kNoted = QStringLiteral("/addresses");
const QString kStarted = QStringLiteral("/started");
}

StandInLauncher::StandInLauncher(int exitCode, int holdSeconds)
    : oldPath_(qgetenv("PATH")), exists_(exitCode != kNone)
{
    if (exitCode != kNone) {
        QFile script(folder_.path() + QStringLiteral("/xdg-open"));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // Shell built-ins and full paths only: the PATH leads nowhere else.
        const QString hold = holdSeconds > 0 ? QStringLiteral("/bin/sleep %1\n").arg(holdSeconds) : QString();
        // The script finds its own folder from $0 and notes its process id before the address, so
        // a launch can be counted before its address is there. The first `arg` call fills %1 and
        // %2 together; the next two fill %3 and %4.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$$\" >> \"${0%/*}%4\"\n"
                                    "printf '%s\\n' \"$1\" >> \"${0%/*}%1\"\n%2exit %3\n")
                         .arg(kNoted, hold)
                         .arg(exitCode)
                         .arg(kStarted)
                         .toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    qputenv("PATH", QFile::encodeName(folder_.path()));
    setDesktop(nullptr);
}

StandInLauncher::~StandInLauncher() { qputenv("PATH", oldPath_); }

QStringList StandInLauncher::addresses() const
{
    QFile noted(folder_.path() + kNoted);
    if (!noted.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(noted.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QList<int> StandInLauncher::started() const
{
    QFile noted(folder_.path() + kStarted);
    if (!noted.open(QIODevice::ReadOnly)) return {};
    QList<int> pids;
    for (const QByteArray& pid : noted.readAll().split('\n'))
        if (!pid.isEmpty()) pids.append(pid.toInt());
    return pids;
}

bool StandInLauncher::running() const
{
    // A launcher that ended but was not yet reaped by the program still counts.
    const QList<int> pids = started();
    // Signal 0 delivers nothing and only tests whether the process exists.
    return std::any_of(pids.begin(), pids.end(), [](int pid) { return ::kill(pid, 0) == 0; });
}

bool StandInLauncher::waitUntilEnded(int launches, int withinMs) const
{
    if (!exists_) return true;
    // The event loop runs between checks, which lets the program reap its launchers. Checking the
    // count first matters, as nothing is running before the first launch either.
    return QTest::qWaitFor([&] { return started().size() >= launches && !running(); }, withinMs);
}

} // namespace tavrin::test
