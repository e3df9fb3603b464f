/*
 * Checks the MDB reader by itself, without an import or a Tavrin database. Fixture files are read
 * through MdbSource or readMdbTable with a list of columns and their types, and the rows come back
 * as variants in the order of that list. The good files are checked for exact values, nulls and
 * kinds. The damaged or mismatched ones must throw an ImportFailure of the right kind, since a
 * short or altered result returned quietly would be imported as if it were whole.
 */
#include "ImportFixtures.h"
#include "MdbReader.h"
#include "MdbSource.h"

#include <QTemporaryDir>

using namespace tavrin;
using tavrin::test::oldDatabase;

namespace {

constexpr SourceType kLong = SourceType::LongInteger;
constexpr SourceType kText = SourceType::Text;
constexpr SourceType kMemo = SourceType::Memo;
constexpr SourceType kInt = SourceType::Integer;
// The order here fixes the indexes used in the tests: 0 is GroupID, 1 Address, 2 City, 3 State, 4
// Notes and 6 E-Mail. Inserting a column shifts them.
const SourceColumns kHouseholdColumns{{"GroupID", kLong}, {"Address", kMemo}, {"City", kText}, {"State", kText},
                                      {"Notes", kMemo},   {"WPhone", kText},  {"E-Mail", kText}};
const SourceColumns kPersonColumns{{"GuestID", kLong}, {"GroupID", kLong}, {"Type", kInt},
                                   {"GTitle", kText},  {"GFName", kText},  {"GLName", kText},
                                   {"GSuffix", kText}, {"GCName", kText}};

TEST(MdbReader, HouseholdsReadBackAsStoredWithNullsMemosAndNonAsciiText)
{
    MdbSource source(oldDatabase("layout1.mdb"));
    const SourceTable t = source.read("groupids", kHouseholdColumns);   // names ignore case
    ASSERT_EQ(t.rows.size(), 7);
    EXPECT_EQ(t.rows[0][0].toLongLong(), 1);
    EXPECT_EQ(t.rows[0][1].toString(), "12 Elm Street");
    EXPECT_EQ(t.rows[0][6].toString(), "john.smith@example.com");
    EXPECT_EQ(t.rows[1][1].toString(), "Flat 3\r\n48 Harbour Road");
    // Column 3 is State. A value absent from the file must come back as null and not as an empty
    // text.
    EXPECT_TRUE(t.rows[1][3].isNull());
    // Household 3's notes sit on a long-value page.
    EXPECT_EQ(t.rows[2][4].toString(), "Met at the Lyon trade fair, 2019.\r\nPrefers e-mail over phone.\r\n"
                                       "Dietary: vegetarian (Zoë), no nuts (Léa).");
    EXPECT_EQ(t.rows[4][2].toString(), QString::fromUtf8("München"));
    // Starts at 1 because column 0 is the key, which is not expected to be null; the other columns
    // of the last household are all empty.
    for (int c = 1; c < kHouseholdColumns.size(); ++c) EXPECT_TRUE(t.rows[6][c].isNull()) << c;
}

TEST(MdbReader, TheOlderFormatGivesTheSameRows)
{
    for (const auto& [table, columns] : {std::pair{QStringLiteral("GroupIDs"), kHouseholdColumns},
                                         std::pair{QStringLiteral("GuestNames"), kPersonColumns}}) {
        // Jet 3 stores text as code-page bytes and Jet 4 as Unicode, so equal rows also show that
        // accented names are converted alike from both.
        const SourceTable jet4 = readMdbTable(oldDatabase("layout1.mdb"), table, columns);
        const SourceTable jet3 = readMdbTable(oldDatabase("layout1-jet3.mdb"), table, columns);
        EXPECT_EQ(jet3.rows, jet4.rows) << table.toStdString();
    }
}

TEST(MdbReader, NumbersAndYesNoColumnsKeepTheirKinds)
{
    const SourceTable people =
        readMdbTable(oldDatabase("layout2.mdb"), "GuestNames",
                     {{"GuestID", kLong}, {"Type", kInt}, {"GuestOf", SourceType::YesNo}, {"GFName", kText}});
    ASSERT_EQ(people.rows.size(), 9);
    EXPECT_EQ(people.rows[7][3].toString(), "Samuel");
    // The type is checked apart from the value, because toBool() would accept a number 1 just as
    // well.
    EXPECT_EQ(people.rows[7][2].typeId(), QMetaType::Bool);
    EXPECT_TRUE(people.rows[7][2].toBool());
    EXPECT_FALSE(people.rows[0][2].toBool());
    EXPECT_EQ(people.rows[2][1].toLongLong(), 2);
    const SourceTable layout1 =
        readMdbTable(oldDatabase("layout1.mdb"), "GuestNames", {{"GuestID", kLong}, {"Type", kInt}});
    // A missing Type has to stay null. Read as 0 it would turn this person into the household's
    // primary one.
    EXPECT_TRUE(layout1.rows[10][1].isNull());   // Renée Weiß
}

// One read that must fail: the file, the table and columns asked for, and the kind of
// ImportFailure expected.
struct BadRead {
    const char* name;
    const char* file;
    const char* table;
    SourceColumns columns;
    ImportFailure::Kind kind;
};

class MdbBadRead : public ::testing::TestWithParam<BadRead> {};

TEST_P(MdbBadRead, IsRefusedWithItsKind)
{
    const BadRead& c = GetParam();
    MdbSource source(oldDatabase(c.file));
    try {
        source.read(c.table, c.columns);
        // Reached only when read() returned normally. An exception of another type is not caught
        // here, and GoogleTest reports it as a failure.
        FAIL() << "read without complaint";
    } catch (const ImportFailure& f) {
        EXPECT_EQ(f.kind, c.kind) << f.text.toStdString();
        EXPECT_FALSE(f.text.isEmpty());
    }
}

// The kinds keep three situations apart: a file that is no database, a database that is damaged,
// and a sound one that lacks the table or column asked for. The two long-value cases ask for
// Notes, as the damage lies in the pages holding those texts.
INSTANTIATE_TEST_SUITE_P(
    Files, MdbBadRead,
    ::testing::Values(BadRead{"RandomBytes", "not-a-database.mdb", "GroupIDs", {{"GroupID", kLong}},
                              ImportFailure::SourceUnreadable},
                      BadRead{"CatalogueCutOff", "truncated.mdb", "GroupIDs", {{"GroupID", kLong}},
                              ImportFailure::SourceDamaged},
                      // The households' own pages are whole; only their long notes are gone.
                      BadRead{"LongValuesCutOff", "layout1-cut-before-long-values.mdb", "GroupIDs",
                              {{"GroupID", kLong}, {"Notes", kMemo}}, ImportFailure::SourceDamaged},
                      BadRead{"LongValuePageZeroed", "layout2-zeroed-long-value.mdb", "GroupIDs",
                              {{"GroupID", kLong}, {"Notes", kMemo}}, ImportFailure::SourceDamaged},
                      BadRead{"PeoplePageCutOff", "cut-layout1.mdb", "GuestNames", {{"GuestID", kLong}},
                              ImportFailure::SourceDamaged},
                      BadRead{"NoSuchTable", "layout1.mdb", "Parties", {{"PartyID", kLong}}, ImportFailure::MissingTable},
                      BadRead{"NoSuchColumn", "layout1.mdb", "GroupIDs", {{"GroupID", kLong}, {"MPhone", kText}},
                              ImportFailure::MissingColumn}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MdbReader, EveryCutOfAFileIsRefusedAsDamaged)
{
    QFile whole(oldDatabase("layout1.mdb"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QTemporaryDir dir;
    // Cuts at each 4096-byte page boundary short of the full size: a file of 10 pages would give 9
    // copies, holding 1 to 9 pages.
    for (qsizetype size = 4096; size < bytes.size(); size += 4096) {
        const QString path = dir.filePath(QStringLiteral("cut%1.mdb").arg(size));
        QFile cut(path);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(bytes.left(size));
        // Closing writes out the buffered bytes, so the reader sees the copy at its intended
        // length.
        cut.close();
        MdbSource source(path);
        try {
            // Both tables are read because a late cut may leave the households whole and hit the
            // people alone. A refusal from either read is enough.
            source.read("GroupIDs", kHouseholdColumns);
            source.read("GuestNames", kPersonColumns);
            ADD_FAILURE() << size << ": read without complaint";
        } catch (const ImportFailure& f) {
            // Even a cut that removes the catalogue or a whole table must count as damage, not as
            // a missing table or an unreadable file.
            EXPECT_EQ(f.kind, ImportFailure::SourceDamaged) << size << ": " << f.text.toStdString();
        }
    }
}

} // namespace
