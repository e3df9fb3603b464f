#pragma once
#include "RtfCellEdges.h"
#include "Rules.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextFrameFormat>
#include <QTextOption>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

class QTextDocument;
class QTextTable;

// What the RTF reader keeps while it reads: the state of each group, the documents it writes
// into, the rows and tables it builds and the pictures it collects.
namespace tavrin::Rtf {

constexpr int kMaxColumns = 63;       // Word's own limit
constexpr int kDefaultBorder = 15;
constexpr int kMaxNesting = 5;        // tables in tables, as deep as an HTML file's are read

enum class Dest { Text, Skip, FontTable, ColourTable, StyleSheet, Picture, FieldInstruction, Shape, ShapeName, ShapeValue, Lists };

// The kind of text a run holds (\loch, \hich and \ltrch Latin, \dbch East Asian, \rtlch right to
// left), and so what \ab, \ai and \afs describe.
enum class RunScript { Latin, EastAsian, RightToLeft };

// An East Asian or right-to-left run's own bold, italic and size, as LibreOffice writes them
// ({\dbch\afs40\ab ...}, {\rtlch\afs32\ab ...}); where unset the run takes the Latin ones.
struct ScriptChars {
    std::optional<bool> bold, italic;
    std::optional<int> halfPoints;
    std::optional<int> font;   // \af
};

struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    RunScript script = RunScript::Latin;
    ScriptChars asian, rightToLeft;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    int colour = 0;
    int background = 0;

    // What \ab, \ai and \afs describe: the run's own for its script; none for Latin text,
    // whose own are \b, \i and \fs.
    ScriptChars* scriptChars()
    {
        return script == RunScript::EastAsian ? &asian : script == RunScript::RightToLeft ? &rightToLeft : nullptr;
    }
    const ScriptChars* scriptChars() const { return const_cast<CharState*>(this)->scriptChars(); }
};

// One side of a cell's or a paragraph's rule: its width in twips as written (0 none), colour
// table index and style; a paragraph's also its space from the text.
struct CellSide {
    int width = 0;
    int colour = 0;
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_Solid;
    int space = 0;
    bool bare = false;   // a cell's side without any rule (\brdrnone), not even its table's frame

    // Bare or not, a side without a rule is alike: only cells apart tell them apart.
    bool operator==(const CellSide& other) const
    {
        return width == other.width && colour == other.colour && style == other.style && space == other.space;
    }
};

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0, line = 0;
    bool lineMultiple = false;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTab = QTextOption::LeftTab;
    bool inTable = false;
    bool listItem = false;   // the paragraph has a number or bullet (\listtext)
    int list = 0;    // \ls: the list it is an item of, 0 none
    int listLevel = 0;   // \ilvl
    int nesting = 1;   // \itap: 1 a table's cell, 2 the cell of a table in a cell, ...
    bool pageBreakBefore = false;
    std::array<CellSide, 4> rules{};   // top, left, bottom, right; width 0: none
    int shading = 0;   // colour table index, 0 none
};

// How deep in tables a paragraph stands: 0 outside any, deeper ones kept at the deepest read.
inline int depthOf(const ParaState& p) { return p.inTable ? std::clamp(p.nesting, 1, kMaxNesting) : 0; }

struct State {
    Dest dest = Dest::Text;
    bool ownsDest = false;   // this group opened its destination
    bool starred = false;    // a \* came first in this group
    CharState ch;
    ParaState para;
    int uc = 1;
    int sink = 0;
    int field = -1;          // index into fields_ while inside \field
    bool fieldResult = false;
    bool listText = false;   // inside a list item's number or bullet (\listtext)
    bool ownsListText = false;
    bool styleEntry = false;   // inside a style's definition in the \stylesheet
};

// What a row definition says of one cell besides its right edge.
struct CellDefinition {
    int shading = 0;   // colour table index, 0 none
    std::array<CellSide, 4> sides;   // top, left, bottom, right
    bool mergeFirst = false, merged = false;                 // across: the first cell, the ones it takes in
    bool verticalFirst = false, verticalMerged = false;      // down: likewise
    std::array<int, 4> padding = {-1, -1, -1, -1};            // top, left, bottom, right, twips; -1 none
    std::array<bool, 4> paddingInTwips = {};                  // a padding counts only in twips

    // The row's padding (LibreOffice's and Word's \trpadd) on the sides the cell leaves to it:
    // it stands before the row's \trgaph, which LibreOffice does not write.
    void takeRowPadding(const CellDefinition& row)
    {
        for (size_t side = 0; side < 4; ++side)
            if (!(padding[side] >= 0 && paddingInTwips[side]) && row.padding[side] >= 0 && row.paddingInTwips[side]) {
                padding[side] = row.padding[side];
                paddingInTwips[side] = true;
            }
    }
};

// A cell of a row by its edges (twips from the row's left), for the merges made once the
// table is whole: a cell spans the table's columns between its edges.
struct PlacedCell {
    int row = 0;
    int left = 0, right = 0;
    CellDefinition cell;
};

// A table in a table's cell (\itap 2 and deeper). Its cells come in order and its row's
// definition after them, so it grows a column or a row as its text reaches them.
struct NestedTable {
    QTextTable* table = nullptr;
    int row = 0, col = 0;
    bool moving = false;   // the next text goes into the cell at row, col
};

// A document the text goes into: the body, the header or the footer.
struct Sink {
    QTextDocument* doc = nullptr;
    QTextCursor cursor;
    bool hasContent = false;
    bool pendingPageBreak = false;
    ParaState contentPara;   // the paragraph state when content last went in
    std::optional<ParaState> closingPara;   // the paragraph state when its last group closed
    std::optional<QTextCharFormat> closingMark;   // the character format then, for the last mark
    bool paragraphEnded = false;   // a \par ended a paragraph and no \pard came after it
    QTextTable* table = nullptr;
    int row = 0;
    int col = 0;             // the open row's cell, counted in the order the file gives them
    int rowsUsed = 0;        // the table holds rows made ahead of need beyond these
    bool rowOpen = false;
    bool pastRow = false;    // the cursor waits for a cell beyond the table's columns
    int left = 0;            // where the table stands, twips from the text's left edge
    QList<int> edges;        // the table's columns by their right edges from its left, left to right
    QList<int> rowColumns;   // the column each defined cell of the open row begins in
    int rowEnd = -1;         // the last column the open row's defined cells take
    std::vector<PlacedCell> placed;
    std::vector<NestedTable> nested;   // open tables in the open cell, outermost first
    std::vector<RtfCellEdges::NestedIn> inner;   // every table in the table's cells, each after the one around it
};

struct Field {
    QString instruction;
    int id = 0;
};

struct Picture {
    QString kind;
    QByteArray hex;
    QByteArray binary;
    int pixelWidth = 0, pixelHeight = 0, goalWidth = 0, goalHeight = 0, scaleX = 100, scaleY = 100;
};

// A row's cell edges and borders: each border side is kept when the next side or cell begins.
struct RowDefinition {
    QList<int> cellRight;
    QList<CellDefinition> cells;
    CellDefinition next;   // the cell being described
    int border = 0;
    int frame = 0;    // the widest of the row's own sides (\trbrdr...)
    int colour = 0;   // the first coloured rule's colour table index, 0 none
    int frameColour = 0;   // likewise of the row's own sides
    QTextFrameFormat::BorderStyle frameStyle = QTextFrameFormat::BorderStyle_Solid;   // the last of them drawn
    int gap = -1;
    int left = 0;   // where the row starts, twips from the text's left edge (\trleft)
    CellDefinition padding;   // the row's own padding (\trpadd), taken by its cells
    int spacing = -1;   // room between the cells and round them (\trspdl), twips; -1 none
    bool spacingInTwips = false;
    int side = -1;   // width of the border side being described; -1 none
    int sideColour = 0;
    QTextFrameFormat::BorderStyle sideStyle = QTextFrameFormat::BorderStyle_Solid;
    int cellSide = -1;   // the cell's side being described (top, left, bottom, right); -1 the row's
    bool sideBare = false;   // the side being described said it has no rule

    void endSide()
    {
        const int taken = side > 0 ? Rules::takenTwips(side, sideStyle) : side;
        border = std::max(border, taken);
        if (cellSide < 0)
            frame = std::max(frame, taken);
        if (side > 0 && colour == 0)
            colour = sideColour;
        if (side > 0 && cellSide < 0 && frameColour == 0)
            frameColour = sideColour;
        if (side > 0 && cellSide < 0)
            frameStyle = sideStyle;
        if (cellSide >= 0 && side >= 0)
            next.sides[cellSide] = {side, sideColour, sideStyle, 0, sideBare && side == 0};
        side = -1;
        sideBare = false;
        sideColour = 0;
        sideStyle = QTextFrameFormat::BorderStyle_Solid;
        cellSide = -1;
    }
};

} // namespace tavrin::Rtf
