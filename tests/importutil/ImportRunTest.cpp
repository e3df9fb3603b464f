/*
 * Drives the import utility from source file to final message and checks what the user sees and
 * what the database holds. A run gets a factory that turns a path into a SourceDatabase: the real
 * MdbSource, a wrapper reading as another user, or tables in memory. The boxes it shows are
 * collected in promptStandIn, in order, so the first entry is the first box of the run. Refusal
 * tests dump the households before and after the run, and equal dumps show that nothing was
 * stored. The import finds its target through the DataPath setting, which SetUp points at the
 * folder of the database that db() queries.
 */
#include "CSNFunctions.h"
#include "ImportFixtures.h"
#include "ImportRun.h"
#include "MdbSource.h"
#include "Settings.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <sys/fsuid.h>
#include <unistd.h>

using namespace tavrin;
using tavrin::test::oldDatabase;

namespace {

// A refused source gives one message made of this text, the failure's number and "\r\nError
// Description: ", so tests can match the number without fixing the whole description.
const QString kFailurePrefix = QStringLiteral("An Unexpected error occurred while importing data: \r\nError #: ");

// Shared fixture for the runs below: it puts the process under the utility's product name and
// gives short calls for running an import and listing the box titles.
class ImportRunTest : public test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        setProductName(kImportUtilProduct);
        // The import looks its database up through this setting, so without it a run ends in the
        // "has not located its database yet" message. ImportDataPath overwrites it per case.
        Settings::setValue("Options", "DataPath", dataFolder());
    }
    void TearDown() override
    {
        // Undoes the change made in SetUp, so that tests following in the same process do not run
        // under the utility's name.
        setProductName(QStringLiteral("Tavrin"));
        TavrinTest::TearDown();
    }
    // Imports through the real MDB reader and returns run()'s verdict: true after a completed
    // import, false after a refusal. Tests that need another source build ImportRun themselves
    // with their own factory.
    bool run(const QString& file, const SourceLayout& layout)
    {
        return ImportRun([](const QString& path) { return std::make_unique<MdbSource>(path); }).run(file, layout);
    }
    QStringList titles() const
    {
        QStringList out;
        for (const auto& call : promptStandIn.calls) out << call.title;
        return out;
    }
};

TEST_F(ImportRunTest, SecondLayoutIsCountedLabelledAndCompleted)
{
    // Marks the labels already present, so the count at the end can tell whether the final updates
    // replaced them. The household added next starts without a label.
    db().execute("UPDATE GroupIDs SET Label = 'stale'");
    // A household from before the import with one person of Type 0. Its LookUp must become "Old,
    // Olga", which shows that the label pass covers the whole table and not just the imported
    // rows.
    const qint64 older = db().insert("INSERT INTO GroupIDs (City) VALUES ('Old Town')");
    db().execute("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 0, 'Olga', 'Old')", {older});

    ASSERT_TRUE(run(oldDatabase("layout2.mdb"), SourceLayout::copyingGuestOf()));
    // The file holds 9 rows in GuestNames, as MdbReaderTest reads them, yet 8 people are expected:
    // the message counts stored people, not source rows.
    EXPECT_EQ(promptStandIn.messages(),
              (QStringList{"Import Complete. 5 families and 8 people were succesfully imported.  The import utility "
                           "will now make some final updates.",
                           "No Recs Found", "Update Complete!"}));
    // Titles pair with the messages by position: the "No Recs Found" box in the middle carries
    // kImportUtilTitle and no icon, while the boxes around it carry the product name.
    EXPECT_EQ(titles(), (QStringList{kImportUtilProduct, kImportUtilTitle, kImportUtilProduct}));
    EXPECT_EQ(promptStandIn.calls[1].icon, MsgIcon::None);
    // The empty household keeps no texts; every other one, older ones included, is labelled.
    EXPECT_TRUE(db().scalar("SELECT Label FROM GroupIDs WHERE City = 'Leeds'").isNull());
    EXPECT_TRUE(db().scalar("SELECT LookUp FROM GroupIDs WHERE City = 'Leeds'").isNull());
    EXPECT_EQ(db().scalar("SELECT LookUp FROM GroupIDs WHERE GroupID = ?", {older}).toString(), "Old, Olga");
    // Counts over the whole table, so a single household skipped by the label pass would show up
    // here.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM GroupIDs WHERE Label = 'stale'").toInt(), 0);
}

// The second layout's households bring their notes, also one kept on a long-value page.
TEST_F(ImportRunTest, SecondLayoutBringsTheHouseholdsNotes)
{
    ASSERT_TRUE(run(oldDatabase("layout2.mdb"), SourceLayout::copyingGuestOf()));
    EXPECT_EQ(promptStandIn.messages().last(), "Update Complete!");
    EXPECT_EQ(db().scalar("SELECT Notes FROM GroupIDs WHERE City = 'Tokyo'").toString(),
              "Ken prefers morning calls.\r\nYuki starts school in April.\r\nSend the card to the Ginza address.");
    // This text has no line break, unlike Tokyo's, whose "\r\n" pairs must arrive unchanged.
    EXPECT_EQ(db().scalar("SELECT Notes FROM GroupIDs WHERE City = 'Edison'").toString(),
              "Arjun and Meera are both listed as partners.");
    EXPECT_TRUE(db().scalar("SELECT Notes FROM GroupIDs WHERE City = 'Leeds'").isNull());
}

// While "No Recs Found" waits for OK, the program may save on the same database.
TEST_F(ImportRunTest, TheProgramSavesWhileALabelPassBoxWaits)
{
    // SQLite gives up on a locked database after 200 milliseconds on this connection, so a lock
    // held by the import shows as a failed save soon instead of a long wait.
    db().execute("PRAGMA busy_timeout=200");
    // Labelled before the box shows, so the pass has written by then.
    const qint64 older = db().insert("INSERT INTO GroupIDs (City) VALUES ('Old Town')");
    db().execute("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 0, 'Olga', 'Old')", {older});
    QStringList savedDuring;
    // Called while a box is showing, with the import halted inside its prompt. The save can
    // succeed only if the import holds no write lock at that moment, so the labels written so far
    // must already be committed.
    promptStandIn.whileShowing = [&](const test::ScriptedPrompt::Call& call) {
        if (call.text != "No Recs Found") return;
        // Caught here so that a failed save is recorded as a test failure and does not unwind
        // through the import that is waiting on the box.
        try {
            db().execute("INSERT INTO GroupIDs (City) VALUES ('Saved meanwhile')");
            // Reached only when the insert went through, so savedDuring counts successful saves
            // and not merely boxes shown.
            savedDuring << call.text;
        } catch (const DbError& e) {
            ADD_FAILURE() << "the program's save failed: " << e.text.toStdString();
        }
    };
    ASSERT_TRUE(run(oldDatabase("layout2.mdb"), SourceLayout::copyingGuestOf()));
    EXPECT_EQ(savedDuring, QStringList{"No Recs Found"});
    // The household saved during the box has no people either, yet a single "No Recs Found" is
    // expected: the pass must not take up households added while it is running.
    EXPECT_EQ(promptStandIn.messages(),
              (QStringList{"Import Complete. 5 families and 8 people were succesfully imported.  The import utility "
                           "will now make some final updates.",
                           "No Recs Found", "Update Complete!"}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM GroupIDs WHERE City = 'Saved meanwhile'").toInt(), 1);
    // The households after the box are labelled too.
    EXPECT_EQ(db().scalar("SELECT LookUp FROM GroupIDs WHERE City = 'Tokyo'").toString(), "Tanaka, Ken");
}

TEST_F(ImportRunTest, AQuotedNameIsLabelled)
{
    ASSERT_TRUE(run(oldDatabase("layout1.mdb"), SourceLayout::derivingGuestOf()));
    // Finds the household through the start of the person's name, which keeps the double quotes
    // out of the query. The expected LookUp holds both an apostrophe and double quotes, so it
    // would break an UPDATE that pasted it unescaped into the SQL text.
    EXPECT_EQ(db().scalar("SELECT LookUp FROM GroupIDs g JOIN GuestNames p ON p.GroupID = g.GroupID "
                          "WHERE p.GFName LIKE 'Dwayne%'")
                  .toString(),
              "O'Brien, Sean and Dwayne \"The Rock\"");
    EXPECT_EQ(promptStandIn.messages().first(),
              "Import Complete. 7 families and 14 people were succesfully imported.  The import utility will now "
              "make some final updates.");
    EXPECT_EQ(promptStandIn.messages().last(), "Update Complete!");
}

// One value of the DataPath setting together with the outcome it must lead to.
struct DataPathCase {
    // Becomes part of the test's name through the lambda given to INSTANTIATE_TEST_SUITE_P, so
    // GoogleTest needs it unique within the suite and free of spaces and punctuation.
    const char* name;
    const char* setting;   // "%1" = the test's data folder
    const char* message;   // "%1" = the expected database path; empty = imports
};

class ImportDataPath : public ImportRunTest, public ::testing::WithParamInterface<DataPathCase> {};

TEST_P(ImportDataPath, DecidesWhereTheImportGoes)
{
    const DataPathCase& c = GetParam();
    // With a data folder of /tmp/x, "%1/" becomes "/tmp/x/". The empty setting has no place
    // marker, and arg() then returns it unchanged apart from a Qt warning.
    const QString setting = QString::fromUtf8(c.setting).arg(dataFolder());
    Settings::setValue("Options", "DataPath", setting);
    const QString before = test::householdsDump(db());
    const bool done = run(oldDatabase("layout1.mdb"), SourceLayout::derivingGuestOf());
    // An empty expected message stands for success. The dump must then differ from the earlier
    // one, which proves that the rows went to this very database and not to some other place.
    if (QString::fromUtf8(c.message).isEmpty()) {
        EXPECT_TRUE(done);
        EXPECT_NE(test::householdsDump(db()), before);
        return;
    }
    EXPECT_FALSE(done);
    // For "%1/elsewhere" the message must name the data folder followed by
    // "/elsewhere/TavrinDB.db". The message for the empty setting has no marker, so the path is
    // not put into it.
    EXPECT_EQ(promptStandIn.messages(), QStringList{QString::fromUtf8(c.message).arg(setting + "/TavrinDB.db")});
    EXPECT_EQ(test::householdsDump(db()), before);
}

// The last case ends in a slash and must still reach the same database as the setting without one.
INSTANTIATE_TEST_SUITE_P(
    Settings, ImportDataPath,
    ::testing::Values(DataPathCase{"Empty", "",
                                   "Tavrin has not located its database yet. Start Tavrin once and locate the database, "
                                   "then import again."},
                      DataPathCase{"FolderWithoutDatabase", "%1/elsewhere",
                                   "The Tavrin database %1 could not be found. Start Tavrin once and locate the "
                                   "database, then import again."},
                      DataPathCase{"TrailingSlashCut", "%1/", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder is absent as well as the file. The plain text without kFailurePrefix sets this case
// apart from a file that exists but cannot be read, which is reported with error 1007.
TEST_F(ImportRunTest, AMissingSourceFileIsNamedAndNothingFollows)
{
    const QString missing = dataFolder() + "/nowhere/Sondrel32.mdb";
    EXPECT_FALSE(run(missing, SourceLayout::derivingGuestOf()));
    EXPECT_EQ(promptStandIn.messages(), QStringList{"The file " + missing + " could not be found."});
    EXPECT_EQ(promptStandIn.calls[0].title, kImportUtilProduct);
}

// A source that must be refused, with the layout it is read under and the ImportFailure number
// that the message must show.
struct BadSource {
    const char* name;
    const char* file;
    bool firstLayout;
    int number;
};

class ImportBadSource : public ImportRunTest, public ::testing::WithParamInterface<BadSource> {};

TEST_P(ImportBadSource, IsReportedWithItsNumberAndChangesNothing)
{
    const BadSource& c = GetParam();
    const QString before = test::householdsDump(db());
    EXPECT_FALSE(run(oldDatabase(c.file), c.firstLayout ? SourceLayout::derivingGuestOf() : SourceLayout::copyingGuestOf()));
    // Stops the test unless there is exactly one message, which also keeps the [0] accesses below
    // within the list.
    ASSERT_EQ(promptStandIn.messages().size(), 1);
    EXPECT_TRUE(promptStandIn.messages()[0].startsWith(kFailurePrefix + QString::number(c.number) + "\r\nError Description: "))
        << promptStandIn.messages()[0].toStdString();
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Warning);
    EXPECT_EQ(test::householdsDump(db()), before);
}

// The last case uses a sound file: layout1.mdb imports under its own layout, but under the other
// one it lacks a column that is asked for, and the refusal has to say so by number.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportBadSource,
    ::testing::Values(BadSource{"RandomBytes", "not-a-database.mdb", true, ImportFailure::SourceUnreadable},
                      BadSource{"CatalogueCutOff", "truncated.mdb", true, ImportFailure::SourceDamaged},
                      BadSource{"PeoplePageCutOff", "cut-layout1.mdb", true, ImportFailure::SourceDamaged},
                      BadSource{"FirstLayoutUnderSecondLayoutsProduct", "layout1.mdb", false, ImportFailure::MissingColumn}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage that libmdb reads without a word: each is one message, error 1002, and nothing written.
struct DamagedCopy {
    const char* name;
    const char* fixture;
    // Edits the file's bytes in place before the copy is written. It is left empty where the
    // fixture is already damaged as it stands.
    std::function<void(QByteArray&)> damage;
    bool firstLayout;
};

class ImportDamagedCopy : public ImportRunTest, public ::testing::WithParamInterface<DamagedCopy> {};

TEST_P(ImportDamagedCopy, IsRefusedAsDamagedWithNothingWritten)
{
    const DamagedCopy& c = GetParam();
    QTemporaryDir dir;
    // An empty path means that the copy could not be made. The copy lives in dir, which deletes
    // its contents when it goes out of scope, so dir has to outlast the run.
    const QString path = test::damagedCopy(c.fixture, dir.path(), c.damage);
    ASSERT_FALSE(path.isEmpty());
    const QString before = test::householdsDump(db());
    EXPECT_FALSE(run(path, c.firstLayout ? SourceLayout::derivingGuestOf() : SourceLayout::copyingGuestOf()));
    ASSERT_EQ(promptStandIn.messages().size(), 1) << promptStandIn.messages().join(" / ").toStdString();
    // Fixes the number and the start of the description, so a refusal for another reason, such as
    // a missing table, does not pass for detected damage.
    EXPECT_TRUE(promptStandIn.messages()[0].startsWith(kFailurePrefix + "1002\r\nError Description: The file is damaged"))
        << promptStandIn.messages()[0].toStdString();
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Warning);
    EXPECT_EQ(test::householdsDump(db()), before);
}

// Pages are 4096 bytes, so page n starts at n * 4096, and byteAt takes an offset from the start of
// the file. Offset 20743 is byte 263 of page 5, and 299096 is byte 88 of page 73. Truncating to 4
// * 4096 keeps pages 0 to 3. The slot of 768 comes from writing 3 into the high byte of a two-byte
// number: 3 * 256. All offsets belong to these exact fixtures and go stale if a fixture is
// rebuilt.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportDamagedCopy,
    ::testing::Values(
        DamagedCopy{"LongValuePageZeroed", "layout2-zeroed-long-value.mdb", {}, false},
        DamagedCopy{"LongValuePageZeroedInALargeFile", "large-layout1.mdb",
                    [](QByteArray& b) { test::zeroPage(b, 71); }, true},
        DamagedCopy{"CutBeforeItsLongValues", "layout1-cut-before-long-values.mdb", {}, true},
        DamagedCopy{"CutInsideItsTableCatalogue", "layout1.mdb", [](QByteArray& b) { b.truncate(4 * 4096); }, true},
        DamagedCopy{"CatalogueWithoutItsUsageMap", "layout1.mdb", [](QByteArray& b) { test::zeroPage(b, 3); }, true},
        DamagedCopy{"TableWithoutItsUsageMap", "layout1.mdb", [](QByteArray& b) { test::zeroPage(b, 6); }, true},
        // Same row count, so only the repeated person keys tell.
        DamagedCopy{"PeoplePageCopiedOverAnother", "large-layout1.mdb",
                    [](QByteArray& b) { b.replace(75 * 4096, 4096, b.mid(77 * 4096, 4096)); }, true},
        // GroupID's column type byte: Long Integer (4) becomes Text (10).
        DamagedCopy{"HouseholdKeyColumnRetyped", "layout1.mdb", [](QByteArray& b) { b[5 * 4096 + 63] = 10; }, true},
        // A column's type byte changed, so libmdb would read its values as another type.
        DamagedCopy{"PersonsHouseholdRetypedAsYesNo", "large-layout1.mdb", test::byteAt(299096, 1), true},
        DamagedCopy{"PersonsTypeRetypedAsYesNo", "large-layout1.mdb", test::byteAt(299121, 1), true},
        DamagedCopy{"HouseholdNotesRetypedAsNoType", "large-layout1.mdb", test::byteAt(20743, 0), true},
        DamagedCopy{"HouseholdNotesRetypedAs17", "large-layout1.mdb", test::byteAt(20743, 17), true},
        DamagedCopy{"HouseholdNotesRetypedAs255", "large-layout1.mdb", test::byteAt(20743, 255), true},
        DamagedCopy{"FirstNameRetypedAsNoType", "large-layout1.mdb", test::byteAt(299171, 0), true},
        // The catalogue's rows sit in the second half of its data page: the tables would seem missing.
        DamagedCopy{"CatalogueRowsZeroed", "large-layout1.mdb",
                    [](QByteArray& b) { b.replace(4 * 4096 + 2048, 2048, QByteArray(2048, '\0')); }, true},
        // Anna Smith's Type (a partner, 1) becomes 7, which the Tavrin database would refuse.
        DamagedCopy{"PersonTypeOutOfRange", "layout1.mdb", test::byteAt(49052, 7), true},
        // A column's place in the row: read as given, each would import other values than the file's.
        // The people's GroupID takes column number 255, past the row's columns.
        DamagedCopy{"PersonsHouseholdColumnNumberOutOfRange", "layout1.mdb", test::byteAt(36957, 255), true},
        // The cities' slot among the variable columns becomes 768, past the row's ten.
        DamagedCopy{"CitySlotPastTheRowsVariableColumns", "layout1.mdb", test::byteAt(20601, 3), true},
        // The people's GroupID moves onto the bytes of GuestID.
        DamagedCopy{"PersonsHouseholdOverlapsTheirKey", "layout2.mdb", test::byteAt(36973, 0), false}),
    [](const auto& info) { return std::string(info.param.name); });

// File access as another user: the tests run as root, whom file modes do not stop, so the
// calling thread takes an unprivileged file-system user while this lives.
class AsNobody {
public:
    // setfsuid returns the previous file-system user, which is kept for the destructor. Under a
    // user other than root nothing is switched and -1 records that; file modes already bind such a
    // user.
    AsNobody() : was_(geteuid() == 0 ? setfsuid(65534) : -1) {}
    ~AsNobody()
    {
        // The test is >= 0 because root's id is 0, the very value that has to be restored.
        if (was_ >= 0) setfsuid(uid_t(was_));
    }

private:
    int was_;
};

// The utility's reader as another user sees the file.
class ReadAsNobody final : public SourceDatabase {
public:
    explicit ReadAsNobody(const QString& path) : inner_(path) {}
    SourceTable read(const QString& table, const SourceColumns& columns) override
    {
        // The other user applies just to this read. The import's work on the Tavrin database
        // between reads stays with the user running the tests.
        const AsNobody nobody;
        return inner_.read(table, columns);
    }

private:
    MdbSource inner_;
};

TEST_F(ImportRunTest, AFileTheUserMayNotReadIsSaidToBeUnreadable)
{
    QTemporaryDir dir;
    // QTemporaryDir makes a folder that its owner alone can enter. Opening it to others makes sure
    // that the refusal comes from the file's own mode and not from the folder's.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    const QString path = test::damagedCopy("layout1.mdb", dir.path(), {});
    ASSERT_FALSE(path.isEmpty());
    // Takes all permissions away, the owner's included, so the read is also refused when the tests
    // run as an ordinary user and AsNobody switches nothing.
    ASSERT_TRUE(QFile::setPermissions(path, {}));
    const QString before = test::householdsDump(db());
    EXPECT_FALSE(ImportRun([](const QString& p) { return std::make_unique<ReadAsNobody>(p); })
                     .run(path, SourceLayout::derivingGuestOf()));
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{kFailurePrefix + "1007\r\nError Description: The file cannot be read: Permission denied."});
    EXPECT_EQ(test::householdsDump(db()), before);
}

// A file inside a folder the user may not open is there all the same: it cannot be read, it is
// not missing. The whole run is the other user's; the Tavrin database stays open to them.
TEST_F(ImportRunTest, AFileInAFolderTheUserMayNotOpenIsSaidToBeUnreadable)
{
    QTemporaryDir dir;
    const QString path = test::damagedCopy("layout1.mdb", dir.path(), {});
    ASSERT_FALSE(path.isEmpty());
    const QString before = test::householdsDump(db());
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // The whole run happens as the other user, so the database's folder must be writable too:
    // SQLite may need to create its journal beside the database.
    ASSERT_TRUE(QFile::setPermissions(dataFolder(), everyone));
    for (const QFileInfo& f : QDir(dataFolder()).entryInfoList(QDir::Files))
        QFile::setPermissions(f.filePath(), everyone & ~(QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    // Without permission to enter the folder, even asking whether the file exists fails, so a bare
    // existence check would wrongly report it as missing.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), {}));
    bool done = true;
    {
        // Confined to this block so that the former user is back before the permissions are
        // restored and the database is compared.
        const AsNobody nobody;
        done = run(path, SourceLayout::derivingGuestOf());
    }
    // Gives the owner access again, without which an ordinary user's QTemporaryDir could not
    // remove its contents.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(done);
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{kFailurePrefix + "1007\r\nError Description: The file cannot be read: Permission denied."});
    // value(0) yields a default entry when no box was shown, so the check fails cleanly where an
    // index would run past the list.
    EXPECT_EQ(promptStandIn.calls.value(0).icon, MsgIcon::Warning);
    EXPECT_EQ(test::householdsDump(db()), before);
}

// Every household of a file arrives with the people it has, whichever layout; the person of
// Type 0 names it, also beside a person without a Type; the message counts what was stored.
struct WholeSource {
    const char* name;
    bool firstLayout;
    bool fromFile;   // layout1.mdb itself, else a table in memory
};

class ImportWhole : public ImportRunTest, public ::testing::WithParamInterface<WholeSource> {
protected:
    // Supplies the same two cities either from the real file or from rows in memory, so that one
    // set of expectations serves all cases.
    std::unique_ptr<SourceDatabase> source() const
    {
        if (GetParam().fromFile) return std::make_unique<MdbSource>(oldDatabase("layout1.mdb"));
        const SourceLayout layout = GetParam().firstLayout ? SourceLayout::derivingGuestOf() : SourceLayout::copyingGuestOf();
        auto s = std::make_unique<test::TableSource>();
        const QStringList householdColumns = namesOf(layout.householdColumns);
        QList<QVariantList> households;
        for (const auto& [id, city] : {std::pair{3, "Lyon"}, std::pair{5, "München"}}) {
            QVariantList row{id};
            while (row.size() < householdColumns.size()) row << QVariant();
            // The layouts list their columns differently, so City is placed by name. The row is
            // first padded with nulls to the full column count, which makes this index valid.
            row[householdColumns.indexOf("City")] = QString::fromUtf8(city);
            households << row;
        }
        s->tables["GroupIDs"] = {householdColumns, households};
        // The person without a Type is stored before the primary person.
        s->tables["GuestNames"] = {{"GuestID", "GroupID", "Type", "GTitle", "GFName", "GLName", "GSuffix", "GCName", "GuestOf"},
                                   {{6, 3, 1, "Mme", "Zoë", "Durand", {}, "Zoë", false},
                                    {7, 3, 2, {}, "Léa", "Durand", {}, "Léa", false},
                                    {9, 5, {}, "Frau", "Renée", "Weiß", {}, "Renée", false},
                                    {10, 5, 0, "Herr", "Jürgen", "Weiß", {}, "Jürgen", false}}};
        return s;
    }
};

TEST_P(ImportWhole, EveryHouseholdArrivesNamedByItsPrimaryPerson)
{
    // Counted before the run because the database may already hold rows. The message is later
    // compared with the growth, not with the totals.
    const int households = db().scalar("SELECT count(*) FROM GroupIDs").toInt();
    const int people = db().scalar("SELECT count(*) FROM GuestNames").toInt();
    // The factory ignores its path and hands over source(). The run is still given the path of an
    // existing file.
    ASSERT_TRUE(ImportRun([this](const QString&) { return source(); })
                    .run(oldDatabase("layout1.mdb"),
                         GetParam().firstLayout ? SourceLayout::derivingGuestOf() : SourceLayout::copyingGuestOf()));
    const int addedHouseholds = db().scalar("SELECT count(*) FROM GroupIDs").toInt() - households;
    const int addedPeople = db().scalar("SELECT count(*) FROM GuestNames").toInt() - people;
    EXPECT_EQ(promptStandIn.messages().first(),
              QString("Import Complete. %1 families and %2 people were succesfully imported.  The import utility will "
                      "now make some final updates.")
                  .arg(addedHouseholds)
                  .arg(addedPeople));
    EXPECT_EQ(promptStandIn.messages().last(), "Update Complete!");
    // group_concat joins names in the order the rows reach it, so the inner query sorts them by
    // GuestID first. Both people of Lyon must have arrived, in their source order.
    EXPECT_EQ(db().scalar("SELECT group_concat(GFName, '+') FROM (SELECT GFName FROM GuestNames p JOIN GroupIDs g "
                          "ON g.GroupID = p.GroupID WHERE g.City = 'Lyon' ORDER BY p.GuestID)")
                  .toString(),
              "Zoë+Léa");
    // In the rows in memory Lyon's people have Types 1 and 2 and nobody has Type 0, so the check
    // asks merely that the household gets some name.
    EXPECT_FALSE(db().scalar("SELECT LookUp FROM GroupIDs WHERE City = 'Lyon'").toString().isEmpty());
    // Renée, without a Type, has GuestID 9 and comes before Jürgen, who has Type 0 and GuestID 10.
    // Starting with Jürgen shows that the Type decides, not the row order, and that a null Type is
    // not taken for 0.
    EXPECT_TRUE(db().scalar("SELECT LookUp FROM GroupIDs WHERE City = 'München'").toString().startsWith("Weiß, Jürgen"))
        << db().scalar("SELECT LookUp FROM GroupIDs WHERE City = 'München'").toString().toStdString();
    EXPECT_TRUE(db().scalar("SELECT Label FROM GroupIDs WHERE City = 'München'").toString().contains("Jürgen"))
        << db().scalar("SELECT Label FROM GroupIDs WHERE City = 'München'").toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layouts, ImportWhole,
                         ::testing::Values(WholeSource{"FirstLayoutFile", true, true},
                                           WholeSource{"FirstLayoutRows", true, false},
                                           WholeSource{"SecondLayoutRows", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file without households is an import of nothing.
TEST_F(ImportRunTest, AFileWithoutHouseholdsImportsNothing)
{
    // Both tables and their columns are present and just the rows are lacking, so this must count
    // as a completed import and not as a missing table or column.
    const auto source = [] {
        auto s = std::make_unique<test::TableSource>();
        s->tables["GroupIDs"] = {namesOf(SourceLayout::derivingGuestOf().householdColumns), {}};
        s->tables["GuestNames"] = {{"GuestID", "GroupID", "Type", "GTitle", "GFName", "GLName", "GSuffix", "GCName"}, {}};
        return s;
    };
    EXPECT_TRUE(ImportRun([&](const QString&) { return source(); })
                    .run(oldDatabase("layout1.mdb"), SourceLayout::derivingGuestOf()));
    EXPECT_EQ(promptStandIn.messages().first(),
              "Import Complete. 0 families and 0 people were succesfully imported.  The import utility will now "
              "make some final updates.");
    EXPECT_EQ(promptStandIn.messages().last(), "Update Complete!");
}

// Byte-flipped copies of a good file: each run ends in a message or an import, never a crash
// or a hang of the utility.
TEST_F(ImportRunTest, DamagedCopiesEndInAMessageOrAnImport)
{
    QFile whole(oldDatabase("layout1.mdb"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QTemporaryDir dir;
    // The fixed seed yields the same 200 damaged files on each run, so a failure reported with its
    // i can be reproduced.
    QRandomGenerator random(20261214);
    for (int i = 0; i < 200; ++i) {
        QByteArray damaged = bytes;
        // bounded(255) gives 0 to 254, so the mask is 1 to 255 and each flip changes its byte:
        // 0x41 with mask 0x01 becomes 0x40. Damage starts from the good bytes for each copy and
        // does not build up.
        for (int flips = 0; flips < 8; ++flips) damaged[random.bounded(int(damaged.size()))] ^= char(1 + random.bounded(255));
        const QString path = dir.filePath(QStringLiteral("flip%1.mdb").arg(i));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(damaged);
        out.close();
        // Drops the previous copy's messages, so that first() and last() below speak of this run.
        // The database is not reset, and households from copies that did import stay in it.
        promptStandIn.clear();
        ImportRun([](const QString& p) { return std::make_unique<MdbSource>(p, 5000); })
            .run(path, SourceLayout::derivingGuestOf());
        const QStringList said = promptStandIn.messages();
        ASSERT_FALSE(said.isEmpty()) << i;
        // A finished import is known by its last message, since label boxes may come before it,
        // and a refusal by its first.
        EXPECT_TRUE(said.last() == "Update Complete!" || said.first().startsWith(kFailurePrefix))
            << i << ": " << said.join(" / ").toStdString();
    }
}

// The utility and the program name a household identically under every configuration.
class ImportLabels : public ImportRunTest, public ::testing::WithParamInterface<std::pair<const char*, long>> {};

TEST_P(ImportLabels, MatchTheProgramsOwn)
{
    const long flags = GetParam().second;
    // The utility takes these settings from DBInfo, while the program's own call below gets them
    // as arguments. The separator, the children's text and the flags must stay the same in both
    // places, or the comparison means nothing.
    db().execute("UPDATE DBInfo SET LabelConfig = ?, Separator = '&', ShowChildNamesAs = 'and family'", {qlonglong(flags)});
    ASSERT_TRUE(run(oldDatabase("layout1.mdb"), SourceLayout::derivingGuestOf()));
    // Gives one "GroupID|Label|LookUp" line per household in a fixed order, so two states of the
    // table compare as plain lists. A null text shows as empty.
    const auto texts = [this] {
        QStringList out;
        for (const QSqlRecord& r : db().select("SELECT GroupID, Label, LookUp FROM GroupIDs ORDER BY GroupID"))
            out << r.value(0).toString() + "|" + r.value(1).toString() + "|" + r.value(2).toString();
        return out;
    };
    const QStringList utility = texts();
    // Clears the utility's texts first; otherwise a household that CreateLabelForGroup skipped
    // would keep its old text and pass as a match.
    db().execute("UPDATE GroupIDs SET Label = NULL, LookUp = NULL");
    for (const QSqlRecord& r : db().select("SELECT GroupID FROM GroupIDs"))
        CSNFunctions().CreateLabelForGroup(long(r.value(0).toLongLong()), flags, "&", "and family", db());
    EXPECT_EQ(texts(), utility);
}

// Flags are combined by OR, so 0x4 | 0x10 | 0x20 | 0x80 is 0xB4, or 180. The L on the first
// operand makes the whole value a long, which the pair type of the parameter requires.
INSTANTIATE_TEST_SUITE_P(
    Configurations, ImportLabels,
    ::testing::Values(std::pair{"Plain", 0L}, std::pair{"FormalTitlesFirstLast", 0x4L | 0x10 | 0x20 | 0x80},
                      std::pair{"WithAddressAndCountry", 0x20L | 0x80 | 0x8000 | 0x10000},
                      std::pair{"ChildrenOnTheirLine", 0x20L | 0x80 | 0x800 | 0x1000 | 0x2000},
                      std::pair{"SeparateLastNamesNoGuestsOf", 0x10L | 0x20 | 0x80 | 0x100 | 0x200 | 0x400}),
    [](const auto& info) { return std::string(info.param.first); });

} // namespace
