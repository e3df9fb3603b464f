#include "RtfReader.h"

#include "Cp1252.h"
#include "LineBreaks.h"
#include "MergeFields.h"
#include "RichTextProperties.h"
#include "RtfCellEdges.h"
#include "RtfShape.h"
#include "RtfStyleSheet.h"
#include "Rules.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

constexpr int kMaxDepth = 500;        // deeper groups are read as skipped
constexpr int kMaxColumns = 63;       // Word's own limit
constexpr int kMaxHalfPoints = 3276;
constexpr int kDefaultBorder = 15;
using RtfCellEdges::kEdgeSnap;
constexpr int kMaxNesting = 5;        // tables in tables, as deep as an HTML file's are read

enum class Dest { Text, Skip, FontTable, ColourTable, StyleSheet, Picture, FieldInstruction, Shape };

// The kind of text a run holds (\loch, \hich and \ltrch Latin, \dbch East Asian, \rtlch right to
// left), and so what \ab, \ai and \afs describe.
enum class RunScript { Latin, EastAsian, RightToLeft };

// An East Asian or right-to-left run's own bold, italic and size, as LibreOffice writes them
// ({\dbch\afs40\ab ...}, {\rtlch\afs32\ab ...}); where unset the run takes the Latin ones.
struct ScriptChars {
    std::optional<bool> bold, italic;
    std::optional<int> halfPoints;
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
    int nesting = 1;   // \itap: 1 a table's cell, 2 the cell of a table in a cell, ...
    bool pageBreakBefore = false;
    std::array<CellSide, 4> rules{};   // top, left, bottom, right; width 0: none
    int shading = 0;   // colour table index, 0 none
};

// How deep in tables a paragraph stands: 0 outside any, deeper ones kept at the deepest read.
int depthOf(const ParaState& p) { return p.inTable ? std::clamp(p.nesting, 1, kMaxNesting) : 0; }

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
    QList<int> edges;        // the table's columns by their right edges, left to right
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


enum class Word {
    Unknown, Rtf, FontTable, ColourTable, StyleSheet, Style, BasedOn, OtherStyle, DefaultFont, Skip, Generator, Transparent, ListText, Pict, Field, FieldInst, FieldResult, Header, Footer,
    Par, Pard, Plain, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult, Tx, Tqr, Tqc, Tqdec, InTbl, PageBB, Page, Line,
    Tab, Cell, Row, NestCell, NestRow, NestTableProps, Itap, TrowD, CellX, TrGaph, CellBorder, BorderWidth, BorderColour, BorderStyle, BorderNone,
    ParagraphBorder, BorderSpace, RowSpacing, RowSpacingUnit, CellPadding, CellPaddingUnit, RowPadding, RowPaddingUnit,
    CellShading, ParagraphShading, CellMergeFirst, CellMerged, CellVerticalFirst, CellVerticalMerged, Super, Sub, NoSuperSub, Up, Down,
    Bold, Italic, Underline, UnderlineNone, Strike, Font, FontSize, Colour, Background, Hidden, Unicode, Uc,
    AssociatedBold, AssociatedItalic, AssociatedFontSize, RunScriptOf,
    Char, PngBlip, JpegBlip, OtherBlip, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY, Bin,
    PaperW, PaperH, MargL, MargR, MargT, MargB, Red, Green, Blue, ShapeInst, ShapeResult
};

struct WordInfo {
    Word word;
    char16_t ch = 0;   // for Word::Char
};

const QHash<QByteArray, WordInfo>& words()
{
    static const QHash<QByteArray, WordInfo> table = [] {
        QHash<QByteArray, WordInfo> t;
        auto add = [&](const char* name, Word w) { t.insert(QByteArray(name), {w, 0}); };
        auto chr = [&](const char* name, char16_t c) { t.insert(QByteArray(name), {Word::Char, c}); };
        add("rtf", Word::Rtf);
        add("fonttbl", Word::FontTable);
        add("colortbl", Word::ColourTable);
        add("stylesheet", Word::StyleSheet);
        add("s", Word::Style);
        add("sbasedon", Word::BasedOn);
        for (const char* s : {"cs", "ds", "ts"})
            add(s, Word::OtherStyle);
        add("deff", Word::DefaultFont);
        for (const char* s : {"info", "headerl", "headerr", "headerf", "footerl", "footerr", "footerf",
                              "footnote", "annotation", "xe", "tc", "nonshppict", "template", "pn", "listtable",
                              "listoverridetable", "revtbl", "rsidtbl", "filetbl", "datastore",
                              "themedata", "colorschememapping", "latentstyles", "pgdsctbl", "objdata", "sn",
                              "bkmkstart", "bkmkend", "datafield", "fldtype", "userprops", "xmlnstbl", "mmathPr",
                              "pnseclvl", "txe", "private", "atnid", "atnauthor", "nonesttables"})
            add(s, Word::Skip);
        for (const char* s : {"shppict", "shp", "object", "result", "upr", "ud", "sp", "sv"})
            add(s, Word::Transparent);
        add("generator", Word::Generator);
        add("shpinst", Word::ShapeInst);
        add("shprslt", Word::ShapeResult);
        add("listtext", Word::ListText);
        add("pict", Word::Pict);
        add("field", Word::Field);
        add("fldinst", Word::FieldInst);
        add("fldrslt", Word::FieldResult);
        add("header", Word::Header);
        add("footer", Word::Footer);
        add("par", Word::Par);
        add("sect", Word::Par);
        add("pard", Word::Pard);
        add("plain", Word::Plain);
        add("ql", Word::Ql);
        add("qc", Word::Qc);
        add("qr", Word::Qr);
        add("qj", Word::Qj);
        add("li", Word::Li);
        add("ri", Word::Ri);
        add("fi", Word::Fi);
        add("sb", Word::Sb);
        add("sa", Word::Sa);
        add("sl", Word::Sl);
        add("slmult", Word::SlMult);
        add("tx", Word::Tx);
        add("tb", Word::Tx);
        add("tqr", Word::Tqr);
        add("tqc", Word::Tqc);
        add("tqdec", Word::Tqdec);
        add("intbl", Word::InTbl);
        add("pagebb", Word::PageBB);
        add("page", Word::Page);
        add("line", Word::Line);
        add("tab", Word::Tab);
        add("cell", Word::Cell);
        add("row", Word::Row);
        add("nestcell", Word::NestCell);
        add("nestrow", Word::NestRow);
        add("nesttableprops", Word::NestTableProps);
        add("itap", Word::Itap);
        add("trowd", Word::TrowD);
        add("cellx", Word::CellX);
        add("trgaph", Word::TrGaph);
        add("trspdl", Word::RowSpacing);
        add("trspdfl", Word::RowSpacingUnit);
        // A cell's side carries its place (top, left, bottom, right), a row's none; a rule's
        // style the frame's border style.
        auto tagged = [&](const char* name, Word w, int tag) { t.insert(QByteArray(name), {w, char16_t(tag)}); };
        const char* const cellSides[] = {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"};
        for (int side = 0; side < 4; ++side)
            tagged(cellSides[side], Word::CellBorder, side + 1);
        for (const char* s : {"trbrdrt", "trbrdrl", "trbrdrb", "trbrdrr", "trbrdrh", "trbrdrv"})
            add(s, Word::CellBorder);
        // A paragraph's side likewise; \box is every side.
        const char* const paragraphSides[] = {"brdrt", "brdrl", "brdrb", "brdrr", "box", "brdrbtw", "brdrbar"};
        for (int side = 0; side < 7; ++side)   // the rules between paragraphs and beside them: not kept
            tagged(paragraphSides[side], Word::ParagraphBorder, side);
        add("brsp", Word::BorderSpace);
        add("brdrw", Word::BorderWidth);
        add("brdrcf", Word::BorderColour);
        for (const char* s : {"brdrs", "brdrth", "brdrsh"})
            tagged(s, Word::BorderStyle, QTextFrameFormat::BorderStyle_Solid);
        for (const char* s : {"brdrdb", "brdrtriple"})
            tagged(s, Word::BorderStyle, QTextFrameFormat::BorderStyle_Double);
        tagged("brdrdot", Word::BorderStyle, QTextFrameFormat::BorderStyle_Dotted);
        tagged("brdrdash", Word::BorderStyle, QTextFrameFormat::BorderStyle_Dashed);
        tagged("brdrinset", Word::BorderStyle, QTextFrameFormat::BorderStyle_Inset);
        tagged("brdroutset", Word::BorderStyle, QTextFrameFormat::BorderStyle_Outset);
        tagged("brdrengrave", Word::BorderStyle, QTextFrameFormat::BorderStyle_Groove);
        tagged("brdremboss", Word::BorderStyle, QTextFrameFormat::BorderStyle_Ridge);
        add("brdrnone", Word::BorderNone);
        // A cell's own padding. Word writes the top as \clpadl and the left as \clpadt, and
        // every reader of RTF takes them so.
        const char* const paddings[] = {"clpadl", "clpadt", "clpadb", "clpadr"};
        const char* const paddingUnits[] = {"clpadfl", "clpadft", "clpadfb", "clpadfr"};
        for (int side = 0; side < 4; ++side) {
            tagged(paddings[side], Word::CellPadding, side);
            tagged(paddingUnits[side], Word::CellPaddingUnit, side);
        }
        // The row's room round every cell's text, each side its own.
        const char* const rowPaddings[] = {"trpaddt", "trpaddl", "trpaddb", "trpaddr"};
        const char* const rowPaddingUnits[] = {"trpaddft", "trpaddfl", "trpaddfb", "trpaddfr"};
        for (int side = 0; side < 4; ++side) {
            tagged(rowPaddings[side], Word::RowPadding, side);
            tagged(rowPaddingUnits[side], Word::RowPaddingUnit, side);
        }
        add("clcbpat", Word::CellShading);
        add("cbpat", Word::ParagraphShading);
        add("clmgf", Word::CellMergeFirst);
        add("clmrg", Word::CellMerged);
        add("clvmgf", Word::CellVerticalFirst);
        add("clvmrg", Word::CellVerticalMerged);
        add("super", Word::Super);
        add("sub", Word::Sub);
        add("nosupersub", Word::NoSuperSub);
        add("up", Word::Up);
        add("dn", Word::Down);
        add("b", Word::Bold);
        add("i", Word::Italic);
        add("ab", Word::AssociatedBold);
        add("ai", Word::AssociatedItalic);
        add("afs", Word::AssociatedFontSize);
        for (const char* s : {"loch", "hich", "ltrch"})
            tagged(s, Word::RunScriptOf, int(RunScript::Latin));
        tagged("dbch", Word::RunScriptOf, int(RunScript::EastAsian));
        tagged("rtlch", Word::RunScriptOf, int(RunScript::RightToLeft));
        for (const char* s : {"ul", "uld", "uldb", "ulw", "ulth", "uldash", "ulwave"})
            add(s, Word::Underline);
        add("ulnone", Word::UnderlineNone);
        add("strike", Word::Strike);
        add("striked", Word::Strike);
        add("f", Word::Font);
        add("fs", Word::FontSize);
        add("cf", Word::Colour);
        add("cb", Word::Background);
        add("highlight", Word::Background);
        add("chcbpat", Word::Background);
        add("v", Word::Hidden);
        add("u", Word::Unicode);
        add("uc", Word::Uc);
        chr("emdash", 0x2014);
        chr("endash", 0x2013);
        chr("emspace", 0x2003);
        chr("enspace", 0x2002);
        chr("qmspace", 0x2005);
        chr("bullet", 0x2022);
        chr("lquote", 0x2018);
        chr("rquote", 0x2019);
        chr("ldblquote", 0x201C);
        chr("rdblquote", 0x201D);
        chr("zwj", 0x200D);
        chr("zwnj", 0x200C);
        add("pngblip", Word::PngBlip);
        add("jpegblip", Word::JpegBlip);
        for (const char* s : {"wmetafile", "emfblip", "macpict", "dibitmap", "wbitmap", "pmmetafile"})
            add(s, Word::OtherBlip);
        add("picw", Word::PicW);
        add("pich", Word::PicH);
        add("picwgoal", Word::PicWGoal);
        add("pichgoal", Word::PicHGoal);
        add("picscalex", Word::PicScaleX);
        add("picscaley", Word::PicScaleY);
        add("bin", Word::Bin);
        add("paperw", Word::PaperW);
        add("paperh", Word::PaperH);
        add("margl", Word::MargL);
        add("margr", Word::MargR);
        add("margt", Word::MargT);
        add("margb", Word::MargB);
        add("red", Word::Red);
        add("green", Word::Green);
        add("blue", Word::Blue);
        return t;
    }();
    return table;
}

int clampTwips(int v) { return std::clamp(v, -RichDocument::kMaxLength, RichDocument::kMaxLength); }

// Word and LibreOffice write a list's bullets as characters of the Symbol or Wingdings font,
// mapped into the private use area, which other fonts draw as empty boxes.
int fromSymbolFont(int code)
{
    if (code < 0xF020 || code > 0xF0FF)
        return code;
    switch (code & 0xFF) {
    case 0xB7: return 0x2022;   // bullet
    case 0xA7: return 0x25AA;   // small square
    case 0xD8: return 0x27A2;   // arrowhead
    case 0xFC: return 0x2713;   // tick
    default: return cp1252ToUnicode(static_cast<unsigned char>(code & 0xFF)).unicode();
    }
}

// A grey box standing in for a picture that cannot be drawn.
QImage placeholderImage(int widthTwips, int heightTwips)
{
    const int w = std::clamp(widthTwips / 15, 16, 800), h = std::clamp(heightTwips / 15, 16, 800);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.drawLine(0, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, 0);
    return image;
}

class Parser {
public:
    Parser(const QByteArray& data, QTextDocument& doc, const RtfBounds* bounds) : data_(data), doc_(doc), bounds_(bounds)
    {
        Sink main;
        main.doc = &doc;
        main.cursor = QTextCursor(&doc);
        sinks_.push_back(main);
        stack_.push_back(State{});
    }

    RtfExcess excess() const { return excess_; }

    PageSetup run()
    {
        const qsizetype n = data_.size();
        while (pos_ < n && excess_ == RtfExcess::None) {
            const char c = data_[pos_];
            if (c == '{') {
                ++pos_;
                flushText();
                State next = stack_.back();
                next.ownsDest = false;
                next.starred = false;
                next.ownsListText = false;
                if (stack_.size() >= kMaxDepth)
                    next.dest = Dest::Skip;
                // Each group in the style sheet defines a style.
                if (next.dest == Dest::StyleSheet && !next.styleEntry) {
                    next.styleEntry = true;
                    styleSheet_.begin();
                }
                stack_.push_back(next);
            } else if (c == '}') {
                ++pos_;
                if (state().ownsListText)
                    endListText();
                flushText();
                popGroup();
            } else if (c == '\\') {
                ++pos_;
                controlSequence();
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                ++pos_;
                byte(static_cast<unsigned char>(c));
            }
        }
        flushText();
        while (stack_.size() > 1) {
            if (state().ownsListText) {   // a file cut short inside a list item's number
                endListText();
                flushText();
            }
            popGroup();
        }
        for (Sink& sink : sinks_)
            finish(sink);
        for (QTextCursor& batch : partBatches_) {
            batch.endEditBlock();
            batch.document()->setUndoRedoEnabled(true);
        }
        return carried_;
    }

private:
    State& state() { return stack_.back(); }
    Sink& sink() { return sinks_[state().sink]; }

    void popGroup()
    {
        if (stack_.size() <= 1)
            return;   // an unbalanced '}' is ignored
        const State closed = stack_.back();
        stack_.pop_back();
        // An empty last paragraph keeps what was set for it before its group closed.
        if (closed.dest == Dest::Text && closed.sink >= 0 && closed.sink < int(sinks_.size())) {
            sinks_[closed.sink].closingPara = closed.para;
            sinks_[closed.sink].closingMark = charFormatOf(closed);
        }
        if (closed.styleEntry && !stack_.back().styleEntry)
            styleSheet_.end();
        if (closed.ownsDest && closed.dest == Dest::Picture)
            emitPicture();
        else if (closed.ownsDest && closed.dest == Dest::Shape)
            emitShape();
    }

    // ---- lexing ----------------------------------------------------------------------

    void controlSequence()
    {
        if (pos_ >= data_.size())
            return;
        const char c = data_[pos_];
        if (std::isalpha(static_cast<unsigned char>(c))) {
            const qsizetype start = pos_;
            while (pos_ < data_.size() && pos_ - start < 32 && std::isalpha(static_cast<unsigned char>(data_[pos_])))
                ++pos_;
            const QByteArray name = data_.mid(start, pos_ - start);
            bool hasParam = false;
            int param = readNumber(hasParam);
            if (pos_ < data_.size() && data_[pos_] == ' ')
                ++pos_;
            controlWord(name, hasParam, param);
            return;
        }
        ++pos_;
        switch (c) {
        case '\'': {
            const int value = readHex2();
            if (value >= 0)
                character(cp1252ToUnicode(static_cast<unsigned char>(value)), true);
            break;
        }
        case '*':
            state().starred = true;
            break;
        case '\\': case '{': case '}':
            character(QChar(char16_t(c)), false);
            break;
        case '~':
            character(QChar(0x00A0), false);
            break;
        case '_':
            character(QChar(0x2011), false);
            break;
        case '\r': case '\n':
            flushText();
            if (state().dest == Dest::Text)
                endParagraph();
            break;
        default:
            break;   // \- (optional hyphen), \| and other symbols show nothing
        }
    }

    // Reads an optional signed number; huge values are clamped, never overflow.
    int readNumber(bool& has)
    {
        bool negative = false;
        qsizetype p = pos_;
        if (p < data_.size() && data_[p] == '-') {
            negative = true;
            ++p;
        }
        if (p >= data_.size() || !std::isdigit(static_cast<unsigned char>(data_[p])))
            return 0;
        long long value = 0;
        while (p < data_.size() && std::isdigit(static_cast<unsigned char>(data_[p]))) {
            value = std::min<long long>(value * 10 + (data_[p] - '0'), 2147483647LL);
            ++p;
        }
        pos_ = p;
        has = true;
        return static_cast<int>(negative ? -value : value);
    }

    int readHex2()
    {
        int value = 0;
        for (int i = 0; i < 2; ++i) {
            if (pos_ >= data_.size() || !std::isxdigit(static_cast<unsigned char>(data_[pos_])))
                return -1;
            const char c = char(std::tolower(static_cast<unsigned char>(data_[pos_])));
            value = value * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
            ++pos_;
        }
        return value;
    }

    void byte(unsigned char c)
    {
        if (state().dest == Dest::Picture) {
            if (std::isxdigit(c))
                picture_.hex.append(char(c));
            return;
        }
        character(cp1252ToUnicode(c), true);
    }

    // A text character; `replaceable` ones are what \uN's fallback skips.
    void character(QChar ch, bool replaceable)
    {
        if (replaceable && skip_ > 0) {
            --skip_;
            return;
        }
        skip_ = 0;
        if (ch.unicode() < 0x20 && ch != u'\t')
            return;   // control characters carry nothing in RTF text
        switch (state().dest) {
        case Dest::Text:
            if (!state().ch.hidden) {
                text_.append(ch);
                countText(ch);
            }
            break;
        case Dest::FontTable:
            if (ch == u';') {
                if (fontNumber_ >= 0)
                    fonts_.insert(fontNumber_, fontName_.trimmed());
                fontName_.clear();
            } else {
                fontName_.append(ch);
            }
            break;
        case Dest::ColourTable:
            if (ch == u';') {
                colours_.append(colourGiven_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colourGiven_ = false;
            }
            break;
        case Dest::FieldInstruction:
            if (state().field >= 0)
                fields_[state().field].instruction.append(ch);
            break;
        default:
            break;
        }
    }

    // ---- control words ---------------------------------------------------------------

    void controlWord(const QByteArray& name, bool hasParam, int param)
    {
        if (state().dest == Dest::Shape && shape_.read(name, param))
            return;
        const auto found = words().constFind(name);
        const WordInfo info = found == words().constEnd() ? WordInfo{Word::Unknown} : *found;
        const Word word = info.word;
        State& s = state();
        if (word != Word::Unicode && word != Word::Char)
            flushText();
        // \* marks the group's first word as a destination that may be skipped if unknown.
        const bool starred = std::exchange(s.starred, false);
        if (starred && word == Word::Unknown) {
            openDest(Dest::Skip);
            return;
        }
        if (s.dest == Dest::StyleSheet) {
            styleWord(word, {name, hasParam, param});
            return;
        }
        if (s.dest != Dest::FontTable && charWord(s.ch, info, hasParam, param))
            return;
        const bool on = !hasParam || param != 0;
        switch (word) {
        case Word::Unknown: case Word::Rtf: case Word::Transparent: break;
        case Word::Skip: openDest(Dest::Skip); break;
        case Word::Generator:
            fromAnotherProgram_ = true;
            openDest(Dest::Skip);
            break;
        case Word::FontTable: openDest(Dest::FontTable); break;
        case Word::StyleSheet: openDest(Dest::StyleSheet); break;
        case Word::Style: applyStyle(s.ch, param); break;
        case Word::BasedOn: case Word::OtherStyle: break;
        case Word::DefaultFont:
            defaultFont_ = param;
            s.ch.font = param;
            break;
        case Word::ColourTable: openDest(Dest::ColourTable); break;
        case Word::Pict:
            openDest(Dest::Picture);
            picture_ = Picture{};
            break;
        case Word::Field:
            fields_.push_back(Field{});
            s.field = int(fields_.size()) - 1;
            s.fieldResult = false;
            break;
        case Word::FieldInst:
            openDest(s.field >= 0 ? Dest::FieldInstruction : Dest::Skip);
            break;
        case Word::FieldResult:
            if (s.field >= 0) {
                s.fieldResult = true;
                if (fields_[s.field].id == 0)
                    fields_[s.field].id = MergeFields::newFieldId();
            }
            break;
        case Word::Header: case Word::Footer: openPart(word == Word::Header); break;
        case Word::Par: if (s.dest == Dest::Text) endParagraph(); break;
        case Word::Pard:
            // Word opens a list item's number with \pard; it belongs to the item's paragraph,
            // which may be in a table cell.
            if (!s.listText) {
                s.para = ParaState{};
                sink().paragraphEnded = false;
            }
            paragraphSide_ = -1;
            break;
        case Word::ListText:
            if (s.dest == Dest::Text) {
                s.listText = true;
                s.ownsListText = true;
                if (stack_.size() > 1)
                    stack_[stack_.size() - 2].para.listItem = true;
            }
            break;
        case Word::Plain: s.ch = plainChars(); break;
        case Word::Ql: s.para.align = Qt::AlignLeft; break;
        case Word::Qc: s.para.align = Qt::AlignHCenter; break;
        case Word::Qr: s.para.align = Qt::AlignRight; break;
        case Word::Qj: s.para.align = Qt::AlignJustify; break;
        case Word::Li: s.para.left = clampTwips(param); break;
        case Word::Ri: s.para.right = clampTwips(param); break;
        case Word::Fi: s.para.first = clampTwips(param); break;
        case Word::Sb: s.para.before = std::max(0, clampTwips(param)); break;
        case Word::Sa: s.para.after = std::max(0, clampTwips(param)); break;
        case Word::Sl: s.para.line = clampTwips(param); break;
        case Word::SlMult: s.para.lineMultiple = on; break;
        case Word::Tx:
            if (s.para.tabs.size() < 64)
                s.para.tabs.append(QTextOption::Tab(std::clamp(param, 0, RichDocument::kMaxLength), s.para.nextTab,
                                                    s.para.nextTab == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
            s.para.nextTab = QTextOption::LeftTab;
            break;
        case Word::Tqr: s.para.nextTab = QTextOption::RightTab; break;
        case Word::Tqc: s.para.nextTab = QTextOption::CenterTab; break;
        case Word::Tqdec: s.para.nextTab = QTextOption::DelimiterTab; break;
        case Word::InTbl: s.para.inTable = on; break;
        case Word::PageBB: s.para.pageBreakBefore = on; break;
        case Word::Page:
            if (s.dest == Dest::Text) {
                if (sink().hasContent)
                    endParagraph();
                sink().pendingPageBreak = true;
            }
            break;
        case Word::Line: character(QChar(QChar::LineSeparator), false); break;
        case Word::Tab: character(QChar(u'\t'), false); break;
        case Word::Cell: if (s.dest == Dest::Text) endCell(); break;
        case Word::Row: if (s.dest == Dest::Text) endRow(); break;
        case Word::NestCell: if (s.dest == Dest::Text) endNestedCell(); break;
        case Word::NestRow: endNestedRow(); break;
        case Word::NestTableProps: outerRow_ = row_; break;
        case Word::Itap:
            s.para.nesting = std::max(0, param);
            s.para.inTable = param > 0;
            break;
        case Word::TrowD:
            row_ = RowDefinition{};
            paragraphSide_ = -1;
            break;
        case Word::CellX:
            row_.endSide();
            if (row_.cellRight.size() < kMaxColumns) {
                row_.cellRight.append(param);   // fitted once the row is whole
                row_.cells.append(row_.next);
                row_.cells.last().takeRowPadding(row_.padding);
            }
            row_.next = CellDefinition{};
            break;
        case Word::CellPadding: row_.next.padding[found->ch] = std::clamp(param, 0, 1440); break;
        case Word::CellPaddingUnit: row_.next.paddingInTwips[found->ch] = param == 3; break;
        case Word::RowPadding: row_.padding.padding[found->ch] = std::clamp(param, 0, 1440); break;
        case Word::RowPaddingUnit: row_.padding.paddingInTwips[found->ch] = param == 3; break;
        case Word::CellShading: row_.next.shading = std::max(0, param); break;
        case Word::ParagraphShading: s.para.shading = std::max(0, param); break;
        case Word::CellMergeFirst: row_.next.mergeFirst = true; break;
        case Word::CellMerged: row_.next.merged = true; break;
        case Word::CellVerticalFirst: row_.next.verticalFirst = true; break;
        case Word::CellVerticalMerged: row_.next.verticalMerged = true; break;
        case Word::TrGaph: row_.gap = std::clamp(param, 0, 1440); break;
        case Word::ParagraphBorder:
            row_.endSide();
            paragraphSide_ = int(found->ch);
            forParagraphSides(s, [](CellSide& side) { side = CellSide{kDefaultBorder}; });
            break;
        case Word::BorderSpace:
            forParagraphSides(s, [&](CellSide& side) { side.space = std::clamp(param, 0, 1440); });
            break;
        case Word::RowSpacing: row_.spacing = std::clamp(param, 0, 1440); break;
        case Word::RowSpacingUnit: row_.spacingInTwips = param == 3; break;
        case Word::CellBorder:
            paragraphSide_ = -1;
            row_.endSide();
            row_.side = kDefaultBorder;
            row_.cellSide = int(found->ch) - 1;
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
            forParagraphSides(s, [&](CellSide& side) { side.style = QTextFrameFormat::BorderStyle(found->ch); });
            if (row_.side >= 0)
                row_.sideStyle = QTextFrameFormat::BorderStyle(found->ch);
            break;
        case Word::BorderNone:
            forParagraphSides(s, [](CellSide& side) { side.width = 0; });
            if (row_.side >= 0) {
                row_.side = 0;
                row_.sideBare = true;
            }
            break;
        case Word::Font:   // in the font table: elsewhere the run's
            fontNumber_ = param;
            fontName_.clear();
            break;
        case Word::Unicode: {
            int code = param < 0 ? param + 65536 : param;
            if (code < 0 || code >= 0xFFFE)
                code = QChar::ReplacementCharacter;
            const int shown = fromSymbolFont(code);
            if (shown != code) {
                // The symbol font has no glyph for the character it is mapped to: the run
                // takes the font of the text around it.
                flushText();
                character(QChar(char16_t(shown)), false);
                symbolRun_ = !text_.isEmpty();
                flushText();
            } else {
                character(QChar(char16_t(code)), false);
            }
            skip_ = s.uc;
            break;
        }
        case Word::Uc: s.uc = std::clamp(param, 0, 10); break;
        case Word::Char: character(QChar(found->ch), false); break;
        case Word::PngBlip: picture_.kind = QStringLiteral("png"); break;
        case Word::JpegBlip: picture_.kind = QStringLiteral("jpeg"); break;
        case Word::OtherBlip:
            picture_.kind = QString::fromLatin1(name) + (hasParam ? QString::number(param) : QString());
            break;
        case Word::PicW: picture_.pixelWidth = std::clamp(param, 0, 100000); break;
        case Word::PicH: picture_.pixelHeight = std::clamp(param, 0, 100000); break;
        case Word::PicWGoal: picture_.goalWidth = std::clamp(param, 0, RichDocument::kMaxLength); break;
        case Word::PicHGoal: picture_.goalHeight = std::clamp(param, 0, RichDocument::kMaxLength); break;
        case Word::PicScaleX: picture_.scaleX = std::clamp(param, 1, 1000); break;
        case Word::PicScaleY: picture_.scaleY = std::clamp(param, 1, 1000); break;
        case Word::Bin: {
            const qsizetype count = std::clamp<qsizetype>(param, 0, data_.size() - pos_);
            if (s.dest == Dest::Picture)
                picture_.binary.append(data_.mid(pos_, count));
            pos_ += count;
            break;
        }
        case Word::PaperW: carried_.width = std::clamp(param, 0, RichDocument::kMaxLength); break;
        case Word::PaperH: carried_.height = std::clamp(param, 0, RichDocument::kMaxLength); break;
        case Word::MargL: carried_.left = std::clamp(param, 0, RichDocument::kMaxLength); break;
        case Word::MargR: carried_.right = std::clamp(param, 0, RichDocument::kMaxLength); break;
        case Word::MargT: carried_.top = std::clamp(param, 0, RichDocument::kMaxLength); break;
        case Word::MargB: carried_.bottom = std::clamp(param, 0, RichDocument::kMaxLength); break;
        case Word::ShapeInst:
            openDest(Dest::Shape);
            shape_ = RtfShape{};
            shapePlaced_ = false;
            break;
        case Word::ShapeResult:
            // The result repeats a placed picture for readers without shapes.
            if (shapePlaced_)
                openDest(Dest::Skip);
            break;
        case Word::Red: red_ = std::clamp(param, 0, 255); colourGiven_ = true; break;
        case Word::Green: green_ = std::clamp(param, 0, 255); colourGiven_ = true; break;
        case Word::Blue: blue_ = std::clamp(param, 0, 255); colourGiven_ = true; break;
        }
    }

    // A word of character formatting, taken into `ch`; false for any other word.
    static bool charWord(CharState& ch, const WordInfo& info, bool hasParam, int param)
    {
        const bool on = !hasParam || param != 0;
        const int halfPoints = hasParam ? std::clamp(param, 2, kMaxHalfPoints) : 24;
        switch (info.word) {
        case Word::Super: ch.vertical = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal; break;
        case Word::Sub: ch.vertical = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal; break;
        case Word::NoSuperSub: ch.vertical = QTextCharFormat::AlignNormal; break;
        case Word::Up: ch.vertical = hasParam && param == 0 ? QTextCharFormat::AlignNormal : QTextCharFormat::AlignSuperScript; break;
        case Word::Down: ch.vertical = hasParam && param == 0 ? QTextCharFormat::AlignNormal : QTextCharFormat::AlignSubScript; break;
        case Word::Bold: ch.bold = on; break;
        case Word::Italic: ch.italic = on; break;
        case Word::Underline: ch.underline = on; break;
        case Word::UnderlineNone: ch.underline = false; break;
        case Word::Strike: ch.strike = on; break;
        case Word::Font: ch.font = param; break;
        case Word::FontSize: ch.halfPoints = halfPoints; break;
        case Word::RunScriptOf: ch.script = RunScript(info.ch); break;
        // Latin text has none of its own beside \b, \i and \fs (Word writes the right-to-left
        // ones before every run, then \ltrch).
        case Word::AssociatedBold: if (ScriptChars* own = ch.scriptChars()) own->bold = on; break;
        case Word::AssociatedItalic: if (ScriptChars* own = ch.scriptChars()) own->italic = on; break;
        case Word::AssociatedFontSize: if (ScriptChars* own = ch.scriptChars()) own->halfPoints = halfPoints; break;
        case Word::Colour: ch.colour = std::max(0, param); break;
        case Word::Background: ch.background = std::max(0, param); break;
        case Word::Hidden: ch.hidden = on; break;
        default: return false;
        }
        return true;
    }

    // A word of a style's definition: its number, its base, its character formatting.
    void styleWord(Word word, const RtfControlWord& control)
    {
        if (!state().styleEntry)
            return;
        switch (word) {
        case Word::Style: styleSheet_.name(control.param); break;
        case Word::BasedOn: styleSheet_.baseOn(control.param); break;
        case Word::OtherStyle:
            styleSheet_.notAParagraphStyle();
            openDest(Dest::Skip);
            break;
        default: {
            CharState scratch;
            if (charWord(scratch, words().value(control.name), control.hasParam, control.param))
                styleSheet_.record(control);
        }
        }
    }

    // The paragraph style's character formatting over `ch`, as Word and LibreOffice apply it;
    // the run's script stays.
    void applyStyle(CharState& ch, int number) const
    {
        const RunScript script = ch.script;
        for (const RtfControlWord& word : styleSheet_.wordsOf(number))
            charWord(ch, words().value(word.name), word.hasParam, word.param);
        ch.script = script;
    }

    // \plain: the file's default font (\deff) at 12 points, nothing else.
    CharState plainChars() const
    {
        CharState plain;
        plain.font = defaultFont_;
        return plain;
    }

    void openDest(Dest dest)
    {
        State& s = state();
        if (s.dest == Dest::Skip)
            return;   // nothing inside a skipped group comes back to life
        s.dest = dest;
        s.ownsDest = true;
    }

    void openPart(bool header)
    {
        State& s = state();
        if (s.dest == Dest::Skip || s.sink != 0) {
            openDest(Dest::Skip);
            return;
        }
        int& index = header ? headerSink_ : footerSink_;
        if (index < 0) {
            QTextDocument& part = header ? RichDocument::ensureHeader(doc_) : RichDocument::ensureFooter(doc_);
            part.clear();
            // As for the body: laid out once, when read() gives the page back.
            part.setPageSize(QSizeF(0, 0));
            part.setUndoRedoEnabled(false);
            partBatches_.emplace_back(&part);
            partBatches_.back().beginEditBlock();
            Sink sink;
            sink.doc = &part;
            sink.cursor = QTextCursor(&part);
            sinks_.push_back(sink);
            index = int(sinks_.size()) - 1;
        } else if (sinks_[index].hasContent) {
            endParagraphOf(sinks_[index], s);
        }
        s.sink = index;
        s.dest = Dest::Text;
        s.ownsDest = true;
        s.para = ParaState{};
    }

    // ---- bounds ----------------------------------------------------------------------

    // The first bound passed stops the reading: what is small in bytes may be slow to lay out.
    void exceeds(bool over, RtfExcess excess)
    {
        if (over && excess_ == RtfExcess::None)
            excess_ = excess;
    }

    void countText(QChar ch)
    {
        if (!bounds_)
            return;
        wordLength_ = mayBreakBetween(lastCharacter_, ch) ? 1 : wordLength_ + 1;
        lastCharacter_ = ch;
        exceeds(++characters_ > bounds_->characters, RtfExcess::Text);
        exceeds(wordLength_ > bounds_->word, RtfExcess::Word);
    }

    void countCells(qint64 cells)
    {
        if (!bounds_)
            return;
        cells_ += cells;
        exceeds(cells_ > bounds_->cells, RtfExcess::Cells);
        exceeds(paragraphs_ + cells_ > bounds_->paragraphs, RtfExcess::Text);
    }

    // A paragraph's end is a character of its text too, as the plain text has it.
    void countParagraph()
    {
        if (!bounds_)
            return;
        exceeds(++characters_ > bounds_->characters, RtfExcess::Text);
        exceeds(paragraphs_ + cells_ > bounds_->paragraphs, RtfExcess::Text);
    }

    // ---- output ----------------------------------------------------------------------

    QTextCharFormat charFormat() const { return charFormatOf(stack_.back()); }

    QTextCharFormat charFormatOf(const State& s) const
    {
        QTextCharFormat f;
        const auto font = fonts_.constFind(s.ch.font);
        if (font != fonts_.constEnd() && !font->isEmpty())
            f.setFontFamilies({*font});
        const ScriptChars own = s.ch.scriptChars() ? *s.ch.scriptChars() : ScriptChars{};
        f.setFontPointSize(own.halfPoints.value_or(s.ch.halfPoints) / 2.0);
        if (own.bold.value_or(s.ch.bold))
            f.setFontWeight(QFont::Bold);
        if (own.italic.value_or(s.ch.italic))
            f.setFontItalic(true);
        if (s.ch.underline)
            f.setFontUnderline(true);
        if (s.ch.strike)
            f.setFontStrikeOut(true);
        if (s.ch.vertical != QTextCharFormat::AlignNormal)
            f.setVerticalAlignment(s.ch.vertical);
        if (s.ch.colour > 0 && s.ch.colour < colours_.size() && colours_[s.ch.colour].isValid())
            f.setForeground(colours_[s.ch.colour]);
        if (s.ch.background > 0 && s.ch.background < colours_.size() && colours_[s.ch.background].isValid())
            f.setBackground(colours_[s.ch.background]);
        if (s.field >= 0 && s.fieldResult) {
            const Field& field = fields_[s.field];
            f.setProperty(RichTextProperty::FieldId, field.id);
            f.setProperty(RichTextProperty::FieldInstruction, field.instruction.trimmed());
            f.setProperty(RichTextProperty::FieldData, MergeFields::dataOfInstruction(field.instruction));
        }
        return f;
    }

    // A list item's hanging indent is a tab stop of its own, as in Word: its text starts there
    // after its number or bullet, unless a stop of the paragraph's comes first.
    static QList<QTextOption::Tab> withHangingStop(const ParaState& p)
    {
        QList<QTextOption::Tab> tabs = p.tabs;
        const int firstLine = std::max(0, p.left + p.first);
        if (p.listItem && p.first < 0 && p.left > 0 &&
            std::none_of(tabs.begin(), tabs.end(), [&](const QTextOption::Tab& tab) {
                return tab.position > firstLine && tab.position <= p.left;
            }))
            tabs.append(QTextOption::Tab(p.left, QTextOption::LeftTab));
        return tabs;
    }

    // Applies `change` to the paragraph's side (or sides) being described, if any.
    template <typename Change>
    void forParagraphSides(State& s, Change change) const
    {
        if (paragraphSide_ < 0)
            return;
        for (int side = 0; side < 4; ++side)
            if (paragraphSide_ == 4 || paragraphSide_ == side)
                change(s.para.rules[size_t(side)]);
    }

    Rule ruleOf(const CellSide& side) const
    {
        return {qreal(Rules::takenTwips(side.width, side.style)), side.width > 0 ? side.style : QTextFrameFormat::BorderStyle_None,
                colourOf(side), side.space};
    }

    QTextBlockFormat blockFormat(const ParaState& p, bool pageBreak) const
    {
        QTextBlockFormat f;
        f.setAlignment(p.align);
        ParagraphRules rules;
        for (size_t side = 0; side < 4; ++side)
            rules[side] = ruleOf(p.rules[side]);
        // Other programs' rules and padding stand inside the paragraph's indents, its text
        // moved in by them; ours stand outside the text, in documents stored as such.
        const qreal inLeft = fromAnotherProgram_ ? Rules::room(rules[1]) : 0;
        const qreal inRight = fromAnotherProgram_ ? Rules::room(rules[3]) : 0;
        f.setLeftMargin(std::max(0, p.left) + inLeft);
        f.setRightMargin(std::max(0, p.right) + inRight);
        f.setTextIndent(p.first);
        f.setTopMargin(RichDocument::pixels(p.before));
        f.setBottomMargin(RichDocument::pixels(p.after));
        if (p.line > 0 && p.lineMultiple)
            f.setLineHeight(p.line * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.line > 0)
            f.setLineHeight(RichDocument::pixels(p.line), QTextBlockFormat::MinimumHeight);
        else if (p.line < 0)
            f.setLineHeight(RichDocument::pixels(-p.line), QTextBlockFormat::FixedHeight);
        // RTF measures tab stops from the page margin, Qt from the start of the line.
        QList<QTextOption::Tab> tabs;
        for (QTextOption::Tab tab : withHangingStop(p)) {
            const int fromLineStart = int(tab.position) - RichDocument::tabOrigin(f);
            if (fromLineStart <= 0)
                continue;
            tab.position = RichDocument::pixels(fromLineStart);
            tabs.append(tab);
        }
        // A file may list its stops in any order; Qt takes the first one listed past the text.
        std::sort(tabs.begin(), tabs.end(),
                  [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
        if (!tabs.isEmpty())
            f.setTabPositions(tabs);
        if (pageBreak || p.pageBreakBefore)
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        Rules::setParagraph(f, rules);
        if (p.shading > 0 && p.shading < colours_.size() && colours_[p.shading].isValid())
            f.setBackground(colours_[p.shading]);
        return f;
    }

    // A list item's number or bullet goes in whole when its group closes; one that is only
    // the tab after an empty number (headings with outline numbering) shows nothing.
    void endListText()
    {
        state().listText = false;
        if (text_.trimmed().isEmpty()) {
            text_.clear();
            symbolRun_ = false;
        }
    }

    void flushText()
    {
        if (text_.isEmpty() || state().listText)
            return;
        const QString text = text_;
        text_.clear();
        QTextCharFormat format = charFormat();
        if (std::exchange(symbolRun_, false))
            format.clearProperty(QTextFormat::FontFamilies);
        Sink& out = sink();
        prepareContent(out);
        out.cursor.insertText(text, format);
        noteContent(out);
    }

    void noteContent(Sink& out)
    {
        out.hasContent = true;
        out.contentPara = state().para;
    }

    // Puts the cursor where the current paragraph belongs: into a table cell or out of one.
    void prepareContent(Sink& out)
    {
        const ParaState& p = state().para;
        const int depth = depthOf(p);
        closeNested(out, std::max(0, depth - 1));
        if (p.inTable) {
            if (!out.table)
                startTable(out);
            else if (!out.rowOpen)
                startRow(out);
            if (out.pastRow) {
                // More cells than the row defined: widen the table, up to Word's limit.
                out.pastRow = false;
                const int wanted = columnOf(out, out.col);
                if (wanted >= out.table->columns() && out.table->columns() < kMaxColumns)
                    addColumns(out.table, out.table->columns(),
                               std::min(wanted, kMaxColumns - 1) - out.table->columns() + 1);
                const bool placed = wanted < out.table->columns();
                out.cursor = out.table->cellAt(out.row, std::min(wanted, out.table->columns() - 1)).lastCursorPosition();
                // Past the limit further cells go into the last one after a tab: run
                // together, their texts would make one endless word.
                if (!placed)
                    out.cursor.insertText(QStringLiteral("\t"));
            }
            while (int(out.nested.size()) + 1 < depth)
                openNested(out);
            if (!out.nested.empty() && std::exchange(out.nested.back().moving, false))
                enterNestedCell(out);
        } else if (!p.inTable && out.table) {
            closeTable(out);
        }
    }

    // The room a table on the page has: the text's width, in twips.
    int textRoom() const { return RichDocument::textWidth(RichDocument::pageSetup(doc_).overlaid(carried_)); }

    // The row's cell edges as a table can take them, within the text's width; a table in a
    // cell is fitted to its cell once the table around it is whole.
    void makeRowEdgesSane() { row_.cellRight = RtfCellEdges::fitted(row_.cellRight, textRoom(), rowRules(row_.cellRight.size())); }

    // The room the rules of a row of `columns` cells take across, twips.
    int rowRules(qsizetype columns) const { return row_.border * int(columns + 1); }

    // More columns for a table, through what Qt allows: it widens the column widths with the
    // columns and writes out of their list's bounds where the list is shorter than the table.
    static void addColumns(QTextTable* table, int at, int count)
    {
        QTextTableFormat f = table->format();
        QList<QTextLength> widths = f.columnWidthConstraints();
        if (!widths.isEmpty() && widths.size() != table->columns()) {
            widths.resize(table->columns(), QTextLength(QTextLength::VariableLength, 0));
            f.setColumnWidthConstraints(widths);
            table->setFormat(f);
        }
        table->insertColumns(std::clamp(at, 0, table->columns()), count);
    }

    // The column a cell of the open row goes in: a defined cell where its left edge is,
    // any further one after the last.
    static int columnOf(const Sink& out, int cell)
    {
        if (cell < out.rowColumns.size())
            return out.rowColumns[cell];
        return out.rowEnd + 1 + cell - int(out.rowColumns.size());
    }

    // Where a cell between two edges lies in the table's columns: from the first column
    // ending after its left edge to the column ending at its right edge.
    static std::pair<int, int> columnsBetween(const QList<int>& edges, int left, int right)
    {
        const auto first = std::upper_bound(edges.begin(), edges.end(), left + kEdgeSnap);
        const auto last = std::lower_bound(edges.begin(), edges.end(), right - kEdgeSnap);
        const int from = int(first - edges.begin());
        return {from, std::max(from, int(last - edges.begin()))};
    }

    // A row's cell edges taken into the table's columns: an edge no column ends at splits
    // the column it falls in, which the cells of earlier rows still span whole.
    void takeEdges(Sink& out)
    {
        makeRowEdgesSane();
        bool changed = false;
        for (int right : row_.cellRight) {
            const auto at = std::lower_bound(out.edges.begin(), out.edges.end(), right - kEdgeSnap);
            if ((at != out.edges.end() && *at <= right + kEdgeSnap) || out.edges.size() >= kMaxColumns)
                continue;
            const int index = int(at - out.edges.begin());
            out.edges.insert(index, right);
            changed = true;
            if (!out.table)
                continue;
            if (index < out.table->columns() && index < out.edges.size() - 1)
                addColumns(out.table, index, 1);
            else if (out.edges.size() > out.table->columns())
                addColumns(out.table, out.table->columns(), 1);
        }
        if (changed && out.table) {
            QTextTableFormat f = out.table->format();
            f.setColumnWidthConstraints(columnWidths(out.edges));
            out.table->setFormat(f);
        }
    }

    // Each column as wide as its edges are apart, less what Qt lays beside it: the room between
    // cells apart, or, touching in a bevelled frame, each cell's rule on both its sides. No
    // narrower than so many columns have room for.
    QList<QTextLength> columnWidths(const QList<int>& edges) const
    {
        const int spacing = rowSpacing() + (bevelFramedTouching() ? 2 * row_.frame : 0);
        const int least = RtfCellEdges::narrowestColumn(edges.size(), textRoom(), rowRules(edges.size()));
        QList<QTextLength> widths;
        int left = 0;
        for (int right : edges) {
            widths.append(QTextLength(QTextLength::FixedLength, RichDocument::pixels(std::max(least, right - left - spacing))));
            left = right;
        }
        return widths;
    }

    // The table's rule as the row gives it: its width, and its colour when the row names one.
    void setRowBorder(QTextTableFormat& f) const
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
    bool bevelFramedTouching() const
    {
        return !fromAnotherProgram_ && rowSpacing() == 0 && row_.frame > 0 && Rules::bevelled(row_.frameStyle);
    }

    // Cells touching without a frame, each drawing its own rules apart from its neighbour's,
    // which only this program writes (by a spacing of none): every other table of touching
    // cells is read collapsed, as word processors draw it.
    bool ownRulesTouching() const
    {
        return !fromAnotherProgram_ && row_.spacing == 0 && row_.spacingInTwips && row_.frame == 0;
    }

    // Room between the cells and round them (HTML's cell spacing), twips: the table's rule and
    // each cell's are drawn apart, each column as much narrower as its edges are apart.
    int rowSpacing() const { return row_.spacing > 0 && row_.spacingInTwips ? row_.spacing : 0; }

    void setRowSpacing(QTextTableFormat& f) const
    {
        if (rowSpacing() > 0 && !f.borderCollapse())
            f.setCellSpacing(RichDocument::pixels(rowSpacing()));
    }

    QTextTableFormat tableFormat(const Sink& out) const
    {
        QTextTableFormat f;
        f.setColumnWidthConstraints(columnWidths(out.edges));
        setRowBorder(f);
        f.setCellPadding(RichDocument::pixels(row_.gap >= 0 ? row_.gap : 108));
        f.setAlignment(Qt::AlignLeft);
        return f;
    }

    void startTable(Sink& out)
    {
        if (out.hasContent)
            endParagraphOf(out, state());
        // Qt puts a table between two paragraphs of its own; the empty one a \par just
        // opened is merged away, so that the paragraph count stays as written. Qt draws no
        // empty paragraph right before a table: another program's empty paragraph there keeps
        // the opened one in front of the table, so that it stands as that program shows it.
        const QTextBlock block = out.cursor.block();
        const QTextBlock previous = block.previous();
        const bool emptyBefore = fromAnotherProgram_ && previous.isValid() && previous.length() == 1;
        if (previous.isValid() && block.length() == 1 && !QTextCursor(previous).currentTable() && !emptyBefore)
            out.cursor.deletePreviousChar();
        out.edges.clear();
        takeEdges(out);
        out.table = out.cursor.insertTable(1, std::max(1, int(out.edges.size())), tableFormat(out));
        countCells(out.table->columns());
        out.row = 0;
        out.rowsUsed = 1;
        out.pendingPageBreak = false;
        out.placed.clear();
        out.inner.clear();
        openRow(out);
    }

    // Rows are made ahead, doubling each time: every change of a table's shape makes Qt
    // re-index all its cells, so one row at a time would cost the square of the rows.
    void startRow(Sink& out)
    {
        QTextTable* table = out.table;
        if (out.rowsUsed >= table->rows())
            table->appendRows(std::max(1, out.rowsUsed));
        ++out.rowsUsed;
        takeEdges(out);
        countCells(table->columns());
        QTextTableFormat f = table->format();
        if (RichDocument::pixels(row_.border) > f.border()) {
            setRowBorder(f);
            table->setFormat(f);
        }
        out.row = out.rowsUsed - 1;
        openRow(out);
    }

    // The row's cells placed by their edges, each after the one before, with their
    // shading; the cells are noted for the merges made when the table is whole.
    void openRow(Sink& out)
    {
        out.col = 0;
        out.rowOpen = true;
        out.pastRow = false;
        out.rowColumns.clear();
        out.rowEnd = -1;
        int left = 0;
        for (int c = 0; c < row_.cellRight.size(); ++c) {
            const int right = std::max(left, row_.cellRight[c]);
            auto [from, to] = columnsBetween(out.edges, left, right);
            from = std::max(from, out.rowEnd + 1);
            to = std::max(to, from);
            out.rowColumns.append(from);
            out.rowEnd = to;
            out.placed.push_back({out.row, left, right, row_.cells[c]});
            const CellDefinition& cell = row_.cells[c];
            if (from < out.table->columns() && cell.shading > 0 && cell.shading < colours_.size() &&
                colours_[cell.shading].isValid()) {
                QTextTableCell target = out.table->cellAt(out.row, from);
                QTextTableCellFormat format = target.format().toTableCellFormat();
                format.setBackground(colours_[cell.shading]);
                target.setFormat(format);
            }
            left = right;
        }
        placeCursor(out);
    }

    void placeCursor(Sink& out)
    {
        const int column = columnOf(out, out.col);
        out.pastRow = column >= out.table->columns();
        if (!out.pastRow)
            out.cursor = out.table->cellAt(out.row, column).firstCursorPosition();
    }

    // Each cell spans the columns between its edges; a first cell takes in the merged cells
    // after it, across and then down.
    static void mergeCells(Sink& out)
    {
        struct Span {
            int row, from, to;
            const CellDefinition* cell;
        };
        std::vector<Span> spans;
        QHash<qint64, qsizetype> byPlace;
        const std::vector<PlacedCell>& placed = out.placed;
        for (size_t i = 0; i < placed.size(); ++i) {
            if (placed[i].cell.merged && i > 0 && placed[i - 1].row == placed[i].row)
                continue;   // taken in by the cell before it
            int right = placed[i].right;
            for (size_t j = i + 1; placed[i].cell.mergeFirst && j < placed.size() && placed[j].row == placed[i].row &&
                                   placed[j].cell.merged;
                 ++j)
                right = placed[j].right;
            const auto [from, to] = columnsBetween(out.edges, placed[i].left, right);
            byPlace.insert(qint64(placed[i].row) * 1024 + from, qsizetype(spans.size()));
            spans.push_back({placed[i].row, from, to, &placed[i].cell});
        }
        for (const Span& span : spans) {
            if (span.cell->verticalMerged)
                continue;
            int rows = 1;
            if (span.cell->verticalFirst)
                for (auto below = byPlace.constFind(qint64(span.row + rows) * 1024 + span.from);
                     below != byPlace.constEnd() && spans[*below].cell->verticalMerged;
                     below = byPlace.constFind(qint64(span.row + rows) * 1024 + span.from))
                    ++rows;
            const int columns = span.to - span.from + 1;
            if ((rows == 1 && columns == 1) || span.from >= out.table->columns() || span.row >= out.table->rows())
                continue;
            const QTextTableCell cell = out.table->cellAt(span.row, span.from);
            if (cell.row() == span.row && cell.column() == span.from && cell.rowSpan() == 1 && cell.columnSpan() == 1)
                out.table->mergeCells(span.row, span.from, std::min(rows, out.table->rows() - span.row),
                                      std::min(columns, out.table->columns() - span.from));
        }
        out.placed.clear();
    }

    // Cells whose rules differ (a colour, a width, a style, a side left bare) keep each their
    // own, drawn collapsed; where every side of every cell is alike the table's one rule does.
    void keepCellRules(Sink& out) const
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

    // Touching in a bevelled frame, a cell's side written as the frame's sunk rule is left to
    // the table: Qt lays a cell's own rule out besides the one it draws from the frame.
    static void leaveFrameSides(QTextTableCell cell, const QTextTableFormat& frame)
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

    // A cell's rules of its own, as its definition gives them; apart, a side said to have none
    // shows not even the table's frame. In a table of cells apart a side without any rule is
    // left unset, which Qt lays out and draws alike: every layout copies each cell's format
    // with each property it holds, many times.
    void keepCellSides(QTextTableCell cell, const CellDefinition& definition, bool apart, bool framedApart) const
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

    static void keepBareSides(QTextFormat& format, const CellDefinition& definition)
    {
        for (int side = 0; side < 4; ++side)
            if (definition.sides[size_t(side)].bare)
                Rules::setBareCellSide(format, side);
    }

    // A cell's own padding, where the row gives it in twips, stands before the table's.
    static void keepCellPadding(QTextTableCell cell, const CellDefinition& definition)
    {
        if (!cell.isValid())
            return;
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        const QTextFormat::Property sides[] = {QTextFormat::TableCellTopPadding, QTextFormat::TableCellLeftPadding,
                                               QTextFormat::TableCellBottomPadding, QTextFormat::TableCellRightPadding};
        bool any = false;
        for (int side = 0; side < 4; ++side)
            if (definition.padding[side] >= 0 && definition.paddingInTwips[side]) {
                format.setProperty(sides[side], RichDocument::pixels(definition.padding[side]));
                any = true;
            }
        if (any)
            cell.setFormat(format);
    }

    static QTextFrameFormat::BorderStyle styleOf(const CellSide& side)
    {
        return side.width > 0 ? side.style : QTextFrameFormat::BorderStyle_None;
    }

    QColor colourOf(const CellSide& side) const
    {
        return side.colour > 0 && side.colour < colours_.size() && colours_[side.colour].isValid() ? colours_[side.colour]
                                                                                                   : QColor(Qt::black);
    }

    void removeRowsMadeAhead(Sink& out) const
    {
        if (out.table->rows() > out.rowsUsed) {
            // Qt gives the last kept cell's paragraph the format of the first one removed.
            QTextCursor last(out.table->cellAt(out.rowsUsed, 0).firstCursorPosition());
            last.movePosition(QTextCursor::PreviousBlock);
            const QTextBlockFormat paragraph = last.blockFormat();
            const QTextCharFormat mark = last.blockCharFormat();
            out.table->removeRows(out.rowsUsed, out.table->rows() - out.rowsUsed);
            last.setBlockFormat(paragraph);
            last.setBlockCharFormat(mark);
        }
        keepCellRules(out);
        for (const PlacedCell& placed : out.placed) {
            const int column = columnsBetween(out.edges, placed.left, placed.right).first;
            if (placed.row < out.table->rows() && column < out.table->columns())
                keepCellPadding(out.table->cellAt(placed.row, column), placed.cell);
        }
        mergeCells(out);
        RtfCellEdges::fitInto(*out.table, textRoom(), out.inner);
    }

    // A table begins in the open cell, after the cell's text so far.
    void openNested(Sink& out)
    {
        if (out.hasContent)
            endParagraphOf(out, state());
        // Like a table on the page, it takes the place of the empty paragraph a \par opened.
        const QTextBlock block = out.cursor.block();
        const QTextBlock previous = block.previous();
        QTextTable* around = out.nested.empty() ? out.table : out.nested.back().table;
        const QTextTableCell cell = around ? around->cellAt(block.position()) : QTextTableCell();
        if (previous.isValid() && block.length() == 1 && cell.isValid() && around->cellAt(previous.position()) == cell)
            out.cursor.deletePreviousChar();
        QTextTableFormat f;
        RichDocument::setTableBorder(f, 0);
        f.setCellPadding(RichDocument::pixels(108));
        f.setAlignment(Qt::AlignLeft);
        NestedTable level;
        level.table = out.cursor.insertTable(1, 1, f);
        out.inner.push_back({level.table, around});
        out.nested.push_back(level);
        out.cursor = level.table->cellAt(0, 0).firstCursorPosition();
    }

    // The cursor to the nested table's cell at its row and column, made when missing; past
    // Word's limit of columns further cells go into the last one after a tab.
    void enterNestedCell(Sink& out)
    {
        NestedTable& level = out.nested.back();
        QTextTable* table = level.table;
        // Rows ended with no cell between them leave the row index past several rows.
        if (level.row >= table->rows())
            table->appendRows(level.row + 1 - table->rows());
        if (level.col >= table->columns() && table->columns() < kMaxColumns)
            addColumns(table, table->columns(), 1);
        const bool placed = level.col < table->columns();
        out.cursor = table->cellAt(level.row, std::min(level.col, table->columns() - 1)).lastCursorPosition();
        if (!placed)
            out.cursor.insertText(QStringLiteral("\t"));
    }

    // Tables deeper than `keep` are whole: the text goes on after them in their cell.
    static void closeNested(Sink& out, int keep)
    {
        while (int(out.nested.size()) > keep) {
            out.cursor.setPosition(out.nested.back().table->lastPosition() + 1);
            out.nested.pop_back();
            out.hasContent = false;
        }
    }

    void endNestedCell()
    {
        ParaState& p = state().para;
        p.inTable = true;
        p.nesting = std::max(2, p.nesting);
        Sink& out = sink();
        prepareContent(out);
        setMark(out);
        out.cursor.setBlockFormat(blockFormat(out.hasContent ? out.contentPara : p, false));
        out.hasContent = false;
        ++out.nested.back().col;
        out.nested.back().moving = true;
        lastCharacter_ = u' ';
        countCells(1);
    }

    // The row's definition, read after its cells, gives the nested table its widths and borders.
    void endNestedRow()
    {
        Sink& out = sink();
        closeNested(out, std::max(1, depthOf(state().para) - 1));
        if (!out.nested.empty()) {
            NestedTable& level = out.nested.back();
            QTextTable* table = level.table;
            makeRowEdgesSane();
            if (row_.cellRight.size() > table->columns())
                addColumns(table, table->columns(), int(row_.cellRight.size()) - table->columns());
            QTextTableFormat f = table->format();
            if (row_.cellRight.size() == table->columns()) {
                QList<int> widths;
                int left = 0;
                for (int right : row_.cellRight)
                    widths.append(left = std::max(left, right));
                f.setColumnWidthConstraints(columnWidths(widths));
            }
            // Cells with room between them keep each their own rules, drawn apart.
            const bool apart = rowSpacing() > 0;
            if (apart || bevelFramedTouching() || RichDocument::pixels(row_.border) > f.border())
                setRowBorder(f);
            if (row_.gap >= 0)
                f.setCellPadding(RichDocument::pixels(row_.gap));
            table->setFormat(f);
            for (int c = 0; c < std::min<int>(int(row_.cells.size()), table->columns()); ++c) {
                const QTextTableCell cell = table->cellAt(std::min(level.row, table->rows() - 1), c);
                if (apart && row_.frame == 0) {
                    keepCellSides(cell, row_.cells[c], apart, Rules::cellsApart(f));
                } else if (apart && cell.isValid()) {
                    QTextTableCellFormat format = cell.format().toTableCellFormat();
                    keepBareSides(format, row_.cells[c]);
                    QTextTableCell(cell).setFormat(format);
                }
                keepCellPadding(cell, row_.cells[c]);
            }
            ++level.row;
            level.col = 0;
            level.moving = true;
        }
        row_ = outerRow_;
    }

    void closeTable(Sink& out)
    {
        closeNested(out, 0);
        removeRowsMadeAhead(out);
        out.cursor.setPosition(out.table->lastPosition() + 1);
        out.table = nullptr;
        out.rowOpen = false;
        out.hasContent = false;
    }

    void endParagraphOf(Sink& out, const State& s)
    {
        ++paragraphs_;
        lastCharacter_ = u' ';
        countParagraph();
        out.cursor.setBlockFormat(blockFormat(out.hasContent ? out.contentPara : s.para, out.pendingPageBreak));
        out.pendingPageBreak = false;
        out.cursor.insertBlock();
        out.hasContent = false;
        out.paragraphEnded = true;
    }

    void endParagraph()
    {
        Sink& out = sink();
        prepareContent(out);
        setMark(out);
        endParagraphOf(out, state());
    }

    // The paragraph mark's format. A cell's first paragraph shares it with the cell, whose
    // own properties (its shading) stay.
    void setMark(Sink& out, std::optional<QTextCharFormat> mark = std::nullopt)
    {
        QTextCharFormat f = MergeFields::withoutField(mark.value_or(charFormat()));
        if (out.table) {
            const QTextTableCell cell = out.table->cellAt(out.cursor);
            if (cell.isValid() && cell.firstCursorPosition().block() == out.cursor.block()) {
                const QTextCharFormat own = cell.format();
                QTextCharFormat merged = own;
                merged.merge(f);
                if (own.hasProperty(QTextFormat::BackgroundBrush))
                    merged.setBackground(own.background());
                f = merged;
            }
        }
        out.cursor.setBlockCharFormat(f);
    }

    void endCell()
    {
        Sink& out = sink();
        if (!out.table || !state().para.inTable) {
            state().para.inTable = true;   // \cell without \intbl still means a cell
        }
        // LibreOffice ends a row holding a nested table with one empty cell too many.
        if (out.table && out.rowOpen && out.pastRow && !out.hasContent && out.nested.empty()) {
            ++out.col;
            return;
        }
        // In a nested row holding a table it writes that cell as a \cell of the nested row's
        // depth, straight after its last \nestcell: the outer cell goes on.
        if (out.table && !out.nested.empty() && out.nested.back().moving && !out.hasContent &&
            depthOf(state().para) >= 2)
            return;
        prepareContent(out);
        setMark(out);
        out.cursor.setBlockFormat(blockFormat(out.hasContent ? out.contentPara : state().para, false));
        out.hasContent = false;
        lastCharacter_ = u' ';
        closeNested(out, 0);
        ++out.col;
        placeCursor(out);
    }

    void endRow()
    {
        Sink& out = sink();
        closeNested(out, 0);
        if (out.table)
            out.rowOpen = false;
    }

    void emitPicture()
    {
        Picture pic = picture_;
        picture_ = Picture{};
        const QByteArray bytes = pic.binary.isEmpty() ? QByteArray::fromHex(pic.hex) : pic.binary;
        QImage image;
        const bool drawable = (pic.kind == u"png" || pic.kind == u"jpeg") && image.loadFromData(bytes);
        int width = pic.goalWidth > 0 ? pic.goalWidth : (drawable ? image.width() * 15 : pic.pixelWidth * 15);
        int height = pic.goalHeight > 0 ? pic.goalHeight : (drawable ? image.height() * 15 : pic.pixelHeight * 15);
        width = std::clamp(width * pic.scaleX / 100, 15, RichDocument::kMaxLength);
        height = std::clamp(height * pic.scaleY / 100, 15, RichDocument::kMaxLength);
        if (!drawable)
            image = placeholderImage(width, height);
        const QString name = RichDocument::newImageName();
        Sink& out = sinks_[stack_.back().sink];
        out.doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat f;
        f.setName(name);
        f.setWidth(RichDocument::pixels(width));
        f.setHeight(RichDocument::pixels(height));
        if (!drawable && !bytes.isEmpty() && !pic.kind.isEmpty()) {
            f.setProperty(RichTextProperty::PictureKind, pic.kind);
            f.setProperty(RichTextProperty::PictureBytes, bytes);
        }
        if (state().dest == Dest::Shape) {
            shape_.picture = f;
            return;
        }
        prepareContent(out);
        out.cursor.insertImage(f);
        noteContent(out);
    }

    // A shape's picture is placed in a frame of its own before the paragraph it came in; in
    // a table, a header or a footer, after text, or standing on its line as LibreOffice
    // writes a picture set as a character, it stays in the text. Its box is its size.
    void emitShape()
    {
        if (!shape_.picture)
            return;
        shapePlaced_ = true;
        Sink& out = sinks_[stack_.back().sink];
        prepareContent(out);
        if (out.table || stack_.back().sink != 0 || out.hasContent || shapeInItsLine()) {
            out.cursor.insertImage(shape_.boxedPicture());
            noteContent(out);
            return;
        }
        const PageSetup page = RichDocument::pageSetup(doc_).overlaid(carried_);
        out.cursor = shape_.place(out.cursor, RichDocument::textWidth(page), page.left, fromAnotherProgram_);
    }

    // LibreOffice writes a picture set as a character as the result of a SHAPE field, its box
    // ending on the line's baseline.
    bool shapeInItsLine() const
    {
        const State& s = stack_.back();
        return s.field >= 0 && fields_[size_t(s.field)].instruction.trimmed().startsWith(u"SHAPE", Qt::CaseInsensitive) &&
               shape_.bottom <= 0 && shape_.top < shape_.bottom;
    }

    void finish(Sink& out)
    {
        if (out.table && !stack_.back().para.inTable)
            closeTable(out);
        else if (out.table)
            removeRowsMadeAhead(out);
        ParaState p = out.hasContent ? out.contentPara : out.closingPara.value_or(stack_.back().para);
        // The empty paragraph a file's last \par leaves is none of the file's: it draws no box.
        if (!out.hasContent && out.paragraphEnded) {
            p.rules = {};
            p.shading = 0;
        }
        out.cursor.setBlockFormat(blockFormat(p, out.pendingPageBreak));
        if (out.closingMark)
            setMark(out, out.closingMark);
    }

    const QByteArray& data_;
    QTextDocument& doc_;
    const RtfBounds* bounds_ = nullptr;
    RtfExcess excess_ = RtfExcess::None;
    qint64 characters_ = 0, wordLength_ = 0, cells_ = 0, paragraphs_ = 0;
    QChar lastCharacter_ = u' ';
    qsizetype pos_ = 0;
    std::vector<State> stack_;
    std::vector<Sink> sinks_;
    std::vector<QTextCursor> partBatches_;
    std::vector<Field> fields_;
    int headerSink_ = -1, footerSink_ = -1;
    QString text_;
    int skip_ = 0;
    QHash<int, QString> fonts_;
    int fontNumber_ = -1;
    int defaultFont_ = -1;   // \deff: the font of text that names none
    RtfStyleSheet styleSheet_;
    int paragraphSide_ = -1;   // the paragraph's side being described (top, left, bottom, right, 4 every one, 5 or 6 one not kept); -1 none
    QString fontName_;
    QList<QColor> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourGiven_ = false;
    Picture picture_;
    RtfShape shape_;
    bool shapePlaced_ = false;
    bool fromAnotherProgram_ = false;   // the file names the program that wrote it (ours names none)
    bool symbolRun_ = false;   // text_ holds a symbol mapped out of a symbol font
    RowDefinition row_;
    RowDefinition outerRow_;   // the enclosing table's row while a nested row is defined
    PageSetup carried_;
};

} // namespace

bool RtfReader::looksLikeRtf(const QByteArray& data)
{
    return data.trimmed().startsWith("{\\rtf");
}

RtfReadResult RtfReader::read(const QByteArray& rtf, QTextDocument& doc, const RtfBounds* bounds)
{
    RtfReadResult result;
    if (!looksLikeRtf(rtf)) {
        result.error = QStringLiteral("The text is not in Rich Text Format.");
        return result;
    }
    RichDocument::prepare(doc);
    doc.clear();
    RichDocument::removeHeaderAndFooter(doc);
    const PageSetup before = RichDocument::pageSetup(doc);
    doc.setUndoRedoEnabled(false);
    // Without a page the layout does nothing; it lays the whole document out once, lazily,
    // when setPageSetup() gives it back. Laying out what was read at the end of each edit
    // block costs the square of some shapes (long tables, long runs of paragraphs).
    doc.setPageSize(QSizeF(0, 0));
    QTextCursor batch(&doc);
    batch.beginEditBlock();
    Parser parser(rtf, doc, bounds);
    result.carried = parser.run();
    result.excess = parser.excess();
    batch.endEditBlock();
    Rules::makeRoomBesideTables(doc);
    doc.setUndoRedoEnabled(true);
    RichDocument::setPageSetup(doc, before.overlaid(result.carried));
    doc.setModified(false);
    result.ok = true;
    return result;
}

RtfReadResult RtfReader::insert(const QByteArray& rtf, QTextCursor& cursor)
{
    auto scratch = RichDocument::create();
    if (cursor.document())   // tables are fitted to the page they go on
        RichDocument::setPageSetup(*scratch, RichDocument::pageSetup(*cursor.document()));
    RtfReadResult result = read(rtf, *scratch);
    if (!result.ok || !cursor.document())
        return result;
    // Fitted to the file's page, its tables may be wider than the text they go in: fitted
    // again, and once more as laid out on that text.
    RichDocument::setPageSetup(*scratch, RichDocument::pageSetup(*cursor.document()));
    const int room = RichDocument::textWidth(RichDocument::pageSetup(*cursor.document()));
    RtfCellEdges::fitEachInto(*scratch, room);
    RtfCellEdges::fitLaidOut(*scratch);
    RichDocument::copyImages(*scratch, *cursor.document());
    cursor.insertFragment(QTextDocumentFragment(scratch.get()));
    return result;
}

} // namespace tavrin
