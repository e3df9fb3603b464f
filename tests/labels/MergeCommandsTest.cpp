/*
 * Runs Add, SelectAll and Delete on the label screen and the envelope screen with the same test
 * bodies. A ScreenCase supplies the form and its tables, and a recording shell notes which toolbar
 * buttons the screen enables. Dialogs are answered by handlers or queued answers set up before the
 * command runs. Failures are provoked with SQLite triggers, after which the tests check the
 * message and that the screen still shows its earlier state.
 */
#include "LabelConfiguration.h"
#include "MergeScreenFixture.h"
#include "ParamNames.h"
#include "ScreenTestKit.h"
#include "frmAddPaperName.h"
#include "frmMergeList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {


// The table names are spliced into the SQL text, since a table name cannot be a bound parameter.
struct ScreenCase {
    const char* name;
    const char* form;
    const char* typesTable;
    const char* setupTable;
};

// The toolbar commands on either screen, with the shell's tools recorded.
class MergeCommands : public MergeScreenTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    bool labels() const { return QLatin1String(GetParam().form) == QLatin1String("frmLabels"); }

    // Hides the base fixture's open, which takes the kind and the form. The shell is handed over
    // before show, so that buttons set while the screen appears are recorded too.
    std::unique_ptr<frmMergeList> open()
    {
        auto screen = std::make_unique<frmMergeList>(QString::fromLatin1(GetParam().form),
                                                     labels() ? MergeScreenKind::labels() : MergeScreenKind::envelopes());
        screen->setShell(&shell);
        screen->show();
        return screen;
    }

    // The name dialog answered with a typed name and OK, or cancelled.
    static void answerNameDialog(const QString& name)
    {
        // Must be called before Add, which waits on the dialog. The name is captured by value
        // because the handler runs after this function has returned.
        whenModal([name](QWidget* modal) {
            auto* dialog = qobject_cast<frmAddPaperName*>(modal);
            ASSERT_NE(dialog, nullptr);
            // An empty name stands for Cancel.
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            typeInto(dialog->txtPaperName, name);
            dialog->cmdOK->click();
        });
    }

    QComboBox* names(QWidget& screen) { return screen.findChild<QComboBox*>("cboPaperNames"); }
    QString count(QWidget& screen, const char* name) { return screen.findChild<QLabel*>(name)->text(); }

    // A fixture member, so it outlives the screen that each test holds in a local variable.
    RecordingShell shell;
};

TEST_P(MergeCommands, AddChoosesTheNewSetupThoughTheCatalogueKeepsItsCase)
{
    auto screen = open();
    // The default of true makes a button that was never reported fail here; the later check for
    // enabled buttons uses the default false for the same reason.
    EXPECT_FALSE(shell.enabled.value("btnDelete", true));
    answerNameDialog("name badges");   // the catalogue holds "Name Badges" (labels) or adds it
    screen->Add();
    ASSERT_EQ(names(*screen)->count(), 1);
    const QString stored = db().scalar(QStringLiteral("SELECT t.Description FROM %1 t JOIN %2 s USING (%3) WHERE s.PartyID = ?")
                                           .arg(GetParam().typesTable, GetParam().setupTable,
                                                labels() ? "LabelTypeID" : "EnvelopeTypeID"),
                                       {qlonglong(party)})
                               .toString();
    // The name shown must be the catalogue's spelling, not the typed one: where "Name Badges" is
    // held, typing "name badges" shows "Name Badges".
    EXPECT_EQ(names(*screen)->currentText(), stored);
    EXPECT_GT(screen->setupId(), 0);
    EXPECT_EQ(count(*screen, "lblCount0"), "1");
    for (const char* tool : {"btnAdd", "btnDelete", "btnPrint"}) EXPECT_TRUE(shell.enabled.value(tool)) << tool;

    // A second name shows that the newly added setup is selected, not merely the first in the box.
    answerNameDialog("Address Labels");
    screen->Add();
    ASSERT_EQ(names(*screen)->count(), 2);
    EXPECT_EQ(names(*screen)->currentText(), "Address Labels");
}

TEST_P(MergeCommands, AddCancelledChangesNothing)
{
    auto screen = open();
    answerNameDialog(QString());
    screen->Add();
    EXPECT_EQ(names(*screen)->count(), 0);
    // Counts the whole setup table, so a setup stored for another party would be noticed too.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(GetParam().setupTable)).toInt(), 0);
    EXPECT_FALSE(shell.enabled.value("btnDelete", true));
}

TEST_P(MergeCommands, AddAfterAPartyWithoutNamesEnablesTheFormatting)
{
    auto screen = open();
    auto* configure = screen->findChild<QPushButton*>("cmdConfigure");
    EXPECT_FALSE(configure->isEnabled());
    answerNameDialog("Invitations");
    screen->Add();
    EXPECT_TRUE(configure->isEnabled());
    // The tab widget is checked where the screen has one.
    if (auto* tabs = screen->findChild<QTabWidget*>("tabLabel")) EXPECT_TRUE(tabs->isEnabled());
}

TEST_P(MergeCommands, SelectAllFailureIsReportedAndTheMarksStay)
{
    if (labels()) addLabelSetup(party, kFamilyLabels);
    else addEnvelopeSetup(party, kFamilyLabels);
    auto screen = open();
    const QString table = labels() ? "LabelText" : "EnvelopeText";
    // Created after the screen has opened, so the load is not disturbed. Any update of Print then
    // aborts with the text that the message must carry.
    db().execute(QStringLiteral("CREATE TRIGGER refuse_marks BEFORE UPDATE OF Print ON %1 "
                                "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END").arg(table));
    screen->SelectAll();
    ASSERT_EQ(promptStandIn.messages().size(), 1);
    EXPECT_TRUE(promptStandIn.lastText().startsWith("An Unexpected Error has occurred: "));
    EXPECT_TRUE(promptStandIn.lastText().contains("the disk is full"));
    // The marked count must still match the database, where the aborted update has changed
    // nothing.
    EXPECT_EQ(count(*screen, "lblCount1"), "0");
}

TEST_P(MergeCommands, DeleteFailureIsReportedAndTheNameStays)
{
    if (labels()) addLabelSetup(party, kFamilyLabels);
    else addEnvelopeSetup(party, kFamilyLabels);
    auto screen = open();
    db().execute(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON %1 "
                                "BEGIN SELECT RAISE(ABORT, 'locked'); END").arg(GetParam().setupTable));
    // Delete asks first; without the Yes it would not reach the trigger.
    promptStandIn.answers.enqueue(Yes);
    screen->Delete();
    EXPECT_TRUE(promptStandIn.lastText().startsWith("An unexpected error has occurred: "));
    // The name and the count must stay, because the row is still in the table.
    EXPECT_EQ(names(*screen)->count(), 1);
    EXPECT_EQ(count(*screen, "lblCount0"), "1");
}

INSTANTIATE_TEST_SUITE_P(Screens, MergeCommands,
                         ::testing::Values(ScreenCase{"labels", "frmLabels", "LabelTypes", "LabelSetup"},
                                           ScreenCase{"envelopes", "frmEnvelopes", "EnvelopeTypes", "EnvelopeSetup"}),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

} // namespace
