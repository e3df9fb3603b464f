/*
 * Checks how the value list of a report prompt is narrowed by the answers to earlier prompts. A
 * table of cases calls valueQueryWithConditions directly and compares the SQL and bound values it
 * returns, without running them. The PromptLists tests go on to the database: they add households
 * and parties, ask promptEntries or partyPromptEntries for the list, and compare the entries'
 * texts and item data.
 */
#include "ReportPrompts.h"
#include "ReportsFixture.h"
#include "Settings.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

struct ConditionCase {
    const char* name;
    QString valueSql;
    QList<EarlierPrompt> earlier;   // nearest first
    bool refill;
    std::optional<QString> sql;     // nothing: the conditions cannot be formed
    QVariantList values;
};

const QString kCities = QStringLiteral("SELECT DISTINCT City FROM GroupIDs WHERE City <> ''");
// The stored query is expected back in upper case, while the conditions added to it keep their own
// spelling. Both strings stand above the table because objects in one source file are initialised
// in order of definition.
const QString kCitiesUpper = QStringLiteral("SELECT DISTINCT CITY FROM GROUPIDS WHERE CITY <> ''");

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

// A wild card drops out. The first condition left joins an existing WHERE with AND or opens one,
// and the next joins with a lower-case "and". On a refill, Attending Yes and Done No give " AND
// Attending = ? and Done = ?" with 1 and 0; on a first fill Yes stays text. A party id binds the
// item data 7, not the text shown.
const QList<ConditionCase> kConditionCases = {
    {"WildCardAddsNone", kCities, {{"Category =", "*", 0}}, false, kCitiesUpper, {}},
    {"TextIsBound", kCities, {{"Category =", "Bob's \"Club\"", 0}}, false, kCitiesUpper + " AND Category = ?", {"Bob's \"Club\""}},
    {"IdFieldBindsItemData", "SELECT DISTINCT Menu.MenuItem FROM Menu", {{"Parties.PartyID =", "Ann - (No Date)", 7}}, false,
     "SELECT DISTINCT MENU.MENUITEM FROM MENU WHERE Parties.PartyID = ?", {7}},
    {"IdWithoutSelectionCannotBeFormed", kCities, {{"Parties.PartyID =", "", std::nullopt}}, false, std::nullopt, {}},
    {"YesAndNoBindOneAndZeroOnARefill", kCities, {{"Attending =", "Yes", 0}, {"Done =", "No", 0}}, true,
     kCitiesUpper + " AND Attending = ? and Done = ?", {1, 0}},
    {"YesOnTheFirstFillIsText", kCities, {{"Attending =", "Yes", 0}}, false, kCitiesUpper + " AND Attending = ?", {"Yes"}},
    {"OnlyThePromptWithoutWildCardFilters", kCities, {{"State =", "*", 0}, {"Category =", "Friends", 0}}, true,
     kCitiesUpper + " AND Category = ?", {"Friends"}},
    {"NoWhereOpensOne", "SELECT Category FROM GroupIDs", {{"City =", "Springfield", 0}}, false,
     "SELECT CATEGORY FROM GROUPIDS WHERE City = ?", {"Springfield"}},
};

class Conditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(Conditions, AreBoundParameters)
{
    const ConditionCase& c = GetParam();
    const std::optional<PromptQuery> q = valueQueryWithConditions(c.valueSql, c.earlier, c.refill);
    ASSERT_EQ(q.has_value(), c.sql.has_value());
    // The case without a query ends here, as the lines below would read an empty optional.
    if (!q) return;
    EXPECT_EQ(q->sql, *c.sql);
    ASSERT_EQ(q->values.size(), c.values.size());
    // Values are compared as text, so the number 7 and the string "7" count as equal.
    for (int i = 0; i < c.values.size(); ++i) EXPECT_EQ(q->values[i].toString(), c.values[i].toString());
}

INSTANTIATE_TEST_SUITE_P(Cases, Conditions, ::testing::ValuesIn(kConditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PromptLists : public ReportsTest {
protected:
    static QStringList texts(const QList<PromptEntry>& entries)
    {
        QStringList t;
        for (const PromptEntry& e : entries) t << e.text;
        // Sorted here so that the tests do not depend on the order in which the query returns its
        // rows.
        t.sort(Qt::CaseInsensitive);
        return t;
    }
};

TEST_F(PromptLists, AQuotedCategoryFiltersItsCities)
{
    addHousehold("Bob", "Ames", QStringLiteral("Bob's \"Club\""), "Springfield", "IL");
    addHousehold("Cy", "Bell", QStringLiteral("Friends"), "Shelbyville", "IL");
    const QList<PromptEntry> entries = promptEntries(db(), kCities, {{"Category =", "Bob's \"Club\"", 0}}, false);
    EXPECT_EQ(texts(entries), QStringList{"Springfield"});
}

TEST_F(PromptLists, AQueryThatFailsFallsBackToTheStoredOne)
{
    addHousehold("Bob", "Ames", QStringLiteral("Friends"), "Springfield", "IL");
    addHousehold("Cy", "Bell", QStringLiteral("Work"), "Shelbyville", "IL");
    // The unknown column makes the narrowed query fail, so the stored query runs unfiltered and
    // both cities return. When the stored query itself fails, the list is empty.
    EXPECT_EQ(texts(promptEntries(db(), kCities, {{"NoSuchColumn =", "x", 0}}, false)), (QStringList{"Shelbyville", "Springfield"}));
    EXPECT_TRUE(promptEntries(db(), QStringLiteral("SELECT nothing FROM nowhere"), {}, false).isEmpty());
}

TEST_F(PromptLists, AnIntegerFirstColumnIsTheItemData)
{
    // LOWER builds the texts Yes and No inside the query, so they come out in mixed case even if
    // the query's letters have been raised to upper case.
    const QList<PromptEntry> pairs = promptEntries(db(), QStringLiteral("SELECT 1, 'Y' || LOWER('ES') UNION SELECT 0, 'N' || LOWER('O')"), {}, false);
    ASSERT_EQ(pairs.size(), 2);
    for (const PromptEntry& e : pairs) EXPECT_EQ(e.data, e.text == QLatin1String("Yes") ? 1 : 0) << qPrintable(e.text);
    // With a single column the integer is the entry's text and the item data stays 0.
    const QList<PromptEntry> numbers = promptEntries(db(), QStringLiteral("SELECT 5 UNION SELECT 7"), {}, false);
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(numbers[0].text, "5");
    EXPECT_EQ(numbers[0].data, 0);
}

TEST_F(PromptLists, PartiesLeaveOutTheOccasionsAndShowUndatedOnes)
{
    addParty("Wedding", QStringLiteral("2026-09-12"));
    addParty("Picnic", QVariant());
    addParty("Old party", QStringLiteral("2020-01-01"));
    // Dated from the fixed clock, so it sits exactly on the boundary between past and coming
    // parties.
    addParty("Today's party", fixedNow().date().toString(Qt::ISODate));
    addParty("Christmas", QStringLiteral("2026-12-25"), eventType("IsHolidayCard"));
    const QStringList all = texts(partyPromptEntries(db()));
    EXPECT_EQ(all, (QStringList{"Old party - 01/01/2020", "Picnic - (No Date)", "Today's party - 06/15/2026", "Wedding - 09/12/2026"}));

    // Hiding past events also removes the undated Picnic, while the party dated today stays.
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("HidePastEvents"), QStringLiteral("-1"));
    EXPECT_EQ(texts(partyPromptEntries(db())), (QStringList{"Today's party - 06/15/2026", "Wedding - 09/12/2026"}));
}

} // namespace
