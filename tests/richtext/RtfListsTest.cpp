#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextList>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

std::unique_ptr<QTextDocument> readLists(const QByteArray& rtf)
{
    auto doc = RichDocument::create();
    EXPECT_TRUE(RtfReader::read(rtf, *doc).ok);
    return doc;
}

QTextBlock blockWith(const QTextDocument& doc, const QString& text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().contains(text))
            return b;
    ADD_FAILURE() << text.toStdString();
    return {};
}

// Where on its line the block's text `text` starts, as laid out.
qreal textStartX(const QTextDocument& doc, const QString& text)
{
    doc.documentLayout()->documentSize();
    const QTextBlock block = blockWith(doc, text);
    const QTextLine line = block.layout()->lineAt(0);
    const int at = int(block.text().indexOf(text));
    return block.layout()->position().x() + line.cursorToX(at);
}

// Older Word writes a bullet's number in \pntext: the item's text starts at its indent, where
// a paragraph of that indent starts, the bullet hanging before it.
TEST(RtfLists, OlderWordsBulletsHangBeforeTheirText)
{
    auto doc = readLists("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f3\\ftech\\fcharset2 Symbol;}}"
                    "{\\pntext\\pard\\plain\\f3 \\'b7\\tab}\\pard\\plain {\\*\\pn \\pnlvlblt\\pnf3\\pnindent360{\\pntxtb \\'b7}}"
                    "\\fi-360\\li720 Bulleted\\par"
                    "\\pard\\plain \\li720 Indented\\par}");
    EXPECT_EQ(blockWith(*doc, QStringLiteral("Bulleted")).text(), QStringLiteral("\u2022\tBulleted"));
    EXPECT_NEAR(textStartX(*doc, QStringLiteral("Bulleted")), textStartX(*doc, QStringLiteral("Indented")), 0.5);
}

// A list the designer saves reopens as that list, its items' own text without their numbers;
// readers that know no lists still find each item's number or bullet before it.
TEST(RtfLists, SavedListsReopenAsLists)
{
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    c.insertText(QStringLiteral("Before"));
    c.insertBlock();
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    c.createList(bullets);
    c.insertText(QStringLiteral("Bread"));
    c.insertBlock();
    c.insertText(QStringLiteral("Butter"));
    c.insertBlock();
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setIndent(2);
    c.createList(numbers);
    c.insertText(QStringLiteral("First"));
    c.insertBlock();
    c.insertText(QStringLiteral("Second"));
    c.insertBlock();
    QTextListFormat squares;
    squares.setStyle(QTextListFormat::ListSquare);
    c.createList(squares);
    c.insertText(QStringLiteral("Square"));

    const QByteArray saved = RtfWriter::write(*doc);
    EXPECT_TRUE(saved.contains("\\listtable")) << saved.constData();
    EXPECT_TRUE(saved.contains("{\\listtext")) << saved.constData();
    auto reopened = readLists(saved);
    EXPECT_EQ(reopened->toPlainText(), doc->toPlainText());
    EXPECT_EQ(blockWith(*reopened, QStringLiteral("Before")).textList(), nullptr);
    const QTextList* bread = blockWith(*reopened, QStringLiteral("Bread")).textList();
    ASSERT_NE(bread, nullptr);
    EXPECT_EQ(bread->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(bread->count(), 2);
    EXPECT_EQ(blockWith(*reopened, QStringLiteral("Butter")).textList(), bread);
    const QTextList* first = blockWith(*reopened, QStringLiteral("First")).textList();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(first->format().indent(), 2);
    EXPECT_EQ(first->itemText(blockWith(*reopened, QStringLiteral("Second"))), QStringLiteral("2."));
    const QTextList* square = blockWith(*reopened, QStringLiteral("Square")).textList();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->format().style(), QTextListFormat::ListSquare);
    // the items stand where they stood
    for (const char* text : {"Bread", "Second", "Square"})
        EXPECT_EQ(blockWith(*reopened, QLatin1String(text)).blockFormat().leftMargin(),
                  blockWith(*doc, QLatin1String(text)).blockFormat().leftMargin())
            << text;
    // and a second save writes what the first wrote
    EXPECT_EQ(RtfWriter::write(*reopened), saved);
}

// Another program's list keeps its bullets as text before a hanging indent, as it lays them out.
TEST(RtfLists, AnotherProgramsListKeepsItsBulletsAsText)
{
    auto doc = readLists("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator Another 1.0;}"
                    "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}}\\listid7}}"
                    "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}"
                    "\\pard\\fi-360\\li720\\ls1 {\\listtext\\pard\\plain \\u8226 ?\\tab}Item\\par}");
    const QTextBlock item = blockWith(*doc, QStringLiteral("Item"));
    EXPECT_EQ(item.text(), QStringLiteral("\u2022\tItem"));
    EXPECT_EQ(item.textList(), nullptr);
}

// A character style (\cs) gives its formatting to the runs that name it; the run's own words
// after it come over it.
TEST(RtfCharacterStyles, RunsTakeTheirCharacterStyle)
{
    auto doc = readLists("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}{\\f1 Liberation Mono;}}"
                    "{\\stylesheet{\\ql\\fs24 Normal;}{\\*\\cs10 \\additive Default Paragraph Font;}"
                    "{\\*\\cs15 \\additive\\b\\i\\f1\\fs32 \\sbasedon10 Strong;}{\\*\\cs16 \\additive\\ul\\sbasedon15 Stronger;}}"
                    "\\pard\\plain Plain {\\cs15 Styled} {\\cs15\\i0 Upright} {\\cs16 Based}\\par}");
    const auto format = [&](const char* text) {
        QTextCursor found = doc->find(QLatin1String(text));
        EXPECT_FALSE(found.isNull()) << text;
        return found.charFormat();
    };
    EXPECT_NE(format("Plain").fontWeight(), QFont::Bold);
    EXPECT_EQ(format("Styled").fontWeight(), QFont::Bold);
    EXPECT_TRUE(format("Styled").fontItalic());
    EXPECT_EQ(format("Styled").fontPointSize(), 16);
    EXPECT_EQ(format("Styled").fontFamilies().toStringList().value(0), QStringLiteral("Liberation Mono"));
    EXPECT_FALSE(format("Upright").fontItalic());
    EXPECT_EQ(format("Upright").fontWeight(), QFont::Bold);
    EXPECT_TRUE(format("Based").fontUnderline());
    EXPECT_EQ(format("Based").fontWeight(), QFont::Bold);
}

} // namespace
