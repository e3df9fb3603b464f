/*
 * Runs sameName over a table of name pairs and compares its answer with the one each row expects.
 * googletest turns each row of the table at the end into a test of its own and hands it to the one
 * test body through GetParam. The rows expected to differ keep a looser comparison from passing.
 */
#include "CaseBlindNames.h"

#include <gtest/gtest.h>
#include <string>

using namespace tavrin;

namespace {

struct NamePair {
    const char* name;
    QString a, b;
    bool same;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NamePair.
void PrintTo(const NamePair& c, std::ostream* os) { *os << c.name; }

class CaseBlindNamePairs : public ::testing::TestWithParam<NamePair> {};

// Two names are one name when people would write them as one, whatever their letter case,
// script or the way the accents were typed.
TEST_P(CaseBlindNamePairs, AreTheSameNameOnlyAsWritten)
{
    const NamePair& c = GetParam();
    EXPECT_EQ(sameName(c.a, c.b), c.same) << c.a.toStdString() << " / " << c.b.toStdString();
    // The answer must not depend on argument order; a comparison that folds only one side can fail
    // here.
    EXPECT_EQ(sameName(c.b, c.a), c.same);
}

// Sharp s counts as two letters: Straße and STRASSE both come to strasse, while Strase is one s
// short. Unicode case folding makes İ an i with a combining dot, so matching izmir needs that dot
// dropped, yet ı stays apart from i and I. The lambda builds test names from the first field,
// which must therefore be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, CaseBlindNamePairs,
    ::testing::Values(
        NamePair{"AsciiCase", QStringLiteral("Rehearsal Dinner"), QStringLiteral("REHEARSAL DINNER"), true},
        NamePair{"BlanksAround", QStringLiteral(" Bash "), QStringLiteral("bash"), true},
        NamePair{"DottedCapitalI", QStringLiteral("İzmir Party"), QStringLiteral("İZMİR PARTY"), true},
        NamePair{"DottedCapitalIAndPlainI", QStringLiteral("izmir"), QStringLiteral("İZMİR"), true},
        NamePair{"CapitalSharpS", QStringLiteral("STRAẞE FEST"), QStringLiteral("Straße Fest"), true},
        NamePair{"CapitalSharpSAndDoubleS", QStringLiteral("STRAẞE FEST"), QStringLiteral("Strasse Fest"), true},
        NamePair{"SharpSAndDoubleS", QStringLiteral("Straße"), QStringLiteral("STRASSE"), true},
        NamePair{"CombiningAccent", QStringLiteral("Cafe\u0301"), QStringLiteral("Caf\u00e9"), true},
        NamePair{"CombiningAccentOtherCase", QStringLiteral("CAFE\u0301"), QStringLiteral("caf\u00e9"), true},
        NamePair{"Ligature", QStringLiteral("\ufb01esta"), QStringLiteral("FIESTA"), true},
        NamePair{"Greek", QStringLiteral("Ωμέγα"), QStringLiteral("ΩΜΈΓΑ"), true},
        NamePair{"AccentMatters", QStringLiteral("Café"), QStringLiteral("Cafe"), false},
        NamePair{"DottedCapitalIIsNotAnotherLetter", QStringLiteral("İzmir"), QStringLiteral("Ezmir"), false},
        NamePair{"SharpSIsNotOneS", QStringLiteral("Straße"), QStringLiteral("Strase"), false},
        NamePair{"DotlessIIsNotI", QStringLiteral("Aydın"), QStringLiteral("Aydin"), false},
        NamePair{"DotlessIIsNotCapitalI", QStringLiteral("Aydın"), QStringLiteral("AYDIN"), false},
        NamePair{"DotlessIOtherCase", QStringLiteral("aydın"), QStringLiteral("Aydın"), true},
        NamePair{"CapitalSharpSAndSharpSAlone", QStringLiteral("ẞ"), QStringLiteral("ß"), true},
        NamePair{"NonBreakingSpace", QStringLiteral("Davis\u00a0Party"), QStringLiteral("Davis Party"), true},
        NamePair{"DoubleSpace", QStringLiteral("Davis  Party"), QStringLiteral("Davis Party"), true},
        NamePair{"ZeroWidthSpace", QStringLiteral("Davis\u200bParty"), QStringLiteral("DavisParty"), true},
        NamePair{"SoftHyphen", QStringLiteral("Rosen\u00adthal"), QStringLiteral("Rosenthal"), true},
        NamePair{"LeftToRightMark", QStringLiteral("\u200eDavis Party"), QStringLiteral("Davis Party"), true},
        NamePair{"ABlankIsNotNothing", QStringLiteral("Davis Party"), QStringLiteral("DavisParty"), false},
        NamePair{"AHyphenIsNotNothing", QStringLiteral("Rosen-thal"), QStringLiteral("Rosenthal"), false}),
    [](const ::testing::TestParamInfo<NamePair>& info) { return std::string(info.param.name); });

} // namespace
