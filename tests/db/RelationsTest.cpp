/*
 * Checks the rules that the database itself enforces: what a delete takes with it, which rows are
 * refused and which defaults a bare insert gets. Except for the missing-parent test, the tests
 * start with buildGraph, which writes one connected set of rows and returns their ids by name. The
 * parameterised tests then take a case, look up ids in that map, run the case's SQL and check the
 * tables or the error kind.
 */
#include "TestEnvironment.h"

#include <QMap>

using namespace tavrin;
using tavrin::test::TavrinTest;

namespace {

// One party, one household with one member and one business, with a row in every table that
// hangs off them. Ids are kept by name so table-driven cases can bind them.
QMap<QString, qint64> buildGraph(CDBConnection& db)
{
    // Keeps only the ids that a later insert or a test case binds; the other rows go in through
    // execute and are reached by table name alone.
    QMap<QString, qint64> id;
    // Parents go in before their children throughout, since a row that names a missing parent is
    // refused. This name and date are unique, so the graph can be built only once per database. A
    // refusal case repeats them in capitals, so change both together.
    id[QStringLiteral("party")] = db.insert(
        QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (6, 'Lee Wedding', '2026-09-12')"));
    const QVariant party = id.value(QStringLiteral("party"));
    id[QStringLiteral("group")] = db.insert(QStringLiteral("INSERT INTO GroupIDs (City, Anniversary) VALUES ('Salem', '2001-05-04')"));
    const QVariant group = id.value(QStringLiteral("group"));
    id[QStringLiteral("guest")] = db.insert(
        QStringLiteral("INSERT INTO GuestNames (GroupID, GFName, GLName) VALUES (?, 'Ann', 'Lee')"), {group});
    const QVariant guest = id.value(QStringLiteral("guest"));
    id[QStringLiteral("details")] = db.insert(
        QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {party, group});
    const QVariant details = id.value(QStringLiteral("details"));
    id[QStringLiteral("menu")] = db.insert(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Fish')"), {party});
    // The menu row has to exist by now, because MenuID is bound to its id. Primary is quoted
    // because it is an SQL keyword.
    db.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", MenuID) VALUES (?, ?, 1, ?)"),
               {party, guest, id.value(QStringLiteral("menu"))});
    db.execute(QStringLiteral("INSERT INTO Birthdays (GuestID, Birthday) VALUES (?, '2026-03-01')"), {guest});
    db.execute(QStringLiteral("INSERT INTO Anniversaries (GroupID, Anniversary) VALUES (?, '2026-05-04')"), {group});
    // Names only the PartyDetails row, not the party or the household. Deleting either of those
    // must therefore cascade through PartyDetails to reach this row.
    db.execute(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType) VALUES (?, 'King')"), {details});
    db.execute(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Item) VALUES (?, 'Vase')"), {details});
    // Has two parents, so it must go when either the guest or the party is deleted.
    db.execute(QStringLiteral("INSERT INTO ThankyouGifts (GuestID, PartyID, Item) VALUES (?, ?, 'Card')"), {guest, party});
    db.execute(QStringLiteral("INSERT INTO Music (PartyID, Event) VALUES (?, 'First dance')"), {party});
    db.execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, NumSeats) VALUES (?, 1, 8)"), {party});
    // Carries a PartyID but is expected to outlive its party: the party cascade case lists
    // TaskList among the kept tables.
    db.execute(QStringLiteral("INSERT INTO TaskList (PartyID, Task) VALUES (?, 'Attend Lee Wedding')"), {party});
    // Type 1 is now taken for this party. The refusal cases repeat it to provoke a duplicate, and
    // the default cases use type 2 to avoid one; the labels below follow the same pattern.
    id[QStringLiteral("envelope")] = db.insert(
        QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (?, 1)"), {party});
    id[QStringLiteral("labels")] = db.insert(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (?, 1)"), {party});
    id[QStringLiteral("stationery")] = db.insert(
        QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, DocumentName) VALUES (?, 10, 'Invitation')"),
        {party});
    // The three text tables name both a setup row and a PartyDetails row, so deleting either
    // parent must empty them.
    db.execute(QStringLiteral("INSERT INTO EnvelopeText (EnvelopeID, PartyGroupID, Label) VALUES (?, ?, 'Ann Lee')"),
               {id.value(QStringLiteral("envelope")), details});
    db.execute(QStringLiteral("INSERT INTO LabelText (LabelSetupID, PartyGroupID, Label) VALUES (?, ?, 'Ann Lee')"),
               {id.value(QStringLiteral("labels")), details});
    db.execute(QStringLiteral("INSERT INTO StationeryText (StationeryID, PartyGroupID, Label) VALUES (?, ?, 'Ann Lee')"),
               {id.value(QStringLiteral("stationery")), details});
    id[QStringLiteral("business")] = db.insert(
        QStringLiteral("INSERT INTO Businesses (BusinessName, IsVisible) VALUES ('Lakeside Catering', 1)"));
    const QVariant business = id.value(QStringLiteral("business"));
    id[QStringLiteral("category")] = db.insert(
        QStringLiteral("INSERT INTO ExpenseCategories (PartyID, Category, VendorRequired) VALUES (?, 'Catering', 1)"), {party});
    // Joins the category to the business, so it must go with either one while the other parent
    // stays.
    id[QStringLiteral("quote")] = db.insert(
        QStringLiteral("INSERT INTO BusinessPartyAssignments (CategoryID, BusinessID, WorksheetType) VALUES (?, ?, 2)"),
        {id.value(QStringLiteral("category")), business});
    // Sits two levels below both the category and the business: deleting either removes the
    // assignment, and that in turn removes this item.
    db.execute(QStringLiteral("INSERT INTO ExpenseItems (BusinessAssignmentID, Item, Price, Qty) VALUES (?, 'Dinner', 45, 100)"),
               {id.value(QStringLiteral("quote"))});
    db.execute(QStringLiteral("INSERT INTO BusinessContacts (BusinessID, ContactName) VALUES (?, 'Pat')"), {business});
    db.execute(QStringLiteral("INSERT INTO BusinessJournal (BusinessID, Entry) VALUES (?, 'Called')"), {business});
    id[QStringLiteral("businessCategory")] = db.insert(
        QStringLiteral("INSERT INTO BusinessCategories (BusinessCategoryName) VALUES ('Wedding Caterers')"));
    db.execute(QStringLiteral("INSERT INTO CategoriesToBusinesses (BusinessID, BusinessCategoryID) VALUES (?, ?)"),
               {business, id.value(QStringLiteral("businessCategory"))});
    return id;
}

// The table name is pasted into the SQL because a placeholder can stand for a value but not for an
// identifier. Pass only table names written in the tests.
qint64 rowsIn(CDBConnection& db, const char* table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))).toLongLong();
}

} // namespace

// ------------------------------------------------------------------ cascades

struct CascadeCase {
    const char* parentDelete;   // one bound id
    // Key into the map from buildGraph. A misspelt name yields id 0 there, so the delete would
    // match nothing and the checks on the emptied tables would fail.
    const char* idName;
    // Checked for exactly 0 rows in the whole table, so a table that also holds rows from outside
    // the graph does not belong here.
    std::vector<const char*> emptied;   // tables left without rows
    // Checked for more than 0 rows, not for 1, because some of these tables, such as
    // EnvelopeTypes, get no row from buildGraph and are filled before it runs.
    std::vector<const char*> kept;      // tables that keep their row
};

// GoogleTest finds this by argument-dependent lookup and shows the SQL in place of the raw bytes
// of the case. It has to stay in the same namespace as CascadeCase.
void PrintTo(const CascadeCase& c, std::ostream* os) { *os << c.parentDelete; }

class CascadeTest : public TavrinTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(CascadeTest, DeletingAParentDeletesItsChildrenOnly)
{
    const auto ids = buildGraph(db());
    const CascadeCase& c = GetParam();
    db().execute(QString::fromLatin1(c.parentDelete), {ids.value(QString::fromLatin1(c.idName))});
    // The table name is added to the message because one loop line checks many tables. EXPECT lets
    // the loop go on, so one run reports all the tables that are wrong.
    for (const char* table : c.emptied) EXPECT_EQ(rowsIn(db(), table), 0) << table;
    for (const char* table : c.kept) EXPECT_GT(rowsIn(db(), table), 0) << table;
}

// The kept lists matter as much as the emptied ones, since they show where a cascade must stop.
// Invitees shows the difference: deleting the household empties it by way of GuestNames, while
// deleting only the PartyDetails row leaves it alone. A new child table should be added to the
// case of each ancestor, not just its direct parent; ExpenseItems, for example, is listed under
// party, category and business.
INSTANTIATE_TEST_SUITE_P(
    Map, CascadeTest,
    ::testing::Values(
        CascadeCase{"DELETE FROM Parties WHERE PartyID = ?", "party",
                    {"PartyDetails", "Invitees", "ThankyouGifts", "ExpenseCategories", "BusinessPartyAssignments",
                     "ExpenseItems", "Menu", "Music", "Tables", "EnvelopeSetup", "LabelSetup", "StationerySetup",
                     "EnvelopeText", "LabelText", "StationeryText", "HotelRooms", "OtherGifts"},
                    {"TaskList", "GroupIDs", "GuestNames", "Birthdays", "Businesses", "BusinessContacts"}},
        CascadeCase{"DELETE FROM GroupIDs WHERE GroupID = ?", "group",
                    {"GuestNames", "PartyDetails", "Anniversaries", "Invitees", "Birthdays", "ThankyouGifts",
                     "HotelRooms", "OtherGifts", "EnvelopeText", "LabelText", "StationeryText"},
                    {"Parties", "EnvelopeSetup", "Menu"}},
        CascadeCase{"DELETE FROM GuestNames WHERE GuestID = ?", "guest",
                    {"Invitees", "Birthdays", "ThankyouGifts"},
                    {"GroupIDs", "PartyDetails", "Anniversaries"}},
        CascadeCase{"DELETE FROM PartyDetails WHERE PartyGroupID = ?", "details",
                    {"HotelRooms", "OtherGifts", "EnvelopeText", "LabelText", "StationeryText"},
                    {"Invitees", "EnvelopeSetup", "GroupIDs"}},
        CascadeCase{"DELETE FROM ExpenseCategories WHERE CategoryID = ?", "category",
                    {"BusinessPartyAssignments", "ExpenseItems"},
                    {"Businesses", "Parties"}},
        CascadeCase{"DELETE FROM Businesses WHERE BusinessID = ?", "business",
                    {"BusinessPartyAssignments", "ExpenseItems", "BusinessContacts", "BusinessJournal",
                     "CategoriesToBusinesses"},
                    {"ExpenseCategories", "BusinessCategories"}},
        CascadeCase{"DELETE FROM BusinessCategories WHERE BusinessCategoryID = ?", "businessCategory",
                    {"CategoriesToBusinesses"}, {"Businesses"}},
        CascadeCase{"DELETE FROM EnvelopeSetup WHERE EnvelopeID = ?", "envelope", {"EnvelopeText"},
                    {"LabelText", "EnvelopeTypes"}},
        CascadeCase{"DELETE FROM LabelSetup WHERE LabelSetupID = ?", "labels", {"LabelText"},
                    {"EnvelopeText", "LabelDefinitions"}},
        CascadeCase{"DELETE FROM StationerySetup WHERE StationeryID = ?", "stationery", {"StationeryText"},
                    {"StationeryTemplates"}}));

class RelationsTest : public TavrinTest {};

// This reference is cleared and not cascaded: losing a dish must not remove the guest from the
// party.
TEST_F(RelationsTest, DeletingAMenuItemClearsTheGuestsChoice)
{
    const auto ids = buildGraph(db());
    db().execute(QStringLiteral("DELETE FROM Menu WHERE MenuID = ?"), {ids.value(QStringLiteral("menu"))});
    // Makes sure that the row survived, so that the Null read next comes from its MenuID and not
    // from an empty table.
    EXPECT_EQ(rowsIn(db(), "Invitees"), 1);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT MenuID FROM Invitees")).isNull());
}

TEST_F(RelationsTest, ARowNamingAMissingParentIsRefused)
{
    // Caught by hand and not with EXPECT_THROW, because the kind inside the error is checked too.
    // FAIL covers the path where nothing is thrown, which would otherwise pass.
    try {
        db().execute(QStringLiteral("INSERT INTO GuestNames (GroupID, GFName) VALUES (999, 'Nobody')"));
        FAIL() << "insert accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::Constraint);
    }
}

// ------------------------------------------------------------------ refusals

struct RefusalCase {
    const char* name;
    // Puts a rival row in place when the graph has none. With the undated parties, 'Bash' goes in
    // first so that 'bash' can be refused. Use an empty string to skip it, not a null pointer, as
    // the test reads its first character.
    const char* first;    // may be empty: the second statement alone is refused
    const char* second;
    // Bound by position, so the names follow the order of the question marks: category before
    // business for a worksheet. When both statements are given, both get the same values and need
    // the same number of placeholders.
    std::vector<const char*> idNames;   // bound to both statements
    // Tells a clash with an existing row, DuplicateKey, from a value that breaks another rule,
    // Constraint. A refusal of the wrong kind fails the test.
    DbError::Kind kind;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalTest : public TavrinTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, TheDatabaseRefusesTheRow)
{
    const auto ids = buildGraph(db());
    const RefusalCase& c = GetParam();
    QVariantList values;
    for (const char* n : c.idNames) values << ids.value(QString::fromLatin1(n));
    // True when the text has at least one character, since an empty literal begins with its
    // terminating zero.
    if (*c.first) {
        // Kept outside the try block, so an error in the preparation stops the test and cannot be
        // mistaken for the expected refusal.
        ASSERT_NO_THROW(db().execute(QString::fromLatin1(c.first), values));
    }
    try {
        db().execute(QString::fromLatin1(c.second), values);
        FAIL() << "accepted";
    } catch (const DbError& e) {
        // The database's own message is printed on a mismatch, which shows the rule that refused
        // the row instead.
        EXPECT_EQ(e.kind, c.kind) << e.text.toStdString();
    }
}

using K = DbError::Kind;
// Many cases change only the case of the letters, so a unique rule that compared them exactly
// would let the rows in. Some rivals come from buildGraph, such as 'Lee Wedding' and 'Pat';
// others, such as the event type and 'FLORISTS', clash with rows that are there before the graph.
// The update to -1 needs the graph's invitee, as an update that touches no row would succeed. The
// sixth prompt adds 10 to SortOrder, so a copy of order 1 becomes 11 and does not clash with its
// source.
INSTANTIATE_TEST_SUITE_P(
    Rules, RefusalTest,
    ::testing::Values(
        RefusalCase{"party name and date, other case", "",
                    "INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (6, 'LEE WEDDING', '2026-09-12')", {},
                    K::DuplicateKey},
        RefusalCase{"undated parties of one name",
                    "INSERT INTO Parties (EventTypeID, PartyName) VALUES (10, 'Bash')",
                    "INSERT INTO Parties (EventTypeID, PartyName) VALUES (10, 'bash')", {}, K::DuplicateKey},
        RefusalCase{"undated party named like a pseudo-party", "",
                    "INSERT INTO Parties (EventTypeID, PartyName) VALUES (10, 'family and friends')", {},
                    K::DuplicateKey},
        RefusalCase{"event kind name", "", "INSERT INTO EventTypes (EventType) VALUES ('WEDDING')", {}, K::DuplicateKey},
        RefusalCase{"second holiday-card kind", "",
                    "INSERT INTO EventTypes (EventType, IsHolidayCard) VALUES ('Cards', 1)", {}, K::DuplicateKey},
        RefusalCase{"second budget placeholder", "",
                    "INSERT INTO Businesses (BusinessName, IsBudget) VALUES ('Budget 2', 1)", {}, K::DuplicateKey},
        RefusalCase{"business name", "", "INSERT INTO Businesses (BusinessName) VALUES ('lakeside catering')", {},
                    K::DuplicateKey},
        RefusalCase{"business category name", "",
                    "INSERT INTO BusinessCategories (BusinessCategoryName) VALUES ('FLORISTS')", {}, K::DuplicateKey},
        RefusalCase{"contact of a business", "",
                    "INSERT INTO BusinessContacts (BusinessID, ContactName) VALUES (?, 'PAT')", {"business"},
                    K::DuplicateKey},
        RefusalCase{"item of a worksheet", "",
                    "INSERT INTO ExpenseItems (BusinessAssignmentID, Item) VALUES (?, 'dinner')", {"quote"},
                    K::DuplicateKey},
        RefusalCase{"worksheet of a business in a category", "",
                    "INSERT INTO BusinessPartyAssignments (CategoryID, BusinessID, WorksheetType) VALUES (?, ?, 2)",
                    {"category", "business"}, K::DuplicateKey},
        RefusalCase{"household at a party", "", "INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)",
                    {"party", "group"}, K::DuplicateKey},
        RefusalCase{"guest at a party", "", "INSERT INTO Invitees (PartyID, GuestID) VALUES (?, ?)", {"party", "guest"},
                    K::DuplicateKey},
        RefusalCase{"birthday occurrence", "", "INSERT INTO Birthdays (GuestID, Birthday) VALUES (?, '2026-03-01')",
                    {"guest"}, K::DuplicateKey},
        RefusalCase{"envelope kind of a party", "", "INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (?, 1)",
                    {"party"}, K::DuplicateKey},
        RefusalCase{"label kind of a party", "", "INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (?, 1)",
                    {"party"}, K::DuplicateKey},
        RefusalCase{"stationery name of a party", "",
                    "INSERT INTO StationerySetup (PartyID, StationeryTypeID, DocumentName) VALUES (?, 10, 'INVITATION')",
                    {"party"}, K::DuplicateKey},
        RefusalCase{"a true that is not 1", "",
                    "UPDATE Invitees SET \"Primary\" = -1", {}, K::Constraint},
        RefusalCase{"a date with a time in a key", "",
                    "INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (10, 'Late', '2026-09-12 10:00:00')",
                    {}, K::Constraint},
        RefusalCase{"a sixth prompt", "",
                    "INSERT INTO ReportParams (FormID, SortOrder, LabelName, ReportFieldName, DataType) "
                    "SELECT 4, SortOrder + 10, LabelName, ReportFieldName, DataType FROM ReportParams WHERE FormID = 4",
                    {}, K::Constraint},
        RefusalCase{"a name part left Null", "",
                    "INSERT INTO GuestNames (GroupID, GSuffix) VALUES (?, NULL)", {"group"}, K::Constraint}));

// ------------------------------------------------------------------ defaults of rows inserted with keys only

struct DefaultCase {
    // Needs exactly one placeholder, because the test binds the party id to it whether or not the
    // table has a PartyID.
    const char* insert;
    const char* table;
    // Name of the id column. It goes into the SELECT as text and must be the column whose new
    // value insert returns.
    const char* key;
    // Only the columns listed are compared, so a default that is missing here can change without
    // failing the test.
    std::vector<std::pair<const char*, QVariant>> values;
};

void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.table; }

class DefaultsTest : public TavrinTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultsTest, ARowAddedWithItsKeysOnlyIsUsable)
{
    const auto ids = buildGraph(db());
    const DefaultCase& c = GetParam();
    // The returned id picks out the new row, which matters because the graph has already put rows
    // into these tables.
    const qint64 id = db().insert(QString::fromLatin1(c.insert), {ids.value(QStringLiteral("party"))});
    const auto row = db().selectOne(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(c.table), QString::fromLatin1(c.key)), {id});
    // Stops the test here when no row was found, since the loop below dereferences it.
    ASSERT_TRUE(row);
    for (const auto& [column, expected] : c.values)
        EXPECT_EQ(row->value(QString::fromLatin1(column)), expected) << c.table << "." << column;
}

// Each insert finds a use for the one bound party id. The party case appends it to the name, so id
// 1 gives 'New 1'; the guest case needs a household instead, so it takes one from GroupIDs and
// uses the id only in the condition ? > 0, which is true for a real id. The types 2 and 15 differ
// from those in the graph, which keeps the unique rules out of the way. QString() equals an empty
// text.
INSTANTIATE_TEST_SUITE_P(
    Seeding, DefaultsTest,
    ::testing::Values(
        DefaultCase{"INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (?, 2)", "EnvelopeSetup", "EnvelopeID",
                    {{"PaperSize", 256}, {"Width", 13680.0}, {"Height", 5940.0}, {"Orientation", 1},
                     {"FontName", QStringLiteral("Liberation Sans")}, {"FontSize", 12.0}, {"ReturnFontSize", 10.0},
                     {"LabelConfiguration", 98741}, {"Separator", QStringLiteral("and")},
                     {"ShowChildNamesAs", QStringLiteral("Family")}, {"ApplySettingsToGrid", 1}}},
        DefaultCase{"INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (?, 2)", "LabelSetup", "LabelSetupID",
                    {{"LabelID", 1}, {"FontSize", 8.0}, {"FontName", QStringLiteral("Liberation Sans")},
                     {"LabelConfiguration", 98741}}},
        DefaultCase{"INSERT INTO StationerySetup (PartyID, StationeryTypeID) VALUES (?, 15)", "StationerySetup",
                    "StationeryID",
                    {{"PaperSize", 1}, {"Width", 12240.0}, {"Height", 15840.0}, {"TopMargin", 1440.0},
                     {"TemplateID", 0}, {"LabelConfiguration", 437}}},
        DefaultCase{"INSERT INTO Parties (EventTypeID, PartyName) VALUES (10, 'New ' || ?)", "Parties", "PartyID",
                    {{"LabelConfiguration1", 98741}, {"LabelConfiguration2", 41}, {"Separator", QStringLiteral("and")},
                     {"EstGuests", 0}, {"AddToTaskList", 0}}},
        DefaultCase{"INSERT INTO GuestNames (GroupID) SELECT GroupID FROM GroupIDs WHERE ? > 0", "GuestNames", "GuestID",
                    {{"Type", 0}, {"GTitle", QString()}, {"GFName", QString()}, {"GLName", QString()},
                     {"GSuffix", QString()}, {"GCName", QString()}, {"GuestOf", 0}}},
        DefaultCase{"INSERT INTO Businesses (BusinessName, IsVisible) VALUES ('Vendor ' || ?, 0)", "Businesses",
                    "BusinessID",
                    {{"Address", QString()}, {"WWW", QString()}, {"Notes", QString()}, {"IsBudget", 0},
                     {"IsActual", 0}}}));
