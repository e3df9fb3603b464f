/*
 * Tests the import grid from loading a file to splitting couples and names into separate columns.
 * Row 0 holds the headers, row 1 the chosen target of each column, and the data starts at row 2;
 * column 0 holds the row labels. A test writes a cell and then reports the edit, and that report
 * sets off the questions and splits. Prompts are answered from a queue, so answers have to be
 * enqueued before the edit that asks.
 */
#include "ImportGrid.h"
#include "TestEnvironment.h"

using namespace tavrin;
using tavrin::test::TavrinTest;

namespace {
QList<QStringList> rows(std::initializer_list<QStringList> r) { return QList<QStringList>(r); }
// The tests compare the whole message, so the wording and the double blanks after full stops
// count.
const QString kTitleQuestion = QStringLiteral(
    "Tavrin has determined that you have two titles in the title column.  Tavrin tracks family and friends as "
    "individuals (a primary family member and a significant other). Would you like Tavrin to map the second name to "
    "the \"Significant Other Title\" column?");
const QString kFirstNameQuestion = QStringLiteral(
    "Tavrin has determined that you have two names in the first name column.  Tavrin tracks family and friends as "
    "individuals (a primary family member and a significant other). Would you like Tavrin to map the second name to "
    "the \"Significant Other First Name\" column?");
const QString kFirstLastQuestion = QStringLiteral(
    "Tavrin has suspects that you have the first name and last name in the same column in some of the rows.  Tavrin "
    "tracks family and friends by first name and last name in two seperate fields. Would you like Tavrin to remove "
    "the last name from the first name field and copy it to the \"Last Name\" column?");
} // namespace

class ImportGridTest : public TavrinTest {
protected:
    // setCell() puts the text in place and cellEdited() makes the grid act on it, as after a
    // user's choice. A test that needs just the text in row 1 calls setCell() alone.
    void map(int column, const QString& target)
    {
        grid.setCell(1, column, target);
        grid.cellEdited(1, column);
    }
    ImportGrid grid;
};

TEST_F(ImportGridTest, LoadLaysOutHeadersMappingRowAndNumbers)
{
    // The rows differ in length and the longest decides the width: three cells plus the label
    // column make 4.
    grid.load(rows({{"First", "Last"}, {"John", "Smith"}, {"Ann", "Lee", "extra"}}));
    EXPECT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("Column 1"));
    EXPECT_EQ(grid.cell(0, 3), QStringLiteral("Column 3"));
    EXPECT_EQ(grid.cell(1, 0), QStringLiteral("Column Name:"));
    EXPECT_EQ(grid.cell(2, 0), QStringLiteral("1"));
    EXPECT_EQ(grid.cell(4, 0), QStringLiteral("3"));
    EXPECT_EQ(grid.dataRowCount(), 3);

    // The names row loses its number and no longer counts as data. Numbering starts again at 1 in
    // the row below, so numbers and data count stay in step.
    grid.setFirstRowNames(true);
    EXPECT_EQ(grid.cell(2, 0), QString());
    EXPECT_EQ(grid.cell(3, 0), QStringLiteral("1"));
    EXPECT_EQ(grid.dataRowCount(), 2);
}

TEST_F(ImportGridTest, EmptyFileLeavesHeaderAndMappingRowOnly)
{
    grid.load({});
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.dataRowCount(), 0);
}

TEST_F(ImportGridTest, MappingRowCannotBeDeleted)
{
    grid.load(rows({{"a"}, {"b"}}));
    // Each of the three list entries brings its own refusal, and rows 2 and 3 stay although they
    // hold data. The two fixed rows and two data rows still make 4.
    grid.deleteRows(1, {1, 2, 3});
    const QString refusal = QStringLiteral(
        "You cannot delete the first row. This is used for mapping your columns to Tavrin columns.");
    EXPECT_EQ(promptStandIn.messages(), (QStringList{refusal, refusal, refusal}));
    EXPECT_EQ(grid.rowCount(), 4);
}

TEST_F(ImportGridTest, DeletingTheNamesRowClearsTheOptionAndRenumbers)
{
    grid.load(rows({{"names"}, {"a"}, {"b"}}));
    grid.setFirstRowNames(true);
    // Row 2 is the names row. If the option stayed on, "a" would move up and be taken for column
    // names, so it has to be switched off and "a" numbered 1.
    grid.deleteRows(2, {});
    EXPECT_FALSE(grid.firstRowNames());
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("a"));
    EXPECT_EQ(grid.cell(2, 0), QStringLiteral("1"));
}

TEST_F(ImportGridTest, DeletedColumnsCloseTheGapAndKeepTheirMappings)
{
    grid.load(rows({{"1", "2", "3", "4", "5"}}));
    // Only the text is set, without reporting an edit, because the test is about where a mapping
    // ends up.
    grid.setCell(1, 4, QStringLiteral("City"));
    // Column 4 moves to position 2 and takes both its mapping "City" and its data "4" along. The
    // headers are numbered afresh by position, so the former column 5 is now headed "Column 3".
    grid.deleteColumns({2, 3});
    EXPECT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.cell(0, 3), QStringLiteral("Column 3"));
    EXPECT_EQ(grid.cell(1, 2), QStringLiteral("City"));
    EXPECT_EQ(grid.cell(2, 2), QStringLiteral("4"));
}

// Each target can be used by one column at a time. The column that holds it must still offer it,
// or its own choice would be missing from its list.
TEST_F(ImportGridTest, AMappedTargetVanishesFromTheOtherDropDowns)
{
    grid.load(rows({{"a", "b"}}));
    map(1, QStringLiteral("Last Name"));
    EXPECT_FALSE(grid.mappingChoices(2).contains(QStringLiteral("Last Name")));
    EXPECT_TRUE(grid.mappingChoices(1).contains(QStringLiteral("Last Name")));
    EXPECT_EQ(grid.mappingChoices(2).first(), QStringLiteral(" "));
    // A single blank is the choice for no mapping, and picking it gives the target back to the
    // other columns.
    map(1, QStringLiteral(" "));
    EXPECT_TRUE(grid.mappingChoices(2).contains(QStringLiteral("Last Name")));
}

TEST_F(ImportGridTest, TitleCouplesSplitIntoTheSignificantOthersTitle)
{
    grid.load(rows({{"Mr. and Mrs."}, {"Dr. & Mrs."}, {"Ms."}}));
    // The answer has to be waiting before map(), which asks the question while it runs.
    promptStandIn.answers.enqueue(Yes);
    map(1, QStringLiteral("Title"));
    EXPECT_EQ(promptStandIn.messages(), QStringList{kTitleQuestion});
    // The new column is added at the end: labels, titles and now the partner's titles.
    ASSERT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.cell(1, 2), QStringLiteral("Significant Other Title"));
    EXPECT_EQ(grid.cell(0, 2), QStringLiteral("Column 2"));
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("Mr."));
    EXPECT_EQ(grid.cell(2, 2), QStringLiteral("Mrs."));
    EXPECT_EQ(grid.cell(3, 1), QStringLiteral("Dr."));
    EXPECT_EQ(grid.cell(3, 2), QStringLiteral("Mrs."));
    // "Ms." is no couple, so its cell in the new column stays empty and its row gets no split
    // mark. Marks go by grid row, so data row 1 is row 2.
    EXPECT_EQ(grid.cell(4, 2), QString());
    EXPECT_TRUE(grid.splitMark(2));
    EXPECT_FALSE(grid.splitMark(4));
}

TEST_F(ImportGridTest, FirstNameCouplesSplitAndTheLastNameFollowsOnlyTheSplitRows)
{
    grid.load(rows({{"John and Mary Smith", ""}, {"Ann Lee", ""}, {"Bob", "Brown"}}));
    // Last Name is mapped first, so the last names taken out of column 1 have a column to go to.
    map(2, QStringLiteral("Last Name"));
    promptStandIn.answers.enqueue(Yes);   // two names
    promptStandIn.answers.enqueue(Yes);   // first and last name together
    map(1, QStringLiteral("First Name"));
    EXPECT_EQ(promptStandIn.messages(), (QStringList{kFirstNameQuestion, kFirstLastQuestion}));

    // The file fills columns 1 and 2, so the two added for the partner are 3 and 4.
    const int soFirst = 3, soLast = 4;
    EXPECT_EQ(grid.cell(1, soFirst), QStringLiteral("Significant Other First Name"));
    EXPECT_EQ(grid.cell(1, soLast), QStringLiteral("Significant Other Last Name"));
    EXPECT_EQ(grid.cell(0, soLast), QString());
    // The first answer separates John from Mary Smith, and the second moves the last name out of
    // the first-name columns. Smith ends up with both of them, although the file wrote it once.
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("John"));
    EXPECT_EQ(grid.cell(2, 2), QStringLiteral("Smith"));
    EXPECT_EQ(grid.cell(2, soFirst), QStringLiteral("Mary"));
    EXPECT_EQ(grid.cell(2, soLast), QStringLiteral("Smith"));
    // A single person gains a last name but never a partner.
    EXPECT_EQ(grid.cell(3, 1), QStringLiteral("Ann"));
    EXPECT_EQ(grid.cell(3, 2), QStringLiteral("Lee"));
    EXPECT_EQ(grid.cell(3, soLast), QString());
    // Bob's row has a single first name and a last name of its own, so neither split touches it.
    EXPECT_EQ(grid.cell(4, 2), QStringLiteral("Brown"));
}

// One row of the file as it comes in and the two cells expected after the move. The texts are read
// as UTF-8, which matters for "María".
struct NameMoveCase {
    const char* name;
    const char* first;
    const char* last;
    const char* expectedFirst;
    const char* expectedLast;
};

inline void PrintTo(const NameMoveCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter interface on its own because TavrinTest is already a test fixture;
// TestWithParam would bring in a second ::testing::Test base.
class LastNameMove : public TavrinTest, public ::testing::WithParamInterface<NameMoveCase> {};

TEST_P(LastNameMove, MovesOnlyIntoAnEmptyLastNameAndKeepsInternalBlanks)
{
    const NameMoveCase c = GetParam();
    ImportGrid grid;
    // The second row makes sure the question comes up and uses the queued answer. Cases such as
    // "Mary " have nothing to move and might not raise it by themselves.
    grid.load({{QString::fromUtf8(c.first), QString::fromUtf8(c.last)}, {QStringLiteral("Pat Doe"), QString()}});
    grid.setCell(1, 2, QStringLiteral("Last Name"));
    grid.cellEdited(1, 2);
    promptStandIn.answers.enqueue(Yes);
    grid.setCell(1, 1, QStringLiteral("First Name"));
    grid.cellEdited(1, 1);
    EXPECT_EQ(grid.cell(2, 1), QString::fromUtf8(c.expectedFirst));
    EXPECT_EQ(grid.cell(2, 2), QString::fromUtf8(c.expectedLast));
}

// "Mary Ann Smith" gives up its last word and keeps "Mary Ann" whole. With "Jones" already in the
// last-name cell, "Mary Ann" stays as it is, but "Mary Jones" loses the repeated name. In "Maria
// de Lourdes Garcia" the walk back from Garcia stops at Lourdes, which is no particle, so the "de"
// before it stays. At least one word is left as the first name: "van der Berg" becomes "van" and
// "der Berg".
INSTANTIATE_TEST_SUITE_P(
    Rows, LastNameMove,
    ::testing::Values(NameMoveCase{"middleName", "Mary Ann Smith", "", "Mary Ann", "Smith"},
                      NameMoveCase{"existingLastKept", "Mary Ann", "Jones", "Mary Ann", "Jones"},
                      NameMoveCase{"repeatedLastDropped", "Mary Jones", "Jones", "Mary", "Jones"},
                      NameMoveCase{"trailingBlankOnly", "Mary ", "", "Mary ", ""},
                      NameMoveCase{"particles", "Anna van der Berg", "", "Anna", "van der Berg"},
                      NameMoveCase{"twoWordParticle", "María de la Cruz", "", "María", "de la Cruz"},
                      NameMoveCase{"oneWordParticle", "Hans ter Horst", "", "Hans", "ter Horst"},
                      NameMoveCase{"repeatedLastWithParticleDropped", "Karl von Weber", "von Weber", "Karl", "von Weber"},
                      // A run of particles before the last word goes with it, however long.
                      NameMoveCase{"vanDe", "Pieter van de Ven", "", "Pieter", "van de Ven"},
                      NameMoveCase{"vanDen", "Anna van den Berg", "", "Anna", "van den Berg"},
                      NameMoveCase{"vonDer", "Ursula von der Leyen", "", "Ursula", "von der Leyen"},
                      NameMoveCase{"dos", "Joao dos Santos", "", "Joao", "dos Santos"},
                      NameMoveCase{"della", "Anna della Rovere", "", "Anna", "della Rovere"},
                      NameMoveCase{"middleNameThenDa", "Ana Maria da Silva", "", "Ana Maria", "da Silva"},
                      NameMoveCase{"capitalisedVan", "Jan Van Dijk", "", "Jan", "Van Dijk"},
                      NameMoveCase{"capitalisedDe", "Jan De Vries", "", "Jan", "De Vries"},
                      NameMoveCase{"firstNameKeepsAWord", "van der Berg", "", "van", "der Berg"},
                      // The last name is taken from the end: the last word, the particles just
                      // before it, and a surname joined to it by "y" or "e".
                      NameMoveCase{"particlesAroundAName", "Maria de la Cruz y Santos", "", "Maria", "de la Cruz y Santos"},
                      NameMoveCase{"bin", "Ali bin Hassan", "", "Ali", "bin Hassan"},
                      NameMoveCase{"ibnAl", "Omar ibn al Khattab", "", "Omar", "ibn al Khattab"},
                      NameMoveCase{"ap", "Rhys ap Gruffydd", "", "Rhys", "ap Gruffydd"},
                      NameMoveCase{"zu", "Karl zu Guttenberg", "", "Karl", "zu Guttenberg"},
                      NameMoveCase{"du", "Marie du Pont", "", "Marie", "du Pont"},
                      NameMoveCase{"di", "Lucia di Lammermoor", "", "Lucia", "di Lammermoor"},
                      NameMoveCase{"del", "Juan del Rio", "", "Juan", "del Rio"},
                      NameMoveCase{"le", "Anne le Brun", "", "Anne", "le Brun"},
                      NameMoveCase{"ten", "Corrie ten Boom", "", "Corrie", "ten Boom"},
                      // Address books exported in capitals.
                      NameMoveCase{"allCapitals", "JAN VAN DIJK", "", "JAN", "VAN DIJK"},
                      NameMoveCase{"capitalParticleAfterAName", "Anna VAN Berg", "", "Anna", "VAN Berg"},
                      NameMoveCase{"capitalsParticlesAroundAName", "MARIA DE LA CRUZ Y SANTOS", "", "MARIA", "DE LA CRUZ Y SANTOS"},
                      NameMoveCase{"joinedByE", "Lucia Silva e Costa", "", "Lucia", "Silva e Costa"},
                      NameMoveCase{"capitalisedParticleAfterOne", "Jean de La Fontaine", "", "Jean", "de La Fontaine"},
                      // A particle before a middle name belongs to the first name.
                      NameMoveCase{"particleInsideTheFirstName", "Maria de Lourdes Garcia", "", "Maria de Lourdes", "Garcia"},
                      NameMoveCase{"particleInsideTheFirstNameOnly", "Maria de Lourdes", "Garcia", "Maria de Lourdes", "Garcia"},
                      // A capital Y or E beside small letters is an initial.
                      NameMoveCase{"initialY", "Robert Y Chen", "", "Robert Y", "Chen"},
                      NameMoveCase{"initialYAfterTwoNames", "Mary Ann Y Chen", "", "Mary Ann Y", "Chen"},
                      // A last word that could lead a surname is one.
                      NameMoveCase{"surnameLe", "Anna Le", "", "Anna", "Le"},
                      NameMoveCase{"surnameDo", "Minh Do", "", "Minh", "Do"},
                      NameMoveCase{"surnameDu", "Wei Du", "", "Wei", "Du"},
                      NameMoveCase{"surnameDi", "Sara Di", "", "Sara", "Di"},
                      NameMoveCase{"surnameLeAfterTwoNames", "Mary Ann Le", "", "Mary Ann", "Le"},
                      NameMoveCase{"surnameVan", "Anna Maria van", "", "Anna Maria", "van"},
                      NameMoveCase{"particlesBeforeASurnameThatLeadsOne", "Pieter van de", "", "Pieter", "van de"}),
    [](const auto& info) { return std::string(info.param.name); });

// A couple written in the first-name column splits the partner's part by the same rule as a
// whole name: what belongs to the last name goes to both, then the first/last question moves it.
struct CoupleNameCase {
    const char* name;
    const char* cell;
    // The four cells expected once both questions are answered: columns 1 and 2 for the primary, 3
    // and 4 for the partner.
    const char* first, *last, *partnerFirst, *partnerLast;
};

inline void PrintTo(const CoupleNameCase& c, std::ostream* os) { *os << c.name; }

class CoupleNames : public TavrinTest, public ::testing::WithParamInterface<CoupleNameCase> {};

TEST_P(CoupleNames, SplitAsWholeNamesAre)
{
    const CoupleNameCase c = GetParam();
    ImportGrid grid;
    grid.load({{QString::fromUtf8(c.cell), QString()}});
    // The last-name column is empty in the file and mapped before the first names, so it can take
    // what the second question moves.
    grid.setCell(1, 2, QStringLiteral("Last Name"));
    grid.cellEdited(1, 2);
    promptStandIn.answers.enqueue(Yes);   // two names
    promptStandIn.answers.enqueue(Yes);   // first and last name together
    grid.setCell(1, 1, QStringLiteral("First Name"));
    grid.cellEdited(1, 1);
    const int partnerFirst = 3, partnerLast = 4;
    // The checks below read columns 3 and 4, which exist only if the split added them, so the test
    // stops here if it did not.
    ASSERT_EQ(grid.cell(1, partnerLast), QStringLiteral("Significant Other Last Name"));
    EXPECT_EQ(grid.cell(2, 1), QString::fromUtf8(c.first));
    EXPECT_EQ(grid.cell(2, 2), QString::fromUtf8(c.last));
    EXPECT_EQ(grid.cell(2, partnerFirst), QString::fromUtf8(c.partnerFirst));
    EXPECT_EQ(grid.cell(2, partnerLast), QString::fromUtf8(c.partnerLast));
}

// "Jose & Maria de la Cruz y Santos" is first cut at the "&". The partner's part then splits into
// "Maria" and "de la Cruz y Santos", and that last name goes to Jose as well. In "Mary Ann Smith"
// only Smith is shared, so "Ann" must not end up with John.
INSTANTIATE_TEST_SUITE_P(
    Rows, CoupleNames,
    ::testing::Values(CoupleNameCase{"plain", "John and Mary Smith", "John", "Smith", "Mary", "Smith"},
                      CoupleNameCase{"partnerOfTwoFirstNames", "John and Mary Ann Smith", "John", "Smith", "Mary Ann", "Smith"},
                      CoupleNameCase{"particles", "Jose & Maria de la Cruz y Santos", "Jose", "de la Cruz y Santos", "Maria",
                                     "de la Cruz y Santos"},
                      CoupleNameCase{"capitals", "JAN & ANNA VAN DIJK", "JAN", "VAN DIJK", "ANNA", "VAN DIJK"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportGridTest, CoupleSplitTakesOnlyTheTextAfterTheSeparator)
{
    QString left, right;
    // "Roland" contains "and", so the separator must be found as a word of its own; a search for
    // the bare letters from the end would cut inside the name.
    ASSERT_TRUE(splitCouple(QStringLiteral("John and Roland Smith"), &left, &right));
    EXPECT_EQ(left, QStringLiteral("John"));
    EXPECT_EQ(right, QStringLiteral("Roland Smith"));
    ASSERT_TRUE(splitCouple(QStringLiteral("John & Mary"), &left, &right));
    EXPECT_EQ(right, QStringLiteral("Mary"));
    // "Andrew" begins with the same letters but is one person. The result is false, and the output
    // strings still hold the previous couple's values or whatever the call left, so they are not
    // checked.
    EXPECT_FALSE(splitCouple(QStringLiteral("Andrew"), &left, &right));
}

TEST_F(ImportGridTest, DeclinedQuestionChangesNothingAndAsksAgain)
{
    grid.load(rows({{"Ann Lee", ""}}));
    map(2, QStringLiteral("Last Name"));
    // With No the cell keeps the whole name, and the refusal is not remembered for later edits.
    promptStandIn.answers.enqueue(No);
    map(1, QStringLiteral("First Name"));
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("Ann Lee"));
    // Drops the first question from the record, so the list checked below holds just the one asked
    // again.
    promptStandIn.clear();
    // The cell was empty already. Reporting the edit is enough to make the grid look through the
    // names again.
    grid.setCell(2, 2, QString());
    grid.cellEdited(2, 2);
    EXPECT_EQ(promptStandIn.messages(), QStringList{kFirstLastQuestion});
}

TEST_F(ImportGridTest, ALastNameChosenAfterATitleSplitAddsAHeadedColumnFilledOnSplitRows)
{
    grid.load(rows({{"Mr. and Mrs.", "Smith"}, {"Ms.", "Lee"}}));
    promptStandIn.answers.enqueue(Yes);
    map(1, QStringLiteral("Title"));
    ASSERT_EQ(grid.columnCount(), 4);   // no last name mapped yet: no column for it
    // By now column 1 reads just "Mr.", so the couple can no longer be recognised from its text.
    // The grid has to go by what it noted at the split to fill Smith's row and leave that of Ms.
    // Lee empty.
    map(2, QStringLiteral("Last Name"));
    // The label column, two from the file, the partner's title and the partner's last name make 5.
    ASSERT_EQ(grid.columnCount(), 5);
    EXPECT_EQ(grid.cell(1, 4), QStringLiteral("Significant Other Last Name"));
    EXPECT_EQ(grid.cell(0, 4), QStringLiteral("Column 4"));
    EXPECT_EQ(grid.cell(2, 4), QStringLiteral("Smith"));
    EXPECT_EQ(grid.cell(3, 4), QString());
}

// Either split of a couple, with the partner's last name in a column of the file: a partner
// last name the file gives stays; only an empty one takes the primary's.
class PartnerLastNameKept : public ImportGridTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PartnerLastNameKept, OnlyAnEmptyOneTakesThePrimarys)
{
    // The partner's last name is "Roe" in the first row and a single blank in the second. The
    // blank counts as empty, so that partner takes "Lee".
    grid.load(rows({{"Mr. and Mrs.", "John and Mary", "Smith", "Roe"}, {"Dr. & Mr.", "Ann & Tom", "Lee", " "}}));
    // Mapped before the split, so the grid finds a column of the file for the partner's last
    // names.
    map(4, QStringLiteral("Significant Other Last Name"));
    map(3, QStringLiteral("Last Name"));
    // One answer will do: the first names carry no last names, so there is nothing for a second
    // question to move.
    promptStandIn.answers.enqueue(Yes);
    // The parameter is both the target to map and the key to its column: titles are in column 1,
    // first names in column 2.
    map(GetParam() == QLatin1String("Title") ? 1 : 2, QLatin1String(GetParam()));
    EXPECT_EQ(grid.cell(2, 4), QStringLiteral("Roe"));
    EXPECT_EQ(grid.cell(3, 4), QStringLiteral("Lee"));
}

// "First Name" contains a blank, which a test name may not, so the parameter is turned into
// "FirstName".
INSTANTIATE_TEST_SUITE_P(Splits, PartnerLastNameKept, ::testing::Values("Title", "First Name"),
                         [](const auto& info) { return std::string(info.param).substr(0, 5) == "Title" ? "Title" : "FirstName"; });

TEST_F(ImportGridTest, TheDropDownEndsWithAnEmptyEntry)
{
    grid.load(rows({{"a", "b"}}));
    map(1, QStringLiteral("City"));
    // The list starts with a single blank and ends with an empty string. They look alike on screen
    // but are two different entries, and the comparison tells them apart.
    QStringList expected{QStringLiteral(" ")};
    // Built from the grid's own targets in their order, so the test still holds when a target is
    // added. "City" is left out because column 1 has taken it.
    for (const QString& t : ImportGrid::targetTexts())
        if (t != QLatin1String("City")) expected << t;
    expected << QString();
    EXPECT_EQ(grid.mappingChoices(2), expected);
}
