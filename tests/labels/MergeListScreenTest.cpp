#include "AppContext.h"
#include "CSNFunctions.h"
#include "MergeScreenFixture.h"
#include "ParamNames.h"
#include "ScreenShot.h"
#include "ScreenTestKit.h"
#include "frmMergeList.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {


// Adds the Jones data on top of the base fixture, after the base set-up has run. The tests that
// load a family label setup rely on this to see two labels.
class MergeListScreen : public MergeScreenTest {
protected:
    void SetUp() override
    {
        MergeScreenTest::SetUp();
        addJones();
    }

    // The child is dereferenced without a check, so the name must belong to a QLabel of that
    // screen.
    QString text(QWidget& screen, const char* name) { return screen.findChild<QLabel*>(name)->text(); }

};

// Pairs a mode number held by the context with the entry that the event type box must show for it.
struct ModeCase {
    const char* name;
    long mode;
    const char* shown;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one MergeListScreen already has.
class MergeListModes : public MergeListScreen, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MergeListModes, OpensOnTheMainWindowsMode)
{
    // The mode is set before opening because the screen picks its entry at that point. The party
    // box is visible for 2 and 64, both shown as "Parties", and hidden for 0.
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
    // Marking goes to the database as well as to the counter: lblCount0 stays the total, lblCount1
    // counts the marked rows, and both rows of LabelText get a Print value other than 0.
    screen->SelectAll();
    EXPECT_EQ(text(*screen, "lblCount1"), "2");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM LabelText WHERE Print <> 0").toInt(), 2);
    screen->UnSelectAll();
    EXPECT_EQ(text(*screen, "lblCount1"), "0");
}

TEST_F(MergeListScreen, UndatedPartyEntriesDiffer)
{
    auto labels = open(MergeScreenKind::labels(), "frmLabels");
    // The two screens spell the undated entry differently, "(No Date)" here and "(NoDate)" for
    // envelopes. Code that compares party texts depends on the exact spelling, so the two must not
    // be merged.
    EXPECT_EQ(labels->findChild<QComboBox*>("cboParties")->currentText(), "Wedding - (No Date)");
    labels.reset();
    auto envelopes = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    EXPECT_EQ(envelopes->findChild<QComboBox*>("cboParties")->currentText(), "Wedding - (NoDate)");
}

TEST_F(MergeListScreen, EnvelopePartyWithoutNamesSaysSo)
{
    // No envelope setup is added, so the description box carries the hint instead of a
    // description.
    auto screen = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    EXPECT_EQ(screen->findChild<QPlainTextEdit*>("txtEnvelopeDescription")->toPlainText(),
              "No envelopes exist.  To add an envelope, select the add button on the tool bar.");
    EXPECT_EQ(text(*screen, "lblCount0"), "0");
}

TEST_F(MergeListScreen, LabelModeIsKeptForTheEnvelopeScreen)
{
    auto labels = open(MergeScreenKind::labels(), "frmLabels");
    labels->findChild<QComboBox*>("cboEventTypes")->setCurrentText("Holiday Cards");
    labels->handOver(false);   // as the main window does when the screen is left
    labels.reset();
    auto envelopes = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    EXPECT_EQ(envelopes->findChild<QComboBox*>("cboEventTypes")->currentText(), "Holiday Cards");
}

TEST_F(MergeListScreen, DeleteAsksAndRemovesTheSetup)
{
    addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    // The name is read before the deletion, since the prompt must quote it and the box may no
    // longer show it afterwards.
    const QString name = screen->findChild<QComboBox*>("cboPaperNames")->currentText();
    // The answer must be waiting before Delete is called, because the question is asked and
    // answered inside that call.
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
    // At least two stocks are needed for a change of selection to be possible.
    ASSERT_GT(stocks->count(), 1);
    // Takes a row that is not the current one: row 0 leads to 1, and any other row leads to 0.
    // Selecting the current row again would emit no change signal, and so nothing would be stored.
    const int other = stocks->currentRow() == 0 ? 1 : 0;
    stocks->setCurrentRow(other);
    // Each list item keeps its LabelID under Qt::UserRole, and that id, not the row number, is
    // what the setup stores.
    EXPECT_EQ(db().scalar("SELECT LabelID FROM LabelSetup WHERE LabelSetupID = ?", {qlonglong(setup)}).toLongLong(),
              stocks->item(other)->data(Qt::UserRole).toLongLong());
    const QString height = screen->findChild<QLineEdit*>("txtLabel0")->text();
    // Either unit is accepted, so the check does not hang on the measuring system in use.
    EXPECT_TRUE(height.endsWith(" in.") || height.endsWith(" mm"));
}

TEST_F(MergeListScreen, ExportAsksWhereAndReportsThePath)
{
    addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    const QString path = QDir(dataFolder()).filePath("out.txt");
    promptStandIn.paths.enqueue(path);
    screen->exportLabels();
    // The first prompt is the save dialog and the last is the report. The proposed name has no
    // extension, while the report quotes the path that was returned.
    const auto& dialog = promptStandIn.calls.first();
    EXPECT_EQ(dialog.kind, "saveFile");
    EXPECT_EQ(dialog.file.title, "Export to Tab Delimted File");
    EXPECT_TRUE(dialog.file.fileName.endsWith("/LabelsExported"));
    EXPECT_TRUE(dialog.file.confirmOverwrite);
    EXPECT_EQ(promptStandIn.lastText(),
              "Labels have been exported to a tab delimted file located at : \r\n\r\n" + path);
    EXPECT_TRUE(QFile::exists(path));
}

// A street on two lines is stored with a bare line feed when typed in the Street Address box and
// with CR LF when imported; either way each label stays one line of the file.
TEST_F(MergeListScreen, ExportWritesOneLinePerLabelWhateverBreaksAStreet)
{
    // One street for each kind of break: LF, CR LF and a lone CR.
    const char* const streets[] = {"1 Elm St\nApt 4", "2 Elm St\r\nApt 5", "3 Elm St\rApt 6"};
    for (const char* street : streets) {
        const long household = addHousehold({QString::fromLatin1(street), "Salem", "OR", "97301", QString()});
        invite(party, household, {addMember(household, {0, 0, false, "Mr.", "Bob", "", "Jones", ""})});
    }
    addLabelSetup(party, kFamilyLabels | lcIncludeAddress);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    const QString path = QDir(dataFolder()).filePath("streets.txt");
    promptStandIn.paths.enqueue(path);
    screen->exportLabels();
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(out.readAll());
    // Splitting at CR LF gives one part more than there are lines when the file ends with a break.
    // That last part must be empty and is taken off before counting.
    QStringList lines = written.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.takeLast(), QString());   // the last line's own end
    EXPECT_EQ(lines.size(), 5) << written.toStdString();   // the Smiths, Bob Jones of 1 Elm and the three others
    for (const QString& line : lines) {
        // CR LF pairs are gone after the split, so any break character still found lies inside a
        // label and would cut its line in two for a reader of the file.
        EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\r') || line.contains(QChar::LineSeparator)) << line.toStdString();
    }
    // The break within a street becomes a tab: "1 Elm St\nApt 4" turns into "1 Elm St", tab, "Apt
    // 4", tab. Exactly one line may contain each of these.
    for (const char* apartment : {"1 Elm St\tApt 4\t", "2 Elm St\tApt 5\t", "3 Elm St\tApt 6\t"})
        EXPECT_EQ(lines.filter(QString::fromLatin1(apartment)).size(), 1) << apartment;
}

TEST_F(MergeListScreen, ExportToMissingFolderReportsTheError)
{
    addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    // The folder in this path is never created, so the file cannot be opened. The failure must
    // reach the user as a message with an error number.
    promptStandIn.paths.enqueue(QDir(dataFolder()).filePath("missing/out.txt"));
    screen->exportLabels();
    EXPECT_TRUE(promptStandIn.lastText().startsWith("An error has occurred: "));
    EXPECT_TRUE(promptStandIn.lastText().contains("\r\nError Number: "));
}

// The envelope screen preselects the last entry in list order that matches the party last
// chosen (by its text) or the main window's party (by its id); the label screen the id alone.
TEST_F(MergeListScreen, PreselectionTakesTheLastMatchInListOrder)
{
    const long later = addParty("Zoo Party");
    // With textFirst set, the stored text names Wedding, the first entry, and the id names Zoo
    // Party; otherwise the two are swapped. The envelope screen must end on Zoo Party both times,
    // which shows that position in the list decides and not the kind of match.
    struct Case { const char* form; bool textFirst; const char* chosen; };
    const Case cases[] = {
        {"frmEnvelopes", true, "Zoo Party"},    // the text matches the first entry, the id the later one
        {"frmEnvelopes", false, "Zoo Party"},   // the id matches the first entry, the text the later one
        {"frmLabels", false, "Wedding"},        // the label screen follows the id only
    };
    for (const Case& c : cases) {
        context().setEventID(c.textFirst ? later : party);
        context().setCurrentParty(c.textFirst ? "Wedding - (NoDate)" : "Zoo Party - (NoDate)");
        const bool labels = QLatin1String(c.form) == QLatin1String("frmLabels");
        auto screen = open(labels ? MergeScreenKind::labels() : MergeScreenKind::envelopes(), c.form);
        auto* parties = screen->findChild<QComboBox*>("cboParties");
        // The expected results hold only if Wedding stands before Zoo Party, so the order is
        // confirmed first.
        ASSERT_EQ(parties->count(), 2);
        ASSERT_TRUE(parties->itemText(0).startsWith("Wedding"));
        EXPECT_TRUE(parties->currentText().startsWith(QLatin1String(c.chosen))) << c.form << " " << c.textFirst;
    }
}

// A fresh home has no documents folder: the export makes it and offers LabelsExported there.
TEST_F(MergeListScreen, ExportOnAFreshHomeMakesTheDocumentsFolder)
{
    // qgetenv returns a null array for a variable that is not set. This lets the end of the test
    // tell "not set" from "set but empty" when it restores the environment.
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    const QString freshHome = QDir(dataFolder()).filePath("home");
    QDir().mkpath(freshHome);
    // On Linux Qt finds the documents folder through HOME and the user directory settings under
    // XDG_CONFIG_HOME. Redirecting one and clearing the other keeps the real user's folders out of
    // the test.
    qputenv("HOME", QFile::encodeName(freshHome));
    qunsetenv("XDG_CONFIG_HOME");
    addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    const QString documents = QDir(freshHome).filePath("Documents");
    EXPECT_FALSE(QDir(documents).exists());
    // The path lies in a folder that does not exist yet, so the export can succeed only if the
    // click creates it.
    promptStandIn.paths.enqueue(QDir(documents).filePath("LabelsExported.txt"));
    auto* link = screen->findChild<QPushButton*>("lblExport");
    ASSERT_TRUE(link->isEnabled());
    QTest::mouseClick(link, Qt::LeftButton);
    // The environment is restored straight after the click, ahead of the assertions below, which
    // leave the test on failure and would otherwise pass the changed values on to later tests.
    qputenv("HOME", home);
    if (config.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", config);
    ASSERT_FALSE(promptStandIn.calls.isEmpty());
    EXPECT_EQ(promptStandIn.calls.first().file.fileName, QDir(documents).filePath("LabelsExported"));
    EXPECT_EQ(promptStandIn.lastText(), "Labels have been exported to a tab delimted file located at : \r\n\r\n" +
                                            QDir(documents).filePath("LabelsExported.txt"));
    QFile out(QDir(documents).filePath("LabelsExported.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().count("\r\n"), 2);   // one line per label of the setup
}

// Nothing to export: no setup, or a setup without labels, leaves the link off and writes nothing.
TEST_F(MergeListScreen, ExportLinkIsOffWithNothingToExport)
{
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    auto* link = screen->findChild<QPushButton*>("lblExport");
    EXPECT_EQ(screen->setupId(), 0);
    EXPECT_FALSE(link->isEnabled());
    // It looks off as well: drawn in the disabled text colour, with none of the link colour.
    const auto drawsIn = [](QWidget* w, const QColor& colour) {
        // RGB32 pixels read back as fully opaque, as does rgb() of an opaque colour, so the two
        // compare exactly. A single matching pixel is enough, because blended glyph edges have
        // other values.
        const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour.rgb()) return true;
        return false;
    };
    // The colours are looked up by explicit group, Active and Disabled, so they do not depend on
    // the state the link is in.
    EXPECT_FALSE(drawsIn(link, link->palette().color(QPalette::Active, QPalette::Link)));
    EXPECT_TRUE(drawsIn(link, link->palette().color(QPalette::Disabled, QPalette::ButtonText)));
    // A click on a disabled button must open no prompt at all, not even the save dialog.
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_TRUE(promptStandIn.calls.isEmpty());

    const long setup = addLabelSetup(party, kFamilyLabels);
    auto loaded = open(MergeScreenKind::labels(), "frmLabels");
    EXPECT_TRUE(loaded->findChild<QPushButton*>("lblExport")->isEnabled());
    EXPECT_TRUE(drawsIn(loaded->findChild<QPushButton*>("lblExport"), link->palette().color(QPalette::Active, QPalette::Link)));
    loaded.reset();
    // Emptying these two tables for the party takes away its labels but leaves the LabelSetup row.
    // The screen therefore still finds the setup, shows a count of 0 and must keep the link off. A
    // table name cannot be a bound value, so it is put into the text from the fixed list.
    for (const char* table : {"Invitees", "PartyDetails"})
        db().execute(QStringLiteral("DELETE FROM %1 WHERE PartyID = ?").arg(QLatin1String(table)), {qlonglong(party)});
    auto empty = open(MergeScreenKind::labels(), "frmLabels");
    EXPECT_EQ(empty->setupId(), setup);
    EXPECT_EQ(text(*empty, "lblCount0"), "0");
    EXPECT_FALSE(empty->findChild<QPushButton*>("lblExport")->isEnabled());
    QTest::mouseClick(empty->findChild<QPushButton*>("lblExport"), Qt::LeftButton);
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

// Both screens carry their title on a band in the active title colours; the envelope screen's
// description and Edit stand in the "Envelope Setup" frame. Checked at both widths.
TEST_F(MergeListScreen, TitleBandAndEnvelopeSetupFrameAtBothWidths)
{
    addLabelSetup(party, kFamilyLabels);
    for (const char* form : {"frmLabels", "frmEnvelopes"}) {
        const bool labels = QLatin1String(form) == QLatin1String("frmLabels");
        auto screen = open(labels ? MergeScreenKind::labels() : MergeScreenKind::envelopes(), form);
        QWidget* band = screen->findChild<QWidget*>("vseTitle");
        ASSERT_NE(band, nullptr) << form;
        const QColor title = screen->palette().color(QPalette::Active, QPalette::Highlight);
        for (const int width : kScreenWidths) {
            const QImage shot = screenShot(screen.get(), width, QLatin1String(form));
            // The place is measured after the picture is taken, once for each width, since the
            // layout changes with the width.
            const QRect place = placeIn(screen.get(), band);
            // The band must cover more than nine tenths of the screen: for a width of 1000, more
            // than 900 pixels.
            EXPECT_GT(place.width(), width * 9 / 10) << form << width;
            // Two pixels in from the corner the sample shows the band's fill rather than its
            // outermost edge, and stays away from the heading text.
            EXPECT_EQ(QColor(shot.pixel(place.left() + 2, place.top() + 2)), title) << form << width;
            EXPECT_TRUE(place.contains(placeIn(screen.get(), screen->findChild<QLabel*>("lblHeader")))) << form << width;
            EXPECT_EQ(screen->findChild<QLabel*>("lblHeader")->text(), labels ? "Labels for:" : "Print Envelopes for:");
            // The remaining checks concern the setup frame, which is looked for on the envelope
            // screen only.
            if (labels) continue;
            auto* frame = screen->findChild<QGroupBox*>("vseFormat0");
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->title(), "Envelope Setup");
            const QRect box = placeIn(screen.get(), frame);
            EXPECT_TRUE(box.contains(placeIn(screen.get(), screen->findChild<QPlainTextEdit*>("txtEnvelopeDescription"))));
            EXPECT_TRUE(box.contains(placeIn(screen.get(), screen->findChild<QPushButton*>("cmdSetup"))));
        }
    }
}

} // namespace
