#include "CTextFunctions.h"
#include "TestEnvironment.h"

#include <QLocale>

using namespace tavrin;
using tavrin::test::TavrinTest;

struct ToTwips {
    const char* text;
    long units;
    int twips;
};

class DlgStringToTwips : public TavrinTest, public ::testing::WithParamInterface<ToTwips> {};

TEST_P(DlgStringToTwips, Converts)
{
    const ToTwips c = GetParam();
    EXPECT_EQ(CTextFunctions::DlgString2Twips(QString::fromLatin1(c.text), c.units), c.twips) << c.text;
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, DlgStringToTwips,
                         ::testing::Values(ToTwips{"1,5", 0, 2160}, ToTwips{"1.5", 0, 2160}, ToTwips{"2.54", 1, 1440},
                                           ToTwips{"10", 2, 567}, ToTwips{"1,234.5", 0, 1777}, ToTwips{"abc", 0, 0},
                                           ToTwips{"  -0.5", 0, -720}, ToTwips{"", 1, 0},
                                           // 0.5 inch of a twip: 1/2880 in → 0.5 twips rounds to even 0
                                           ToTwips{"0.000347222222", 0, 0}));

class TwipsToDlgString : public TavrinTest {};

TEST_F(TwipsToDlgString, OneUnitInEachUnitAndBack)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(CTextFunctions::Twips2DlgString(1440, 0), QStringLiteral("1.00"));
    EXPECT_EQ(CTextFunctions::Twips2DlgString(567, 1), QStringLiteral("1.00"));
    EXPECT_EQ(CTextFunctions::Twips2DlgString(56.7f, 2), QStringLiteral("1.00"));
    EXPECT_EQ(CTextFunctions::DlgString2Twips(CTextFunctions::Twips2DlgString(567, 1), 1), 567);
    EXPECT_EQ(CTextFunctions::Twips2DlgString(-1440, 0), QStringLiteral("-1.00"));
    EXPECT_EQ(CTextFunctions::Twips2DlgString(1440 * 2000, 0), QStringLiteral("2000.00"));

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(CTextFunctions::Twips2DlgString(1440, 0), QStringLiteral("1,00"));
    EXPECT_EQ(CTextFunctions::DlgString2Twips(CTextFunctions::Twips2DlgString(1440, 0), 0), 1440);
    QLocale::setDefault(QLocale::c());
}

TEST_F(TwipsToDlgString, UnknownUnitIsAnInternalError)
{
    EXPECT_EQ(CTextFunctions::DlgString2Twips(QStringLiteral("1"), 3), 0);
    EXPECT_EQ(CTextFunctions::Twips2DlgString(1440, 3), QString());
    ASSERT_EQ(promptStandIn.calls.size(), 2);
    EXPECT_EQ(promptStandIn.calls[0].text, QStringLiteral("Internal Error in DlgString2Twips()"));
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Critical);
    EXPECT_EQ(promptStandIn.calls[0].title, QStringLiteral("Tavrin"));
    EXPECT_EQ(promptStandIn.calls[1].text, QStringLiteral("Internal Error in Twips2DlgString()"));
}
