// Rules: the sides of paragraphs, of table cells and of a table's frame, with their widths,
// colours and styles.
#include "RtfParser.h"

#include <QTextTable>

namespace tavrin::Rtf {

namespace {

// Touching in a bevelled frame, a cell's side written as the frame's sunk rule is left to
// the table: Qt lays a cell's own rule out besides the one it draws from the frame.
void leaveFrameSides(QTextTableCell cell, const QTextTableFormat& frame)
{
    QTextFormat format = cell.format();
    for (int side = 0; side < 4; ++side)
        if (qFuzzyCompare(format.doubleProperty(Rules::kCellSideWidth[side]), frame.border()) &&
            format.intProperty(Rules::kCellSideStyle[side]) == Rules::unstyledCellSide(frame) &&
            format.brushProperty(Rules::kCellSideBrush[side]).color() == frame.borderBrush().color()) {
            format.clearProperty(Rules::kCellSideWidth[side]);
            format.clearProperty(Rules::kCellSideStyle[side]);
            format.clearProperty(Rules::kCellSideBrush[side]);
        }
    cell.setFormat(format.toTableCellFormat());
}

QTextFrameFormat::BorderStyle styleOf(const CellSide& side)
{
    return side.width > 0 ? side.style : QTextFrameFormat::BorderStyle_None;
}

} // namespace

void addRuleWords(WordTable& t)
{
    // A cell's side carries its place (top, left, bottom, right), a row's none; a rule's
    // style the frame's border style.
    const char* const cellSides[] = {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"};
    for (int side = 0; side < 4; ++side)
        t.tagged(cellSides[side], Word::CellBorder, side + 1);
    for (const char* s : {"trbrdrt", "trbrdrl", "trbrdrb", "trbrdrr", "trbrdrh", "trbrdrv"})
        t.add(s, Word::CellBorder);
    // A paragraph's side likewise; \box is every side.
    const char* const paragraphSides[] = {"brdrt", "brdrl", "brdrb", "brdrr", "box", "brdrbtw", "brdrbar"};
    for (int side = 0; side < 7; ++side)   // the rules between paragraphs and beside them: not kept
        t.tagged(paragraphSides[side], Word::ParagraphBorder, side);
    t.add("brsp", Word::BorderSpace);
    t.add("brdrw", Word::BorderWidth);
    t.add("brdrcf", Word::BorderColour);
    for (const char* s : {"brdrs", "brdrth", "brdrsh"})
        t.tagged(s, Word::BorderStyle, QTextFrameFormat::BorderStyle_Solid);
    for (const char* s : {"brdrdb", "brdrtriple"})
        t.tagged(s, Word::BorderStyle, QTextFrameFormat::BorderStyle_Double);
    t.tagged("brdrdot", Word::BorderStyle, QTextFrameFormat::BorderStyle_Dotted);
    t.tagged("brdrdash", Word::BorderStyle, QTextFrameFormat::BorderStyle_Dashed);
    t.tagged("brdrinset", Word::BorderStyle, QTextFrameFormat::BorderStyle_Inset);
    t.tagged("brdroutset", Word::BorderStyle, QTextFrameFormat::BorderStyle_Outset);
    t.tagged("brdrengrave", Word::BorderStyle, QTextFrameFormat::BorderStyle_Groove);
    t.tagged("brdremboss", Word::BorderStyle, QTextFrameFormat::BorderStyle_Ridge);
    t.add("brdrnone", Word::BorderNone);
}

// Applies `change` to the paragraph's side (or sides) being described, if any.
template <typename Change>
void Parser::forParagraphSides(State& s, Change change) const
{
    if (paragraphSide_ < 0)
        return;
    for (int side = 0; side < 4; ++side)
        if (paragraphSide_ == 4 || paragraphSide_ == side)
            change(s.para.rules[size_t(side)]);
}

// A word of a rule describes the paragraph's side being described, or the row's or cell's.
bool Parser::ruleWord(const QByteArray&, const WordInfo& info, bool, int param)
{
    State& s = state();
    switch (info.word) {
    case Word::ParagraphBorder:
        row_.endSide();
        paragraphSide_ = int(info.ch);
        forParagraphSides(s, [](CellSide& side) { side = CellSide{kDefaultBorder}; });
        break;
    case Word::BorderSpace:
        forParagraphSides(s, [&](CellSide& side) { side.space = std::clamp(param, 0, 1440); });
        break;
    case Word::CellBorder:
        paragraphSide_ = -1;
        row_.endSide();
        row_.side = kDefaultBorder;
        row_.cellSide = int(info.ch) - 1;
        break;
    case Word::BorderWidth:
        forParagraphSides(s, [&](CellSide& side) { side.width = std::clamp(param, 1, 255); });
        if (row_.side >= 0)
            row_.side = std::clamp(param, 1, 255);
        break;
    case Word::BorderColour:
        forParagraphSides(s, [&](CellSide& side) { side.colour = std::max(0, param); });
        if (row_.side >= 0)
            row_.sideColour = std::max(0, param);
        break;
    case Word::BorderStyle:
        forParagraphSides(s, [&](CellSide& side) { side.style = QTextFrameFormat::BorderStyle(info.ch); });
        if (row_.side >= 0)
            row_.sideStyle = QTextFrameFormat::BorderStyle(info.ch);
        break;
    case Word::BorderNone:
        forParagraphSides(s, [](CellSide& side) { side.width = 0; });
        if (row_.side >= 0) {
            row_.side = 0;
            row_.sideBare = true;
        }
        break;
    default: return false;
    }
    return true;
}

Rule Parser::ruleOf(const CellSide& side) const
{
    return {qreal(Rules::takenTwips(side.width, side.style)), side.width > 0 ? side.style : QTextFrameFormat::BorderStyle_None,
            colourOf(side), side.space};
}

QColor Parser::colourOf(const CellSide& side) const
{
    return side.colour > 0 && side.colour < colours_.size() && colours_[side.colour].isValid() ? colours_[side.colour]
                                                                                               : QColor(Qt::black);
}

// The table's rule as the row gives it: its width, and its colour when the row names one.
void Parser::setRowBorder(QTextTableFormat& f) const
{
    // Cells apart, or touching in a raised or sunken frame, have each their own rules;
    // the table's is its frame's.
    const bool framed = rowSpacing() > 0 || bevelFramedTouching() || ownRulesTouching();
    RichDocument::setTableBorder(f, RichDocument::pixels(framed ? row_.frame : row_.border));
    // A frame keeps its style (HTML's raised one), but a double, which is drawn solid.
    if (framed && row_.frame > 0 && row_.frameStyle != QTextFrameFormat::BorderStyle_Double)
        f.setBorderStyle(row_.frameStyle);
    // A frame without a colour of its own (as documents saved before wrote it) has its
    // cells' colour.
    const int colour = framed && row_.frameColour > 0 ? row_.frameColour : row_.colour;
    if (colour > 0 && colour < colours_.size() && colours_[colour].isValid())
        f.setBorderBrush(colours_[colour]);
    if (bevelFramedTouching())
        f.setCellSpacing(0);
    setRowSpacing(f);
}

// Cells touching in a raised or sunken frame, which only this program writes (for HTML's
// tables): every other table of cells touching is read under one rule, as word
// processors draw it.
bool Parser::bevelFramedTouching() const
{
    return !fromAnotherProgram_ && rowSpacing() == 0 && row_.frame > 0 && Rules::bevelled(row_.frameStyle);
}

// Cells touching without a frame, each drawing its own rules apart from its neighbour's,
// which only this program writes (by a spacing of none): every other table of touching
// cells is read collapsed, as word processors draw it.
bool Parser::ownRulesTouching() const
{
    return !fromAnotherProgram_ && row_.spacing == 0 && row_.spacingInTwips && row_.frame == 0;
}

// Room between the cells and round them (HTML's cell spacing), twips: the table's rule and
// each cell's are drawn apart, each column as much narrower as its edges are apart.
int Parser::rowSpacing() const { return row_.spacing > 0 && row_.spacingInTwips ? row_.spacing : 0; }

void Parser::setRowSpacing(QTextTableFormat& f) const
{
    if (rowSpacing() > 0 && !f.borderCollapse())
        f.setCellSpacing(RichDocument::pixels(rowSpacing()));
}

// Cells whose rules differ (a colour, a width, a style, a side left bare) keep each their
// own, drawn collapsed; where every side of every cell is alike the table's one rule does.
void Parser::keepCellRules(Sink& out) const
{
    std::vector<const PlacedCell*> firsts;
    for (size_t i = 0; i < out.placed.size(); ++i)
        if (!out.placed[i].cell.verticalMerged &&
            !(out.placed[i].cell.merged && i > 0 && out.placed[i - 1].row == out.placed[i].row))
            firsts.push_back(&out.placed[i]);
    if (firsts.empty())
        return;
    // Word processors leave out a side the neighbouring cell draws.
    const int lastRow = firsts.back()->row;
    const int right = out.edges.isEmpty() ? 0 : out.edges.back();
    const CellSide common = firsts.front()->cell.sides[0];
    const bool apart = out.table->format().cellSpacing() > 0 || ownRulesTouching();
    const bool alike = std::all_of(firsts.begin(), firsts.end(), [&](const PlacedCell* placed) {
        const auto& sides = placed->cell.sides;
        const bool inner[] = {placed->row > 0, placed->left > 0, placed->row < lastRow, placed->right < right};
        for (int side = 0; side < 4; ++side) {
            if (apart && sides[side].bare != common.bare)
                return false;
            if (sides[side] != common && !(inner[side] && sides[side].width == 0))
                return false;
        }
        return true;
    });
    // A table's one rule is solid: other styles stay the cells' own, but for a double too
    // thin to show two lines at a screen's size (LibreOffice's plain HTML tables).
    constexpr int kThinnestShownDouble = 45;
    const bool solid = common.style == QTextFrameFormat::BorderStyle_Solid ||
                       (common.style == QTextFrameFormat::BorderStyle_Double &&
                        Rules::takenTwips(common.width, common.style) < kThinnestShownDouble);
    // Cells with room between them draw each their own rules apart, within the table's;
    // alike, the table's rule is drawn round each.
    const QTextTableFormat frame = out.table->format();
    const bool likeTheFrame = frame.border() > 0 &&
                              qFuzzyCompare(RichDocument::pixels(Rules::takenTwips(common.width, common.style)), frame.border()) &&
                              (!frame.hasProperty(QTextFormat::FrameBorderBrush) || colourOf(common) == frame.borderBrush().color());
    // Touching in a raised or sunken frame, Qt draws each cell the frame's rule, sunk
    // where the frame is raised.
    const bool touching = Rules::bevelFramedTouching(frame);
    if (touching && alike && likeTheFrame && common.style == Rules::unstyledCellSide(frame))
        return;
    if (alike && solid && !touching && (!apart || likeTheFrame))
        return;
    if (!apart && !touching) {
        QTextTableFormat table = out.table->format();
        RichDocument::setTableBorder(table, 0);
        table.setBorderCollapse(true);
        out.table->setFormat(table);
    }
    const bool framedApart = Rules::cellsApart(out.table->format());
    for (const PlacedCell* placed : firsts) {
        const int column = columnsBetween(out.edges, placed->left, placed->right).first;
        if (placed->row >= out.table->rows() || column >= out.table->columns())
            continue;
        keepCellSides(out.table->cellAt(placed->row, column), placed->cell, apart, framedApart);
        if (touching)
            leaveFrameSides(out.table->cellAt(placed->row, column), frame);
    }
}

// A cell's rules of its own, as its definition gives them; apart, a side said to have none
// shows not even the table's frame. In a table of cells apart a side without any rule is
// left unset, which Qt lays out and draws alike: every layout copies each cell's format
// with each property it holds, many times.
void Parser::keepCellSides(QTextTableCell cell, const CellDefinition& definition, bool apart, bool framedApart) const
{
    using Rules::kCellSideWidth, Rules::kCellSideStyle, Rules::kCellSideBrush;
    const QTextTableCellFormat before = cell.format().toTableCellFormat();
    QTextTableCellFormat format = before;
    if (apart)
        keepBareSides(format, definition);
    for (int side = 0; side < 4; ++side) {
        const CellSide& own = definition.sides[size_t(side)];
        if (framedApart && own.width == 0 && !own.bare) {
            for (const QTextFormat::Property property : {kCellSideWidth[side], kCellSideStyle[side], kCellSideBrush[side]})
                format.clearProperty(property);
            continue;
        }
        format.setProperty(kCellSideWidth[side], RichDocument::pixels(Rules::takenTwips(own.width, own.style)));
        format.setProperty(kCellSideStyle[side], int(styleOf(own)));
        format.setProperty(kCellSideBrush[side], QBrush(colourOf(own)));
    }
    if (format != before)
        cell.setFormat(format);
}

void Parser::keepBareSides(QTextFormat& format, const CellDefinition& definition)
{
    for (int side = 0; side < 4; ++side)
        if (definition.sides[size_t(side)].bare)
            Rules::setBareCellSide(format, side);
}

} // namespace tavrin::Rtf
