#pragma once
#include <QString>
#include <functional>
#include <stdexcept>

namespace tavrin {

class AppContext;

// A backup or restore that could not be done; the text is what the user is shown.
struct BackupError : std::runtime_error {
    explicit BackupError(const QString& text) : std::runtime_error(text.toStdString()), message(text) {}
    QString message;
};

// The result of the free-space test for a backup target.
struct SpaceCheck {
    bool enough = true;
    qint64 freeKB = -1;   // -1: no figure for the target's file system
    qint64 needKB = 0;
    QString text;         // the not-enough-space text when !enough
};

// Backups and restores of the database. A backup is a compacted copy written under a
// temporary name beside the target and renamed over it when whole; a restore checks the
// chosen file, compacts it into a working copy, names it Tavrin and swaps it in by rename.
// Neither ever leaves the user without the old file before the new one is complete.
class BackupAndRestore {
public:
    static constexpr const char* kRestoreWorkingCopy = "Tavrinbak.tmp";
    // Room a backup needs beyond the database's own size: the journal SQLite writes beside the
    // new file and the file system's last partly used blocks.
    static constexpr qint64 kJournalAllowanceKB = 64;
    // The file dialogs of backups and restores share their starting folder.
    static constexpr const char* kDialogFolder = "Backup";

    explicit BackupAndRestore(AppContext& context);

    QString databaseFile() const;
    QString defaultBackupFile() const;   // the data folder and TavrinDB.bak

    // KB a backup of a database of this size needs: bytes / 1024 rounded half to even.
    static qint64 neededKB(qint64 bytes);
    SpaceCheck checkSpace(const QString& target) const;

    // Refuses, with the text the user is shown, a target that is the database itself or one
    // of the files the program writes on its own. Throws BackupError.
    void checkBackupTarget(const QString& target) const;

    // Throws BackupError.
    void backup(const QString& target);
    void restore(const QString& source);

    // Free space of the file system of a path, in KB (-1 unknown); tests put in their own figure.
    std::function<qint64(const QString& path)> freeSpaceKB;

private:
    bool isTheDatabase(const QString& path) const;
    bool isWorkingFile(const QString& path) const;
    static void checkIsTavrinDatabase(const QString& copy);

    AppContext& context_;
};

} // namespace tavrin
