/*
 * Checks the conversions between CUPS paper data and Windows-style codes and twips, with values
 * passed in directly, so neither a printer nor a scheduler is needed. Sizes in points go through
 * codedPaperSizes, which gives a standard code where the measures fit and a driver code otherwise.
 * Separate tests cover unit conversion, bin codes and the media text for custom sizes.
 */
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
    // The media name m means nothing, so the code has to come from the measures. Name and media
    // must pass through unchanged.
    const QList<PaperSize> sizes = codedPaperSizes({{QString::fromLatin1(c.label), "m", c.widthPoints, c.heightPoints}});
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_EQ(sizes[0].code, c.code);
    EXPECT_EQ(sizes[0].widthTwips, c.widthTwips);
    EXPECT_EQ(sizes[0].heightTwips, c.heightTwips);
    EXPECT_EQ(sizes[0].name, QString::fromLatin1(c.label));
    EXPECT_EQ(sizes[0].media, QStringLiteral("m"));
}

// Whole points alone would give A4 as 595 x 20 = 11900 twips wide; the expected 11906 comes from
// the standard. A width of 596, about 0.7 points too wide, still counts as A4. Tabloid and Ledger
// are one sheet turned, yet have codes 3 and 4, so orientation matters here. The labels contain
// spaces and #, which test names cannot, so the cases keep their default numbering.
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

// Letter takes code 1 without using up a driver code, so 8x10 after it gets 258. A width of 614
// points is two off Letter, too far to match, and is converted directly: 614 x 20 = 12280 twips.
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
    // 2540 hundredths of a millimetre are one inch, hence 1440 twips or 72 points. For 29700 the
    // exact result is about 16837.8, so the conversion must round; cutting off would give 16837.
    EXPECT_EQ(hundredthsMmToTwips(2540), 1440);
    EXPECT_EQ(hundredthsMmToTwips(21590), 12240);
    EXPECT_EQ(hundredthsMmToTwips(29700), 16838);
    EXPECT_EQ(hundredthsMmToTwips(0), 0);
    EXPECT_DOUBLE_EQ(hundredthsMmToPoints(2540), 72.0);
}

struct BinCase {
    const char* keyword;
    int position;
    int code;
};

class BinCodeTest : public ::testing::TestWithParam<BinCase> {};

// Unknown keywords get 257 plus their zero-based position, so Photo at 6 is 263. A number in the
// keyword plays no part: tray-2 at position 0 is 257. For known slots the position is ignored, as
// are letter case and hyphens.
TEST_P(BinCodeTest, WellKnownSlotsKeepTheirCodesOthersFollowTheirPosition)
{
    EXPECT_EQ(binCode(QString::fromLatin1(GetParam().keyword), GetParam().position), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Slots, BinCodeTest,
    ::testing::Values(BinCase{"Upper", 3, 1}, BinCase{"top", 0, 1}, BinCase{"Lower", 1, 2}, BinCase{"bottom", 0, 2},
                      BinCase{"Middle", 0, 3}, BinCase{"Manual", 2, 4}, BinCase{"manual", 0, 4},
                      BinCase{"Envelope", 0, 5}, BinCase{"EnvManual", 0, 6}, BinCase{"Auto", 0, 7},
                      BinCase{"auto", 5, 7}, BinCase{"Tractor", 0, 8}, BinCase{"LargeCapacity", 0, 11},
                      BinCase{"large-capacity", 4, 11}, BinCase{"Cassette", 0, 14}, BinCase{"Tray1", 1, 258},
                      BinCase{"tray-2", 0, 257}, BinCase{"Photo", 6, 263}),
    [](const auto& info) {
        // The position keeps cases with similar keywords apart, and hyphens are replaced because
        // test names may not contain them.
        QString name = QString::fromLatin1(info.param.keyword) + QStringLiteral("_at_%1").arg(info.param.position);
        return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
    });

// The flag picks the form of the name: true gives Custom.WxHmm, false the PWG form. 5940 twips are
// 104.775 mm, written as 104.78, and trailing zeros are dropped, so 241.30 becomes 241.3.
TEST(PaperCodes, CustomSizeMediaNamesThePaperInThePrintersTerms)
{
    // A #10 envelope fed long edge first: 9.5 x 4.125 inches.
    // Millimetres rounded up to the hundredth, CUPS's own unit, so nothing is lost on the way.
    EXPECT_EQ(customMedia(13680, 5940, true), QStringLiteral("Custom.241.3x104.78mm"));
    EXPECT_EQ(customMedia(12240, 15840, true), QStringLiteral("Custom.215.9x279.4mm"));
    // The PWG form holds the measures twice, once as the size's name and once as its dimensions.
    EXPECT_EQ(customMedia(13680, 5940, false), QStringLiteral("custom_241.3x104.78mm_241.3x104.78mm"));
}

} // namespace
