/*
 * Opens the task list screen on a prepared database and checks its grid, its date range, deleting,
 * printing and editing in a cell. Tasks and saved settings go in before open(), which builds the
 * screen, gives it a recording shell and shows it. The tests then act on the screen's own widgets
 * and compare the grid's model, the database and the messages caught by promptStandIn. Several of
 * them check that refused input leaves the stored data as it was.
 */
#include "DateField.h"
#include "HomeFixtures.h"
#include "RecordingDocument.h"
#include "RecordGridModel.h"
#include "ScreenTestKit.h"
#include "Settings.h"
#include "frmCheckLists.h"

#include <QAbstractItemDelegate>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <QRadioButton>
#include <QTableView>

using namespace tavrin;

namespace {

class frmCheckListsTest : public test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // Fixes the formats so that dates typed as 05/01/2031 and the texts compared below do not
        // depend on the desktop's settings.
        context().setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
    }
    void TearDown() override
    {
        // The screen must go before the base class takes down what the screen was built on.
        screen.reset();
        HomeTest::TearDown();
    }
    frmCheckLists& open()
    {
        screen = std::make_unique<frmCheckLists>();
        // Set before show(), so that button states the screen reports while it opens reach the
        // recorder.
        screen->setShell(&shell);
        screen->show();
        return *screen;
    }
    // Reads the grid's model from top to bottom, so a comparison checks the sort order as well as
    // which tasks are listed.
    QStringList tasks()
    {
        QStringList out;
        for (int r = 0; r < screen->model()->recordCount(); ++r)
            out << screen->model()->value(r, QStringLiteral("Task")).toString();
        return out;
    }
    std::unique_ptr<frmCheckLists> screen;
    // Declared after the screen and therefore destroyed before it. The reset in TearDown is what
    // keeps the screen from outliving the shell it points to.
    test::RecordingShell shell;
};

TEST_F(frmCheckListsTest, OpensOnOpenTasksInDueOrder)
{
    addTask(QStringLiteral("Later"), QStringLiteral("2026-08-01"));
    addTask(QStringLiteral("Sooner"), QStringLiteral("2026-07-01"));
    addTask(QStringLiteral("Finished"), QStringLiteral("2026-06-01"), {}, 1);
    open();
    EXPECT_EQ(tasks(), (QStringList{"Sooner", "Later"}));
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnAdd")));
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnDelete")));
    screen->optCompleted->click();
    EXPECT_EQ(tasks(), QStringList{"Finished"});
}

TEST_F(frmCheckListsTest, ReversedRangeWarnsAndRestoresTheSavedDates)
{
    addTask(QStringLiteral("In 2031"), QStringLiteral("2031-05-02"));
    addTask(QStringLiteral("In 1931"), QStringLiteral("1931-05-02"));
    // Both dates are saved before the screen opens, and the first of them is what the field must
    // go back to after the refusal.
    Settings::setValue(QStringLiteral("Tasks"), QStringLiteral("DateFrom"), QStringLiteral("05/01/2031"));
    Settings::setValue(QStringLiteral("Tasks"), QStringLiteral("DateTo"), QStringLiteral("05/31/2031"));
    open();
    screen->optDateRange->click();
    EXPECT_EQ(tasks(), QStringList{"In 2031"});
    screen->dtmFrom->setText(QStringLiteral("06/01/2031"));
    // setText does not emit editingFinished, so the signal that ends an edit is sent by hand.
    emit screen->dtmFrom->editingFinished();
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("The \"From:\" date cannot be later than the \"To:\" date."));
    // 06/01/2031 is later than the saved end, 05/31/2031, so the field returns to 05/01/2031 and
    // the list stays as it was.
    EXPECT_EQ(screen->dtmFrom->text(), QStringLiteral("05/01/2031"));
    EXPECT_EQ(tasks(), QStringList{"In 2031"});
}

TEST_F(frmCheckListsTest, AnImpossibleFromDateIsRefusedAndNotSaved)
{
    addTask(QStringLiteral("In May"), QStringLiteral("2031-05-02"));
    addTask(QStringLiteral("In 1931"), QStringLiteral("1931-05-02"));
    Settings::setValue(QStringLiteral("Tasks"), QStringLiteral("DateFrom"), QStringLiteral("05/01/2031"));
    Settings::setValue(QStringLiteral("Tasks"), QStringLiteral("DateTo"), QStringLiteral("05/31/2031"));
    open();
    screen->optDateRange->click();
    EXPECT_EQ(tasks(), QStringList{"In May"});
    test::focusAndType(screen->dtmFrom, QStringLiteral("02/31/2026"));
    // The key goes to the widget that really has the focus, as it would at the keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(promptStandIn.messages(), QStringList{"You did not enter a valid date.  Please re-enter a valid date."});
    EXPECT_EQ(Settings::value(QStringLiteral("Tasks"), QStringLiteral("DateFrom")), QStringLiteral("05/01/2031"));
    EXPECT_EQ(tasks(), QStringList{"In May"});
    // Unlike a reversed range, an impossible date stays in the field with the focus on it, so the
    // user can correct it.
    EXPECT_EQ(screen->dtmFrom->text(), QStringLiteral("02/31/2026"));
    EXPECT_EQ(QApplication::focusWidget(), screen->dtmFrom);
}

TEST_F(frmCheckListsTest, DeleteRemovesExactlyTheSelectedRows)
{
    addTask(QStringLiteral("A"), QStringLiteral("2026-07-01"));
    addTask(QStringLiteral("B"), QStringLiteral("2026-07-02"));
    addTask(QStringLiteral("C"), QStringLiteral("2026-07-03"));
    open();
    auto* sel = screen->vsfChecklist->selectionModel();
    // Rows 0 and 2 are taken with a gap between them, so deleting a continuous block would remove
    // B too. The Rows flag widens the one cell given to its whole row.
    sel->select(screen->model()->index(0, 2), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(screen->model()->index(2, 2), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The answer is queued before the call because Delete() asks its question before it returns.
    promptStandIn.answers.enqueue(No);
    screen->Delete();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(1) FROM TaskList")), 3);
    promptStandIn.answers.enqueue(Yes);
    // The rows are not selected again, so this also shows that answering No keeps the selection.
    screen->Delete();
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("Are you sure that you want to delete the selected tasks?"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(1) FROM TaskList")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Task FROM TaskList")).toString(), QStringLiteral("B"));
}

TEST_F(frmCheckListsTest, PrintTasksPutsCriteriaFirstAndTheGridsStatement)
{
    QList<QPair<QString, QVariant>> puts;
    // The maker holds a reference to puts, a local of this test, so it must be replaced before the
    // test ends.
    reports::addDocumentMaker(QStringLiteral("rptChecklist"), [&puts] { return std::make_unique<test::RecordingDocument>(&puts); });
    open();
    // Arranged first, because PrintTasks(false) opens a modal window that has to be closed before
    // the call can return.
    test::whenModal([](QWidget* modal) { modal->close(); });
    screen->PrintTasks(false);
    // Replaces the maker with one that returns nothing and holds no reference to puts.
    reports::addDocumentMaker(QStringLiteral("rptChecklist"), [] { return std::unique_ptr<reports::ReportDocument>(); });
    // Guards the fixed positions read below: Criteria comes first, the statement fifth and the
    // title last.
    ASSERT_EQ(puts.size(), 6);
    EXPECT_EQ(puts[0].first, QStringLiteral("Criteria"));
    EXPECT_EQ(puts[0].second.toString(), QStringLiteral("Tasks Not Completed "));
    EXPECT_EQ(puts[4].first, QStringLiteral("SQL"));
    EXPECT_TRUE(puts[4].second.toString().contains(QStringLiteral("TaskList.TaskSubject, TaskList.Task")));
    EXPECT_EQ(puts[5].second.toString(), QStringLiteral("Tasks"));
}

TEST_F(frmCheckListsTest, AnInvalidTimeIsRefusedWithItsMessage)
{
    addTask(QStringLiteral("A"), QStringLiteral("2026-07-01"), QStringLiteral("09:00:00"));
    open();
    const QModelIndex time = screen->model()->index(0, screen->model()->columnIndex(QStringLiteral("TimeDue")));
    screen->vsfChecklist->setCurrentIndex(time);
    screen->vsfChecklist->edit(time);
    // While a cell is being edited its line edit is a child of the table, which is how it is found
    // here.
    auto* editor = screen->vsfChecklist->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Selecting the old time makes the typed text replace it instead of joining it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("25:99"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("You did not enter a valid time.  Please re-enter a valid time."));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TimeDue FROM TaskList")).toString(), QStringLiteral("09:00:00"));
}

TEST_F(frmCheckListsTest, ARefusedTimeStaysInItsOpenEditorAfterTheBox)
{
    addTask(QStringLiteral("A"), QStringLiteral("2026-07-01"), QStringLiteral("09:00:00"));
    open();
    // Takes the focus away while the message is up, as a real box does. Without this the editor
    // would not be put through the loss of focus that could close it.
    promptStandIn.whileShowing = [](const test::ScriptedPrompt::Call&) { test::holdFocusLikeABox(); };
    const QModelIndex time = screen->model()->index(0, screen->model()->columnIndex(QStringLiteral("TimeDue")));
    screen->vsfChecklist->setCurrentIndex(time);
    screen->vsfChecklist->edit(time);
    // Kept so that the check after the message can tell the same open editor from a new one made
    // for the cell.
    QWidget* editor = screen->vsfChecklist->indexWidget(time);
    ASSERT_NE(editor, nullptr);
    test::focusAndType(editor, QStringLiteral("25:99"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Runs whatever was queued, so that an editor closed a moment late would be noticed by the
    // checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(promptStandIn.messages(), QStringList{"You did not enter a valid time.  Please re-enter a valid time."});
    ASSERT_EQ(screen->vsfChecklist->indexWidget(time), editor);
    EXPECT_EQ(static_cast<QLineEdit*>(editor)->text(), QStringLiteral("25:99"));
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TimeDue FROM TaskList")).toString(), QStringLiteral("09:00:00"));
}

} // namespace
