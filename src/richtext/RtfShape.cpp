#include "RtfShape.h"
#include "RichDocument.h"

#include <QTextBlock>
#include <QTextFrame>
#include <algorithm>

namespace tavrin {

bool RtfShape::read(const QByteArray& word, int param)
{
    const int twips = std::clamp(param, -RichDocument::kMaxLength, RichDocument::kMaxLength);
    if (word == "shpleft")
        left = twips;
    else if (word == "shptop")
        top = twips;
    else if (word == "shpright")
        right = twips;
    else if (word == "shpbottom")
        bottom = twips;
    else if (word == "shpbxpage")
        fromPage = true;
    else if (word == "shpbxmargin" || word == "shpbxcolumn")
        fromPage = false;
    else if (word == "shpwr")
        wrap = param;
    else if (word == "shpwrk")
        wrapSide = param;
    else
        return false;
    return true;
}

QTextImageFormat RtfShape::boxedPicture() const
{
    // The shape's box is the picture's size on the page, whatever its own goal says.
    QTextImageFormat image = *picture;
    if (right > left)
        image.setWidth(RichDocument::pixels(std::min(right - left, RichDocument::kMaxLength)));
    if (bottom > top)
        image.setHeight(RichDocument::pixels(std::min(bottom - top, RichDocument::kMaxLength)));
    return image;
}

bool RtfShape::textBeside(int from, int room, bool fromAnotherProgram) const
{
    if (wrap != 2 && wrap != 4)
        return false;
    if (wrapSide != 0 || fromAnotherProgram || wrap != 2)
        return true;
    // Earlier builds wrote every picture they floated left as square on both sides: the
    // designer's fixed one, 1000 twips into the text with its text below it, and pictures that
    // came in, placed like it before the last of those builds floated one that came in at the
    // text's left edge with its text on its right. That one is read so, any other as fixed.
    return from == 0 && room > 0;
}

QTextCursor RtfShape::place(QTextCursor cursor, int textWidth, int pageLeftMargin, bool fromAnotherProgram) const
{
    const QTextImageFormat image = boxedPicture();
    const int width = RichDocument::twips(image.width());
    const int room = std::max(0, textWidth - width);
    const int from = std::clamp(left - (fromPage ? pageLeftMargin : 0), 0, std::max(0, room));

    QTextFrameFormat f;
    f.setBorder(0);
    f.setPadding(0);
    f.setMargin(0);
    f.setTopMargin(RichDocument::pixels(std::max(0, top)));
    // Square and tight wrapping have text beside the picture, on the side the file names, or
    // its larger side. Text on both sides of it the designer cannot wrap: it goes on the
    // larger side, or on the right where this program stored it so.
    const bool beside = textBeside(from, room, fromAnotherProgram);
    const bool larger = wrapSide == 3 || (wrapSide == 0 && fromAnotherProgram);
    const bool onTheRight = wrapSide == 1 || (larger && from > room - from);
    // The frame is as wide as its picture: a float leaves the rest of the line to the text.
    f.setWidth(RichDocument::pixels(width));
    if (!beside) {
        f.setPosition(QTextFrameFormat::InFlow);
        f.setLeftMargin(RichDocument::pixels(from));
    } else if (onTheRight) {
        f.setPosition(QTextFrameFormat::FloatRight);
        f.setRightMargin(RichDocument::pixels(room - from));
    } else {
        f.setPosition(QTextFrameFormat::FloatLeft);
        f.setLeftMargin(RichDocument::pixels(from));
    }
    QTextFrame* frame = cursor.insertFrame(f);
    cursor.insertImage(image);
    // Qt opens an empty paragraph in front of a frame; the file has none there.
    QTextCursor before(frame->firstCursorPosition());
    before.movePosition(QTextCursor::PreviousBlock);
    if (before.block().length() == 1 && before.block().previous().isValid()) {
        before.movePosition(QTextCursor::StartOfBlock);
        before.deletePreviousChar();
    }
    cursor = frame->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    return cursor;
}

} // namespace tavrin
