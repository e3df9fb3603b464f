#include "DesignerWindowKit.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class DesignerOpeningTest : public DesignerWindowTest {};

// Building the window prepares the document for its view; that is no edit of the user's.
TEST_F(DesignerOpeningTest, AnItemJustOpenedClosesWithoutAQuestion)
{
    auto window = openItem(letterRtf(QStringLiteral("Hello")));
    EXPECT_FALSE(window->session().documentChanged());
    window->tool("mnuFile", "btnExit")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
}

} // namespace
