/*
 * Checks that character formats survive being written to RTF and read back, for the text and for
 * the paragraph marks, which carry a format of their own. Each document is built through a cursor,
 * sent through roundTrip and walked in step with the result. Formats are compared as looks, with
 * open properties filled in from the document's defaults, because a reader may state outright what
 * the original left open. Hand-made cases cover known combinations, and seeded random documents
 * cover the rest.
 */
#include "FeatureDocument.h"
#include "RichDocument.h"

#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// What a character looks like, with what its format leaves open taken from the document.
struct Look {
    QString family;
    qreal size = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    QColor colour;
    int vertical = 0;

    // Compares every field, so a new one added to the struct is checked without further change
    // here.
    bool operator==(const Look&) const = default;
};

// GoogleTest prints both looks with this when they differ. Properties that are off are left out to
// keep the message short.
std::ostream& operator<<(std::ostream& os, const Look& l)
{
    return os << l.family.toStdString() << ' ' << l.size << (l.bold ? " bold" : "") << (l.italic ? " italic" : "")
              << (l.underline ? " underline" : "") << (l.strike ? " strike" : "")
              << (l.colour.isValid() ? " " + l.colour.name().toStdString() : std::string())
              << (l.vertical ? " vertical " + std::to_string(l.vertical) : std::string());
}

// Turns a format into what is seen. An unset point size reads as 0 and takes the document's
// default, so in a 12-point document an open size and a stated 12 are the same look. A missing or
// empty family is filled in the same way.
Look lookOf(const QTextCharFormat& f, const QTextDocument& doc)
{
    Look l;
    const QStringList families = f.fontFamilies().toStringList();
    l.family = families.isEmpty() || families.first().isEmpty() ? doc.defaultFont().family() : families.first();
    l.size = f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
    // An unset weight and a stated normal weight both come out as not bold.
    l.bold = f.fontWeight() >= QFont::Bold;
    l.italic = f.fontItalic();
    l.underline = f.fontUnderline();
    l.strike = f.fontStrikeOut();
    // Without a foreground brush the colour stays invalid, so text with no colour set is not the
    // same look as text set to black.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        l.colour = f.foreground().color();
    l.vertical = int(f.verticalAlignment());
    return l;
}

// Every character and every paragraph mark of `back` looks as in `original`.
void expectSameLooks(const QTextDocument& original, const QTextDocument& back, const std::string& what)
{
    // The loop below advances both documents together, so they must have the same number of
    // paragraphs. A failed ASSERT leaves just this function, and the caller carries on.
    ASSERT_EQ(original.blockCount(), back.blockCount()) << what;
    QTextBlock b = back.begin();
    for (QTextBlock a = original.begin(); a.isValid(); a = a.next(), b = b.next()) {
        ASSERT_EQ(a.text(), b.text()) << what;
        EXPECT_EQ(lookOf(a.charFormat(), original), lookOf(b.charFormat(), back))
            << what << ": the mark of paragraph " << a.blockNumber();
        // A block's length includes its paragraph mark, which has been compared already, hence the
        // minus 1.
        for (int i = 0; i < a.length() - 1; ++i) {
            QTextCursor ca(a), cb(b);
            // A cursor reports the format of the character before it, so character i is read from
            // position i + 1.
            ca.setPosition(a.position() + i + 1);
            cb.setPosition(b.position() + i + 1);
            EXPECT_EQ(lookOf(ca.charFormat(), original), lookOf(cb.charFormat(), back))
                << what << ": character " << i << " of \"" << a.text().toStdString() << '"';
        }
    }
}

QTextCharFormat boldFormat()
{
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    return f;
}

// States the normal weight outright, unlike an empty QTextCharFormat, which leaves it open. Both
// must come back as not bold.
QTextCharFormat plainFormat()
{
    QTextCharFormat f;
    f.setFontWeight(QFont::Normal);
    return f;
}

// One document to try. The build function gets a cursor at the start of an empty document, and the
// name becomes part of the test's name, so it may hold letters, digits and underscores but no
// spaces.
struct Case {
    const char* name;
    std::function<void(QTextCursor&)> build;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"BoldMarkPlainText",
     [](QTextCursor& c) {
         // Bold goes on the paragraph mark alone; the text brings its own format and must not pick
         // up the mark's.
         c.setBlockCharFormat(boldFormat());
         c.insertText(QStringLiteral("Please join us at the Grand Gala"), plainFormat());
     }},
    {"PlainMarkBoldText",
     [](QTextCursor& c) { c.insertText(QStringLiteral("Bold words"), boldFormat()); }},
    {"RunsTurnedOnAndOff",
     [](QTextCursor& c) {
         QTextCharFormat italic;
         italic.setFontItalic(true);
         italic.setFontUnderline(true);
         QTextCharFormat red;
         red.setForeground(QColor(200, 0, 0));
         red.setFontStrikeOut(true);
         // Between the formatted runs stand runs with an empty format, so every property switched
         // on has to be switched off again and must not leak into the next run.
         c.insertText(QStringLiteral("bold "), boldFormat());
         c.insertText(QStringLiteral("plain "), QTextCharFormat());
         c.insertText(QStringLiteral("italic "), italic);
         c.insertText(QStringLiteral("red "), red);
         c.insertText(QStringLiteral("plain again"), QTextCharFormat());
     }},
    {"FontAndSizeOnTheMarkOnly",
     [](QTextCursor& c) {
         QTextCharFormat mark;
         mark.setFontFamilies({QStringLiteral("Liberation Sans")});
         mark.setFontPointSize(28);
         mark.setFontItalic(true);
         // Family, size and italic sit on the mark while the text leaves them open, so the text
         // has to come back in the document's default font.
         c.setBlockCharFormat(mark);
         c.insertText(QStringLiteral("Default text"), QTextCharFormat());
     }},
    {"EmptyParagraphsWithFormattedMarks",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("First"));
         QTextCharFormat mark = boldFormat();
         mark.setFontPointSize(20);
         // Makes an empty paragraph whose format can be held by its mark alone, then a plain one
         // after it.
         c.insertBlock(QTextBlockFormat(), mark);
         c.insertBlock(QTextBlockFormat(), QTextCharFormat());
         c.insertText(QStringLiteral("Last"), QTextCharFormat());
         // Applied after "Last" was typed, this changes the mark and leaves the letters plain.
         c.setBlockCharFormat(mark);
     }},
    {"SubscriptAndSuperscript",
     [](QTextCursor& c) {
         QTextCharFormat sub, super;
         sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
         super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
         c.insertText(QStringLiteral("H"));
         c.insertText(QStringLiteral("2"), sub);
         c.insertText(QStringLiteral("O and x"));
         c.insertText(QStringLiteral("2"), super);
     }},
    {"TableCellsWithBoldMarks",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("Before"));
         QTextTable* table = c.insertTable(1, 2);
         QTextCursor cell = table->cellAt(0, 0).firstCursorPosition();
         // The two cells are opposites: plain text before a bold mark here, bold text before a
         // plain mark in the next.
         cell.setBlockCharFormat(boldFormat());
         cell.insertText(QStringLiteral("plain in bold cell"), plainFormat());
         cell = table->cellAt(0, 1).firstCursorPosition();
         cell.insertText(QStringLiteral("bold cell"), boldFormat());
     }},
};

class RtfCharFormatCase : public ::testing::TestWithParam<Case> {};

TEST_P(RtfCharFormatCase, ReadingWhatWasWrittenKeepsTheFormatOfEveryCharacterAndMark)
{
    auto doc = RichDocument::create();
    QTextCursor cursor(doc.get());
    GetParam().build(cursor);
    // The document returned by roundTrip is a temporary that lives until the end of this
    // statement, long enough for the comparison.
    expectSameLooks(*doc, *roundTrip(*doc), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfCharFormatCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each property is left open part of the time, so text with stated values meets text that relies
// on defaults. For the weight, half the formats leave it open, a quarter are bold and a quarter
// state normal.
QTextCharFormat randomFormat(QRandomGenerator& random)
{
    static const QStringList families = {QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Sans"),
                                         QStringLiteral("DejaVu Sans Mono")};
    static const QList<QColor> colours = {QColor(200, 0, 0), QColor(0, 120, 0), QColor(0, 0, 160)};
    QTextCharFormat f;
    if (random.bounded(2))
        f.setFontWeight(random.bounded(2) ? QFont::Bold : QFont::Normal);
    if (random.bounded(2))
        f.setFontItalic(random.bounded(2));
    if (random.bounded(3) == 0)
        f.setFontUnderline(true);
    if (random.bounded(3) == 0)
        f.setForeground(colours[random.bounded(int(colours.size()))]);
    if (random.bounded(3) == 0)
        f.setFontFamilies({families[random.bounded(int(families.size()))]});
    // Gives even sizes from 8 to 8 + 2 * 9 = 26 points.
    if (random.bounded(3) == 0)
        f.setFontPointSize(8 + 2 * random.bounded(10));
    return f;
}

TEST(RtfCharFormatRandom, ReadingWhatWasWrittenKeepsTheFormatOfRandomDocuments)
{
    for (quint32 seed = 1; seed <= 300; ++seed) {
        // A fixed seed builds the same document on each run, so the seed in a failure message is
        // enough to repeat it.
        QRandomGenerator random(seed);
        auto doc = RichDocument::create();
        QTextCursor cursor(doc.get());
        // One to four paragraphs. Below, each gets zero to four runs, so empty paragraphs with a
        // formatted mark turn up too.
        const int paragraphs = 1 + random.bounded(4);
        for (int p = 0; p < paragraphs; ++p) {
            if (p > 0)
                cursor.insertBlock();
            // The mark is formatted apart from the text.
            cursor.setBlockCharFormat(randomFormat(random));
            const int runs = random.bounded(5);
            for (int r = 0; r < runs; ++r)
                cursor.insertText(QStringLiteral("run%1 ").arg(r), randomFormat(random));
        }
        expectSameLooks(*doc, *roundTrip(*doc), "seed " + std::to_string(seed));
        // Stops at the first seed that fails, so that one broken rule does not fill the log with
        // up to 300 documents.
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
