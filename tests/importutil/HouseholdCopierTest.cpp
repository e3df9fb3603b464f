/*
 * Runs copyHouseholds on old databases and checks the rows it writes, the counts it returns and
 * the failures it throws. Fixture files show how two source layouts map their columns, the first
 * deriving the GuestOf mark and the second copying it, while in-memory tables supply input that
 * those files cannot hold. Copied households get new keys, so the tests find rows by name and not
 * by their old ids. The refusal tests dump both target tables before and after, because a failed
 * import must leave them as they were.
 */
#include "CDBConnection.h"
#include "HouseholdCopier.h"
#include "ImportFixtures.h"
#include "MdbSource.h"

using namespace tavrin;
using tavrin::test::oldDatabase;

namespace {

class HouseholdCopierTest : public test::TavrinTest {
protected:
    ImportCounts copy(const QString& file, const SourceLayout& layout)
    {
        MdbSource source(oldDatabase(file));
        return copyHouseholds(source, layout, db());
    }
    // One person's stored row, found by first name (or casual name for nameless guests).
    QSqlRecord person(const QString& firstName)
    {
        // A Guest Of placeholder is stored with an empty GFName, so it can be found only through
        // GCName. The name is bound twice, once for each placeholder in the statement.
        const auto r = db().selectOne(QStringLiteral("SELECT * FROM GuestNames WHERE GFName = ? OR (GFName = '' AND GCName = ?)"),
                                      {firstName, firstName});
        // A missing person fails the test here but does not stop it. The empty record returned
        // then reads as Null in every column, so a later isNull check could pass, yet the failure
        // is already recorded.
        EXPECT_TRUE(r.has_value()) << firstName.toStdString();
        return r.value_or(QSqlRecord());
    }
    // Goes through the person's GroupID, so a household can be named by anyone who belongs to it.
    QSqlRecord householdOf(const QString& firstName)
    {
        return *db().selectOne(QStringLiteral("SELECT * FROM GroupIDs WHERE GroupID = ?"),
                               {person(firstName).value("GroupID")});
    }
    int count(const QString& sql, const QVariantList& values = {}) { return db().scalar(sql, values).toInt(); }
};

TEST_F(HouseholdCopierTest, FirstLayoutTakesEveryHouseholdOnce)
{
    // Taken before the copy so that the check below counts only added households, whatever the
    // database held already.
    const int before = count("SELECT count(*) FROM GroupIDs");
    const ImportCounts counts = copy("layout1.mdb", SourceLayout::derivingGuestOf());
    EXPECT_EQ(counts.households, 7);
    EXPECT_EQ(counts.people, 14);
    EXPECT_EQ(count("SELECT count(*) FROM GroupIDs") - before, 7);
    EXPECT_EQ(person("Claire").value("GroupID"), person("Oliver").value("GroupID"));   // two primaries, one household
    // No primary person: the household comes with the people it has, its notes and address.
    EXPECT_EQ(person("Zoë").value("GroupID"), person("Léa").value("GroupID"));
    // Zoë stays a partner (Type 1); nobody is promoted to primary to fill the gap.
    EXPECT_EQ(person("Zoë").value("Type").toInt(), 1);
    EXPECT_EQ(householdOf("Zoë").value("City").toString(), "Lyon");
    EXPECT_EQ(householdOf("Zoë").value("Notes").toString(),
              "Met at the Lyon trade fair, 2019.\r\nPrefers e-mail over phone.\r\nDietary: vegetarian (Zoë), no nuts (Léa).");
}

TEST_F(HouseholdCopierTest, FirstLayoutMapsEachColumn)
{
    copy("layout1.mdb", SourceLayout::derivingGuestOf());
    // Found through the casual name, which keeps the source's spelling, while the checks below
    // show the first and last names emptied and GuestOf set to 1. As a partner the placeholder
    // still receives the household's e-mail.
    const QSqlRecord guest = person("gUeSt");   // the Miller partner: a Guest Of placeholder
    EXPECT_EQ(guest.value("GuestOf").toInt(), 1);
    EXPECT_EQ(guest.value("GFName").toString(), "");
    EXPECT_EQ(guest.value("GLName").toString(), "");
    EXPECT_EQ(guest.value("PersonalEMail").toString(), "bob.miller@example.com");
    EXPECT_EQ(person("Robert").value("GuestOf").toInt(), 0);

    // The household's work phone and e-mail go to the partner (Type 1) only.
    EXPECT_EQ(person("Anna").value("WPhone").toString(), "(217) 555-0199");
    EXPECT_EQ(person("Anna").value("PersonalEMail").toString(), "john.smith@example.com");
    // John is in the same household as Anna but is not its partner, so his work phone stays Null
    // instead of repeating hers.
    EXPECT_TRUE(person("John").value("WPhone").isNull());
    EXPECT_TRUE(person("Tim").value("PersonalEMail").isNull());

    // Checked with isNull because toInt would turn a Null into 0, which is a Type of its own.
    EXPECT_TRUE(person("Renée").value("Type").isNull());
    // Quotation marks and apostrophes in names must arrive unchanged, as data and not as part of a
    // statement.
    EXPECT_EQ(person("Dwayne \"The Rock\"").value("GLName").toString(), "Johnson");
    EXPECT_EQ(person("Sean").value("GLName").toString(), "O'Brien");
    EXPECT_EQ(person("Robert").value("GSuffix").toString(), "PhD");
    EXPECT_EQ(person("Anna").value("GSuffix").toString(), "");

    // Household columns are text, a Null arriving as "", notes copied.
    const QSqlRecord pat = householdOf("Pat");
    // Null also reads as "" through toString, so this check alone proves little; the isNull check
    // after it tells the two apart.
    EXPECT_EQ(pat.value("Address").toString(), "");
    EXPECT_FALSE(pat.value("Address").isNull());
    EXPECT_EQ(householdOf("Robert").value("Notes").toString(), "Bringing a guest; name not known yet.");
    EXPECT_EQ(householdOf("Claire").value("Address").toString(), "Flat 3\r\n48 Harbour Road");
    EXPECT_TRUE(householdOf("John").value("Label").isNull());
}

TEST_F(HouseholdCopierTest, TheOlderFileFormatGivesTheSameRows)
{
    copy("layout1.mdb", SourceLayout::derivingGuestOf());
    // Turns each person from firstGroup onwards into one line of text, in the order they were
    // written. The keys are left out because the two copies get different ones, and Null is
    // spelled out so that it does not match an empty string.
    const auto rows = [this](qint64 firstGroup) {
        QStringList out;
        for (const QSqlRecord& r : db().select(
                 "SELECT g.Address, g.City, g.Notes, p.Type, p.GFName, p.GLName, p.GCName, p.GuestOf, p.WPhone "
                 "FROM GroupIDs g JOIN GuestNames p ON p.GroupID = g.GroupID WHERE g.GroupID >= ? ORDER BY p.GuestID",
                 {firstGroup})) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) cells << (r.isNull(i) ? "<null>" : r.value(i).toString());
            out << cells.join('|');
        }
        return out;
    };
    // Both this bound and the jet4 rows must be taken before the second copy. The bound is one
    // above the highest GroupID so far, so rows(jet3Start) sees only the households added next.
    const qint64 jet3Start = db().scalar("SELECT max(GroupID) + 1 FROM GroupIDs").toLongLong();
    const QStringList jet4 = rows(0);
    copy("layout1-jet3.mdb", SourceLayout::derivingGuestOf());
    const QStringList jet3 = rows(jet3Start);
    EXPECT_EQ(jet3.size(), 14);
    // rows(0) may also hold people who were there before the first copy, so only its last 14 lines
    // are compared. The size check above keeps two empty lists from passing as equal.
    EXPECT_EQ(jet4.mid(jet4.size() - 14), jet3);
}

TEST_F(HouseholdCopierTest, SecondLayoutTakesEveryHouseholdAndKeepsNulls)
{
    const ImportCounts counts = copy("layout2.mdb", SourceLayout::copyingGuestOf());
    EXPECT_EQ(counts.households, 5);
    EXPECT_EQ(counts.people, 8);
    // A household without people is copied too. An inner join would hide it, so it is looked for
    // by the absence of any person.
    EXPECT_EQ(count("SELECT count(*) FROM GroupIDs WHERE City = 'Leeds' AND NOT EXISTS "
                    "(SELECT 1 FROM GuestNames p WHERE p.GroupID = GroupIDs.GroupID)"),
              1);
    // Unlike the first layout, which turns a missing address into "", this one keeps the Null.
    EXPECT_TRUE(householdOf("Maria").value("Address").isNull());
    // The notes arrive as the user wrote them; a household without any keeps Null.
    EXPECT_EQ(householdOf("Ken").value("Notes").toString(),
              "Ken prefers morning calls.\r\nYuki starts school in April.\r\nSend the card to the Ginza address.");
    EXPECT_EQ(householdOf("Priya").value("Notes").toString(), "Arjun and Meera are both listed as partners.");
    EXPECT_TRUE(householdOf("Maria").value("Notes").isNull());
    // Arjun and Meera are both partners of one household, and each of them gets its fax number.
    EXPECT_EQ(person("Arjun").value("FPhone").toString(), "(732) 555-0191");
    EXPECT_EQ(person("Meera").value("FPhone").toString(), "(732) 555-0191");
    const QSqlRecord samuel = person("Samuel");
    // Here the mark is copied from the file. Being a guest does not stop Samuel from receiving the
    // household's phones and e-mail as its partner.
    EXPECT_EQ(samuel.value("GuestOf").toInt(), 1);
    EXPECT_EQ(samuel.value("WPhone").toString(), "(416) 555-0176");
    EXPECT_EQ(samuel.value("PMPhone").toString(), "(416) 555-0177");
    EXPECT_EQ(samuel.value("PersonalEMail").toString(), "helen.brooks@example.ca");
    EXPECT_EQ(count("SELECT count(*) FROM GuestNames WHERE PMPhone = '+81 90 5555 0001'"), 0);   // no Tanaka partner
    // A person whose household is not in the file is left out, and the rest of the import still
    // goes through.
    EXPECT_EQ(count("SELECT count(*) FROM GuestNames WHERE GFName = 'Victor'"), 0);              // orphan
}

TEST_F(HouseholdCopierTest, ImportingTwiceAddsEverythingAgain)
{
    const int before = count("SELECT count(*) FROM GuestNames");
    copy("layout1.mdb", SourceLayout::derivingGuestOf());
    copy("layout1.mdb", SourceLayout::derivingGuestOf());
    // Twice the file's 14 people: the import does not look for households that are already there,
    // so John Smith appears two times.
    EXPECT_EQ(count("SELECT count(*) FROM GuestNames") - before, 28);
    EXPECT_EQ(count("SELECT count(*) FROM GuestNames WHERE GFName = 'John' AND GLName = 'Smith'"), 2);
}

// In-memory sources for what the fixtures cannot hold.
test::TableSource secondLayoutSource(const QList<QVariantList>& people)
{
    test::TableSource source;
    // TableSource picks cells by column position, so each row needs one cell for every column
    // named, 13 here. The one household has key 1, which the people passed in must use as their
    // GroupID.
    source.tables["GroupIDs"] = {{"GroupID", "Address", "City", "State", "PostalCode", "Country", "Category", "HPhone",
                                  "Notes", "WPhone", "MPhone", "FPhone", "E-Mail"},
                                 {{1, "1 Main St", "Town", {}, {}, {}, {}, {}, {}, "555-1", {}, {}, {}}}};
    // Each person gets its own key.
    QList<QVariantList> keyed = people;
    // Callers give eight cells, from GroupID to GuestOf, and the key appended here becomes the
    // ninth, GuestID. The keys run from 1 in list order.
    for (qsizetype i = 0; i < keyed.size(); ++i) keyed[i].append(qlonglong(i + 1));
    source.tables["GuestNames"] = {{"GroupID", "Type", "GTitle", "GFName", "GLName", "GSuffix", "GCName", "GuestOf", "GuestID"},
                                   keyed};
    return source;
}

TEST_F(HouseholdCopierTest, ANullGuestOfMarkIsNoPlaceholderAndPeopleComeByTypeNullLast)
{
    // The people are listed out of order, with Types 2, 0, Null and 1, so a copy that kept the
    // source order would fail.
    test::TableSource source = secondLayoutSource({{1, 2, {}, "Kid", "Lee", {}, {}, false},
                                                   {1, 0, {}, "Ann", "Lee", {}, {}, QVariant()},
                                                   {1, QVariant(), {}, "Odd", "Lee", {}, {}, false},
                                                   {1, 1, {}, "Bob", "Lee", {}, {}, true}});
    copyHouseholds(source, SourceLayout::copyingGuestOf(), db());
    QStringList order;
    // GuestID rises as rows are added, so sorting by it shows the order of writing. Each entry
    // joins name and mark: "Ann0" proves that her Null became a stored 0, as a Null would leave
    // just "Ann".
    for (const QSqlRecord& r : db().select("SELECT GFName, GuestOf FROM GuestNames WHERE GLName = 'Lee' ORDER BY GuestID"))
        order << r.value(0).toString() + r.value(1).toString();
    EXPECT_EQ(order, (QStringList{"Ann0", "Bob1", "Kid0", "Odd0"}));
}

TEST_F(HouseholdCopierTest, AValueTheDatabaseRefusesLeavesNothingWritten)
{
    // The trigger makes the database itself refuse one row. Ann has Type 0 and is written before
    // Bad with Type 1, so the refusal comes when there is already something to undo.
    db().execute("CREATE TRIGGER refuseBad BEFORE INSERT ON GuestNames WHEN NEW.GFName = 'Bad' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QString before = test::householdsDump(db());
    test::TableSource source = secondLayoutSource({{1, 0, {}, "Ann", "Lee", {}, {}, false},
                                                   {1, 1, {}, "Bad", "Lee", {}, {}, false}});
    try {
        copyHouseholds(source, SourceLayout::copyingGuestOf(), db());
        // FAIL leaves the test at once, so the dumps are compared only after the expected
        // exception.
        FAIL() << "the refused value was taken";
    } catch (const ImportFailure& f) {
        EXPECT_EQ(f.kind, ImportFailure::TargetDatabase);
    }
    EXPECT_EQ(test::householdsDump(db()), before);
}

// A Type that names no kind of person is damage in the file, not a fault of the database
// that would refuse it.
TEST_F(HouseholdCopierTest, ATypeNoPersonHasIsDamageInTheFile)
{
    const QString before = test::householdsDump(db());
    // Types 0, 1, 2 and Null are accepted elsewhere in these tests; 3 is the first value above
    // them and -1 the first below.
    for (const qlonglong type : {3LL, 7LL, -1LL}) {
        test::TableSource source = secondLayoutSource({{1, 0, {}, "Ann", "Lee", {}, {}, false},
                                                       {1, type, {}, "Bad", "Lee", {}, {}, false}});
        try {
            copyHouseholds(source, SourceLayout::copyingGuestOf(), db());
            // ADD_FAILURE, unlike FAIL, lets the loop go on, so the remaining Types are still
            // tried.
            ADD_FAILURE() << "a Type of " << type << " was accepted";
        } catch (const ImportFailure& f) {
            EXPECT_EQ(f.kind, ImportFailure::SourceDamaged) << type;
            EXPECT_EQ(f.text, QStringLiteral("The file is damaged: a row of the table GuestNames holds %1 as its Type, "
                                             "which is no kind of person.")
                                  .arg(type));
        }
    }
    // One comparison after the loop covers all three attempts, since a row left by any of them
    // would still be there.
    EXPECT_EQ(test::householdsDump(db()), before);
}

TEST_F(HouseholdCopierTest, ASourceWithoutPeopleTableIsRefusedBeforeAnyWrite)
{
    const QString before = test::householdsDump(db());
    test::TableSource source = secondLayoutSource({});
    // The table is removed altogether, not just emptied, so reading it throws ImportFailure for a
    // missing table.
    source.tables.remove("GuestNames");
    EXPECT_THROW(copyHouseholds(source, SourceLayout::copyingGuestOf(), db()), ImportFailure);
    EXPECT_EQ(test::householdsDump(db()), before);
}

// A table's key is a whole number, each row its own: anything else is a damaged file.
TEST_F(HouseholdCopierTest, KeysThatAreMissingTextOrRepeatedRefuseTheFile)
{
    const QString before = test::householdsDump(db());
    // The text "1" is refused although it reads as a number: the type of the key counts, not only
    // its value. In the last case the two rows differ in address but share key 1.
    const QList<std::pair<const char*, QList<QVariantList>>> cases{
        {"NullHouseholdKey", {{QVariant(), "1 Main St", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}}},
        {"TextHouseholdKey", {{"1", "1 Main St", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}}},
        {"RepeatedHouseholdKey",
         {{1, "1 Main St", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
          {1, "2 Main St", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}}}};
    for (const auto& [name, households] : cases) {
        test::TableSource source = secondLayoutSource({{1, 0, {}, "Ann", "Lee", {}, {}, false}});
        // Only the rows are replaced; the column list stays, so each case still has to supply 13
        // cells in the same order.
        source.tables["GroupIDs"].rows = households;
        try {
            copyHouseholds(source, SourceLayout::copyingGuestOf(), db());
            ADD_FAILURE() << name << ": copied";
        } catch (const ImportFailure& f) {
            EXPECT_EQ(f.kind, ImportFailure::SourceDamaged) << name;
        }
    }
    test::TableSource twins = secondLayoutSource({{1, 0, {}, "Ann", "Lee", {}, {}, false}, {1, 1, {}, "Bob", "Lee", {}, {}, false}});
    // The helper numbered the two people 1 and 2. GuestID is the last cell, so this gives Bob
    // Ann's key and makes the repetition one of people instead of households.
    twins.tables["GuestNames"].rows[1].last() = qlonglong(1);
    EXPECT_THROW(copyHouseholds(twins, SourceLayout::copyingGuestOf(), db()), ImportFailure);
    EXPECT_EQ(test::householdsDump(db()), before);
}

} // namespace
