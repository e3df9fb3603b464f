#include "AppContext.h"
#include "CSNFunctions.h"
#include "MergeScreenFixture.h"
#include "ParamNames.h"
#include "ScreenTestKit.h"
#include "frmMergeList.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {


class MergeListScreen : public MergeScreenTest {
protected:
    void SetUp() override
    {
        MergeScreenTest::SetUp();
        addJones();
    }

    QString text(QWidget& screen, const char* name) { return screen.findChild<QLabel*>(name)->text(); }

};

struct ModeCase {
    const char* name;
    long mode;
    const char* shown;
};

class MergeListModes : public MergeListScreen, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MergeListModes, OpensOnTheMainWindowsMode)
{
    context().setEventTypeEnum(GetParam().mode);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    EXPECT_EQ(screen->findChild<QComboBox*>("cboEventTypes")->currentText(), GetParam().shown);
    EXPECT_EQ(screen->findChild<QComboBox*>("cboParties")->isVisible(), GetParam().mode != 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeListModes,
                         ::testing::Values(ModeCase{"start up", 2, "Parties"}, ModeCase{"zero", 0, "Family and Friends"},
                                           ModeCase{"greeting cards", 64, "Parties"}),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

TEST_F(MergeListScreen, LoadsRowsAndCountsMarks)
{
    const long setup = addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    EXPECT_EQ(screen->setupId(), setup);
    EXPECT_EQ(text(*screen, "lblCount0"), "2");
    EXPECT_EQ(text(*screen, "lblCount1"), "0");
    screen->SelectAll();
    EXPECT_EQ(text(*screen, "lblCount1"), "2");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM LabelText WHERE Print <> 0").toInt(), 2);
    screen->UnSelectAll();
    EXPECT_EQ(text(*screen, "lblCount1"), "0");
}

TEST_F(MergeListScreen, UndatedPartyEntriesDiffer)
{
    auto labels = open(MergeScreenKind::labels(), "frmLabels");
    EXPECT_EQ(labels->findChild<QComboBox*>("cboParties")->currentText(), "Wedding - (No Date)");
    labels.reset();
    auto envelopes = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    EXPECT_EQ(envelopes->findChild<QComboBox*>("cboParties")->currentText(), "Wedding - (NoDate)");
}

TEST_F(MergeListScreen, EnvelopePartyWithoutNamesSaysSo)
{
    auto screen = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    EXPECT_EQ(screen->findChild<QPlainTextEdit*>("txtEnvelopeDescription")->toPlainText(),
              "No envelopes exist.  To add an envelope, select the add button on the tool bar.");
    EXPECT_EQ(text(*screen, "lblCount0"), "0");
}

TEST_F(MergeListScreen, LabelModeIsKeptForTheEnvelopeScreen)
{
    auto labels = open(MergeScreenKind::labels(), "frmLabels");
    labels->findChild<QComboBox*>("cboEventTypes")->setCurrentText("Holiday Cards");
    labels.reset();
    auto envelopes = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    EXPECT_EQ(envelopes->findChild<QComboBox*>("cboEventTypes")->currentText(), "Holiday Cards");
}

TEST_F(MergeListScreen, DeleteAsksAndRemovesTheSetup)
{
    addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    const QString name = screen->findChild<QComboBox*>("cboPaperNames")->currentText();
    promptStandIn.answers.enqueue(Yes);
    screen->Delete();
    EXPECT_EQ(promptStandIn.lastText(), "Are you sure that you want to delete the label named " + name + "?");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM LabelSetup").toInt(), 0);
    EXPECT_EQ(text(*screen, "lblCount0"), "0");
}

TEST_F(MergeListScreen, StockShowsSizesAndIsStoredOnlyWhenTheUserChangesIt)
{
    const long setup = addLabelSetup(party, kFamilyLabels);
    const long before = long(db().scalar("SELECT LabelID FROM LabelSetup").toLongLong());
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    EXPECT_EQ(db().scalar("SELECT LabelID FROM LabelSetup").toLongLong(), before);   // a load stores nothing
    auto* stocks = screen->findChild<QListWidget*>("lstLabels");
    ASSERT_GT(stocks->count(), 1);
    const int other = stocks->currentRow() == 0 ? 1 : 0;
    stocks->setCurrentRow(other);
    EXPECT_EQ(db().scalar("SELECT LabelID FROM LabelSetup WHERE LabelSetupID = ?", {qlonglong(setup)}).toLongLong(),
              stocks->item(other)->data(Qt::UserRole).toLongLong());
    const QString height = screen->findChild<QLineEdit*>("txtLabel0")->text();
    EXPECT_TRUE(height.endsWith(" in.") || height.endsWith(" mm"));
}

TEST_F(MergeListScreen, ExportAsksWhereAndReportsThePath)
{
    addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    const QString path = QDir(dataFolder()).filePath("out.txt");
    promptStandIn.paths.enqueue(path);
    screen->exportLabels();
    const auto& dialog = promptStandIn.calls.first();
    EXPECT_EQ(dialog.kind, "saveFile");
    EXPECT_EQ(dialog.file.title, "Export to Tab Delimted File");
    EXPECT_TRUE(dialog.file.fileName.endsWith("/LabelsExported"));
    EXPECT_TRUE(dialog.file.confirmOverwrite);
    EXPECT_EQ(promptStandIn.lastText(),
              "Labels have been exported to a tab delimted file located at : \r\n\r\n" + path);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(MergeListScreen, ExportToMissingFolderReportsTheError)
{
    addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    promptStandIn.paths.enqueue(QDir(dataFolder()).filePath("missing/out.txt"));
    screen->exportLabels();
    EXPECT_TRUE(promptStandIn.lastText().startsWith("An error has occurred: "));
    EXPECT_TRUE(promptStandIn.lastText().contains("\r\nError Number: "));
}

} // namespace
