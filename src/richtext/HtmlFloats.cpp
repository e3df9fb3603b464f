/*
 * Pictures tied to a floating frame are collected first, and only then is the document edited, so
 * the walk over blocks never meets its own changes; each picture leaves the text for a shape at
 * its paragraph's start, except in table cells.
 */
#include "HtmlFloats.h"
#include "RichDocument.h"
#include "RtfShape.h"

#include <QList>
#include <QTextBlock>
#include <QTextFrame>

namespace tavrin {

namespace {

struct Floated {
    int position = 0;
    QTextImageFormat picture;
    bool right = false;
};

QList<Floated> floatedPictures(const QTextDocument& doc)
{
    QList<Floated> found;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Null for a picture whose format names no frame, which is thus skipped as already in
            // its line.
            const auto* frame = qobject_cast<const QTextFrame*>(doc.object(format.objectIndex()));
            if (!format.isImageFormat() || !frame || frame->frameFormat().position() == QTextFrameFormat::InFlow)
                continue;
            QTextImageFormat picture = format.toImageFormat();
            // Unties the copy from its frame, so setting it in a cell leaves a plain inline
            // picture.
            picture.setObjectIndex(-1);
            found.append({it.fragment().position(), picture, frame->frameFormat().position() == QTextFrameFormat::FloatRight});
        }
    return found;
}

} // namespace

void HtmlFloats::placeBesideTheirText(QTextDocument& doc, int textWidthTwips)
{
    const QList<Floated> floated = floatedPictures(doc);
    // From the last, so the positions of the ones before stay.
    for (auto it = floated.crbegin(); it != floated.crend(); ++it) {
        QTextCursor cursor(&doc);
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + 1, QTextCursor::KeepAnchor);
        if (cursor.currentTable()) {   // in a cell it stays in its line
            cursor.setCharFormat(it->picture);
            continue;
        }
        // The character goes first, or the picture would show twice.
        cursor.removeSelectedText();
        RtfShape shape;
        // Text runs on the other side: 1 for a picture at the right, 2 at the left. With 9000
        // twips of text width, `left` is 9000 or 0.
        shape.wrapSide = it->right ? 1 : 2;
        shape.left = it->right ? textWidthTwips : 0;
        shape.picture = it->picture;
        cursor.movePosition(QTextCursor::StartOfBlock);
        shape.place(cursor, textWidthTwips, 0, true);
    }
}

} // namespace tavrin
