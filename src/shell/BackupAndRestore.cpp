/*
 * Backs up the database into one compacted file and restores it from such a file. Both directions
 * refuse unsuitable paths first, write the new file under a temporary name in the folder where it
 * will end up, and only then rename it into place, so a failure on the way leaves the old file
 * standing. A restore works on its own copy of the chosen file and checks that before the live
 * database is touched. Failures reach the caller as BackupError, with database errors turned into
 * that type.
 */
#include "BackupAndRestore.h"
#include "AppContext.h"
#include "CDBConnection.h"
#include "DatabaseFiles.h"
#include "SchemaTables.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>
#include <QStorageInfo>
#include <cmath>

namespace tavrin {

namespace {
const QString kNotATavrinDatabase = QStringLiteral("The file is not a Tavrin database.  Unable to restore this file.");
// Stems consist of letters only, because isWorkingFile recognises hidden working files by a
// pattern that allows nothing else before the hyphen.
constexpr const char* kBackupStem = "TavrinBackup";
constexpr const char* kRestoreStem = "TavrinRestore";

// A copy of the file the user chose, with its write-ahead log if one lies beside it, so that
// it can be read wherever it lies (read-only media too) and nothing is ever written beside it.
void stageCopy(const QString& source, const QString& copy)
{
    if (!QFile::copy(source, copy))
        throw BackupError(QStringLiteral("The file %1 could not be copied to the data folder %2.")
                              .arg(source, QFileInfo(copy).absolutePath()));
    // QFile::copy carries the permissions over, so a copy of a read-only file would be read-only
    // too.
    DatabaseFiles::makeWritable(copy);
    const QString log = source + QStringLiteral("-wal");
    if (QFileInfo(log).isFile() && QFile::copy(log, copy + QStringLiteral("-wal")))
        DatabaseFiles::makeWritable(copy + QStringLiteral("-wal"));
}

// The target's folder may not exist yet, so this climbs to the nearest one that does. The climb
// ends at the root, whose parent is itself.
QString fileSystemRoot(const QString& path)
{
    QFileInfo fi(path);
    QString folder = fi.absolutePath();
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder) folder = QFileInfo(folder).absolutePath();
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.rootPath() : folder;
}
} // namespace

BackupAndRestore::BackupAndRestore(AppContext& context) : freeSpaceKB(DatabaseFiles::freeSpaceKB), context_(context) {}

QString BackupAndRestore::databaseFile() const { return context_.DatabaseFile(); }

QString BackupAndRestore::defaultBackupFile() const
{
    return context_.AppDataPath() + QLatin1Char('/') + QFileInfo(context_.DBName()).completeBaseName() + QStringLiteral(".bak");
}

// 2560 bytes are 2.5 KB and give 2, while 3584 bytes are 3.5 KB and give 4.
qint64 BackupAndRestore::neededKB(qint64 bytes) { return qint64(std::nearbyint(double(bytes) / 1024.0)); }

SpaceCheck BackupAndRestore::checkSpace(const QString& target) const
{
    SpaceCheck check;
    check.freeKB = freeSpaceKB(target);
    check.needKB = neededKB(QFileInfo(databaseFile()).size()) + kJournalAllowanceKB;
    // An unknown figure (-1) lets the backup go ahead. Otherwise a database of 1,024,000 bytes
    // needs 1000 + 64 = 1064 KB, so 1064 KB free is enough and 1063 is not.
    check.enough = check.freeKB == -1 || check.freeKB >= check.needKB;
    if (!check.enough) {
        const QLocale locale;
        check.text = QStringLiteral("There is not enough disk space available to backup your database on drive %1 (%2 KB free)."
                                    "You need %3 KB of disk space to backup your data. ")
                         .arg(fileSystemRoot(target), locale.toString(check.freeKB), locale.toString(check.needKB));
    }
    return check;
}

bool BackupAndRestore::isTheDatabase(const QString& path) const { return DatabaseFiles::samePath(path, databaseFile()); }

// The files the program writes on its own: a backup onto one, or a restore from one, would
// have the program delete or replace it under the user.
bool BackupAndRestore::isWorkingFile(const QString& path) const
{
    // The pattern has no end anchor, so the journals and the lock file beside a hidden working
    // file match as well. The 32 hex digits are the form workingName gives its names.
    static const QRegularExpression hidden(QStringLiteral("^\\.[A-Za-z]+-[0-9a-f]{32}\\.tmp"));
    if (hidden.match(QFileInfo(path).fileName()).hasMatch()) return true;
    // In the data folder: the restore's and earlier start-ups' working copies, and the
    // journals SQLite keeps beside them and beside the database.
    const QString folder = context_.AppDataPath() + QLatin1Char('/');
    const QStringList copies{QString::fromLatin1(kRestoreWorkingCopy), QStringLiteral("temp.db")};
    QStringList names = copies;
    // Three base names with three journal suffixes each, plus the two working copies themselves,
    // make eleven names to compare.
    for (const QString& file : copies + QStringList{QFileInfo(databaseFile()).fileName()})
        for (const char* journal : {"-journal", "-wal", "-shm"}) names << file + QLatin1String(journal);
    for (const QString& name : names)
        if (DatabaseFiles::samePath(path, folder + name)) return true;
    return false;
}

void BackupAndRestore::checkBackupTarget(const QString& target) const
{
    if (isTheDatabase(target))
        throw BackupError(QStringLiteral("The Tavrin database itself cannot be the backup file.  Please choose another file name."));
    if (isWorkingFile(target))
        throw BackupError(QStringLiteral("The file %1 is a working file of Tavrin.  Please choose another file name.").arg(target));
}

// Checks come before any writing, and the working copy lies in the target's own folder because a
// rename cannot cross file systems. On every way out the WorkingFile object deletes what is left
// under the temporary name; after a successful rename nothing is there.
void BackupAndRestore::backup(const QString& target)
{
    checkBackupTarget(target);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir()) throw BackupError(QStringLiteral("Path not found: %1").arg(folder));
    if (!QFileInfo(folder).isWritable())
        throw BackupError(QStringLiteral("The file %1 cannot be written: its folder is read-only.").arg(target));
    DatabaseFiles::WorkingFile::removeLeftovers(folder, QLatin1String(kBackupStem));
    const DatabaseFiles::WorkingFile working(folder, QLatin1String(kBackupStem));
    try {
        DatabaseFiles::compactInto(databaseFile(), working.path());
    } catch (const DbError& e) {
        // The user knows the file by the name they chose, not by the working copy's.
        throw BackupError(QStringLiteral("%1: %2").arg(target, QString(e.text).replace(working.path(), target)));
    }
    QString error;
    if (!DatabaseFiles::replace(working.path(), target, &error)) throw BackupError(error);
}

// Runs on the staged copy. An empty DBInfo gives an empty name and is refused. Both accepted names
// pass here, and restore then writes the current one into its working copy.
void BackupAndRestore::checkIsTavrinDatabase(const QString& copy)
{
    try {
        CDBConnection cnn = CDBConnection::onFile(copy);
        const auto row = cnn.selectOne(QStringLiteral("SELECT DatabaseName, DatabaseVersion FROM DBInfo"));
        const QString name = row ? row->value(0).toString() : QString();
        if (name != QLatin1String("Tavrin") && name != QLatin1String("Orvella!")) throw BackupError(kNotATavrinDatabase);
        // The name alone is not enough: every table the program reads must be there.
        QSet<QString> tables;
        // Both sides are lower-cased because SQLite treats table names without regard to case.
        for (const QSqlRecord& table : cnn.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            tables.insert(table.value(0).toString().toLower());
        for (const char* needed : kSchemaTables)
            if (!tables.contains(QString::fromLatin1(needed).toLower())) throw BackupError(kNotATavrinDatabase);
    } catch (const DbError&) {
        // Not SQLite, or no DBInfo table: either way not ours.
        throw BackupError(kNotATavrinDatabase);
    }
}

// The order matters: stage and check the file, build the complete working copy, close the
// program's own connections, make sure nobody else has the database open, then swap. Until the
// rename the live database keeps its contents, so a refusal at any earlier step costs the user
// nothing.
void BackupAndRestore::restore(const QString& source)
{
    if (!QFileInfo(source).isFile()) throw BackupError(QStringLiteral("File not found: %1").arg(source));
    if (isTheDatabase(source))
        throw BackupError(QStringLiteral("The Tavrin database cannot be restored from itself.  Please choose a backup file."));
    if (isWorkingFile(source))
        throw BackupError(QStringLiteral("The file %1 is a working file of Tavrin.  Please choose a backup file.").arg(source));

    const QString folder = context_.AppDataPath();
    DatabaseFiles::WorkingFile::removeLeftovers(folder, QLatin1String(kRestoreStem));
    const DatabaseFiles::WorkingFile staged(folder, QLatin1String(kRestoreStem));
    stageCopy(source, staged.path());
    checkIsTavrinDatabase(staged.path());

    const QString database = databaseFile();
    const QString working = folder + QLatin1Char('/') + QLatin1String(kRestoreWorkingCopy);
    // VACUUM INTO fails on a target that already has content, so a copy left by an interrupted
    // restore has to go first.
    QFile::remove(working);
    try {
        DatabaseFiles::compactInto(staged.path(), working);
        // The name goes into the copy; the user's backup file is left as it is.
        CDBConnection copy = CDBConnection::onFile(working);
        copy.execute(QStringLiteral("UPDATE DBInfo SET DatabaseName = 'Tavrin'"));
        // The rename moves one file only, so no change may remain in a write-ahead log beside it.
        copy.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        copy.Close();
    } catch (const DbError& e) {
        QFile::remove(working);
        throw BackupError(e.text);
    }

    // Must come before settle, which needs to be the only connection; one of the program's own
    // would look like another program.
    CDBConnection::closeAllOn(database);
    bool alone = false;
    try {
        // With no database file there is nothing to settle and nobody to disturb, so a restore can
        // also bring back a missing database.
        alone = !QFile::exists(database) || DatabaseFiles::settle(database);
    } catch (const DbError&) {
        alone = false;
    }
    QString error;
    // Two failures share the exit below: a database in use gets this text, and a failed rename
    // leaves its own text in error.
    if (!alone) error = QStringLiteral("The Tavrin database is in use by another program.  Close it and try again.");
    else if (!DatabaseFiles::replace(working, database, &error)) alone = false;
    if (!alone) {
        QFile::remove(working);
        throw BackupError(error);
    }
    // Ids remembered from the replaced database may not fit the restored one. A failed restore
    // never gets here, so the cache stays valid for the unchanged database.
    context_.forgetCachedIds();
}

} // namespace tavrin
