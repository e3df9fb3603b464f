/*
 * Drives the stationery designer's Insert Table dialog and its table commands through the real
 * window. The parameterized test opens a designer on a new item for each case, types a row count
 * into the dialog and then counts the rows of the table found in the document. The other two tests
 * build their own window on the plain fixture. The dialog is modal, so its handler has to be given
 * to whenModal before runTool opens it; the handler fills in and closes the dialog, and the test
 * then goes on with what it left.
 */
#include "frmTableDlg.h"
#include "CutText.h"
#include "frmStationeryDesign.h"
#include "DesignerKit.h"
#include "PagedView.h"
#include "ScreenTestKit.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

struct CountCase {
    const char* name;
    const char* rows;
    int tableRows;   // 0: OK stays disabled, or refuses the text by name
    // Tells the two ways of failing apart: with false a bad count such as 101 must leave OK
    // disabled, with true a text such as 2.5 leaves OK enabled and Return brings up the message
    // instead.
    bool refused = false;
};

class TableDialogTest : public DesignerTest, public ::testing::WithParamInterface<CountCase> {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        const long id = addNamedItem(QStringLiteral("Menu"), letterRtf(QStringLiteral("Dinner")));
        window = std::make_unique<frmStationeryDesign>(id, typeId, 0, QString(), partyId);
        window->load();
        window->show();
    }
    // Looks only at the frames directly under the root frame, so a table inside another frame or
    // table is not found. Null means no table was inserted, which the cases with tableRows 0
    // expect.
    QTextTable* tableAtStart()
    {
        for (QTextFrame* frame : window->session().document().rootFrame()->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame))
                return table;
        return nullptr;
    }
    std::unique_ptr<frmStationeryDesign> window;
};

TEST_P(TableDialogTest, RowsFollowTheTypedNumber)
{
    // Starts as true so that a case expecting a refusal also fails when the dialog never opens and
    // the handler never runs.
    bool okEnabled = true;
    whenModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Table Attributes"));
        auto* rows = dialog->findChild<QComboBox*>("cboRows");
        auto* ok = dialog->findChild<QPushButton*>("btnOK");
        // An empty text leaves the box as the dialog opened it, so the case "Enter" checks the
        // default of 2 rows.
        if (*GetParam().rows) {
            rows->lineEdit()->clear();
            typeInto(rows, QString::fromUtf8(GetParam().rows));
        }
        okEnabled = ok->isEnabled();
        if (GetParam().refused) {
            EXPECT_TRUE(okEnabled);
            pressKey(dialog, Qt::Key_Return);
            EXPECT_EQ(promptStandIn.messages(), QStringList{"Rows must be a whole number from 1 to 100, such as 3."});
            // The refused text leaves the dialog open, so this sends the handler to Cancel below
            // and lets the check after runTool be the same for both kinds of failure.
            okEnabled = false;
        }
        if (okEnabled)
            pressKey(dialog, Qt::Key_Return);
        else
            dialog->findChild<QPushButton*>("btnCancel")->click();
    });
    window->runTool("smnuTableInsert", "btnInsertTable");
    QTextTable* table = tableAtStart();
    if (GetParam().tableRows == 0) {
        EXPECT_FALSE(okEnabled);
        EXPECT_EQ(table, nullptr);
        return;
    }
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), GetParam().tableRows);
    // No case touches the columns, so 2 is the dialog's own default.
    EXPECT_EQ(table->columns(), 2);
}

// A whole number may carry a zero decimal after either sign, so "3,0" and "3.0" both give 3 rows,
// while "2.5" is refused rather than rounded and "1e1" is refused rather than read as 10. The
// names become part of the test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Counts, TableDialogTest,
                         ::testing::Values(CountCase{"Enter", "", 2}, CountCase{"Seven", "7", 7},
                                           CountCase{"ThreeWithADecimalComma", "3,0", 3},
                                           CountCase{"ThreeWithADecimalPoint", "3.0", 3},
                                           CountCase{"TwoAndAHalf", "2.5", 0, true}, CountCase{"ThreeAndAHalf", "3.5", 0, true},
                                           CountCase{"Zero", "0", 0}, CountCase{"HundredAndOne", "101", 0},
                                           CountCase{"NotANumber", "abc", 0, true}, CountCase{"Exponent", "1e1", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Insert Table opens a small dialog: its title and every text in it show whole.
TEST_F(DesignerTest, InsertTableShowsItsWholeTitle)
{
    const long id = addNamedItem(QStringLiteral("Menu"), letterRtf(QStringLiteral("Dinner")));
    frmStationeryDesign window(id, typeId, 0, QString(), partyId);
    window.load();
    window.show();
    // Not empty to begin with, so the test fails with this text if no dialog comes up.
    QString cuts = QStringLiteral("no dialog");
    whenModal([&](QWidget* dialog) {
        cuts = describe(cutTexts(dialog));
        dialog->findChild<QPushButton*>("btnCancel")->click();
    });
    window.runTool("smnuTableInsert", "btnInsertTable");
    EXPECT_TRUE(cuts.isEmpty()) << cuts.toStdString();
}

TEST_F(DesignerTest, TableCommandsWorkOnTheCaretsTable)
{
    const long id = addNamedItem(QStringLiteral("Menu"), letterRtf(QStringLiteral("Dinner")));
    frmStationeryDesign window(id, typeId, 0, QString(), partyId);
    window.load();
    PagedView* editor = window.editor();
    // Inserting leaves the caret inside the new table, which the next lines and every command run
    // below rely on.
    ASSERT_TRUE(frmTableDlg::insertTable(editor, 2, 2));
    QTextTable* table = editor->textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(frmTableDlg::insertTable(editor, 2, 2));   // no table inside a table
    window.refreshBand("mnuTable");
    EXPECT_TRUE(window.tool("mnuTable", "btnTableProperties")->isEnabled());
    EXPECT_FALSE(window.tool("smnuTableInsert", "btnInsertTable")->isEnabled());

    // The table goes from 2 by 2 to 3 rows, then to 3 columns and back to 2, so the cell at row 1,
    // column 1, counted from 0, still exists for the steps after.
    window.runTool("smnuTableInsert", "btnInsertRowBelow");
    EXPECT_EQ(table->rows(), 3);
    window.runTool("smnuTableInsert", "btnInsertColLeft");
    EXPECT_EQ(table->columns(), 3);
    window.runTool("smnuTableDelete", "btnDeleteColumn");
    EXPECT_EQ(table->columns(), 2);

    QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
    cell.insertText(QStringLiteral("abc"));
    editor->setTextCursor(cell);
    window.runTool("smnuTableSelect", "btnSelectCell");
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("abc"));
    // The selection lies within one cell, so only its row goes: 3 rows become 2.
    window.runTool("smnuTableDelete", "btnDeleteRows");
    EXPECT_EQ(table->rows(), 2);
    window.runTool("smnuTableDelete", "btnDeleteTable");
    // Asked through the caret, since `table` may no longer point to a live object once the table
    // is deleted.
    EXPECT_EQ(editor->textCursor().currentTable(), nullptr);
}

} // namespace
