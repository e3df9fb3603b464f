#pragma once
#include <QFont>
#include <QSize>
#include <QString>

namespace tavrin::reports {

// The font with its size given in twips, for drawing and measuring in twip units.
QFont twipsFont(const QFont& font);
// Width of the widest line and height of all lines of a text, in twips.
QSize measureText(const QFont& font, const QString& text);
// Height of a text laid out in a given width (wrapped when asked), in twips.
int textHeight(const QFont& font, const QString& text, int widthTwips, bool wrap);
// Width of the widest piece of a text that no line break can split (a word when the text wraps,
// else a whole line), in twips.
int unbreakableWidth(const QFont& font, const QString& text, bool wrap);

// How a text is printed in a box: its font, and the height it takes (never less than the box's).
struct TextFit {
    QFont font;
    int height = 0;
};
// Fits a text to a box of `widthTwips` by `heightTwips`: a word wider than the box makes the font
// smaller until it fits; then the box grows to the text's height when `canGrow`, otherwise the
// font gets smaller (not below `minimumPoints`) until the text fits the box's height.
TextFit fitText(const QFont& font, const QString& text, int widthTwips, int heightTwips, bool wrap, bool canGrow,
                double minimumPoints = 6.0);

} // namespace tavrin::reports
