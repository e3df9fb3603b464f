#include "DesignerWindowKit.h"

#include "FormatBar.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QToolButton>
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

// The caret starts at the top of the text, and the bars show what is there, not their defaults.
TEST_F(DesignerOpeningTest, AnItemOpensAtItsStartWithTheBarsShowingItsText)
{
    auto window = openItem(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\f0\\fs28\\b First\\par"
                                          "\\pard\\plain\\fs20 Second\\par}"));
    EXPECT_EQ(window->editor()->textCursor().position(), 0);
    EXPECT_EQ(window->findChild<QFontComboBox*>()->currentFont().family(), QStringLiteral("Liberation Serif"));
    auto* formatBar = window->findChild<FormatBar*>();
    for (auto* box : formatBar->findChildren<QComboBox*>())
        if (!qobject_cast<QFontComboBox*>(box))
            EXPECT_EQ(box->currentText(), QStringLiteral("14"));
    EXPECT_TRUE(formatBar->button(QStringLiteral("bold"))->isChecked());
    EXPECT_EQ(window->findChild<EditorStatusBar*>()->text(), QStringLiteral("Page 1 Line 1 Col 1"));
}

// The Table menu opens with "Grid lines" checked, so borderless tables show their cells.
TEST_F(DesignerOpeningTest, GridLinesAreShownFromTheStart)
{
    auto window = openItem(letterRtf(QStringLiteral("Hello")));
    EXPECT_TRUE(window->editor()->showGridLines());
    window->refreshBand(QStringLiteral("mnuTable"));
    EXPECT_TRUE(window->tool("mnuTable", "btnGridlines")->isChecked());
    window->tool("mnuTable", "btnGridlines")->trigger();
    EXPECT_FALSE(window->editor()->showGridLines());
}

} // namespace
