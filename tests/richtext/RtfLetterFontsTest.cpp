/*
 * Feeds RTF to RtfReader, as short strings built in the code or as letters saved in fixture files,
 * and checks how one piece of the resulting text looks. Each check goes the same way: readLetter
 * makes the document, formatOfRun finds the wanted words in it, and expectLook compares their
 * format with a RunLook. Two tables of cases drive the parameterized tests, one for default fonts
 * and paragraph styles, the other for the separate looks of Latin, right-to-left and East Asian
 * text. The fixture letters then go through the same helpers.
 */
#include "RichDocument.h"
#include "RtfReader.h"

#include <QFile>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// How a run of text reads: its font, size, weight and slant.
struct RunLook {
    const char* family;
    // In points, while RTF's \fs and \afs count half points: \fs40 is 20 here, \fs22 is 11.
    qreal points;
    bool bold = false;
    bool italic = false;
};

QTextCharFormat formatOfRun(const QTextDocument& doc, const QString& text)
{
    // The first match from the start of the document counts, and its cursor ends up behind the
    // match. charFormat() therefore gives the format of the last matched character; a change of
    // look inside the words goes unnoticed.
    const QTextCursor found = doc.find(text, 0, QTextDocument::FindCaseSensitively);
    // Does not stop the test: a text that is not found goes on with the empty format of a null
    // cursor, so the look's own checks are likely to fail as well.
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    return found.charFormat();
}

void expectLook(const QTextDocument& doc, const QString& text, const RunLook& look)
{
    const QTextCharFormat f = formatOfRun(doc, text);
    // Only the first family is compared; value(0) gives an empty string when the run names none.
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), QLatin1String(look.family)) << text.toStdString();
    EXPECT_EQ(f.fontPointSize(), look.points) << text.toStdString();
    // Any weight from Bold upwards counts as bold, anything lighter as not bold.
    EXPECT_EQ(f.fontWeight() >= QFont::Bold, look.bold) << text.toStdString();
    EXPECT_EQ(f.fontItalic(), look.italic) << text.toStdString();
}

std::unique_ptr<QTextDocument> readLetter(const QByteArray& rtf)
{
    auto doc = RichDocument::create();
    // No case expects 10 points, so a size taken from here would show as a mismatch.
    doc->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));   // the program's, not the file's
    EXPECT_TRUE(RtfReader::read(rtf, *doc).ok);
    return doc;
}

// A letter's own fonts: the default font (\deff) where text names none and after \plain, and
// each paragraph style's font, size, weight and slant where a paragraph names its style.
struct FontCase {
    const char* name;
    // Pasted between "{\rtf1\ansi" and "\par}", so it carries on the open group and must close
    // each group it opens.
    const char* rtf;   // the word "Hello" in it
    RunLook look;
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

// A macro, so that it joins the string literals beside it. No case expects Arial, so a wrong fall
// back to \f0 shows.
#define RTF_LETTER_FONTS "{\\fonttbl{\\f0 Arial;}{\\f1 Liberation Sans;}{\\f2 Liberation Serif;}{\\f3 Liberation Mono;}}"

class RtfLetterFontsTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(RtfLetterFontsTest, ReadsAsWordAndLibreOfficeShowIt)
{
    // The temporary document lives until the end of the whole statement, so the reference passed
    // on stays valid during the check.
    expectLook(*readLetter(QByteArray("{\\rtf1\\ansi") + GetParam().rtf + "\\par}"), QStringLiteral("Hello"), GetParam().look);
}

// Where nothing gives a size, 12 points are expected. In StyleBasedOnAnother \s3 stands before the
// \s2 it builds on, yet must get its serif font, 20 points and bold, adding only its own italic.
// In StyleUnderTheRunsOwn \f3 and \b0 win over the style, whose 20 points remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfLetterFontsTest,
    ::testing::Values(
        FontCase{"DefaultFontAfterPlain", "\\deff2{\\fonttbl{\\f2 Liberation Serif;}}\\pard\\plain Hello", {"Liberation Serif", 12}},
        FontCase{"DefaultFontWithoutPlain", "\\deff2{\\fonttbl{\\f2 Liberation Serif;}}\\pard Hello", {"Liberation Serif", 12}},
        FontCase{"PlainLeavesTheRunsFont", "\\deff1{\\fonttbl{\\f1 Liberation Sans;}{\\f3 Liberation Mono;}}\\pard\\f3\\fs40\\b\\plain Hello",
                 {"Liberation Sans", 12}},
        FontCase{"ParagraphStyle", "\\deff1" RTF_LETTER_FONTS
                     "{\\stylesheet{\\s0\\f1\\fs22 Normal;}{\\s2\\sbasedon0\\f2\\fs40\\b heading 2;}}\\pard\\plain\\s2 Hello",
                 {"Liberation Serif", 20, true}},
        FontCase{"StyleBasedOnAnother", "\\deff1" RTF_LETTER_FONTS
                     "{\\stylesheet{\\s0\\f1\\fs22 Normal;}{\\s3\\sbasedon2\\i quote;}{\\s2\\sbasedon0\\f2\\fs40\\b heading 2;}}"
                     "\\pard\\plain\\s3 Hello",
                 {"Liberation Serif", 20, true, true}},
        FontCase{"StyleUnderTheRunsOwn", "\\deff1" RTF_LETTER_FONTS
                     "{\\stylesheet{\\s0\\f1\\fs22 Normal;}{\\s2\\f2\\fs40\\b heading 2;}}\\pard\\plain\\s2\\f3\\b0 Hello",
                 {"Liberation Mono", 20}},
        // LibreOffice's Text Body names no font or size of its own: Normal's
        FontCase{"StyleWithoutFontOfItsOwn", "\\deff1" RTF_LETTER_FONTS
                     "{\\stylesheet{\\s0\\f1\\fs22 Normal;}{\\s16\\sbasedon0\\sl276\\slmult1\\sa140 Text Body;}}"
                     "\\pard\\plain\\s16\\sl276\\slmult1 Hello",
                 {"Liberation Sans", 11}},
        // Word's Normal has no \s; its character and table styles are no paragraph's.
        FontCase{"WordsNormal", "\\deff0" RTF_LETTER_FONTS
                     "{\\stylesheet{\\ql\\f1\\fs22 Normal;}{\\*\\cs10 \\additive\\b\\fs40 Default Paragraph Font;}"
                     "{\\*\\ts11\\tsrowd\\trpaddl108\\i\\fs40 Normal Table;}}\\pard\\plain\\s0 Hello",
                 {"Liberation Sans", 11}},
        FontCase{"StyleNotInTheSheet", "\\deff1" RTF_LETTER_FONTS "{\\stylesheet{\\s0\\f1\\fs22 Normal;}}\\pard\\plain\\s9 Hello",
                 {"Liberation Sans", 12}}),
    [](const auto& info) { return std::string(info.param.name); });
#undef RTF_LETTER_FONTS

QByteArray foreignLetter(const char* name)
{
    // RICHTEXT_FIXTURES has to be a string literal from the build, since it is joined to the path
    // at compile time.
    QFile file(QStringLiteral(RICHTEXT_FIXTURES "/../foreign/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// LibreOffice's letter: its heading in its Heading 1, its body in the default style's font and size.
TEST(RtfLetterFontsTest, LibreOfficesLetterKeepsItsFonts)
{
    auto doc = readLetter(foreignLetter("letter-fonts.rtf"));
    expectLook(*doc, QStringLiteral("Invitation to the Summer Garden Party"), {"Liberation Serif", 20, true});
    expectLook(*doc, QStringLiteral("Dear friends"), {"Liberation Sans", 11});
    expectLook(*doc, QStringLiteral("Saturday afternoon"), {"Liberation Sans", 11});
    expectLook(*doc, QStringLiteral("With love"), {"Liberation Sans", 11});
}

// Right-to-left runs have a bold, slant and size of their own (\ab, \ai, \afs after \rtlch),
// as East Asian ones do; Word writes them before every run and its text after \ltrch: which
// ones a character takes is told by its script, not by which of \rtlch, \dbch or \ltrch
// came last.
struct ScriptCase {
    const char* name;
    const char* rtf;   // `text` in it
    RunLook look;
    // Cases that look for Latin text leave this out.
    const char16_t* text = u"Hello";
};

#define ARABIC "\\u1605?\\u1585?\\u1581?\\u1576?\\u1575?"
#define HEBREW "\\u1513?\\u1500?\\u1493?\\u1501?"
#define CHINESE "\\u20320?\\u22909?"

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class RtfRunScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(RtfRunScriptTest, TakesTheBoldSlantAndSizeOfItsScript)
{
    // Every case starts from \f0 with no size, so 12 points upright is what remains when a
    // script's own words do not apply.
    expectLook(*readLetter(QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}{\\f1 DejaVu Sans;}}\\pard\\plain\\f0 ") +
                           GetParam().rtf + "\\par}"),
               QString::fromUtf16(GetParam().text), GetParam().look);
}

// In WordsArabicAfterLtrch the Arabic keeps \ab\afs40, bold at 20 points, although \ltrch\fs24
// follows. WordsLatinBoldNotTheArabics is the reverse: \b\fs40 belongs to the Latin side, so the
// Arabic stays at the outer \afs24, 12 points and not bold.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfRunScriptTest,
    ::testing::Values(ScriptCase{"RightToLeftBoldAndSize", "{\\ltrch \\rtlch\\afs32\\ab " ARABIC "}", {"Liberation Serif", 16, true}, u"مرحبا"},
                      ScriptCase{"RightToLeftItalic", "{\\ltrch \\rtlch\\ai " HEBREW "}", {"Liberation Serif", 12, false, true}, u"שלום"},
                      ScriptCase{"RightToLeftOverItsParagraphs", "\\rtlch\\afs24 {\\rtlch\\afs40 " ARABIC "}", {"Liberation Serif", 20}, u"مرحبا"},
                      ScriptCase{"EastAsianBoldAndSize", "{\\dbch\\afs40\\ab " CHINESE "}", {"Liberation Serif", 20, true}, u"你好"},
                      ScriptCase{"WordsArabicAfterLtrch", "{\\rtlch\\fcs1 \\ab\\afs40 \\ltrch\\fcs0 \\fs24 " ARABIC "}",
                                 {"Liberation Serif", 20, true}, u"مرحبا"},
                      ScriptCase{"WordsLatinBoldNotTheArabics", "\\rtlch\\afs24 {\\rtlch\\fcs1 \\ltrch\\fcs0 \\b\\fs40 " ARABIC "}",
                                 {"Liberation Serif", 12}, u"مرحبا"},
                      ScriptCase{"LatinInARightToLeftRun", "{\\ltrch \\rtlch\\afs32\\ab Hello}", {"Liberation Serif", 12}},
                      ScriptCase{"ArabicInItsOwnFont", "{\\rtlch\\af1\\afs32 " ARABIC "}", {"DejaVu Sans", 16}, u"مرحبا"},
                      ScriptCase{"WordsLatinRun", "{\\rtlch\\fcs1 \\ab\\ai\\afs40 \\ltrch\\fcs0 \\fs24 Hello}", {"Liberation Serif", 12}},
                      ScriptCase{"EachScriptItsOwn", "{\\rtlch\\ab\\afs40\\dbch Hello}", {"Liberation Serif", 12}},
                      ScriptCase{"PlainForgetsThem", "{\\rtlch\\ab\\afs40\\plain\\f0\\rtlch Hello}", {"Liberation Serif", 12}}),
    [](const auto& info) { return std::string(info.param.name); });
#undef ARABIC
#undef HEBREW
#undef CHINESE

TEST(RtfRunScriptTest, LibreOfficesArabicAndHebrewRunsKeepTheirLook)
{
    // Latin words are checked beside the Arabic and Hebrew ones, so a right-to-left look that
    // spills over to them is caught.
    auto doc = readLetter(foreignLetter("rtl-runs.rtf"));
    expectLook(*doc, QStringLiteral("Welcome"), {"Liberation Serif", 12});
    expectLook(*doc, QString::fromUtf8("أهلا وسهلا"), {"DejaVu Sans", 16, true});
    expectLook(*doc, QStringLiteral("Shalom"), {"Liberation Serif", 12});
    expectLook(*doc, QString::fromUtf8("ברוכים הבאים"), {"DejaVu Sans", 12, false, true});
}

} // namespace
