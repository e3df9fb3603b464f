#pragma once
#include "ReportPage.h"

#include <QFont>
#include <QList>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;
class QRectF;
class QTextLayout;

namespace tavrin::reports {

// The font with its size given in twips, for drawing and measuring in twip units.
QFont twipsFont(const QFont& font);
// Width of the widest line and height of all lines of a text, in twips.
QSize measureText(const QFont& font, const QString& text);
// A text laid out in a box's width as it is printed, in twips. Lines break at line breaks and,
// when it wraps, at spaces. A line (up to a line break) holding a word wider than the box is
// printed smaller, by itself, until it fits (not below 4 pt); the other lines keep the font's
// size. Past that smallest size a wrapping line breaks anywhere.
class TextBlock {
public:
    TextBlock(const QFont& font, const QString& text, int widthTwips, bool wrap);
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    int lineCount() const { return int(bottoms_.size()); }
    double height() const { return heightOf(lineCount()); }
    double heightOf(int lines) const { return lines > 0 ? bottoms_.at(lines - 1) : 0; }
    double widestLine() const;
    // How many lines from the first fit wholly within a height; the first line always counts.
    int linesWithin(double heightTwips) const;
    // The first `count` lines with their fonts and places.
    QList<TextLine> lines(int count) const;
    // Draws the lines that fit the box, aligned in it (Qt alignment flags); the lines that do
    // not fit are left off whole.
    void draw(QPainter& painter, const QRectF& box, int alignment) const;

private:
    void layOut(bool wrapAnywhere, int width);

    QFont font_;
    std::unique_ptr<QTextLayout> layout_;
    QList<double> bottoms_;
    QList<int> paragraphStarts_;     // where each paragraph begins in the laid-out text
    QList<double> paragraphPoints_;  // the size each paragraph prints at
};

// Draws laid-out lines aligned in a box (Qt alignment flags).
void drawLines(QPainter& painter, const QList<TextLine>& lines, const QRectF& box, int alignment);

// Height of a text laid out in a given width (wrapped when asked), in twips, as TextBlock lays it.
int textHeight(const QFont& font, const QString& text, int widthTwips, bool wrap);
// Width of the widest piece of a text that no line break can split (a word when the text wraps,
// else a whole line), in twips.
int unbreakableWidth(const QFont& font, const QString& text, bool wrap);

// How a text is printed in a box: its font, the height it takes (never less than the box's)
// and, for level text, its lines as laid out: those that fit and how many did not.
struct TextFit {
    QFont font;
    int height = 0;
    QList<TextLine> lines;
    int linesLeftOff = 0;
    int linesCut = 0;   // lines printed cut at the box's edge
};
// Fits a text to a box of `widthTwips` by `heightTwips`. With `lineByLine` a line with a word
// wider than the box is made smaller by itself as TextBlock lays it out; otherwise such a word
// makes the whole font smaller until it fits. Then the box grows to the text's height when
// `canGrow`, otherwise the font gets smaller (not below `minimumPoints`) until the text fits
// the box's height.
TextFit fitText(const QFont& font, const QString& text, int widthTwips, int heightTwips, bool wrap, bool canGrow,
                double minimumPoints = 6.0, bool lineByLine = true);

// Fits the lines of a text to a box of fixed size, each line readable and inside the box: a
// line too wide wraps at its blanks at the font's size while the box has room for its extra
// lines; otherwise that line alone prints smaller, not below `minimumPoints`. Before a line that
// could wrap is cut, the whole text gets smaller, not below `minimumPoints`, and wraps again
// where it then has room; only a word too wide even then is cut at the box's edge ending in "…".
// Lines the box cannot hold are left off whole.
TextFit fitLinesInBox(const QFont& font, const QString& text, int widthTwips, int heightTwips, double minimumPoints);

} // namespace tavrin::reports
