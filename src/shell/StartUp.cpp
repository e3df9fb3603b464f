#include "StartUp.h"
#include "AppContext.h"
#include "BusyCursor.h"
#include "CDBConnection.h"
#include "DatabaseFiles.h"
#include "DesktopPaper.h"
#include "Prompt.h"
#include "frmSplash.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <optional>
#include <stdexcept>

namespace tavrin {

namespace {
struct FileNotFound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void stop(const QString& text) { prompt().message(text, MsgIcon::Critical); }
} // namespace

bool StartUp::run(frmSplash* splash)
{
    line_ = 0;
    QString folder;
    std::optional<BusyCursor> busy;
    try {
        line_ = 1;
        busy.emplace();
        line_ = 2;
        if (splash) splash->Display(false);
        line_ = 3;
        if (splash) splash->repaint();
        QCoreApplication::processEvents();
        line_ = 4;
        // The splash stays up while the program sleeps: no input is handled and no processor time spent.
        line_ = 5;
        if (splashWaitMs > 0) QThread::msleep(ulong(splashWaitMs));
        line_ = 6;
        folder = context_.AppDataPath();
        line_ = 7;
        const QString database = context_.DatabaseFile();
        line_ = 8;
        if (!DatabaseFiles::isPresent(database)) {
            stop(QStringLiteral(" The Tavrin database was not found at the following location: \n\n%1\n\n"
                                "Please specify the directory where the database is located on the Options screen.")
                     .arg(database));
            return true;
        }
        line_ = 12;
        if (!QFile::exists(database)) throw FileNotFound(database.toStdString());
        line_ = 13;
        DatabaseFiles::makeWritable(database);
        line_ = 14;
        upgradeVersion(folder);
        compactIfPossible(database, folder);
    } catch (const FileNotFound&) {
        stop(QStringLiteral("The Tavrin database (%1/%2) is missing.  You need to locate a valid file or backup and copy "
                            "it to the above directory, and make sure that the file is named %2.")
                 .arg(folder, QLatin1String(CDBConnection::kDatabaseFileName)));
        return false;
    } catch (const DbError& e) {
        if (e.kind != DbError::Kind::Busy) {
            stop(QStringLiteral("An unexpected error has occurred in Sub Main - Line %1 : %2.  ").arg(line_).arg(e.text));
            return false;
        }
        // A database in use elsewhere is simply not brought up to date this time.
    } catch (const std::exception& e) {
        stop(QStringLiteral("An unexpected error has occurred in Sub Main - Line %1 : %2.  ")
                 .arg(line_)
                 .arg(QString::fromUtf8(e.what())));
        return false;
    }
    line_ = 18;
    return true;
}

void StartUp::upgradeVersion(const QString& folder)
{
    CDBConnection cnn(folder);
    const QString version = cnn.scalar(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString();
    if (version != QLatin1String(kCurrentVersion)) {
        cnn.execute(QStringLiteral("UPDATE ReportParams SET ReportFieldName = 'DueDate >=' WHERE FormID = 4 AND SortOrder = 1"));
        cnn.execute(QStringLiteral("UPDATE ReportParams SET ReportFieldName = 'DueDate <=' WHERE FormID = 4 AND SortOrder = 2"));
        cnn.execute(QStringLiteral("UPDATE DBInfo SET DatabaseVersion = ?"), {QString::fromLatin1(kCurrentVersion)});
    }
    try {
        DesktopPaper::settleShippedRows(cnn);
    } catch (const DbError&) {
        // A database that cannot be written now gets its paper at a start that can write it.
    }
    cnn.Close();
}

// Compaction only ever writes a new file, so any failure of it (a full disk, a folder where
// nothing can be written, the database in use, another start-up at it) leaves the database
// as it was: the working copy goes and start-up goes on without compacting.
void StartUp::compactIfPossible(const QString& database, const QString& folder)
{
    // Earlier versions wrote their working copy under this one fixed name.
    DatabaseFiles::removeWithJournal(folder + QStringLiteral("/temp.db"));
    DatabaseFiles::WorkingFile::removeLeftovers(folder, QLatin1String(kWorkingCopyStem));
    const DatabaseFiles::WorkingFile working(folder, QLatin1String(kWorkingCopyStem));
    try {
        compact(database, working.path());
    } catch (const std::exception&) {
        // Not compacted this time; the working copy goes with `working`.
    }
}

// The compacted copy is written beside the database and renamed over it only when whole, so
// the data folder always holds a complete database.
void StartUp::compact(const QString& database, const QString& working)
{
    if (!DatabaseFiles::settle(database))
        throw DbError(DbError::Kind::Busy, 5, QStringLiteral("The database is in use."));
    DatabaseFiles::compactInto(database, working);
    line_ = 15;
    if (DatabaseFiles::hasOpenLog(database))
        throw DbError(DbError::Kind::Busy, 5, QStringLiteral("The database is in use."));
    line_ = 16;
    QString error;
    if (!DatabaseFiles::replace(working, database, &error)) throw std::runtime_error(error.toStdString());
    line_ = 17;
}

} // namespace tavrin
