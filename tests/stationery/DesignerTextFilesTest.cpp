/*
 * Writes files of many encodings and contents to disk and brings them into an open item both by
 * Import and by Insert > Text. Import has to replace the document's text, while the insertion puts
 * the file's text in front of the existing "Old". Three tables drive the tests: current encodings
 * compared as whole text, files of older programs compared paragraph by paragraph, and binary
 * files that must be refused without changing the document. Readable files must raise no message.
 */
#include "PictureBytes.h"
#include "DesignerWindowKit.h"
#include "RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Text files as other programs write them, through Import and Insert > Text.
struct TextFile {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const TextFile& f, std::ostream* os) { *os << f.name; }

// Writes the byte order mark and then each 16-bit unit as two bytes. The euro sign, U+20AC,
// becomes AC 20 in little endian and 20 AC in big endian.
QByteArray utf16(const QString& text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar c : text) {
        const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
        // The explicit length of 1 matters: for plain letters the high byte is zero, and without a
        // length it would be read as the end of an empty string.
        bytes += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1} : QByteArray{&high, 1} + QByteArray{&low, 1};
    }
    return bytes;
}

// The curly apostrophe and the euro sign are there to tell Windows-1252 from Latin-1: their bytes
// 0x92 and 0x80 are control characters in the latter.
const QString kText = QStringLiteral("Zoë’s café\nMüller €5");

// The last literal is split before the 5 because C++ would otherwise read it as a further digit of
// the \x80 escape.
const TextFile kTextFiles[] = {
    {"Utf8", kText.toUtf8()},
    {"Utf8WithBom", "\xEF\xBB\xBF" + kText.toUtf8()},
    {"Utf16LittleEndianWithBom", utf16(kText, true)},
    {"Utf16BigEndianWithBom", utf16(kText, false)},
    {"Windows1252", QByteArray("Zo\xEB\x92s caf\xE9\nM\xFCller \x80" "5")},
};

class DesignerTextFileTest : public DesignerWindowTest, public ::testing::WithParamInterface<TextFile> {};

TEST_P(DesignerTextFileTest, ImportShowsTheText)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    const QString path = writeFile(QStringLiteral("notes.txt"), GetParam().bytes);
    importThroughTheMenu(*window, path);
    EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    EXPECT_EQ(textOf(*window), kText);
}

TEST_P(DesignerTextFileTest, InsertTextPutsTheTextAtTheCaret)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    placeCaret(*window, 0);
    const QString path = writeFile(QStringLiteral("notes.txt"), GetParam().bytes);
    insertThroughTheMenu(*window, path);
    EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    // The file's last line runs straight into the old text, giving "Müller €5Old" with no
    // paragraph break between.
    EXPECT_EQ(textOf(*window), kText + QStringLiteral("Old"));
}

INSTANTIATE_TEST_SUITE_P(Encodings, DesignerTextFileTest, ::testing::ValuesIn(kTextFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Text files as older programs write them, read whole: paragraph by paragraph.
struct OlderTextFile {
    const char* name;
    QByteArray bytes;
    QStringList paragraphs;
};

void PrintTo(const OlderTextFile& f, std::ostream* os) { *os << f.name; }

// Qt's mark for a line break within a paragraph. Vertical tab, form feed and the next-line
// character all have to turn into it and not start a new paragraph.
const QString kLineBreak(QChar::LineSeparator);

// End-of-file marks at the end are dropped, be it one or the 101 that fill the 27 bytes of text up
// to 128. A single delete character is dropped too. Bytes 0x81 and 0x8D have no character in
// Windows-1252, so each becomes U+FFFD while the text around it is still read, including 0x80 as
// the euro sign.
const OlderTextFile kOlderTextFiles[] = {
    {"DosEndOfFileMark", QByteArray("Dear friends,\nSee you soon.\x1a"), {"Dear friends,", "See you soon."}},
    {"VerticalTabLineBreaks", QByteArray("12 Elm St\vSpringfield\nNext"), {"12 Elm St" + kLineBreak + "Springfield", "Next"}},
    {"StrayDelete", QByteArray("Cake\x7f for all"), {"Cake for all"}},
    {"Utf8WithNextLine", QByteArray("Caf\xC3\xA9\xC2\x85 open"), {"Café" + kLineBreak + " open"}},
    {"FormFeed", QByteArray("Page\fBreak\nNext"), {"Page" + kLineBreak + "Break", "Next"}},
    {"DosRecordPaddedWithEndOfFileMarks", QByteArray("Dear friends,\nSee you soon.").leftJustified(128, '\x1a'),
     {"Dear friends,", "See you soon."}},
    {"DosCodePageUmlaut", QByteArray("M\x81ller \x80" "5"), {"M\uFFFDller €5"}},
    {"MacRomanCedilla", QByteArray("Gar\x8Don"), {"Gar\uFFFDon"}},
};

// Gives one string per text block. Empty paragraphs at the end are cut, but one always stays, so
// the result is not empty even for an empty document.
QStringList paragraphsOf(frmStationeryDesign& window)
{
    QStringList paragraphs;
    for (QTextBlock b = window.session().document().begin(); b.isValid(); b = b.next())
        paragraphs << b.text();
    while (paragraphs.size() > 1 && paragraphs.last().isEmpty())   // the letter's own last paragraph
        paragraphs.removeLast();
    return paragraphs;
}

class DesignerOlderTextFileTest : public DesignerWindowTest, public ::testing::WithParamInterface<OlderTextFile> {};

TEST_P(DesignerOlderTextFileTest, ImportShowsTheText)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    importThroughTheMenu(*window, writeFile(QStringLiteral("notes.txt"), GetParam().bytes));
    EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    EXPECT_EQ(paragraphsOf(*window), GetParam().paragraphs);
}

TEST_P(DesignerOlderTextFileTest, InsertTextPutsTheTextAtTheCaret)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    placeCaret(*window, 0);
    insertThroughTheMenu(*window, writeFile(QStringLiteral("notes.txt"), GetParam().bytes));
    EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    QStringList expected = GetParam().paragraphs;
    // Only the last paragraph changes, since the caret stood at the very start of "Old".
    expected.last() += QStringLiteral("Old");
    EXPECT_EQ(paragraphsOf(*window), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, DesignerOlderTextFileTest, ::testing::ValuesIn(kOlderTextFiles),
                         [](const auto& info) { return std::string(info.param.name); });

QByteArray redSquarePng() { return pngBytes(Qt::red, 40, 40); }

// Files that are no text, whatever their first bytes say: a mark of UTF-16 before a picture
// would otherwise read as a thousand CJK characters.
struct BinaryFile {
    const char* name;
    QByteArray (*bytes)();   // made when the test runs: pictures need the application
};

void PrintTo(const BinaryFile& f, std::ostream* os) { *os << f.name; }

// Unlike the single delete character accepted above, these control characters mean the file is no
// text, also when they come in UTF-16 or are spread over 3400 bytes. The program's header needs
// its length of 7 spelled out, and its literal is split because the E would count as a hex digit.
const BinaryFile kBinaryFiles[] = {
    {"Picture", redSquarePng},
    {"PictureAfterUtf16LittleEndianMark", [] { return "\xFF\xFE" + redSquarePng(); }},
    {"PictureAfterUtf16BigEndianMark", [] { return "\xFE\xFF" + redSquarePng(); }},
    {"ControlCharactersInUtf16", [] { return utf16(QStringLiteral("Old\x01\x02\x1b"), true); }},
    {"ControlCharacters", [] { return QByteArray("Old \x01\x02\x1b[0m text"); }},
    {"ControlCharactersThroughALongFile", [] { return QByteArray("Old\x01 text\x02 here\x03 ").repeated(200); }},
    {"Program", [] { return QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(9, '\0') + "main"; }},
};

// Each file is paired with a flag, true for Insert > Text and false for Import, so the seven files
// make fourteen tests.
class DesignerBinaryFileTest : public DesignerWindowTest,
                               public ::testing::WithParamInterface<std::tuple<BinaryFile, bool>> {};

// Refused alike by Import and by Insert > Text, and changes nothing.
TEST_P(DesignerBinaryFileTest, IsRefusedWithTheImportsMessage)
{
    const auto& [file, insert] = GetParam();
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    placeCaret(*window, 0);
    // The document is compared as RTF as well as plain text, so that a change in formatting alone
    // would also be noticed.
    const QByteArray before = RtfWriter::write(window->session().document());
    // The name ends in .txt whatever the bytes are, so the refusal has to come from the content.
    const QString path = writeFile(QStringLiteral("photo.txt"), file.bytes());
    if (insert)
        insertThroughTheMenu(*window, path);
    else
        importThroughTheMenu(*window, path);
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("Can't import file: ") + path});
    EXPECT_EQ(RtfWriter::write(window->session().document()), before);
    EXPECT_EQ(textOf(*window), QStringLiteral("Old"));
}

INSTANTIATE_TEST_SUITE_P(Files, DesignerBinaryFileTest,
                         ::testing::Combine(::testing::ValuesIn(kBinaryFiles), ::testing::Bool()),
                         [](const auto& info) {
                             // The way in is added to the file's name, as in "PictureImport" and
                             // "PictureInsertText", because names within a suite must be unique.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "InsertText" : "Import");
                         });

} // namespace
