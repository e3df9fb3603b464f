#pragma once

#include <QString>
#include <QTextDocument>

namespace tavrin {

// Pictures of an HTML file as browsers show them: a width in percent is a share of the room
// there is (the width of the text, or of the picture's cell), a height in percent is left to
// the picture's shape, as is a side not given; a picture embedded in the file (a data: address,
// as mail programs save) is kept. Qt reads neither: the bounded HTML marks such a picture, and
// the document read from it gets the picture's size and its own copy of the picture.
namespace HtmlPictures {

// The mark for a picture of `width` and `height` as written (bounded: "50%", "120", or empty
// when not given); empty when neither is a share and the attributes can stay as they are.
QString shareMark(const QString& width, const QString& height);

// Whether `source` is a picture embedded in the file that may be kept.
bool isEmbedded(const QString& source);

// Sizes the marked pictures of `doc`, laid out on its page, and gives embedded ones a resource
// of their own.
void settle(QTextDocument& doc);

} // namespace HtmlPictures
} // namespace tavrin
