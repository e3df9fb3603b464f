#pragma once
#include <QList>
#include <QString>
#include <QTextCursor>
#include <QTextOption>

class QTextDocument;

namespace tavrin {

// The scale of an editor's ruler: centimetres in millimetres, or inches in eighths. Lengths
// are twips (567 to the centimetre, 1440 to the inch).
class RulerScale {
public:
    enum Unit { Metric = 1, Inches = 2 };   // the designer's ruler scale values

    explicit RulerScale(Unit unit = Inches) : unit_(unit) {}
    // The scale value for a row's UnitsOfMeasure: 1 metric, any other value inches.
    static Unit forUnitsOfMeasure(int unitsOfMeasure) { return unitsOfMeasure == 1 ? Metric : Inches; }

    Unit unit() const { return unit_; }
    int majorTwips() const { return unit_ == Metric ? 567 : 1440; }
    int minorDivisions() const { return unit_ == Metric ? 10 : 8; }
    qreal minorTwips() const { return qreal(majorTwips()) / minorDivisions(); }
    // The nearest minor tick to `twips`, counted from `origin`.
    int snap(int twips, int origin = 0) const;

private:
    Unit unit_;
};

// The paragraph at the caret as a ruler shows it. Every position is twips from the page's
// left edge; tab stops are kept at their place on the page.
struct RulerParagraph {
    int pageWidth = 0;
    int marginLeft = 0;         // the page's text area
    int marginRight = 0;        // position of the right margin, not its width
    int areaLeft = 0;           // what holds the paragraph: the page's text area or a table cell
    int areaRight = 0;
    int leftIndent = 0;
    int firstLine = 0;
    int rightIndent = 0;
    QList<QTextOption::Tab> tabs;   // positions from the page's left edge

    bool operator==(const RulerParagraph&) const = default;
};

// What a ruler drags: the three indent markers and the tab stops.
enum class RulerMarker { None, LeftIndent, FirstLine, RightIndent, Tab };

// Reads the caret's paragraph for the ruler and applies a ruler change to every paragraph
// of the selection as one formatting step. `pageDocument` gives the page; `cursor` may be in
// it or in its header or footer.
class ParagraphRuler {
public:
    // Space kept between the left-most indent and the right indent.
    static constexpr int kMinTextWidth = 360;

    static RulerParagraph read(const QTextDocument& pageDocument, const QTextCursor& cursor);

    // `p` with a marker moved to `position`, kept inside its area: the left and first-line
    // indents inside the area and short of the right indent, the right indent short of
    // both, a tab stop (number `tab`) between the first line's start and the area's right edge.
    static RulerParagraph moved(const RulerParagraph& p, RulerMarker marker, int position, int tab = -1);
    // `p` with a left tab stop added at `position`, or without tab stop number `tab`.
    static RulerParagraph withTab(const RulerParagraph& p, int position);
    static RulerParagraph withoutTab(const RulerParagraph& p, int tab);

    // Each selected paragraph takes `changed`'s indents and tab stops, measured from its own
    // area's left edge as the caret's paragraph measures them. Values are kept inside the
    // area; tab stops at or left of the first line's start are dropped, as files drop them.
    static void apply(const QTextDocument& pageDocument, QTextCursor cursor, const RulerParagraph& changed);
};

} // namespace tavrin
