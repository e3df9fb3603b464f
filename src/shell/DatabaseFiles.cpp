/*
 * File operations that backup and restore are built from. A WorkingFile reserves a hidden, locked
 * name, compactInto fills it, and replace renames it over the final file. The name format made by
 * workingName is what removeLeftovers later searches for, so the two must change together. The
 * only shared state is the replacement hook for tests.
 */
#include "DatabaseFiles.h"
#include "CDBConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tavrin::DatabaseFiles {

namespace {
std::function<bool(const QString&, const QString&)>& replaceHook()
{
    static std::function<bool(const QString&, const QString&)> hook;
    return hook;
}
} // namespace

bool isPresent(const QString& path)
{
    const QFileInfo fi(path);
    return fi.isFile() && !fi.fileName().startsWith(QLatin1Char('.'));
}

void makeWritable(const QString& path)
{
    const QFile::Permissions p = QFile::permissions(path);
    if (!(p & QFile::WriteOwner)) QFile::setPermissions(path, p | QFile::WriteOwner | QFile::WriteUser);
}

// Links and relative parts are resolved for files that exist. A missing file has no canonical
// path, so its cleaned absolute path is compared instead: /d/x/../t.bak equals /d/t.bak.
bool samePath(const QString& a, const QString& b)
{
    auto canonical = [](const QString& p) {
        const QFileInfo fi(p);
        const QString c = fi.canonicalFilePath();
        return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
    };
    return canonical(a) == canonical(b);
}

void compactInto(const QString& source, const QString& target)
{
    CDBConnection cnn = CDBConnection::onFile(source, true);
    // The path is bound as a parameter, so quotes in a file name need no escaping.
    cnn.execute(QStringLiteral("VACUUM INTO ?"), {target});
    cnn.Close();
}

// Both names must be on the same file system, since rename does not copy. The error text is set
// only on failure, and a null pointer means the caller does not want it.
bool replace(const QString& from, const QString& to, QString* error)
{
    if (replaceHook()) {
        if (replaceHook()(from, to)) return true;
        if (error) *error = QStringLiteral("The file %1 could not be replaced.").arg(to);
        return false;
    }
    // rename(2) swaps the name over in one step; the old file stays until it succeeds.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    if (error) *error = QStringLiteral("%1: %2").arg(to, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

QString workingName(const QString& folder, const QString& stem)
{
    return QDir(folder).filePath(QStringLiteral(".%1-%2.tmp").arg(stem, QUuid::createUuid().toString(QUuid::Id128)));
}

// The lock's name is built from path_, so path_ must stay declared before lock_.
WorkingFile::WorkingFile(const QString& folder, const QString& stem)
    : path_(workingName(folder, stem)), lock_(path_ + QStringLiteral(".lock"))
{
    lock_.setStaleLockTime(0);   // only a dead holder makes it stale, however long the writing takes
    lock_.tryLock(0);            // a folder that cannot take the lock cannot take the file either
}

// Runs while lock_ is still held, so no other process can take these files for leftovers during
// the removal.
WorkingFile::~WorkingFile() { removeWithJournal(path_); }

void WorkingFile::removeLeftovers(const QString& folder, const QString& stem)
{
    const QDir dir(folder);
    const QRegularExpression name(QStringLiteral("^(\\.%1-[0-9a-f]+\\.tmp)").arg(QRegularExpression::escape(stem)));
    // A file, its journals and its lock all reduce to one base name, so a set handles each writer
    // once, even when only a journal or the lock remains.
    QSet<QString> bases;
    for (const QString& entry : dir.entryList({QStringLiteral(".%1-*").arg(stem)}, QDir::Files | QDir::Hidden | QDir::System))
        if (const auto match = name.match(entry); match.hasMatch()) bases.insert(dir.filePath(match.captured(1)));
    for (const QString& base : bases) {
        // Getting the lock proves the writer is gone. It is held during the removal and released
        // at the end of each pass.
        QLockFile writer(base + QStringLiteral(".lock"));
        writer.setStaleLockTime(0);
        if (!writer.tryLock(0)) continue;   // still being written
        removeWithJournal(base);
    }
}

void removeWithJournal(const QString& path)
{
    // The empty suffix stands for the file itself. Missing files are no error.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
}

bool settle(const QString& databasePath)
{
    // Leaving WAL mode needs the only connection, which makes it a test for "nobody else".
    CDBConnection cnn = CDBConnection::onFile(databasePath);
    const QString mode = cnn.scalar(QStringLiteral("PRAGMA journal_mode=DELETE")).toString();
    cnn.Close();
    return mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0;
}

bool hasOpenLog(const QString& databasePath)
{
    const QFileInfo wal(databasePath + QStringLiteral("-wal"));
    return wal.exists() && wal.size() > 0;
}

// Accepts a folder or a file, existing or not, and measures at the nearest existing folder above
// it. Part kilobytes are dropped: 2047 bytes count as 1 KB.
qint64 freeSpaceKB(const QString& path)
{
    QFileInfo fi(path);
    QString folder = fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder) break;
        folder = parent;
    }
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady()) return -1;
    return storage.bytesAvailable() / 1024;
}

void setReplaceHookForTests(std::function<bool(const QString&, const QString&)> hook) { replaceHook() = std::move(hook); }

} // namespace tavrin::DatabaseFiles
