/*
 * Checks how typed lengths become twips, how stored twips are shown again, and which texts are
 * refused as lengths or counts. Two tables drive the conversions, one for each direction; in both,
 * units 0 is inches at 1440 twips each and units 1 is millimetres at 56.7 twips each. The plain
 * tests at the end cover rounding, and parsing under locales whose decimal marks differ.
 */
#include "PaperUnits.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {

struct TypedCase {
    const char* name;
    const char* text;
    long units;
    bool exact;      // rule B (label stock) instead of rule A
    float twips;
};

class TypedLengthTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedLengthTest, BecomesTwips)
{
    const TypedCase& c = GetParam();
    const auto shown = PaperUnits::readLength(QString::fromLatin1(c.text), QLocale::c());
    // A refused text yields no value, so the test has to stop here before the result is
    // dereferenced below.
    ASSERT_TRUE(shown);
    // The exact rule keeps the fraction and the other one rounds to whole twips: 25.4 mm is 25.4 x
    // 56.7 = 1440.18, which stays 1440.18 under the first and becomes 1440 under the second.
    const float twips = c.exact ? PaperUnits::twipsExact(*shown, c.units) : float(PaperUnits::twipsWhole(*shown, c.units));
    EXPECT_EQ(twips, c.twips);
}

INSTANTIATE_TEST_SUITE_P(Rules, TypedLengthTest,
    ::testing::Values(TypedCase{"OneAndAHalfInches", "1.5", 0, false, 2160.0f},
                      TypedCase{"HundredMillimetres", "100", 1, false, 5670.0f},
                      TypedCase{"AnInchInMillimetres", "25.4", 1, false, 1440.0f},
                      TypedCase{"LabelHeightKeepsItsFraction", "1.3333", 0, true, 1919.952f},
                      TypedCase{"LabelHeightInMillimetres", "25.4", 1, true, 1440.18f}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShownCase {
    const char* name;
    float twips;
    long units;
    const char* locale;
    const char* text;
};

class ShownLengthTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownLengthTest, ShowsInTheUsersUnitsAndNumbers)
{
    const ShownCase& c = GetParam();
    EXPECT_EQ(PaperUnits::recordText(c.twips, c.units, QLocale(QString::fromLatin1(c.locale))), QString::fromUtf8(c.text));
}

// Millimetres come out whole and inches with up to three decimals, without trailing zeros: 1620
// twips is 28.57 mm, shown as 29, or 1.125 in. 1440000 twips is 25396.8 mm, shown as 25397 with no
// group mark.
INSTANTIATE_TEST_SUITE_P(RuleC, ShownLengthTest,
    ::testing::Values(ShownCase{"HeightInMillimetres", 2160, 1, "en_US", "38"},
                      ShownCase{"HeightInInches", 2160, 0, "en_US", "1.5"},
                      ShownCase{"LabelInMillimetres", 1620, 1, "en_US", "29"},
                      ShownCase{"LabelInInches", 1620, 0, "en_US", "1.125"},
                      ShownCase{"LabelInInchesDecimalComma", 1620, 0, "de_DE", "1,125"},
                      ShownCase{"InchLabelInMillimetres", 1440, 1, "en_US", "25"},
                      ShownCase{"WholeInch", 1440, 0, "en_US", "1"},
                      ShownCase{"LongSheetHasNoGroupSeparator", 1440000, 1, "en_US", "25397"},
                      ShownCase{"ThirdsRoundToThreeDecimals", 1919.952f, 0, "en_US", "1.333"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaperUnits, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(PaperUnits::roundHalfEven(2.5, 0), 2.0);
    EXPECT_EQ(PaperUnits::roundHalfEven(3.5, 0), 4.0);
    // 1.0625 is exact in binary, so this is a true tie between 1.062 and 1.063, and the even last
    // digit wins.
    EXPECT_EQ(PaperUnits::roundHalfEven(1.0625, 3), 1.062);
    EXPECT_EQ(PaperUnits::sizeText(12240, 0, QLocale::c()), QStringLiteral("8.5"));
    EXPECT_EQ(PaperUnits::sizeText(15840, 1, QLocale::c()), QStringLiteral("279"));
}

TEST(PaperUnits, NegativeLengthsNonNumbersAndCountsBelowOneAreRefused)
{
    EXPECT_FALSE(PaperUnits::readLength(QStringLiteral("-1"), QLocale::c()));
    EXPECT_FALSE(PaperUnits::readLength(QStringLiteral("abc"), QLocale::c()));
    EXPECT_FALSE(PaperUnits::readLength(QString(), QLocale::c()));
    EXPECT_EQ(PaperUnits::readLength(QStringLiteral("1,5"), QLocale(QLocale::German)), 1.5);
    // A mark where the locale groups thousands reads only where it cannot group them.
    EXPECT_FALSE(PaperUnits::readLength(QStringLiteral("1.125"), QLocale(QLocale::German)));
    // A group of thousands cannot begin with a lone zero, so the point can only be a decimal mark
    // here, while 1.125 could also mean 1125.
    EXPECT_EQ(PaperUnits::readLength(QStringLiteral("0.125"), QLocale(QLocale::German)), 0.125);
    EXPECT_EQ(PaperUnits::readLength(QStringLiteral("0,125"), QLocale(QLocale::English, QLocale::UnitedStates)), 0.125);
    EXPECT_FALSE(PaperUnits::readCount(QStringLiteral("0"), QLocale::c()));
    EXPECT_FALSE(PaperUnits::readCount(QStringLiteral("2.5"), QLocale::c()));
    EXPECT_EQ(PaperUnits::readCount(QStringLiteral("3"), QLocale::c()), 3);
}

} // namespace
