/*
 * Checks how sqlLiteral turns a value into SQL text: strings and dates in single quotes, numbers
 * and booleans bare, a null variant as NULL.
 */
#include "SqlLiteral.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(SqlLiteralTest, QuotesTextAndWritesOtherValuesPlainly)
{
    EXPECT_EQ(sqlLiteral(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    // The doubled quote keeps the whole text one literal.
    EXPECT_EQ(sqlLiteral(QStringLiteral("x'; DROP TABLE Parties; --")), QStringLiteral("'x''; DROP TABLE Parties; --'"));
    EXPECT_EQ(sqlLiteral(QStringLiteral("say \"hi\"")), QStringLiteral("'say \"hi\"'"));
    EXPECT_EQ(sqlLiteral(QVariant()), QStringLiteral("NULL"));
    EXPECT_EQ(sqlLiteral(42), QStringLiteral("42"));
    EXPECT_EQ(sqlLiteral(QDate(2026, 1, 2)), QStringLiteral("'2026-01-02'"));
    EXPECT_EQ(sqlLiteral(true), QStringLiteral("1"));
}
