/*
 * Exercises the RTF reader and writer through what they leave in a QTextDocument: short RTF
 * strings, a fixture file and randomly damaged bytes are read, and the text, formats, table cells
 * and laid-out positions are compared with expected values. Many tests check the document once as
 * read and once after writing it and reading it back, so a loss on either side shows. Line
 * positions exist only after a layout, so tests that measure lines ask the document for one first.
 * Paragraph measures are compared directly in twips, whereas table borders, paddings and column
 * widths pass through RichDocument::twips or RichDocument::pixels.
 */
#include "FeatureDocument.h"
#include "MergeFields.h"
#include "PageRenderer.h"
#include "RichDocument.h"
#include "RichTextProperties.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "Rules.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QTextLayout>
#include <QTextBlock>
#include <QUrl>
#include <gtest/gtest.h>
#include <random>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Drops the read result, so a caller learns of a failed read only through the text it compares.
QString textOf(const QByteArray& rtf)
{
    auto doc = RichDocument::create();
    RtfReader::read(rtf, *doc);
    return doc->toPlainText();
}

// An unreadable file comes back as an empty array rather than as an error, so a test that depends
// on the contents has to check for that itself.
QByteArray fixture(const char* name)
{
    // RICHTEXT_FIXTURES has to expand to a string literal, since it is joined to the "/" beside it
    // before QStringLiteral sees it.
    QFile file(QStringLiteral(RICHTEXT_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `rtf` as read, or when `saved` as read, written and read again.
std::unique_ptr<QTextDocument> readAs(const QByteArray& rtf, bool saved)
{
    auto doc = RichDocument::create();
    RtfReader::read(rtf, *doc);
    if (!saved)
        return doc;
    // The second read goes into a fresh document, so whatever it holds has come through the
    // written bytes and not from the first document.
    auto again = RichDocument::create();
    RtfReader::read(RtfWriter::write(*doc), *again);
    return again;
}

} // namespace

TEST(RtfReader, PageSizeAndMarginsAreTakenOverAndReported)
{
    auto doc = RichDocument::create();
    // The starting values all differ from those in the RTF, so a measure taken over can be told
    // from one left alone.
    RichDocument::setPageSetup(*doc, {11906, 16838, 500, 600, 700, 800});
    const RtfReadResult result = RtfReader::read("{\\rtf1\\paperw12240\\paperh15840\\margl1440 Hi}", *doc);
    // Measures the RTF does not name are reported as 0, here the last three. The document keeps
    // its own 600, 700 and 800 for them, so a 0 in the report means "not given", not a margin of
    // no width.
    EXPECT_EQ(result.carried, (PageSetup{12240, 15840, 1440, 0, 0, 0}));
    EXPECT_EQ(RichDocument::pageSetup(*doc), (PageSetup{12240, 15840, 1440, 600, 700, 800}));
    // The layout's page size is the paper size in twips, so one layout unit is one twip and line
    // positions can be compared with RTF numbers as they stand.
    EXPECT_EQ(doc->pageSize(), QSizeF(12240, 15840));
}

TEST(RtfReader, TabStopsCountFromThePageMargin)
{
    auto doc = RichDocument::create();
    // The first paragraph starts at 720, so its stop at 360 lies behind the text and is dropped.
    // The stop at 3600 stays and counts from the margin; counted from the indent it would land at
    // 4320. The space after \tx3600 only ends the control word, so the tab is character 0 and X is
    // character 1.
    RtfReader::read("{\\rtf1\\pard\\li720\\tx360\\tx3600 \\tab X\\par\\pard \\tab Y}", *doc);
    // Asking for the page count makes Qt lay the document out; before that the blocks have no
    // lines to measure.
    doc->pageCount();
    EXPECT_EQ(doc->begin().blockFormat().tabPositions().size(), 1);
    EXPECT_EQ(doc->begin().layout()->lineAt(0).cursorToX(1), 3600);
    EXPECT_EQ(doc->lastBlock().layout()->lineAt(0).cursorToX(1), 720);   // the default stops, half an inch apart
    // The kept stop is written as it was read, from the margin, and directly after the indent, so
    // the dropped 360 does not come back in a saved file.
    EXPECT_TRUE(RtfWriter::write(*doc).contains("\\li720\\tx3600\\plain"));
}

// Where the text after a tab lands, in twips from the text area, for the paragraph's indents.
struct TabCase {
    // Becomes part of the test's name, which googletest limits to letters, digits and underscores
    // and requires to be unique in the suite.
    const char* name;
    const char* paragraph;   // a paragraph whose tab ends at character `after`
    // The character whose position is measured. In "Name:", tab, "Value" the tab is character 5,
    // so the value starts at 6. For the right tab it is 3, the end of A, tab, B, because there the
    // end of the text stands at the stop.
    int after;
    int x;
    // Can be lower than the number of \tx words, since a stop behind the start of the first line
    // is not kept.
    int stops;               // tab stops kept
};

class RtfTabStopTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(RtfTabStopTest, TextAfterATabStandsAtItsStopAndTheStopIsWrittenBackAsRead)
{
    const TabCase& c = GetParam();
    auto doc = RichDocument::create();
    // The first piece has to be a QByteArray: two plain char pointers cannot be added.
    RtfReader::read(QByteArray("{\\rtf1 ") + c.paragraph + "\\par}", *doc);
    doc->pageCount();
    const QTextBlock block = doc->begin();
    EXPECT_EQ(block.blockFormat().tabPositions().size(), c.stops);
    // Rounded because a position can depend on glyph widths, as with the right tab, where the
    // width of B decides where its text has to begin to end at 4320.
    EXPECT_EQ(qRound(block.layout()->lineAt(0).cursorToX(c.after)), c.x);

    auto again = RichDocument::create();
    RtfReader::read(RtfWriter::write(*doc), *again);
    // Compares the two documents with each other, so a shift made on reading must be undone
    // exactly on writing; otherwise stops would creep by the indent with each save.
    EXPECT_EQ(again->begin().blockFormat().tabPositions(), block.blockFormat().tabPositions());
}

// The cases vary where the first line starts, which is \li plus \fi. With \li720\fi-360 it starts
// at 360, so the stop at 720 is still ahead and "Item" lands on it. With \fi720 it starts at 720,
// so the stop at 360 is dropped and the tab goes on to 1440. Stops given as 4320 then 1440 are
// both kept, and the tab takes the nearer one, 1440.
INSTANTIATE_TEST_SUITE_P(
    Indents, RtfTabStopTest,
    ::testing::Values(TabCase{"NoIndent", "\\pard\\tx2880 Name:\\tab Value", 6, 2880, 1},
                      TabCase{"HangingListNumber", "\\pard\\li720\\fi-360\\tx720 1.\\tab Item", 3, 720, 1},
                      TabCase{"HangingPastTheIndent", "\\pard\\li720\\fi-360\\tx2880 A\\tab B", 2, 2880, 1},
                      TabCase{"FirstLineIndented", "\\pard\\li720\\fi360\\tx2880 A\\tab B", 2, 2880, 1},
                      TabCase{"StopBehindTheFirstLineIsDropped", "\\pard\\fi720\\tx360\\tx1440 A\\tab B", 2, 1440, 1},
                      TabCase{"StopsListedOutOfOrder", "\\pard\\tx4320\\tx1440 A\\tab B", 2, 1440, 2},
                      TabCase{"RightTabEndsItsText", "\\pard\\li720\\fi-360\\tqr\\tx4320 A\\tab B", 3, 4320, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, UnknownGroupsAreSkipped)
{
    // A group opened with \* and a word the reader does not know is skipped to its own closing
    // brace, the nested group included, so B and C on either side survive.
    EXPECT_EQ(textOf("{\\rtf1 A{\\*\\unknownthing secret {nested} text}B{\\*\\generator Word;}C}"), "ABC");
    // These groups carry no \* mark, so their contents would turn into body text if the reader did
    // not treat them as something other than text.
    EXPECT_EQ(textOf("{\\rtf1 {\\info{\\title T}{\\author X}}{\\stylesheet{Normal;}}Body}"), "Body");
}

TEST(RtfReader, CodePage1252AndUnicodeEscapes)
{
    EXPECT_EQ(textOf("{\\rtf1 caf\\'e9}"), QStringLiteral("café"));
    EXPECT_EQ(textOf("{\\rtf1 caf\\u233?}"), QStringLiteral("café"));
    EXPECT_EQ(textOf("{\\rtf1\\uc2 x\\u233\\'65\\'65y}"), QStringLiteral("xéy"));
    // Bytes 0x80 to 0x9F are where code page 1252 parts from Latin-1, which has control characters
    // there; decoding as Latin-1 would lose the euro sign and the quotes.
    EXPECT_EQ(textOf("{\\rtf1 \\'80\\'93\\'94}"), QStringLiteral("€“”"));
    // RTF writes code units above 32767 as negative numbers. Adding 65536 gives 55357 (0xD83D) and
    // 56832 (0xDE00), a surrogate pair that has to be joined into one character although a
    // fallback stands between the halves.
    EXPECT_EQ(textOf("{\\rtf1 \\u-10179?\\u-8704?}"), QStringLiteral("😀"));
    // A byte above 0x7F that was not escaped is read by the same code page as an escaped one.
    EXPECT_EQ(textOf("{\\rtf1 raw \xe9}"), QStringLiteral("raw é"));
}

TEST(RtfReader, JapaneseAndZoeRoundTripInSevenBitRtf)
{
    auto doc = RichDocument::create();
    QTextCursor(doc.get()).insertText(QStringLiteral("日本 Zoë"));
    const QByteArray rtf = RtfWriter::write(*doc);
    // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where
    // it is unsigned they fail the second. Null bytes and 0x7F are refused too.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return c > 0 && c < 0x7F; }));
    EXPECT_EQ(textOf(rtf), QStringLiteral("日本 Zoë"));
}

TEST(RtfReader, NotRtfAtAllFails)
{
    auto doc = RichDocument::create();
    // Text put in beforehand shows that a failed read leaves the document as it was instead of
    // clearing it first.
    QTextCursor(doc.get()).insertText("kept");
    const RtfReadResult result = RtfReader::read("plain words", *doc);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(doc->toPlainText(), "kept");
}

TEST(RtfReader, WordStyleFileKeepsItsTextFieldsPicturesAndTable)
{
    const QByteArray rtf = fixture("word-letter.rtf");
    // Stops here when the fixture could not be opened, so a wrong path is reported as such and not
    // as a string of missing formats.
    ASSERT_FALSE(rtf.isEmpty());
    auto doc = RichDocument::create();
    const RtfReadResult result = RtfReader::read(rtf, *doc);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.carried, (PageSetup{11906, 16838, 1134, 1418, 1134, 1134}));
    const QString text = doc->toPlainText();
    EXPECT_TRUE(text.startsWith("Dear <Guest's Name Here>,\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Café naïve €"))) << text.toStdString();
    EXPECT_FALSE(text.contains("Normal")) << "style sheet leaked";
    EXPECT_FALSE(text.contains("Party letter")) << "info leaked";
    // value(0) gives a default entry when no field was found, so the comparison fails cleanly
    // where indexing an empty list would be out of range.
    EXPECT_EQ(MergeFields::fields(*doc).value(0).data, kGuestName);
    EXPECT_EQ(formatOfText(*doc, "<Guest").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOfText(*doc, "Caf").foreground().color(), QColor(255, 0, 0));
    // The family is held as a list, and value(0) yields an empty string if the list is empty.
    EXPECT_EQ(formatOfText(*doc, "Caf").fontFamilies().toStringList().value(0), "Arial");
    EXPECT_EQ(blockWithText(*doc, "Caf").blockFormat().leftMargin(), 720);
    // The mask strips the vertical and other alignment bits, which may be set beside the
    // horizontal one.
    EXPECT_EQ(blockWithText(*doc, "Caf").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);

    // The size is asserted because both entries are indexed below; the order is that of the
    // document, the bitmap before the metafile.
    const auto pics = pictures(*doc);
    ASSERT_EQ(pics.size(), 2);
    // The image format in the text holds a name, and the picture itself is a document resource
    // under that name. Reading a pixel shows that the bytes were decoded and not merely stored.
    EXPECT_EQ(doc->resource(QTextDocument::ImageResource, QUrl(pics[0].name())).value<QImage>().pixelColor(0, 0),
              QColor(Qt::red));
    // The kind is kept as the RTF control word, which lets the writer give the metafile back in
    // its own form.
    EXPECT_EQ(pics[1].stringProperty(RichTextProperty::PictureKind), "wmetafile8");

    QTextTable* table = firstTable(*doc);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    // Its first row's cells are boxed; the second row's definition names no rules.
    EXPECT_GT(std::max(table->format().border(), table->cellAt(0, 0).format().toTableCellFormat().topBorder()), 0);
    EXPECT_TRUE(text.contains("Bullet text"));
    EXPECT_TRUE(blockWithText(*doc, "Second page").blockFormat().pageBreakPolicy() &
                QTextFormat::PageBreak_AlwaysBefore);
    ASSERT_NE(RichDocument::header(*doc), nullptr);
    // The newline at the end means that an empty block follows the header's text; toPlainText puts
    // a newline between blocks.
    EXPECT_EQ(RichDocument::header(*doc)->toPlainText(), "Party header\n");
    EXPECT_EQ(RichDocument::footer(*doc)->toPlainText(), "Footer 1\n");

    // The metafile comes back out as it came in.
    EXPECT_TRUE(RtfWriter::write(*doc).contains("\\pict\\wmetafile8\\picwgoal720\\pichgoal720\n0100090000030000"));
}

namespace {

// One damaged input for the reader and the text that has to come through it.
struct Malformed {
    const char* name;
    // A QByteArray and not a char pointer, because one case has a null byte inside and others are
    // built by repetition.
    QByteArray rtf;
    // Looked for as a part of the document's text, so further text around it does not fail the
    // case.
    QString kept;   // text that must survive
};

// googletest calls this to describe a parameter in its messages; without it a struct is shown as
// raw bytes.
void PrintTo(const Malformed& m, std::ostream* os) { *os << m.name; }

class RtfMalformed : public ::testing::TestWithParam<Malformed> {};

const Malformed kMalformed[] = {
    {"TruncatedGroup", "{\\rtf1 Hello {\\b bold", "Hello bold"},
    {"TruncatedControlWord", "{\\rtf1 Hello\\", "Hello"},
    {"TruncatedHex", "{\\rtf1 Hello\\'e", "Hello"},
    {"TruncatedUnicode", "{\\rtf1 Hello\\u", "Hello"},
    {"TooManyClosingBraces", "{\\rtf1 A}}}}} B}", "A B"},
    {"NoClosingBrace", "{\\rtf1 {{{{ deep", "deep"},
    {"BadControlWords", "{\\rtf1 \\zzzz\\123 \\b-x A\\'zz B\\~C}", "23 -x Azz B C"},
    {"HugeNumbers", "{\\rtf1\\paperw99999999999999999999\\fs999999999999 \\li-99999999999 \\u99999999999?A}", "\ufffdA"},
    {"HugeNegativeFontSize", "{\\rtf1\\fs-2147483648 A\\f-5 B}", "AB"},
    {"HugeBinaryLength", "{\\rtf1 A{\\pict\\pngblip\\bin999999999 xyz}B}", "A"},
    {"BrokenPicture", "{\\rtf1 A{\\pict\\pngblip zz 0102 not an image}B}", "A\ufffcB"},
    {"CellsWithoutTable", "{\\rtf1 A\\cell B\\cell\\row C}", "C"},
    {"RowWithoutCells", "{\\rtf1 \\trowd\\row A\\intbl B\\row}", "A"},
    {"ManyCellx", QByteArray("{\\rtf1\\trowd") + QByteArray("\\cellx100").repeated(500) + "\\intbl A\\cell\\row}", "A"},
    {"FieldWithoutResult", "{\\rtf1 A{\\field{\\*\\fldinst MERGEFIELD x}}B}", "AB"},
    {"FieldResultOnly", "{\\rtf1 A{\\field{\\fldrslt R}}B}", "ARB"},
    {"HeaderInsideHeader", "{\\rtf1{\\header H{\\footer F}}Body}", "Body"},
    {"DeepNesting", QByteArray("{\\rtf1 ") + QByteArray("{").repeated(5000) + "Deep" + QByteArray("}").repeated(5000) + " Top}", "Top"},
    {"NullBytes", QByteArray("{\\rtf1 A\0B}", 11), "A"},
    {"UnassignedCodePageByte", "{\\rtf1 M\\'81ller}", "M\ufffdller"},
    // A nested row ended again before a cell: the next cell goes in the rows that makes.
    {"NestedRowEndedTwice", "{\\rtf1\\nestcell\\nestrow\\nestrow \\nestcell}", ""},
    {"NestedRowsEndedOverAndOver", "{\\rtf1\\intbl\\itap2 A\\nestcell" + QByteArray("\\nestrow").repeated(9) + " B\\nestcell}", "A"},
    {"ColourTableGarbage", "{\\rtf1{\\colortbl;\\red999\\green-5;;;}\\cf99 A\\cf2 B}", "AB"},
};

} // namespace

TEST_P(RtfMalformed, LoadsWithoutACrashKeepingWhatItCan)
{
    auto doc = RichDocument::create();
    const RtfReadResult result = RtfReader::read(GetParam().rtf, *doc);
    // Damage inside the body is no reason to fail: each input still begins with the RTF signature,
    // unlike the plain words in NotRtfAtAllFails.
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(doc->toPlainText().contains(GetParam().kept)) << doc->toPlainText().toStdString();
    // The recovered document is written as well, since odd structures such as rows without cells
    // have to be something the writer can handle.
    const QByteArray written = RtfWriter::write(*doc);
    EXPECT_TRUE(RtfReader::looksLikeRtf(written));
    // pageCount runs the layout, so a document that reads without trouble but upsets the layout
    // shows up here.
    EXPECT_GE(doc->pageCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, RtfMalformed, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

// Mutated copies of real RTF (bytes flipped, dropped, duplicated, braces and backslashes
// thrown in, cut short) all load, lay out and write again.
TEST(RtfFuzz, MutatedInputsNeverCrash)
{
    // One seed comes from the writer and the other from the fixture, so the damage falls on two
    // different styles of RTF.
    const QByteArray seeds[] = {RtfWriter::write(*featureDocument()), fixture("word-letter.rtf")};
    // The fixed seed repeats the same sequence of numbers in each run, so a failing round can be
    // found again. The numbers are reduced with % because the standard fixes the engine's output
    // but not that of the library's distributions.
    std::mt19937 random(20260615);
    const char specials[] = {'{', '}', '\\', '\'', '*', '0', '9', '-', ' ', 'u', 'x'};
    int loaded = 0;
    for (const QByteArray& seed : seeds) {
        for (int round = 0; round < 150; ++round) {
            QByteArray input = seed;
            // Between 1 and 12 edits, each made on the result of the one before, so damage piles
            // up.
            const int edits = 1 + int(random() % 12);
            // A cut at position 0 or a large removal can empty the input, and the next edit would
            // then compute a remainder by zero.
            for (int e = 0; e < edits && !input.isEmpty(); ++e) {
                const int at = int(random() % input.size());
                switch (random() % 5) {
                // May put in any byte value, null and those above 0x7F included.
                case 0: input[at] = char(random() % 256); break;
                // Takes out 1 to 40 bytes; near the end QByteArray removes just what is there.
                case 1: input.remove(at, 1 + int(random() % 40)); break;
                // Copies up to 59 bytes from elsewhere in the input, which can repeat half a
                // control word or an unmatched brace.
                case 2: input.insert(at, input.mid(int(random() % input.size()), int(random() % 60))); break;
                // sizeof gives the number of entries because they are single chars, and the braced
                // list adds no terminating null that could be picked.
                case 3: input.insert(at, specials[random() % sizeof specials]); break;
                // Cuts the input short, often in the middle of a group; edits that follow work on
                // what is left.
                default: input.truncate(at); break;
                }
            }
            // An edit near the start can break the signature, and the reader would then refuse the
            // input at once. Putting one in front keeps the round useful: the damaged bytes are
            // read as the body.
            if (!input.startsWith("{\\rtf"))
                input.prepend("{\\rtf1 ");
            auto doc = RichDocument::create();
            if (RtfReader::read(input, *doc).ok) {
                doc->pageCount();
                const QByteArray again = RtfWriter::write(*doc);
                auto second = RichDocument::create();
                // Adds 1 only when the damaged input was read and its rewritten form was read too.
                loaded += RtfReader::read(again, *second).ok;
            }
        }
    }
    // Two seeds of 150 rounds each, so a single refused input at either read fails the test.
    EXPECT_EQ(loaded, 300);
}

// Each side of a cell is drawn with the width, style and colour its row gives it; where every
// side of every cell is alike the table's one rule draws them.
TEST(RtfReader, ACellKeepsTheSidesItsRowGivesIt)
{
    using Style = QTextFrameFormat::BorderStyle;
    struct Side {
        int twips;
        Style style = QTextFrameFormat::BorderStyle_Solid;
        QColor colour = Qt::black;
    };
    const Side none{0, QTextFrameFormat::BorderStyle_None};
    // A style without \brdrw, as in the second case, is expected to be 15 twips wide. In the fifth
    // case the four sides are alike, 20 each, so the table's single rule may draw them. In the
    // last case the sides differ in style, colour and width, and \brdrw45 on a double counts as 45
    // + 45 + 45 = 135.
    const struct {
        QByteArray definition;
        Side top, left, bottom, right;
    } cases[] = {
        {"\\clbrdrt\\brdrs\\brdrw30\\clbrdrb\\brdrnone\\cellx2000", {30}, none, none, none},
        {"\\clbrdrt\\brdrnone\\clbrdrb\\brdrs\\cellx2000", none, none, {15}, none},
        {"\\clbrdrl\\brdrnone\\cellx2000", none, none, none, none},
        {"\\cellx2000", none, none, none, none},
        {"\\clbrdrt\\brdrs\\brdrw20\\clbrdrl\\brdrs\\brdrw20\\clbrdrb\\brdrs\\brdrw20\\clbrdrr\\brdrs\\brdrw20\\cellx2000",
         {20}, {20}, {20}, {20}},
        {"\\clbrdrt\\brdrdot\\brdrw15\\brdrcf1\\clbrdrl\\brdrdash\\brdrw30\\clbrdrb\\brdrdb\\brdrw45\\brdrcf2"
         "\\clbrdrr\\brdrs\\brdrw15\\cellx2000",
         {15, QTextFrameFormat::BorderStyle_Dotted, Qt::red}, {30, QTextFrameFormat::BorderStyle_Dashed},
         {135, QTextFrameFormat::BorderStyle_Double, Qt::blue}, {15}},   // a double: two lines of 45 and a gap as wide
    };
    for (const auto& c : cases) for (const bool saved : {false, true}) {   // as read, and saved and read again
        // The empty entry before the first semicolon is colour 0, so \brdrcf1 is red and \brdrcf2
        // is blue.
        const auto doc = readAs("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\trowd" +
                                    c.definition + "\\pard\\intbl A\\cell\\row}",
                                saved);
        QTextTable* table = firstTable(*doc);
        ASSERT_NE(table, nullptr) << c.definition.constData();
        const QTextTableFormat tableFormat = table->format();
        const QTextTableCellFormat cell = table->cellAt(0, 0).format().toTableCellFormat();
        // A border on the table format stands for the four sides together. In a case with unlike
        // sides such a border would fail the width check for at least one of them.
        const bool tableRule = tableFormat.border() > 0;
        const struct {
            const char* name;
            Side expected;
            qreal width;
            Style style;
            QBrush brush;
        } sides[] = {{"top", c.top, cell.topBorder(), cell.topBorderStyle(), cell.topBorderBrush()},
                     {"left", c.left, cell.leftBorder(), cell.leftBorderStyle(), cell.leftBorderBrush()},
                     {"bottom", c.bottom, cell.bottomBorder(), cell.bottomBorderStyle(), cell.bottomBorderBrush()},
                     {"right", c.right, cell.rightBorder(), cell.rightBorderStyle(), cell.rightBorderBrush()}};
        for (const auto& side : sides) {
            const std::string where = c.definition.toStdString() + (saved ? " saved: " : ": ") + side.name;
            if (tableRule) {
                EXPECT_EQ(RichDocument::twips(tableFormat.border()), side.expected.twips) << where;
                continue;
            }
            // A width alone does not prove a line, as it can stand beside the style None; a side
            // counts as drawn only if the table also collapses its borders.
            const bool drawn = tableFormat.borderCollapse() && side.style != QTextFrameFormat::BorderStyle_None;
            EXPECT_EQ(drawn ? RichDocument::twips(side.width) : 0, side.expected.twips) << where;
            // Where no line is expected, the style and colour that happen to be stored mean
            // nothing and are not compared.
            if (side.expected.twips > 0) {
                EXPECT_EQ(side.style, side.expected.style) << where;
                EXPECT_EQ(side.brush.color(), side.expected.colour) << where;
            }
        }
    }
}

// A cell's own padding (Word writes its top as \clpadl, its left as \clpadt) and the room
// a row leaves between its cells are kept as read and through a save; a padding or room
// given in no unit Word names (\clpadfl3: twips) is not taken.
TEST(RtfReader, ACellsPaddingAndTheRoomBetweenCellsAreKept)
{
    // The first two cases carry the same numbers, 90, 45 and 40, but the second lacks the unit
    // words \clpadfl3, \clpadft3 and \trspdfl3, so its padding and spacing must be ignored.
    const struct {
        QByteArray row;
        qreal top, left;   // the first cell's own padding, twips; -1 none
        qreal spacing;     // twips; 0 none
    } cases[] = {
        {"\\trowd\\trgaph108\\trspdl40\\trspdfl3\\clpadl90\\clpadfl3\\clpadt45\\clpadft3\\cellx2000\\cellx4000", 90, 45, 40},
        {"\\trowd\\trgaph108\\clpadl90\\clpadt45\\trspdl40\\cellx2000\\cellx4000", -1, -1, 0},
        {"\\trowd\\trgaph108\\cellx2000\\cellx4000", -1, -1, 0},
    };
    for (const auto& c : cases) for (const bool saved : {false, true}) {
        const auto doc = readAs("{\\rtf1" + c.row + "\\pard\\intbl A\\cell B\\cell\\row}", saved);
        QTextTable* table = firstTable(*doc);
        ASSERT_NE(table, nullptr) << c.row.constData();
        const QTextFormat cell = table->cellAt(0, 0).format();
        const std::string where = c.row.toStdString() + (saved ? ", saved" : "");
        // The first pair states its type so that the braces after it can be read as a pair of the
        // same type.
        for (const auto& [side, twips] : {std::pair{QTextFormat::TableCellTopPadding, c.top}, {QTextFormat::TableCellLeftPadding, c.left}}) {
            // Checks that the property is absent, not that it is 0: a padding of 0 set on the cell
            // would override the table's padding.
            EXPECT_EQ(cell.hasProperty(side), twips >= 0) << where;
            if (twips >= 0)
                EXPECT_NEAR(cell.doubleProperty(side), RichDocument::pixels(int(twips)), 0.1) << where;
        }
        // A negative cell spacing counts as no room between cells.
        EXPECT_NEAR(std::max<qreal>(0, table->format().cellSpacing()), RichDocument::pixels(int(c.spacing)), 0.1) << where;
        // \trgaph108 becomes the padding of the whole table in the three cases, whether or not the
        // cell has a padding of its own.
        EXPECT_NEAR(table->format().cellPadding(), RichDocument::pixels(108), 0.1) << where;
    }
}

namespace {

using BareSides = std::array<bool, 4>;   // top, left, bottom, right

// Asks Rules side by side, where 0 is top, 1 left, 2 bottom and 3 right, and gathers the answers
// so that a cell can be compared in one step.
BareSides bareSidesOf(const QTextTableCell& cell)
{
    BareSides bare{};
    for (int side = 0; side < 4; ++side)
        bare[size_t(side)] = Rules::bareCellSide(cell.format(), side);
    return bare;
}

// A table of two cells apart in a frame, its first cell's top and left without any rule, at
// the top or in a table's cell.
std::unique_ptr<QTextDocument> bareCellsApart(bool nested)
{
    auto doc = RichDocument::create();
    QTextCursor cursor(doc.get());
    // Moving the cursor into the cell of an outer table is all that nesting takes; the insertTable
    // below then builds the inner table there.
    if (nested)
        cursor = cursor.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition();
    QTextTableFormat format;
    RichDocument::setTableBorder(format, 3);
    // The spacing is what sets the cells apart, the condition under which a bare side has a
    // meaning of its own.
    format.setCellSpacing(4);
    QTextTable* table = cursor.insertTable(1, 2, format);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("A"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("B"));
    // This is a copy of the cell's format, so the two bare sides take effect only when setFormat
    // puts it back.
    QTextTableCellFormat cell = table->cellAt(0, 0).format().toTableCellFormat();
    Rules::setBareCellSide(cell, 0);
    Rules::setBareCellSide(cell, 1);
    table->cellAt(0, 0).setFormat(cell);
    return doc;
}

// The table whose first cell holds `text`.
QTextTable* tableHolding(const QTextDocument& doc, const QString& text)
{
    // currentTable gives the innermost table around the match, which in the nested document is the
    // inner one and not its container. The result is null when the text is not found or stands
    // outside a table.
    return doc.find(text).currentTable();
}

} // namespace

// A side of a cell apart from the others that has no rule shows not even its table's frame
// through a save (\brdrnone), in a table in a cell too; a side that says \brdrnone where the
// cells are not apart reads as it always did.
TEST(RtfReader, ACellSideWithoutAnyRuleAmongCellsApartKeepsNoFrame)
{
    for (const bool nested : {false, true}) {
        const auto doc = bareCellsApart(nested);
        const QByteArray rtf = RtfWriter::write(*doc);
        EXPECT_TRUE(rtf.contains("\\clbrdrt\\brdrnone\\clbrdrl\\brdrnone")) << rtf.constData();
        // The first pass reads the written file; the second reads it, writes it and reads that,
        // which shows that the mark survives being saved again and not just once.
        for (int save = 1; save <= 2; ++save) {
            auto again = RichDocument::create();
            RtfReader::read(save == 1 ? rtf : RtfWriter::write(*readAs(rtf, false)), *again);
            QTextTable* table = tableHolding(*again, QStringLiteral("A"));
            const std::string where = std::string(nested ? "nested" : "at the top") + ", save " + std::to_string(save);
            ASSERT_NE(table, nullptr) << where;
            // The outer table has one column, so this also confirms that the inner table was
            // found.
            ASSERT_EQ(table->columns(), 2) << where;
            EXPECT_GT(table->format().cellSpacing(), 0) << where;
            EXPECT_EQ(bareSidesOf(table->cellAt(0, 0)), (BareSides{true, true, false, false})) << where;
            // The neighbour must have no bare side: the first cell's marks may not spread along
            // the row.
            EXPECT_EQ(bareSidesOf(table->cellAt(0, 1)), BareSides{}) << where;
        }
    }
    // This row gives \trgaph but no spacing between cells, so its \brdrnone is an ordinary side
    // without a line and must not be marked bare.
    for (const bool saved : {false, true}) {
        const auto doc = readAs("{\\rtf1\\trowd\\trgaph108\\clbrdrt\\brdrnone\\cellx2000\\cellx4000\\pard\\intbl A\\cell B\\cell\\row}", saved);
        QTextTable* table = firstTable(*doc);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(bareSidesOf(table->cellAt(0, 0)), BareSides{}) << (saved ? "saved" : "read");
    }
}

namespace {

// Where a cell's text is expected in the table's grid, counted from 0, with the number of columns
// its cell covers.
struct PlacedText {
    const char* text;
    int row, column, columnSpan;
};

struct EdgeCase {
    const char* name;
    QByteArray rows;
    // The grid comes from the edges of the rows taken together, so there can be more columns than
    // a single row has cells.
    QList<int> widths;   // of the table's columns, in twips
    QList<PlacedText> cells;
};

// In the first case the rows have edges at 3000 and 6000, and at 1000 and 6000. Together these are
// 1000, 3000 and 6000, giving columns of 1000, 2000 and 3000 twips; "Wide" ends at 3000 and so
// covers two. In the third case 2478 and 2480 count as one edge, as do 4956 and 4950, with the
// first row's values kept: 2478 and 4956 - 2478 = 2478. \clmgf with \clmrg joins two cells, so
// "Third" stands in column 2.
const EdgeCase kEdgeCases[] = {
    {"RowsWithTheirOwnEdges",
     "\\trowd\\cellx3000\\cellx6000\\pard\\intbl Wide\\cell\\pard\\intbl B\\cell\\row"
     "\\trowd\\cellx1000\\cellx6000\\pard\\intbl C\\cell\\pard\\intbl Across\\cell\\row",
     {1000, 2000, 3000},
     {{"Wide", 0, 0, 2}, {"B", 0, 2, 1}, {"C", 1, 0, 1}, {"Across", 1, 1, 2}}},
    {"WordsMergeMarks",
     "\\trowd\\clmgf\\cellx2000\\clmrg\\cellx4000\\cellx6000\\pard\\intbl Merged\\cell\\pard\\intbl\\cell"
     "\\pard\\intbl Third\\cell\\row"
     "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl a\\cell\\pard\\intbl b\\cell\\pard\\intbl c\\cell\\row",
     {2000, 2000, 2000},
     {{"Merged", 0, 0, 2}, {"Third", 0, 2, 1}, {"a", 1, 0, 1}, {"b", 1, 1, 1}, {"c", 1, 2, 1}}},
    {"EdgesAFewTwipsApartAreOne",
     "\\trowd\\cellx2478\\cellx4956\\pard\\intbl One\\cell\\pard\\intbl Two\\cell\\row"
     "\\trowd\\cellx2480\\cellx4950\\pard\\intbl Three\\cell\\pard\\intbl Four\\cell\\row",
     {2478, 2478},
     {{"One", 0, 0, 1}, {"Two", 0, 1, 1}, {"Three", 1, 0, 1}, {"Four", 1, 1, 1}}},
    {"ALaterRowSplitsAColumn",
     "\\trowd\\cellx6000\\pard\\intbl Whole\\cell\\row"
     "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl x\\cell\\pard\\intbl y\\cell\\pard\\intbl z\\cell\\row",
     {2000, 2000, 2000},
     {{"Whole", 0, 0, 3}, {"x", 1, 0, 1}, {"y", 1, 1, 1}, {"z", 1, 2, 1}}},
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class RtfCellEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

} // namespace

TEST_P(RtfCellEdgeTest, CellsStandBetweenTheirEdgesAndKeepThemWhenWrittenBack)
{
    auto read = RichDocument::create();
    ASSERT_TRUE(RtfReader::read("{\\rtf1\\ansi " + GetParam().rows + "\\pard After\\par}", *read).ok);
    const auto back = roundTrip(*read);
    for (const QTextDocument* doc : {read.get(), back.get()}) {
        const char* which = doc == read.get() ? "read" : "written and read back";
        QTextTable* table = firstTable(*doc);
        ASSERT_NE(table, nullptr) << which;
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        // Asserted, not just expected, because the loop below uses the same index in both lists.
        ASSERT_EQ(widths.size(), GetParam().widths.size()) << which;
        for (int c = 0; c < widths.size(); ++c)
            EXPECT_EQ(RichDocument::twips(widths[c].rawValue()), GetParam().widths[c]) << which << " column " << c;
        for (const PlacedText& placed : GetParam().cells) {
            // Case and whole words matter because several labels are single letters, which could
            // otherwise match inside a longer word.
            const QTextCursor found = doc->find(QLatin1String(placed.text), 0,
                                                QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords);
            ASSERT_FALSE(found.isNull()) << which << " " << placed.text;
            // The found cursor stands at the end of the match, which is still inside the cell that
            // holds the text.
            const QTextTableCell cell = table->cellAt(found.position());
            EXPECT_EQ(cell.row(), placed.row) << which << " " << placed.text;
            EXPECT_EQ(cell.column(), placed.column) << which << " " << placed.text;
            EXPECT_EQ(cell.columnSpan(), placed.columnSpan) << which << " " << placed.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, RtfCellEdgeTest, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a paragraph's rules ----------------------------------------------------------------------

namespace {

struct ParagraphRuleCase {
    const char* name;
    QByteArray words;   // after \pard
    // Follows the same side order as elsewhere, so an index from 0 to 3 means the same side in the
    // expected and the read rules.
    ParagraphRules expected;   // top, left, bottom, right
};

void PrintTo(const ParagraphRuleCase& c, std::ostream* os) { *os << c.name; }

using Style = QTextFrameFormat::BorderStyle;
// A default Rule stands for a side on which nothing is drawn.
const Rule kNoRule{};

// Widths are those of the whole rule: \brdrdb with \brdrw15 gives 45, and with \brdrw17 it gives
// 51. One description after \box applies to the four sides. \brsp is the space between rule and
// text and stays 0 where it is not given.
const ParagraphRuleCase kParagraphRules[] = {
    // LibreOffice's double under a heading: two lines of 15 twips and a gap as wide
    {"DoubleBelow", "\\brdrt\\brdrnone\\brdrl\\brdrnone\\brdrb\\brdrdb\\brdrw15\\brdrcf1\\brsp60\\brdrr\\brdrnone",
     {kNoRule, kNoRule, Rule{45, Style::BorderStyle_Double, Qt::black, 60}, kNoRule}},
    {"ThinDoubleBox", "\\box\\brdrdb\\brdrw17\\brsp100",
     {Rule{51, Style::BorderStyle_Double, Qt::black, 100}, Rule{51, Style::BorderStyle_Double, Qt::black, 100},
      Rule{51, Style::BorderStyle_Double, Qt::black, 100}, Rule{51, Style::BorderStyle_Double, Qt::black, 100}}},
    {"EachSideItsOwn", "\\brdrt\\brdrdot\\brdrw10\\brdrcf2\\brdrl\\brdrdash\\brdrw20\\brdrr\\brdrs\\brdrw30\\brsp40",
     {Rule{10, Style::BorderStyle_Dotted, Qt::red, 0}, Rule{20, Style::BorderStyle_Dashed, Qt::black, 0}, kNoRule,
      Rule{30, Style::BorderStyle_Solid, Qt::black, 40}}},
    {"NoneGiven", "\\ql", {}},
    // The rule between paragraphs is not kept, nor is its width taken for another side's.
    {"BetweenIsLeft", "\\brdrb\\brdrs\\brdrw20\\brdrbtw\\brdrs\\brdrw60",
     {kNoRule, kNoRule, Rule{20, Style::BorderStyle_Solid, Qt::black, 0}, kNoRule}},
};

class ParagraphRuleTest : public ::testing::TestWithParam<ParagraphRuleCase> {};

// As read, and saved and read again; the next paragraph, after \pard, has none.
TEST_P(ParagraphRuleTest, RulesAreReadAndWrittenBack)
{
    const ParagraphRuleCase& c = GetParam();
    for (const bool saved : {false, true}) {
        // Black is colour 1 and red colour 2 here. The space before "Ruled" ends the last control
        // word of the case and is not part of the text.
        const auto doc = readAs("{\\rtf1{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\\pard" + c.words +
                                      " Ruled\\par\\pard Plain\\par}",
                                  saved);
        // Confirms that the first block is the ruled paragraph before its format is judged.
        ASSERT_EQ(doc->begin().text(), QStringLiteral("Ruled"));
        const ParagraphRules rules = Rules::ofParagraph(doc->begin().blockFormat());
        for (size_t side = 0; side < 4; ++side) {
            const std::string where = std::string(saved ? "saved, side " : "side ") + std::to_string(side);
            EXPECT_EQ(rules[side].drawn(), c.expected[side].drawn()) << where;
            // A side that is not drawn has no meaningful width, style, colour or space to compare.
            if (!c.expected[side].drawn())
                continue;
            EXPECT_EQ(rules[side].width, c.expected[side].width) << where;
            EXPECT_EQ(rules[side].style, c.expected[side].style) << where;
            EXPECT_EQ(rules[side].colour, c.expected[side].colour) << where;
            EXPECT_EQ(rules[side].space, c.expected[side].space) << where;
        }
        // \pard has to clear the rules, or they would run on into the paragraphs after it.
        EXPECT_FALSE(Rules::hasParagraphRules(doc->begin().next().blockFormat())) << "the plain paragraph";
    }
}

INSTANTIATE_TEST_SUITE_P(Paragraphs, ParagraphRuleTest, ::testing::ValuesIn(kParagraphRules),
                         [](const auto& info) { return std::string(info.param.name); });

// A ruled paragraph's own spacing, and the room its rules take above and below its text
// (twips): the layout gives both; files keep only the spacing.
struct RuleRoomCase {
    const char* name;
    QByteArray words;   // after \pard
    int before, after;
    // Room is the rule's width plus its space to the text, kept apart from the paragraph's own
    // spacing.
    int roomAbove, roomBelow;
    // An invalid colour, the default, means that the paragraph must have no shading at all.
    QColor shade = {};
};

void PrintTo(const RuleRoomCase& c, std::ostream* os) { *os << c.name; }

// The room is worked out as 30 + 85 = 115 for the heading, 15 + 170 = 185 for the padded box and 3
// × 15 + 60 = 105 for the double. Shading without rules takes no room.
const RuleRoomCase kRuleRooms[] = {
    // LibreOffice's heading ruled below, no spacing between paragraphs
    {"RuleUnderHeading", "\\sb0\\sa0\\brdrb\\brdrs\\brdrw30\\brsp85", 0, 0, 0, 115},
    {"PaddedBoxWithSpacing", "\\sb120\\sa60\\box\\brdrs\\brdrw15\\brsp170", 120, 60, 185, 185},
    // a double takes three times its lines' width; the shading stays
    {"ShadedDoubleBox", "\\box\\brdrdb\\brdrw15\\brsp60\\cbpat2", 0, 0, 105, 105, Qt::red},
    {"ShadedWithoutRules", "\\sa100\\cbpat2", 0, 100, 0, 0, Qt::red},
    {"SpacingOnly", "\\sb120\\sa240", 120, 240, 0, 0},
};

class RuleRoomTest : public ::testing::TestWithParam<RuleRoomCase> {};

TEST_P(RuleRoomTest, TheLayoutGivesTheRulesTheirRoomAndFilesKeepTheSpacing)
{
    const RuleRoomCase& c = GetParam();
    // Plain paragraphs stand on both sides so that the gaps above and below the ruled one can be
    // measured from line to line.
    const QByteArray rtf =
        "{\\rtf1{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\\pard Above\\par\\pard" + c.words +
        " Ruled\\par\\pard Below\\par}";
    for (const bool saved : {false, true}) {
        const std::string where = saved ? "saved" : "read";
        const auto doc = readAs(rtf, saved);
        const QTextBlock above = doc->begin(), ruled = above.next(), below = ruled.next();
        ASSERT_EQ(ruled.text(), QStringLiteral("Ruled")) << where;
        const QTextBlockFormat format = ruled.blockFormat();
        // Must give the bare \sb value; were the room for the rules counted in, it would be saved
        // as spacing and grow with each save.
        EXPECT_EQ(Rules::spaceBefore(format), c.before) << where;
        EXPECT_EQ(Rules::spaceAfter(format), c.after) << where;
        // Where the lines stand: the ruled text below the text above by its spacing and room,
        // the text below likewise.
        doc->documentLayout();
        const auto top = [&](const QTextBlock& b) { return PageRenderer::blockOrigin(*doc, b).y() + b.layout()->lineAt(0).y(); };
        // Takes the last line, not the first, so the measure also holds for a paragraph that
        // wraps.
        const auto bottom = [&](const QTextBlock& b) {
            const QTextLine last = b.layout()->lineAt(b.layout()->lineCount() - 1);
            return PageRenderer::blockOrigin(*doc, b).y() + last.y() + last.height();
        };
        // For the padded box the gap is 120 + 185 = 305 twips above and 60 + 185 = 245 below; one
        // twip is allowed for rounding in the layout.
        EXPECT_NEAR(top(ruled) - bottom(above), c.before + c.roomAbove, 1) << where;
        EXPECT_NEAR(top(below) - bottom(ruled), c.after + c.roomBelow, 1) << where;
        // A format without a background returns a default brush, whose colour is black, hence
        // black for the unshaded cases. The next check tells that default from a background that
        // was really set.
        EXPECT_EQ(format.background().color(), c.shade.isValid() ? c.shade : QColor(Qt::black)) << where;
        EXPECT_EQ(format.hasProperty(QTextFormat::BackgroundBrush), c.shade.isValid()) << where;
        const QByteArray written = RtfWriter::write(*doc);
        // A spacing of 0 is left out of the file, so for those cases \sb0 must be absent; the
        // other cases must show the exact number, without the room for the rules.
        EXPECT_EQ(written.contains("\\sb" + QByteArray::number(c.before)), c.before != 0) << where << written.constData();
        EXPECT_EQ(written.contains("\\sa" + QByteArray::number(c.after)), c.after != 0) << where << written.constData();
    }
}

INSTANTIATE_TEST_SUITE_P(Paragraphs, RuleRoomTest, ::testing::ValuesIn(kRuleRooms),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// A file with no paragraph rules writes none.
TEST(RtfWriter, WritesNoParagraphRulesWhereThereAreNone)
{
    auto doc = RichDocument::create();
    // The second paragraph is centred so that the writer has a change of paragraph format to write
    // and still adds no rule.
    RtfReader::read("{\\rtf1\\pard One\\par\\pard\\qc Two\\par}", *doc);
    const QByteArray written = RtfWriter::write(*doc);
    // The control words for a rule's side, style, width and colour share the beginning \brdr, so
    // one search covers them; \box does not share it and is looked for separately.
    EXPECT_FALSE(written.contains("\\brdr")) << written.constData();
    EXPECT_FALSE(written.contains("\\box")) << written.constData();
}
