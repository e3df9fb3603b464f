#pragma once
#include <QByteArray>
#include <QHash>

// The control words the RTF reader knows. Each part of the reader adds its own words to the
// table and takes them when they come.
namespace tavrin::Rtf {

enum class Word {
    Unknown, Rtf, Skip, Generator, Transparent, Field, FieldInst, FieldResult,
    // the section: page, header and footer
    Header, Footer, PaperW, PaperH, MargL, MargR, MargT, MargB, HeaderY, FooterY,
    // fonts, colours and styles
    FontTable, ColourTable, StyleSheet, Style, BasedOn, OtherStyle, DefaultFont, Red, Green, Blue,
    FontCharset, FontCodePage, AnsiCodePage, CharStyle,
    // runs
    Plain, Super, Sub, NoSuperSub, Up, Down, Bold, Italic, Underline, UnderlineNone, Strike, Font, FontSize, Colour, Background,
    Hidden, AssociatedBold, AssociatedItalic, AssociatedFontSize, AssociatedFont, RunScriptOf, Unicode, Uc, Char, Line, Tab,
    // paragraphs
    Par, Pard, ListText, ListPart, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult, Tx, Tqr, Tqc, Tqdec, PageBB, Page, ParagraphShading,
    // rules of paragraphs and cells
    ParagraphBorder, CellBorder, BorderSpace, BorderWidth, BorderColour, BorderStyle, BorderNone,
    // tables
    InTbl, Itap, Cell, Row, NestCell, NestRow, NestTableProps, TrowD, CellX, TrGaph, TrLeft, RowSpacing, RowSpacingUnit,
    CellPadding, CellPaddingUnit, RowPadding, RowPaddingUnit, CellShading, CellMergeFirst, CellMerged, CellVerticalFirst,
    CellVerticalMerged,
    // pictures and shapes
    Pict, PngBlip, JpegBlip, OtherBlip, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY, Bin, ShapeInst, ShapeResult,
    ShapeName, ShapeValue
};

struct WordInfo {
    Word word;
    char16_t ch = 0;   // for Word::Char; the place or kind a tagged word stands for
};

class WordTable {
public:
    void add(const char* name, Word w) { words_.insert(QByteArray(name), {w, 0}); }
    void character(const char* name, char16_t c) { words_.insert(QByteArray(name), {Word::Char, c}); }
    void tagged(const char* name, Word w, int tag) { words_.insert(QByteArray(name), {w, char16_t(tag)}); }

    QHash<QByteArray, WordInfo> words_;
};

// Every word known, by its name.
const QHash<QByteArray, WordInfo>& words();

// The words of each part of the reader.
void addGroupWords(WordTable& t);
void addSectionWords(WordTable& t);
void addFontAndStyleWords(WordTable& t);
void addRunWords(WordTable& t);
void addParagraphWords(WordTable& t);
void addRuleWords(WordTable& t);
void addTableWords(WordTable& t);
void addNestedTableWords(WordTable& t);
void addPictureWords(WordTable& t);
void addListWords(WordTable& t);

} // namespace tavrin::Rtf
