/*
 * Drives the designer's Paragraph and Table Properties dialogs as a user would and checks what
 * reaches the document. Tests that open a dialog register its answer with whenModal() before
 * runTool() opens it; the answer types into boxes found by object name and presses OK or Cancel,
 * and the test then reads the document. Lengths are typed in centimetres, inches or points and
 * stored in twips, 1440 to the inch and 20 to the point. A separate parameterised test, without a
 * window, checks that line spacing survives being written to RTF and read back.
 */
#include "DesignerWindowKit.h"
#include "ParamNames.h"
#include "ParagraphSettings.h"
#include "RtfWriter.h"
#include "ScreenTestKit.h"
#include "TableSettings.h"
#include "TypedNumber.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

std::unique_ptr<QTextDocument> readRtf(const QByteArray& rtf)
{
    auto doc = RichDocument::create();
    RtfReader::read(rtf, *doc);
    return doc;
}

// Written to RTF and read back, as the designer stores and loads it.
std::unique_ptr<QTextDocument> roundTrip(const QTextDocument& doc)
{
    return readRtf(RtfWriter::write(doc));
}

class LineSpacingTest : public ::testing::TestWithParam<LineSpacing> {};

TEST_P(LineSpacingTest, KeepsThroughTheStoredDocument)
{
    auto doc = readRtf(letterRtf(QStringLiteral("Spaced")).toLatin1());
    QTextCursor cursor(doc.get());
    ParagraphSettings settings;
    settings.lineSpacing = GetParam();
    // A left indent of 720 with a first line of -360 is a hanging indent: the first line starts at
    // 360 twips. These settings stand beside the line spacing, so a kind of spacing that disturbed
    // them would show.
    settings.leftIndent = 720;
    settings.firstLine = -360;
    settings.spaceBefore = 240;
    settings.alignment = Qt::AlignJustify;
    ParagraphSettings::apply(cursor, settings);
    // The document read back is a temporary destroyed at the end of this statement, so the
    // settings are held by value and no cursor into it is kept.
    const ParagraphSettings back = ParagraphSettings::read(QTextCursor(roundTrip(*doc)->firstBlock()));
    EXPECT_EQ(back.lineSpacing, GetParam());
    EXPECT_EQ(back.leftIndent, 720);
    EXPECT_EQ(back.firstLine, -360);
    EXPECT_EQ(back.spaceBefore, 240);
    EXPECT_EQ(back.alignment, Qt::AlignJustify);
}

// AtLeast and Exactly carry a height in twips: 300 is 15 points and 360 is 18.
INSTANTIATE_TEST_SUITE_P(Kinds, LineSpacingTest,
                         ::testing::Values(LineSpacing{LineSpacing::Single}, LineSpacing{LineSpacing::OneAndAHalf},
                                           LineSpacing{LineSpacing::Double}, LineSpacing{LineSpacing::AtLeast, 300},
                                           LineSpacing{LineSpacing::Exactly, 360},
                                           LineSpacing{LineSpacing::Multiple, 120}),
                         [](const auto& info) { return caseName("kind", info.index); });

class DesignerFormatDialogsTest : public DesignerWindowTest {
protected:
    // Gives null when the dialog has no line edit of that object name, so the names passed here
    // must match the dialog's.
    static QLineEdit* box(QWidget* dialog, const char* name) { return dialog->findChild<QLineEdit*>(name); }
    static void retype(QWidget* dialog, const char* name, const QString& text)
    {
        // The box is emptied first, so that the new text replaces what the dialog filled in and
        // does not join it.
        box(dialog, name)->clear();
        typeInto(box(dialog, name), text);
    }
    static void selectAll(frmStationeryDesign& window)
    {
        // textCursor() returns a copy, so the selection takes effect only once the cursor is set
        // back.
        QTextCursor all = window.editor()->textCursor();
        all.select(QTextCursor::Document);
        window.editor()->setTextCursor(all);
    }
};

TEST_F(DesignerFormatDialogsTest, ParagraphShowsWhatTheParagraphsShareAndSetsAllOfThemInOneStep)
{
    // The two paragraphs differ in left indent and alignment and share the 120 twips after, so the
    // dialog must leave the first two blank and show 6 points. The 1 passed to openItem() goes
    // with lengths in centimetres.
    auto window = openItem(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\li720\\sa120\\f0 One\\par"
                                          "\\pard\\li1440\\sa120\\qc Two}"),
                           1);
    selectAll(*window);
    whenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Paragraph"));
        EXPECT_EQ(box(dialog, "txtLeftIndent")->text(), QString());          // not shared
        EXPECT_EQ(box(dialog, "txtRightIndent")->text(), QStringLiteral("0"));
        EXPECT_EQ(box(dialog, "txtSpaceAfter")->text(), QStringLiteral("6"));
        EXPECT_EQ(dialog->findChild<QComboBox*>("cboAlignment")->currentText(), QString());
        EXPECT_EQ(dialog->findChild<QComboBox*>("cboLineSpacing")->currentText(), QStringLiteral("Single"));
        EXPECT_FALSE(box(dialog, "txtLineSpacingAt")->isEnabled());
        // 2.54 cm is one inch, hence the 1440 twips expected below.
        typeInto(box(dialog, "txtLeftIndent"), QStringLiteral("2,54"));   // centimetres, comma or point
        dialog->findChild<QComboBox*>("cboAlignment")->setCurrentText(QStringLiteral("Right"));
        dialog->findChild<QComboBox*>("cboLineSpacing")->setCurrentText(QStringLiteral("Exactly"));
        auto* ok = dialog->findChild<QPushButton*>("btnOK");
        EXPECT_FALSE(ok->isEnabled());   // "exactly" needs a height
        // 18 points at 20 twips each give the 360 expected of the stored spacing.
        typeInto(box(dialog, "txtLineSpacingAt"), QStringLiteral("18"));
        ok->click();
    });
    window->runTool("mnuFormat", "btnParagraph");

    QTextDocument& doc = window->session().document();
    for (QTextBlock block = doc.firstBlock(); block.isValid(); block = block.next()) {
        const ParagraphSettings s = ParagraphSettings::read(QTextCursor(block));
        EXPECT_EQ(s.leftIndent, 1440);
        EXPECT_EQ(s.alignment, Qt::AlignRight);
        EXPECT_EQ(s.lineSpacing, (LineSpacing{LineSpacing::Exactly, 360}));
        EXPECT_EQ(s.spaceAfter, 120);
    }
    EXPECT_TRUE(window->session().documentChanged());
    window->refreshBand("mnuEdit");
    EXPECT_EQ(window->tool("mnuEdit", "btnUndo")->text(), QStringLiteral("Undo Formatting"));
    window->runTool("mnuEdit", "btnUndo");
    // One undo must bring back both paragraphs: the first its indent of 720, the last its
    // centring.
    EXPECT_EQ(ParagraphSettings::read(QTextCursor(doc.firstBlock())).leftIndent, 720);
    EXPECT_EQ(ParagraphSettings::read(QTextCursor(doc.lastBlock())).alignment, Qt::AlignHCenter);
}

// A boxed paragraph's spacing is its own: the dialog shows it without the rules' room, and the
// spacing set keeps that room on top, in one step to undo.
TEST_F(DesignerFormatDialogsTest, ParagraphSpacingLeavesTheRulesTheirRoom)
{
    // The first paragraph has a rule 15 twips wide set 170 from the text; the second has none, so
    // the two together show what is added for the box alone.
    auto window = openItem(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\sa120\\box\\brdrs\\brdrw15\\brsp170\\f0 "
                                          "Boxed\\par\\pard\\sa120 Plain}"),
                           1);
    selectAll(*window);
    whenModal([](QWidget* dialog) {
        EXPECT_EQ(box(dialog, "txtSpaceBefore")->text(), QStringLiteral("0"));
        EXPECT_EQ(box(dialog, "txtSpaceAfter")->text(), QStringLiteral("6"));
        retype(dialog, "txtSpaceBefore", QStringLiteral("12"));
        dialog->findChild<QPushButton*>("btnOK")->click();
    });
    window->runTool("mnuFormat", "btnParagraph");

    QTextDocument& doc = window->session().document();
    const int room = 170 + 15;   // the box's space from the text and its width
    const QTextBlock boxed = doc.firstBlock(), plain = boxed.next();
    EXPECT_EQ(ParagraphSettings::read(QTextCursor(boxed)).spaceBefore, 240);
    EXPECT_EQ(ParagraphSettings::read(QTextCursor(plain)).spaceBefore, 240);
    // The block's margin holds the paragraph's own spacing plus the room, which read() leaves out:
    // 240 + 185 = 425 above and 120 + 185 = 305 below. The plain paragraph's margin is the bare
    // 240.
    EXPECT_EQ(RichDocument::twips(boxed.blockFormat().topMargin()), 240 + room);
    EXPECT_EQ(RichDocument::twips(boxed.blockFormat().bottomMargin()), 120 + room);
    EXPECT_EQ(RichDocument::twips(plain.blockFormat().topMargin()), 240);
    window->runTool("mnuEdit", "btnUndo");
    // The spacing before is 0 again, but the margin keeps the 185 twips of room; the plain
    // paragraph goes back to 0.
    EXPECT_EQ(RichDocument::twips(doc.firstBlock().blockFormat().topMargin()), room);
    EXPECT_EQ(RichDocument::twips(doc.lastBlock().blockFormat().topMargin()), 0);
}

TEST_F(DesignerFormatDialogsTest, ParagraphRefusesValuesOutOfRangeAndCancelKeepsAll)
{
    auto window = openItem(letterRtf(QStringLiteral("One")));
    whenModal([this](QWidget* dialog) {
        EXPECT_EQ(box(dialog, "txtLeftIndent")->text(), QStringLiteral("0"));   // inches here
        auto* ok = dialog->findChild<QPushButton*>("btnOK");
        // A number out of range disables OK, while text that is no number, typed further down,
        // leaves OK enabled and is refused on the click.
        retype(dialog, "txtSpaceBefore", QStringLiteral("-1"));
        EXPECT_FALSE(ok->isEnabled());
        retype(dialog, "txtSpaceBefore", QStringLiteral("12"));
        EXPECT_TRUE(ok->isEnabled());
        dialog->findChild<QComboBox*>("cboLineSpacing")->setCurrentText(QStringLiteral("Multiple"));
        typeInto(box(dialog, "txtLineSpacingAt"), QStringLiteral("abc"));
        // Text that is no number is refused by the box's name and the form it takes.
        ok->click();
        EXPECT_EQ(promptStandIn.messages(), QStringList{"At (Spacing) must be a number of lines, such as " + typedNumber("1.5") + "."});
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QPushButton*>("btnCancel")->click();
    });
    window->runTool("mnuFormat", "btnParagraph");
    EXPECT_FALSE(window->session().documentChanged());
    EXPECT_EQ(ParagraphSettings::read(window->editor()->textCursor()).spaceBefore, 0);
}

// Every length box of the Paragraph and Table Properties dialogs refuses text that is no length
// by its name and the form it takes ("2,54 cm" is not 2.54 in, "1 000" pt not 1, "abc" not 0),
// and the document keeps what it had.
TEST_F(DesignerFormatDialogsTest, EveryLengthBoxRefusesTextThatIsNoneByName)
{
    // The message each box must give. The indents are in inches and the spacings in points; the
    // 1.5 is put into the form typedNumber() gives when the messages are compared.
    const std::pair<const char*, const char*> boxes[] = {
        {"txtLeftIndent", "Left (Indents) must be a length in inches, such as 1.5."},
        {"txtRightIndent", "Right (Indents) must be a length in inches, such as 1.5."},
        {"txtFirstLine", "First line (Indents) must be a length in inches, such as 1.5."},
        {"txtSpaceBefore", "Before (Spacing) must be a length in points, such as 12."},
        {"txtSpaceAfter", "After (Spacing) must be a length in points, such as 12."}};
    auto window = openItem(letterRtf(QStringLiteral("One")));
    for (const auto& [name, message] : boxes)
        for (const QString& typed : {QStringLiteral("2,54 cm"), QStringLiteral("1 000"), QStringLiteral("abc"), QStringLiteral("1e3"),
                                     QStringLiteral("1") + QLocale().groupSeparator() + QStringLiteral("000")}) {
            // Clears the messages of the round before, so the list compared below holds just this
            // round's one.
            promptStandIn.calls.clear();
            // name is copied in by an explicit capture because a structured binding cannot be
            // captured through [&] before C++20.
            whenModal([&, name = name](QWidget* dialog) {
                retype(dialog, name, typed);
                auto* ok = dialog->findChild<QPushButton*>("btnOK");
                EXPECT_TRUE(ok->isEnabled()) << name << ' ' << typed.toStdString();
                ok->click();
                EXPECT_TRUE(dialog->isVisible()) << name << ' ' << typed.toStdString();
                dialog->findChild<QPushButton*>("btnCancel")->click();
            });
            window->runTool("mnuFormat", "btnParagraph");
            EXPECT_EQ(promptStandIn.messages(), QStringList{QString::fromUtf8(message).replace("1.5", typedNumber("1.5"))})
                << name << ' ' << typed.toStdString();
            EXPECT_FALSE(window->session().documentChanged());
        }
}

// Two rows of two cells between two plain paragraphs. \cellx gives a cell's right edge, so 2000
// and 4000 make both columns 2000 twips wide.
QString tableRtf()
{
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0 Before\\par"
                          "\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row"
                          "\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl c\\cell d\\cell\\row"
                          "\\pard After\\par}");
}

TEST_F(DesignerFormatDialogsTest, TablePropertiesSetBorderPaddingAndTheCaretsColumn)
{
    auto window = openItem(tableRtf(), 1);
    QTextDocument& doc = window->session().document();
    // A lower-case b occurs just once in the text, in the second cell of the first row, so its
    // index serves as a caret position in the second column.
    const int cellB = doc.toPlainText().indexOf(u'b');
    placeCaret(*window, cellB);
    window->refreshBand("mnuTable");
    EXPECT_TRUE(window->tool("mnuTable", "btnTableProperties")->isEnabled());
    whenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Table Properties"));
        EXPECT_EQ(box(dialog, "txtBorderWidth")->text(), QStringLiteral("0"));
        EXPECT_EQ(box(dialog, "txtCellPadding")->text(), typedNumber("0.19"));   // 108 twips in cm
        EXPECT_EQ(box(dialog, "txtColumnWidth")->text(), typedNumber("3.53"));   // 2000 twips in cm
        retype(dialog, "txtBorderWidth", QStringLiteral("1.5"));
        retype(dialog, "txtCellPadding", QStringLiteral("0,5"));
        retype(dialog, "txtColumnWidth", QStringLiteral("0.1"));
        auto* ok = dialog->findChild<QPushButton*>("btnOK");
        EXPECT_FALSE(ok->isEnabled());   // narrower than a column can be
        retype(dialog, "txtColumnWidth", QStringLiteral("5"));
        ok->click();
    });
    window->runTool("mnuTable", "btnTableProperties");

    // The settings are checked on the stored form read back, so both the dialog and the writer
    // must get them right.
    const QByteArray stored = RtfWriter::write(doc);
    auto back = readRtf(stored);
    QTextCursor inTable(back.get());
    inTable.setPosition(back->toPlainText().indexOf(u'b'));
    ASSERT_NE(inTable.currentTable(), nullptr);
    const TableSettings second = TableSettings::read(*inTable.currentTable(), 1);
    // 1.5 points are 30 twips, 0.5 cm is 283.46 and so 283, and 5 cm is 2834.6 and so 2835.
    EXPECT_EQ(second.borderWidth, 30);
    EXPECT_EQ(second.cellPadding, 283);
    EXPECT_EQ(second.columnWidth, 2835);
    EXPECT_EQ(TableSettings::read(*inTable.currentTable(), 0).columnWidth, 2000);   // the other column kept
    EXPECT_TRUE(stored.contains("\\brdrw30"));

    window->refreshBand("mnuEdit");
    EXPECT_EQ(window->tool("mnuEdit", "btnUndo")->text(), QStringLiteral("Undo Formatting"));
    window->runTool("mnuEdit", "btnUndo");
    // The table is found through the editor's cursor, so the caret is put back in the cell after
    // the undo.
    placeCaret(*window, cellB);
    EXPECT_EQ(TableSettings::read(*window->editor()->textCursor().currentTable(), 1).borderWidth, 0);
}

TEST_F(DesignerFormatDialogsTest, TablePropertiesOutsideATableOpenNothing)
{
    auto window = openItem(tableRtf());
    // Position 0 is in the paragraph "Before", outside the table.
    placeCaret(*window, 0);
    window->refreshBand("mnuTable");
    EXPECT_FALSE(window->tool("mnuTable", "btnTableProperties")->isEnabled());
    window->runTool("mnuTable", "btnTableProperties");   // returns at once: no dialog to answer
    EXPECT_FALSE(window->session().documentChanged());
}

} // namespace
