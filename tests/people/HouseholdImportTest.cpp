/*
 * Runs the household import from a grid of rows through to the stored tables and the messages
 * shown to the user. A test loads the grid, either from literal rows or through the delimited-file
 * reader, writes the column mapping into the grid's first row, and then runs the import on it.
 * Results are compared with row counts taken at the start. Triggers in the database provoke
 * failures at chosen points, and the last test compares the import's labels with those of the
 * one-household rebuild.
 */
#include "CSNFunctions.h"
#include "DelimitedText.h"
#include "HouseholdImport.h"
#include "ImportGrid.h"
#include "TestEnvironment.h"

#include <QFile>

using namespace tavrin;
using tavrin::test::TavrinTest;

// Shares one grid and the starting row counts among the import tests, including the parameterized
// ones derived from it.
class HouseholdImportTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        // Baselines, so that the tests check how many rows were added and do not depend on what a
        // new database already contains.
        households0 = count(QStringLiteral("GroupIDs"));
        members0 = count(QStringLiteral("GuestNames"));
    }

    // A table name cannot be a bound value in SQL, so it is joined into the text; pass fixed names
    // only.
    long count(const QString& table)
    {
        return long(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong());
    }

    // Load comes first, since the mapping is written into the loaded grid. Cells count from 1, and
    // row 1 holds the field names, so the first data row is row 2.
    void loadMapped(const QList<QStringList>& fileRows, const QStringList& mapping)
    {
        grid.load(fileRows);
        for (int c = 0; c < mapping.size(); ++c) grid.setCell(1, c + 1, mapping[c]);
    }

    ImportGrid grid;
    long households0 = 0, members0 = 0;
};

// John with Mary is a couple, Ann is a single, and the third row is skipped because its first name
// is just a blank and its last name is empty, even though it names a partner. That makes 2
// households and 2 + 1 = 3 people, the total in the message.
TEST_F(HouseholdImportTest, CoupleSingleAndNamelessRow)
{
    loadMapped({{"Mr.", "John", "Smith", "Mary", "12 Oak St", "Apt 4"},
                {"", "Ann", "Lee", "", "1 Elm Rd", ""},
                {"Dr.", " ", "", "Eve", "", ""}},
               {"Title", "First Name", "Last Name", "Significant Other First Name", "Address (Line 1)", "Address (Line 2)"});
    HouseholdImport import(grid);
    QList<int> progress;
    import.setProgress([&](int p) { progress << p; });
    ASSERT_TRUE(import.run(false));

    EXPECT_EQ(count(QStringLiteral("GroupIDs")), households0 + 2);
    EXPECT_EQ(count(QStringLiteral("GuestNames")), members0 + 3);
    // Covers the whole table: a household must not be left without its LookUp text.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE LookUp IS NULL")).toInt(), 0);
    // The two address columns end up in one field, joined by a CR LF.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Address FROM GroupIDs WHERE Address LIKE '12 Oak%'")).toString(),
              QStringLiteral("12 Oak St\r\nApt 4"));
    const auto smith = db().selectOne(QStringLiteral(
        "SELECT GTitle, GSuffix, GCName FROM GuestNames WHERE GFName = 'John' AND GLName = 'Smith' AND Type = 0"));
    ASSERT_TRUE(smith.has_value());
    EXPECT_EQ(smith->value(1).toString(), QString());   // unmapped suffix is empty text, not NULL
    EXPECT_FALSE(smith->value(1).isNull());
    EXPECT_EQ(smith->value(2).toString(), QStringLiteral("John"));   // casual name from the first name
    // The partner gets a row of her own with Type 1; the primary has Type 0.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GuestNames WHERE GFName = 'Mary' AND Type = 1")).toInt(), 1);
    EXPECT_EQ(promptStandIn.messages().last(),
              QStringLiteral("Import was successful!\r\n\t# Skipped Rows (names were missing) : 1\r\n\t# Singles:1"
                             "\r\n\t# Couples:1\r\n\tTotal Family and Friends added: 3"));
    // The last value reported is 0, so the bar is empty afterwards; the peak shows that it did
    // move in between.
    EXPECT_EQ(progress.last(), 0);
    EXPECT_GE(*std::max_element(progress.begin(), progress.end()), 50);
}

// The bar is full when the import reports its success, skipped rows or not; it is emptied after.
TEST_F(HouseholdImportTest, ProgressIsFullWhenTheSuccessIsShown)
{
    struct Case { const char* name; QList<QStringList> rows; };
    // The second list has skipped rows between the good ones, two of them in succession, so
    // progress that counted just the imported households would stop at 3 of 6.
    const QList<Case> cases = {
        {"every row a household", {{"John", "Smith"}, {"Ann", "Lee"}, {"Bo", "Ray"}}},
        {"rows without names", {{"John", "Smith"}, {"", ""}, {"Ann", "Lee"}, {"", ""}, {"", ""}, {"Bo", "Ray"}}},
    };
    for (const Case& c : cases) {
        loadMapped(c.rows, {"First Name", "Last Name"});
        HouseholdImport import(grid);
        QList<QPair<int, qsizetype>> progress;   // each value with the number of prompts shown before it
        import.setProgress([&](int p) { progress << qMakePair(p, promptStandIn.calls.size()); });
        // Clears the previous round's prompts; otherwise the recorded counts would not start at 0
        // and the search below would find no value.
        promptStandIn.clear();
        ASSERT_TRUE(import.run(false)) << c.name;
        ASSERT_EQ(promptStandIn.calls.size(), 1) << c.name;
        // Stays -1 if no value was reported before the prompt, which fails the check below.
        int shown = -1;
        // Values are in the order they were reported, so the last one with no prompt before it is
        // what the bar showed when the message appeared.
        for (const auto& [value, prompts] : progress)
            if (prompts == 0) shown = value;
        EXPECT_GE(shown, 100) << c.name;
        EXPECT_EQ(progress.last().first, 0) << c.name;
    }
}

// City takes the place of the last name. The import is asked to run with true, yet the household
// count must not change: the refusal has to come before any row is touched.
TEST_F(HouseholdImportTest, FirstAndLastNameMustBeMapped)
{
    loadMapped({{"John", "Smith"}}, {"First Name", "City"});
    HouseholdImport import(grid);
    EXPECT_FALSE(import.run(true));
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("At a minimum, you must map the first name and the last name to your import file.")});
    EXPECT_EQ(count(QStringLiteral("GroupIDs")), households0);
}

TEST_F(HouseholdImportTest, AFailingRowRollsBackEverythingIncludingTheDeletion)
{
    // Makes sure there is a household that could be lost, so the unchanged count at the end proves
    // something.
    db().execute(QStringLiteral("INSERT INTO GroupIDs (Address) VALUES ('kept')"));
    const long before = count(QStringLiteral("GroupIDs"));
    // ABORT undoes just the failing statement and leaves the transaction open, so taking back
    // Ann's rows, written before Boom's, is up to the import. The trigger's text becomes the
    // database error.
    db().execute(QStringLiteral("CREATE TRIGGER RefuseBoom BEFORE INSERT ON GuestNames WHEN NEW.GFName = 'Boom' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    loadMapped({{"Ann", "Lee"}, {"Boom", "Bang"}}, {"First Name", "Last Name"});
    HouseholdImport import(grid);
    EXPECT_FALSE(import.run(true));
    EXPECT_EQ(count(QStringLiteral("GroupIDs")), before);
    ASSERT_FALSE(promptStandIn.messages().isEmpty());
    // The number is the grid row: 1 is the mapping, 2 is Ann, 3 is Boom.
    EXPECT_TRUE(promptStandIn.messages().last().endsWith(QStringLiteral("Row: 3")));
    EXPECT_TRUE(promptStandIn.messages().last().startsWith(QStringLiteral("refused")));
}

// Both kinds of quotes occur in the names and the category, so building the SQL by joining strings
// would break here.
TEST_F(HouseholdImportTest, QuotesAndApostrophesAreStoredIntact)
{
    loadMapped({{"D'Arcy", "O\"Neil", "Bob's \"Club\""}}, {"First Name", "Last Name", "Category"});
    ASSERT_TRUE(HouseholdImport(grid).run(false));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Category FROM GroupIDs g JOIN GuestNames n ON n.GroupID = g.GroupID "
                                         "WHERE n.GFName = ?"),
                          {QStringLiteral("D'Arcy")})
                  .toString(),
              QStringLiteral("Bob's \"Club\""));
}

// The file content is kept as raw bytes because one case is not valid UTF-8; the expected last
// name is UTF-8 text.
struct FileCase {
    const char* name;
    QByteArray bytes;
    const char* lastName;
};

// GoogleTest finds this by argument type and prints the case name instead of a dump of the
// struct's bytes.
inline void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class ImportFromFile : public HouseholdImportTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ImportFromFile, NamesArriveWhole)
{
    const QString path = dataFolder() + QStringLiteral("/people.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().bytes);
    // Closing flushes the bytes, so the reader below sees the complete file.
    f.close();
    QString error;
    const auto text = DelimitedText::readFile(path, &error);
    ASSERT_TRUE(text.has_value());
    // The delimiter is detected from the text: the cases use a semicolon and a comma.
    grid.load(DelimitedText::parse(*text, DelimitedText::detectDelimiter(*text)));
    // The files begin with a heading line, which must not be imported as a person.
    grid.setFirstRowNames(true);
    grid.setCell(1, 1, QStringLiteral("First Name"));
    grid.setCell(1, 2, QStringLiteral("Last Name"));
    ASSERT_TRUE(HouseholdImport(grid).run(false));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GuestNames WHERE GLName = ?"),
                          {QString::fromUtf8(GetParam().lastName)})
                  .toInt(),
              1);
}

// The byte FC is ü in Latin-1 but invalid as UTF-8, so the reader must notice that and decode the
// file differently. The pair C3 AB is ë in UTF-8 and would turn into two wrong characters if read
// as Latin-1. The line endings differ as well.
INSTANTIATE_TEST_SUITE_P(Encodings, ImportFromFile,
                         ::testing::Values(FileCase{"latin1", QByteArray("First;Last\r\nHans;M\xFCller\r\n"), "Müller"},
                                           FileCase{"utf8", QByteArray("First,Last\nZo\xC3\xAB,Zo\xC3\xAB\n"), "Zoë"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Address-book exports leave titles, suffixes and names empty; each empty cell, bare or quoted,
// is stored as the column's empty text, read through the real file reader.
struct EmptyCellCase {
    const char* name;
    QByteArray bytes;
};

inline void PrintTo(const EmptyCellCase& c, std::ostream* os) { *os << c.name; }

class EmptyCellsFromFile : public HouseholdImportTest, public ::testing::WithParamInterface<EmptyCellCase> {};

// Reads the file as the encoding test does, but with a fixed comma, and then searches the name
// columns for NULL.
TEST_P(EmptyCellsFromFile, AreStoredAsEmptyText)
{
    const QString path = dataFolder() + QStringLiteral("/export.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().bytes);
    f.close();
    QString error;
    const auto text = DelimitedText::readFile(path, &error);
    ASSERT_TRUE(text.has_value());
    grid.load(DelimitedText::parse(*text, QStringLiteral(",")));
    grid.setFirstRowNames(true);
    const QStringList mapping{QStringLiteral("Title"), QStringLiteral("First Name"), QStringLiteral("Last Name"),
                              QStringLiteral("Suffix")};
    for (int c = 0; c < mapping.size(); ++c) grid.setCell(1, c + 1, mapping[c]);
    // On failure the prompts are printed, since they hold the import's own reason.
    ASSERT_TRUE(HouseholdImport(grid).run(false)) << promptStandIn.messages().join(QLatin1Char('|')).toStdString();
    // Both data rows count in each case: one missing name, first or last, does not make a row be
    // skipped. That takes both names missing.
    EXPECT_EQ(count(QStringLiteral("GroupIDs")), households0 + 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GuestNames WHERE GTitle IS NULL OR GFName IS NULL "
                                         "OR GLName IS NULL OR GSuffix IS NULL")).toInt(),
              0);
}

// QuotedEmpty has "" where the others have nothing between the commas. In ShortLine the last line
// ends after two of four cells, so its last name and suffix have no cell at all and must still be
// stored as empty text.
INSTANTIATE_TEST_SUITE_P(
    Cells, EmptyCellsFromFile,
    ::testing::Values(EmptyCellCase{"EmptyTitle", QByteArray("Title,First,Last,Suffix\r\nMr.,John,Smith,Jr.\r\n,Ann,Lee,\r\n")},
                      EmptyCellCase{"EmptyLastName", QByteArray("Title,First,Last,Suffix\nMr.,John,Smith,\nMs.,Ann,,\n")},
                      EmptyCellCase{"EmptyFirstName", QByteArray("Title,First,Last,Suffix\nMr.,,Smith,\nMs.,Ann,Lee,\n")},
                      EmptyCellCase{"QuotedEmpty", QByteArray("Title,First,Last,Suffix\n\"\",John,Smith,\"\"\n\"\",\"Ann\",\"Lee\",\"\"\n")},
                      EmptyCellCase{"ShortLine", QByteArray("Title,First,Last,Suffix\nMr.,John,Smith,III\nMs.,Ann\n")}),
    [](const auto& info) { return std::string(info.param.name); });

// A household the names engine could not add to Family and Friends is no success.
TEST_F(HouseholdImportTest, AHouseholdLeftOutOfFamilyAndFriendsIsNoSuccess)
{
    // Fires one step later than a refused guest row: Boom is already in GuestNames, which is how
    // the EXISTS finds the household, and the failure hits its PartyDetails row.
    db().execute(QStringLiteral("CREATE TRIGGER RefuseBoom BEFORE INSERT ON PartyDetails WHEN EXISTS (SELECT 1 FROM GuestNames "
                                "WHERE GroupID = NEW.GroupID AND GFName = 'Boom') BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    loadMapped({{"Ann", "Lee"}, {"Boom", "Bang"}, {"Eve", "Park"}}, {"First Name", "Last Name"});
    EXPECT_FALSE(HouseholdImport(grid).run(false));
    EXPECT_EQ(count(QStringLiteral("GroupIDs")), households0 + 3);   // the rows stay written
    ASSERT_FALSE(promptStandIn.messages().isEmpty());
    // Checks all the messages, so a success report shown before the final warning fails too.
    for (const QString& m : promptStandIn.messages()) EXPECT_FALSE(m.startsWith(QStringLiteral("Import was successful!")));
    EXPECT_EQ(promptStandIn.messages().last(),
              QStringLiteral("The households were imported, but 1 of them could not be named or added to Family and Friends."));
}

// The import names all households at once; the texts are those the one-household rebuild gives,
// for the imported households and for an older unnamed one with a child and a party of its own.
TEST_F(HouseholdImportTest, BatchNamesEqualTheOneHouseholdRebuild)
{
    // This household is there before the import and has no labels, so the import must name it
    // along with its own.
    const long older = long(db().insert(QStringLiteral("INSERT INTO GroupIDs (Address, City) VALUES ('1 Elm', 'Oslo')")));
    db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName) VALUES (?, 0, 'Dr.', 'Eva', 'Berg')"),
                {qlonglong(older)});
    db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 2, 'Tor', 'Berg')"), {qlonglong(older)});
    const long party = long(db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName) VALUES (4, 'Picnic')")));
    db().execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {qlonglong(party), qlonglong(older)});
    // Type = 0 evaluates to 1 for the parent and 0 for the child, which fills the "Primary"
    // column.
    db().execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") SELECT ?, GuestID, Type = 0 FROM GuestNames "
                                "WHERE GroupID = ?"),
                 {qlonglong(party), qlonglong(older)});
    loadMapped({{"Mr.", "John", "Smith", "Mrs.", "Mary", "12 Oak St"}, {"", "Ann", "Lee", "", "", ""}},
               {"Title", "First Name", "Last Name", "Significant Other Title", "Significant Other First Name",
                "Address (Line 1)"});
    ASSERT_TRUE(HouseholdImport(grid).run(false));

    // Turns the labels into one line per party and household. A missing label shows as "-", and
    // the fixed order makes two readings comparable.
    auto texts = [this] {
        QStringList out;
        for (const QSqlRecord& r : db().select(QStringLiteral("SELECT PartyID, GroupID, ifnull(FormalLabel, '-'), "
                                                              "ifnull(CasualLabel, '-') FROM PartyDetails ORDER BY 1, 2")))
            out << QStringLiteral("%1/%2: %3 | %4").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                                         r.value(3).toString());
        return out;
    };
    const QStringList batch = texts();
    ASSERT_EQ(batch.size(), 4);   // three households in Family and Friends, one at the picnic
    // Wipes the labels, so the second reading can contain only what the rebuild writes.
    db().execute(QStringLiteral("UPDATE PartyDetails SET FormalLabel = NULL, CasualLabel = NULL"));
    CSNFunctions names;
    // DISTINCT, because the older household is at two parties and needs to be rebuilt just once.
    for (const QSqlRecord& r : db().select(QStringLiteral("SELECT DISTINCT GroupID FROM PartyDetails"))) {
        names.UpdateFamilyNames(long(r.value(0).toLongLong()), 1);
        names.UpdateFamilyNames(long(r.value(0).toLongLong()), 2);
    }
    EXPECT_EQ(texts(), batch);
    // Two readings that both lack a casual label would compare equal, so its absence is ruled out
    // separately.
    EXPECT_FALSE(batch.join(QLatin1Char('\n')).contains(QStringLiteral("| -"))) << batch.join(QLatin1Char('\n')).toStdString();
}
