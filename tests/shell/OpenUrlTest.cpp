/*
 * Passes typed text to OpenURL and checks that it either hands one parsed address to the desktop
 * or shows the fitting message. Text that is refused must not reach the desktop at all.
 */
#include "OpenURL.h"
#include "TestEnvironment.h"

using namespace tavrin;
using tavrin::test::TavrinTest;

namespace {

class OpenUrlTest : public TavrinTest {};

TEST_F(OpenUrlTest, TypedAddressBecomesOneParsedUrl)
{
    OpenURL(QStringLiteral("www.example.org/party plans"));
    ASSERT_EQ(desktopStandIn.urls.size(), 1);
    EXPECT_EQ(desktopStandIn.urls.first().toString(QUrl::FullyEncoded), QStringLiteral("http://www.example.org/party%20plans"));
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(OpenUrlTest, TextThatIsNoAddressReachesNoProgram)
{
    // A program that received this text could read the leading dashes as an option, so nothing may
    // be handed on.
    OpenURL(QStringLiteral("--new-window example.org"));
    EXPECT_TRUE(desktopStandIn.urls.isEmpty());
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().text, QStringLiteral("Web Page not Opened"));
    EXPECT_EQ(promptStandIn.calls.first().title, QStringLiteral("URL Failed"));
}

TEST_F(OpenUrlTest, NoBrowserGivesTheMessage)
{
    // The address is good here, so the message must name the browser and not the page.
    desktopStandIn.succeed = false;
    OpenURL(QStringLiteral("https://example.org"));
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().text, QStringLiteral("Could not find associated Browser"));
    EXPECT_EQ(promptStandIn.calls.first().title, QStringLiteral("Browser Not Found"));
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Warning);
}

TEST_F(OpenUrlTest, EmptyAddressOpensNothing)
{
    OpenURL(QString());
    EXPECT_TRUE(desktopStandIn.urls.isEmpty());
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().text, QStringLiteral("Web Page not Opened"));
}

} // namespace
