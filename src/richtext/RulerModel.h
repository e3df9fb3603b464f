#pragma once
#include <QList>
#include <functional>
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

// What a ruler drags: the three indent markers, the tab stops and the page's left and right
// margin edges.
enum class RulerMarker { None, LeftIndent, FirstLine, RightIndent, Tab, LeftMargin, RightMargin };

// The kinds of tab stop a ruler click sets, in the order its selector cycles them.
class RulerTabKind {
public:
    static QTextOption::TabType next(QTextOption::TabType kind);
    // "Left Tab", "Centre Tab", "Right Tab", "Decimal Tab".
    static QString name(QTextOption::TabType kind);
    // A stop of `kind` at `position`; a decimal stop aligns on the point, as files read it.
    static QTextOption::Tab stop(qreal position, QTextOption::TabType kind);
};

// Reads the caret's paragraph for the ruler and applies a ruler change to every paragraph
// of the selection as one formatting step. `pageDocument` gives the page; `cursor` may be in
// it or in its header or footer.
class ParagraphRuler {
public:
    // Space kept between the left-most indent and the right indent.
    static constexpr int kMinTextWidth = 360;
    // Space kept between the page's margins.
    static constexpr int kMinPageTextWidth = 1440;

    static RulerParagraph read(const QTextDocument& pageDocument, const QTextCursor& cursor);

    // `p` with a marker moved to `position`, kept inside its area: the left and first-line
    // indents inside the area and short of the right indent, the right indent short of
    // both, a tab stop (number `tab`) between the first line's start and the area's right edge.
    static RulerParagraph moved(const RulerParagraph& p, RulerMarker marker, int position, int tab = -1);
    // So moved, a margin edge stays on the page, kMinPageTextWidth from the other; the indents
    // and tab stops of a paragraph on the page's text area move with it, as they are kept from it.
    // Where a marker's ticks are counted from: a margin edge from its own edge of the page
    // (so margins are whole ticks wide), every other marker from the left margin.
    static int snapOrigin(const RulerParagraph& p, RulerMarker marker);
    // `p` with a tab stop of `kind` added at `position`, or without tab stop number `tab`.
    static RulerParagraph withTab(const RulerParagraph& p, int position,
                                  QTextOption::TabType kind = QTextOption::LeftTab);
    static RulerParagraph withoutTab(const RulerParagraph& p, int tab);

    // Each selected paragraph takes `changed`'s indents and tab stops, measured from its own
    // area's left edge as the caret's paragraph measures them. Values are kept inside the
    // area; tab stops at or left of the first line's start are dropped, as files drop them.
    static void apply(const QTextDocument& pageDocument, QTextCursor cursor, const RulerParagraph& changed);
};

// Changes of a document's page made as one step of its undo stack. The page is not part of
// the text, so the step carries its own undo and redo.
class PageStep {
public:
    using Action = std::function<void()>;
    // Sets the left and right page margins (twips wide).
    using MarginSetter = std::function<void(int left, int right)>;

    // Runs `change` as one step of `doc`'s undo stack: undo runs `restore`, redo `change` again.
    static void run(QTextDocument& doc, const Action& change, const Action& restore);

    // Changes only the document's page margins.
    static MarginSetter documentMargins(QTextDocument& doc);
    // Calls `set` with the new margins as one step; undo calls it with the margins the page
    // had. No step when they are the same.
    static void moveMargins(QTextDocument& doc, int left, int right, const MarginSetter& set);
};

} // namespace tavrin
