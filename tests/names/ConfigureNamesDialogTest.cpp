/*
 * Drives the Configure Names dialog against a test database. Most tests store a mask of lc... bits
 * in a label setup, load the dialog on it, work its controls and read back the mask that OK wrote;
 * others load it on a party's or the program-wide settings instead. The control rules run while
 * the user clicks, so what OK stores can differ from what was loaded even where a box still looks
 * ticked. The row has to be written before load, which reads it into the controls.
 */
#include "NamesDbFixture.h"
#include "frmConfigureNames2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class ConfigureNamesDialog : public NamesDbTest {
protected:
    void SetUp() override
    {
        NamesDbTest::SetUp();
        party = addParty("Garden Party");
        label = addLabelSetup(party, 0);
    }

    // The default separator is not blank on purpose: a blank one disables OK, which would upset
    // tests that are about other things.
    void storeLabelConfig(long flags, const QString& separator = "and", const QString& children = "Family")
    {
        db().execute("UPDATE LabelSetup SET LabelConfiguration = ?, Separator = ?, ShowChildNamesAs = ? WHERE LabelSetupID = ?",
                     {qlonglong(flags), separator, children, qlonglong(label)});
    }
    QSqlRecord labelConfig()
    {
        // Dereferenced without a check, as SetUp has already added the row.
        return *db().selectOne("SELECT LabelConfiguration, Separator, ShowChildNamesAs FROM LabelSetup WHERE LabelSetupID = ?",
                               {qlonglong(label)});
    }
    // Opens the dialog on the label setup stored with `flags`.
    std::unique_ptr<frmConfigureNames2> openOn(long flags)
    {
        // Overwrites the whole configuration, so a test may open a second dialog without carrying
        // over what the first one stored.
        storeLabelConfig(flags);
        auto dlg = std::make_unique<frmConfigureNames2>();
        dlg->load(label, ptLabel, 1);
        return dlg;
    }
    // Calls the OK handler directly instead of clicking the button. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    long okAndRead(frmConfigureNames2& dlg)
    {
        dlg.cmdOK_Click();
        EXPECT_TRUE(dlg.outcome());
        return labelConfig().value(0).toLongLong();
    }
    // Clicks near the left edge, where the indicator sits. A check box or radio button reacts only
    // over its indicator and text, so a click in the middle of a wide one could miss.
    static void mouseClick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2)); }

    long party = 0;
    long label = 0;
};

struct VisibilityCase {
    const char* name;
    long paperType;
    // Whether the two optGenerate buttons are offered.
    bool generateShown;
    // Whether chkAdult(6) is offered.
    bool excludeGuestsShown;
};

// Names the case in the test list instead of its bytes.
void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.name; }

class ConfigureNamesVisibility : public ConfigureNamesDialog, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(ConfigureNamesVisibility, ByPaperType)
{
    const VisibilityCase& c = GetParam();
    // The id belongs to a different table for each paper type: a party, an envelope, stationery or
    // label setup. The group label has no row of its own and takes 0.
    const long paperId = c.paperType == ptPartyNames   ? party
                         : c.paperType == ptEnvelope   ? addEnvelopeSetup(party, 0)
                         : c.paperType == ptStationery ? addStationerySetup(party, 0)
                         : c.paperType == ptLabel      ? label
                                                       : 0;
    frmConfigureNames2 dlg;
    dlg.load(paperId, c.paperType, 1);
    // isHidden() and not isVisible(): the dialog is never shown here, and a child of an unshown
    // window is not visible even when nothing has hidden it.
    EXPECT_EQ(!dlg.optGenerate(0)->isHidden(), c.generateShown);
    EXPECT_EQ(!dlg.optGenerate(1)->isHidden(), c.generateShown);
    EXPECT_EQ(!dlg.chkAdult(6)->isHidden(), c.excludeGuestsShown);
    EXPECT_EQ(dlg.windowTitle(), "Configure Names");
}

INSTANTIATE_TEST_SUITE_P(PaperTypes, ConfigureNamesVisibility,
                         ::testing::Values(VisibilityCase{"Envelope", ptEnvelope, true, true},
                                           VisibilityCase{"Label", ptLabel, true, true},
                                           VisibilityCase{"Stationery", ptStationery, true, true},
                                           VisibilityCase{"PartyNames", ptPartyNames, false, true},
                                           VisibilityCase{"GroupLabel", ptGroupLabel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// optChildren(2) stands for lcTheFamily, a choice stored without either of the lcUseChildren bits.
// The round trip has to give back the same mask, with neither of them added.
TEST_F(ConfigureNamesDialog, TheFamilyReopensSelectedAndOkStoresItAgain)
{
    const long stored = lcLabelPerFamily | lcFormalNames | lcFirstNames | lcLastNames | lcIncludeChildren | lcTheFamily;
    auto dlg = openOn(stored);
    EXPECT_TRUE(dlg->optChildren(2)->isChecked());
    EXPECT_EQ(okAndRead(*dlg), stored);
}

// lcIncludeChildren is missing from the mask, so the children's controls load disabled, yet the
// separate-line box keeps its tick and OK stores its bit again. A disabled control therefore does
// not mean a cleared bit.
TEST_F(ConfigureNamesDialog, LoadingSetsEveryControl)
{
    const long stored = lcLabelPerFamily | lcFormalNames | lcTitles | lcLastNames | lcSeparateLastNames | lcChildrenOnSeparateLine
                        | lcUseChildrenFormat | lcIncludeAddress | lcIncludeCountry;
    auto dlg = openOn(stored);
    EXPECT_TRUE(dlg->optGenerate(0)->isChecked());
    EXPECT_EQ(dlg->cboNameFormat()->currentText(), "Formal Names");
    EXPECT_TRUE(dlg->chkAdult(0)->isChecked());
    // lcFirstNames is not in the stored mask.
    EXPECT_FALSE(dlg->chkAdult(1)->isChecked());
    EXPECT_TRUE(dlg->chkAdult(5)->isChecked());
    EXPECT_FALSE(dlg->chkChildren(0)->isChecked());
    EXPECT_TRUE(dlg->chkChildren(1)->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(dlg->chkChildren(1)), static_cast<QWidget*>(dlg->optChildren(0)),
                       static_cast<QWidget*>(dlg->lblChildFormat()), static_cast<QWidget*>(dlg->txtChildren())})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(dlg->chkAddress(1)->isEnabled());
    // Both texts are the defaults of storeLabelConfig.
    EXPECT_EQ(dlg->txtSeperator()->text(), "and");
    EXPECT_EQ(dlg->txtChildren()->text(), "Family");
    EXPECT_EQ(okAndRead(*dlg), stored);
}

// Loading only disables the couple boxes and leaves the stored ticks in them; it takes a click on
// the per-guest button to clear them.
TEST_F(ConfigureNamesDialog, PerGuestDisablesCoupleBoxesKeepingStoredTicks)
{
    auto dlg = openOn(lcLabelPerIndividual | lcFormalNames | lcOmitPartnerFirstName | lcSeparateLastNames);
    EXPECT_FALSE(dlg->chkAdult(2)->isEnabled());
    EXPECT_FALSE(dlg->chkAdult(5)->isEnabled());
    EXPECT_TRUE(dlg->chkAdult(2)->isChecked());
    EXPECT_TRUE(dlg->chkAdult(5)->isChecked());
    // Loading has already selected this button, so the click changes no state and no toggle is
    // signalled. The rule has to run on the click itself.
    mouseClick(dlg->optGenerate(1));
    EXPECT_FALSE(dlg->chkAdult(2)->isChecked());
    EXPECT_FALSE(dlg->chkAdult(5)->isChecked());
    mouseClick(dlg->optGenerate(0));
    EXPECT_TRUE(dlg->chkAdult(2)->isEnabled());
    EXPECT_TRUE(dlg->chkAdult(5)->isEnabled());
}

// List index 0 is formal and 1 is casual.
TEST_F(ConfigureNamesDialog, NameFormatStoresExactlyOneBit)
{
    auto dlg = openOn(lcFormalNames);
    dlg->cboNameFormat()->setCurrentIndex(1);
    long flags = okAndRead(*dlg);
    // Masking with both bits and comparing with one shows that the new bit is set and the old one
    // gone.
    EXPECT_EQ(flags & (lcFormalNames | lcCasualNames), lcCasualNames);
    dlg = openOn(lcCasualNames);
    EXPECT_EQ(dlg->cboNameFormat()->currentText(), "Casual names");
    dlg->cboNameFormat()->setCurrentIndex(0);
    flags = okAndRead(*dlg);
    EXPECT_EQ(flags & (lcFormalNames | lcCasualNames), lcFormalNames);
}

// Clearing the box moves the choice from the children's names to optChildren(1), so
// lcUseChildrenNames gives way to lcUseChildrenFormat. The separate-line bit is stored all the
// same.
TEST_F(ConfigureNamesDialog, ClearingIncludeChildrenSelectsTheFormat)
{
    auto dlg = openOn(lcFormalNames | lcIncludeChildren | lcChildrenOnSeparateLine | lcUseChildrenNames);
    mouseClick(dlg->chkChildren(0));
    EXPECT_TRUE(dlg->optChildren(1)->isChecked());
    EXPECT_FALSE(dlg->txtChildren()->isEnabled());
    EXPECT_EQ(okAndRead(*dlg), lcFormalNames | lcChildrenOnSeparateLine | lcUseChildrenFormat);
}

// The reverse of the rule above: the stored format choice is replaced by the children's names as
// soon as children are included.
TEST_F(ConfigureNamesDialog, TickingIncludeChildrenSelectsChildrensNames)
{
    auto dlg = openOn(lcFormalNames | lcUseChildrenFormat);
    mouseClick(dlg->chkChildren(0));
    EXPECT_TRUE(dlg->optChildren(0)->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(dlg->chkChildren(1)), static_cast<QWidget*>(dlg->optChildren(2)),
                       static_cast<QWidget*>(dlg->lblChildFormat()), static_cast<QWidget*>(dlg->txtChildren())})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(okAndRead(*dlg), lcFormalNames | lcIncludeChildren | lcUseChildrenNames);
}

// Turning the address off disables the country box but leaves its tick. OK then stores neither
// bit, unlike the children's separate-line bit, which is stored while its box is disabled.
TEST_F(ConfigureNamesDialog, CountryNeedsTheAddress)
{
    auto dlg = openOn(lcFormalNames | lcIncludeAddress | lcIncludeCountry);
    mouseClick(dlg->chkAddress(0));
    EXPECT_FALSE(dlg->chkAddress(1)->isEnabled());
    EXPECT_TRUE(dlg->chkAddress(1)->isChecked());
    EXPECT_EQ(okAndRead(*dlg), lcFormalNames);
}

TEST_F(ConfigureNamesDialog, TitlesRules)
{
    auto dlg = openOn(lcFormalNames | lcTitles | lcOmitPartnerFirstName);
    mouseClick(dlg->chkAdult(0));   // titles off: first names forced on, partner rule off
    // lcFirstNames was not stored, so this tick comes from the rule and not from loading.
    EXPECT_TRUE(dlg->chkAdult(1)->isChecked());
    EXPECT_FALSE(dlg->chkAdult(1)->isEnabled());
    EXPECT_FALSE(dlg->chkAdult(2)->isChecked());
    EXPECT_FALSE(dlg->chkAdult(2)->isEnabled());
    // Titles back on: both boxes are free to be changed again.
    mouseClick(dlg->chkAdult(0));
    EXPECT_TRUE(dlg->chkAdult(1)->isEnabled());
    EXPECT_TRUE(dlg->chkAdult(2)->isEnabled());
}

// The mask starts without lcLastNames, so each tick seen in chkAdult(3) was put there by a rule.
TEST_F(ConfigureNamesDialog, LastNamesFollowFirstNamesAndPartnerRule)
{
    auto dlg = openOn(lcFormalNames | lcTitles | lcFirstNames);
    mouseClick(dlg->chkAdult(1));   // first names cleared with last names clear
    EXPECT_TRUE(dlg->chkAdult(3)->isChecked());
    // The rule runs when first names are cleared, not when last names are, so both boxes can end
    // up clear.
    mouseClick(dlg->chkAdult(3));   // nothing stops clearing last names again
    EXPECT_FALSE(dlg->chkAdult(3)->isChecked());
    mouseClick(dlg->chkAdult(2));   // partner rule ticked needs last names
    EXPECT_TRUE(dlg->chkAdult(3)->isChecked());
}

// The box rules follow keyboard toggles as well, so the boxes never disagree with their rules.
TEST_F(ConfigureNamesDialog, KeyboardTogglesRunTheRules)
{
    // Titles start ticked and children start left out, so one press of Space clears the first box
    // and ticks the second.
    auto dlg = openOn(lcFormalNames | lcTitles | lcFirstNames);
    dlg->show();
    dlg->chkAdult(0)->setFocus();
    QTest::keyClick(dlg->chkAdult(0), Qt::Key_Space);
    EXPECT_FALSE(dlg->chkAdult(0)->isChecked());
    EXPECT_FALSE(dlg->chkAdult(1)->isEnabled());
    // keyClick sends the key straight to the widget it names, so this box needs no focus first.
    QTest::keyClick(dlg->chkChildren(0), Qt::Key_Space);
    EXPECT_TRUE(dlg->optChildren(0)->isChecked());
    EXPECT_TRUE(dlg->txtChildren()->isEnabled());
}

// OK trims both texts before storing them. A separator of spaces alone counts as blank and is
// refused twice over: by the disabled button and by the handler itself.
TEST_F(ConfigureNamesDialog, SeparatorTrimmedAndBlankSeparatorRefused)
{
    auto dlg = openOn(lcFormalNames);
    dlg->txtSeperator()->setText("  & ");
    dlg->txtChildren()->setText(" Kids  ");
    okAndRead(*dlg);
    EXPECT_EQ(labelConfig().value(1).toString(), "&");
    EXPECT_EQ(labelConfig().value(2).toString(), "Kids");

    dlg = openOn(lcFormalNames | lcTitles);
    dlg->txtSeperator()->setText("   ");
    EXPECT_FALSE(dlg->cmdButton(0)->isEnabled());
    // Called past the disabled button, to show that the handler refuses by itself.
    dlg->cmdOK_Click();
    EXPECT_FALSE(dlg->outcome());
    EXPECT_EQ(labelConfig().value(0).toLongLong(), lcFormalNames | lcTitles);
    // The button follows the text as it changes, with no need to reopen the dialog.
    dlg->txtSeperator()->setText("or");
    EXPECT_TRUE(dlg->cmdButton(0)->isEnabled());
}

TEST_F(ConfigureNamesDialog, BlankStoredSeparatorOpensWithOkDisabled)
{
    // Stored by hand because openOn would write "and" as the separator.
    storeLabelConfig(lcFormalNames, "");
    frmConfigureNames2 dlg;
    dlg.load(label, ptLabel, 1);
    EXPECT_FALSE(dlg.cmdButton(0)->isEnabled());
}

// With a group label the generate buttons and the guest box are hidden, so the user cannot set
// their bits. OK has to carry them over from the stored mask, and both generate values are tried
// so that neither can pass as a fixed default.
TEST_F(ConfigureNamesDialog, ProgramWideKeepsHiddenBits)
{
    for (long generate : {lcLabelPerFamily, lcLabelPerIndividual}) {
        const long stored = generate | lcExcludeGuestsOf | lcFormalNames | lcFirstNames;
        db().execute("UPDATE DBInfo SET LabelConfig = ?, Separator = 'and', ShowChildNamesAs = 'Family'", {qlonglong(stored)});
        frmConfigureNames2 dlg;
        // The settings are in DBInfo, so no paper id is needed.
        dlg.load(0, ptGroupLabel, 1);
        dlg.txtSeperator()->setText("und");
        dlg.cmdOK_Click();
        EXPECT_TRUE(dlg.outcome());
        // Read through context(), which has to give the new values once OK has run.
        EXPECT_EQ(context().GroupLabelConfig(), stored);
        EXPECT_EQ(context().GroupSeparator(), "und");
    }
}

// The last argument of load picks the column: 2 reads and writes LabelConfiguration2. The value in
// LabelConfiguration1 is there only to prove that OK leaves the other column alone.
TEST_F(ConfigureNamesDialog, PartyCasualNamesUseTheirOwnColumn)
{
    db().execute("UPDATE Parties SET LabelConfiguration1 = 98741, LabelConfiguration2 = ?, Separator = 'y', "
                 "ShowChildNamesAs = 'Niños' WHERE PartyID = ?",
                 {qlonglong(lcLabelPerFamily | lcCasualNames | lcFirstNames), qlonglong(party)});
    frmConfigureNames2 dlg;
    dlg.load(party, ptPartyNames, 2);
    EXPECT_EQ(dlg.cboNameFormat()->currentText(), "Casual names");
    EXPECT_EQ(dlg.txtSeperator()->text(), "y");
    EXPECT_EQ(dlg.txtChildren()->text(), "Niños");
    // Adds lcLastNames, the one bit by which the stored mask should differ afterwards.
    dlg.chkAdult(3)->setChecked(true);
    dlg.cmdOK_Click();
    const auto row = db().selectOne("SELECT LabelConfiguration1, LabelConfiguration2 FROM Parties WHERE PartyID = ?",
                                    {qlonglong(party)});
    EXPECT_EQ(row->value(0).toLongLong(), 98741);
    EXPECT_EQ(row->value(1).toLongLong(), lcLabelPerFamily | lcCasualNames | lcFirstNames | lcLastNames);
}

TEST_F(ConfigureNamesDialog, CancelAndCloseStoreNothing)
{
    auto dlg = openOn(lcFormalNames);
    // Ticks titles, so that a dialog that stored its state would leave a mask other than
    // lcFormalNames.
    dlg->chkAdult(0)->setChecked(true);
    dlg->cmdCancel_Click();
    EXPECT_FALSE(dlg->outcome());
    dlg = openOn(lcFormalNames);
    dlg->chkAdult(0)->setChecked(true);
    dlg->show();
    dlg->close();
    EXPECT_FALSE(dlg->outcome());
    EXPECT_EQ(labelConfig().value(0).toLongLong(), lcFormalNames);
}

// A QDialog rejects itself on Escape unless it handles the key, so this holds only while the
// dialog keeps the key from reaching that default.
TEST_F(ConfigureNamesDialog, EscapeDoesNotClose)
{
    auto dlg = openOn(lcFormalNames);
    dlg->show();
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->cmdButton(0)->isDefault());
    EXPECT_FALSE(dlg->cmdButton(1)->isDefault());
}

TEST_F(ConfigureNamesDialog, MissingRowFailsBeforeShowing)
{
    frmConfigureNames2 dlg;
    // No setup has this id: the fixture adds a single one, and 100 past it there is no row. The
    // error has to come from load, before a window could open on empty settings.
    EXPECT_THROW(dlg.load(label + 100, ptLabel, 1), DbError);
}

TEST_F(ConfigureNamesDialog, EditReturnsTrueOnlyAfterOk)
{
    storeLabelConfig(lcFormalNames);
    // Edit does not return until its modal dialog is closed, so the answer is armed beforehand;
    // the timer fires inside the dialog's own event loop. The button number is captured by value
    // because this lambda has returned by then.
    const auto answerWith = [](int button) {
        QTimer::singleShot(0, [button] {
            auto* dlg = qobject_cast<frmConfigureNames2*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->cmdButton(button)->click();
        });
    };
    QString description = "Address Labels";
    answerWith(0);
    EXPECT_TRUE(frmConfigureNames2::Edit(label, description, ptLabel, 1));
    // Button 0 is OK and 1 is Cancel.
    answerWith(1);
    EXPECT_FALSE(frmConfigureNames2::Edit(label, description, ptLabel, 1));
    // Neither answer may change the caller's description.
    EXPECT_EQ(description, "Address Labels");
}

} // namespace
