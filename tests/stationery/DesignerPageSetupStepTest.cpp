/*
 * Runs Page Setup's effect without its dialog: a test copies the session's record, edits the
 * record in place, then hands the copy to applyPageSetupAsStep, which applies the edits as one
 * undo step. The outcome is read from session->paper(), from the document's page setup and from
 * the stored row, since undo and redo have to move them together. The copy must be taken before
 * the first setter runs, because it holds the values undo returns to.
 */
#include "DesignerKit.h"
#include "CDBConnection.h"
#include "RichDocument.h"

#include <QTextFrame>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Page Setup's OK as a step of the designer's undo: undo gives back the record, the editor's
// page as laid out, and the row's page columns. The kit's item is A4, margins 900 and 1000,
// printer "Office".
class DesignerPageSetupStepTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        id = addNamedItem(QStringLiteral("Invitation"), letterRtf(QStringLiteral("Hello")));
        session = openSession(id, 0);
    }

    // The margin in twips as the root frame's format has it, a second reading beside
    // RichDocument::pageSetup, so the tests also see whether the laid out text moved.
    int laidOutLeft() const
    {
        return RichDocument::twips(session->document().rootFrame()->frameFormat().leftMargin());
    }

    long id = 0;
    std::unique_ptr<StationeryDesignSession> session;
};

TEST_F(DesignerPageSetupStepTest, UndoGivesTheRecordTheEditorAndTheRowTheirPageBack)
{
    const CDocument before = session->paper();
    session->paper().setLeftMargin(2000);
    session->paper().setPrinterName(QStringLiteral("TavrinPDF"));
    session->applyPageSetupAsStep(before);
    EXPECT_EQ(session->undoKinds().undoCode(), UndoKinds::Formatting);
    EXPECT_EQ(RichDocument::pageSetup(session->document()).left, 2000);
    EXPECT_EQ(item(id).value("LeftMargin").toInt(), 2000);
    EXPECT_EQ(item(id).value("PrinterName").toString(), QStringLiteral("TavrinPDF"));

    session->undoKinds().undo();
    EXPECT_EQ(session->paper(), before);
    EXPECT_EQ(RichDocument::pageSetup(session->document()).left, 900);
    EXPECT_EQ(laidOutLeft(), 900);
    EXPECT_EQ(item(id).value("LeftMargin").toInt(), 900);
    EXPECT_EQ(item(id).value("PrinterName").toString(), QStringLiteral("Office"));
    EXPECT_EQ(session->undoKinds().redoCode(), 12);
    EXPECT_TRUE(session->documentChanged());

    session->undoKinds().redo();
    EXPECT_FLOAT_EQ(session->paper().LeftMargin(), 2000);
    EXPECT_EQ(laidOutLeft(), 2000);
    EXPECT_EQ(item(id).value("PrinterName").toString(), QStringLiteral("TavrinPDF"));
}

// A row the database refuses: the page shows and stays unsaved, the step is whole, and the
// text typed next is a step of its own.
TEST_F(DesignerPageSetupStepTest, ARefusedRowIsReportedAndLeavesTheStepWhole)
{
    const CDocument before = session->paper();
    session->paper().setLeftMargin(2000);
    // A second connection takes the write lock, so the session's own write to the row finds the
    // database busy. The ROLLBACK lets go of it before the row is read back.
    CDBConnection other;
    other.execute(QStringLiteral("BEGIN IMMEDIATE"));
    session->applyPageSetupAsStep(before);
    other.execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("An unexpected error has occurred: ") + DbError::busyText()});
    EXPECT_EQ(item(id).value("LeftMargin").toInt(), 900);
    EXPECT_EQ(RichDocument::pageSetup(session->document()).left, 2000);
    EXPECT_TRUE(session->documentChanged());

    // Noting Input before the text changes marks the typing as a new kind of step. The first undo
    // then removes only " there" and leaves the margin at 2000; the second takes the margin from
    // 2000 to 900.
    session->undoKinds().note(UndoKinds::Input);
    typeText(session->document(), QStringLiteral(" there"));
    session->undoKinds().undo();
    EXPECT_EQ(session->document().toPlainText().trimmed(), QStringLiteral("Hello"));
    EXPECT_EQ(RichDocument::pageSetup(session->document()).left, 2000);
    session->undoKinds().undo();
    EXPECT_EQ(RichDocument::pageSetup(session->document()).left, 900);
}

TEST_F(DesignerPageSetupStepTest, UndoingSeveralToASheetGivesThePageItsMarginsBack)
{
    // Takes a label size from the database's own definitions, the lowest LabelID with a
    // manufacturer other than 0, so the record refers to a label that exists.
    const auto stock = *db().selectOne("SELECT LabelID, LabelHeight, LabelWidth FROM LabelDefinitions "
                                       "WHERE ManufacturerID <> 0 ORDER BY LabelID");
    const CDocument before = session->paper();
    session->paper().setMultiplePerPage(true);
    session->paper().setLabelID(stock.value(0).toInt());
    session->paper().setLabelHeight(stock.value(1).toFloat());
    session->paper().setLabelWidth(stock.value(2).toFloat());
    session->applyPageSetupAsStep(before);
    // Several to a sheet sets the page's left margin to 0. Without this check the undo below could
    // pass on a margin that had never changed from 900.
    ASSERT_EQ(RichDocument::pageSetup(session->document()).left, 0);

    session->undoKinds().undo();
    EXPECT_EQ(RichDocument::pageSetup(session->document()), (PageSetup{11906, 16838, 900, 720, 1000, 1080}));
    EXPECT_EQ(laidOutLeft(), 900);
    EXPECT_FALSE(session->paper().MultiplePerPage());
    EXPECT_EQ(item(id).value("MultiplePerPage").toInt(), 0);
}

} // namespace
