/*
 * Drives backup and restore as a user would: the tests click through the backup screen or call the
 * exit offer, with prompts and file dialogs answered from queues filled beforehand. What happened
 * is then read back from the recorded prompt calls, the files on disk, the settings and the
 * databases themselves. Queued answers and paths must be in place before the click or call that
 * uses them, because the whole dialogue runs inside it. Many tests hash a file before and after to
 * show that a refused or failed operation left it byte for byte as it was. The restore tests
 * mostly build their source with makeBackup or walModeCopy, so that it holds a row or a name the
 * live database lacks.
 */
#include "BackupAndRestore.h"
#include "CDBConnection.h"
#include "DatabaseFiles.h"
#include "Settings.h"
#include "ShellScreens.h"
#include "SmallFileSystem.h"
#include "TestEnvironment.h"
#include "frmBackupAndRestore.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QLockFile>
#include <QSettings>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QTemporaryDir>

using namespace tavrin;
using tavrin::test::TavrinTest;

namespace {

// Reduces a file to its SHA-256 digest so that two states can be compared byte for byte. A file
// that cannot be opened gives an empty array, which can never equal the 32 bytes of a real digest.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Fixture for the tests that use the backup screen. It owns one screen per test and wraps the
// click sequences, so a test body states only the file involved and the expected outcome.
class BackupRestoreTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        // The screen shows a path in the data folder as soon as it opens, so the base fixture has
        // to be set up first.
        screen = std::make_unique<frmBackupAndRestore>();
    }
    void TearDown() override
    {
        // The screen goes before the base fixture it was built on is torn down, the reverse of the
        // order in SetUp.
        screen.reset();
        // The hook is static and would outlive the fixture, so a test that makes the replacement
        // fail would spoil the restores of later tests if it were not cleared here.
        DatabaseFiles::setReplaceHookForTests({});
        TavrinTest::TearDown();
    }

    QVariant read(const QString& file, const QString& sql)
    {
        // The connection is local to the call and gone once the value is returned. The check for
        // zero open connections after a restore comes straight after calls to read and depends on
        // this.
        CDBConnection cnn = CDBConnection::onFile(file, true);
        return cnn.scalar(sql);
    }
    void write(const QString& file, const QString& sql)
    {
        CDBConnection cnn = CDBConnection::onFile(file);
        cnn.execute(sql);
        // A connection opened with onFile leaves the file in WAL mode. Switching to DELETE folds
        // the log back into the main file and removes it, so the single file is complete and can
        // be hashed or copied alone.
        cnn.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    void backupTo(const QString& target)
    {
        // Option 0 is backup and option 1 is restore. The option is clicked before the path is
        // typed, so nothing the option proposes can replace the path under test.
        screen->optBackupAndRestore[0]->click();
        screen->txtFile->setText(target);
        screen->cmdOK->click();
    }
    void restoreFrom(const QString& source)
    {
        screen->optBackupAndRestore[1]->click();
        screen->txtFile->setText(source);
        screen->cmdOK->click();
    }
    // A backup file made by the program, optionally marked as the earlier product's.
    QString makeBackup(const QString& name, const QString& databaseName = QStringLiteral("Tavrin"))
    {
        const QString path = dataFolder() + QLatin1Char('/') + name;
        // Calls the backup class directly instead of the screen, so no prompt is recorded and
        // tests can still expect exactly one call after their restore.
        BackupAndRestore(context()).backup(path);
        // The name is pasted between single quotes, so it must not contain an apostrophe. With the
        // default argument the update leaves the program's own name in place.
        write(path, QStringLiteral("UPDATE DBInfo SET DatabaseName = '%1'").arg(databaseName));
        return path;
    }

    // Held by pointer so that SetUp and TearDown decide when the screen exists, rather than the
    // construction of the fixture.
    std::unique_ptr<frmBackupAndRestore> screen;
};

TEST_F(BackupRestoreTest, ScreenOpensOnBackupWithTheDefaultFile)
{
    EXPECT_TRUE(screen->optBackupAndRestore[0]->isChecked());
    EXPECT_EQ(screen->lblFile->text(), QStringLiteral("Backup data to file:"));
    EXPECT_EQ(screen->cmdOK->text(), QStringLiteral("Backup &Data"));
    EXPECT_EQ(screen->txtFile->text(), dataFolder() + QStringLiteral("/TavrinDB.bak"));
    // Switching the option has to change both the label and the button, since the same box and
    // button serve both directions.
    screen->optBackupAndRestore[1]->click();
    EXPECT_EQ(screen->lblFile->text(), QStringLiteral("Restore data from file:"));
    EXPECT_EQ(screen->cmdOK->text(), QStringLiteral("Restore &Data"));
}

TEST_F(BackupRestoreTest, BackupIsACompleteDatabaseAndIsRemembered)
{
    // The row is added through the live connection, which stays open, so the backup has to pick up
    // committed data without the database being closed first.
    db().insert(QStringLiteral("INSERT INTO GroupIDs (City) VALUES ('Springfield')"));
    const QString target = dataFolder() + QStringLiteral("/saved/mine.bak");
    QDir().mkpath(dataFolder() + QStringLiteral("/saved"));
    backupTo(target);
    // The target does not exist yet, so the success message is the one prompt; an overwrite
    // question would make it two.
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().text, QStringLiteral("Your data has been successfully backed up!"));
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Information);
    EXPECT_EQ(read(target, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(read(target, QStringLiteral("SELECT City FROM GroupIDs")).toString(), QStringLiteral("Springfield"));
    // EventTypes is compared by row count with the live database, which shows that tables the test
    // never touched were copied too.
    EXPECT_EQ(read(target, QStringLiteral("SELECT count(*) FROM EventTypes")).toInt(),
              db().scalar(QStringLiteral("SELECT count(*) FROM EventTypes")).toInt());
    EXPECT_EQ(Settings::value(QStringLiteral("Backup and Restore"), QStringLiteral("Last Backup")), target);
    // Listing hidden files as well shows that neither a journal nor the temporary copy stays
    // beside the finished backup.
    EXPECT_EQ(QDir(dataFolder() + QStringLiteral("/saved")).entryList(QDir::Files | QDir::Hidden), QStringList({"mine.bak"}));

    screen->optBackupAndRestore[1]->click();
    EXPECT_EQ(screen->txtFile->text(), target);
}

TEST_F(BackupRestoreTest, OverwriteQuestionNoChangesNothing)
{
    const QString target = dataFolder() + QStringLiteral("/old.bak");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older backup");
    old.close();
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    promptStandIn.answers.enqueue(No);
    backupTo(target);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().kind, QStringLiteral("question"));
    EXPECT_EQ(promptStandIn.calls.first().text,
              QStringLiteral("The file ") + target + QStringLiteral(" already exists.  Do you want to over write it?"));
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Question);
    QFile check(target);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("an older backup"));
    // Looks for the key in the settings file itself, which tells a key that was never written from
    // one that holds an empty value.
    EXPECT_FALSE(QSettings(Settings::filePath(), QSettings::IniFormat).contains(QStringLiteral("Backup and Restore/Last Backup")));
}

TEST_F(BackupRestoreTest, OverwriteYesReplacesTheOldBackup)
{
    const QString target = dataFolder() + QStringLiteral("/old.bak");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older backup");
    old.close();
    promptStandIn.answers.enqueue(Yes);
    backupTo(target);
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("Your data has been successfully backed up!"));
    // The old file held plain text, so a successful query proves that it was replaced by a
    // database and not merely left or appended to.
    EXPECT_EQ(read(target, QStringLiteral("SELECT DatabaseName FROM DBInfo")).toString(), QStringLiteral("Tavrin"));
}

TEST_F(BackupRestoreTest, TheDatabaseItselfIsNeverTheBackupTarget)
{
    const QByteArray before = fileHash(databaseFile());
    // This Yes would let an overwrite go ahead if the question were asked. The single recorded
    // call, a warning, shows that the refusal comes before it.
    promptStandIn.answers.enqueue(Yes);
    backupTo(databaseFile());
    ASSERT_EQ(promptStandIn.calls.size(), 1) << "refused before any question about overwriting it";
    EXPECT_EQ(promptStandIn.calls.last().icon, MsgIcon::Warning);
    EXPECT_EQ(promptStandIn.calls.last().text,
              QStringLiteral("The Tavrin database itself cannot be the backup file.  Please choose another file name."));
    EXPECT_EQ(fileHash(databaseFile()), before);
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(BackupRestoreTest, SpaceNeededRoundsHalfToEven)
{
    // Sizes are divided by 1024 and exact halves go to the even neighbour: 1536 bytes are 1.5 KB
    // and give 2, 2560 are 2.5 and also give 2, and 3584 are 3.5 and give 4. One byte below a
    // half, 1535, goes down to 1.
    const struct {
        qint64 bytes, kb;
    } cases[] = {{1536, 2}, {2560, 2}, {1024, 1}, {1535, 1}, {3584, 4}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(BackupAndRestore::neededKB(c.bytes), c.kb) << c.bytes;
}

TEST_F(BackupRestoreTest, NotEnoughSpaceGivesTheExactMessageAndWritesNothing)
{
    // Replaces the free space lookup with a fixed 1 KB, the figure that must then appear in the
    // message, so the result does not depend on the real disk.
    screen->files().freeSpaceKB = [](const QString&) { return qint64(1); };
    const QString target = dataFolder() + QStringLiteral("/small.bak");
    backupTo(target);
    const QString root = QStorageInfo(dataFolder()).rootPath();
    // The allowance for the journal is added after the file size has been rounded to KB, and the
    // message must show that sum formatted for the current locale.
    const qint64 need = BackupAndRestore::neededKB(QFileInfo(databaseFile()).size()) + BackupAndRestore::kJournalAllowanceKB;
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().text,
              QStringLiteral("There is not enough disk space available to backup your database on drive ") + root +
                  QStringLiteral(" (1 KB free).You need ") + QLocale().toString(need) +
                  QStringLiteral(" KB of disk space to backup your data. "));
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Question);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(BackupRestoreTest, FreeSpaceEqualToTheNeedAndUnknownSpaceBothPass)
{
    BackupAndRestore files(context());
    const qint64 need = files.checkSpace(dataFolder() + QStringLiteral("/x.bak")).needKB;
    // Three values that must pass: free space exactly equal to the need, -1 for space that could
    // not be determined, and 3,000,000,000 KB, which is beyond a signed 32-bit integer and would
    // turn negative if it were narrowed to one.
    for (qint64 free : {need, qint64(-1), qint64(3'000'000'000LL)}) {
        files.freeSpaceKB = [free](const QString&) { return free; };
        EXPECT_TRUE(files.checkSpace(dataFolder() + QStringLiteral("/x.bak")).enough) << free;
    }
}

TEST_F(BackupRestoreTest, BrowseForABackupOffersAnotherDiskWhenFull)
{
    // Only paths containing "full" report 0 KB free. Others report -1, which counts as unknown and
    // therefore as enough.
    screen->files().freeSpaceKB = [](const QString& path) { return path.contains(QLatin1String("full")) ? 0 : -1; };
    // Paths and answers sit in separate queues but are used in turn: first dialog, question about
    // another disk, second dialog. That order gives the three calls checked below.
    promptStandIn.paths.enqueue(QStringLiteral("/full/a.bak"));
    promptStandIn.answers.enqueue(Yes);
    promptStandIn.paths.enqueue(dataFolder() + QStringLiteral("/b.bak"));
    screen->cmdBrowse->click();
    EXPECT_EQ(screen->txtFile->text(), dataFolder() + QStringLiteral("/b.bak"));
    ASSERT_EQ(promptStandIn.calls.size(), 3);
    EXPECT_EQ(promptStandIn.calls[0].file.title, QStringLiteral("Tavrin Backup"));
    EXPECT_TRUE(promptStandIn.calls[1].text.endsWith(QStringLiteral("Would you like to try a different disk?")));
    // The second dialog is offered the rejected path, so the user can change it instead of
    // starting again.
    EXPECT_EQ(promptStandIn.calls[2].file.fileName, QStringLiteral("/full/a.bak"));
}

// The folder the user last browsed to for backups is where Browse opens, whatever the file box
// proposes: the data folder's default name, or a last backup written elsewhere.
struct KeptFolderCase {
    // Becomes the name of the generated test, so it has to be a plain identifier without spaces or
    // punctuation.
    const char* name;
    bool restore;
    bool lastBackupElsewhere;
    const char* offeredName;
};

// Combines the screen fixture with a test parameter, so each case gets a fresh screen and fresh
// settings through SetUp.
class BrowseInTheKeptFolder : public BackupRestoreTest, public ::testing::WithParamInterface<KeptFolderCase> {};

TEST_P(BrowseInTheKeptFolder, OpensThereWithTheOfferedName)
{
    const KeptFolderCase& c = GetParam();
    // Two separate folders, so that the start path shows which setting supplied the folder and
    // which supplied the name.
    QTemporaryDir kept, elsewhere;
    Settings::setValue(QStringLiteral("Dialog Folders"), QStringLiteral("Backup"), kept.path());
    if (c.lastBackupElsewhere)
        Settings::setValue(QStringLiteral("Backup and Restore"), QStringLiteral("Last Backup"), elsewhere.filePath("old.bak"));
    // The screen was built in SetUp, before these settings were written. The click comes after
    // them, and the expected names show that they count without the screen being opened again.
    screen->optBackupAndRestore[c.restore ? 1 : 0]->click();
    // An empty optional stands for a cancelled dialog; the test needs only the request that was
    // made, not a chosen file.
    promptStandIn.paths.enqueue(std::nullopt);
    screen->cmdBrowse->click();
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].kind, c.restore ? QStringLiteral("openFile") : QStringLiteral("saveFile"));
    // Folder and name come from different places: with a last backup of old.bak in the second
    // folder, the dialog must still open on old.bak in the kept folder.
    EXPECT_EQ(promptStandIn.calls[0].startPath, kept.filePath(QString::fromUtf8(c.offeredName)));
}

INSTANTIATE_TEST_SUITE_P(Offers, BrowseInTheKeptFolder,
                         ::testing::Values(KeptFolderCase{"BackupOfferingTheDefaultName", false, false, "TavrinDB.bak"},
                                           KeptFolderCase{"BackupAfterABackupElsewhere", false, true, "old.bak"},
                                           KeptFolderCase{"RestoreAfterABackupElsewhere", true, true, "old.bak"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupRestoreTest, BrowseCancelledLeavesTheFileBox)
{
    const QString before = screen->txtFile->text();
    promptStandIn.paths.enqueue(std::nullopt);
    screen->cmdBrowse->click();
    // Cancelling must leave the earlier path in the box rather than clear it.
    EXPECT_EQ(screen->txtFile->text(), before);
}

TEST_F(BackupRestoreTest, RestoringAnEarlierProductsBackupNamesItTavrinAndLeavesTheBackupAlone)
{
    db().insert(QStringLiteral("INSERT INTO GroupIDs (City) VALUES ('In the backup')"));
    // The row goes in before the backup is made and is deleted from the live database afterwards,
    // so finding it after the restore proves that the data came from the backup.
    const QString backup = makeBackup(QStringLiteral("orvella.bak"), QStringLiteral("Orvella!"));
    // Hashed after makeBackup has changed the name, so the comparison covers the restore alone.
    // Renaming the database to Tavrin must happen in the restored copy, not in the user's backup.
    const QByteArray backupBefore = fileHash(backup);
    db().execute(QStringLiteral("DELETE FROM GroupIDs"));
    const long ffBefore = context().FamilyAndFriendsPartyID();
    ASSERT_GT(ffBefore, 0);

    restoreFrom(backup);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().text, QStringLiteral("Your data has been successfully restored!"));
    EXPECT_EQ(read(databaseFile(), QStringLiteral("SELECT DatabaseName FROM DBInfo")).toString(), QStringLiteral("Tavrin"));
    EXPECT_EQ(read(databaseFile(), QStringLiteral("SELECT City FROM GroupIDs")).toString(), QStringLiteral("In the backup"));
    EXPECT_EQ(fileHash(backup), backupBefore);
    EXPECT_FALSE(QFile::exists(dataFolder() + QStringLiteral("/Tavrinbak.tmp")));
    // Counted before the context is asked for the ID again, since that request may open the
    // database anew.
    EXPECT_EQ(CDBConnection::openConnectionCount(databaseFile()), 0) << "every connection let go of the old file";
    // The backup was taken from this same database, so the ID must be found again in the restored
    // file with the same value.
    EXPECT_EQ(context().FamilyAndFriendsPartyID(), ffBefore);
}

TEST_F(BackupRestoreTest, NonDatabaseFilesAreRefusedAndNothingChanges)
{
    const QString text = dataFolder() + QStringLiteral("/notes.bak");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A SQLite database starts with a fixed header text, so 8 KB of the letter n cannot be taken
    // for one.
    f.write(QByteArray(8192, 'n'));
    f.close();
    // The sources fail for different reasons: the first is no database at all, this one is
    // complete but carries another product's name, and the last has lost the table that holds the
    // name.
    const QString otherProduct = makeBackup(QStringLiteral("other.bak"), QStringLiteral("Something Else"));
    const QString noTable = dataFolder() + QStringLiteral("/empty.bak");
    {
        CDBConnection::onFile(dataFolder() + QStringLiteral("/seed.db"));   // never creates a file
        QFile::copy(databaseFile(), noTable);
        write(noTable, QStringLiteral("DROP TABLE DBInfo"));
    }
    const QByteArray before = fileHash(databaseFile());
    for (const QString& source : {text, otherProduct, noTable}) {
        // Without clearing, calls from the previous source would add up and the count of one would
        // fail from the second pass on.
        promptStandIn.clear();
        restoreFrom(source);
        ASSERT_EQ(promptStandIn.calls.size(), 1) << source.toStdString();
        EXPECT_EQ(promptStandIn.calls.first().text, QStringLiteral("The file is not a Tavrin database.  Unable to restore this file."));
        EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Warning);
        EXPECT_EQ(fileHash(databaseFile()), before);
        EXPECT_FALSE(QFile::exists(dataFolder() + QStringLiteral("/Tavrinbak.tmp")));
    }
}

TEST_F(BackupRestoreTest, FailureAfterCompactionLeavesTheDatabaseInPlace)
{
    const QString backup = makeBackup(QStringLiteral("good.bak"));
    // Added after the backup was made, so this row exists in the live database alone and shows
    // later which of the two files is in place.
    db().insert(QStringLiteral("INSERT INTO GroupIDs (City) VALUES ('Only in the database')"));
    db().Close();
    // Makes the step that swaps the restored file in report failure, whatever the paths, so the
    // test reaches the point where the copy is ready but the database has not been replaced.
    DatabaseFiles::setReplaceHookForTests([](const QString&, const QString&) { return false; });
    restoreFrom(backup);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Warning);
    EXPECT_EQ(read(databaseFile(), QStringLiteral("SELECT City FROM GroupIDs")).toString(), QStringLiteral("Only in the database"));
    EXPECT_EQ(read(databaseFile(), QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The finished but unused copy has to be removed on the failure path as well.
    EXPECT_FALSE(QFile::exists(dataFolder() + QStringLiteral("/Tavrinbak.tmp")));
}

TEST_F(BackupRestoreTest, ReadOnlyBackupIsRestoredAndKeepsItsPermissions)
{
    const QString backup = makeBackup(QStringLiteral("locked.bak"));
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // Set only after makeBackup is done, since it still has to write to the file.
    QFile::setPermissions(backup, readOnly);
    restoreFrom(backup);
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("Your data has been successfully restored!"));
    // Qt can also report the rights of the current user as separate flags, so the mask keeps just
    // the owner, group and other bits that were set above.
    EXPECT_EQ(QFile::permissions(backup) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                            QFile::ReadOther | QFile::WriteOther),
              readOnly);
    // The restored database must not inherit the read-only state of its source, or the program
    // could no longer write to it.
    EXPECT_TRUE(QFile::permissions(databaseFile()) & QFile::WriteOwner);
}

TEST_F(BackupRestoreTest, RestoringTheDatabaseOntoItselfIsRefused)
{
    const QByteArray before = fileHash(databaseFile());
    restoreFrom(databaseFile());
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_TRUE(promptStandIn.calls.first().text.contains(QStringLiteral("cannot be restored from itself")));
    // The message alone would not show that the file was left untouched, so the bytes are compared
    // as well.
    EXPECT_EQ(fileHash(databaseFile()), before);
}

TEST_F(BackupRestoreTest, MissingBackupFileIsReported)
{
    restoreFrom(dataFolder() + QStringLiteral("/nowhere.bak"));
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Warning);
    EXPECT_TRUE(promptStandIn.calls.first().text.startsWith(QStringLiteral("File not found")));
}

// A database the program left in WAL mode, as a user would copy it onto a stick or a disc.
QString walModeCopy(const QString& database, const QString& folder, const QString& city)
{
    // QFile::copy does not overwrite, so the folder must not already hold a file of this name.
    const QString copy = folder + QStringLiteral("/TavrinDB.db");
    QFile::copy(database, copy);
    CDBConnection cnn = CDBConnection::onFile(copy);   // opens in WAL mode and leaves it so
    // Gives the copy a row the live database lacks, so a test can tell that the restored data came
    // from here.
    cnn.execute(QStringLiteral("INSERT INTO GroupIDs (City) VALUES (?)"), {city});
    // Closing the last connection lets SQLite move the log into the main file and delete it, while
    // the header still marks the file as WAL. Such a file looks complete but normally needs side
    // files beside it even to be read.
    cnn.Close();
    return copy;
}

TEST_F(BackupRestoreTest, WalModeDatabaseOnReadOnlyMediaIsRestored)
{
    const QString media = dataFolder() + QStringLiteral("/media");
    test::ReadOnlyFolder folder(media);
    // Mounting needs rights that not every machine grants, so the test is skipped there instead of
    // failing.
    if (!folder.usable()) GTEST_SKIP() << "no right to mount a small file system here";
    const QString source = walModeCopy(databaseFile(), media, QStringLiteral("From the stick"));
    // Locked only once the copy has been written. From here on SQLite cannot create its side files
    // next to the source, so opening it there in the usual way would not work.
    ASSERT_TRUE(folder.lock());
    restoreFrom(source);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().text, QStringLiteral("Your data has been successfully restored!"));
    EXPECT_EQ(read(databaseFile(), QStringLiteral("SELECT City FROM GroupIDs")).toString(), QStringLiteral("From the stick"));
}

TEST_F(BackupRestoreTest, RestoreWritesNothingBesideTheChosenFile)
{
    // A folder of its own, so that whatever the restore leaves beside the source shows up in the
    // listing.
    const QString elsewhere = dataFolder() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    const QString source = walModeCopy(databaseFile(), elsewhere, QStringLiteral("Kept"));
    const QByteArray before = fileHash(source);
    restoreFrom(source);
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("Your data has been successfully restored!"));
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList({"TavrinDB.db"}));
    EXPECT_EQ(fileHash(source), before);
    // Names starting with a dot are listed separately, because working copies can be hidden files
    // that an ordinary listing would miss.
    EXPECT_EQ(QDir(dataFolder()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList())
        << "no staging copy left in the data folder";
}

TEST_F(BackupRestoreTest, FullDataFolderRefusesTheRestoreAndChangesNothing)
{
    // Made while the context still points at the normal data folder, where there is room for it.
    const QString backup = makeBackup(QStringLiteral("roomy.bak"));
    const QString small = dataFolder() + QStringLiteral("/small");
    // Sized for the database plus 64 KB. Once the database has been copied in, at most that much
    // is left for the second copy a restore has to write.
    test::SmallFileSystem disk(small, QFileInfo(databaseFile()).size() + 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small file system here";
    ASSERT_TRUE(QFile::copy(databaseFile(), small + QStringLiteral("/TavrinDB.db")));
    // Moves the context to the small disk, so the restore has to work in the full folder.
    context().setAppDataPath(small);
    const QByteArray before = fileHash(small + QStringLiteral("/TavrinDB.db"));
    restoreFrom(backup);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Warning);
    EXPECT_EQ(fileHash(small + QStringLiteral("/TavrinDB.db")), before);
    // A partly written copy must be cleaned up too, or it would go on filling a disk that is
    // already full.
    EXPECT_EQ(QDir(small).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList({"TavrinDB.db"}));
}

TEST_F(BackupRestoreTest, AFileWithOnlyTheNameRowIsNotADatabaseOfOurs)
{
    const QString lookalike = dataFolder() + QStringLiteral("/lookalike.bak");
    {
        QFile empty(lookalike);   // an empty file is an empty SQLite database
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    {
        CDBConnection cnn = CDBConnection::onFile(lookalike);
        cnn.execute(QStringLiteral("CREATE TABLE DBInfo (DatabaseName TEXT, DatabaseVersion TEXT)"));
        cnn.execute(QStringLiteral("INSERT INTO DBInfo VALUES ('Tavrin', '1.00.16')"));
        cnn.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // Confirms that the file would pass a check of the name alone, so the refusal below must rest
    // on the tables it lacks.
    ASSERT_EQ(read(lookalike, QStringLiteral("SELECT DatabaseName FROM DBInfo")).toString(), QStringLiteral("Tavrin"));
    db().insert(QStringLiteral("INSERT INTO GroupIDs (City) VALUES ('Still here')"));
    // Closing before the hash is taken lets SQLite write its log into the main file now; done
    // later, that would look like a change made by the restore.
    db().Close();
    const QByteArray before = fileHash(databaseFile());
    restoreFrom(lookalike);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().text, QStringLiteral("The file is not a Tavrin database.  Unable to restore this file."));
    EXPECT_EQ(fileHash(databaseFile()), before);
}

TEST_F(BackupRestoreTest, OneMissingTableIsEnoughToRefuse)
{
    const QString backup = makeBackup(QStringLiteral("partial.bak"));
    // DBInfo and its name row stay intact, so the refusal shows that the other tables are checked
    // for as well.
    write(backup, QStringLiteral("DROP TABLE Menu"));
    restoreFrom(backup);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().text, QStringLiteral("The file is not a Tavrin database.  Unable to restore this file."));
}

// The files the program writes of itself, by their name in the data folder.
struct WorkingFileCase {
    // Used as the test name, where the dots and dashes of the real file names are not allowed.
    const char* label;
    const char* name;
};

class WorkingFileNames : public BackupRestoreTest, public ::testing::WithParamInterface<WorkingFileCase> {};

TEST_P(WorkingFileNames, AreNeitherBackupTargetsNorRestoreSources)
{
    const QString path = dataFolder() + QLatin1Char('/') + QLatin1String(GetParam().name);
    // The content is a genuine database, so only the name can be the reason for refusal. The copy
    // also fails if the name is already taken, which the assertion would report.
    ASSERT_TRUE(QFile::copy(databaseFile(), path));
    const QByteArray before = fileHash(path);

    // Ready for an overwrite question, since the file exists. The warning has to come instead of
    // that question, as the single call shows.
    promptStandIn.answers.enqueue(Yes);
    backupTo(path);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().text,
              QStringLiteral("The file ") + path + QStringLiteral(" is a working file of Tavrin.  Please choose another file name."));
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Warning);

    // Starts a fresh record, so the count below covers the restore attempt alone.
    promptStandIn.clear();
    restoreFrom(path);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().text,
              QStringLiteral("The file ") + path + QStringLiteral(" is a working file of Tavrin.  Please choose a backup file."));
    EXPECT_EQ(fileHash(path), before);
}

INSTANTIATE_TEST_SUITE_P(Names, WorkingFileNames,
                         ::testing::Values(WorkingFileCase{"StartUpCopy", "temp.db"},
                                           WorkingFileCase{"RestoreCopy", "Tavrinbak.tmp"},
                                           WorkingFileCase{"BackupCopy", ".TavrinBackup-0123456789abcdef0123456789abcdef.tmp"},
                                           WorkingFileCase{"DatabaseLog", "TavrinDB.db-wal"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(BackupRestoreTest, TheNeedAllowsForTheJournal)
{
    BackupAndRestore files(context());
    // The need for the file alone, without the journal allowance. Exactly this much free space
    // must be reported as too little, because SQLite also needs room while it writes.
    const qint64 bare = BackupAndRestore::neededKB(QFileInfo(databaseFile()).size());
    files.freeSpaceKB = [bare](const QString&) { return bare; };
    EXPECT_FALSE(files.checkSpace(dataFolder() + QStringLiteral("/x.bak")).enough);
}

TEST_F(BackupRestoreTest, BackupFitsWhenTheFreeSpaceIsExactlyTheNeed)
{
    BackupAndRestore files(context());
    const qint64 needKB = files.checkSpace(dataFolder() + QStringLiteral("/x.bak")).needKB;
    const QString small = dataFolder() + QStringLiteral("/small");
    // Rounds up to a multiple of 4 KB: a need of 401 KB gives (401 + 3) / 4 = 101 pages, or 404
    // KB. The surplus is therefore 3 KB at most.
    test::SmallFileSystem disk(small, (needKB + 3) / 4 * 4 * 1024);   // whole 4 KB pages
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small file system here";
    const QString target = small + QStringLiteral("/exact.bak");
    const SpaceCheck space = files.checkSpace(target);
    ASSERT_TRUE(space.enough) << space.freeKB << " free, " << space.needKB << " needed";
    // Makes sure the disk really is tight; with more room to spare, a successful backup would say
    // nothing about whether the computed need is enough.
    ASSERT_LT(space.freeKB - space.needKB, 4);
    // Called directly rather than through the screen, so a failure surfaces as an exception
    // instead of a message.
    EXPECT_NO_THROW(files.backup(target));
    EXPECT_EQ(read(target, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(BackupRestoreTest, ReadOnlyTargetIsNamedAsChosen)
{
    const QString media = dataFolder() + QStringLiteral("/media");
    test::ReadOnlyFolder folder(media);
    if (!folder.usable()) GTEST_SKIP() << "no right to mount a small file system here";
    ASSERT_TRUE(folder.lock());
    const QString target = media + QStringLiteral("/mine.bak");
    backupTo(target);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Warning);
    EXPECT_TRUE(promptStandIn.calls.first().text.contains(target)) << promptStandIn.lastText().toStdString();
    // A backup is first written under a temporary name in the target folder. An error at that
    // stage has to name the file the user chose, not the working file they never saw.
    EXPECT_FALSE(promptStandIn.calls.first().text.contains(QStringLiteral(".TavrinBackup"))) << promptStandIn.lastText().toStdString();
}

TEST_F(BackupRestoreTest, LeftoversOfAKilledBackupGoWithTheNextOne)
{
    // Both names follow the pattern of the temporary backup file. The first has no lock and counts
    // as abandoned, while the second gets a lock below and must survive.
    const QString stale = dataFolder() + QStringLiteral("/.TavrinBackup-00000000000000000000000000000001.tmp");
    const QString busy = dataFolder() + QStringLiteral("/.TavrinBackup-00000000000000000000000000000002.tmp");
    // The stale file has a journal beside it, as an interrupted SQLite write leaves one, and the
    // two must disappear together.
    for (const QString& path : {stale, stale + QStringLiteral("-journal"), busy}) {
        QFile junk(path);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(65536, 'j'));
    }
    QLockFile stillWriting(busy + QStringLiteral(".lock"));   // another program's backup under way
    // A timeout of 0 means no waiting. The lock object lives until the end of the test, so the
    // lock is held throughout the backup.
    ASSERT_TRUE(stillWriting.tryLock(0));
    backupTo(dataFolder() + QStringLiteral("/next.bak"));
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("Your data has been successfully backed up!"));
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_FALSE(QFile::exists(stale + QStringLiteral("-journal")));
    EXPECT_TRUE(QFile::exists(busy));
}

// The exit offer needs no screen, so these tests build on the base fixture and call
// offerBackupOnExit directly.
class ExitBackupTest : public TavrinTest {};

TEST_F(ExitBackupTest, SettingZeroAsksNothing)
{
    // Written before the call, because the setting decides whether the question is asked at all.
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("Prompt for Backup"), QStringLiteral("0"));
    offerBackupOnExit(context());
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(ExitBackupTest, MissingSettingAsksAndNoEndsWithoutADialog)
{
    // Nothing is written to the settings here: an absent value counts as wanting the question. A
    // single call then shows that No opens no file dialog.
    promptStandIn.answers.enqueue(No);
    offerBackupOnExit(context());
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().text,
              QStringLiteral("You should occasionally backup your information.  Would you like to backup your data now?"));
}

TEST_F(ExitBackupTest, CancelInTheDialogWritesNothing)
{
    promptStandIn.answers.enqueue(Yes);
    promptStandIn.paths.enqueue(std::nullopt);
    offerBackupOnExit(context());
    ASSERT_EQ(promptStandIn.calls.size(), 2);
    const auto& dialog = promptStandIn.calls[1];
    EXPECT_EQ(dialog.kind, QStringLiteral("saveFile"));
    EXPECT_EQ(dialog.file.title, QStringLiteral("Tavrin Backup"));
    EXPECT_EQ(dialog.file.fileName, QStringLiteral("TavrinDB.bak"));
    // The dialog is asked to confirm overwriting by itself, so the exit offer needs no question of
    // its own for an existing file.
    EXPECT_TRUE(dialog.file.confirmOverwrite);
    EXPECT_EQ(QDir(dataFolder()).entryList({QStringLiteral("*.bak")}, QDir::Files), QStringList());
    EXPECT_FALSE(QSettings(Settings::filePath(), QSettings::IniFormat).contains(QStringLiteral("Backup and Restore/Last Backup")));
}

TEST_F(ExitBackupTest, YesWritesTheBackupWithoutAMessage)
{
    const QString target = dataFolder() + QStringLiteral("/exit.bak");
    promptStandIn.answers.enqueue(Yes);
    promptStandIn.paths.enqueue(target);
    offerBackupOnExit(context());
    // The question and the file dialog are the two calls; a success message, which the backup
    // screen does show, would be a third.
    EXPECT_EQ(promptStandIn.calls.size(), 2);
    CDBConnection cnn = CDBConnection::onFile(target, true);
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT DatabaseName FROM DBInfo")).toString(), QStringLiteral("Tavrin"));
    // Unlike a backup made from the screen, one made on exit is not recorded as the last backup.
    EXPECT_FALSE(QSettings(Settings::filePath(), QSettings::IniFormat).contains(QStringLiteral("Backup and Restore/Last Backup")));
}

// Never the folder the program was started from: the data folder, then wherever the user last
// put a backup, also after the program has been restarted.
TEST_F(ExitBackupTest, TheDialogStartsInTheDataFolderThenWhereTheLastBackupWent)
{
    // Lies outside the data folder, so the second offer can show that it follows the folder of the
    // first backup.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + QStringLiteral("/exit.bak");
    promptStandIn.answers.enqueue(Yes);
    promptStandIn.paths.enqueue(target);
    offerBackupOnExit(context());
    ASSERT_EQ(promptStandIn.calls.size(), 2);
    EXPECT_EQ(promptStandIn.calls[1].file.directory, dataFolder());
    EXPECT_EQ(promptStandIn.calls[1].file.fileName, QStringLiteral("TavrinDB.bak"));
    EXPECT_TRUE(QFile::exists(target));

    promptStandIn.clear();
    promptStandIn.answers.enqueue(Yes);
    promptStandIn.paths.enqueue(std::nullopt);
    offerBackupOnExit(context());
    ASSERT_EQ(promptStandIn.calls.size(), 2);
    // Only the folder is carried over. The name goes back to TavrinDB.bak although the previous
    // backup was called exit.bak.
    EXPECT_EQ(promptStandIn.calls[1].startPath, elsewhere.path() + QStringLiteral("/TavrinDB.bak"));

    // The backup screen shares the folder: its restore, with no backup of its own made yet, starts there.
    frmBackupAndRestore screen;
    screen.optBackupAndRestore[1]->click();
    promptStandIn.clear();
    promptStandIn.paths.enqueue(std::nullopt);
    screen.cmdBrowse->click();
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].file.fileName, QString());
    // With no recorded backup there is no name to add, so the start path is the folder alone,
    // whereas the backup offer above appends its default name.
    EXPECT_EQ(promptStandIn.calls[0].startPath, elsewhere.path());
}

TEST_F(ExitBackupTest, TooLittleSpaceOffersAnotherTry)
{
    const QString roomy = dataFolder() + QStringLiteral("/exit.bak");
    BackupAndRestore files(context());
    // Paths under "/full" report no free space and others report unknown, so the first choice
    // fails and the second goes through.
    files.freeSpaceKB = [](const QString& path) { return path.startsWith(QLatin1String("/full")) ? 0 : -1; };
    promptStandIn.answers.enqueue(Yes);   // back up now?
    promptStandIn.paths.enqueue(QStringLiteral("/full/exit.bak"));
    promptStandIn.answers.enqueue(Yes);   // try again?
    promptStandIn.paths.enqueue(roomy);
    offerBackupOnExit(files);
    // Offer, first dialog, space question, second dialog. The success itself adds no call.
    ASSERT_EQ(promptStandIn.calls.size(), 4);
    EXPECT_TRUE(promptStandIn.calls[2].text.endsWith(QStringLiteral(" KB of disk space to backup your data. ")));
    // Here the shortage message is itself the question, with Yes meaning another attempt and No
    // ending the offer.
    EXPECT_EQ(promptStandIn.calls[2].buttons, int(YesNo));
    EXPECT_EQ(promptStandIn.calls[3].file.fileName, QStringLiteral("/full/exit.bak"));
    EXPECT_TRUE(QFile::exists(roomy));
}

TEST_F(ExitBackupTest, TooLittleSpaceAndNoEndsWithoutABackup)
{
    BackupAndRestore files(context());
    // With 0 KB everywhere no path could succeed, so the queued No is what ends the exchange.
    files.freeSpaceKB = [](const QString&) { return qint64(0); };
    promptStandIn.answers.enqueue(Yes);
    promptStandIn.paths.enqueue(dataFolder() + QStringLiteral("/exit.bak"));
    promptStandIn.answers.enqueue(No);
    offerBackupOnExit(files);
    // Offer, dialog and space question; a fourth call would mean that the dialog had opened again
    // after No.
    EXPECT_EQ(promptStandIn.calls.size(), 3);
    EXPECT_FALSE(QFile::exists(dataFolder() + QStringLiteral("/exit.bak")));
}

} // namespace
