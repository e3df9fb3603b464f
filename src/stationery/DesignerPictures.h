#pragma once
#include <QImage>
#include <QString>
#include <optional>

class QTextCursor;
class QTextDocument;
class QTextFrame;

namespace tavrin {

// Pictures put into a designer document: read from a file, then placed as one character
// of the text at the caret, or fixed: floating in a frame of its own at a place on the page,
// the text flowing round it. Either way the picture is held by the document itself, so the
// stored document keeps it.
class DesignerPictures {
public:
    // The open dialog's filter: every picture format that can be read.
    static QString imageFilters();
    // The picture of a file, or nullopt with the reason in `error`.
    static std::optional<QImage> read(const QString& path, QString* error);
    static QString failureText(const QString& file, const QString& error);

    // At the caret, at 100 % of the picture's own size.
    static void insertAsCharacter(QTextCursor& cursor, const QImage& image);
    // `left` twips from the text's left edge and `top` twips below the document's point
    // `fromY` (twips from the top of the first page): in the paragraph found there, moved
    // down to its place.
    static QTextFrame* insertFixed(QTextDocument& doc, const QImage& image, int left, int fromY, int top);
    // Whether a frame holds a fixed picture: a frame of its own with just the picture.
    static bool isFixedPicture(const QTextFrame* frame);
};

} // namespace tavrin
