/*
 * Drives the formatting controls of the label and envelope screens and compares three places: the
 * widgets, the look of the grid cells and the stored setup row. Tests write stored values first,
 * open the screen, then act through real mouse, key and focus events, with font and colour dialogs
 * answered from queues. Fonts and colours are stored at once, while check boxes, justification and
 * the return address stay pending until focus leaves, commitPending runs, another setup loads or
 * the screen closes. The last fixture compares row heights with one line of the shown font.
 */
#include "CSNFunctions.h"
#include "GridLook.h"
#include "MergeScreenFixture.h"
#include "ParamNames.h"
#include "RecordGridModel.h"
#include "ScreenTestKit.h"
#include "StoredColour.h"
#include "frmMergeList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The address gives the labels more than one line, which the row height tests rely on.
const long kFamilyWithAddress = lcLabelPerFamily | lcFormalNames | lcFirstNames | lcLastNames | lcIncludeAddress;

// The label and envelope screens over one party with two households and one setup of each.
class MergeFormatScreen : public MergeScreenTest {
protected:
    // Both setups exist before a screen opens, so a test may open either screen.
    void SetUp() override
    {
        MergeScreenTest::SetUp();
        addJones();
        label = addLabelSetup(party, kFamilyWithAddress);
        envelope = addEnvelopeSetup(party, kFamilyWithAddress);
    }
    // The screen goes first: closing it stores pending edits, and that needs the base fixture's
    // database.
    void TearDown() override
    {
        screen.reset();
        MergeScreenTest::TearDown();
    }

    // Asks the open screen, so this and the helpers built on it need open to have been called.
    bool labels() const { return screen->formName() == "frmLabels"; }
    // The new screen is built before an old one is destroyed. A test that reopens to read back
    // stored values therefore resets the old screen first, so that its pending edits are written
    // before the new one loads.
    void open(bool labelScreen)
    {
        screen = labelScreen ? std::make_unique<frmMergeList>("frmLabels", MergeScreenKind::labels())
                             : std::make_unique<frmMergeList>("frmEnvelopes", MergeScreenKind::envelopes());
        screen->resize(1000, 700);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        // Focus changes reach the widgets of an active window, and storing on leave depends on
        // them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }
    // Uses EXPECT because a function that returns a value cannot hold an ASSERT; the missing name
    // is logged before the caller uses the pointer.
    template <class W> W* child(const QString& name)
    {
        W* w = screen->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString box(const QString& name) { return child<QLineEdit>(name)->text(); }
    // The label screen has one font button without a number. The envelope screen numbers them, 0
    // for the contents and 1 for the return address; the colour buttons follow the same pattern.
    QString fontsButton(int which = 0) { return labels() ? QStringLiteral("cmdFonts") : "cmdFonts" + QString::number(which); }
    QString colourButton(int which = 0) { return labels() ? QStringLiteral("cmdColor") : "cmdColor" + QString::number(which); }
    QString swatch() { return labels() ? QStringLiteral("txtFont4") : QStringLiteral("txtFont3"); }
    void click(const QString& name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    // A check box or option is clicked on its indicator, as a user does.
    void tick(const QString& name)
    {
        auto* b = child<QAbstractButton>(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Moves the focus to an unrelated box, so the control being edited loses it and stores its
    // value.
    void leave() { child<QComboBox>("cboEventTypes")->setFocus(); }

    RecordGridModel& rows() { return *qobject_cast<RecordGridModel*>(child<QTableView>("vsfContents")->model()); }
    // The column is looked up by name, so the tests do not depend on the order of the columns.
    QVariant textCell(int row, int role) { return rows().index(row, rows().columnIndex("Label")).data(role); }
    // Reads by the id from SetUp, not by the setup on display, so it still returns the first setup
    // after the screen has moved to another one.
    QSqlRecord setupRow()
    {
        return labels() ? *db().selectOne("SELECT * FROM LabelSetup WHERE LabelSetupID = ?", {qlonglong(label)})
                        : *db().selectOne("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?", {qlonglong(envelope)});
    }
    // Changes both tables, whichever screen is under test, so the columns must exist in both. Call
    // it before open, as the screen reads these values when it loads.
    void setStored(const QString& assignments)
    {
        db().execute("UPDATE LabelSetup SET " + assignments);
        db().execute("UPDATE EnvelopeSetup SET " + assignments);
    }

    long label = 0, envelope = 0;
    std::unique_ptr<frmMergeList> screen;
};

// Each behaviour holds on both screens.
class BothScreens : public MergeFormatScreen, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        MergeFormatScreen::SetUp();
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, BothScreens, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "labels" : "envelopes"); });

TEST_P(BothScreens, TheLoadShowsTheStoredFontAndStylesTheGrid)
{
    // 255 has just the low byte set, which is red in this colour format.
    setStored("FontName = 'Liberation Serif', FontSize = 10.5, FontBold = 1, FontItalic = 1, FontColor = 255, "
              "ContentJustification = 1");
    open(GetParam());
    EXPECT_EQ(box("txtFont0"), "Liberation Serif");
    EXPECT_EQ(box("txtFont1"), "Bold Italic");
    // The size is shown in the current locale, so a decimal comma would read "10,5".
    EXPECT_EQ(box("txtFont2"), QLocale().toString(10.5));
    EXPECT_EQ(child<QLineEdit>(swatch())->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_TRUE(child<QRadioButton>("optJust1")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkGridSettings0")->isChecked());
    // One row for each of the two households of the fixture.
    ASSERT_EQ(rows().recordCount(), 2);
    for (int row : {0, 1}) {
        const QFont font = textCell(row, Qt::FontRole).value<QFont>();
        EXPECT_EQ(font.family(), "Liberation Serif");
        EXPECT_EQ(font.pointSizeF(), 10.5);
        EXPECT_TRUE(font.bold() && font.italic());
        EXPECT_EQ(textCell(row, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_EQ(textCell(row, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
}

TEST_P(BothScreens, AGridWithoutTheSetupsLookShowsItsOwn)
{
    setStored("ApplySettingsToGrid = 0, FontColor = 255");
    open(GetParam());
    EXPECT_FALSE(child<QCheckBox>("chkGridSettings0")->isChecked());
    // An invalid value means the model offers no font of its own, and the view falls back to the
    // grid's.
    EXPECT_FALSE(textCell(0, Qt::FontRole).isValid());
    EXPECT_FALSE(textCell(0, Qt::ForegroundRole).isValid());
}

TEST_P(BothScreens, TheFontButtonStoresTheChosenFontAndRestylesTheGrid)
{
    open(GetParam());
    QFont chosen(QStringLiteral("Liberation Mono"));
    chosen.setPointSizeF(14);
    chosen.setBold(true);
    // Queued before the click, because the click opens the dialog and takes its answer from here.
    promptStandIn.fonts.enqueue(chosen);
    click(fontsButton());
    const QSqlRecord row = setupRow();
    EXPECT_EQ(row.value("FontName").toString(), "Liberation Mono");
    EXPECT_EQ(row.value("FontSize").toDouble(), 14);
    EXPECT_EQ(row.value("FontBold").toInt(), 1);
    EXPECT_EQ(row.value("FontItalic").toInt(), 0);
    EXPECT_EQ(box("txtFont0"), "Liberation Mono");
    EXPECT_EQ(box("txtFont1"), "Bold");
    EXPECT_EQ(box("txtFont2"), "14");
    EXPECT_EQ(textCell(1, Qt::FontRole).value<QFont>().family(), "Liberation Mono");
}

// An empty name and size 0 show as Arial 8. With no font queued the dialog counts as cancelled,
// yet the shown defaults are written in place of the empty values, while the italic flag survives.
TEST_P(BothScreens, ACancelledFontDialogStoresTheShownFont)
{
    setStored("FontName = '', FontSize = 0, FontItalic = 1");
    open(GetParam());
    EXPECT_EQ(box("txtFont0"), "Arial");
    EXPECT_EQ(box("txtFont2"), "8");
    click(fontsButton());
    ASSERT_EQ(promptStandIn.fontDialogsOpened.size(), 1);
    EXPECT_EQ(promptStandIn.fontDialogsOpened.first().pointSizeF(), 8);
    EXPECT_TRUE(promptStandIn.fontDialogsOpened.first().italic());
    const QSqlRecord row = setupRow();
    EXPECT_EQ(row.value("FontName").toString(), "Arial");
    EXPECT_EQ(row.value("FontSize").toDouble(), 8);
    EXPECT_EQ(row.value("FontItalic").toInt(), 1);
}

TEST_P(BothScreens, TheColourButtonStoresTheColourAndACancelKeepsIt)
{
    // 16711680 is 0xFF0000; blue sits in the high byte, so the dialog must open on blue. The first
    // click has no colour queued and acts as a cancel.
    setStored("FontColor = 16711680");
    open(GetParam());
    click(colourButton());
    EXPECT_EQ(promptStandIn.colourDialogsOpened.last(), QColor(Qt::blue));
    EXPECT_EQ(setupRow().value("FontColor").toInt(), 16711680);
    promptStandIn.colours.enqueue(QColor(Qt::red));
    click(colourButton());
    EXPECT_EQ(setupRow().value("FontColor").toInt(), 255);
    EXPECT_EQ(child<QLineEdit>(swatch())->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(textCell(0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

TEST_P(BothScreens, CentredRestylesAtOnceAndIsStoredWhenLeft)
{
    open(GetParam());
    tick("optJust1");
    EXPECT_EQ(textCell(0, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_EQ(setupRow().value("ContentJustification").toInt(), 0);   // a click stores nothing
    leave();
    EXPECT_EQ(setupRow().value("ContentJustification").toInt(), 1);
    // Going back to the left shows that the grid is given an explicit alignment, not just cleared.
    tick("optJust0");
    EXPECT_EQ(textCell(1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
}

TEST_P(BothScreens, AJustificationStillFocusedIsStoredBeforePrintOrClose)
{
    open(GetParam());
    tick("optJust1");
    // The focus must still be on the option; had it moved, the value would already be stored and
    // commitPending would prove nothing.
    ASSERT_TRUE(child<QRadioButton>("optJust1")->hasFocus());
    EXPECT_TRUE(screen->commitPending());
    EXPECT_EQ(setupRow().value("ContentJustification").toInt(), 1);
}

TEST_P(BothScreens, WithoutRowsAJustificationClickRestylesNothingButIsStored)
{
    // Without details no label rows are generated, which the assertion on the record count
    // confirms.
    db().execute("DELETE FROM PartyDetails");
    open(GetParam());
    ASSERT_EQ(rows().recordCount(), 0);
    tick("optJust1");
    // With no rows the column's look is left unset, though the choice itself is still pending and
    // gets stored.
    EXPECT_FALSE(rows().columnLook("Label").alignment.has_value());
    leave();
    EXPECT_EQ(setupRow().value("ContentJustification").toInt(), 1);
}

TEST_P(BothScreens, UntickingTheGridLookByMouseClearsItAndIsStoredWhenLeft)
{
    open(GetParam());
    ASSERT_TRUE(textCell(0, Qt::FontRole).isValid());
    tick("chkGridSettings0");
    EXPECT_FALSE(textCell(0, Qt::FontRole).isValid());
    // The grid has already changed, but the stored flag keeps its old 1 until the box loses focus.
    EXPECT_EQ(setupRow().value("ApplySettingsToGrid").toInt(), 1);
    leave();
    EXPECT_EQ(setupRow().value("ApplySettingsToGrid").toInt(), 0);
    tick("chkGridSettings0");
    EXPECT_TRUE(textCell(0, Qt::FontRole).isValid());
}

// The keyboard changes the box without the mouse handling that restyles the grid, so the rows keep
// their look while the new value is still stored on leaving.
TEST_P(BothScreens, TheSpaceBarTicksWithoutRestylingAndIsStillStored)
{
    open(GetParam());
    auto* apply = child<QCheckBox>("chkGridSettings0");
    apply->setFocus();
    QTest::keyClick(apply, Qt::Key_Space);
    EXPECT_FALSE(apply->isChecked());
    EXPECT_TRUE(textCell(0, Qt::FontRole).isValid());   // still styled
    leave();
    EXPECT_EQ(setupRow().value("ApplySettingsToGrid").toInt(), 0);
}

TEST_P(BothScreens, AnotherSetupChosenStoresThePendingChoiceOnTheOneShownBefore)
{
    // A second setup of another type for the same party, with ViewOneLine left at its default.
    const long second = long(
        GetParam() ? db().insert("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (?, 2)", {qlonglong(party)})
                   : db().insert("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (?, 2)", {qlonglong(party)}));
    open(GetParam());
    tick("chkGridSettings1");
    // A name chosen in code: no focus moves, the load itself stores what is pending.
    child<QComboBox>("cboPaperNames")->setCurrentIndex(1);
    ASSERT_EQ(screen->setupId(), second);
    // Reads the first setup, although the screen now shows the second: the pending tick must land
    // on the setup it was made on.
    EXPECT_EQ(setupRow().value("ViewOneLine").toInt(), 1);
    EXPECT_FALSE(child<QCheckBox>("chkGridSettings1")->isChecked());   // the second setup's own
    child<QComboBox>("cboPaperNames")->setCurrentIndex(0);
    // Coming back loads the tick from the first setup's stored value.
    EXPECT_TRUE(child<QCheckBox>("chkGridSettings1")->isChecked());
}

// The flags are 0 or 1, since the test computes their opposites as 1 minus the flag and uses them
// as array indexes.
struct FontStyleCase {
    const char* name;
    int bold, italic;
    const char* word;
};

class EnvelopeStyles : public MergeFormatScreen, public ::testing::WithParamInterface<FontStyleCase> {};

TEST_P(EnvelopeStyles, EachFontShowsTheWordOfItsOwnFlags)
{
    const FontStyleCase& c = GetParam();
    // The return font takes the opposite flags, so each box must follow its own.
    db().execute("UPDATE EnvelopeSetup SET FontBold = ?, FontItalic = ?, ReturnFontBold = ?, ReturnFontItalic = ?",
                 {c.bold, c.italic, 1 - c.bold, 1 - c.italic});
    open(false);
    EXPECT_EQ(box("txtFont1"), c.word);
    // Indexed by the content font's flags. For bold 1 and italic 0 the return font gets 0 and 1,
    // and opposite[1][0] is "Italic".
    const char* opposite[2][2] = {{"Bold Italic", "Bold"}, {"Italic", "Regular"}};
    EXPECT_EQ(box("txtReturnFont1"), opposite[c.bold][c.italic]);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnvelopeStyles,
                         ::testing::Values(FontStyleCase{"neither", 0, 0, "Regular"},
                                           FontStyleCase{"bold only", 1, 0, "Bold"},
                                           FontStyleCase{"italic only", 0, 1, "Italic"},
                                           FontStyleCase{"both", 1, 1, "Bold Italic"}),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

TEST_F(MergeFormatScreen, AReturnAddressTypedWithLeadingBlanksAndThreeLinesComesBackUnchanged)
{
    open(false);
    auto* address = child<QPlainTextEdit>("txtReturn");
    address->setFocus();
    QTest::keyClicks(address, "   The Smiths");
    QTest::keyClick(address, Qt::Key_Return);
    QTest::keyClicks(address, "12 Oak St");
    QTest::keyClick(address, Qt::Key_Return);
    QTest::keyClicks(address, "Springfield, IL  ");
    leave();
    // Line breaks are stored as carriage return and line feed, while the text box uses a bare line
    // feed. Blanks at both ends must survive the way there and back.
    EXPECT_EQ(setupRow().value("ReturnAddress").toString(), "   The Smiths\r\n12 Oak St\r\nSpringfield, IL  ");
    screen.reset();
    open(false);
    EXPECT_EQ(child<QPlainTextEdit>("txtReturn")->toPlainText(), "   The Smiths\n12 Oak St\nSpringfield, IL  ");
}

TEST_F(MergeFormatScreen, AReturnAddressStillBeingTypedIsStoredBeforePrintOrClose)
{
    open(false);
    auto* address = child<QPlainTextEdit>("txtReturn");
    address->setFocus();
    // The focus stays in the box, so commitPending is the one thing here that can store the text.
    QTest::keyClicks(address, "Home");
    EXPECT_TRUE(screen->commitPending());
    EXPECT_EQ(setupRow().value("ReturnAddress").toString(), "Home");
}

TEST_F(MergeFormatScreen, ClosingTheScreenStoresTheReturnAddressBeingTyped)
{
    open(false);
    auto* address = child<QPlainTextEdit>("txtReturn");
    address->setFocus();
    QTest::keyClicks(address, "Home");
    // Destroying the screen without leaving the box first must still write the typed text.
    screen.reset();
    EXPECT_EQ(db().scalar("SELECT ReturnAddress FROM EnvelopeSetup").toString(), "Home");
}

TEST_F(MergeFormatScreen, ThePartyWithoutSetupsShowsNoReturnAddressAndStoresNothing)
{
    db().execute("UPDATE EnvelopeSetup SET ReturnAddress = 'Old'");
    const long other = addParty("Picnic");
    open(false);
    ASSERT_EQ(child<QPlainTextEdit>("txtReturn")->toPlainText(), "Old");
    auto* parties = child<QComboBox>("cboParties");
    // Choosing a party without an envelope setup must empty the box.
    parties->setCurrentIndex(parties->findData(qlonglong(other)));
    EXPECT_TRUE(child<QPlainTextEdit>("txtReturn")->toPlainText().isEmpty());
    // There is no setup to write to, so this must succeed without storing the emptied box over the
    // first party's "Old".
    EXPECT_TRUE(screen->commitPending());
    EXPECT_EQ(setupRow().value("ReturnAddress").toString(), "Old");
}

TEST_F(MergeFormatScreen, ANewReturnFontRestylesTheReturnAddressAndLeavesTheGridAlone)
{
    db().execute("UPDATE EnvelopeSetup SET ReturnFontColor = 255");
    open(false);
    EXPECT_EQ(child<QPlainTextEdit>("txtReturn")->palette().color(QPalette::Text), QColor(Qt::red));
    // Taken before the return font changes, to be compared with the grid's font afterwards.
    const QFont gridFont = textCell(0, Qt::FontRole).value<QFont>();
    QFont chosen(QStringLiteral("Liberation Serif"), 16);
    chosen.setItalic(true);
    promptStandIn.fonts.enqueue(chosen);
    click("cmdFonts1");
    const QSqlRecord row = setupRow();
    EXPECT_EQ(row.value("ReturnFontName").toString(), "Liberation Serif");
    EXPECT_EQ(row.value("ReturnFontItalic").toInt(), 1);
    EXPECT_EQ(box("txtReturnFont1"), "Italic");
    const QFont shown = child<QPlainTextEdit>("txtReturn")->font();
    EXPECT_EQ(shown.family(), "Liberation Serif");
    EXPECT_EQ(shown.pointSizeF(), 16);
    EXPECT_TRUE(shown.italic());
    EXPECT_EQ(textCell(0, Qt::FontRole).value<QFont>(), gridFont);
    promptStandIn.colours.enqueue(QColor(Qt::blue));
    click("cmdColor1");
    EXPECT_EQ(setupRow().value("ReturnFontColor").toInt(), 0xff0000);
    EXPECT_EQ(child<QPlainTextEdit>("txtReturn")->palette().color(QPalette::Text), QColor(Qt::blue));
    // The two colours have separate columns; choosing the return colour must leave the content
    // colour at 0.
    EXPECT_EQ(setupRow().value("FontColor").toInt(), 0);
}

} // namespace

namespace {

// Compares the grid's row heights with a height worked out from the font that the cells report, so
// the checks hold whatever font the machine supplies.
class RowHeights : public MergeFormatScreen, public ::testing::WithParamInterface<bool> {
protected:
    QTableView* grid() { return child<QTableView>("vsfContents"); }
    // One line of the font plus 40 twips, which are 2 points, converted to pixels for this grid.
    int oneLine(const QFont& font) { return QFontMetrics(font).height() + GridLook::twipsToPixels(*grid(), 40); }
    // Valid while the setup's look is applied; with the look off, the cell reports no font.
    QFont gridFont() { return textCell(0, Qt::FontRole).value<QFont>(); }
};

INSTANTIATE_TEST_SUITE_P(Screens, RowHeights, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "labels" : "envelopes"); });

TEST_P(RowHeights, FirstLineOnlyMakesEveryRowOneLineHighAndShowsItsTop)
{
    open(GetParam());
    ASSERT_GT(rows().value(0, "Label").toString().count("\r\n"), 0);   // labels of several lines
    // The full height is kept so that unticking the box can be shown to restore it exactly.
    const int whole = grid()->rowHeight(0);
    EXPECT_GT(whole, oneLine(gridFont()));
    tick("chkGridSettings1");
    for (int row : {0, 1}) EXPECT_EQ(grid()->rowHeight(row), oneLine(gridFont()));
    // Masks out the horizontal bits. A row cut to one line must align to the top, or the middle of
    // a longer label would show instead of its first line.
    EXPECT_EQ(textCell(0, Qt::TextAlignmentRole).toInt() & Qt::AlignVertical_Mask, int(Qt::AlignTop));
    tick("chkGridSettings1");
    EXPECT_EQ(grid()->rowHeight(0), whole);
}

TEST_P(RowHeights, ALoadSizesTheRowsByTheStoredChoiceInTheSetupsFont)
{
    setStored("ViewOneLine = 1, FontName = 'Liberation Serif', FontSize = 20");
    open(GetParam());
    EXPECT_TRUE(child<QCheckBox>("chkGridSettings1")->isChecked());
    EXPECT_EQ(gridFont().pointSizeF(), 20);
    EXPECT_EQ(grid()->rowHeight(1), oneLine(gridFont()));
}

TEST_P(RowHeights, ANewFontSizesTheRowsInTheNewFont)
{
    setStored("ViewOneLine = 1");
    open(GetParam());
    QFont chosen(QStringLiteral("Liberation Serif"));
    // Far larger than the fixture's font, so rows still sized for the old font would not match.
    chosen.setPointSizeF(28);
    promptStandIn.fonts.enqueue(chosen);
    click(fontsButton());
    EXPECT_EQ(gridFont().pointSizeF(), 28);
    EXPECT_EQ(grid()->rowHeight(0), oneLine(gridFont()));
}

TEST_P(RowHeights, OnlyTheEnvelopeScreenSizesRowsAgainAfterTheGridLookBox)
{
    open(GetParam());
    // Three pixels is a height that sizing by a font would not give. The label screen must leave
    // it alone, while the envelope screen must measure the rows again and make them higher than
    // one line of the grid's font.
    grid()->setRowHeight(0, 3);
    tick("chkGridSettings0");   // the rows now show the grid's own font
    if (GetParam()) EXPECT_EQ(grid()->rowHeight(0), 3);
    else EXPECT_GT(grid()->rowHeight(0), QFontMetrics(grid()->font()).height());
}

} // namespace

namespace {

TEST_P(RowHeights, ConfigureNamesKeepsTheLookOfTheRegeneratedRows)
{
    setStored("ViewOneLine = 1, FontName = 'Liberation Serif', FontSize = 20");
    open(GetParam());
    // Marks the stored rows, so that rows written afresh can be told from ones left in place.
    db().execute(GetParam() ? "UPDATE LabelText SET Label = 'edited'" : "UPDATE EnvelopeText SET Label = 'edited'");
    bool confirmed = false;
    // Set before the click that opens the dialog. The flag can be captured by reference because it
    // lives until the end of the test, and it shows that the dialog really came up.
    whenModal([&confirmed](QWidget* dialog) {
        confirmed = true;
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmdButton(0)"), Qt::LeftButton);
    });
    click("cmdConfigure");
    ASSERT_TRUE(confirmed);
    ASSERT_EQ(rows().recordCount(), 2);
    // The rows were written afresh.
    EXPECT_EQ(db().scalar(GetParam() ? "SELECT COUNT(*) FROM LabelText WHERE Label = 'edited'"
                                     : "SELECT COUNT(*) FROM EnvelopeText WHERE Label = 'edited'")
                  .toInt(),
              0);
    // The regenerated rows must get both the setup's font and the one-line height again, without
    // the screen being reopened.
    EXPECT_EQ(gridFont().pointSizeF(), 20);
    for (int row : {0, 1}) EXPECT_EQ(grid()->rowHeight(row), oneLine(gridFont()));
}

} // namespace
