#pragma once
#include "RichDocument.h"
#include "RtfCodePages.h"
#include "RtfReader.h"
#include "RtfReaderState.h"
#include "RtfShape.h"
#include "RtfStyleSheet.h"
#include "RtfWords.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextListFormat>
#include <QTextTableFormat>
#include <optional>
#include <utility>
#include <vector>

class QTextList;
class QTextTableCell;

namespace tavrin::Rtf {

// Reads one file into a document, group by group. Each part of what it reads has a file of
// its own, named for it (RtfSection.cpp, RtfFontsAndStyles.cpp, RtfRuns.cpp,
// RtfParagraphs.cpp, RtfRules.cpp, RtfTables.cpp, RtfNestedTables.cpp, RtfPictures.cpp); this
// class is the state they share. RtfParser.cpp reads the groups and words and hands each
// word to the part that knows it.
class Parser {
public:
    Parser(const QByteArray& data, QTextDocument& doc, const RtfBounds* bounds);

    RtfExcess excess() const { return excess_; }

    // The page values the file carries.
    PageSetup run();

    // `page` with the body moved clear of a header or footer taller than its margin, where
    // the file places them as Word does (\headery, \footery); the header and footer are laid
    // out on `page`'s text width.
    PageSetup withRoomForParts(const PageSetup& page) const;
    // Keeps where the file places the header and footer (\headery, \footery) in the document.
    void placeParts() const;

private:
    State& state() { return stack_.back(); }
    Sink& sink() { return sinks_[state().sink]; }

    // ---- groups, characters and words (RtfParser.cpp) -----------------------------------

    void popGroup();
    void controlSequence();
    int readNumber(bool& has);
    int readHex2();
    void byte(unsigned char c);
    void textByte(unsigned char c);
    void character(QChar ch, bool replaceable);
    void controlWord(const QByteArray& name, bool hasParam, int param);
    bool groupWord(const QByteArray& name, const WordInfo& info, bool hasParam, int param);
    void openDest(Dest dest);
    // The bounds: the first one passed stops the reading.
    void exceeds(bool over, RtfExcess excess);
    void countText(QChar ch);
    void countCells(qint64 cells);
    void countParagraph();

    // ---- the section: page, header and footer (RtfSection.cpp) --------------------------

    bool sectionWord(const QByteArray& name, const WordInfo& info, bool hasParam, int param);
    void openPart(bool header);
    static void setMargin(int& page, int& section, bool ofSection, int param);
    int textRoom() const;

    // ---- fonts, colours and styles (RtfFontsAndStyles.cpp) ------------------------------

    bool fontAndStyleWord(const QByteArray& name, const WordInfo& info, bool hasParam, int param);
    void fontTableText(QChar ch);
    void colourTableText(QChar ch);
    void styleWord(Word word, const RtfControlWord& control);
    void applyStyle(CharState& ch, int number) const;
    void applyCharacterStyle(CharState& ch, int number) const;
    int codePage() const;

    // ---- runs: character formatting and scripts (RtfRuns.cpp) ---------------------------

    bool runWord(const QByteArray& name, const WordInfo& info, bool hasParam, int param);
    static bool charWord(CharState& ch, const WordInfo& info, bool hasParam, int param);
    CharState plainChars() const;
    QTextCharFormat charFormat() const;
    QTextCharFormat charFormatOf(const State& s) const;
    QTextCharFormat charFormatOf(const State& s, RunScript script, bool ownFont) const;
    void symbolCharacter(int code);
    void flushText();

    // ---- paragraphs (RtfParagraphs.cpp) -------------------------------------------------

    bool paragraphWord(const QByteArray& name, const WordInfo& info, bool hasParam, int param);
    QTextBlockFormat blockFormat(const ParaState& p, bool pageBreak) const;
    void setParagraphFormat(Sink& out, const ParaState& p, bool pageBreak);
    void endListText();
    void noteContent(Sink& out);
    void endParagraphOf(Sink& out, const State& s);
    void endParagraph();
    void setMark(Sink& out, std::optional<QTextCharFormat> mark = std::nullopt);
    void finish(Sink& out);

    // ---- rules of paragraphs, cells and tables (RtfRules.cpp) ---------------------------

    bool ruleWord(const QByteArray& name, const WordInfo& info, bool hasParam, int param);
    template <typename Change>
    void forParagraphSides(State& s, Change change) const;
    Rule ruleOf(const CellSide& side) const;
    QColor colourOf(const CellSide& side) const;
    void setRowBorder(QTextTableFormat& f) const;
    bool bevelFramedTouching() const;
    bool ownRulesTouching() const;
    int rowSpacing() const;
    void setRowSpacing(QTextTableFormat& f) const;
    void keepCellRules(Sink& out) const;
    void keepCellSides(QTextTableCell cell, const CellDefinition& definition, bool apart, bool framedApart) const;
    static void keepBareSides(QTextFormat& format, const CellDefinition& definition);

    // ---- tables (RtfTables.cpp) ---------------------------------------------------------

    bool tableWord(const QByteArray& name, const WordInfo& info, bool hasParam, int param);
    void prepareContent(Sink& out);
    void makeRowEdgesSane(int room);
    int rowRules(qsizetype columns) const;
    static void addColumns(QTextTable* table, int at, int count);
    static int columnOf(const Sink& out, int cell);
    static std::pair<int, int> columnsBetween(const QList<int>& edges, int left, int right);
    void takeEdges(Sink& out);
    int mostDefinedCells() const;
    QList<QTextLength> columnWidths(const QList<int>& edges) const;
    QTextTableFormat tableFormat(const Sink& out) const;
    void startTable(Sink& out);
    void startRow(Sink& out);
    void openRow(Sink& out);
    void placeCursor(Sink& out);
    static void mergeCells(Sink& out);
    void removeRowsMadeAhead(Sink& out) const;
    static void keepCellPadding(QTextTableCell cell, const CellDefinition& definition);
    void closeTable(Sink& out);
    void endCell();
    void endRow();

    // ---- tables in cells (RtfNestedTables.cpp) ------------------------------------------

    bool nestedTableWord(const QByteArray& name, const WordInfo& info, bool hasParam, int param);
    void openNested(Sink& out);
    void enterNestedCell(Sink& out);
    static void closeNested(Sink& out, int keep);
    void endNestedCell();
    void endNestedRow();

    // ---- lists (RtfLists.cpp) -------------------------------------------------------------

    bool listWord(const QByteArray& name, const WordInfo& info, bool hasParam, int param);
    void listLevelText(QChar ch);
    bool ownList(const ParaState& p) const;
    ParaState joinList(const ParaState& p) const;
    void addToList(Sink& out, const ParaState& p);

    // ---- pictures and shapes (RtfPictures.cpp) ------------------------------------------

    bool pictureWord(const QByteArray& name, const WordInfo& info, bool hasParam, int param);
    void emitPicture();
    void emitShape();
    bool shapeInItsLine() const;

    // what is read and where it goes
    const QByteArray& data_;
    QTextDocument& doc_;
    qsizetype pos_ = 0;
    std::vector<State> stack_;
    std::vector<Sink> sinks_;
    QString text_;   // read since the last word, not yet in the document
    int skip_ = 0;
    std::vector<Field> fields_;
    bool fromAnotherProgram_ = false;   // the file names the program that wrote it (ours names none)

    // the bounds
    const RtfBounds* bounds_ = nullptr;
    RtfExcess excess_ = RtfExcess::None;
    qint64 characters_ = 0, wordLength_ = 0, cells_ = 0, paragraphs_ = 0;
    QChar lastCharacter_ = u' ';

    // the section
    PageSetup carried_;
    PageSetup sectionMargins_;   // the section's own margins, which stand before the document's
    int headerDistance_ = 0, footerDistance_ = 0;   // from the paper's edge; 0 not given
    int headerSink_ = -1, footerSink_ = -1;
    std::vector<QTextCursor> partBatches_;

    // fonts, colours and styles
    QHash<int, QString> fonts_;
    int fontNumber_ = -1;
    QString fontName_;
    int defaultFont_ = -1;   // \deff: the font of text that names none
    QList<QColor> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourGiven_ = false;
    RtfStyleSheet styleSheet_;
    int ansiCodePage_ = 1252;   // of bytes in no font or a font of the default charset
    QHash<int, int> fontCodePages_;
    std::optional<int> entryCodePage_;   // the font table entry's, while it is read
    CodePageDecoder decoder_;

    // runs
    bool symbolRun_ = false;   // text_ holds a symbol mapped out of a symbol font

    // rules
    int paragraphSide_ = -1;   // the paragraph's side being described (top, left, bottom, right, 4 every one, 5 or 6 one not kept); -1 none

    // tables
    RowDefinition row_;
    RowDefinition outerRow_;   // the enclosing table's row while a nested row is defined

    // lists: each list's look by its \listid, the list each \ls stands for, and the lists made
    struct ListLook {
        QTextListFormat::Style style = QTextListFormat::ListDisc;
        QString text;   // what its first level's number or bullet reads
        int levels = 0;
    };
    QHash<int, ListLook> listLooks_;
    ListLook listReading_;
    int listId_ = 0;
    int listLevelTextDepth_ = -1;   // the group of the first level's \leveltext
    QHash<int, int> listOverrides_;
    QHash<std::pair<QTextDocument*, int>, QTextList*> listsMade_;   // by \ls and level

    // pictures and shapes
    Picture picture_;
    RtfShape shape_;
    bool shapePlaced_ = false;
    QString shapeName_, shapeValue_;   // the shape's property being read
};

} // namespace tavrin::Rtf
