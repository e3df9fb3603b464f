#include "CupsPaper.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::cups;

namespace {

struct StandardCase {
    const char* label;
    double widthPoints, heightPoints;
    int code, widthTwips, heightTwips;
};

class StandardSizeTest : public ::testing::TestWithParam<StandardCase> {};

// A size the driver gives in whole points still gets the standard's code and exact dimensions.
TEST_P(StandardSizeTest, MatchesWindowsIdAndExactTwips)
{
    const StandardCase& c = GetParam();
    const QList<PaperSize> sizes = codedPaperSizes({{QString::fromLatin1(c.label), "m", c.widthPoints, c.heightPoints}});
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_EQ(sizes[0].code, c.code);
    EXPECT_EQ(sizes[0].widthTwips, c.widthTwips);
    EXPECT_EQ(sizes[0].heightTwips, c.heightTwips);
    EXPECT_EQ(sizes[0].name, QString::fromLatin1(c.label));
    EXPECT_EQ(sizes[0].media, QStringLiteral("m"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, StandardSizeTest, ::testing::Values(
    StandardCase{"Letter", 612, 792, 1, 12240, 15840},
    StandardCase{"A4", 595, 842, 9, 11906, 16838},
    StandardCase{"A4 from hundredths of a millimetre", 595.28, 841.89, 9, 11906, 16838},
    StandardCase{"A4 within a point", 596, 842.5, 9, 11906, 16838},
    StandardCase{"Legal", 612, 1008, 5, 12240, 20160},
    StandardCase{"A5", 420, 595, 11, 8391, 11906},
    StandardCase{"Tabloid", 792, 1224, 3, 15840, 24480},
    StandardCase{"Ledger", 1224, 792, 4, 24480, 15840},
    StandardCase{"Envelope #10", 297, 684, 20, 5940, 13680},
    StandardCase{"Envelope DL", 312, 624, 27, 6236, 12472},
    StandardCase{"Envelope C5", 459, 649, 28, 9184, 12983}));

TEST(PaperCodes, SizesWithoutWindowsIdGetDriverCodesFrom257InOrder)
{
    const QList<PaperSize> sizes = codedPaperSizes({
        {"A0", "A0", 2384, 3370},
        {"US Letter", "Letter", 612, 792},
        {"8x10", "8x10", 576, 720},
        {"Letter two points wide", "Odd", 614, 792},
    });
    ASSERT_EQ(sizes.size(), 4);
    EXPECT_EQ(sizes[0].code, 257);
    EXPECT_EQ(sizes[1].code, 1);
    EXPECT_EQ(sizes[2].code, 258);
    EXPECT_EQ(sizes[2].widthTwips, 11520);
    EXPECT_EQ(sizes[2].heightTwips, 14400);
    EXPECT_EQ(sizes[3].code, 259);
    EXPECT_EQ(sizes[3].widthTwips, 12280);
    for (const PaperSize& s : sizes) EXPECT_NE(s.code, CustomPaperCode) << s.name.toStdString();
}

TEST(PaperCodes, HundredthsOfAMillimetreToTwips)
{
    EXPECT_EQ(hundredthsMmToTwips(2540), 1440);
    EXPECT_EQ(hundredthsMmToTwips(21590), 12240);
    EXPECT_EQ(hundredthsMmToTwips(29700), 16838);
    EXPECT_EQ(hundredthsMmToTwips(0), 0);
    EXPECT_DOUBLE_EQ(hundredthsMmToPoints(2540), 72.0);
}

} // namespace
