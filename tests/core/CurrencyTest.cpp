#include "Currency.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace tavrin;

TEST(CurrencyTest, FourDecimalsRoundedHalfToEven)
{
    EXPECT_EQ(Currency::fromDouble(1.23455).units(), 12346);   // 12345.5 → even 12346
    EXPECT_EQ(Currency::fromDouble(1.23445).units(), 12344);   // 12344.5 → even 12344
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).units(), 3000);
    EXPECT_EQ(Currency::fromDouble(-2.5).units(), -25000);
}

TEST(CurrencyTest, SumsStayExactWhereDoublesDrift)
{
    Currency total;
    for (int i = 0; i < 1000; ++i) total += Currency::fromDouble(0.1);
    EXPECT_EQ(total, Currency::fromDouble(100.0));
}

TEST(CurrencyTest, NullAndEmptyReadAsZero)
{
    EXPECT_EQ(Currency::fromVariant(QVariant()).units(), 0);
    EXPECT_EQ(Currency::fromVariant(QVariant(QString())).units(), 0);
    EXPECT_EQ(Currency::fromVariant(QVariant(12.5)).units(), 125000);
}

TEST(CurrencyTest, MultiplyAndDivideRoundHalfToEven)
{
    EXPECT_EQ((Currency::fromUnits(5) * 0.5).units(), 2);    // 2.5 → 2
    EXPECT_EQ((Currency::fromUnits(7) * 0.5).units(), 4);    // 3.5 → 4
    EXPECT_EQ(Currency::fromUnits(10).divided(4).units(), 2);  // 2.5 → 2
}

TEST(CurrencyTest, ParsesTheLocaleText)
{
    bool ok = false;
    EXPECT_EQ(Currency::parse(QStringLiteral("1.234,56"), QLocale(QLocale::German), &ok).units(), 12345600);
    EXPECT_TRUE(ok);
    Currency::parse(QStringLiteral("lots"), QLocale(QLocale::English), &ok);
    EXPECT_FALSE(ok);
}

TEST(CurrencyTest, RoundsToCentsHalfToEven)
{
    EXPECT_EQ(Currency::fromDouble(0.125).roundedToCents(), Currency::fromDouble(0.12));
    EXPECT_EQ(Currency::fromDouble(0.135).roundedToCents(), Currency::fromDouble(0.14));
    EXPECT_EQ(Currency::fromDouble(0.1251).roundedToCents(), Currency::fromDouble(0.13));
    EXPECT_EQ(Currency::fromDouble(-0.125).roundedToCents(), Currency::fromDouble(-0.12));
    EXPECT_EQ(Currency::fromDouble(-0.135).roundedToCents(), Currency::fromDouble(-0.14));
    EXPECT_EQ(Currency::fromDouble(-0.1249).roundedToCents(), Currency::fromDouble(-0.12));
    EXPECT_EQ(Currency::fromDouble(21.6).roundedToCents(), Currency::fromDouble(21.6));
}

// The text shows the amount that sums of printed amounts add: exact half cents go to even on the
// exact value, where the double 1.015 (1.01499...) would print "$1.01".
TEST(CurrencyTest, TextIsTheAmountRoundedToCentsHalfToEven)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(Currency::fromUnits(10150).toString(us), QStringLiteral("$1.02"));
    EXPECT_EQ(Currency::fromUnits(10250).toString(us), QStringLiteral("$1.02"));
    EXPECT_EQ(Currency::fromUnits(10251).toString(us), QStringLiteral("$1.03"));
    EXPECT_EQ(Currency::fromUnits(-10150).toString(us), QStringLiteral("($1.02)"));
    EXPECT_EQ(Currency::fromDouble(75.255).toString(us), QStringLiteral("$75.26"));
    EXPECT_EQ(Currency::fromDouble(0.125).toString(us), QStringLiteral("$0.12"));
    EXPECT_EQ(Currency::fromDouble(-37.135).toString(us), Currency::fromDouble(-37.14).toString(us));
    EXPECT_EQ(Currency::fromDouble(1234.5).toString(us), QStringLiteral("$1,234.50"));
}

// Sums and products money cannot hold are not wrapped: they become the out-of-range value,
// which later steps keep and which shows as an error, never as a figure.
TEST(CurrencyTest, ArithmeticBeyondWhatMoneyHoldsIsOutOfRangeNotWrapped)
{
    const Currency big = Currency::fromDouble(900000000000000.0);
    ASSERT_TRUE(big.isValid());
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    struct Case { const char* what; Currency result; };
    const Case cases[] = {
        {"price × quantity", big * 1000.5},
        {"sum", big + big},
        {"difference", -big - big},
        {"running sum", [&] { Currency c = big; c += big; return c; }()},
        {"whole-number product", big * std::int64_t(3)},
        {"huge double", Currency::fromDouble(1e30)},
        {"infinity", Currency::fromDouble(std::numeric_limits<double>::infinity())},
        {"not a number", Currency::fromDouble(std::nan(""))},
        {"stored out of range", Currency::fromVariant(QVariant(-1e20))},
        {"out of range carried on", Currency::fromDouble(1e30) - Currency::fromDouble(1e30)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result.isValid()) << c.what;
        EXPECT_EQ(c.result.toString(us), "#Error") << c.what;
        EXPECT_FALSE(Currency::fromVariant(c.result.toVariant()).isValid()) << c.what;
    }
    EXPECT_TRUE((big + Currency::fromDouble(22337203685477.0)).isValid());
    EXPECT_EQ((big - big).units(), 0);
    bool ok = true;
    Currency::parse("1e30", us, &ok);
    EXPECT_FALSE(ok);
}
