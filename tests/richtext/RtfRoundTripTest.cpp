/*
 * Checks that a rich text document keeps its content when it is written as RTF and read back. A
 * table pairs feature names with check functions, and a parameterised suite runs each check twice:
 * on the document as built, then on that document after a round trip. Other tests build small
 * documents by cursor or from HTML and compare the bytes of a second write with those of the
 * first. The byte comparisons show whether the reader recovers what the writer needs, and checks
 * on text, block counts or table structure cover what equal bytes alone would not prove.
 */
#include "DocumentFiles.h"
#include "FeatureDocument.h"
#include "MergeFields.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The same check runs against a built document and one that was read back, so it may rely only on
// document content, not on how the document came about.
struct Feature {
    const char* name;
    std::function<void(const QTextDocument&)> check;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Feature. Without it a failing parameter could not be shown by its name.
void PrintTo(const Feature& f, std::ostream* os) { *os << f.name; }

const Feature kFeatures[] = {
    {"Bold", [](const QTextDocument& d) { EXPECT_EQ(formatOfText(d, "Bold").fontWeight(), QFont::Bold); }},
    {"Italic", [](const QTextDocument& d) { EXPECT_TRUE(formatOfText(d, "Italic").fontItalic()); }},
    {"Underline", [](const QTextDocument& d) { EXPECT_TRUE(formatOfText(d, "Underlined").fontUnderline()); }},
    {"Strike", [](const QTextDocument& d) { EXPECT_TRUE(formatOfText(d, "Struck").fontStrikeOut()); }},
    {"Colour",
     [](const QTextDocument& d) { EXPECT_EQ(formatOfText(d, "Red").foreground().color(), QColor(200, 10, 20)); }},
    {"Size", [](const QTextDocument& d) { EXPECT_EQ(formatOfText(d, "Large").fontPointSize(), 20); }},
    {"Font",
     [](const QTextDocument& d) {
         // value(0) yields an empty string when the family list is empty, so a lost font fails the
         // comparison instead of indexing out of range.
         EXPECT_EQ(formatOfText(d, "Sans").fontFamilies().toStringList().value(0), "Liberation Sans");
     }},
    {"Centred",
     [](const QTextDocument& d) {
         // The mask drops vertical alignment bits, which the same flags value can carry.
         EXPECT_EQ(blockWithText(d, "Centred").blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                   Qt::AlignHCenter);
     }},
    {"Indents and spacing",
     [](const QTextDocument& d) {
         const QTextBlockFormat f = blockWithText(d, "Indented").blockFormat();
         // The side margins and the indent are compared as stored, while the spacing above and
         // below goes through twips(). The negative indent makes a hanging first line: it starts
         // at 720 - 240 = 480.
         EXPECT_EQ(f.leftMargin(), 720);
         EXPECT_EQ(f.rightMargin(), 360);
         EXPECT_EQ(f.textIndent(), -240);
         EXPECT_EQ(RichDocument::twips(f.topMargin()), 120);
         EXPECT_EQ(RichDocument::twips(f.bottomMargin()), 240);
     }},
    {"Tab stops",
     [](const QTextDocument& d) {
         const QList<QTextOption::Tab> tabs = blockWithText(d, "Tabs").blockFormat().tabPositions();
         // A failed ASSERT leaves just this lambda, which is enough to keep the indexing of tabs
         // below in range.
         ASSERT_EQ(tabs.size(), 3);
         EXPECT_EQ(RichDocument::twips(tabs[0].position), 1440);
         EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
         EXPECT_EQ(RichDocument::twips(tabs[1].position), 4320);
         EXPECT_EQ(tabs[2].type, QTextOption::CenterTab);
         // The tab characters in the text are checked apart from the stops, since either could be
         // lost without the other.
         EXPECT_EQ(blockWithText(d, "Tabs").text(), "Tabs\tone\ttwo\tthree");
     }},
    {"Table with borders",
     [](const QTextDocument& d) {
         QTextTable* t = firstTable(d);
         ASSERT_NE(t, nullptr);
         EXPECT_EQ(t->rows(), 2);
         EXPECT_EQ(t->columns(), 3);
         EXPECT_EQ(RichDocument::twips(t->format().border()), 15);
         // A missing constraint gives a default length, so value(1) makes a lost column width fail
         // here and not crash.
         EXPECT_EQ(RichDocument::twips(t->format().columnWidthConstraints().value(1).rawValue()), 2500);
         // Rows and columns count from 0, so (1, 2) is the second row's third cell, R2C3.
         // KeepAnchor turns the move to the block's end into a selection that selectedText() can
         // return.
         QTextCursor cell = t->cellAt(1, 2).firstCursorPosition();
         cell.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
         EXPECT_EQ(cell.selectedText(), "R2C3");
     }},
    {"Pictures",
     [](const QTextDocument& d) {
         const auto all = pictures(d);
         ASSERT_EQ(all.size(), 2);
         EXPECT_EQ(RichDocument::twips(all[0].width()), 600);
         EXPECT_EQ(RichDocument::twips(all[1].height()), 675);
         // The image format holds just a name; the pixels are a resource of the document under
         // that name. If it is absent, the image is null and its pixel colour invalid, so the
         // colour checks fail.
         const QImage png = d.resource(QTextDocument::ImageResource, QUrl(all[0].name())).value<QImage>();
         const QImage jpeg = d.resource(QTextDocument::ImageResource, QUrl(all[1].name())).value<QImage>();
         EXPECT_EQ(png.pixelColor(2, 2), QColor(Qt::blue));
         // JPEG compression is lossy, so green needs only to exceed 200, whereas the lossless PNG
         // must match its blue exactly.
         EXPECT_GT(jpeg.pixelColor(2, 2).green(), 200);
     }},
    {"Page break",
     [](const QTextDocument& d) {
         EXPECT_TRUE(blockWithText(d, "Second page").blockFormat().pageBreakPolicy() &
                     QTextFormat::PageBreak_AlwaysBefore);
         // The policy flag shows that the format is kept; the page count shows that layout acts on
         // it, with no overflow to a third page.
         EXPECT_EQ(d.pageCount(), 2);
     }},
    {"Field",
     [](const QTextDocument& d) {
         const auto fields = MergeFields::fields(d);
         // The size is asserted first because the lines below index the list, which is out of
         // bounds if no field was found.
         ASSERT_EQ(fields.size(), 1);
         EXPECT_EQ(fields[0].text, kGuestName);
         EXPECT_EQ(fields[0].data, kGuestName);
     }},
    {"Header and footer",
     [](const QTextDocument& d) {
         ASSERT_NE(RichDocument::header(d), nullptr);
         ASSERT_NE(RichDocument::footer(d), nullptr);
         EXPECT_EQ(RichDocument::header(d)->toPlainText(), "Header text");
         EXPECT_EQ(RichDocument::footer(d)->toPlainText(), "Footer text");
     }},
    {"Page size and margins",
     [](const QTextDocument& d) {
         // All six numbers differ, so two members that changed places would fail the comparison.
         EXPECT_EQ(RichDocument::pageSetup(d), (PageSetup{11906, 16838, 1134, 1000, 1200, 900}));
     }},
};

class RtfFeature : public ::testing::TestWithParam<Feature> {};

} // namespace

// This is the baseline: a feature that fails here is already wrong in the built document, so its
// failure after the round trip says nothing about RTF.
TEST_P(RtfFeature, PresentInTheBuiltDocument)
{
    GetParam().check(*featureDocument());
}

TEST_P(RtfFeature, SurvivesWriteAndRead)
{
    // A temporary returned by roundTrip() lives to the end of this full expression, so a check may
    // follow pointers into the document but must not keep them.
    GetParam().check(*roundTrip(*featureDocument()));
}

// GoogleTest accepts only letters, digits and underscores in these names, so "Page size and
// margins" becomes Page_size_and_margins. Feature names that differ just in punctuation would
// collide.
INSTANTIATE_TEST_SUITE_P(Features, RtfFeature, ::testing::ValuesIn(kFeatures),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST(RtfRoundTrip, WriteReadWriteGivesIdenticalRtf)
{
    const QByteArray first = RtfWriter::write(*featureDocument());
    auto back = RichDocument::create();
    ASSERT_TRUE(RtfReader::read(first, *back).ok);
    // The conversion to std::string lets GoogleTest print the RTF as text when the two writes
    // differ.
    EXPECT_EQ(RtfWriter::write(*back).toStdString(), first.toStdString());
    // Something the writer drops both times would leave the bytes equal, so the number of line
    // breaks is also compared with the source. This needs featureDocument() to give the same
    // content at each call.
    EXPECT_EQ(back->toPlainText().count(u'\n'), featureDocument()->toPlainText().count(u'\n'));
}

TEST(RtfRoundTrip, WritesSevenBitTextOnly)
{
    auto doc = RichDocument::create();
    // The sample mixes characters inside and outside Latin-1 with an emoji beyond U+FFFF, which
    // QString holds as two UTF-16 units that must come back as a pair.
    QTextCursor(doc.get()).insertText(QStringLiteral("日本 Zoë Müller € 😀"));
    const QByteArray rtf = RtfWriter::write(*doc);
    // Where char is signed, a byte from 0x80 up is negative and would pass a plain comparison; the
    // cast prevents that.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_EQ(roundTrip(*doc)->toPlainText(), QStringLiteral("日本 Zoë Müller € 😀"));
}

TEST(RtfRoundTrip, EscapeTextCoversRtfSpecials)
{
    // Backslash and braces get a backslash in front, a tab becomes a control word, and CR LF
    // together give a single \line. The space after each control word ends it and is not part of
    // the text.
    EXPECT_EQ(RtfWriter::escapeText(QStringLiteral("a\\b{c}d\te\r\nf")), "a\\\\b\\{c\\}d\\tab e\\line f");
    EXPECT_EQ(RtfWriter::escapeText(QStringLiteral("Zoë")), "Zo\\u235?");
    EXPECT_EQ(RtfWriter::escapeText(QStringLiteral("日")), "\\u26085?");
    EXPECT_EQ(RtfWriter::escapeText(QString(QChar(0xFFFD))), "\\u-3?");
}

TEST(RtfRoundTrip, EmptyParagraphsAndTableAtTheStartKeepTheirCount)
{
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    QTextTable* t = c.insertTable(1, 2);
    t->cellAt(0, 1).firstCursorPosition().insertText("x");
    // lastPosition() is still inside the table; one further is the paragraph after it. The two new
    // blocks leave two empty paragraphs there before the one with "end".
    c.setPosition(t->lastPosition() + 1);
    c.insertBlock();
    c.insertBlock();
    c.insertText("end");
    const QByteArray first = RtfWriter::write(*doc);
    auto back = roundTrip(*doc);
    EXPECT_EQ(back->blockCount(), doc->blockCount());
    EXPECT_EQ(RtfWriter::write(*back).toStdString(), first.toStdString());
}

// A table in a table's cell is written as word processors write one (\itap, \nestcell,
// \nestrow) and read back as a table in that cell, the same RTF again when written.
TEST(RtfRoundTrip, ATableInACellStaysATableInThatCell)
{
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    QTextTableFormat format;
    RichDocument::setTableBorder(format, 1);
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, RichDocument::pixels(4000)),
                                      QTextLength(QTextLength::FixedLength, RichDocument::pixels(3000))});
    QTextTable* outer = c.insertTable(2, 2, format);
    outer->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Outer B1"));
    outer->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("Outer A2"));
    QTextCursor inCell = outer->cellAt(0, 0).firstCursorPosition();
    inCell.insertText(QStringLiteral("Outer A1"));
    // The new paragraph puts the inner table below the cell's own text, so the cell holds both
    // text and a table.
    inCell.insertBlock();
    // The format is reused, so the inner table keeps the border set above and changes just its
    // widths: 1500 + 1500 = 3000, which fits in the 4000 of the outer column.
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, RichDocument::pixels(1500)),
                                      QTextLength(QTextLength::FixedLength, RichDocument::pixels(1500))});
    QTextTable* inner = inCell.insertTable(2, 2, format);
    // i / 2 is the row and i % 2 the column, so "in 3" goes to row 1, column 1. The loop further
    // down reads the cells back by the same rule.
    for (int i = 0; i < 4; ++i)
        inner->cellAt(i / 2, i % 2).firstCursorPosition().insertText(QStringLiteral("in %1").arg(i));

    const QByteArray first = RtfWriter::write(*doc);
    EXPECT_TRUE(first.contains("\\itap2") && first.contains("\\nestcell") && first.contains("\\nestrow"));
    auto back = RichDocument::create();
    ASSERT_TRUE(RtfReader::read(first, *back).ok);
    EXPECT_EQ(RtfWriter::write(*back).toStdString(), first.toStdString());
    QTextTable* outerBack = firstTable(*back);
    ASSERT_NE(outerBack, nullptr);
    ASSERT_EQ(outerBack->rows(), 2);
    ASSERT_EQ(outerBack->columns(), 2);
    const QList<QTextFrame*> nested = outerBack->childFrames();
    ASSERT_EQ(nested.size(), 1);
    // The cast gives null if the child came back as a plain frame and not as a table.
    auto* innerBack = qobject_cast<QTextTable*>(nested.first());
    ASSERT_NE(innerBack, nullptr);
    // cellAt() with a document position finds the outer cell that encloses it, which proves where
    // the inner table sits.
    EXPECT_EQ(outerBack->cellAt(innerBack->firstPosition()).column(), 0);
    EXPECT_EQ(outerBack->cellAt(innerBack->firstPosition()).row(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(innerBack->cellAt(i / 2, i % 2).firstCursorPosition().block().text(), QStringLiteral("in %1").arg(i));
    EXPECT_EQ(outerBack->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("Outer B1"));
}

// A row spanning more columns than the text's width holds at their usual narrowest, as HTML
// brings it in: its first save is written again, byte for byte, once the document is reopened
// and saved, its cells apart, touching or unruled.
struct SpannedRow {
    const char* name;
    // Holds just the opening tag; the test appends the rows and the closing tag.
    const char* table;
    int tables;
};

void PrintTo(const SpannedRow& row, std::ostream* os) { *os << row.name; }

class SpannedRowSavedTwice : public ::testing::TestWithParam<SpannedRow> {};

TEST_P(SpannedRowSavedTwice, WritesWhatItsFirstSaveWrote)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("row.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first row claims 65535 columns and the second fills a single one. The QByteArray is
    // needed because two plain C strings cannot be added.
    const QByteArray table = GetParam().table + QByteArray("<tr><td colspan=65535>wide</td></tr><tr><td>cell</td></tr></table>");
    file.write("<html><body>" + table.repeated(GetParam().tables) + "</body></html>");
    // Closing flushes buffered bytes to disk before load() opens the same path.
    file.close();
    auto doc = RichDocument::create();
    const FileResult loaded = DocumentFiles::load(*doc, path, FileFormat::Html);
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    const PageSetup page = RichDocument::pageSetup(*doc);
    const QByteArray first = RtfWriter::write(*doc);
    auto back = RichDocument::create();
    ASSERT_TRUE(RtfReader::read(first, *back).ok);
    // The second write must start from the same page as the first, so the page set up at loading
    // is put back over whatever the reader left.
    RichDocument::setPageSetup(*back, page);
    EXPECT_EQ(RtfWriter::write(*back).toStdString(), first.toStdString());
}

// These names are already plain letters, so they are used unchanged. ApartFiftyTables puts 50
// copies of the table one after another in the body.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpannedRowSavedTwice,
    ::testing::Values(SpannedRow{"Apart", "<table border=1>", 1}, SpannedRow{"ApartFiftyTables", "<table border=1>", 50},
                      SpannedRow{"ApartOneRule", "<table border=1 cellspacing=1>", 1},
                      SpannedRow{"Collapsed", "<table border=1 style=\"border-collapse: collapse\">", 1},
                      SpannedRow{"Unruled", "<table>", 1}),
    [](const auto& info) { return std::string(info.param.name); });
