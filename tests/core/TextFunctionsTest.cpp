/*
 * Checks the conversion between lengths typed in a dialog and twips, 1440 to the inch, in both
 * directions. One table of typed texts runs twice, under the fixture's own numeric locale and
 * under one with a decimal comma, and has to give the same twips both times. Further tests cover
 * the texts written under two QLocale defaults, an unknown unit and lengths too large for an int.
 */
#include "CTextFunctions.h"
#include "TestEnvironment.h"

#include <QLocale>
#include <clocale>
#include <string>

using namespace tavrin;
using tavrin::test::TavrinTest;

struct ToTwips {
    const char* name;
    const char* text;
    // 0 means inches (1440 twips), 1 centimetres (567) and 2 millimetres (56.7).
    long units;
    int twips;
};

void PrintTo(const ToTwips& c, std::ostream* os) { *os << c.name; }

std::string caseName(const ::testing::TestParamInfo<ToTwips>& info) { return info.param.name; }

// A comma counts as the decimal mark, and reading stops at the first character that does not fit:
// "1,234.5" is read as 1.234, and 1.234 x 1440 = 1776.96 gives 1777.
const ToTwips kToTwips[] = {
    {"CommaInches", "1,5", 0, 2160},
    {"PointInches", "1.5", 0, 2160},
    {"PointCentimetres", "2.54", 1, 1440},
    {"CommaCentimetres", "2,54", 1, 1440},
    {"WholeMillimetres", "10", 2, 567},
    {"CommaThenPoint", "1,234.5", 0, 1777},
    {"Letters", "abc", 0, 0},
    {"BlanksAndMinus", "  -0.5", 0, -720},
    {"TabAndLineFeed", "\t\n2", 0, 2880},
    {"PlusSign", "+1.5", 0, 2160},
    {"LeadingPoint", ".5", 0, 720},
    {"Exponent", "1e1", 1, 5670},
    {"ExponentWithoutDigits", "2e", 0, 2880},
    {"UnitAfterNumber", "3 cm", 1, 1701},
    {"Empty", "", 1, 0},
    {"NotANumber", "nan", 0, 0},
    {"Infinity", "inf", 0, 0},
    {"HexadecimalReadsItsZero", "0x10", 0, 0},
    {"SignAlone", "-", 0, 0},
    // 1/2880 inch is half a twip: ties go to the even 0
    {"HalfTwipRoundsToEven", "0.000347222222", 0, 0},
};

class DlgStringToTwips : public TavrinTest, public ::testing::WithParamInterface<ToTwips> {};

TEST_P(DlgStringToTwips, Converts)
{
    const ToTwips c = GetParam();
    EXPECT_EQ(CTextFunctions::DlgString2Twips(QString::fromLatin1(c.text), c.units), c.twips);
    // Text without a number gives 0 quietly, with no message.
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, DlgStringToTwips, ::testing::ValuesIn(kToTwips), caseName);

// The application takes LC_NUMERIC from the user's environment; under a comma locale the
// typed text must still mean what it says.
class DlgStringToTwipsUnderCommaLocale : public DlgStringToTwips {
protected:
    void SetUp() override
    {
        DlgStringToTwips::SetUp();
        // Copied at once, since later setlocale calls may overwrite the text the pointer leads to.
        saved_ = setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"})
            if (setlocale(LC_NUMERIC, name)) return;
        // Skipping here leaves out the test body, but TearDown still runs, so saved_ must already
        // be set.
        GTEST_SKIP() << "No locale with a decimal comma is installed here (scripts/setup installs locales-all)";
    }
    void TearDown() override
    {
        setlocale(LC_NUMERIC, saved_.c_str());
        DlgStringToTwips::TearDown();
    }

private:
    std::string saved_;
};

TEST_P(DlgStringToTwipsUnderCommaLocale, Converts)
{
    ASSERT_EQ(std::string(localeconv()->decimal_point), ",");
    const ToTwips c = GetParam();
    EXPECT_EQ(CTextFunctions::DlgString2Twips(QString::fromLatin1(c.text), c.units), c.twips);
}

INSTANTIATE_TEST_SUITE_P(Table, DlgStringToTwipsUnderCommaLocale, ::testing::ValuesIn(kToTwips), caseName);

class TwipsToDlgString : public TavrinTest {};

TEST_F(TwipsToDlgString, OneUnitInEachUnitAndBack)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(CTextFunctions::Twips2DlgString(1440, 0), QStringLiteral("1.00"));
    EXPECT_EQ(CTextFunctions::Twips2DlgString(567, 1), QStringLiteral("1.00"));
    // A millimetre is 56.7 twips, not a whole number, hence the float.
    EXPECT_EQ(CTextFunctions::Twips2DlgString(56.7f, 2), QStringLiteral("1.00"));
    EXPECT_EQ(CTextFunctions::DlgString2Twips(CTextFunctions::Twips2DlgString(567, 1), 1), 567);
    EXPECT_EQ(CTextFunctions::Twips2DlgString(-1440, 0), QStringLiteral("-1.00"));
    EXPECT_EQ(CTextFunctions::Twips2DlgString(1440 * 2000, 0), QStringLiteral("2000.00"));

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(CTextFunctions::Twips2DlgString(1440, 0), QStringLiteral("1,00"));
    EXPECT_EQ(CTextFunctions::DlgString2Twips(CTextFunctions::Twips2DlgString(1440, 0), 0), 1440);
    // The default locale is shared by the whole process, so it is put back for later tests.
    QLocale::setDefault(QLocale::c());
}

TEST_F(TwipsToDlgString, UnknownUnitIsAnInternalError)
{
    EXPECT_EQ(CTextFunctions::DlgString2Twips(QStringLiteral("1"), 3), 0);
    EXPECT_EQ(CTextFunctions::Twips2DlgString(1440, 3), QString());
    // Asserted, because the lines below index both calls.
    ASSERT_EQ(promptStandIn.calls.size(), 2);
    EXPECT_EQ(promptStandIn.calls[0].text, QStringLiteral("Internal Error in DlgString2Twips()"));
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Critical);
    EXPECT_EQ(promptStandIn.calls[0].title, QStringLiteral("Tavrin"));
    EXPECT_EQ(promptStandIn.calls[1].text, QStringLiteral("Internal Error in Twips2DlgString()"));
}

TEST_F(TwipsToDlgString, ALengthBeyondTheWholeNumberRangeIsAnOverflow)
{
    // 2000000 x 1440 is 2880000000, above the 2147483647 an int holds; 1e400 is already too large
    // for a double.
    EXPECT_THROW(CTextFunctions::DlgString2Twips(QStringLiteral("2000000"), 0), std::overflow_error);
    EXPECT_THROW(CTextFunctions::DlgString2Twips(QStringLiteral("1e400"), 0), std::overflow_error);
    EXPECT_THROW(CTextFunctions::DlgString2Twips(QStringLiteral("-1e400"), 2), std::overflow_error);
    // Too small for a double, so it reads as 0, which is not an error.
    EXPECT_EQ(CTextFunctions::DlgString2Twips(QStringLiteral("1e-400"), 0), 0);
}
