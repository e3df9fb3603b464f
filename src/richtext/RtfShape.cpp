#include "RtfShape.h"
#include "RichDocument.h"
#include "RichTextProperties.h"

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
    else if (word == "shpfblwtxt")
        behindText = param != 0;
    else
        return false;
    return true;
}

void RtfShape::readProperty(const QString& name, const QString& value)
{
    bool ok = false;
    const qint64 number = value.trimmed().toLongLong(&ok);
    if (!ok)
        return;
    // Wrap distances are in EMUs, 635 to the twip.
    const int twips = int(std::clamp<qint64>(number / 635, 0, RichDocument::kMaxLength));
    if (name == u"posh")
        posh = int(std::clamp<qint64>(number, 0, 5));
    else if (name == u"posrelh")
        fromPage = number == 1;
    else if (name == u"fBehindDocument")
        behindText = number != 0;
    else if (name == u"dxWrapDistLeft")
        wrapDistance[0] = twips;
    else if (name == u"dyWrapDistTop")
        wrapDistance[1] = twips;
    else if (name == u"dxWrapDistRight")
        wrapDistance[2] = twips;
    else if (name == u"dyWrapDistBottom")
        wrapDistance[3] = twips;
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

int RtfShape::leftOf(int width, int textWidth, int pageLeftMargin, int pageRightMargin) const
{
    const int room = std::max(0, textWidth - width);
    int from = left - (fromPage ? pageLeftMargin : 0);
    if (posh != 0) {
        // Aligned in the text's width, or in the page's.
        const int start = fromPage ? -pageLeftMargin : 0;
        const int span = fromPage ? pageLeftMargin + textWidth + (pageRightMargin < 0 ? pageLeftMargin : pageRightMargin)
                                  : textWidth;
        from = posh == 2 ? start + (span - width) / 2 : (posh == 3 || posh == 5) ? start + span - width : start;
    }
    return std::clamp(from, 0, room);
}

QTextCursor RtfShape::placeOverText(QTextCursor cursor, const QTextImageFormat& image, int from) const
{
    // A frame without height: the text after it flows as if the picture were not there, and
    // the picture, drawn from the frame's top, is painted where the file places it.
    QTextFrameFormat f;
    f.setBorder(0);
    f.setPadding(0);
    f.setMargin(0);
    f.setPosition(QTextFrameFormat::InFlow);
    f.setLeftMargin(RichDocument::pixels(from));
    f.setWidth(image.width());
    f.setHeight(0);
    f.setProperty(RichTextProperty::PictureOverText, behindText ? 2 : 1);
    QTextFrame* frame = cursor.insertFrame(f);
    QTextBlockFormat down;
    down.setTopMargin(RichDocument::pixels(std::max(0, top)));
    cursor.setBlockFormat(down);
    cursor.insertImage(image);
    return cursor;
}

QTextCursor RtfShape::place(QTextCursor cursor, int textWidth, int pageLeftMargin, bool fromAnotherProgram,
                            int pageRightMargin) const
{
    const QTextImageFormat image = boxedPicture();
    const int width = RichDocument::twips(image.width());
    const int room = std::max(0, textWidth - width);
    const int from = leftOf(width, textWidth, pageLeftMargin, pageRightMargin);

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
    // The frame is as wide as its picture: a float leaves the rest of the line to the text,
    // but for the room the file keeps between them.
    f.setWidth(RichDocument::pixels(width));
    if (wrap != 3 && wrap != 5)
        f.setBottomMargin(RichDocument::pixels(wrapDistance[3]));
    QTextFrame* frame = nullptr;
    if (wrap == 3) {
        frame = placeOverText(cursor, image, from).currentFrame();
    } else {
        if (!beside) {
            f.setPosition(QTextFrameFormat::InFlow);
            f.setLeftMargin(RichDocument::pixels(from));
        } else if (onTheRight) {
            f.setPosition(QTextFrameFormat::FloatRight);
            f.setRightMargin(RichDocument::pixels(room - from));
            f.setLeftMargin(RichDocument::pixels(std::min(wrapDistance[0], from)));
        } else {
            f.setPosition(QTextFrameFormat::FloatLeft);
            f.setLeftMargin(RichDocument::pixels(from));
            f.setRightMargin(RichDocument::pixels(std::min(wrapDistance[2], room - from)));
        }
        frame = cursor.insertFrame(f);
        cursor.insertImage(image);
    }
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
