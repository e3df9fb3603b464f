/*
 * Drives the Find and Replace dialogs through the designer window's own menu and toolbar tools.
 * Each test opens a letter, hands whenModal the steps to carry out in the dialog, and then runs
 * the tool that opens it, so the steps have to be set up before the tool is run and must end by
 * closing the dialog. Results are read from the editor's selection, the document's text and the
 * recorded prompts.
 */
#include "DesignerWindowKit.h"
#include "ScreenTestKit.h"
#include "frmFindReplace.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class frmFindReplaceTest : public DesignerWindowTest {
protected:
    static void click(QWidget* dialog, const char* button)
    {
        // The name has to be that of a button in the dialog, as the result of the look-up is used
        // at once.
        dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
};

TEST_F(frmFindReplaceTest, FindSelectsEachMatchGoingRoundTheEnd)
{
    auto window = openItem(letterRtf(QStringLiteral("Cat, cat and category")));
    // From 1 the "Cat" at 0 already lies behind the caret, so the first find gives 5. Whole word
    // then passes over "category" at 13 and the search goes round to 0.
    placeCaret(*window, 1);
    whenModal([this, &window](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Find"));
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtReplace"), nullptr);
        auto* findButton = dialog->findChild<QPushButton*>("btnFindNext");
        EXPECT_FALSE(findButton->isEnabled());
        typeInto(dialog->findChild<QLineEdit*>("txtFind"), QStringLiteral("cat"));
        dialog->findChild<QCheckBox*>("chkWholeWord")->click();
        findButton->click();
        EXPECT_EQ(window->editor()->textCursor().selectionStart(), 5);
        findButton->click();
        // Going round the end is not announced.
        EXPECT_TRUE(promptStandIn.messages().isEmpty());
        click(dialog, "btnCancel");
    });
    window->runTool("mnuEdit", "btnFind");
    EXPECT_EQ(window->editor()->textCursor().selectionStart(), 0);
    EXPECT_EQ(window->editor()->textCursor().selectedText(), QStringLiteral("Cat"));

    // Find Next repeats the last find from the caret, its options kept.
    window->tool("barStandard", "btnFindNext")->trigger();
    // From 0 the repeated find gives 5 and then 0 again. Had whole word been lost, the second
    // would have stopped at 13.
    EXPECT_EQ(window->editor()->textCursor().selectionStart(), 5);
    window->tool("mnuEdit", "btnFindNext")->trigger();
    EXPECT_EQ(window->editor()->textCursor().selectionStart(), 0);
    EXPECT_TRUE(window->dialogs().lastSearch().wholeWord);
    EXPECT_FALSE(window->session().documentChanged());
}

TEST_F(frmFindReplaceTest, FindSaysWhenTheDocumentHoldsNoMatch)
{
    auto window = openItem(letterRtf(QStringLiteral("Cat, cat and category")));
    whenModal([](QWidget* dialog) {
        typeInto(dialog->findChild<QLineEdit*>("txtFind"), QStringLiteral("dog"));
        click(dialog, "btnFindNext");
        click(dialog, "btnCancel");
    });
    window->runTool("mnuEdit", "btnFind");
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("The text \"dog\" was not found.")});
    EXPECT_FALSE(window->editor()->textCursor().hasSelection());
}

TEST_F(frmFindReplaceTest, FindNextWithoutAnEarlierFindOpensFind)
{
    auto window = openItem(letterRtf(QStringLiteral("Cat")));
    // The title is checked after the tool returns; it stays empty if no dialog came up, so that
    // case fails too.
    QString title;
    whenModal([&title](QWidget* dialog) {
        title = dialog->windowTitle();
        click(dialog, "btnCancel");
    });
    window->runTool("barStandard", "btnFindNext");
    EXPECT_EQ(title, QStringLiteral("Find"));
}

TEST_F(frmFindReplaceTest, FindUpWithMatchCaseSearchesBackFromTheCaret)
{
    auto window = openItem(letterRtf(QStringLiteral("Cat, cat and Category")));
    // Position 21 is the end of the text. Searching up with match case finds the "Cat" of
    // "Category" at 13, then passes over the "cat" at 5 and reaches 0.
    placeCaret(*window, 21);
    whenModal([](QWidget* dialog) {
        typeInto(dialog->findChild<QLineEdit*>("txtFind"), QStringLiteral("Cat"));
        dialog->findChild<QCheckBox*>("chkMatchCase")->click();
        dialog->findChild<QRadioButton*>("optUp")->click();
        click(dialog, "btnFindNext");
        // Closing the window without Cancel must keep the search as well, since Find Next goes on
        // with its text, case and direction below.
        dialog->close();
    });
    window->runTool("barStandard", "btnFind");
    EXPECT_EQ(window->editor()->textCursor().selectionStart(), 13);
    window->runTool("barStandard", "btnFindNext");
    EXPECT_EQ(window->editor()->textCursor().selectionStart(), 0);
}

TEST_F(frmFindReplaceTest, ReplaceAllIsOneStepToUndo)
{
    auto window = openItem(letterRtf(QStringLiteral("red, Red and red")));
    whenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Replace"));
        // Replace offers no direction to search in.
        EXPECT_EQ(dialog->findChild<QRadioButton*>("optUp"), nullptr);
        typeInto(dialog->findChild<QLineEdit*>("txtFind"), QStringLiteral("red"));
        typeInto(dialog->findChild<QLineEdit*>("txtReplace"), QStringLiteral("blue"));
        click(dialog, "btnReplaceAll");
        click(dialog, "btnCancel");
    });
    window->runTool("mnuEdit", "btnReplace");
    // Without match case "Red" is found too, and the new text goes in as typed, not fitted to the
    // capital.
    EXPECT_EQ(textOf(*window), QStringLiteral("blue, blue and blue"));
    EXPECT_TRUE(window->session().documentChanged());
    // The band is refreshed before each look at the Undo tool, so its text and state are those
    // after the last edit.
    window->refreshBand("mnuEdit");
    EXPECT_EQ(window->tool("mnuEdit", "btnUndo")->text(), QStringLiteral("Undo Input"));
    window->runTool("mnuEdit", "btnUndo");
    EXPECT_EQ(textOf(*window), QStringLiteral("red, Red and red"));
    window->refreshBand("mnuEdit");
    // Nothing is left after one undo, so the three replacements were a single step.
    EXPECT_FALSE(window->tool("mnuEdit", "btnUndo")->isEnabled());
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
}

TEST_F(frmFindReplaceTest, ReplaceTakesOneMatchAtATime)
{
    auto window = openItem(letterRtf(QStringLiteral("one two one")));
    whenModal([this](QWidget* dialog) {
        auto* find = dialog->findChild<QLineEdit*>("txtFind");
        EXPECT_EQ(find->text(), QString());
        typeInto(find, QStringLiteral("one"));
        typeInto(dialog->findChild<QLineEdit*>("txtReplace"), QStringLiteral("1"));
        // No match is selected yet, so the first click has nothing to replace and just finds. The
        // message is looked for after the third click, when the last "one" is gone, and must not
        // have come earlier.
        click(dialog, "btnReplace");   // selects the first
        click(dialog, "btnReplace");   // replaces it, selects the second
        EXPECT_TRUE(promptStandIn.messages().isEmpty());
        click(dialog, "btnReplace");   // replaces it; no more
        EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("The text \"one\" was not found.")});
        click(dialog, "btnCancel");
    });
    window->runTool("mnuEdit", "btnReplace");
    EXPECT_EQ(textOf(*window), QStringLiteral("1 two 1"));
}

} // namespace
