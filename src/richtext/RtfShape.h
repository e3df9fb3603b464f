#pragma once
#include <QByteArray>
#include <QTextCursor>
#include <QTextImageFormat>
#include <array>
#include <optional>

namespace tavrin {

// A picture placed on the page by an RTF shape (\shp): its box in twips, across from the
// left of the text (or of the page) and down from the top of its paragraph, how text goes
// round it, and the picture itself once read.
struct RtfShape {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool fromPage = false;   // \shpbxpage: across from the page's edge, not the text's
    int wrap = 2;            // \shpwr: 1 top and bottom, 2 square, 3 none, 4 tight, 5 through
    int wrapSide = 0;        // \shpwrk: 0 both sides, 1 left only, 2 right only, 3 the larger
    bool behindText = false; // \shpfblwtxt1 or fBehindDocument
    int posh = 0;            // posh: 0 at \shpleft, 1 left, 2 centre, 3 right, 4 inside, 5 outside
    // Room kept between the picture and the text round it (dxWrapDist..., dyWrapDist...), in
    // twips: left, top, right, bottom.
    std::array<int, 4> wrapDistance = {0, 0, 0, 0};
    // Word's own when a file gives none: an eighth of an inch beside, none above and below.
    static constexpr std::array<int, 4> kWordWrapDistance = {180, 0, 180, 0};
    std::optional<QTextImageFormat> picture;

    // Takes one of the shape's own control words; false for any other word.
    bool read(const QByteArray& word, int param);
    // Takes one of the shape's properties ({\sp{\sn name}{\sv value}}) it knows.
    void readProperty(const QString& name, const QString& value);

    // The picture at the size of the shape's box, where the file gives one.
    QTextImageFormat boxedPicture() const;

    // Puts the picture, at its size, in a frame of its own before the cursor's paragraph:
    // text goes above and below it, or beside it on one side where the file lets text beside
    // it. `fromAnotherProgram`: the file is not one this program stored. Answers the cursor in
    // the paragraph after it.
    // `pageRightMargin` places a picture aligned on the page; -1: as wide as the left one.
    QTextCursor place(QTextCursor cursor, int textWidth, int pageLeftMargin, bool fromAnotherProgram,
                      int pageRightMargin = -1) const;

private:
    // Text beside the picture, not above and below it.
    bool textBeside(int from, int room, bool fromAnotherProgram) const;
    // Twips from the text's left edge to the picture's, where the file places it.
    int leftOf(int width, int textWidth, int pageLeftMargin, int pageRightMargin) const;
    // A picture the text runs across, painted in front of it or behind it.
    QTextCursor placeOverText(QTextCursor cursor, const QTextImageFormat& image, int from) const;
};

} // namespace tavrin
