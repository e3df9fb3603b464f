/*
 * Drives the label and envelope screens' paper choices and party view options through their own
 * widgets. A test hands whenModal a callback before the click that opens a dialog, because the
 * dialog holds up that click until it closes; the callback fills the dialog in and ends it with OK
 * or Cancel. Afterwards the test compares what the screen shows with rows read back from the
 * database or with the shared context. The fixture puts a scripted printing object in place for
 * the length of a test, and the view option tests that take a parameter run once for each of the
 * two screens.
 */
#include "LabelConfiguration.h"
#include "MergeScreenFixture.h"
#include "PageSetupKit.h"
#include "ParamNames.h"
#include "Settings.h"
#include "frmMergeList.h"
#include "frmViewOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {


class MergePaper : public MergeScreenTest {
protected:
    void SetUp() override
    {
        MergeScreenTest::SetUp();
        // A fixed printer list keeps the tests independent of the printers installed on the
        // machine.
        printers.names = {"Office"};
        setPrinting(&printers);
    }
    void TearDown() override
    {
        // Taken out before the base teardown, in the reverse order of SetUp; printers is a member,
        // so a pointer left behind would outlive it.
        setPrinting(nullptr);
        MergeScreenTest::TearDown();
    }

    // Reads the stock from the setup's row and not from the screen, so a choice that was shown but
    // not stored is caught.
    qint64 storedStock(long setup)
    {
        return db().scalar("SELECT LabelID FROM LabelSetup WHERE LabelSetupID = ?", {qlonglong(setup)}).toLongLong();
    }
    template <typename T>
    T* child(QWidget& screen, const char* name)
    {
        // EXPECT and not ASSERT, since ASSERT_* works only in functions that return void. A widget
        // that is not found is reported by its name, and the pointer returned is null.
        T* found = screen.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    ScriptedPrinting printers;
};

// ---- label stock

TEST_F(MergePaper, NewLabelIsChosenWithItsMakerAndStoredForTheSetup)
{
    const long setup = addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        // A failed ASSERT leaves the callback alone, not the test around it.
        ASSERT_NE(dialog, nullptr);
        enter(dialog->cboManufacturer);
        choose(dialog->cboManufacturer, "Avery");
        leave(dialog->cboManufacturer);
        typeInto(dialog->txtPartNumber, "T-5395");
        typeInto(dialog->txtDescription, "Name badges");
        // lengthText writes the number the way the dialog shows lengths, so the test does not fix
        // a decimal sign.
        retype(dialog->sngLabelDim[0], lengthText(2.3333));
        retype(dialog->sngLabelDim[1], lengthText(3.375));
        retype(dialog->lngLabelDim[0], "2");
        retype(dialog->lngLabelDim[1], "4");
        dialog->cmdOK->click();
    });
    QTest::mouseClick(child<QPushButton>(*screen, "cmdEditLabels1"), Qt::LeftButton);
    const qint64 made = db().scalar("SELECT LabelID FROM LabelDefinitions WHERE PartNumber = 'T-5395'").toLongLong();
    // A part number that was not stored reads as 0, so the check for a positive id stops the test
    // before that 0 is compared with the setup's stock.
    ASSERT_GT(made, 0);
    EXPECT_EQ(child<QComboBox>(*screen, "cboLabelSetup")->currentText(), "Avery");
    auto* stocks = child<QListWidget>(*screen, "lstLabels");
    ASSERT_NE(stocks->currentItem(), nullptr);
    EXPECT_EQ(stocks->currentItem()->text(), "T-5395 - Name badges");
    // No save command is given on the screen: the new stock must already be in the setup's row
    // when the dialog has closed.
    EXPECT_EQ(storedStock(setup), made);
}

TEST_F(MergePaper, NewLabelOfAMakerTypedInTheDialogReloadsTheMakers)
{
    const long setup = addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        ASSERT_NE(dialog, nullptr);
        QLineEdit* makerText = dialog->cboManufacturer->lineEdit();
        // lineEdit() is null for a combo box that cannot be edited, and a maker that is not listed
        // can be entered only by typing.
        ASSERT_NE(makerText, nullptr);
        enter(dialog->cboManufacturer);
        // The shown maker is cleared first, so that the typed name replaces it and is not added to
        // it.
        makerText->selectAll();
        pressKey(makerText, Qt::Key_Delete);
        typeInto(dialog->cboManufacturer, "Zeta Labels");
        leave(dialog->cboManufacturer);
        typeInto(dialog->txtPartNumber, "Z-1");
        typeInto(dialog->txtDescription, "Tags");
        retype(dialog->sngLabelDim[0], "1");
        retype(dialog->sngLabelDim[1], "2");
        dialog->cmdOK->click();
    });
    QTest::mouseClick(child<QPushButton>(*screen, "cmdEditLabels1"), Qt::LeftButton);
    auto* makers = child<QComboBox>(*screen, "cboLabelSetup");
    EXPECT_EQ(makers->currentText(), "Zeta Labels");
    // The list must have one entry for each stored maker, which catches both a missing new maker
    // and one listed twice after the reload.
    EXPECT_EQ(makers->count(), db().scalar("SELECT COUNT(*) FROM LabelManufacturers").toInt());
    auto* stocks = child<QListWidget>(*screen, "lstLabels");
    // The new maker owns just the stock made with it. The count is asserted before the current
    // item is used.
    ASSERT_EQ(stocks->count(), 1);
    EXPECT_EQ(stocks->currentItem()->text(), "Z-1 - Tags");
    // The list item carries the stock's LabelID under Qt::UserRole, and the setup has to hold the
    // same id.
    EXPECT_EQ(storedStock(setup), stocks->currentItem()->data(Qt::UserRole).toLongLong());
}

TEST_F(MergePaper, NewLabelCancelledChangesNothing)
{
    const long setup = addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    auto* stocks = child<QListWidget>(*screen, "lstLabels");
    // The shown text, the stored stock and the number of definitions are taken before the dialog
    // opens, to be compared after the cancel.
    const QString shown = stocks->currentItem()->text();
    const qint64 stored = storedStock(setup);
    const qint64 count = db().scalar("SELECT COUNT(*) FROM LabelDefinitions").toLongLong();
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        // Something is typed before the cancel so that there is an entry to throw away.
        typeInto(dialog->txtPartNumber, "X-1");
        dialog->cmdCancel->click();
    });
    QTest::mouseClick(child<QPushButton>(*screen, "cmdEditLabels1"), Qt::LeftButton);
    EXPECT_EQ(stocks->currentItem()->text(), shown);
    EXPECT_EQ(storedStock(setup), stored);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM LabelDefinitions").toLongLong(), count);
}

TEST_F(MergePaper, DetailsOpenTheChosenStockAndShowItsNewSizes)
{
    addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    auto* stocks = child<QListWidget>(*screen, "lstLabels");
    const qint64 chosen = stocks->currentItem()->data(Qt::UserRole).toLongLong();
    const QString part = db().scalar("SELECT PartNumber FROM LabelDefinitions WHERE LabelID = ?", {chosen}).toString();
    // Filled inside the callback and compared after the click, when the dialog has been closed.
    QString shownPart;
    whenModal([&shownPart](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        shownPart = dialog->txtPartNumber->text();
        retype(dialog->sngLabelDim[0], lengthText(1.5));
        dialog->cmdOK->click();
    });
    QTest::mouseClick(child<QPushButton>(*screen, "cmdEditLabels0"), Qt::LeftButton);
    EXPECT_EQ(shownPart, part);
    // Field 0 is the height, stored in twips: 1.5 in * 1440 = 2160.
    EXPECT_EQ(db().scalar("SELECT LabelHeight FROM LabelDefinitions WHERE LabelID = ?", {chosen}).toDouble(), 2160.0);
    EXPECT_EQ(screen->findChild<QLineEdit*>("txtLabel0")->text(), lengthText(1.5) + " in.");
}

TEST_F(MergePaper, MakerWithoutStocksTurnsOffTheListAndDetails)
{
    // Inserted before the screen opens, so that the maker is there when its list is filled.
    db().execute("INSERT INTO LabelManufacturers (Manufacturer) VALUES ('Aaa Empty')");
    addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    auto* makers = child<QComboBox>(*screen, "cboLabelSetup");
    makers->setCurrentIndex(makers->findText("Aaa Empty"));
    EXPECT_FALSE(child<QListWidget>(*screen, "lstLabels")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*screen, "cmdEditLabels0")->isEnabled());
    // New stays available, since it is the way to give such a maker its first stock.
    EXPECT_TRUE(child<QPushButton>(*screen, "cmdEditLabels1")->isEnabled());
}

// ---- envelope paper

TEST_F(MergePaper, EnvelopeEditShowsTheDialogsDescription)
{
    const long envelope = addEnvelopeSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    long shownPaper = 0;
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        dialog->optLandscape->click();
        dialog->cmdOK->click();
    });
    QTest::mouseClick(child<QPushButton>(*screen, "cmdSetup"), Qt::LeftButton);
    // Despite its name, shownPaper holds the stored orientation; 2 is what the dialog's Landscape
    // choice leaves in the row.
    shownPaper = long(db().scalar("SELECT Orientation FROM EnvelopeSetup WHERE EnvelopeID = ?", {qlonglong(envelope)}).toLongLong());
    EXPECT_EQ(shownPaper, 2);
    const QString description = child<QPlainTextEdit>(*screen, "txtEnvelopeDescription")->toPlainText();
    // Just the first and last words are fixed here, so the sizes between them may change with the
    // stock envelope.
    EXPECT_TRUE(description.startsWith("Envelope Dimensions:")) << description.toStdString();
    EXPECT_TRUE(description.endsWith("Orientation: Landscape")) << description.toStdString();
}

TEST_F(MergePaper, EnvelopeEditCancelledKeepsTheDescription)
{
    addEnvelopeSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    auto* box = child<QPlainTextEdit>(*screen, "txtEnvelopeDescription");
    const QString before = box->toPlainText();
    whenModal([](QWidget* modal) { qobject_cast<frmPageSetup*>(modal)->cmdCancel->click(); });
    QTest::mouseClick(child<QPushButton>(*screen, "cmdSetup"), Qt::LeftButton);
    EXPECT_EQ(box->toPlainText(), before);
}

// ---- the party list's view options

struct OptionsCase {
    const char* name;
    // Passed to the screen as its form name, and also decides in kind() which of the two screens
    // is meant.
    const char* form;
};

class MergeOptions : public MergePaper, public ::testing::WithParamInterface<OptionsCase> {
protected:
    const MergeScreenKind& kind() const
    {
        // Wrapped in QLatin1String so that the text is compared and not the two pointers. A form
        // other than frmLabels counts as envelopes.
        return QLatin1String(GetParam().form) == QLatin1String("frmLabels") ? MergeScreenKind::labels()
                                                                             : MergeScreenKind::envelopes();
    }
};

TEST_P(MergeOptions, OkFillsThePartyListByTheSavedOptions)
{
    const long later = addParty("Anniversary");
    // Hiding must drop the January party and keep the September one, so the two dates have to lie
    // on either side of the day taken as today.
    db().execute("UPDATE Parties SET \"Date\" = '2026-09-01' WHERE PartyID = ?", {qlonglong(later)});
    db().execute("UPDATE Parties SET \"Date\" = '2026-01-01' WHERE PartyID = ?", {qlonglong(party)});
    // The party that survives the filter is made the current one, so the list has something to
    // select after the reload.
    context().setEventID(later);
    auto screen = open(kind(), GetParam().form);
    auto* parties = child<QComboBox>(*screen, "cboParties");
    ASSERT_EQ(parties->count(), 2);
    whenModal([](QWidget* modal) {
        auto* options = qobject_cast<frmViewOptions*>(modal);
        ASSERT_NE(options, nullptr);
        options->chkHide->setChecked(true);
        options->cmdOK_Click();
    });
    QTest::mouseClick(child<QLabel>(*screen, "lblViewOptions"), Qt::LeftButton);
    ASSERT_EQ(parties->count(), 1);
    EXPECT_EQ(parties->itemData(0).toLongLong(), later);
    // The context's party name has to follow the entry left in the list, not just the list itself.
    EXPECT_EQ(context().CurrentParty(), parties->itemText(0));
}

TEST_P(MergeOptions, OptionsHidingEveryPartyLeaveTheNoPartyState)
{
    db().execute("UPDATE Parties SET \"Date\" = '2020-01-01' WHERE PartyID = ?", {qlonglong(party)});
    // Both kinds of setup are stored because the test runs for either screen.
    addLabelSetup(party, kFamilyLabels);
    addEnvelopeSetup(party, kFamilyLabels);
    // Declared before the screen, so it is destroyed after it and the pointer given to setShell
    // stays valid for the screen's whole life.
    RecordingShell shell;
    // Built by hand and not through open(), so that the shell is set before the screen is first
    // shown.
    auto screen = std::make_unique<frmMergeList>(QString::fromLatin1(GetParam().form), kind());
    screen->setShell(&shell);
    screen->show();
    whenModal([](QWidget* modal) {
        auto* options = qobject_cast<frmViewOptions*>(modal);
        options->chkHide->setChecked(true);
        options->cmdOK_Click();
    });
    QTest::mouseClick(child<QLabel>(*screen, "lblViewOptions"), Qt::LeftButton);
    EXPECT_EQ(child<QComboBox>(*screen, "cboParties")->count(), 0);
    EXPECT_FALSE(child<QComboBox>(*screen, "cboParties")->isEnabled());
    EXPECT_EQ(child<QLabel>(*screen, "lblCount0")->text(), "0");
    // The default of true makes a tool the screen did not report count as enabled, so silence
    // fails the check as well.
    for (const char* tool : {"btnAdd", "btnDelete", "btnInviteAll", "btnUnInviteAll", "btnPrint"})
        EXPECT_FALSE(shell.enabled.value(tool, true)) << tool;
}

TEST_P(MergeOptions, CancelChangesNothingAndFamilyModeTurnsTheLinkOff)
{
    auto screen = open(kind(), GetParam().form);
    auto* link = child<QLabel>(*screen, "lblViewOptions");
    EXPECT_TRUE(link->isEnabled());
    whenModal([](QWidget* modal) { qobject_cast<frmViewOptions*>(modal)->cmdCancel_Click(); });
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(child<QComboBox>(*screen, "cboParties")->count(), 1);
    // The link is enabled at first and must go off with the change of event type alone, without
    // the screen being opened again.
    child<QComboBox>(*screen, "cboEventTypes")->setCurrentText("Family and Friends");
    EXPECT_FALSE(link->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Screens, MergeOptions,
                         ::testing::Values(OptionsCase{"labels", "frmLabels"}, OptionsCase{"envelopes", "frmEnvelopes"}),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

TEST_F(MergePaper, EnvelopeEntriesAfterOptionsReadNoDateWithTheBlank)
{
    auto screen = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    auto* parties = child<QComboBox>(*screen, "cboParties");
    // The text without the blank is what the screen shows when it opens; the one with the blank
    // comes with the refill after the options. The two expectations differ on purpose and must not
    // be made alike.
    EXPECT_EQ(parties->currentText(), "Wedding - (NoDate)");
    whenModal([](QWidget* modal) { qobject_cast<frmViewOptions*>(modal)->cmdOK_Click(); });
    QTest::mouseClick(child<QLabel>(*screen, "lblViewOptions"), Qt::LeftButton);
    EXPECT_EQ(parties->currentText(), "Wedding - (No Date)");
}

TEST_F(MergePaper, HolidayOptionsSelectTheCurrentPartyNotTheCurrentOccasion)
{
    const long christmas = addParty("Christmas", kHolidayCard);
    const long newYear = addParty("New Year", kHolidayCard);
    context().setEventTypeEnum(1);
    // The two ids are set to different parties so that the selection tells which one was used:
    // Christmas when the screen opens, New Year after the options are confirmed.
    context().setCurrentHolidayCardID(christmas);
    context().setEventID(newYear);
    auto screen = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    auto* parties = child<QComboBox>(*screen, "cboParties");
    EXPECT_EQ(parties->currentData().toLongLong(), christmas);
    whenModal([](QWidget* modal) {
        auto* options = qobject_cast<frmViewOptions*>(modal);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->chkHide->text(), "Hide Past Holidays:");
        options->cmdOK_Click();
    });
    QTest::mouseClick(child<QLabel>(*screen, "lblViewOptions"), Qt::LeftButton);
    EXPECT_EQ(parties->currentData().toLongLong(), newYear);
    EXPECT_EQ(context().CurrentParty(), "New Year - (No Date)");
}

} // namespace
