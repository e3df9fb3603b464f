/*
 * Pins the exact texts that LabelTexts builds from lengths in twips, from envelope geometry and
 * from label contents. Calls take their values and, for lengths, a locale as arguments, so no
 * screen or database is needed. Units are 0 for inches and 1 for millimetres throughout, and the
 * number of decimals differs between the functions.
 */
#include "LabelTexts.h"
#include "ParamNames.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// A fixed locale keeps the expected decimal points independent of the machine's settings.
const QLocale kC(QLocale::C);

struct LengthCase {
    const char* name;
    // 1440 twips to the inch, and 567 to the centimetre.
    double twips;
    long units;
    const char* text;
};

class StockLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(StockLength, ShowsRoundedHalfToEven)
{
    EXPECT_EQ(LabelTexts::stockLength(GetParam().twips, GetParam().units, kC), QString::fromUtf8(GetParam().text));
}

// 3780 / 1440 is 2.625, halfway between two hundredths, and goes to the even 2.62. 2400 / 56.7 is
// 42.328 and shows as 42.3. Trailing zeros are dropped, so 5670 gives "100 mm" and not "100.0 mm".
INSTANTIATE_TEST_SUITE_P(Cases, StockLength,
                         ::testing::Values(LengthCase{"2.625 inches to the even digit", 3780, 0, "2.62 in."},
                                           LengthCase{"one inch whole", 1440, 0, "1 in."},
                                           LengthCase{"one inch in millimetres", 1440, 1, "25.4 mm"},
                                           LengthCase{"a label to a tenth", 2400, 1, "42.3 mm"},
                                           LengthCase{"a whole millimetre without a tenth", 5670, 1, "100 mm"}),
                         [](const auto& info) { return test::caseName(info.param.name, info.index); });

// 11906 x 16838 twips are 209.98 x 296.97 mm; rounded to a tenth they are whole, hence no
// decimals. 12240 / 56.7 is 215.87 and keeps its tenth as 215.9.
TEST(SheetSize, InchesAndMillimetres)
{
    EXPECT_EQ(LabelTexts::sheetSize(12240, 15840, 0, kC), "8.5 x 11 in.");
    EXPECT_EQ(LabelTexts::sheetSize(12240, 15840, 1, kC), "215.9 x 279.4 mm");
    EXPECT_EQ(LabelTexts::sheetSize(11906, 16838, 1, kC), "210 x 297 mm");
}

TEST(SheetSize, UsesTheLocaleDecimalSeparator)
{
    EXPECT_EQ(LabelTexts::sheetSize(12240, 15840, 0, QLocale(QLocale::German)), "8,5 x 11 in.");
}

// The height comes first: 13680 / 1440 is 9.5 and 5940 / 1440 is 4.125. In millimetres the
// envelope shows whole numbers, 241.27 as 241 and 104.76 as 105, where a stock keeps a tenth.
TEST(EnvelopeDescription, SizeInBothUnits)
{
    EnvelopeGeometry g;
    g.height = 13680;
    g.width = 5940;
    EXPECT_TRUE(LabelTexts::envelopeDescription(g, kC).contains("\r\n9.5 in. x 4.125 in.\r\n"));
    g.unitsOfMeasure = 1;
    EXPECT_TRUE(LabelTexts::envelopeDescription(g, kC).contains("\r\n241 mm x 105 mm\r\n"));
}

TEST(EnvelopeDescription, BothAutomaticEndsWithoutLineEnd)
{
    EnvelopeGeometry g;
    g.height = 13680;
    g.width = 5940;
    EXPECT_EQ(LabelTexts::envelopeDescription(g, kC),
              "Envelope Dimensions:\r\n9.5 in. x 4.125 in.\r\nLabel Postion:\r\n   Auto Position (Centered)\r\n"
              "Return Address Position:\r\n   Auto Position (Top Left)");
}

// Custom margins end in a line end, unlike the automatic position. 360 twips are 0.25 inch, or
// 6.35 mm, shown as 6.
TEST(EnvelopeDescription, CustomReturnMarginsInInchesAndMillimetres)
{
    EnvelopeGeometry g;
    g.returnPosition = 1;
    g.returnTop = 360;
    g.returnLeft = 360;
    EXPECT_TRUE(LabelTexts::envelopeDescription(g, kC)
                    .endsWith("Return Address Position:\r\n   Top Margin: 0.25 in.\r\n   Left Margin: 0.25 in.\r\n"));
    g.unitsOfMeasure = 1;
    EXPECT_TRUE(LabelTexts::envelopeDescription(g, kC).endsWith("   Top Margin: 6 mm\r\n   Left Margin: 6 mm\r\n"));
}

TEST(EnvelopeLength, HalfwayRoundsToEven)
{
    EXPECT_EQ(LabelTexts::envelopeLength(90, 0, kC), "0.062 in.");   // 0.0625 inch
}

// A start beyond the limit falls back to 1, not to the limit; a start equal to the limit is kept.
TEST(StartWithinLimit, ComparesAsNumbers)
{
    EXPECT_EQ(LabelTexts::startWithinLimit(2, 10), 2);   // as text "2" would sort above "10"
    EXPECT_EQ(LabelTexts::startWithinLimit(10, 9), 1);
    EXPECT_EQ(LabelTexts::startWithinLimit(9, 9), 9);
}

struct ExportCase {
    const char* name;
    const char* label;
    const char* line;
};

// A carriage return and line feed together give one tab, not two, and the line end is added after
// the replacement. An empty label therefore still yields a line of its own.
class ExportLine : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportLine, EveryLineBreakBecomesATab)
{
    EXPECT_EQ(LabelTexts::exportLine(QString::fromUtf8(GetParam().label)), QString::fromUtf8(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportLine,
                         ::testing::Values(ExportCase{"three lines", "A\r\nB\r\nC", "A\tB\tC\r\n"},
                                           ExportCase{"empty label", "", "\r\n"},
                                           ExportCase{"trailing break ends in tab", "A\r\n", "A\t\r\n"},
                                           ExportCase{"lone breaks become tabs", "A\nB\rC\tD", "A\tB\tC\tD\r\n"},
                                           ExportCase{"line separator", "A\u2028B", "A\tB\r\n"},
                                           ExportCase{"typed street beside an imported one",
                                                      "Mr. Lee\r\n12 Elm St\nApt 4\r\nSalem", "Mr. Lee\t12 Elm St\tApt 4\tSalem\r\n"}),
                         [](const auto& info) { return test::caseName(info.param.name, info.index); });

TEST(FontStyle, FourWords)
{
    EXPECT_EQ(LabelTexts::fontStyle(false, false), "Regular");
    EXPECT_EQ(LabelTexts::fontStyle(true, false), "Bold");
    EXPECT_EQ(LabelTexts::fontStyle(false, true), "Italic");
    EXPECT_EQ(LabelTexts::fontStyle(true, true), "Bold Italic");
}

} // namespace
