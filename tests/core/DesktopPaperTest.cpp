/*
 * Checks that the default paper and the measuring unit are chosen separately from the desktop's
 * locale variables. Each table row sets up variables, a nameless default printer and a default
 * QLocale, then asks DesktopPaper::page(), metricDesktop() and OtherPaper::sizeText() for their
 * answers. The three must agree on the unit, while the paper may come from a different locale.
 */
#include "DefaultLocale.h"
#include "DefaultPrinter.h"
#include "DesktopMeasure.h"
#include "DesktopPaper.h"
#include "OtherPaper.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

constexpr long kLetterSize = 1, kA4Size = 9;

// A desktop's locale variables, each category apart where a session sets it so: the paper follows
// LC_PAPER, the unit LC_MEASUREMENT, LC_ALL over both, LANG where neither is set.
struct DesktopCase {
    const char* name;
    const char* lang;
    const char* paper;
    const char* measurement;
    const char* all;
    long code;
    bool millimetres;
};

void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.name; }

class DesktopPaperAndUnit : public ::testing::TestWithParam<DesktopCase> {
protected:
    // Runs ahead of every row, so none starts with a printing object that an earlier test had set.
    void SetUp() override { setPrinting(nullptr); }
};

// The one rule Page Setup, new pages and stocks, the ruler and the paper question read: the
// paper, its unit, and the question's size text agree on every desktop.
TEST_P(DesktopPaperAndUnit, ThePaperFollowsLcPaperAndTheUnitLcMeasurement)
{
    const DesktopCase& c = GetParam();
    // These three are named locals because they must last until the final check; as temporaries
    // they would be gone before the paper is read.
    const DefaultPrinter none{QString()};
    const LocaleVariables variables(c.lang, c.paper, c.measurement, c.all);
    // Follows LANG alone. In AllOverBoth it is en_US while millimetres are expected, so the unit
    // cannot be taken from the default QLocale.
    const DefaultLocale numbers{QLocale(QString::fromLatin1(c.lang))};
    const DesktopPaper::Paper paper = DesktopPaper::page();
    EXPECT_EQ(paper.code, c.code);
    // Widths are in twips, 1440 to the inch: 8.5 in gives 12240, and 210 mm / 25.4 * 1440 gives
    // 11905.5, kept as 11906.
    EXPECT_EQ(paper.width, c.code == kA4Size ? 11906 : 12240);
    EXPECT_EQ(paper.units, c.millimetres ? DesktopPaper::kMillimetres : DesktopPaper::kInches);
    EXPECT_EQ(metricDesktop(), c.millimetres);
    // A3 in twips, 297 by 420 mm. It is neither of the default papers, so its text shows the unit
    // without depending on the paper chosen above.
    const QString a3 = OtherPaper::sizeText(QSize(16838, 23811));
    EXPECT_TRUE(a3.endsWith(c.millimetres ? QStringLiteral(" mm") : QStringLiteral(" in"))) << a3.toStdString();
}

// Letter does not imply inches: Canada or Mexico expects Letter with millimetres. The mixed
// sessions change one category at a time to show that the other stays with LANG. In AllOverBoth,
// LC_PAPER asks for A4 and LC_ALL for es_MX, so Letter wins.
INSTANTIATE_TEST_SUITE_P(
    Locales, DesktopPaperAndUnit,
    ::testing::Values(DesktopCase{"CanadaEnglish", "en_CA", "", "", "", kLetterSize, true},
                      DesktopCase{"CanadaFrench", "fr_CA", "", "", "", kLetterSize, true},
                      DesktopCase{"Mexico", "es_MX", "", "", "", kLetterSize, true},
                      DesktopCase{"Philippines", "en_PH", "", "", "", kLetterSize, true},
                      DesktopCase{"Colombia", "es_CO", "", "", "", kLetterSize, true},
                      DesktopCase{"Chile", "es_CL", "", "", "", kLetterSize, true},
                      DesktopCase{"UnitedStates", "en_US", "", "", "", kLetterSize, false},
                      DesktopCase{"Germany", "de_DE", "", "", "", kA4Size, true},
                      DesktopCase{"Switzerland", "de_CH", "", "", "", kA4Size, true},
                      DesktopCase{"Britain", "en_GB", "", "", "", kA4Size, true},
                      DesktopCase{"CanadianPaperInAnAmericanSession", "en_US", "en_CA", "", "", kLetterSize, false},
                      DesktopCase{"GermanPaperInAnAmericanSession", "en_US", "de_DE", "", "", kA4Size, false},
                      DesktopCase{"CanadianMeasuresInAnAmericanSession", "en_US", "", "en_CA", "", kLetterSize, true},
                      DesktopCase{"AmericanMeasuresInAGermanSession", "de_DE", "", "en_US", "", kA4Size, false},
                      DesktopCase{"AmericanPaperAndMeasuresInAGermanSession", "de_DE", "en_US", "en_US", "", kLetterSize, false},
                      DesktopCase{"AllOverBoth", "en_US", "de_DE", "de_DE", "es_MX", kLetterSize, true},
                      DesktopCase{"CWithoutAPrinterKeepsTheShippedLetter", "C", "", "", "", kLetterSize, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
