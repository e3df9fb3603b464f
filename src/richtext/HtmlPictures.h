#pragma once
#include "RichDocument.h"

#include <QString>
#include <QTextDocument>

namespace tavrin {

// Pictures of an HTML file as the file gives them: a width or height in percent is a share of
// the room there is (the width of the text, or of the picture's cell; the height of the page's
// text), the other length the picture's own; a picture embedded in the file (a data: address,
// as mail programs save) is kept. Qt reads neither: the bounded HTML marks such a picture, and
// the document read from it gets the picture's size and its own copy of the picture.
namespace HtmlPictures {

// The mark for a picture of `width` and `height` as written (bounded: "50%", "120", or empty
// when not given); empty when neither is a share and the attributes can stay as they are.
QString shareMark(const QString& width, const QString& height);

// Whether `source` is a picture embedded in the file that may be kept.
bool isEmbedded(const QString& source);

// Sizes the marked pictures of `doc`, laid out on `page`, and gives embedded ones a resource
// of their own.
void settle(QTextDocument& doc, const PageSetup& page);

} // namespace HtmlPictures
} // namespace tavrin
