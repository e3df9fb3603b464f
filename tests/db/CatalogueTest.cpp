/*
 * Checks the rows the test database already holds: settings, event kinds, label stock, stationery
 * templates, default budgets, pick lists and the report catalogue. Where a rule fits into SQL, the
 * test counts the rows that break it and expects 0; where it needs arithmetic or a message for
 * each row, the test walks the rows in C++. The report rows are tied by name to the two lists
 * below, so adding, renaming or dropping a report means changing the catalogue and these lists
 * together.
 */
#include "TestEnvironment.h"

#include <QSet>

using namespace tavrin;
using tavrin::test::countOf;
using tavrin::test::TavrinTest;

namespace {

// The names the report library turns into documents. The catalogue may offer them, less the
// ones it cannot drive (no document, or members only other screens set), plus the one entry
// the catalogue screen resolves itself.
const QStringList& libraryReportNames()
{
    // Built on the first call and then shared. The order has no meaning, as the tests either look
    // a name up or walk the whole list.
    static const QStringList names = {
        "Businesses by Business Name", "Businesses by Business Category", "Master Budget Summary",
        "Party Finances - Budget Summary", "Party Finances - Budget Worksheets", "Checklist - Calendar",
        "Tasks - Tabular", "Gifts by Party", "Family And Friends", "Guest Arrival Information",
        "Guest Departure Information", "Guest Hotel Information", "Guest List - with notes",
        "Guest List - without notes", "Guest Party Attendance", "Guest Menu Selections",
        "Table Assignments By Guest", "Table Assignments By Table", "Guest Travel Summary", "Party Time Line",
        "Party Statistics", "RSVPs - One-line", "RSVPs - Detailed", "Stationery", "Guests with Roles",
        "Party Vendors - Estimates", "Party Vendors - Contact Information", "Party Vendors - Payment Schedule",
        "Party Vendors - Quote Comparison", "rptLabels", "Card Manager", "rptBDaysAnniv", "rptUpcomingHolidays"};
    return names;
}

// Each of these names is in the library's list too. A catalogue row that carries one fails the
// report test, and the walk over the library's names passes over it.
const QStringList kNotOffered = {"Checklist - Calendar", "Stationery", "rptLabels", "Card Manager", "rptBDaysAnniv",
                                 "rptUpcomingHolidays", "Master Budget Summary"};

} // namespace

class CatalogueTest : public TavrinTest {};

TEST_F(CatalogueTest, TheSettingsRowIsOneCompleteRow)
{
    // Asserted, because the row fetched next is used without a check.
    ASSERT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM DBInfo")), 1);
    const auto row = db().selectOne(QStringLiteral("SELECT * FROM DBInfo"));
    EXPECT_EQ(row->value("DatabaseVersion").toString(), QStringLiteral("1.00.16"));
    EXPECT_EQ(row->value("DatabaseName").toString(), QStringLiteral("Tavrin"));
    // Only the lowest bit is required: 5 passes, 4 fails, and the other bits are free.
    EXPECT_EQ(row->value("LabelConfig").toInt() & 0x1, 0x1);
    EXPECT_FALSE(row->value("Separator").toString().isEmpty());
    EXPECT_FALSE(row->value("ShowChildNamesAs").toString().isEmpty());
    // Prefix and part join to a column name, such as BDaysUpcomingNumber, so the two inner loops
    // cover sixteen columns.
    for (const char* prefix : {"BDays", "Anniv", "GCard", "Tasks"}) {
        for (const char* part : {"UpcomingNumber", "PastNumber"})
            EXPECT_GT(row->value(QLatin1String(prefix) + QLatin1String(part)).toInt(), 0) << prefix << part;
        // A column that is NULL reads as 0 through toInt and so fails here as well.
        for (const char* part : {"UpcomingInterval", "PastInterval"})
            EXPECT_TRUE(QList<int>({1, 2, 4}).contains(row->value(QLatin1String(prefix) + QLatin1String(part)).toInt()));
    }
    EXPECT_EQ(row->value("TasksFilter").toInt(), 4);
    // The second row reuses values the table has already accepted, under the new id 2. The table
    // itself has to refuse it, which keeps the settings at a single row.
    EXPECT_THROW(db().execute(QStringLiteral("INSERT INTO DBInfo (DBInfoID, DatabaseVersion, DatabaseName, LabelConfig, "
                                             "Separator, ShowChildNamesAs) SELECT 2, DatabaseVersion, DatabaseName, "
                                             "LabelConfig, Separator, ShowChildNamesAs FROM DBInfo")),
                 DbError);
}

TEST_F(CatalogueTest, EachSpecialRowExistsOnce)
{
    // Each query must count exactly 1, so a missing special row fails just as a doubled one does.
    // The last two also pin ids: label 1 is the default stock and form 4 the tasks report, which
    // the prompt test below relies on.
    const struct { const char* what; const char* sql; } checks[] = {
        {"family and friends kind", "SELECT count(*) FROM EventTypes WHERE IsFamilyAndFriends <> 0"},
        {"holiday card kind", "SELECT count(*) FROM EventTypes WHERE IsHolidayCard <> 0"},
        {"greeting card kind", "SELECT count(*) FROM EventTypes WHERE IsGreetingCard <> 0"},
        {"family and friends party",
         "SELECT count(*) FROM Parties p JOIN EventTypes e USING (EventTypeID) WHERE e.IsFamilyAndFriends <> 0"},
        {"greeting card party",
         "SELECT count(*) FROM Parties p JOIN EventTypes e USING (EventTypeID) WHERE e.IsGreetingCard <> 0"},
        {"budget placeholder", "SELECT count(*) FROM Businesses WHERE IsBudget <> 0 AND IsActual = 0 AND IsVisible = 0"},
        {"actual costs placeholder", "SELECT count(*) FROM Businesses WHERE IsActual <> 0 AND IsBudget = 0 AND IsVisible = 0"},
        {"default label stock with its maker",
         "SELECT count(*) FROM LabelDefinitions d JOIN LabelManufacturers m USING (ManufacturerID) WHERE d.LabelID = 1"},
        {"tasks report", "SELECT count(*) FROM ReportForms WHERE FormID = 4 AND FormName = 'Tasks - Tabular'"},
    };
    for (const auto& c : checks) EXPECT_EQ(countOf(db(), QString::fromLatin1(c.sql)), 1) << c.what;
    // Names go to the lists that read the special kinds; no holiday-card occasion ships.
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM Parties")), 2);
    // Both label configurations of a list need their lowest bit set, and neither list may carry a
    // date.
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM Parties WHERE (LabelConfiguration1 & 1) = 0 "
                                           "OR (LabelConfiguration2 & 1) = 0 OR \"Date\" IS NOT NULL")),
              0);
}

TEST_F(CatalogueTest, EventKindsPutTheRightRowsOnTheCalendar)
{
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM EventTypes WHERE SourceTable NOT IN "
                                           "('Birthdays', 'Anniversaries', 'Parties')")),
              0);
    // Together with the count of holiday-card kinds above, this means that the one such kind reads
    // from Parties and shows on the calendar.
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM EventTypes WHERE IsHolidayCard <> 0 "
                                           "AND SourceTable = 'Parties' AND IncludeOnCalendar <> 0")),
              1);
    // The parties of these two kinds have no date, so the kinds stay off the calendar.
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM EventTypes WHERE (IsFamilyAndFriends <> 0 "
                                           "OR IsGreetingCard <> 0) AND IncludeOnCalendar <> 0")),
              0);
    for (const char* source : {"Birthdays", "Anniversaries"})
        EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM EventTypes WHERE SourceTable = ?"),
                        {QString::fromLatin1(source)}),
                  1);
    // A new table row of a typed kind reads from Parties.
    const qint64 typed = db().insert(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Picnic')"));
    // The insert names only EventType, so the value Parties has to be filled in by the database.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SourceTable FROM EventTypes WHERE EventTypeID = ?"), {typed}).toString(),
              QStringLiteral("Parties"));
}

TEST_F(CatalogueTest, EveryLabelStockFitsItsSheet)
{
    const auto rows = db().select(QStringLiteral("SELECT * FROM LabelDefinitions JOIN LabelManufacturers USING (ManufacturerID)"));
    // The inner join drops a label whose maker is missing; equal counts show that none was
    // dropped.
    EXPECT_EQ(rows.size(), countOf(db(), QStringLiteral("SELECT count(*) FROM LabelDefinitions")));
    EXPECT_GE(rows.size(), 80);
    int tentCards = 0;
    QSet<QString> parts;
    for (const QSqlRecord& r : rows) {
        // Maker and part number together identify a stock. The text serves both to find duplicates
        // and to name the row in a failure message.
        const std::string id = (r.value("Manufacturer").toString() + QLatin1Char(' ') + r.value("PartNumber").toString()).toStdString();
        EXPECT_FALSE(parts.contains(QString::fromStdString(id))) << id;
        parts.insert(QString::fromStdString(id));
        const double w = r.value("LabelWidth").toDouble(), h = r.value("LabelHeight").toDouble();
        const int across = r.value("NumberAcross").toInt(), down = r.value("NumberDown").toInt();
        EXPECT_GT(w, 0) << id;
        EXPECT_GT(h, 0) << id;
        EXPECT_GE(across, 1) << id;
        EXPECT_GE(down, 1) << id;
        // The pitch runs from the start of one label to the start of the next, so a pitch below
        // the label's own size would make neighbours overlap.
        EXPECT_GE(r.value("HPitch").toDouble(), w) << id;
        EXPECT_GE(r.value("VPitch").toDouble(), h) << id;
        // The right edge of the last column is the left margin, one pitch for each column but the
        // last, and one label width. With a margin of 270, 3 across, a pitch of 3960 and a width
        // of 3780 that is 270 + 7920 + 3780 = 11970, which fits 12240. The next check does the
        // same downwards.
        EXPECT_LE(r.value("LeftMargin").toDouble() + (across - 1) * r.value("HPitch").toDouble() + w,
                  r.value("Width").toDouble()) << id;
        EXPECT_LE(r.value("TopMargin").toDouble() + (down - 1) * r.value("VPitch").toDouble() + h,
                  r.value("Height").toDouble()) << id;
        // Paper 1 is Letter and 9 is A4, as the sizes in twips below show.
        const int paper = r.value("PaperSize").toInt();
        EXPECT_TRUE(paper == 1 || paper == 9) << id;
        // A landscape sheet is given turned, as the page-setup dialog turns the printer's size.
        const int orientation = r.value("Orientation").toInt();
        EXPECT_TRUE(orientation == 1 || orientation == 2) << id;
        // The short and long sides are swapped for orientation 2, so a landscape Letter sheet must
        // be stored as 15840 wide and 12240 high.
        const int shortSide = paper == 1 ? 12240 : 11906, longSide = paper == 1 ? 15840 : 16838;
        EXPECT_EQ(r.value("Width").toInt(), orientation == 1 ? shortSide : longSide) << id;
        EXPECT_EQ(r.value("Height").toInt(), orientation == 1 ? longSide : shortSide) << id;
        // The unit goes with the paper: 0 on Letter, 1 on A4. Moving a stock to the other paper
        // therefore means changing its width, height and unit as well.
        EXPECT_EQ(r.value("UnitsOfMeasure").toInt(), paper == 1 ? 0 : 1) << id;
        // Adding the flag up counts the tent cards as long as it is stored as 0 or 1.
        tentCards += r.value("TentCard").toInt();
    }
    EXPECT_GE(tentCards, 10);
    EXPECT_GE(countOf(db(), QStringLiteral("SELECT count(DISTINCT ManufacturerID) FROM LabelDefinitions d JOIN "
                                           "LabelManufacturers m USING (ManufacturerID) WHERE m.Manufacturer <> 'Generic'")),
              5);
    // Each kind of stock on both papers: the description names it.
    for (const char* kind : {"Address", "Return Address", "Shipping", "Badge", "Round", "Square"})
        for (int paper : {1, 9})
            EXPECT_GE(countOf(db(), QStringLiteral("SELECT count(*) FROM LabelDefinitions WHERE PaperSize = ? AND "
                                                   "(Description LIKE '%' || ? || '%' OR (? = 'Badge' AND Description "
                                                   "LIKE '%Name%') OR (? = 'Shipping' AND Description LIKE '%Parcel%'))"),
                            {paper, QString::fromLatin1(kind), QString::fromLatin1(kind), QString::fromLatin1(kind)}),
                      1) << kind << " on paper " << paper;
    // Exactly one row each, so a part that is listed twice fails like one that is missing.
    for (const char* part : {"5160", "5161", "5162", "5163", "5164", "5167", "5195", "5260", "8160", "L7160", "L7163", "L7651"})
        EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM LabelDefinitions d JOIN LabelManufacturers m "
                                               "USING (ManufacturerID) WHERE m.Manufacturer = 'Avery' AND d.PartNumber = ?"),
                        {QString::fromLatin1(part)}),
                  1) << part;
    EXPECT_GE(countOf(db(), QStringLiteral("SELECT count(*) FROM LabelDefinitions JOIN LabelManufacturers USING "
                                           "(ManufacturerID) WHERE Manufacturer = 'Herma'")),
              1);
}

TEST_F(CatalogueTest, PaperKindsAreNamedOnceAndSeedSomething)
{
    for (const char* table : {"EnvelopeTypes", "LabelTypes"}) {
        const QString t = QString::fromLatin1(table);
        // The difference is 0 only if no description repeats: five rows with one repeated name
        // give 5 - 4 = 1. A NULL description is left out of the distinct count and so shows up
        // too. The table name goes in through arg because SQL cannot bind one.
        EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) - count(DISTINCT Description) FROM %1").arg(t)), 0) << table;
        // Default is an SQL keyword, so the column name has to stand in quotes.
        EXPECT_GE(countOf(db(), QStringLiteral("SELECT count(*) FROM %1 WHERE \"Default\" <> 0").arg(t)), 1) << table;
        EXPECT_GE(countOf(db(), QStringLiteral("SELECT count(*) FROM %1 WHERE DefaultCards <> 0").arg(t)), 1) << table;
    }
}

// A new party copies the "Default" templates of its own kinds and the other templates of the
// kinds common to all event types; the copies are named after the template's style.
TEST_F(CatalogueTest, StationeryTemplatesFollowTheSeedingRule)
{
    // EventTypeID 0 marks the kinds common to all event types. From those a new party takes the
    // templates that are not "Default", so one marked "Default" there would be copied by neither
    // half of the rule.
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM StationeryTemplates t JOIN StationeryTypes k USING "
                                           "(StationeryTypeID) WHERE k.EventTypeID = 0 AND t.\"Default\" <> 0")),
              0);
    // 0 is left out because it stands for all event types and has no row of its own.
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM StationeryTypes k WHERE k.EventTypeID <> 0 AND "
                                           "k.EventTypeID NOT IN (SELECT EventTypeID FROM EventTypes)")),
              0);
    // Copies are named after the style, so within one kind two styles may not differ by case
    // alone: Classic and classic of kind 3 would both give 3/classic.
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) - count(DISTINCT StationeryTypeID || '/' || lower(Style)) "
                                           "FROM StationeryTemplates")),
              0);
    // Every ordinary party kind has a kind of stationery with something to seed.
    EXPECT_EQ(countOf(db(), QStringLiteral(
                  "SELECT count(*) FROM EventTypes e WHERE e.IsFamilyAndFriends = 0 AND e.IsGreetingCard = 0 "
                  "AND e.IsHolidayCard = 0 AND NOT EXISTS (SELECT 1 FROM StationeryTypes k JOIN StationeryTemplates t "
                  "USING (StationeryTypeID) WHERE k.EventTypeID = e.EventTypeID AND t.\"Default\" <> 0)")),
              0);
    for (const char* flag : {"IsFamilyAndFriends", "IsGreetingCard"})
        EXPECT_GE(countOf(db(), QStringLiteral("SELECT count(*) FROM StationeryTypes k JOIN EventTypes e USING (EventTypeID) "
                                               "WHERE e.%1 <> 0").arg(QLatin1String(flag))),
                  2) << flag;
    for (const QSqlRecord& r : db().select(QStringLiteral("SELECT * FROM StationeryTemplates"))) {
        const std::string style = r.value("Style").toString().toStdString();
        const QString doc = r.value("Document").toString();
        // The document is stored as RTF text, which is one group from its opening brace to its
        // closing one.
        EXPECT_TRUE(doc.startsWith(QLatin1String("{\\rtf1")) && doc.endsWith(QLatin1Char('}'))) << style;
        // Groups must close as often as they open. This counts characters only, so an escaped
        // brace in a template's text counts as well and has to be matched.
        EXPECT_EQ(doc.count(QLatin1Char('{')), doc.count(QLatin1Char('}'))) << style;
        // Each template needs the guest's name as the shown result of a field, spelled exactly
        // like this.
        EXPECT_TRUE(doc.contains(QLatin1String("{\\fldrslt <Guest's Name Here>}"))) << style;
        const qint64 tentCards = countOf(db(), QStringLiteral("SELECT count(*) FROM LabelDefinitions WHERE LabelID = ? "
                                                              "AND TentCard <> 0"), {r.value("LabelID")});
        // A template with several cards to a page must point to tent-card stock, and one without
        // must not. A LabelID that is NULL matches no row and counts as 0.
        EXPECT_EQ(tentCards, r.value("MultiplePerPage").toInt() != 0 ? 1 : 0) << style;
    }
}

TEST_F(CatalogueTest, DefaultBudgetsSplitEachPartyKindsBudget)
{
    // The sum over no rows is NULL, which tells a kind without default categories from one whose
    // shares add up to 0. The three flags are added, so special is 0 only for an ordinary party
    // kind.
    const auto kinds = db().select(QStringLiteral(
        "SELECT e.EventTypeID, e.IsFamilyAndFriends + e.IsGreetingCard + e.IsHolidayCard AS special, "
        "(SELECT sum(PercentBgt) FROM DefExpenseCategories d WHERE d.EventTypeID = e.EventTypeID) AS total "
        "FROM EventTypes e"));
    for (const QSqlRecord& k : kinds) {
        const bool special = k.value("special").toInt() != 0;
        // This works both ways: the special kinds have no default budget, and each ordinary kind
        // must have one.
        EXPECT_EQ(k.value("total").isNull(), special) << k.value(0).toInt();
        if (!special) {
            // Only the last few bits may differ, so three shares of 33.3, which make 99.9, fail. A
            // change to one category's share has to be made up in another of the same kind.
            EXPECT_DOUBLE_EQ(k.value("total").toDouble(), 100.0) << k.value(0).toInt();
        }
    }
    // A category without any default item fails.
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM DefExpenseCategories c WHERE NOT EXISTS "
                                           "(SELECT 1 FROM DefExpenseItems i WHERE i.ExpenseTypeID = c.ExpenseTypeID)")),
              0);
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM DefExpenseItems WHERE length(Item) > 75 OR Qty <= 0")), 0);
}

TEST_F(CatalogueTest, PickListsOfferCategoriesButNotTheWeddingParty)
{
    EXPECT_GE(countOf(db(), QStringLiteral("SELECT count(*) FROM Picklists WHERE ListType = 'Category' AND EventTypeID = 0")), 5);
    // This looks through every list type, not only Category.
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM Picklists WHERE Value = 'Wedding Party'")), 0);
}

TEST_F(CatalogueTest, TheReportCatalogueOffersOnlyReportsTheLibraryMakes)
{
    const auto forms = db().select(QStringLiteral("SELECT FormID, FormName, Description FROM ReportForms"));
    ASSERT_GE(forms.size(), 25);
    for (const QSqlRecord& f : forms) {
        const QString name = f.value(1).toString();
        // A row passes only if the library makes the report and it is not held back.
        const bool known = libraryReportNames().contains(name) && !kNotOffered.contains(name);
        // This name is not in the library's list; it is the one entry the catalogue screen
        // resolves itself.
        EXPECT_TRUE(known || name == QLatin1String("Party Finances - Actual Worksheets")) << name.toStdString();
        EXPECT_FALSE(f.value(2).toString().isEmpty()) << name.toStdString();
    }
    // Every document a catalogue user can reach is offered.
    for (const QString& name : libraryReportNames()) {
        // The other direction: 33 library names less the 7 held back leave 26, each of which needs
        // exactly one row.
        if (kNotOffered.contains(name)) continue;
        EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM ReportForms WHERE FormName = ?"), {name}), 1)
            << name.toStdString();
    }
    // A category without a report fails.
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM ReportCategories c WHERE NOT EXISTS "
                                           "(SELECT 1 FROM ReportForms f WHERE f.ReportCategoryID = c.ReportCategoryID)")),
              0);
}

TEST_F(CatalogueTest, ReportPromptsFitTheScreenAndTheirQueriesRun)
{
    // The inner query lists the forms with more than five prompts, and the outer one counts those
    // forms.
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM (SELECT FormID FROM ReportParams GROUP BY FormID "
                                           "HAVING count(*) > 5)")),
              0);
    // Form 4 is Tasks - Tabular. Its first two prompts are the ends of the due-date range, and
    // both their order and their field texts, comparison sign included, are fixed.
    const auto tasks = db().select(QStringLiteral(
        "SELECT SortOrder, ReportFieldName, DataType FROM ReportParams WHERE FormID = 4 ORDER BY SortOrder LIMIT 2"));
    ASSERT_EQ(tasks.size(), 2);
    EXPECT_EQ(tasks[0].value(0).toInt(), 1);
    EXPECT_EQ(tasks[0].value(1).toString(), QStringLiteral("DueDate >="));
    EXPECT_EQ(tasks[1].value(0).toInt(), 2);
    EXPECT_EQ(tasks[1].value(1).toString(), QStringLiteral("DueDate <="));
    // Type 7 is the one that the loop below lets go without a value query.
    EXPECT_EQ(tasks[0].value(2).toInt(), 7);
    EXPECT_EQ(tasks[1].value(2).toInt(), 7);

    // The screen upper-cases every value query and may filter it by the earlier prompts.
    for (const QSqlRecord& p : db().select(QStringLiteral(
             "SELECT FormID, SortOrder, LabelName, ValueSQL, DataType FROM ReportParams ORDER BY FormID, SortOrder"))) {
        // Form and prompt number, such as 4/1, to name the prompt in a failure message.
        const std::string where = QStringLiteral("%1/%2").arg(p.value(0).toInt()).arg(p.value(1).toInt()).toStdString();
        const QString label = p.value(2).toString();
        EXPECT_TRUE(label.endsWith(QLatin1Char(':'))) << where;
        if (p.value(4).toInt() == 7) continue;
        // Asserted, so that no empty text is run as a query on the next line.
        ASSERT_FALSE(p.value(3).toString().isEmpty()) << where;
        // Run upper-cased, as the screen does. That changes quoted text inside the query too, so a
        // literal in mixed case no longer matches what it did; this line only shows that the query
        // still runs.
        EXPECT_NO_THROW(db().select(p.value(3).toString().toUpper())) << where;
    }
    // Reports that read the party from the first prompt get the party list there.
    for (const char* name : {"Party Finances - Budget Summary", "Party Finances - Actual Worksheets",
                             "Guest List - with notes", "Guest List - without notes"})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT p.LabelName FROM ReportParams p JOIN ReportForms f USING (FormID) "
                                             "WHERE f.FormName = ? ORDER BY p.SortOrder LIMIT 1"),
                              {QString::fromLatin1(name)})
                      .toString(),
                  QStringLiteral("Party Name:")) << name;
}

TEST_F(CatalogueTest, YesNoPromptsListTheWordsTheRequestCompares)
{
    // Upper-casing would turn a plain Yes into YES, so these queries use LOWER to get their small
    // letters back, and that call is what finds them here. A query shared by several prompts is
    // run once.
    const auto yesNo = db().select(QStringLiteral("SELECT DISTINCT ValueSQL FROM ReportParams WHERE ValueSQL LIKE '%LOWER(%'"));
    // Without this the loop could run zero times and the test would pass without comparing a word.
    ASSERT_FALSE(yesNo.isEmpty());
    for (const QSqlRecord& q : yesNo) {
        QStringList words;
        // The order is added after the upper-casing and sorts by the first column, which puts 1
        // before 0. A yes-no query must therefore be able to take an ORDER BY at its end.
        for (const QSqlRecord& r : db().select(q.value(0).toString().toUpper() + QStringLiteral(" ORDER BY 1 DESC")))
            words << QStringLiteral("%1=%2").arg(r.value(0).toInt()).arg(r.value(1).toString());
        // The first column holds the value and the second the word, and the spelling must match to
        // the letter.
        EXPECT_EQ(words, QStringList({"1=Yes", "0=No"}));
    }
}
