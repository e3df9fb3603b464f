/*
 * Checks which typed texts OpenURL passes on to the desktop and which end in a message instead.
 * Each test makes one call and then reads two recorders, desktopStandIn for the URLs handed over
 * and promptStandIn for the prompts shown. Single tests pin down the wording of the messages, and
 * a table at the end runs one body over many addresses.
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
    // ASSERT ends the test on a wrong count, so first() below is not called on an empty list.
    ASSERT_EQ(desktopStandIn.urls.size(), 1);
    EXPECT_EQ(desktopStandIn.urls.first().toString(QUrl::FullyEncoded), QStringLiteral("http://www.example.org/party%20plans"));
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(OpenUrlTest, TextThatIsNoAddressReachesNoProgram)
{
    // The whole text is refused: the valid-looking example.org after the blank is not picked out
    // and opened.
    OpenURL(QStringLiteral("--new-window example.org"));
    EXPECT_TRUE(desktopStandIn.urls.isEmpty());
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().text, QStringLiteral("Web Page not Opened"));
    EXPECT_EQ(promptStandIn.calls.first().title, QStringLiteral("URL Failed"));
}

TEST_F(OpenUrlTest, NoBrowserGivesTheMessage)
{
    // The address is acceptable here, so the failing desktop leads to a different message from the
    // one for refused text.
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

// What a typed web-site text opens; an empty expectation means "Web Page not Opened".
struct AddressCase {
    const char* name;
    const char* typed;
    const char* opened;
};

class WebAddressTable : public TavrinTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(WebAddressTable, OnlyWebPagesReachTheDesktop)
{
    const AddressCase& c = GetParam();
    OpenURL(QString::fromUtf8(c.typed));
    // An empty literal starts with its terminating zero, so "" selects the refusal branch.
    if (*c.opened) {
        ASSERT_EQ(desktopStandIn.urls.size(), 1);
        EXPECT_EQ(desktopStandIn.urls.first().toString(QUrl::FullyEncoded), QString::fromUtf8(c.opened));
        EXPECT_TRUE(promptStandIn.calls.isEmpty());
    } else {
        EXPECT_TRUE(desktopStandIn.urls.isEmpty());
        // Comparing the whole list also fails the test if a second message appears.
        EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("Web Page not Opened")});
    }
}

// In PortWithoutScheme the part before the colon must be taken as a host, not as a scheme, or the
// address would be refused like mailto:. HttpsAnyCase expects scheme and host in lower case.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebAddressTable,
    ::testing::Values(AddressCase{"NoScheme", "www.acme.example", "http://www.acme.example"},
                      AddressCase{"BlanksAround", "  acme.example/cards  ", "http://acme.example/cards"},
                      AddressCase{"Http", "http://acme.example/a?b=1", "http://acme.example/a?b=1"},
                      AddressCase{"HttpsAnyCase", "HTTPS://Acme.example", "https://acme.example"},
                      AddressCase{"PortWithoutScheme", "acme.example:8080/shop", "http://acme.example:8080/shop"},
                      AddressCase{"Ftp", "ftp://acme.example", ""},
                      AddressCase{"File", "file:///etc/passwd", ""},
                      AddressCase{"Script", "javascript:alert(1)", ""},
                      AddressCase{"Mail", "mailto:ann@acme.example", ""},
                      AddressCase{"SchemeWithoutHost", "http://", ""},
                      AddressCase{"OnlyBlanks", "   ", ""}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

} // namespace
