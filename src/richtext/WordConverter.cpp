/*
 * Runs LibreOffice as a child process to convert one document, with a time limit and a way to
 * cancel. convert() is the blocking way: it starts a WordConversion, waits for it and returns the
 * path made. A caller with an event loop calls start() and listens for finished(). Exit, failed
 * start, time-out and cancel all lead to end(), where the first call settles the result and later
 * ones do nothing. Success is judged by whether the expected file exists, not by the exit code.
 */
#include "WordConverter.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace tavrin {

namespace {

// Folders made for LibreOffice carry the program's process number, so that what a run that was
// killed left behind can be told from a running program's.
const QString kProfilePrefix = QStringLiteral("tavrin-soffice-");
const QString kWorkPrefix = QStringLiteral("tavrin-word-");

// The process number stands right after the prefix, as in tavrin-word-4711-Ab3dEf, because
// removeLeftovers() reads it there; QTemporaryDir fills in the X's.
QString ownFolderTemplate(const QString& prefix)
{
    return QDir::tempPath() + u'/' + prefix + QString::number(::getpid()) + QStringLiteral("-XXXXXX");
}

// One LibreOffice profile for the whole run: a fresh one costs seconds to set up.
QString profileUrl()
{
    static QTemporaryDir profile(ownFolderTemplate(kProfilePrefix));
    return QUrl::fromLocalFile(profile.path()).toString();
}

} // namespace

QString WordConverter::sofficePath()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString WordConverter::workFolderTemplate() { return ownFolderTemplate(kWorkPrefix); }

void WordConverter::removeLeftovers()
{
    const QDir temp(QDir::tempPath());
    const QStringList folders = temp.entryList({kProfilePrefix + u'*', kWorkPrefix + u'*'}, QDir::Dirs | QDir::Hidden);
    for (const QString& name : folders) {
        // For tavrin-word-4711-Ab3dEf the rest is 4711-Ab3dEf, whose first section gives 4711.
        const QString rest = name.mid(name.startsWith(kProfilePrefix) ? kProfilePrefix.size() : kWorkPrefix.size());
        bool number = false;
        const qlonglong pid = rest.section(u'-', 0, 0).toLongLong(&number);
        // kill() takes zero and negative numbers for process groups, so they are skipped before
        // the probe. Its signal 0 only asks whether the process exists, and ESRCH is the one
        // answer that means it is gone.
        if (!number || pid <= 0 || pid == ::getpid())
            continue;
        // Only a run that is gone: a program still running keeps its folders.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        QDir(temp.filePath(name)).removeRecursively();
    }
}

QString WordConverter::missingMessage()
{
    return QStringLiteral("Word files need LibreOffice, which was not found: the program \"soffice\" is not "
                          "installed or not on the path.");
}

QString WordConverter::convert(const QString& source, const QString& filter, const QString& outputFolder,
                               QString* error, int timeoutMs)
{
    WordConversion conversion(source, filter, outputFolder, timeoutMs);
    conversion.start();
    conversion.waitForFinished();
    if (error && conversion.made().isEmpty())
        *error = conversion.error();
    return conversion.made();
}

WordConversion::WordConversion(const QString& source, const QString& filter, const QString& outputFolder,
                               int timeoutMs)
    : source_(source), filter_(filter), outputFolder_(outputFolder), timeoutMs_(timeoutMs),
      scratch_(WordConverter::workFolderTemplate())
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // LibreOffice's own temporary files go into a folder of the conversion's, which goes with
    // it, also when LibreOffice was killed before it could tidy up.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (scratch_.isValid())
        environment.insert(QStringLiteral("TMPDIR"), scratch_.path());
    process_.setProcessEnvironment(environment);
    // A group of its own: soffice is a script whose LibreOffice runs as a grandchild, and
    // ending the conversion ends them all.
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(&process_, &QProcess::finished, this, [this] {
        if (!QFileInfo::exists(expected_))
            end(QStringLiteral("LibreOffice could not convert the file: ") +
                QString::fromLocal8Bit(process_.readAll()).trimmed());
        else
            end({});
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError failure) {
        if (failure == QProcess::FailedToStart)
            end(QStringLiteral("LibreOffice could not be started: ") + process_.errorString());
    });
}

WordConversion::~WordConversion()
{
    if (!finished_) {
        // Disconnected first, since killAll() waits for the exit and the handler would otherwise
        // call end() on an object being destroyed.
        process_.disconnect(this);
        killAll();
    }
}

void WordConversion::start()
{
    const QString soffice = WordConverter::sofficePath();
    if (soffice.isEmpty())
        return end(WordConverter::missingMessage());
    // With the filter "doc:MS Word 97" the extension is doc, so plan.v2.docx is expected as
    // plan.v2.doc: only the last suffix is replaced.
    const QString extension = filter_.section(u':', 0, 0);
    expected_ = QDir(outputFolder_).filePath(QFileInfo(source_).completeBaseName() + u'.' + extension);
    // A file left from an earlier run would otherwise pass for this one's result.
    QFile::remove(expected_);
    // This timer fires only in a running event loop; waitForFinished() keeps a limit of its own
    // for callers without one.
    QTimer::singleShot(timeoutMs_, this, [this] {
        if (finished_)
            return;
        // Otherwise the exit caused by the kill would reach end() first, with the wrong message.
        process_.disconnect(this);
        killAll();
        end(QStringLiteral("LibreOffice did not finish converting the file in time."));
    });
    process_.start(soffice, {QStringLiteral("-env:UserInstallation=") + profileUrl(), QStringLiteral("--headless"),
                             QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                             QStringLiteral("--convert-to"), filter_, QStringLiteral("--outdir"), outputFolder_,
                             source_});
}

void WordConversion::waitForFinished()
{
    if (finished_)
        return;
    if (process_.waitForStarted() && !process_.waitForFinished(timeoutMs_) && !finished_) {
        process_.disconnect(this);
        killAll();
        end(QStringLiteral("LibreOffice did not finish converting the file in time."));
    }
}

void WordConversion::cancel()
{
    if (finished_)
        return;
    cancelled_ = true;
    process_.disconnect(this);
    killAll();
    // A partly written output must not stay behind.
    QFile::remove(expected_);
    end(QStringLiteral("The conversion was cancelled."));
}

// The negative process number signals the whole group; the wait, of five seconds at most, then
// lets QProcess collect the child.
void WordConversion::killAll()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    ::kill(-pid_t(process_.processId()), SIGKILL);
    process_.kill();
    process_.waitForFinished(5000);
}

void WordConversion::end(const QString& error)
{
    if (finished_)
        return;
    // Set before the signal goes out, so a slot that calls cancel() or waitForFinished() returns
    // at once.
    finished_ = true;
    error_ = error;
    made_ = error.isEmpty() ? expected_ : QString();
    emit finished();
}

} // namespace tavrin
