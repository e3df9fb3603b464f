/*
 * Runs the start-up against a database file in a test data folder and checks whether it says to go
 * on, which messages it shows and what it leaves on disk. A test prepares the folder, calls
 * runStartUp(), then looks at the recorded prompts, at line and at the database through a new
 * connection. Compaction writes a compacted copy and puts it over the database in a replace step
 * that tests can hook. In these cases a compaction that fails or is skipped does not stop the
 * program, whereas a file that is not a database does.
 */
#include "CDBConnection.h"
#include "DatabaseFiles.h"
#include "SmallFileSystem.h"
#include "StartUp.h"
#include "TestEnvironment.h"

#include <QCryptographicHash>
#include <QFile>
#include <optional>
#include <cstdio>
#include <utility>
#include <unistd.h>

using namespace tavrin;
using tavrin::test::TavrinTest;

namespace {

class StartUpTest : public TavrinTest {
protected:
    void TearDown() override
    {
        // The hook is static, and the hooks set here capture locals of the test by reference.
        // Removing it in TearDown also covers tests that an assertion ends early, so no later
        // start-up calls into dead variables.
        DatabaseFiles::setReplaceHookForTests({});
        TavrinTest::TearDown();
    }

    // May be called again from inside a replace hook. line is assigned after run() returns, so the
    // outer run's value is the one that stays.
    bool runStartUp()
    {
        StartUp startUp(context());
        startUp.splashWaitMs = 0;
        const bool goOn = startUp.run(nullptr);
        line = startUp.line();
        return goOn;
    }

    // Reads through a connection of its own that is closed again, so the file is free.
    QVariant read(const QString& sql)
    {
        CDBConnection cnn(dataFolder());
        return cnn.scalar(sql);
    }
    // Opens and closes a connection for each statement, as read() does, so no lock of the test's
    // own is left to get in the way of the start-up. No transaction spans two calls.
    void write(const QString& sql, const QVariantList& values = {})
    {
        CDBConnection cnn(dataFolder());
        cnn.execute(sql, values);
    }

    // The fixed working copy name. Start-ups write under names of their own, but a file left under
    // this one is still cleared away when there is a database.
    QString workingCopy() const { return dataFolder() + QStringLiteral("/temp.db"); }
    // Everything in a folder but the database and the settings, hidden files included.
    static QStringList strayFiles(const QString& folder)
    {
        // Hidden is needed because working copies can have dot names, such as
        // .temp-0123456789abcdef.tmp, which a plain listing leaves out. Subfolders are not listed,
        // so a mounted test folder does not count as stray.
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeAll(QStringLiteral("TavrinDB.db"));
        names.removeAll(QStringLiteral("settings.ini"));
        return names;
    }
    static QByteArray fileHash(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened gives an empty array in place of a hash.
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
    }
    // Grows the database with rows, so that its compacted copy needs room.
    void addRows(int megabytes)
    {
        write(QStringLiteral("CREATE TABLE Filler (x BLOB)"));
        // Sixteen blobs of 65536 bytes make one megabyte, so addRows(2) writes 32 rows. The rows
        // stay in use, so compaction cannot shrink them away.
        for (int i = 0; i < megabytes * 16; ++i) write(QStringLiteral("INSERT INTO Filler VALUES (randomblob(65536))"));
        // If the database was in WAL mode, this folds the log into the main file. The file's size
        // then counts all rows, and copying that one file takes them all along.
        write(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // Moves the database to `folder` and makes that the data folder.
    void moveDataTo(const QString& folder)
    {
        // The source file stays where it is; the start-up is pointed at the copy.
        ASSERT_TRUE(QFile::copy(databaseFile(), folder + QStringLiteral("/TavrinDB.db")));
        context().setAppDataPath(folder);
    }
    // The start-up's last reported line, or -1 before the first run. It is 8 when the database is
    // missing and 18 in the cases that get past compaction, done or skipped.
    int line = -1;
};

TEST_F(StartUpTest, MissingDatabaseGivesTheMessageAndGoesOnToTheMainWindow)
{
    QFile::remove(databaseFile());
    // A usable database, not junk, so the test would notice if the start-up fell back to it or
    // renamed it into place.
    QFile::copy(QStringLiteral(TAVRIN_SHIPPED_DB), workingCopy());
    EXPECT_TRUE(runStartUp());
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    const auto& call = promptStandIn.calls.first();
    EXPECT_EQ(call.text, QStringLiteral(" The Tavrin database was not found at the following location: \n\n") + databaseFile() +
                             QStringLiteral("\n\nPlease specify the directory where the database is located on the Options screen."));
    EXPECT_EQ(call.icon, MsgIcon::Critical);
    EXPECT_EQ(line, 8);
    EXPECT_FALSE(QFile::exists(databaseFile()));
    EXPECT_TRUE(QFile::exists(workingCopy())) << "a working copy is neither used nor deleted without a database";
}

TEST_F(StartUpTest, HiddenDatabaseCountsAsMissing)
{
    const QString hidden = dataFolder() + QStringLiteral("/.hidden");
    context().setAppDataPath(hidden);
    QDir().mkpath(hidden);
    QFile::copy(databaseFile(), hidden + QStringLiteral("/.TavrinDB.db"));
    EXPECT_TRUE(runStartUp());
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_TRUE(promptStandIn.calls.first().text.contains(hidden + QStringLiteral("/TavrinDB.db")));
}

TEST_F(StartUpTest, OlderVersionIsUpgraded)
{
    // Spoils the two rows that the upgrade rewrites, then sets the version back one step. The
    // stored version is what makes the upgrade run, so both changes are needed.
    write(QStringLiteral("UPDATE ReportParams SET ReportFieldName = 'Old' WHERE FormID = 4 AND SortOrder IN (1, 2)"));
    write(QStringLiteral("UPDATE DBInfo SET DatabaseVersion = '1.00.15'"));
    EXPECT_TRUE(runStartUp());
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    EXPECT_EQ(read(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString(), QStringLiteral("1.00.16"));
    EXPECT_EQ(read(QStringLiteral("SELECT ReportFieldName FROM ReportParams WHERE FormID = 4 AND SortOrder = 1")).toString(),
              QStringLiteral("DueDate >="));
    EXPECT_EQ(read(QStringLiteral("SELECT ReportFieldName FROM ReportParams WHERE FormID = 4 AND SortOrder = 2")).toString(),
              QStringLiteral("DueDate <="));
}

TEST_F(StartUpTest, CurrentVersionWritesNothing)
{
    // The version is left at the current one. An upgrade would turn this value into 'DueDate >=',
    // so its survival shows that none ran.
    write(QStringLiteral("UPDATE ReportParams SET ReportFieldName = 'Kept >=' WHERE FormID = 4 AND SortOrder = 1"));
    EXPECT_TRUE(runStartUp());
    EXPECT_EQ(read(QStringLiteral("SELECT ReportFieldName FROM ReportParams WHERE FormID = 4 AND SortOrder = 1")).toString(),
              QStringLiteral("Kept >="));
    EXPECT_EQ(read(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString(), QStringLiteral("1.00.16"));
}

TEST_F(StartUpTest, LeftoverWorkingCopyIsRemovedAndCompactionLeavesNoneBehind)
{
    QFile junk(workingCopy());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Not database content, so the file has to be deleted; the start-up could not build on it.
    junk.write("left over from an earlier run");
    junk.close();
    EXPECT_TRUE(runStartUp());
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(workingCopy()));
    EXPECT_EQ(read(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(line, 18);
}

TEST_F(StartUpTest, CompactionShrinksTheFileAndKeepsTheRows)
{
    write(QStringLiteral("CREATE TABLE Filler (x BLOB)"));
    // Forty blobs of 64 KB add about 2.5 MB. After the DROP, SQLite by default keeps the freed
    // pages inside the file, so a smaller file afterwards shows that compaction really ran.
    for (int i = 0; i < 40; ++i) write(QStringLiteral("INSERT INTO Filler VALUES (zeroblob(65536))"));
    write(QStringLiteral("DROP TABLE Filler"));
    const qint64 before = QFileInfo(databaseFile()).size();
    const qint64 households = read(QStringLiteral("SELECT count(*) FROM EventTypes")).toLongLong();
    EXPECT_TRUE(runStartUp());
    EXPECT_LT(QFileInfo(databaseFile()).size(), before);
    EXPECT_EQ(read(QStringLiteral("SELECT count(*) FROM EventTypes")).toLongLong(), households);
}

TEST_F(StartUpTest, ReadOnlyDatabaseIsMadeWritable)
{
    QFile::setPermissions(databaseFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_TRUE(runStartUp());
    // Looks at the permission bit and not at a trial write, which would succeed for root in either
    // case.
    EXPECT_TRUE(QFile::permissions(databaseFile()) & QFile::WriteOwner);
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(StartUpTest, FailedReplacementLeavesTheDatabaseWholeAndGoesOn)
{
    // An older version gives the upgrade something to do. It must be in the database before the
    // replace step, since the final check finds 1.00.16 although the compacted copy was thrown
    // away.
    write(QStringLiteral("UPDATE DBInfo SET DatabaseVersion = '1.00.15'"));
    // Stands for a rename that fails after the compacted copy has been written. That copy then has
    // to be deleted, which the stray file check at the end confirms.
    DatabaseFiles::setReplaceHookForTests([](const QString&, const QString&) { return false; });
    EXPECT_TRUE(runStartUp());
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    EXPECT_EQ(line, 18);
    EXPECT_EQ(read(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(read(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString(), QStringLiteral("1.00.16"));
    EXPECT_EQ(strayFiles(dataFolder()), QStringList());
}

TEST_F(StartUpTest, FullDiskSkipsCompactionLeavesNothingBehindAndGoesOn)
{
    addRows(2);
    const qint64 size = QFileInfo(databaseFile()).size();
    const QString small = dataFolder() + QStringLiteral("/small");
    // Room for the database and 256 KB more. The 2 MB of rows added above are still in use, so a
    // second copy cannot fit and the disk fills while it is being written. The size has to be
    // measured before this mount.
    test::SmallFileSystem disk(small, size + 256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small file system here";
    moveDataTo(small);
    EXPECT_TRUE(runStartUp());
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.lastText().toStdString();
    EXPECT_EQ(line, 18);
    EXPECT_EQ(read(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(read(QStringLiteral("SELECT count(*) FROM Filler")).toInt(), 2 * 16);
    EXPECT_EQ(strayFiles(small), QStringList()) << "the working copy and its journal are gone, the disk is free again";
}

TEST_F(StartUpTest, UnwritableDataFolderSkipsCompactionAndGoesOn)
{
    const QString locked = dataFolder() + QStringLiteral("/locked");
    test::ReadOnlyFolder folder(locked);
    if (!folder.usable()) GTEST_SKIP() << "no right to mount a small file system here";
    moveDataTo(locked);
    // Taken before the folder is locked. The database is already at the current version, so the
    // start-up has no upgrade to write, and an equal hash afterwards shows that not a byte
    // changed.
    const QByteArray before = fileHash(locked + QStringLiteral("/TavrinDB.db"));
    ASSERT_TRUE(folder.lock());
    EXPECT_TRUE(runStartUp());
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.lastText().toStdString();
    EXPECT_EQ(line, 18);
    EXPECT_EQ(fileHash(locked + QStringLiteral("/TavrinDB.db")), before);
    EXPECT_EQ(strayFiles(locked), QStringList());
}

TEST_F(StartUpTest, EachStartUpWritesItsOwnWorkingCopy)
{
    QStringList used;
    // The hook takes the place of the real replace, so it must do the rename itself for the
    // compaction to succeed. It notes the path of each working copy on the way.
    DatabaseFiles::setReplaceHookForTests([&used](const QString& from, const QString& to) {
        used << from;
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    });
    EXPECT_TRUE(runStartUp());
    EXPECT_TRUE(runStartUp());
    ASSERT_EQ(used.size(), 2);
    // Separate names are what let two start-ups overlap without one writing into or deleting the
    // other's copy.
    EXPECT_NE(used[0], used[1]);
    EXPECT_NE(used[0], workingCopy());
}

// A second start-up at the same instant: it runs while the first is about to put its
// compacted copy in place, and must neither take that copy away nor stop the program.
TEST_F(StartUpTest, StartUpWhileAnotherCompactsLeavesItsWorkAlone)
{
    bool secondStarted = false, secondGoesOn = false;
    QStringList secondMessages;
    DatabaseFiles::setReplaceHookForTests([&](const QString& from, const QString& to) {
        // exchange() sets the flag and returns its old value. The first call sees false and runs a
        // whole second start-up here; that run's own replace sees true and goes straight to the
        // rename. Without the flag set beforehand, the start-ups would nest without end.
        if (!std::exchange(secondStarted, true)) {
            secondGoesOn = runStartUp();
            // Both runs record into the same list, so it is copied here, before the first run
            // continues.
            for (const auto& call : promptStandIn.calls) secondMessages << call.text;
        }
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    });
    write(QStringLiteral("UPDATE DBInfo SET DatabaseVersion = '1.00.15'"));
    const bool firstGoesOn = runStartUp();
    EXPECT_TRUE(secondGoesOn);
    EXPECT_TRUE(firstGoesOn);
    EXPECT_EQ(secondMessages, QStringList());
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.lastText().toStdString();
    EXPECT_EQ(read(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(read(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString(), QStringLiteral("1.00.16"));
    EXPECT_EQ(strayFiles(dataFolder()), QStringList());
}

TEST_F(StartUpTest, WorkingCopiesOfKilledStartUpsAreRemoved)
{
    // Two kinds of working copy names, the dot name with an id and the fixed one, each with the
    // journal that SQLite names by adding -journal. A killed run can leave either file of a pair.
    for (const char* name : {".temp-0123456789abcdef.tmp", ".temp-0123456789abcdef.tmp-journal", "temp.db", "temp.db-journal"}) {
        QFile junk(dataFolder() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(65536, 'j'));
    }
    EXPECT_TRUE(runStartUp());
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    EXPECT_EQ(strayFiles(dataFolder()), QStringList());
}

TEST_F(StartUpTest, DatabaseInUseIsNotCompactedAndStartUpGoesOn)
{
    CDBConnection other(dataFolder());
    other.beginTransaction();
    // Changes no value but takes SQLite's write lock, which a transaction that has only begun may
    // not hold yet. The lock lasts until the rollback at the end, so it covers the whole start-up.
    other.execute(QStringLiteral("UPDATE DBInfo SET DatabaseName = DatabaseName"));
    EXPECT_TRUE(runStartUp());
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(workingCopy()));
    other.rollback();
}

TEST_F(StartUpTest, NotADatabaseEndsTheProgramWithTheLine)
{
    QFile broken(databaseFile());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // These bytes lack the SQLite header, so the file exists but cannot be read as a database.
    // Unlike a missing file, which leads on to the main window, this makes run() return false.
    broken.write(QByteArray(4096, 'x'));
    broken.close();
    EXPECT_FALSE(runStartUp());
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    // Compares the fixed beginning, because the text after the colon depends on the error.
    EXPECT_TRUE(promptStandIn.calls.first().text.startsWith(QStringLiteral("An unexpected error has occurred in Sub Main - Line 14 : ")));
}

} // namespace
