#include "RichDocument.h"
#include "RtfReader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

QString decodedText(const QByteArray& rtf)
{
    auto doc = RichDocument::create();
    EXPECT_TRUE(RtfReader::read(rtf, *doc).ok);
    QString text = doc->toPlainText();
    if (text.endsWith(u'\n'))
        text.chop(1);   // the paragraph the file's last \par leaves
    return text;
}

// Bytes written as \'hh read in the code page of their font's character set, as Word and
// LibreOffice read them: each case's file has a Latin font f0 and the case's font f1.
struct CodePageCase {
    const char* name;
    const char* font;    // the font table entry of f1
    const char* bytes;   // text in f1
    const char16_t* text;
};

void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.name; }

class RtfCodePagesTest : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(RtfCodePagesTest, ReadsTheBytesInTheCodePageOfTheirFont)
{
    const QByteArray rtf = QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}") +
                           GetParam().font + "}\\pard\\plain Latin \\'e9 {\\f1 " + GetParam().bytes + "}\\par}";
    EXPECT_EQ(decodedText(rtf), QStringLiteral("Latin \u00e9 ") + QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfCodePagesTest,
    ::testing::Values(
        CodePageCase{"Cyrillic", "{\\f1\\fcharset204 Arial;}", "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2", u"Привет"},
        CodePageCase{"CentralEuropean", "{\\f1\\fcharset238 Arial;}", "\\'9a\\'e8\\'f8\\'9e", u"ščřž"},
        CodePageCase{"Greek", "{\\f1\\fcharset161 Arial;}", "\\'e1\\'e2\\'e3", u"αβγ"},
        CodePageCase{"Turkish", "{\\f1\\fcharset162 Arial;}", "\\'f0\\'fe\\'dd", u"ğşİ"},
        CodePageCase{"Hebrew", "{\\f1\\fcharset177 Arial;}", "\\'f9\\'ec\\'e5\\'ed", u"שלום"},
        CodePageCase{"Arabic", "{\\f1\\fcharset178 Arial;}", "\\'e3\\'d1\\'cd\\'c8\\'c7", u"مرحبا"},
        CodePageCase{"Baltic", "{\\f1\\fcharset186 Arial;}", "\\'e0\\'f0", u"ąš"},
        CodePageCase{"Vietnamese", "{\\f1\\fcharset163 Arial;}", "\\'e2\\'f5", u"âơ"},
        CodePageCase{"Thai", "{\\f1\\fcharset222 Tahoma;}", "\\'ca\\'c7\\'d1\\'ca\\'b4\\'d5", u"สวัสดี"},
        CodePageCase{"ShiftJisPairs", "{\\f1\\fcharset128 MS Mincho;}", "\\'82\\'b1\\'82\\'f1\\'82\\'c9\\'82\\'bf\\'82\\'cd", u"こんにちは"},
        CodePageCase{"ShiftJisHalfWidthAndAscii", "{\\f1\\fcharset128 MS Mincho;}", "\\'b1A\\'82\\'a0", u"ｱAあ"},
        CodePageCase{"Korean", "{\\f1\\fcharset129 Batang;}", "\\'be\\'c8\\'b3\\'e7", u"안녕"},
        CodePageCase{"SimplifiedChinese", "{\\f1\\fcharset134 SimSun;}", "\\'c4\\'e3\\'ba\\'c3", u"你好"},
        CodePageCase{"TraditionalChinese", "{\\f1\\fcharset136 MingLiU;}", "\\'a7\\'41\\'a6\\'6e", u"你好"},
        CodePageCase{"RawBytesToo", "{\\f1\\fcharset204 Arial;}", "\xcf\xf0\xe8", u"При"},
        // \cpg names the code page where the character set does not
        CodePageCase{"OwnCodePage", "{\\f1\\fcharset1\\cpg1251 Arial;}", "\\'e4\\'e0", u"да"},
        CodePageCase{"DefaultCharsetIsTheFiles", "{\\f1\\fcharset1 Arial;}", "\\'e9", u"é"},
        // A symbol font's bullet is the bullet
        CodePageCase{"SymbolBullet", "{\\f1\\ftech\\fcharset2 Symbol;}", "\\'b7", u"•"},
        // Word's bullet: its East Asian font (\\dbch\\af0) is no double-byte one, so its own font reads it
        CodePageCase{"WordsBulletAfterDbch", "{\\f1\\ftech\\fcharset2 Symbol;}", "\\loch\\af1\\hich\\af1\\dbch\\af0 \\'b7", u"•"},
        CodePageCase{"DoubleByteAfterDbch", "{\\f1\\fcharset128 MS Mincho;}", "{\\f0\\dbch\\af1 \\'82\\'a0}", u"あ"},
        // \u's fallback bytes are skipped as bytes, two for a pair under \uc2
        CodePageCase{"UnicodeFallbackPair", "{\\f1\\fcharset128 MS Mincho;}", "\\uc2\\u12354\\'82\\'a0\\u12356\\'82\\'a2", u"あい"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file's own code page (\ansicpg) reads text in no font or in a font of the default set.
TEST(RtfCodePages, TheFilesCodePageReadsTextOfNoCharset)
{
    EXPECT_EQ(decodedText("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par}"), QStringLiteral("Привет"));
    EXPECT_EQ(decodedText("{\\rtf1\\ansi\\ansicpg1253 \\'e1\\'e2\\par}"), QStringLiteral("αβ"));
    EXPECT_EQ(decodedText("{\\rtf1\\mac \\'8e\\par}"), QStringLiteral("é"));
}

// A font's name is written in its own character set.
TEST(RtfCodePages, FontNamesReadInTheirCharacterSet)
{
    auto doc = RichDocument::create();
    ASSERT_TRUE(RtfReader::read("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}}\\f0 x\\par}", *doc).ok);
    EXPECT_EQ(doc->begin().begin().fragment().charFormat().fontFamilies().toStringList().value(0),
              QStringLiteral("ＭＳ 明朝"));
}

// Right-to-left and East Asian bytes read in the font their script takes (\af), as Word
// writes Arabic after \rtlch.
TEST(RtfCodePages, RightToLeftBytesReadInTheirAssociatedFont)
{
    EXPECT_EQ(decodedText("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Times New Roman;}{\\f1\\fcharset178 Arial;}}"
                     "\\f0 {\\rtlch\\af1 \\'e3\\'d1\\'cd\\'c8\\'c7}\\par}"),
              QStringLiteral("مرحبا"));
}

// A lead byte without its second byte, and a code page nothing knows, keep the rest.
TEST(RtfCodePages, BrokenPairsAndUnknownCodePagesKeepTheText)
{
    EXPECT_EQ(decodedText("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 a\\'82}b\\par}"), QStringLiteral("ab"));
    EXPECT_EQ(decodedText("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset1\\cpg99999 X;}}\\f0 \\'e9\\par}"), QStringLiteral("é"));
}

} // namespace
