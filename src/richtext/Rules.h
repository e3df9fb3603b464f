#pragma once
#include <QBrush>
#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QTextFormat>
#include <array>
#include <optional>

class QPainter;
class QTextDocument;
class QTextTable;
class QTextTableCell;

namespace tavrin {

// A rule along one side of a paragraph or of a table's cell.
struct Rule {
    qreal width = 0;   // twips across the whole rule: a double's two lines and the gap between
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    QColor colour = Qt::black;
    int space = 0;   // twips between a paragraph's rule and its text

    bool drawn() const { return width > 0 && style != QTextFrameFormat::BorderStyle_None; }
    bool operator==(const Rule&) const = default;
};

// A paragraph's rules: top, left, bottom, right.
using ParagraphRules = std::array<Rule, 4>;

namespace Rules {

// A table cell's sides' properties, in the order top, left, bottom, right.
inline constexpr QTextFormat::Property kCellSideWidth[] = {QTextFormat::TableCellTopBorder, QTextFormat::TableCellLeftBorder,
                                                           QTextFormat::TableCellBottomBorder, QTextFormat::TableCellRightBorder};
inline constexpr QTextFormat::Property kCellSideStyle[] = {QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellLeftBorderStyle,
                                                           QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellRightBorderStyle};
inline constexpr QTextFormat::Property kCellSideBrush[] = {QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellLeftBorderBrush,
                                                           QTextFormat::TableCellBottomBorderBrush, QTextFormat::TableCellRightBorderBrush};

// Cells with room between them, which Qt draws each in the table's frame.
bool cellsApart(const QTextTableFormat& table);
// Cells that touch inside Qt's raised or sunken frame (HTML's `border` without cell spacing):
// the frame and each cell's own rule are drawn apart, two rules between neighbours.
bool bevelFramedTouching(const QTextTableFormat& table);
// Cells that touch without a frame, not collapsed, some with rules of their own (HTML's cell
// borders without spacing): each cell draws its own beside its neighbour's.
bool ownRulesTouching(const QTextTable& table);
// Qt's raised and sunken rules (HTML's tables' frames), which word processors' tables have not.
bool bevelled(QTextFrameFormat::BorderStyle style);
// Whether a side (top, left, bottom, right) of a cell apart shows no rule, not even the frame.
bool bareCellSide(const QTextFormat& cell, int side);
void setBareCellSide(QTextFormat& cell, int side);
bool hasBareCellSide(const QTextTable& table);
// Where Qt draws its table's frame along a bare side of a cell apart, with a little either
// side for its smoothed edges (twips), and what shows there instead: the table's background,
// on the cell's edge the cell's.
struct BareFrame {
    QRectF strip;
    QBrush under;
};
// The bare sides' frames of `doc`'s cells apart that reach into `clip` (twips): Qt's painting
// is kept out of them.
QList<BareFrame> bareCellFrames(const QTextDocument& doc, const QRectF& clip, qreal pixelsPerTwip);

// RTF gives a double rule the width of each of its lines (\brdrw); word processors draw it
// three times that: two lines with a gap as wide between them. Other rules are as written.
int takenTwips(int written, QTextFrameFormat::BorderStyle style);
int writtenTwips(qreal taken, QTextFrameFormat::BorderStyle style);

ParagraphRules ofParagraph(const QTextFormat& format);
// Sets a paragraph's rules and gives them their room above and below the text: a block
// format's spacing before and after holds the room of its rules on top of its own.
void setParagraph(QTextFormat& format, const ParagraphRules& rules);
bool hasParagraphRules(const QTextFormat& format);

// Qt keeps no paragraph spacing next to a table: the rules of the paragraphs just before and
// after each of `doc`'s tables get their room in the table's margins instead.
void makeRoomBesideTables(QTextDocument& doc);

// Qt draws a cell side that has a style and no width this wide, in pixels, as browsers do.
inline constexpr qreal kUnsizedCellSidePixels = 3;

// The style Qt draws a cell's side in where the cell gives none: a collapsed table's grid is
// solid; cells apart take their table's, but a sunken edge in a raised table and the other way
// round, as browsers draw HTML's tables.
QTextFrameFormat::BorderStyle unstyledCellSide(const QTextTableFormat& table);

// Tables of cells without room between them (HTML's `cellspacing="0"`), every side of every
// cell ruled alike and solid: such a rule is each table's own, one rule an edge, as
// LibreOffice draws them and as they read back from a saved document.
void settleUniformCellRules(QTextDocument& doc);

// Collapsed tables whose cells have rules of their own (HTML's `border` on cells), drawn as
// browsers draw them, one rule an edge: in each of `doc`'s such tables a table's own rule is
// given to every side of its cells without one (and to the table's edge where a cell's is
// `none`), the table keeping none of its own, which Qt would draw beside the cells' rules;
// of two unlike rules on an edge two cells share the weaker is dropped. The tables read back so
// from a saved document.
void settleCollapsedCellRules(QTextDocument& doc);

// The width, in pixels, that Qt lays a cell's left or right side out with: as set, the
// default for a style without a width, else a collapsed grid's line (the table's rule on its
// outer edge).
qreal cellSideWidth(const QTextTable& table, const QTextTableCell& cell, bool right, bool outer);
// How far the rule on a cell's left or right side moves its text in, in twips: a collapsed
// rule is shared with the neighbouring cell, the wider side counting, half in each cell.
qreal cellSideInset(const QTextTable& table, const QTextTableCell& cell, bool right);

// The room a rule takes from its paragraph's text: its space and its width (twips).
qreal room(const Rule& rule);
// A paragraph's own spacing before and after, without its rules' room (twips), as files and
// the Paragraph dialog give it; and the spacing to set for them.
int spaceBefore(const QTextBlockFormat& format);
int spaceAfter(const QTextBlockFormat& format);
void setSpacing(QTextBlockFormat& format, std::optional<int> before, std::optional<int> after);

// `rule` centred on `line` (twips), never thinner than a pixel of the painter's device: a
// double's lines and its gap each at least a pixel, or one line where it is too thin for that.
void draw(QPainter& painter, const QLineF& line, const Rule& rule);

// The shading of `doc`'s ruled paragraphs that reach into `clip` (twips), out to their rules:
// drawn before the text, which Qt shades only under its lines.
void shadeParagraphs(QPainter& painter, const QTextDocument& doc, const QRectF& clip);
// The rules of `doc`'s paragraphs that reach into `clip` (twips), around their lines.
void drawParagraphs(QPainter& painter, const QTextDocument& doc, const QRectF& clip);

} // namespace Rules
} // namespace tavrin
