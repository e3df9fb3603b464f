/*
 * Checks the exact text, blanks included, that two SQL builders return: joinConditions for WHERE
 * clauses, along with its bound values, and orderByWith for sort orders. The join cases are table
 * entries run through one parameterised test.
 */
#include "SqlStatement.h"

#include <gtest/gtest.h>

using namespace tavrin::reports;

namespace {

struct JoinCase {
    const char* name;
    const char* caller;
    QList<SqlStatement> own;
    const char* text;
    QVariantList values;
};

class JoinConditions : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinConditions, OpensAWhereOrKeepsTheCallersTermsWhole)
{
    const JoinCase& c = GetParam();
    const SqlStatement s = joinConditions(QString::fromUtf8(c.caller), c.own);
    EXPECT_EQ(s.text, QString::fromUtf8(c.text));
    EXPECT_EQ(s.values, c.values);
}

// The brackets matter because AND binds tighter than OR: without them, a = 1 or b = 2 AND c = 3
// would let through rows with a = 1 whatever c holds. The case names become test names, so they
// must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinConditions,
    ::testing::Values(
        JoinCase{"EmptyCallerOpensAWhere", "", {{"Invitees.PartyID = ?", {7}}}, " WHERE (Invitees.PartyID = ?) ", {7}},
        JoinCase{"ScreenConditionKeptWhole", " Where Parties.PartyID = 7 and Category = 'Bob''s \"Club\"' ", {"GuestNames.Type = 0"},
                 " WHERE (Parties.PartyID = 7 and Category = 'Bob''s \"Club\"') AND (GuestNames.Type = 0) ", {}},
        JoinCase{"AnOrInTheCallersTextStaysTogether", " WHERE a = 1 or b = 2 ", {"c = 3"}, " WHERE (a = 1 or b = 2) AND (c = 3) ", {}},
        JoinCase{"CallerAlone", " Where Category = 'Friends' ", {}, " WHERE (Category = 'Friends') ", {}},
        JoinCase{"NothingAtAll", "", {}, "", {}},
        JoinCase{"ValuesInTermOrder", "", {{"a = ?", {1}}, "b <> 0", {"c = ? AND d = ?", {2, 3}}},
                 " WHERE (a = ?) AND (b <> 0) AND (c = ? AND d = ?) ", {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// COLLATE NAMES goes on the caller's terms only, ahead of ASC or DESC. A term with its own
// collation keeps it, and the comma inside min(a, b) does not split the term.
TEST(OrderByWith, LeadingTermsThenTheCallersThenTies)
{
    EXPECT_EQ(orderByWith({"Parties.PartyName"}, "ORDER BY GuestNames.GLName, GuestNames.GFName", {"GroupID"}),
              " ORDER BY Parties.PartyName, GuestNames.GLName COLLATE NAMES, GuestNames.GFName COLLATE NAMES, GroupID ");
    EXPECT_EQ(orderByWith({"a"}, "  order by b DESC "), " ORDER BY a, b COLLATE NAMES DESC ");
    EXPECT_EQ(orderByWith({}, "ORDER BY min(a, b) ASC, c COLLATE NOCASE"), " ORDER BY min(a, b) COLLATE NAMES ASC, c COLLATE NOCASE ");
    EXPECT_EQ(orderByWith({}, ""), "");
}

} // namespace
