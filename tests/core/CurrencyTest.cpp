#include "Currency.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <optional>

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

// Rounded half to even to the decimals the locale's currency shows: cents of dollars, a third
// decimal of dinars, whole yen.
TEST(CurrencyTest, RoundsToTheShownDecimalsHalfToEven)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates), kw(QLocale::Arabic, QLocale::Kuwait), jp(QLocale::Japanese, QLocale::Japan);
    const struct {
        const QLocale& locale;
        double amount, rounded;
    } cases[] = {
        {us, 0.125, 0.12},    {us, 0.135, 0.14},    {us, 0.1251, 0.13},    {us, -0.125, -0.12},
        {us, -0.135, -0.14},  {us, -0.1249, -0.12}, {us, 21.6, 21.6},
        {kw, 1.2345, 1.234},  {kw, 1.2355, 1.236},  {kw, 1.235, 1.235},    {kw, -0.0005, 0},     {kw, 3.7051, 3.705},
        {jp, 139.4, 139},     {jp, 0.5, 0},         {jp, 1.5, 2},          {jp, -518.6, -519},   {jp, 9723.5, 9724},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.amount).roundedAsShown(c.locale), Currency::fromDouble(c.rounded))
            << c.locale.name().toStdString() << ' ' << c.amount;
    EXPECT_EQ(Currency::decimalsShown(us), 2);
    EXPECT_EQ(Currency::decimalsShown(kw), 3);
    EXPECT_EQ(Currency::decimalsShown(jp), 0);
}

// A total is the sum of its rows as each is shown, in the locale's own decimals, whichever way
// the rows round; a row never filled in adds nothing, and one beyond money spoils the total.
TEST(CurrencyTest, ATotalIsTheSumOfItsRowsAsShown)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates), kw(QLocale::Arabic, QLocale::Kuwait), jp(QLocale::Japanese, QLocale::Japan);
    const struct {
        const QLocale& locale;
        QList<double> rows;
        double total;   // the rows as shown, added
    } cases[] = {
        {us, {0.115, 0.115, 0.115, 135.70}, 136.06},   // the exact sum, 136.045, would show 136.04
        {us, {0.125, 0.125, 0.125}, 0.36},             // not 0.375 rounded
        {us, {-0.125, 0.135, 10.005}, 10.02},
        {kw, {1.2345, 1.2345}, 2.468},
        {jp, {0.5, 0.5, 1.5}, 2},
        {us, {}, 0},
    };
    for (const auto& c : cases) {
        ShownTotal total(c.locale);
        for (double row : c.rows) total += Currency::fromDouble(row);
        EXPECT_EQ(total.value(), Currency::fromDouble(c.total)) << c.locale.name().toStdString() << ' ' << c.total;
    }
    ShownTotal stored(us);
    for (const QVariant& v : {QVariant(0.125), QVariant(), QVariant(QString()), QVariant(2.005)}) stored += v;
    EXPECT_EQ(stored.value(), Currency::fromDouble(2.12));
    stored += Currency::outOfRange();
    EXPECT_FALSE(stored.value().isValid());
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

// Below what a double holds to the cent, the text is the locale's own currency form; up to the
// top of money's range it is written from the whole cents, so no cent is lost or added.
TEST(CurrencyTest, TextKeepsEveryCentInEveryLocale)
{
    const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::French, QLocale::France),          QLocale(QLocale::Hindi, QLocale::India),
                               QLocale(QLocale::Japanese, QLocale::Japan),         QLocale(QLocale::Arabic, QLocale::Egypt),
                               QLocale(QLocale::Arabic, QLocale::Kuwait),          QLocale(QLocale::Swedish, QLocale::Sweden)};
    const double amounts[] = {0.0, 0.05, 1.25, -1.75, 7.01, 1234.56, -1234.56, 1000000.1, -98765432.1, 2.51};
    for (const QLocale& locale : locales)
        for (double amount : amounts)
            EXPECT_EQ(Currency::fromDouble(amount).toString(locale), locale.toCurrencyString(amount))
                << locale.name().toStdString() << ' ' << amount;

    const QLocale us(QLocale::English, QLocale::UnitedStates), de(QLocale::German, QLocale::Germany), in(QLocale::Hindi, QLocale::India),
                  ja(QLocale::Japanese, QLocale::Japan);
    const Currency top = Currency::fromUnits(9223372036854775800);
    struct Case { Currency amount; const QLocale& locale; const char* shown; };
    const Case cases[] = {
        {Currency::fromDouble(900000000000000.0) + Currency::fromUnits(223372036854775800), us, "$922,337,203,685,477.58"},
        {Currency::fromDouble(900000000000000.0) + Currency::fromDouble(1000) - Currency::fromDouble(5) + Currency::fromDouble(0.02), us,
         "$900,000,000,000,995.02"},
        {-top, us, "($922,337,203,685,477.58)"},
        {Currency::fromUnits(9223372036854775807), us, "$922,337,203,685,477.58"},
        {Currency::fromUnits(90000000000000010), us, "$9,000,000,000,000.00"},
        {Currency::fromUnits(90000000000000050), us, "$9,000,000,000,000.00"},
        {Currency::fromUnits(90000000000000150), us, "$9,000,000,000,000.02"},
        {top, de, "922.337.203.685.477,58\u00a0€"},
        {-top, de, "-922.337.203.685.477,58\u00a0€"},
        {Currency::fromUnits(1234567890123450700), in, "₹12,34,56,78,90,12,345.07"},
        // A currency without decimals rounds the cents half to even, as money rounds everywhere.
        {Currency::fromDouble(2.5), ja, "￥2"},
        {Currency::fromDouble(3.5), ja, "￥4"},
        {Currency::fromDouble(-0.05), ja, "￥0"},
        {top, ja, "￥922,337,203,685,478"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.amount.toString(c.locale).toStdString(), c.shown);
}

// An amount is rounded once, from what is stored, to the decimals its currency shows: dinars show
// their third decimal, and whole-unit currencies round the stored amount, not its cents.
struct ShownDecimalsCase { const char* locale; double amount; const char* digits; };

class CurrencyShownDecimalsTest : public ::testing::TestWithParam<ShownDecimalsCase> {};

TEST_P(CurrencyShownDecimalsTest, AmountIsRoundedOnceToTheDecimalsShown)
{
    const ShownDecimalsCase c = GetParam();
    const QLocale locale(QString::fromLatin1(c.locale));
    // The locale's own text for the expected amount: its symbol, sign and digits as Qt writes them.
    const QString expected = locale.toCurrencyString(QString::fromLatin1(c.digits).toDouble());
    EXPECT_EQ(Currency::fromDouble(c.amount).toString(locale), expected) << c.locale << ' ' << c.amount;
}

INSTANTIATE_TEST_SUITE_P(CurrencyTest, CurrencyShownDecimalsTest, ::testing::Values(
    ShownDecimalsCase{"ar_KW", 1.235, "1.235"}, ShownDecimalsCase{"ar_KW", 1.001, "1.001"},
    ShownDecimalsCase{"ar_BH", 1.235, "1.235"}, ShownDecimalsCase{"ar_JO", 1.001, "1.001"},
    ShownDecimalsCase{"ar_OM", -1.235, "-1.235"}, ShownDecimalsCase{"ar_LY", 12345.678, "12345.678"},
    ShownDecimalsCase{"ar_TN", 1.2355, "1.236"}, ShownDecimalsCase{"fr_TN", 1.2345, "1.234"},
    ShownDecimalsCase{"ja_JP", 1.495, "1"}, ShownDecimalsCase{"ja_JP", 1.5, "2"},
    ShownDecimalsCase{"ko_KR", 2.4999, "2"}, ShownDecimalsCase{"ja_JP", -1.495, "-1"},
    // Guards: two-decimal currencies round to cents as before.
    ShownDecimalsCase{"de_DE", 1.235, "1.24"}, ShownDecimalsCase{"en_US", 1.005, "1.00"}),
    [](const ::testing::TestParamInfo<ShownDecimalsCase>& info) {
        return std::string(info.param.locale) + "_row" + std::to_string(info.index);
    });

// Amounts as people write them, read digit by digit into whole ten-thousandths: no cent is made
// up however large the amount, a leading 0 is never a group of thousands, and whole francs may
// end in a dash. Nothing for text that is no amount or one beyond what money holds.
struct TypedAmountCase { const char* locale; const char* text; std::optional<std::int64_t> units; };

void PrintTo(const TypedAmountCase& c, std::ostream* os) { *os << c.locale << " \"" << c.text << '"'; }

class TypedAmountTest : public ::testing::TestWithParam<TypedAmountCase> {};

TEST_P(TypedAmountTest, IsReadAsTheAmountWritten)
{
    const TypedAmountCase& c = GetParam();
    bool ok = false;
    const Currency amount = Currency::parse(QString::fromUtf8(c.text), QLocale(QString::fromLatin1(c.locale)), &ok);
    EXPECT_EQ(ok, c.units.has_value());
    if (c.units) EXPECT_EQ(amount.units(), *c.units);
}

INSTANTIATE_TEST_SUITE_P(CurrencyTest, TypedAmountTest, ::testing::Values(
    TypedAmountCase{"en_US", "90071992547409.95", 900719925474099500}, TypedAmountCase{"en_US", "$90,071,992,547,409.95", 900719925474099500},
    TypedAmountCase{"de_DE", "90.071.992.547.409,95", 900719925474099500}, TypedAmountCase{"en_US", "922337203685477.5807", 9223372036854775807},
    TypedAmountCase{"en_US", "-922337203685477.5807", -9223372036854775807}, TypedAmountCase{"en_US", "922337203685477.5808", std::nullopt},
    TypedAmountCase{"en_US", "9223372036854775807", std::nullopt}, TypedAmountCase{"en_US", "12.3456789", 123457},
    TypedAmountCase{"en_US", "1.23455", 12346}, TypedAmountCase{"en_US", "1.23445", 12344}, TypedAmountCase{"en_US", "0.00005", 0},
    TypedAmountCase{"en_US", "0.00015", 2}, TypedAmountCase{"en_US", "1e3", 10000000}, TypedAmountCase{"en_US", "1e30", std::nullopt},
    // A leading 0 is no group of thousands: the other decimal sign reads as one.
    TypedAmountCase{"de_DE", "0.125", 1250}, TypedAmountCase{"de_DE", "-0.125", -1250}, TypedAmountCase{"de_DE", "0,125", 1250},
    TypedAmountCase{"en_US", "0,125", 1250}, TypedAmountCase{"en_US", "$0,125", 1250}, TypedAmountCase{"en_GB", "0,5", 5000},
    TypedAmountCase{"sv_SE", "0.125", 1250}, TypedAmountCase{"de_DE", "0.125,5", std::nullopt}, TypedAmountCase{"en_US", "0,125.5", std::nullopt},
    TypedAmountCase{"sv_SE", "0 125", std::nullopt}, TypedAmountCase{"de_CH", "0'125", std::nullopt},
    // Groups of thousands as before.
    TypedAmountCase{"de_DE", "1.234", 12340000}, TypedAmountCase{"en_US", "1,234", 12340000}, TypedAmountCase{"de_DE", "10.125", 101250000},
    TypedAmountCase{"de_DE", "1.5", 15000}, TypedAmountCase{"ja_JP", "1,234", 12340000},
    // Whole francs and euros ending in a dash.
    TypedAmountCase{"de_CH", "250.\u2013", 2500000}, TypedAmountCase{"de_CH", "250.-", 2500000}, TypedAmountCase{"de_CH", "Fr. 250.\u2013", 2500000},
    TypedAmountCase{"de_CH", "CHF 1'250.\u2013", 12500000}, TypedAmountCase{"de_CH", "-250.-", -2500000}, TypedAmountCase{"de_DE", "250,\u2013 \u20ac", 2500000},
    TypedAmountCase{"de_CH", ".-", std::nullopt}, TypedAmountCase{"de_CH", "250-", std::nullopt}));

// A price of one unit shows the decimals it holds beyond the currency's own, up to four.
TEST(CurrencyTest, APriceShowsTheDecimalsItHolds)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates), de(QLocale::German, QLocale::Germany), ja(QLocale::Japanese, QLocale::Japan);
    EXPECT_EQ(Currency::fromUnits(1250).toPriceString(us), QStringLiteral("$0.125"));
    EXPECT_EQ(Currency::fromUnits(-1250).toPriceString(us), QStringLiteral("($0.125)"));
    EXPECT_EQ(Currency::fromUnits(125000).toPriceString(us), QStringLiteral("$12.50"));
    EXPECT_EQ(Currency::fromUnits(1234).toPriceString(us), QStringLiteral("$0.1234"));
    EXPECT_EQ(Currency::fromUnits(12345670000).toPriceString(us), QStringLiteral("$1,234,567.00"));
    EXPECT_EQ(Currency::fromUnits(1250).toPriceString(de), QStringLiteral("0,125\u00a0\u20ac"));
    EXPECT_EQ(Currency::fromUnits(5000).toPriceString(ja), QStringLiteral("\uffe50.5"));
    EXPECT_EQ(Currency::fromUnits(1000000).toPriceString(ja), QStringLiteral("\uffe5100"));
}

// An amount stored as a double reads back to the units nearest that double, however large.
TEST(CurrencyTest, ALargeAmountReadsBackFromItsDoubleToTheCent)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    for (const std::int64_t units : {900719925474099500LL, 699999999999999900LL, -900719925474099500LL, 9000000000000000000LL})
        EXPECT_EQ(Currency::fromDouble(Currency::fromUnits(units).toDouble()).roundedAsShown(us), Currency::fromUnits(units)) << units;
}
