/*
 * Checks the text export dialog by setting its file name and clicking its buttons: when OK is
 * enabled, what browsing does to the name, and how the Cancelled flag follows the button. Answers
 * to the file prompt are queued in promptStandIn before the click that asks for them, and the
 * prompt's settings are read back from its recorded calls.
 */
#include "TestEnvironment.h"
#include "frmTextExportOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

class TextExportOptionsTest : public tavrin::test::TavrinTest {
protected:
    frmTextExportOptions dlg;
};

TEST_F(TextExportOptionsTest, StartsEmptyWithOkEnabledOnlyByAVisibleFileName)
{
    EXPECT_EQ(dlg.windowTitle(), "Text Export Options");
    EXPECT_FALSE(dlg.Cancelled);
    EXPECT_FALSE(dlg.chkSuppressBlank->isChecked());
    EXPECT_EQ(dlg.lblTag[2]->text(), "File Name");
    EXPECT_EQ(dlg.lblTag[1]->text(), "Field Delimiter");
    EXPECT_EQ(dlg.lblTag[0]->text(), "Page Delimiter");
    struct Case { QString text; bool enabled; };
    // The cases run on one dialog in this order; the last one shows that OK is disabled again once
    // a good name is removed.
    for (const Case& c : {Case{"", false}, Case{"   ", false}, Case{"  x ", true}, Case{"", false}}) {
        dlg.txtFileName->setText(c.text);
        EXPECT_EQ(dlg.btnOK->isEnabled(), c.enabled) << c.text.toStdString();
    }
}

TEST_F(TextExportOptionsTest, BrowseFillsTheFullPathAndCancelKeepsTheText)
{
    dlg.txtFileName->setText("old.txt");
    // No path stands for a cancelled file prompt.
    promptStandIn.paths.enqueue(std::nullopt);
    dlg.btnOpen->click();
    EXPECT_EQ(dlg.txtFileName->text(), "old.txt");
    promptStandIn.paths.enqueue(QString("/home/me/guests.txt"));
    dlg.btnOpen->click();
    EXPECT_EQ(dlg.txtFileName->text(), "/home/me/guests.txt");
    EXPECT_TRUE(dlg.btnOK->isEnabled());
    const auto& spec = promptStandIn.calls.last().file;
    EXPECT_EQ(spec.title, "Export to Text");
    EXPECT_EQ(spec.filter, "Text Files (*.txt);;All Files (*.*)");
    // The prompt starts without a name although the field held old.txt.
    EXPECT_TRUE(spec.fileName.isEmpty());
    EXPECT_FALSE(spec.confirmOverwrite);
}

TEST_F(TextExportOptionsTest, OkAndCancelSetCancelled)
{
    // OK needs a file name to be enabled, and click() does nothing on a disabled button.
    dlg.txtFileName->setText("a.txt");
    dlg.btnCancel->click();
    EXPECT_TRUE(dlg.Cancelled);
    // Cancel has just set the flag, so this shows that OK clears it and does not merely leave a
    // false value alone.
    dlg.btnOK->click();
    EXPECT_FALSE(dlg.Cancelled);
}

} // namespace
