/*
 * Checks how RTF shapes that hold pictures come into a document and go out again. The tests join a
 * common head, a shape or picture group and a tail into RTF, load it through read(), and then look
 * at the frames, the object characters and the plain text. Several write the document and read it
 * once more, to show that place and wrapping settle and do not drift with each save. A
 * parameterised suite maps wrapping words and box positions to the frame position expected for
 * them. The last tests cover a shape's fallback result and a shape in a table cell.
 */
#include "PictureBytes.h"
#include "PlacedFrames.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// A 4 × 2 green PNG as RTF picture data.
QByteArray pictureGroup() { return tavrin::test::rtfPictureGroup(Qt::green, 4, 2, 600, 300); }

// A failed read is recorded, but the document is still returned and the caller goes on: an ASSERT
// cannot be used in a function that returns a value.
std::unique_ptr<QTextDocument> read(const QByteArray& rtf)
{
    auto doc = RichDocument::create();
    EXPECT_TRUE(RtfReader::read(rtf, *doc).ok);
    return doc;
}

// Qt keeps one object replacement character in the text for an inline picture, so counting these
// counts pictures both in frames and in the text.
int pictureCount(const QTextDocument& doc)
{
    return int(doc.toPlainText().count(QChar::ObjectReplacementCharacter));
}

// The outer group is left open on purpose; each test has to add the closing brace after its own
// content.
const QByteArray kHead = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0 Before\\par\n";
// Differs from kHead just by the \generator group, so a case can test whether naming the program
// changes how the same wrapping words are read.
const QByteArray kWordHead =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator Microsoft Word 11.0.0000;}\\pard\\f0 Before\\par\n";

TEST(RtfShapeTest, APlacedPictureFloatsAtItsPlaceAndWritesBackTheSame)
{
    // The box is 1600 - 1000 = 600 wide and 800 - 500 = 300 high, the same size that
    // pictureGroup() passes for its picture.
    const QByteArray rtf = kHead + "{\\shp{\\*\\shpinst\\shpleft1000\\shptop500\\shpright1600\\shpbottom800{\\sp{\\sn pib}{\\sv " +
                           pictureGroup() + "}}}}\\pard After\\par}";
    auto doc = read(rtf);
    const QList<QTextFrame*> frames = test::placedFrames(*doc);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(RichDocument::twips(frames[0]->frameFormat().leftMargin()), 1000);
    EXPECT_EQ(RichDocument::twips(frames[0]->frameFormat().topMargin()), 500);
    // The picture is the first fragment of the frame's first block, and its size is kept in that
    // fragment's character format.
    const QTextCharFormat picture = frames[0]->firstCursorPosition().block().begin().fragment().charFormat();
    ASSERT_TRUE(picture.isImageFormat());
    EXPECT_EQ(RichDocument::twips(picture.toImageFormat().width()), 600);
    // Without the object character the frame's own paragraph is empty, which gives the blank line
    // between Before and After. The last line break comes from the \par after After.
    EXPECT_EQ(doc->toPlainText().remove(QChar::ObjectReplacementCharacter), QStringLiteral("Before\n\nAfter\n"));

    const QByteArray written = RtfWriter::write(*doc);
    EXPECT_TRUE(written.contains("\\shpleft1000\\shptop500"));
    auto again = read(written);
    // Equal bytes after a second pass mean that the place is not shifted by saving, for instance
    // by rounding between twips and pixels.
    EXPECT_EQ(RtfWriter::write(*again), written);
    EXPECT_EQ(again->toPlainText(), doc->toPlainText());
}

// Words that took a picture's format (as a document made before could hold them) are written
// as words: only the object character is a picture.
TEST(RtfShapeTest, TextInAPicturesFormatIsWrittenAsTextBesideItsOnePicture)
{
    auto doc = read(kHead + "\\pard " + pictureGroup() + "\\par}");
    // find() returns a cursor with the match selected, so charFormat() below is the format of the
    // picture itself.
    QTextCursor cursor = doc->find(QString(QChar::ObjectReplacementCharacter));
    ASSERT_FALSE(cursor.isNull());
    const QTextCharFormat picture = cursor.charFormat();
    ASSERT_TRUE(picture.isImageFormat());
    // The cursor stays at the end of the match once the selection is gone, so the word is inserted
    // after the picture and does not replace it.
    cursor.clearSelection();
    cursor.insertText(QStringLiteral("Name"), picture);

    auto back = read(RtfWriter::write(*doc));
    // A writer that went by the format alone could take "Name" for a second picture; the count and
    // the text check below rule that out.
    EXPECT_EQ(pictureCount(*back), 1);
    EXPECT_TRUE(back->toPlainText().contains(QString(QChar::ObjectReplacementCharacter) + QStringLiteral("Name")))
        << back->toPlainText().toStdString();
}

// A picture is as large as its shape's box, whatever size its pixels would give it.
TEST(RtfShapeTest, APictureIsAsLargeAsItsShape)
{
    // The picture data is 400 by 200 pixels with zeros passed for its size, so the box must
    // decide: 7087 - 2552 = 4535 wide and 2268 - 0 = 2268 high.
    const QByteArray rtf = kHead + "{\\shp{\\*\\shpinst\\shpwr1\\shpleft2552\\shptop0\\shpright7087\\shpbottom2268{\\sp{\\sn pib}{\\sv " +
                           tavrin::test::rtfPictureGroup(Qt::green, 400, 200, 0, 0) + "}}}}\\pard After\\par}";
    auto doc = read(rtf);
    QTextCursor at = doc->find(QString(QChar::ObjectReplacementCharacter));
    ASSERT_FALSE(at.isNull());
    const QTextImageFormat picture = at.charFormat().toImageFormat();
    EXPECT_EQ(RichDocument::twips(picture.width()), 4535);
    EXPECT_EQ(RichDocument::twips(picture.height()), 2268);
}

// How text goes round a shape: above and below it, or beside it on one side; through Save.
struct WrapRow {
    const char* name;
    // Control words placed directly after \shpinst, before the box; they state the kind of
    // wrapping and the side the text takes.
    const char* words;
    QTextFrameFormat::Position position;
    // The default box lies away from the left edge and is 2000 wide. Members are filled by
    // position, so a row that sets fromWord must spell out its box too.
    const char* box = "\\shpleft6000\\shptop0\\shpright8000\\shpbottom1000";
    bool fromWord = false;   // the file names the program that wrote it, as Word's and LibreOffice's do
};

void PrintTo(const WrapRow& r, std::ostream* os) { *os << r.name; }

class RtfShapeWrapTest : public ::testing::TestWithParam<WrapRow> {};

// The position is checked after the first read and again after a save, because the writer has to
// choose words that the reader maps back to the same position.
TEST_P(RtfShapeWrapTest, KeepsTheTextWhereTheFileHasIt)
{
    const QByteArray head = GetParam().fromWord ? kWordHead : kHead;
    const QByteArray rtf = head + "{\\shp{\\*\\shpinst" + GetParam().words + GetParam().box +
                           "{\\sp{\\sn pib}{\\sv " + pictureGroup() + "}}}}\\pard After\\par}";
    auto doc = read(rtf);
    QList<QTextFrame*> frames;
    // The root frame's children include frames that stand in the flow as well as floating ones, so
    // the rows that expect InFlow find their frame here too.
    for (QTextFrame* frame : doc->rootFrame()->childFrames())
        frames.append(frame);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0]->frameFormat().position(), GetParam().position);
    auto again = read(RtfWriter::write(*doc));
    ASSERT_EQ(again->rootFrame()->childFrames().size(), 1);
    const QTextFrameFormat kept = again->rootFrame()->childFrames()[0]->frameFormat();
    EXPECT_EQ(kept.position(), GetParam().position);
    // The third document state must write as the second did, so repeated saves leave the file
    // unchanged.
    EXPECT_EQ(RtfWriter::write(*again), RtfWriter::write(*doc));
}

// The expected float is opposite to the text: \shpwrk1 puts text on the left, so the picture
// floats right. With \shpwrk0 and a named program the box decides: 0 to 2000 floats left, 20000 to
// 22000 floats right. Without a named program, a box from 0 to 2000 floats left, but one starting
// at 1000, or one from 0 to 30000, stays in the flow.
INSTANTIATE_TEST_SUITE_P(
    Wraps, RtfShapeWrapTest,
    ::testing::Values(WrapRow{"TopAndBottom", "\\shpwr1", QTextFrameFormat::InFlow},
                      WrapRow{"InFrontOfTheText", "\\shpwr3", QTextFrameFormat::InFlow},
                      WrapRow{"SquareTextOnTheLeft", "\\shpwr2\\shpwrk1", QTextFrameFormat::FloatRight},
                      WrapRow{"SquareTextOnTheRight", "\\shpwr2\\shpwrk2", QTextFrameFormat::FloatLeft},
                      WrapRow{"SquareOnTheLargerSide", "\\shpwr2\\shpwrk3", QTextFrameFormat::FloatRight},
                      WrapRow{"TightOnTheLeft", "\\shpwr4\\shpwrk1", QTextFrameFormat::FloatRight},
                      // Text on both sides the designer cannot wrap: it goes on the side with room.
                      WrapRow{"WordSquareBothSides", "\\shpwr2\\shpwrk0", QTextFrameFormat::FloatLeft,
                              "\\shpleft0\\shptop0\\shpright2000\\shpbottom1000", true},
                      WrapRow{"WordTightBothSides", "\\shpwr4\\shpwrk0", QTextFrameFormat::FloatLeft,
                              "\\shpleft0\\shptop0\\shpright2000\\shpbottom1000", true},
                      WrapRow{"WordSquareBothSidesAtTheRight", "\\shpwr2\\shpwrk0", QTextFrameFormat::FloatRight,
                              "\\shpleft20000\\shptop0\\shpright22000\\shpbottom1000", true},
                      // Stored by earlier builds, which wrote the designer's fixed picture and every
                      // picture floated left alike: one at the text's left edge came in with its
                      // text on its right; any other stands above its text, as the fixed one.
                      WrapRow{"StoredSquareBothSides", "\\shpwr2\\shpwrk0", QTextFrameFormat::InFlow},
                      WrapRow{"StoredAtTheLeftEdge", "\\shpwr2\\shpwrk0", QTextFrameFormat::FloatLeft,
                              "\\shpleft0\\shptop0\\shpright2000\\shpbottom1000"},
                      WrapRow{"StoredFixedPicture", "\\shpwr2\\shpwrk0", QTextFrameFormat::InFlow,
                              "\\shpleft1000\\shptop0\\shpright3000\\shpbottom1000"},
                      WrapRow{"StoredAsWideAsTheText", "\\shpwr2\\shpwrk0", QTextFrameFormat::InFlow,
                              "\\shpleft0\\shptop0\\shpright30000\\shpbottom1000"}),
    [](const auto& info) { return std::string(info.param.name); });

// \shprslt repeats the shape for readers that do not know \shpinst, so taking both would give two
// pictures. The property value 75 must not leak into the text either.
TEST(RtfShapeTest, AShapesResultIsNotReadTwice)
{
    const QByteArray rtf = kHead + "{\\shp{\\*\\shpinst\\shpleft0\\shptop0{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv " +
                           pictureGroup() + "}}}{\\shprslt " + pictureGroup() + "}}\\pard After\\par}";
    auto doc = read(rtf);
    EXPECT_EQ(test::placedFrames(*doc).size(), 1);
    EXPECT_EQ(pictureCount(*doc), 1);
    EXPECT_FALSE(doc->toPlainText().contains(QStringLiteral("75")));
}

// With no pib property there is no picture to place, so the text in \shprslt is the content to
// keep; the value 202 still has to stay out.
TEST(RtfShapeTest, AShapeWithoutAPictureKeepsItsResult)
{
    const QByteArray rtf = kHead + "{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn shapeType}{\\sv 202}}}{\\shprslt Boxed text}}\\par}";
    auto doc = read(rtf);
    EXPECT_TRUE(test::placedFrames(*doc).isEmpty());
    EXPECT_TRUE(doc->toPlainText().contains(QStringLiteral("Boxed text")));
    EXPECT_FALSE(doc->toPlainText().contains(QStringLiteral("202")));
}

// Inside a cell the shape's place is given up: no frame is made and the picture stands among the
// characters.
TEST(RtfShapeTest, AShapeInATableCellStaysInTheText)
{
    const QByteArray rtf = kHead + "\\trowd\\cellx3000\\pard\\intbl x{\\shp{\\*\\shpinst\\shpleft100{\\sp{\\sn pib}{\\sv " +
                           pictureGroup() + "}}}}\\cell\\row\\pard After\\par}";
    auto doc = read(rtf);
    EXPECT_TRUE(test::placedFrames(*doc).isEmpty());
    EXPECT_EQ(pictureCount(*doc), 1);
    QTextCursor inCell(doc.get());
    // The letter x occurs just in the cell, and its index in the plain text serves as its document
    // position, so the cursor lands inside the table if the cell was read as one.
    inCell.setPosition(doc->toPlainText().indexOf(u'x'));
    EXPECT_NE(inCell.currentTable(), nullptr);
}

} // namespace
