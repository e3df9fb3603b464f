#include "PdfQueue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tavrin::test {

namespace {

using SteadyClock = std::chrono::steady_clock;

// CTest ends a test program that outlasts its TIMEOUT without a word: the waits end this much
// earlier, so that the test can still tell what it waited for and finish.
constexpr std::chrono::seconds kTestTimeout{TAVRIN_TEST_TIMEOUT};
constexpr std::chrono::seconds kTimeToTell{20};
// Taken as the program starts, where CTest starts counting.
const SteadyClock::time_point kProgramStart = SteadyClock::now();

bool startedByCTest()
{
    QFile parent(QStringLiteral("/proc/%1/comm").arg(getppid()));
    return parent.open(QIODevice::ReadOnly) && parent.readAll().trimmed() == "ctest";
}

// When a wait begun at `start` gives up: shortly before CTest would end the program; run by
// hand, when as long has passed since `start`.
SteadyClock::time_point giveUpAt(SteadyClock::time_point start)
{
    static const bool byCTest = startedByCTest();
    return (byCTest ? kProgramStart : start) + kTestTimeout - kTimeToTell;
}

QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfInfo(const QString& path) { return outputOf(QStringLiteral("pdfinfo"), {path}); }

// Takes a whole file of this turn's job out of the shared folder: the next turn's job of the same
// title gets the same file name, and must neither be read nor removed by a test whose turn ended.
QString takenOut(const QString& landed)
{
    static QTemporaryDir kept(QDir::temp().filePath(QStringLiteral("tavrin-printed-XXXXXX")));
    static int taken = 0;
    // A folder for each file, so it keeps the name the queue gave it.
    const QString folder = kept.filePath(QString::number(++taken));
    const QString own = folder + QLatin1Char('/') + QFileInfo(landed).fileName();
    return QDir().mkpath(folder) && QFile::rename(landed, own) ? own : landed;
}

QStringList takenOut(QStringList files)
{
    for (QString& file : files)
        file = takenOut(file);
    return files;
}

// The jobs the scheduler has not finished, on every queue.
QString pendingJobs() { return outputOf(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed(); }

} // namespace

PdfQueueTurn::PdfQueueTurn() : lock_(QDir::temp().filePath(QStringLiteral("tavrin-pdf-queue.lock")))
{
    lock_.setStaleLockTime(0);   // only a dead holder's lock is taken over
    const SteadyClock::time_point asked = SteadyClock::now();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUpAt(asked) - asked);
    held_ = left.count() > 0 && lock_.tryLock(left);
    began_ = QDateTime::currentDateTime();
    if (!held_) {
        qint64 pid = 0;
        QString host, program;
        lock_.getLockInfo(&pid, &host, &program);
        giveUp(QStringLiteral("the queues' turn, which %1 (process %2) holds").arg(program).arg(pid), asked);
    }
}

QString PdfQueueTurn::folder() { return QDir::home().filePath(QStringLiteral("PDF")); }

QString PdfQueueTurn::filePattern(const QString& title)
{
    // The queue writes a character beyond ASCII as escapes of its bytes, several characters.
    QString pattern;
    for (const QChar c : title.left(40))
        pattern += c.unicode() > 127 ? QLatin1Char('*') : c.isLetterOrNumber() ? c : QLatin1Char('?');
    return pattern + QStringLiteral("*.pdf");
}

QList<PdfQueueTurn::Landed> PdfQueueTurn::wholeFilesSinceTurnBegan(const QString& pattern) const
{
    QList<Landed> whole;
    for (const QFileInfo& file : QDir(folder()).entryInfoList({pattern}, QDir::Files))
        if (file.lastModified() >= began_)
            if (const QString info = pdfInfo(file.filePath()); info.contains(QStringLiteral("Pages:")))
                whole.append({file.filePath(), info});
    return whole;
}

PdfQueueTurn::Landed PdfQueueTurn::waitForJob(const QString& pattern) const
{
    const SteadyClock::time_point start = SteadyClock::now();
    while (held_ && SteadyClock::now() < giveUpAt(start)) {
        if (QList<Landed> whole = wholeFilesSinceTurnBegan(pattern); !whole.isEmpty()) {
            Landed landed = whole.last();
            landed.path = takenOut(landed.path);
            return landed;
        }
        QThread::msleep(300);
    }
    giveUp(QStringLiteral("a file named %1").arg(pattern), start);
    return {};
}

QStringList PdfQueueTurn::waitForFiles(int count) const
{
    const SteadyClock::time_point start = SteadyClock::now();
    QStringList whole;
    int quiet = 0;   // looks in a row with nothing new and no job left
    while (held_ && SteadyClock::now() < giveUpAt(start)) {
        QThread::msleep(300);
        QStringList now;
        for (const Landed& file : wholeFilesSinceTurnBegan(QStringLiteral("*.pdf")))
            now << file.path;
        quiet = now == whole && pendingJobs().isEmpty() ? quiet + 1 : 0;
        whole = now;
        if (now.size() >= count || quiet >= 10)
            return takenOut(whole);
    }
    giveUp(QStringLiteral("%1 files").arg(count), start);
    return takenOut(whole);
}

void PdfQueueTurn::giveUp(const QString& waitedFor, std::chrono::steady_clock::time_point start) const
{
    QStringList come;
    for (const QFileInfo& file : QDir(folder()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time))
        if (file.lastModified() >= began_)
            come << file.fileName();
    const QString jobs = pendingJobs();
    const auto waited = std::chrono::duration_cast<std::chrono::seconds>(SteadyClock::now() - start);
    const auto ran = std::chrono::duration_cast<std::chrono::seconds>(SteadyClock::now() - kProgramStart);
    ADD_FAILURE() << "Gave up waiting for " << waitedFor.toStdString() << " after " << waited.count()
                  << " s; the test program has run " << ran.count() << " s, CTest gives it " << kTestTimeout.count()
                  << " s.\nThe queues hold (lpstat -o): "
                  << (jobs.isEmpty() ? "no job" : jobs.toStdString()) << "\nWritten to " << folder().toStdString()
                  << " since the turn began: " << (come.isEmpty() ? "nothing" : come.join(", ").toStdString());
}

int KeepingPrinting::submitPdf(const QString& printer, const QString& pdf, const PrintJobOptions& options, QString* error)
{
    lastOptions_ = options;
    QFile::remove(keepAs_);
    QFile::copy(pdf, keepAs_);
    return real_.submitPdf(printer, pdf, options, error);
}

} // namespace tavrin::test
