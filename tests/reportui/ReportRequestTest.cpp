/*
 * Checks what a report request makes of the prompts the user has filled in. The RequestTexts cases
 * stop at buildTexts and compare the filter, the readable criteria and the sort order. The Request
 * and Worksheets tests run the whole request: a callback notes which documents reach the preview,
 * putsOn and lastPut tell which members were set on them, and promptStandIn holds the messages
 * shown. The small builders at the top make prompt slots in the state the report screen would
 * leave them in.
 */
#include "ReportRequest.h"
#include "ReportsFixture.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Leaving out `data` stands for a list with no entry selected, which is not the same as an entry
// whose item data is 0.
PromptSlot list(const QString& caption, const QString& text, std::optional<qlonglong> data = std::nullopt)
{
    PromptSlot s;
    s.caption = caption;
    s.listShown = true;
    s.listText = text;
    s.listItemData = data;
    return s;
}

// A party list showing `text`, offering the parties `listed`.
PromptSlot partyList(const QString& text, const QList<qlonglong>& listed)
{
    PromptSlot s = list(QStringLiteral("Party Name:"), text);
    s.listedData = listed;
    return s;
}

PromptSlot date(const QString& caption, const QString& text)
{
    PromptSlot s;
    s.caption = caption;
    s.dateShown = true;
    s.dateText = text;
    // The date is set only when the text parses. An empty text and an impossible one such as
    // 13/45/2009 both leave it unset, and the request has to tell them apart by dateText.
    if (const QDate d = QDate::fromString(text, QStringLiteral("MM/dd/yyyy")); d.isValid()) s.date = d;
    return s;
}

struct TextsCase {
    const char* name;
    long formId;
    QList<PromptSlot> prompts;
    QStringList sorts;
    QString where, criteria, orderBy;
};

// The party's id is written in as %1; report 99 is a test report of number and yes/no prompts.
void PrintTo(const TextsCase& c, std::ostream* os) { *os << c.name; }

// Empty dates and wild cards add neither a condition nor criteria, and empty sort boxes are
// skipped. Text goes in as a quoted literal with its apostrophe doubled, so Bob's becomes
// 'Bob''s'. On report 99 the number 12 goes in bare, a text that is no number is quoted, and Yes
// gives 1 while lower-case yes gives 0. A wild card on the party list becomes the ids it offers,
// here 4, 9 and 12, and a party list without a selection filters on id 0.
const QList<TextsCase> kTextsCases = {
    {"TaskDatesBecomeIsoLiterals", 4,
     {date("From:", "01/05/2009"), date("To:", "02/01/2009"), list("Completed:", "*", 0), list("Assigned To:", "*", 0)},
     {"", "", ""}, " Where DueDate >= '2009-01-05' and DueDate <= '2009-02-01' ", "From 01/05/2009 To 02/01/2009", ""},
    {"CompletedYesIsItsId", 4,
     {date("From:", ""), date("To:", ""), list("Completed:", "Yes", 1), list("Assigned To:", "*", 0)},
     {"", "", ""}, " Where Done = 1 ", "Completed Yes", ""},
    {"PartyAndQuotedCategory", 2,
     {list("Party Name:", "Ann's party - 06/20/2026", 0), list("Category:", "Bob's \"Club\"", 0), list("Attending:", "*", 0)},
     {"Last Name", "First Name", ""}, " Where Parties.PartyID = %1 and Category = 'Bob''s \"Club\"' ",
     "Ann's party - 06/20/2026 Category Bob's \"Club\"", "ORDER BY GuestNames.GLName, GuestNames.GFName"},
    {"EveryPartyIsEveryListedParty", 18, {partyList("*", {4, 9, 12})}, {"", "", ""}, " Where Parties.PartyID IN (4, 9, 12) ", "", ""},
    {"AllWildCardsGiveNothing", 1, {list("Category:", "*", 0), list("City:", "*", 0), list("State:", "*", 0)}, {"", "", ""}, "", "", ""},
    {"OneSortInTwoBoxesComesTwice", 2,
     {list("Party Name:", "Ann's party - 06/20/2026", 0), list("Category:", "*", 0), list("Attending:", "*", 0)},
     {"Last Name", "", "Last Name"}, " Where Parties.PartyID = %1 ", "Ann's party - 06/20/2026",
     "ORDER BY GuestNames.GLName, GuestNames.GLName"},
    {"IdWithoutSelectionIsZero", 2,
     {list("Party Name:", "", std::nullopt), list("Category:", "*", 0), list("Attending:", "*", 0)},
     {"", "", ""}, " Where Parties.PartyID = 0 ", "", ""},
    {"NumberYesAndOtherText", 99, {list("Guests:", "12", 0), list("Seated:", "Yes", 0), list("Paid:", "yes", 0)},
     {"", "", ""}, " Where Guests = 12 and Seated = 1 and Paid = 0 ", "Guests 12 Seated Yes Paid yes", ""},
    {"NumberThatIsNoNumberStaysText", 99, {list("Guests:", "1; DROP TABLE Parties", 0), list("Seated:", "*", 0), list("Paid:", "*", 0)},
     {"", "", ""}, " Where Guests = '1; DROP TABLE Parties' ", "Guests 1; DROP TABLE Parties", ""},
};

class RequestTexts : public ReportsTest, public ::testing::WithParamInterface<TextsCase> {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the party and report rows below are written through
        // db().
        ReportsTest::SetUp();
        party = addParty(QStringLiteral("Ann's party"), QStringLiteral("2026-06-20"));
        db().execute(QStringLiteral("INSERT INTO ReportForms (FormID, FormName, Description, ReportCategoryID) "
                                    "VALUES (99, 'Test Report', 'Numbers and yes/no', 1)"));
        // The types decide how an answer is written: Guests is the number prompt, Seated and Paid
        // are the yes/no ones.
        db().execute(QStringLiteral("INSERT INTO ReportParams (FormID, SortOrder, LabelName, ReportFieldName, UsePrevValue, "
                                    "ValueSQL, DataType, AddWildCard) VALUES (99, 1, 'Guests:', 'Guests =', 0, 'SELECT 1', 131, 1), "
                                    "(99, 2, 'Seated:', 'Seated =', 0, 'SELECT 1', 11, 1), (99, 3, 'Paid:', 'Paid =', 0, 'SELECT 1', 11, 1)"));
    }
    long party = 0;
};

TEST_P(RequestTexts, FilterCriteriaAndOrder)
{
    const TextsCase& c = GetParam();
    ReportChoice choice{c.formId, QStringLiteral("any"), c.prompts, c.sorts, int(c.prompts.size())};
    // The table is built before any party exists, so its item data 0 is replaced by the real id
    // here. Slots without item data are left alone: they stand for no selection or for the wild
    // card over the listed parties.
    for (PromptSlot& s : choice.prompts)
        if (s.caption == QLatin1String("Party Name:") && s.listItemData) {
            s.listItemData = party;
        }
    // Qualified because the fixture has the same name and would be found first.
    const tavrin::RequestTexts texts = ReportRequest(db(), choice, {}).buildTexts();
    // Filled in only where the marker occurs, since QString::arg warns when a text has no place
    // for its argument.
    EXPECT_EQ(texts.where, c.where.contains(QLatin1String("%1")) ? c.where.arg(party) : c.where);
    EXPECT_EQ(texts.criteria, c.criteria);
    EXPECT_EQ(texts.orderBy, c.orderBy);
}

INSTANTIATE_TEST_SUITE_P(Cases, RequestTexts, ::testing::ValuesIn(kTextsCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Request : public ReportsTest {
protected:
    void run(const ReportChoice& choice)
    {
        // The callback takes the place of the preview and records the names in the order the
        // documents arrive. The cast is to a reference, so a document of another type throws
        // instead of being passed over.
        ReportRequest(db(), choice, [this](reports::IReportDocument& d) {
            previewed.append(dynamic_cast<RecordingDocument&>(d).documentName());
        }).Run();
    }
    // The chosen party, or for 0 a party list that is not shown, so no condition at all.
    ReportChoice worksheetChoice(long party)
    {
        PromptSlot slot = list("Party Name:", party ? "Party - (No Date)" : "", party ? std::optional<qlonglong>(party) : std::nullopt);
        // The slot stays in the choice but is marked as not shown. That differs from a shown list
        // without a selection, which filters on party 0.
        slot.listShown = party != 0;
        return {21, QStringLiteral("Party Finances - Actual Worksheets"), {slot}, {"", "", ""}, 1};
    }
    QStringList previewed;
};

TEST_F(Request, TheDocumentReceivesItsSettingsInOrder)
{
    // Only From adds to the filter: the empty To and the wild card on Completed leave nothing
    // behind in the filter or the criteria.
    run({4, QStringLiteral("Tasks - Tabular"), {date("From:", "01/05/2009"), date("To:", ""), list("Completed:", "*", 0)}, {"", "", ""}, 1});
    ASSERT_EQ(previewed, QStringList{"rptChecklist"});
    const QList<MemberPut> got = putsOn(QStringLiteral("rptChecklist"));
    // The order is part of the expectation, as the puts are compared one by one below. SQLOrderBy
    // is set even when no sort was chosen, with an empty text.
    const QList<QPair<QString, QVariant>> expected{{"TimeFormat", context().TimeFormat()},
                                                   {"DateFormat", context().DateFormat()},
                                                   {"ConnectionString", databaseFile()},
                                                   {"SQLWhere", " Where DueDate >= '2009-01-05' "},
                                                   {"SQLOrderBy", ""},
                                                   {"Criteria", "From 01/05/2009"},
                                                   {"ReportName", "Tasks - Tabular"}};
    // Ends the test on a different count, so that the loop cannot index past the shorter list.
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].member, expected[i].first);
        EXPECT_EQ(got[i].value.toString(), expected[i].second.toString()) << qPrintable(expected[i].first);
    }
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(Request, ATextThatIsNoDateEndsTheRequestWithOneMessage)
{
    run({4, QStringLiteral("Tasks - Tabular"), {date("From:", "13/45/2009")}, {"", "", ""}, 0});
    EXPECT_TRUE(previewed.isEmpty());
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].text, "\"13/45/2009\" is not a date.");
    // An empty title stands for the product name, so either form passes.
    EXPECT_EQ(promptStandIn.calls[0].title.isEmpty() ? productName() : promptStandIn.calls[0].title, "Tavrin");
}

TEST_F(Request, ANameTheLibraryLacksShowsAMessageAndNoPreview)
{
    // The form id is the one used for Tasks - Tabular above; it is the name that finds no
    // document.
    run({4, QStringLiteral("Checklist - Calendar"), {}, {"", "", ""}, 0});
    EXPECT_TRUE(previewed.isEmpty());
    EXPECT_EQ(promptStandIn.messages(), QStringList{"There is no report document named Checklist - Calendar."});
}

TEST_F(Request, BudgetSummaryTakesThePartyOrZeroForAnEmptyList)
{
    const long party = addParty(QStringLiteral("Party"), QVariant());
    run({19, QStringLiteral("Party Finances - Budget Summary"), {list("Party Name:", "Party - (No Date)", party)}, {"", "", ""}, 1});
    // Without a selection the report still runs, with party 0.
    run({19, QStringLiteral("Party Finances - Budget Summary"), {list("Party Name:", "", std::nullopt)}, {"", "", ""}, 0});
    QList<qlonglong> partyIds;
    // putsOn returns the puts of both runs, so the two ids appear in run order.
    for (const MemberPut& p : putsOn(QStringLiteral("rptBudgetSummary")))
        if (p.member == QLatin1String("PartyID")) partyIds.append(p.value.toLongLong());
    EXPECT_EQ(partyIds, (QList<qlonglong>{party, 0}));
    // PartyID has to be the first member this document receives, before the common settings.
    EXPECT_EQ(putsOn(QStringLiteral("rptBudgetSummary")).first().member, "PartyID");
}

struct WorksheetCase {
    const char* name;
    bool vendorCategory, otherCategory, partyChosen;
    QStringList documents;
    QString estimatesWhere;      // %1 = the party
    // Kept apart from the filter because the two can differ: with no categories the filter names
    // the party while PartyID is 0.
    qlonglong estimatesParty;    // -1 = the party
    bool message;
};

void PrintTo(const WorksheetCase& c, std::ostream* os) { *os << c.name; }

// A vendor category calls for rptWPDetail limited to selected quotes, any other category for
// rptBudgetDetail, and both kinds for both documents with a message. The Selected condition is
// appended to the party filter, which ends in a blank, hence the two blanks before "and"; without
// a party filter it opens its own Where. With no categories rptWPDetail runs without that
// condition. The estimates columns are not read for OtherOnlyGivesActualWorksheets, which has no
// rptWPDetail.
const QList<WorksheetCase> kWorksheetCases = {
    {"BothKindsGiveTwoReports", true, true, true, {"rptBudgetDetail", "rptWPDetail"},
     " Where ExpenseCategories.PartyID = %1  and Selected <> 0", -1, true},
    {"VendorOnlyGivesSelectedQuotes", true, false, true, {"rptWPDetail"},
     " Where ExpenseCategories.PartyID = %1  and Selected <> 0", -1, false},
    {"VendorOnlyWithoutFilterOpensItsWhere", true, false, false, {"rptWPDetail"}, " Where Selected <> 0", 0, false},
    {"OtherOnlyGivesActualWorksheets", false, true, true, {"rptBudgetDetail"}, "", 0, false},
    {"NoneGivesEstimatesForPartyZero", false, false, true, {"rptWPDetail"}, " Where ExpenseCategories.PartyID = %1 ", 0, false},
};

class Worksheets : public Request, public ::testing::WithParamInterface<WorksheetCase> {};

TEST_P(Worksheets, DocumentsByTheCategoriesOfAllParties)
{
    const WorksheetCase& c = GetParam();
    const long party = addParty(QStringLiteral("Party"), QVariant());
    // A second party gives the two ids different values, so a filter on the wrong one shows up.
    const long other = addParty(QStringLiteral("Other"), QVariant());
    // The kinds sit in two parties: the decision is over the whole database.
    if (c.vendorCategory) addCategory(other, QStringLiteral("Music"), true);
    if (c.otherCategory) addCategory(party, QStringLiteral("Food"), false);
    // The vendor category belongs to the other party, yet it still counts when this one is chosen.
    run(worksheetChoice(c.partyChosen ? party : 0));

    // The order matters too: with both kinds, rptBudgetDetail comes before rptWPDetail.
    EXPECT_EQ(previewed, c.documents);
    const QString twoReports = QStringLiteral("Since you have some expense categories that require wedding professionals and others "
                                              "that do not, Tavrin has to generate two different reports.  they will be run one "
                                              "after the other.");
    EXPECT_EQ(promptStandIn.messages(), c.message ? QStringList{twoReports} : QStringList{});
    if (c.documents.contains(QStringLiteral("rptBudgetDetail"))) {
        EXPECT_EQ(lastPut("rptBudgetDetail", "WorkSheetType").toLongLong(), 1);
        EXPECT_EQ(lastPut("rptBudgetDetail", "ReportName").toString(), "Party Finances - Actual Worksheets");
        // Expects the party filter outright, as each case that yields this document has a party
        // chosen. A new case without one would need its own expected text.
        EXPECT_EQ(lastPut("rptBudgetDetail", "SQLWhere").toString(), QStringLiteral(" Where ExpenseCategories.PartyID = %1 ").arg(party));
    }
    if (c.documents.contains(QStringLiteral("rptWPDetail"))) {
        EXPECT_EQ(lastPut("rptWPDetail", "SQLWhere").toString(), c.estimatesWhere.contains(QLatin1String("%1"))
                                                                     ? c.estimatesWhere.arg(party) : c.estimatesWhere);
        // A negative value in the table means the id of the party added above, which is not known
        // when the table is built.
        EXPECT_EQ(lastPut("rptWPDetail", "PartyID").toLongLong(), c.estimatesParty < 0 ? party : c.estimatesParty);
        EXPECT_EQ(lastPut("rptWPDetail", "ReportName").toString(), "Party Finances - Actual Worksheets");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Worksheets, ::testing::ValuesIn(kWorksheetCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
