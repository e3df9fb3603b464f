/*
 * Reads, stores and paints the border rules of paragraphs and table cells in a QTextDocument.
 * Paragraph rules are kept as extra properties of the block format, while the block's margins hold
 * the spacing and the room the rules take together, so the functions here convert between the two.
 * The settle functions rewrite table and cell borders in the document itself, walking the frames
 * from the root, nested tables first. The painting functions work from the existing layout and
 * leave the document's formats alone. Sides are numbered 0 top, 1 left, 2 bottom, 3 right;
 * paragraph rules are measured in twips, Qt's margins and borders in pixels, 15 twips to the
 * pixel.
 */
#include "Rules.h"

#include "PageRenderer.h"
#include "RichDocument.h"
#include "RichTextProperties.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace tavrin::Rules {

namespace {

// Styles without a case here, bevelled ones among them, come out as a solid line.
Qt::PenStyle penStyleOf(QTextFrameFormat::BorderStyle style)
{
    switch (style) {
    case QTextFrameFormat::BorderStyle_Dotted: return Qt::DotLine;
    case QTextFrameFormat::BorderStyle_Dashed: return Qt::DashLine;
    default: return Qt::SolidLine;
    }
}

// The pen is never thinner than one device pixel, so a hairline does not fade at small zoom: at
// 0.05 pixels per twip a 10 twip rule would be half a pixel and is drawn 20 twips wide. The
// painter keeps this pen afterwards.
void drawSingle(QPainter& painter, const QLineF& line, const Rule& rule, qreal pixelsPerTwip)
{
    painter.setPen(QPen(rule.colour, std::max(rule.width, 1 / pixelsPerTwip), penStyleOf(rule.style)));
    painter.drawLine(line);
}

// Two lines with a gap as wide, each a whole number of the device's pixels, so that the gap
// stays open at every size; a double too thin for three pixels shows as one line, as it
// does on paper at that size.
void drawDouble(QPainter& painter, const QLineF& line, const Rule& rule)
{
    const QTransform transform = painter.transform();
    // The square root of the determinant is the scale of lengths, and a rotation does not change
    // it.
    const qreal pixelsPerTwip = std::sqrt(std::abs(transform.determinant()));
    const QLineF device = transform.map(line);
    const bool level = std::abs(device.dx()) >= std::abs(device.dy());   // the lines lie one above the other
    const qreal along0 = std::round(level ? std::min(device.x1(), device.x2()) : std::min(device.y1(), device.y2()));
    const qreal along1 = std::round(level ? std::max(device.x1(), device.x2()) : std::max(device.y1(), device.y2()));
    // The line is the centre of the whole double rule, so the bands are placed half their total
    // thickness to either side of it.
    const qreal middle = level ? device.y1() : device.x1();
    // The rule's width covers both lines and the gap between them, here turned into device pixels.
    const qreal across = rule.width * pixelsPerTwip;
    // A filled bar that starts `from` across the rule and is `width` thick. It is at least one
    // pixel long, so a very short rule still leaves a mark.
    auto band = [&](qreal from, qreal width) {
        return level ? QRectF(along0, from, std::max<qreal>(1, along1 - along0), width)
                     : QRectF(from, along0, width, std::max<qreal>(1, along1 - along0));
    };
    painter.save();
    // The coordinates are already device pixels from here on; with the transform left in place
    // they would be scaled twice. The save and restore around it give the caller its transform
    // back.
    painter.resetTransform();
    if (across < 2.5) {
        const qreal width = std::max<qreal>(1, std::round(across));
        painter.fillRect(band(std::round(middle - width / 2), width), rule.colour);
    } else {
        // Line, gap and line get the same whole number of pixels, so the total may differ a little
        // from the exact width. With `across` 8 a third is 3 and the rule is 9 pixels; with
        // `middle` 100 the bands cover 96 to 99 and 102 to 105.
        const qreal third = std::max<qreal>(1, std::round(across / 3));
        const qreal start = std::round(middle - 1.5 * third);
        painter.fillRect(band(start, third), rule.colour);
        painter.fillRect(band(start + 2 * third, third), rule.colour);
    }
    painter.restore();
}

// The properties of one field lie four apart from side to side, leaving room for four fields per
// side. The first ids of the fields must therefore not differ by a multiple of four, or two sides
// would share a property.
int property(int first, int side) { return first + 4 * side; }

} // namespace

// The written width of a double rule is that of one of its lines; the rule takes that much for
// each line and for the gap, so 5 written takes 15.
int takenTwips(int written, QTextFrameFormat::BorderStyle style)
{
    return style == QTextFrameFormat::BorderStyle_Double ? 3 * written : written;
}

// The inverse of takenTwips, rounded to whole twips and never below 1, so a very thin rule is not
// written as none. Rounding can lose a little: a double rule of 16 taken is written as 5, which
// takes 15 again.
int writtenTwips(qreal taken, QTextFrameFormat::BorderStyle style)
{
    return std::max(1, qRound(style == QTextFrameFormat::BorderStyle_Double ? taken / 3 : taken));
}

// The width property decides whether a side has a rule at all; without it the side keeps the
// values of a default Rule and its other properties are not looked at.
ParagraphRules ofParagraph(const QTextFormat& format)
{
    ParagraphRules rules;
    for (int side = 0; side < 4; ++side) {
        Rule& rule = rules[size_t(side)];
        if (!format.hasProperty(property(RichTextProperty::ParagraphRuleWidth, side)))
            continue;
        rule.width = format.doubleProperty(property(RichTextProperty::ParagraphRuleWidth, side));
        rule.style = QTextFrameFormat::BorderStyle(format.intProperty(property(RichTextProperty::ParagraphRuleStyle, side)));
        // A missing or invalid colour is read as black, so a rule with a width always has a colour
        // to paint with.
        const QColor colour = format.colorProperty(property(RichTextProperty::ParagraphRuleColour, side));
        rule.colour = colour.isValid() ? colour : QColor(Qt::black);
        rule.space = format.intProperty(property(RichTextProperty::ParagraphRuleSpace, side));
    }
    return rules;
}

// Replaces all four sides at once: a side not drawn in `rules` loses its rule. Callers that want
// to change one side should start from ofParagraph and alter that entry.
void setParagraph(QTextFormat& format, const ParagraphRules& rules)
{
    // The old rules must be read before any property is written, as the margins are moved by the
    // difference between old and new room.
    const ParagraphRules before = ofParagraph(format);
    if (format.isBlockFormat()) {
        // The spacing keeps its own part; the room changes with the rules.
        const auto moved = [&](QTextFormat::Property property, size_t side) {
            // Room is in twips and margins in pixels, hence the 15. Adding a top rule 15 wide with
            // a space of 20 raises the top margin by 35 / 15, about 2.33 pixels, and removing it
            // takes the same away. With no change the margin is not written, so a format without
            // one does not gain it.
            const qreal change = room(rules[side]) - room(before[side]);
            if (change != 0)
                format.setProperty(property, format.doubleProperty(property) + change / 15);
        };
        // Left and right rules do not move the margins; they change just the top and bottom ones.
        moved(QTextFormat::BlockTopMargin, 0);
        moved(QTextFormat::BlockBottomMargin, 2);
    }
    for (int side = 0; side < 4; ++side) {
        const Rule& rule = rules[size_t(side)];
        const int width = property(RichTextProperty::ParagraphRuleWidth, side);
        const int style = property(RichTextProperty::ParagraphRuleStyle, side);
        const int colour = property(RichTextProperty::ParagraphRuleColour, side);
        const int space = property(RichTextProperty::ParagraphRuleSpace, side);
        // All four properties go together. A width left behind would make hasParagraphRules and
        // ofParagraph still see a rule on this side.
        if (!rule.drawn()) {
            for (int p : {width, style, colour, space})
                format.clearProperty(p);
            continue;
        }
        format.setProperty(width, rule.width);
        format.setProperty(style, int(rule.style));
        format.setProperty(colour, rule.colour);
        format.setProperty(space, rule.space);
    }
}

// Looks for the width alone, as setParagraph writes and clears a side's four properties together.
// Cheap enough to ask of a block before its rules are read in full.
bool hasParagraphRules(const QTextFormat& format)
{
    for (int side = 0; side < 4; ++side)
        if (format.hasProperty(property(RichTextProperty::ParagraphRuleWidth, side)))
            return true;
    return false;
}

// What a rule adds between the text and whatever lies beyond it, in twips: its padding and its own
// thickness, or 0 where it is not drawn.
qreal room(const Rule& rule) { return rule.drawn() ? rule.space + rule.width : 0; }

// The paragraph's spacing without the room of its top rule, in twips. A top margin of 10 pixels is
// 150; with a rule taking 35 the spacing is 115. A margin smaller than the room gives 0, not a
// negative spacing.
int spaceBefore(const QTextBlockFormat& format)
{
    return std::max(0, qRound(format.topMargin() * 15 - room(ofParagraph(format)[0])));
}

// The counterpart of spaceBefore for the bottom margin and the bottom rule.
int spaceAfter(const QTextBlockFormat& format)
{
    return std::max(0, qRound(format.bottomMargin() * 15 - room(ofParagraph(format)[2])));
}

// Spacing is given in twips without the rules' room, which is added here from the rules already in
// `format`. An empty optional leaves that margin as it is. Setting the rules later with
// setParagraph is fine too, since that moves the margins by the change in room.
void setSpacing(QTextBlockFormat& format, std::optional<int> before, std::optional<int> after)
{
    const ParagraphRules rules = ofParagraph(format);
    if (before)
        format.setTopMargin(RichDocument::pixels(*before) + room(rules[0]) / 15);
    if (after)
        format.setBottomMargin(RichDocument::pixels(*after) + room(rules[2]) / 15);
}

namespace {

// Gives a table a margin as large as the room of a neighbouring paragraph's facing rule: the
// bottom rule of the block above, the top rule of the block below. The margin is set, not added
// to, so running this again gives the same result; where there is no such rule the table's margin
// is left alone.
void makeRoomBesideTablesIn(QTextFrame* frame)
{
    QTextBlock before;   // the block just before the item at hand, if it is one
    QTextTable* after = nullptr;   // the table just before it, if it is one
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child); table && before.isValid()) {
                if (const qreal below = room(ofParagraph(before.blockFormat())[2]); below > 0) {
                    QTextTableFormat format = table->format();
                    format.setTopMargin(below / 15);
                    table->setFormat(format);
                }
            }
            // Goes into the child as well, so tables nested in cells or other frames get their
            // room.
            makeRoomBesideTablesIn(child);
            // A child frame that is not a table gives null here, so the block after it changes
            // nothing.
            after = qobject_cast<QTextTable*>(child);
            before = {};
            continue;
        }
        before = it.currentBlock();
        // Just the first block after a table touches it; `after` is cleared below so that later
        // blocks do not overwrite the margin.
        if (after) {
            if (const qreal above = room(ofParagraph(before.blockFormat())[0]); above > 0) {
                QTextTableFormat format = after->format();
                format.setBottomMargin(above / 15);
                after->setFormat(format);
            }
            after = nullptr;
        }
    }
}

} // namespace

// The style of a cell side that sets none itself. Bevels are turned round, so a raised table has
// sunken cells and the other way about; other styles carry over unchanged.
QTextFrameFormat::BorderStyle unstyledCellSide(const QTextTableFormat& table)
{
    if (table.borderCollapse())
        return QTextFrameFormat::BorderStyle_Solid;   // a collapsed table's grid
    switch (table.borderStyle()) {
    case QTextFrameFormat::BorderStyle_Outset: return QTextFrameFormat::BorderStyle_Inset;
    case QTextFrameFormat::BorderStyle_Inset: return QTextFrameFormat::BorderStyle_Outset;
    case QTextFrameFormat::BorderStyle_Groove: return QTextFrameFormat::BorderStyle_Ridge;
    case QTextFrameFormat::BorderStyle_Ridge: return QTextFrameFormat::BorderStyle_Groove;
    default: return table.borderStyle();
    }
}

namespace {

// The presence of a style property counts, even one that says no border, because such a side also
// departs from the table's own grid.
bool hasOwnCellRules(const QTextTable& table)
{
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            const QTextFormat format = table.cellAt(r, c).format();
            if (std::any_of(std::begin(kCellSideStyle), std::end(kCellSideStyle), [&](auto p) { return format.hasProperty(p); }))
                return true;
        }
    return false;
}

// A collapsed table's own rule, given to each side of its cells without one.
void spellOutCellRules(QTextTable& table)
{
    const QTextTableFormat tableFormat = table.format();
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            QTextTableCell cell = table.cellAt(r, c);
            // cellAt gives the covering cell for every grid position of a merged cell, so the cell
            // is handled just at its top left position.
            if (cell.row() != r || cell.column() != c)
                continue;
            QTextTableCellFormat format = cell.format().toTableCellFormat();
            // In side order: top, left, bottom, right. A merged cell is on the far edge when its
            // last row or column is the table's last, hence the spans.
            const bool outer[] = {r == 0, c == 0, r + cell.rowSpan() >= table.rows(), c + cell.columnSpan() >= table.columns()};
            for (size_t side = 0; side < 4; ++side) {
                const bool own = format.hasProperty(kCellSideStyle[side]);
                // A side with its own style is kept, with one exception: a side of no border on
                // the table's outer edge is overwritten, as the table's rule still runs there.
                // Inside the table a side of no border stays so.
                if (own && !(outer[side] && format.intProperty(kCellSideStyle[side]) == QTextFrameFormat::BorderStyle_None))
                    continue;
                // Qt's collapsed grid: a pixel inside, the table's rule on its edge.
                format.setProperty(kCellSideWidth[side], outer[side] ? tableFormat.border() : std::min<qreal>(1, tableFormat.border()));
                format.setProperty(kCellSideStyle[side], int(unstyledCellSide(tableFormat)));
                format.setProperty(kCellSideBrush[side], tableFormat.borderBrush());
            }
            cell.setFormat(format);
        }
    // The cells now carry the grid, so the table's own border goes to 0 and is not drawn a second
    // time. Collapsing is switched on after setTableBorder, so the table ends up collapsed
    // whatever that call does to it.
    QTextTableFormat spelled = tableFormat;
    RichDocument::setTableBorder(spelled, 0);
    spelled.setBorderCollapse(true);
    table.setFormat(spelled);
}

// How strongly a cell's side holds its edge against the other cell's, as browsers weigh
// collapsed rules: the wider first, then by style; none at all not.
std::pair<qreal, int> cellSideWeight(const QTextFormat& format, size_t side)
{
    if (!format.hasProperty(kCellSideStyle[side]))
        return {-1, 0};
    const auto style = QTextFrameFormat::BorderStyle(format.intProperty(kCellSideStyle[side]));
    // A style without a width still has a rule, of the default width used for such sides elsewhere
    // in these functions.
    const qreal width = format.hasProperty(kCellSideWidth[side]) ? format.doubleProperty(kCellSideWidth[side]) : kUnsizedCellSidePixels;
    if (style == QTextFrameFormat::BorderStyle_None || width <= 0)
        return {-1, 0};
    static constexpr QTextFrameFormat::BorderStyle kWeakestFirst[] = {
        QTextFrameFormat::BorderStyle_Inset,  QTextFrameFormat::BorderStyle_Groove, QTextFrameFormat::BorderStyle_Outset,
        QTextFrameFormat::BorderStyle_Ridge,  QTextFrameFormat::BorderStyle_Dotted, QTextFrameFormat::BorderStyle_Dashed,
        QTextFrameFormat::BorderStyle_Solid,  QTextFrameFormat::BorderStyle_Double};
    // The pair compares by width first: a dotted side of 2 pixels beats a double one of 1. At
    // equal width the place in the list decides, so solid (6) beats dashed (5). A style not in the
    // list gets the index past its end and ranks above double.
    const auto* found = std::find(std::begin(kWeakestFirst), std::end(kWeakestFirst), style);
    return {width, int(found - std::begin(kWeakestFirst))};
}

// Two sides are the same when width, style and brush agree; colour matters here although it has no
// part in the weight. Two sides without a rule also match if their brushes do.
bool sameCellSide(const QTextFormat& a, size_t sideA, const QTextFormat& b, size_t sideB)
{
    return cellSideWeight(a, sideA) == cellSideWeight(b, sideB) &&
           a.property(kCellSideBrush[sideA]) == b.property(kCellSideBrush[sideB]);
}

// Writes an explicit width of 0 and style of none instead of clearing them. A cleared side would
// count as unset, and cellSideWidth would then fall back to the table's grid.
void dropCellSide(QTextTableCell& cell, size_t side)
{
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    format.setProperty(kCellSideWidth[side], 0.0);
    format.setProperty(kCellSideStyle[side], int(QTextFrameFormat::BorderStyle_None));
    format.clearProperty(kCellSideBrush[side]);
    cell.setFormat(format);
}

// Qt draws both of two unlike rules on an edge the cells share, side by side: the weaker one is
// dropped, the cell further up or left keeping its rule where they weigh the same. Edges along
// a merged cell that meets several cells are left as they are.
void shareCellEdges(QTextTable& table)
{
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            // Each cell looks at its right and bottom neighbour alone, so a shared edge is judged
            // once, from the cell above or to the left. `facing` is the neighbour's side on that
            // edge: its left (1) against this cell's right (3), its top (0) against this cell's
            // bottom (2).
            const struct {
                int row, column;
                size_t side, facing;
                bool across;
            } edges[] = {{r, c + cell.columnSpan(), 3, 1, false}, {r + cell.rowSpan(), c, 2, 0, true}};
            for (const auto& edge : edges) {
                if (edge.row >= table.rows() || edge.column >= table.columns())
                    continue;
                QTextTableCell next = table.cellAt(edge.row, edge.column);
                // The neighbour must start in the same row or column and span as many, so the two
                // sides cover exactly the same stretch of edge. Otherwise dropping a side would
                // also remove it where another cell lies opposite.
                if (next.row() != edge.row || next.column() != edge.column ||
                    (edge.across ? next.columnSpan() != cell.columnSpan() : next.rowSpan() != cell.rowSpan()))
                    continue;
                // Read afresh for each edge, as an earlier turn of the loop may have dropped a
                // side of this cell.
                const QTextFormat mine = cell.format(), theirs = next.format();
                if (sameCellSide(mine, edge.side, theirs, edge.facing))
                    continue;
                if (cellSideWeight(mine, edge.side) >= cellSideWeight(theirs, edge.facing))
                    dropCellSide(next, edge.facing);
                else
                    dropCellSide(cell, edge.side);
            }
        }
}

void settleCollapsedCellRulesIn(QTextFrame* frame)
{
    for (QTextFrame* child : frame->childFrames()) {
        settleCollapsedCellRulesIn(child);
        auto* table = qobject_cast<QTextTable*>(child);
        // A collapsed table whose cells set no styles is drawn from its own border alone and needs
        // no settling.
        if (!table || !table->format().borderCollapse() || !hasOwnCellRules(*table))
            continue;
        const QTextTableFormat format = table->format();
        // This must come before shareCellEdges: the grid has to stand in the cells before their
        // sides can be weighed against one another. It leaves the border at 0, so a second run
        // skips it.
        if (format.border() > 0 && format.borderStyle() != QTextFrameFormat::BorderStyle_None)
            spellOutCellRules(*table);
        shareCellEdges(*table);
    }
}

// The one solid rule every side of every cell of `table` has, its width (pixels) and brush;
// none where a side has no rule, another style or another rule than the rest.
std::optional<std::pair<qreal, QBrush>> oneSolidCellRule(const QTextTable& table)
{
    std::optional<std::pair<qreal, QBrush>> common;
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            const QTextFormat format = table.cellAt(r, c).format();
            for (int side = 0; side < 4; ++side) {
                const std::pair<qreal, QBrush> rule{format.doubleProperty(kCellSideWidth[side]), format.brushProperty(kCellSideBrush[side])};
                // A missing width reads as 0 and so ends the search, as does any side that differs
                // from the first one found.
                if (format.intProperty(kCellSideStyle[side]) != QTextFrameFormat::BorderStyle_Solid || rule.first <= 0 ||
                    (common && *common != rule))
                    return std::nullopt;
                common = rule;
            }
        }
    return common;
}

// Turns a rule repeated on all sides of all cells into the table's own border. It applies to
// tables whose cells touch without collapsing and which have no visible border yet, since that
// border is what takes over the rule.
void settleUniformCellRulesIn(QTextFrame* frame)
{
    for (QTextFrame* child : frame->childFrames()) {
        settleUniformCellRulesIn(child);
        auto* table = qobject_cast<QTextTable*>(child);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        if (format.borderCollapse() || format.cellSpacing() > 0 ||
            (format.border() > 0 && format.borderStyle() != QTextFrameFormat::BorderStyle_None))
            continue;
        const std::optional<std::pair<qreal, QBrush>> rule = oneSolidCellRule(*table);
        if (!rule)
            continue;
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                QTextTableCellFormat own = cell.format().toTableCellFormat();
                // The sides are cleared, not set to none, so that hasOwnCellRules and
                // ownRulesTouching no longer find rules of the cells' own.
                for (int side = 0; side < 4; ++side)
                    for (const QTextFormat::Property property : {kCellSideWidth[side], kCellSideStyle[side], kCellSideBrush[side]})
                        own.clearProperty(property);
                cell.setFormat(own);
            }
        RichDocument::setTableBorder(format, rule->first);
        // Without a brush on the cells the table keeps the border brush it has.
        if (rule->second.style() != Qt::NoBrush)
            format.setBorderBrush(rule->second);
        table->setFormat(format);
    }
}

} // namespace

void settleUniformCellRules(QTextDocument& doc)
{
    settleUniformCellRulesIn(doc.rootFrame());
}

void settleCollapsedCellRules(QTextDocument& doc)
{
    settleCollapsedCellRulesIn(doc.rootFrame());
}

// The width in pixels of a cell's left or right side. A side with its own style uses its own width
// and ignores `outer`. An unset side has a width just in a collapsed table with a border of at
// least 1: with a border of 3 that is 3 on the table's edge and 1 inside.
qreal cellSideWidth(const QTextTable& table, const QTextTableCell& cell, bool right, bool outer)
{
    if (!cell.isValid())
        return 0;
    const QTextFormat f = cell.format();
    const int width = right ? QTextFormat::TableCellRightBorder : QTextFormat::TableCellLeftBorder;
    const int style = right ? QTextFormat::TableCellRightBorderStyle : QTextFormat::TableCellLeftBorderStyle;
    if (f.hasProperty(style))
        return f.hasProperty(width) ? f.doubleProperty(width) : kUnsizedCellSidePixels;
    const QTextTableFormat t = table.format();
    if (t.borderCollapse() && t.border() >= 1)
        return outer && t.border() > 1 ? t.border() : 1;
    return 0;
}

// How far a side's rule reaches into the cell, in twips. In a collapsed table the rule is centred
// on the shared edge, so the wider of the two facing sides counts and half of it falls to this
// cell: 1 pixel against 3 gives 1.5 pixels, or 22.5 twips. Otherwise the cell's own full width
// counts. The neighbour is looked up in the cell's first row.
qreal cellSideInset(const QTextTable& table, const QTextTableCell& cell, bool right)
{
    const int beside = right ? cell.column() + cell.columnSpan() : cell.column() - 1;
    const bool outer = beside < 0 || beside >= table.columns();
    qreal width = cellSideWidth(table, cell, right, outer);
    if (table.format().borderCollapse()) {
        if (!outer)
            width = std::max(width, cellSideWidth(table, table.cellAt(cell.row(), beside), !right, false));
        width /= 2;
    }
    return width * 15;
}

bool cellsApart(const QTextTableFormat& table)
{
    return !table.borderCollapse() && table.cellSpacing() > 0;
}

bool bevelFramedTouching(const QTextTableFormat& table)
{
    return bevelled(table.borderStyle()) && !table.borderCollapse() && table.border() > 0 && qFuzzyIsNull(table.cellSpacing());
}

// True when touching cells draw rules of their own in a table that shows no border itself. A
// single side with a style other than none is enough, unlike settleUniformCellRules, which needs
// all sides alike.
bool ownRulesTouching(const QTextTable& table)
{
    const QTextTableFormat format = table.format();
    if (format.borderCollapse() || !qFuzzyIsNull(format.cellSpacing()) ||
        (format.border() > 0 && format.borderStyle() != QTextFrameFormat::BorderStyle_None))
        return false;
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column) {
            const QTextFormat cell = table.cellAt(row, column).format();
            if (std::ranges::any_of(kCellSideStyle, [&](QTextFormat::Property side) {
                    return cell.hasProperty(side) && cell.intProperty(side) != QTextFrameFormat::BorderStyle_None;
                }))
                return true;
        }
    return false;
}

bool bevelled(QTextFrameFormat::BorderStyle style)
{
    return style == QTextFrameFormat::BorderStyle_Outset || style == QTextFrameFormat::BorderStyle_Inset ||
           style == QTextFrameFormat::BorderStyle_Groove || style == QTextFrameFormat::BorderStyle_Ridge;
}

// A side that was never marked reads as false.
bool bareCellSide(const QTextFormat& cell, int side)
{
    return cell.boolProperty(RichTextProperty::CellSideBare + side);
}

// There is no way back through this function. Undo the mark by clearing the property:
// mayHaveBareCellSide tests for its presence, so a stored false would still send painting to look
// through the tables.
void setBareCellSide(QTextFormat& cell, int side)
{
    cell.setProperty(RichTextProperty::CellSideBare + side, true);
}

namespace {

// Whether a cell of `doc` may have a bare side: the document keeps every format it was given,
// so where none of them has one, no cell has. Painting asks on every keystroke, and looking
// at the tables on the page first is dearer.
bool mayHaveBareCellSide(const QTextDocument& doc)
{
    const QList<QTextFormat> formats = doc.allFormats();
    return std::any_of(formats.begin(), formats.end(), [](const QTextFormat& format) {
        for (int side = 0; side < 4; ++side)
            if (format.hasProperty(RichTextProperty::CellSideBare + side))
                return true;
        return false;
    });
}

} // namespace

// The exact answer for one table, whereas mayHaveBareCellSide may say yes for a format no cell
// uses any longer.
bool hasBareCellSide(const QTextTable& table)
{
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            const QTextFormat format = table.cellAt(r, c).format();
            for (int side = 0; side < 4; ++side)
                if (bareCellSide(format, side))
                    return true;
        }
    return false;
}

namespace {

// The bare sides' frames of a table of cells apart.
void addBareFrames(const QTextDocument& doc, const QTextTable& table, qreal pixelsPerTwip, QList<BareFrame>& frames)
{
    const QTextTableFormat format = table.format();
    const qreal frame = RichDocument::twips(format.border());
    // The frame's edges are smoothed, where the page is painted and where a PDF is shown: the
    // strip reaches a little beyond the frame, by a device pixel or half a point, into the room
    // between the cells; and a little into the cell's padding, where its background is put back.
    constexpr qreal kSmoothedEdge = 10;
    // At least 10 twips or one device pixel, whichever is more, but at most half the spacing, so
    // the strip does not reach past the middle of the gap to the next cell. With 30 twips of
    // spacing at 0.05 pixels per twip, one pixel is 20 and the limit of 15 applies.
    const qreal beyond =
        std::min(RichDocument::twips(format.cellSpacing()) / 2.0, std::max(1 / pixelsPerTwip, kSmoothedEdge));
    for (const PageRenderer::CellBox& cell : PageRenderer::apartCellBoxes(doc, table)) {
        const QTextFormat f = cell.cell.format();
        const bool bare[] = {bareCellSide(f, 0), bareCellSide(f, 1), bareCellSide(f, 2), bareCellSide(f, 3)};
        if (!bare[0] && !bare[1] && !bare[2] && !bare[3])
            continue;
        const QRectF& box = cell.box;
        // A corner is the frame's where one of its sides is not bare.
        const qreal out = frame + beyond;
        // Where two bare sides meet, both strips are lengthened over the corner; next to a side
        // that keeps its frame they stop at the box, leaving the corner to that frame.
        const qreal left = bare[1] ? box.left() - out : box.left(), right = bare[3] ? box.right() + out : box.right();
        const qreal top = bare[0] ? box.top() - out : box.top(), bottom = bare[2] ? box.bottom() + out : box.bottom();
        // The strips lie outside the cell's box, over the frame and a little beyond, in side
        // order.
        const QRectF strips[] = {QRectF(QPointF(left, box.top() - out), QPointF(right, box.top())),
                                 QRectF(QPointF(box.left() - out, top), QPointF(box.left(), bottom)),
                                 QRectF(QPointF(left, box.bottom()), QPointF(right, box.bottom() + out)),
                                 QRectF(QPointF(box.right(), top), QPointF(box.right() + out, bottom))};
        qreal within[4];
        // The part inside the box is no deeper than the cell's inset or 10 twips, so it stays
        // clear of the text, but at least half a device pixel so that it has some effect. That
        // minimum wins even over a smaller inset.
        for (int side = 0; side < 4; ++side)
            within[side] = std::max(0.5 / pixelsPerTwip, std::min<qreal>(kSmoothedEdge, PageRenderer::apartCellInset(table, f, side)));
        const QRectF edges[] = {QRectF(QPointF(left, box.top()), QPointF(right, box.top() + within[0])),
                                QRectF(QPointF(box.left(), top), QPointF(box.left() + within[1], bottom)),
                                QRectF(QPointF(left, box.bottom() - within[2]), QPointF(right, box.bottom())),
                                QRectF(QPointF(box.right() - within[3], top), QPointF(box.right(), bottom))};
        // A cell without a background of its own shows the table's, so that is what its inner edge
        // is filled with.
        const QBrush inside = f.hasProperty(QTextFormat::BackgroundBrush) ? f.background() : format.background();
        for (int side = 0; side < 4; ++side)
            if (bare[side]) {
                frames.append({strips[side], format.background()});
                frames.append({edges[side], inside});
            }
    }
}

// `clip` is compared with the layout's frame rectangles and with the strips, so it has to be in
// the layout's coordinates.
void addBareFramesIn(const QTextDocument& doc, QTextFrame* frame, const QRectF& clip, qreal pixelsPerTwip, QList<BareFrame>& frames)
{
    for (QTextFrame* child : frame->childFrames()) {
        // A keystroke paints one page of many: the cells of a table off it are not looked at.
        const QRectF laidOut = doc.documentLayout()->frameBoundingRect(child);
        // An empty rectangle says nothing about where the frame is, so such a frame is still
        // looked at. Skipping a frame skips the tables nested in it too.
        if (!laidOut.isEmpty() && !laidOut.intersects(clip))
            continue;
        addBareFramesIn(doc, child, clip, pixelsPerTwip, frames);
        const auto* table = qobject_cast<QTextTable*>(child);
        if (!table || !cellsApart(table->format()) || table->format().border() <= 0 ||
            table->format().borderStyle() == QTextFrameFormat::BorderStyle_None || !hasBareCellSide(*table))
            continue;
        // A table that meets the clip can have many cells outside it, so the strips are tested one
        // by one.
        QList<BareFrame> found;
        addBareFrames(doc, *table, pixelsPerTwip, found);
        for (const BareFrame& bare : found)
            if (bare.strip.intersects(clip))
                frames.append(bare);
    }
}

} // namespace

// The strips and brushes that paint over the frame on bare cell sides within `clip`. A scale of 0
// or less gives an empty list, as the widths are worked out by dividing by it; the quick look
// through the formats comes before the walk over the frames.
QList<BareFrame> bareCellFrames(const QTextDocument& doc, const QRectF& clip, qreal pixelsPerTwip)
{
    QList<BareFrame> frames;
    if (pixelsPerTwip > 0 && mayHaveBareCellSide(doc))
        addBareFramesIn(doc, doc.rootFrame(), clip, pixelsPerTwip, frames);
    return frames;
}

// Run this after the paragraphs' rules have changed, since it copies their room into the tables'
// margins and nothing here keeps the two in step.
void makeRoomBesideTables(QTextDocument& doc)
{
    makeRoomBesideTablesIn(doc.rootFrame());
}

// Draws one rule centred on `line`, which is in twips under the painter's transform.
void draw(QPainter& painter, const QLineF& line, const Rule& rule)
{
    if (!rule.drawn())
        return;
    const qreal pixelsPerTwip = std::sqrt(std::abs(painter.transform().determinant()));
    // A transform that flattens everything has no scale; drawSingle would divide by zero.
    if (pixelsPerTwip <= 0)
        return;
    if (rule.style == QTextFrameFormat::BorderStyle_Double)
        drawDouble(painter, line, rule);
    else
        drawSingle(painter, line, rule, pixelsPerTwip);
}

namespace {

// A ruled paragraph as laid out (twips): its rules, the area of its lines and, for each side,
// how far the middle of its rule and the rule's outer edge lie from that area.
struct RuledParagraph {
    QTextBlockFormat format;
    ParagraphRules rules;
    QRectF text;
    // Distances outward from the text area, by side. With a space of 20 and a width of 15,
    // `middle` is 27.5 and `outer` 35.
    qreal middle[4] = {};
    qreal outer[4] = {};

    // Out to the outer edges of the rules; this is what is tested against the clip, so a rule is
    // painted even when the text beside it is out of view.
    QRectF box() const { return text.adjusted(-outer[1], -outer[0], outer[3], outer[2]); }
    // Out to the inner edges of the rules: the text and its padding.
    QRectF padded() const
    {
        qreal inner[4];
        for (size_t side = 0; side < 4; ++side)
            inner[side] = outer[side] - rules[side].width;
        return text.adjusted(-inner[1], -inner[0], inner[3], inner[2]);
    }
};

// Calls `visit` for each ruled paragraph whose box meets `clip`, in document order. Shading and
// drawing share it, so both work from the same geometry.
template <typename Visit>
void forRuledParagraphs(const QTextDocument& doc, const QRectF& clip, Visit visit)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        RuledParagraph p;
        p.format = block.blockFormat();
        const QTextLayout* layout = block.layout();
        // A block without lines has no area to put rules around, and lineAt below needs at least
        // one line.
        if (!hasParagraphRules(p.format) || !layout || layout->lineCount() == 0)
            continue;
        p.rules = ofParagraph(p.format);
        const QPointF origin = PageRenderer::blockOrigin(doc, block);
        // The starting values lie far outside any page, so the first line replaces both.
        qreal left = 1e12, right = -1e12;
        for (int i = 0; i < layout->lineCount(); ++i) {
            left = std::min(left, layout->lineAt(i).x());
            // width() is the width the line was given, not that of its text, so the rules span the
            // column even beside a short line. Lines may differ in position and width, hence the
            // widest extent of them all.
            right = std::max(right, layout->lineAt(i).x() + layout->lineAt(i).width());
        }
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        p.text = QRectF(origin + QPointF(left, layout->lineAt(0).y()), origin + QPointF(right, last.y() + last.height()));
        for (size_t side = 0; side < 4; ++side) {
            const Rule& rule = p.rules[side];
            p.middle[side] = rule.drawn() ? rule.space + rule.width / 2 : 0;
            p.outer[side] = room(rule);
        }
        if (p.box().intersects(clip))
            visit(p);
    }
}

} // namespace

// Fills out to the inner edges of the rules, padding included, for paragraphs that have a
// background. The fill covers the text area, so it has to be painted before the text.
void shadeParagraphs(QPainter& painter, const QTextDocument& doc, const QRectF& clip)
{
    forRuledParagraphs(doc, clip, [&](const RuledParagraph& p) {
        if (p.format.hasProperty(QTextFormat::BackgroundBrush))
            painter.fillRect(p.padded(), p.format.background());
    });
}

// A paragraph's rules stand around its lines, each its space away from them; the rules across
// reach over the ones down its sides.
void drawParagraphs(QPainter& painter, const QTextDocument& doc, const QRectF& clip)
{
    forRuledParagraphs(doc, clip, [&](const RuledParagraph& p) {
        // The lines run along the middle of the rules, as draw centres a rule on its line, and
        // reach to the outer edges of the box so that the corners are closed.
        const QRectF box = p.box(), text = p.text;
        const QLineF lines[] = {
            {box.left(), text.top() - p.middle[0], box.right(), text.top() - p.middle[0]},
            {text.left() - p.middle[1], box.top(), text.left() - p.middle[1], box.bottom()},
            {box.left(), text.bottom() + p.middle[2], box.right(), text.bottom() + p.middle[2]},
            {text.right() + p.middle[3], box.top(), text.right() + p.middle[3], box.bottom()},
        };
        for (size_t side = 0; side < 4; ++side)
            draw(painter, lines[side], p.rules[side]);
    });
}

} // namespace tavrin::Rules
