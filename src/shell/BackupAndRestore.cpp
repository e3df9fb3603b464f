#include "BackupAndRestore.h"
#include "AppContext.h"
#include "CDBConnection.h"
#include "DatabaseFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <cmath>

namespace tavrin {

namespace {
const QString kNotATavrinDatabase = QStringLiteral("The file is not a Tavrin database.  Unable to restore this file.");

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

qint64 BackupAndRestore::neededKB(qint64 bytes) { return qint64(std::nearbyint(double(bytes) / 1024.0)); }

SpaceCheck BackupAndRestore::checkSpace(const QString& target) const
{
    SpaceCheck check;
    check.freeKB = freeSpaceKB(target);
    check.needKB = neededKB(QFileInfo(databaseFile()).size());
    check.enough = check.freeKB == -1 || check.freeKB >= check.needKB;
    if (!check.enough) {
        const QLocale locale;
        check.text = QStringLiteral("There is not enough disk space available to backup your database on drive %1 (%2 KB free)."
                                    "You need %3 KB of disk space to backup your data. ")
                         .arg(fileSystemRoot(target), locale.toString(check.freeKB), locale.toString(check.needKB));
    }
    return check;
}

void BackupAndRestore::refuseTheDatabaseItself(const QString& path, const QString& text) const
{
    if (DatabaseFiles::samePath(path, databaseFile())) throw BackupError(text);
}

void BackupAndRestore::backup(const QString& target)
{
    refuseTheDatabaseItself(target, QStringLiteral("The Tavrin database itself cannot be the backup file.  "
                                                   "Please choose another file name."));
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir()) throw BackupError(QStringLiteral("Path not found: %1").arg(folder));
    const QString working = DatabaseFiles::workingName(folder, QStringLiteral("TavrinBackup"));
    try {
        DatabaseFiles::compactInto(databaseFile(), working);
    } catch (const DbError& e) {
        QFile::remove(working);
        throw BackupError(e.text);
    }
    QString error;
    if (!DatabaseFiles::replace(working, target, &error)) {
        QFile::remove(working);
        throw BackupError(error);
    }
}

void BackupAndRestore::checkIsTavrinDatabase(const QString& source) const
{
    try {
        CDBConnection cnn = CDBConnection::onFile(source, true);
        const auto row = cnn.selectOne(QStringLiteral("SELECT DatabaseName, DatabaseVersion FROM DBInfo"));
        const QString name = row ? row->value(0).toString() : QString();
        if (name != QLatin1String("Tavrin") && name != QLatin1String("Orvella!")) throw BackupError(kNotATavrinDatabase);
    } catch (const DbError&) {
        // Not SQLite, or no DBInfo table: either way not ours.
        throw BackupError(kNotATavrinDatabase);
    }
}

void BackupAndRestore::restore(const QString& source)
{
    if (!QFileInfo(source).isFile()) throw BackupError(QStringLiteral("File not found: %1").arg(source));
    refuseTheDatabaseItself(source, QStringLiteral("The Tavrin database cannot be restored from itself.  "
                                                   "Please choose a backup file."));
    checkIsTavrinDatabase(source);

    const QString database = databaseFile();
    const QString working = context_.AppDataPath() + QLatin1Char('/') + QLatin1String(kRestoreWorkingCopy);
    QFile::remove(working);
    try {
        DatabaseFiles::compactInto(source, working);
        // The name goes into the copy; the user's backup file is left as it is.
        CDBConnection copy = CDBConnection::onFile(working);
        copy.execute(QStringLiteral("UPDATE DBInfo SET DatabaseName = 'Tavrin'"));
        copy.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        copy.Close();
    } catch (const DbError& e) {
        QFile::remove(working);
        throw BackupError(e.text);
    }

    CDBConnection::closeAllOn(database);
    bool alone = false;
    try {
        alone = !QFile::exists(database) || DatabaseFiles::settle(database);
    } catch (const DbError&) {
        alone = false;
    }
    QString error;
    if (!alone) error = QStringLiteral("The Tavrin database is in use by another program.  Close it and try again.");
    else if (!DatabaseFiles::replace(working, database, &error)) alone = false;
    if (!alone) {
        QFile::remove(working);
        throw BackupError(error);
    }
    context_.forgetCachedIds();
}

} // namespace tavrin
