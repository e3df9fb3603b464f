/*
 * Checks that a flag set through Settings is stored as the text 1 or 0 under its section and key,
 * and that reading it back follows the stored text before the default.
 */
#include "Settings.h"
#include "TestEnvironment.h"

using namespace tavrin;
using tavrin::test::TavrinTest;

class SettingsTest : public TavrinTest {};

TEST_F(SettingsTest, FlagsAreStoredAsTheTextsOneAndZero)
{
    Settings::setFlag(QStringLiteral("Options"), QStringLiteral("Prompt for Backup"), true);
    EXPECT_EQ(Settings::value(QStringLiteral("Options"), QStringLiteral("Prompt for Backup")), QStringLiteral("1"));
    Settings::setFlag(QStringLiteral("Options"), QStringLiteral("Prompt for Backup"), false);
    EXPECT_EQ(Settings::value(QStringLiteral("Options"), QStringLiteral("Prompt for Backup")), QStringLiteral("0"));
    // The default here is the opposite of what is stored, so only the stored text can give this
    // result.
    EXPECT_FALSE(Settings::flag(QStringLiteral("Options"), QStringLiteral("Prompt for Backup"), true));
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("-1"));
    EXPECT_TRUE(Settings::flag(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), false));
    EXPECT_TRUE(Settings::flag(QStringLiteral("Tasks"), QStringLiteral("Missing"), true));
}
