#include "DefaultLocale.h"
#include "DefaultPrinter.h"
#include "OtherPaper.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// The page's size as the paper question names it: millimetres on a metric desktop (Britain's
// too, whose paper is A4, and Canada's and Mexico's, whose paper is Letter), inches in the United
// States and in the C locale without a printer. The desktop's locale is its session's (LANG).
struct SizeTextCase {
    const char* name;
    const char* locale;
    int width, height;   // twips
    const char* text;
};

void PrintTo(const SizeTextCase& c, std::ostream* os) { *os << c.name; }

class PaperSizeText : public ::testing::TestWithParam<SizeTextCase> {};

TEST_P(PaperSizeText, InTheDesktopsUnit)
{
    const SizeTextCase& c = GetParam();
    setPrinting(nullptr);
    const tavrin::test::DefaultPrinter none{QString()};
    const tavrin::test::LocaleVariables session(c.locale);
    const tavrin::test::DefaultLocale locale(QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(OtherPaper::sizeText(QSize(c.width, c.height)), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Desktops, PaperSizeText,
                         ::testing::Values(SizeTextCase{"A3InC", "C", 16838, 23811, "11.7 x 16.5 in"},
                                           SizeTextCase{"A3InTheUnitedStates", "en_US", 16838, 23811, "11.7 x 16.5 in"},
                                           SizeTextCase{"A3InBritain", "en_GB", 16838, 23811, "297 x 420 mm"},
                                           SizeTextCase{"A3InGermany", "de_DE", 16838, 23811, "297 x 420 mm"},
                                           SizeTextCase{"A3InSweden", "sv_SE", 16838, 23811, "297 x 420 mm"},
                                           SizeTextCase{"A3InJapan", "ja_JP", 16838, 23811, "297 x 420 mm"},
                                           SizeTextCase{"TabloidInGermany", "de_DE", 15840, 24480, "279,4 x 431,8 mm"},
                                           SizeTextCase{"TabloidInBritain", "en_GB", 15840, 24480, "279.4 x 431.8 mm"},
                                           SizeTextCase{"A0InGermanyHasNoGroupSeparator", "de_DE", 47679, 67408,
                                                        "841 x 1189 mm"},
                                           SizeTextCase{"LetterInTheUnitedStates", "en_US", 12240, 15840, "8.5 x 11 in"},
                                           SizeTextCase{"TabloidInCanada", "en_CA", 15840, 24480, "279.4 x 431.8 mm"},
                                           SizeTextCase{"LetterInMexico", "es_MX", 12240, 15840, "215.9 x 279.4 mm"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page printed at its own size on smaller paper is cut to a sheet of that paper turned to
// the page's shape, so its top-left corner and as much of it as fits stay.
TEST(CutSheet, ThePaperTurnedToThePagesShape)
{
    const QSize a4(11906, 16838);
    EXPECT_EQ(OtherPaper::sheetFor(a4, QSizeF(16838, 23811)), QSizeF(11906, 16838));   // A3 upright
    EXPECT_EQ(OtherPaper::sheetFor(a4, QSizeF(23811, 16838)), QSizeF(16838, 11906));   // A3 wide
    EXPECT_EQ(OtherPaper::sheetFor(QSize(16838, 11906), QSizeF(15840, 24480)), QSizeF(11906, 16838));
}

} // namespace
