#pragma once
#include <QLockFile>
#include <QString>
#include <functional>

namespace tavrin {

// File work on the database: presence, permissions, compaction into a new file and the
// one-step replacement that never leaves the data folder without a whole database.
namespace DatabaseFiles {

// A normal file counts; a missing, hidden (dot) or non-regular file does not.
bool isPresent(const QString& path);

// Gives the owner write permission when the file lacks it.
void makeWritable(const QString& path);

bool samePath(const QString& a, const QString& b);

// Writes a compacted copy of `source` to `target` (which must not exist). Throws DbError.
void compactInto(const QString& source, const QString& target);

// Renames `from` over `to` in one step; false (and `to` untouched) when it cannot.
bool replace(const QString& from, const QString& to, QString* error = nullptr);

// A name in `folder` for a file being written, unused at the time of the call.
QString workingName(const QString& folder, const QString& stem);

// A hidden file being written (a compacted copy on its way to its place), under a name no
// other writer uses and locked while it lives, so that the leftovers of a writer that was
// killed can be told from files that another one is still writing. Whatever is left of it
// goes with the object.
class WorkingFile {
public:
    WorkingFile(const QString& folder, const QString& stem);
    ~WorkingFile();
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;

    const QString& path() const { return path_; }

    // Removes the working files of `stem` in `folder` whose writers are gone, with their journals.
    static void removeLeftovers(const QString& folder, const QString& stem);

private:
    QString path_;
    QLockFile lock_;
};

// Removes a database file being written together with the journal SQLite keeps beside it.
void removeWithJournal(const QString& path);

// Folds the write-ahead log back into the database file and leaves it a single file; false
// when another connection (here or in another program) has the database open.
bool settle(const QString& databasePath);

// True while some connection (here or in another program) still has the database's
// write-ahead log open, which a replacement of the file would cut loose.
bool hasOpenLog(const QString& databasePath);

// Free space of the file system that holds `path`'s folder, in KB; -1 when unknown.
qint64 freeSpaceKB(const QString& path);

// Tests make replacements fail through this; an empty function restores the real rename.
void setReplaceHookForTests(std::function<bool(const QString& from, const QString& to)> hook);

} // namespace DatabaseFiles
} // namespace tavrin
