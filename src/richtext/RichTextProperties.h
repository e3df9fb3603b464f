#pragma once
#include <QTextFormat>

namespace tavrin::RichTextProperty {

// Character-format properties of a field's fragments.
constexpr int FieldId = QTextFormat::UserProperty + 1;          // int, unique in the process
constexpr int FieldInstruction = QTextFormat::UserProperty + 2; // QString, as in RTF's \fldinst
constexpr int FieldData = QTextFormat::UserProperty + 3;        // QString
constexpr int FieldProtected = QTextFormat::UserProperty + 4;   // bool

// Image-format properties of a picture that Qt cannot draw (kept to be written back).
constexpr int PictureKind = QTextFormat::UserProperty + 10;     // QString: "wmetafile8", "emfblip", ...
constexpr int PictureBytes = QTextFormat::UserProperty + 11;    // QByteArray

// Block-format properties of a paragraph's rules (Qt draws none): four to a side, the sides
// in the order top, left, bottom, right. Read and written through Rules (Rules.h).
constexpr int ParagraphRuleWidth = QTextFormat::UserProperty + 20;   // + 4 × side: qreal, twips across
constexpr int ParagraphRuleStyle = QTextFormat::UserProperty + 21;   // + 4 × side: QTextFrameFormat::BorderStyle
constexpr int ParagraphRuleColour = QTextFormat::UserProperty + 22;  // + 4 × side: QColor
constexpr int ParagraphRuleSpace = QTextFormat::UserProperty + 23;   // + 4 × side: int, twips from the text

// Table-cell-format property of a cell set apart from the others: + side (top, left, bottom,
// right), bool. Such a side shows no rule at all, not even the table's frame that Qt draws
// round every cell (HTML's `border: none`). Read and written through Rules (Rules.h).
constexpr int CellSideBare = QTextFormat::UserProperty + 30;

// Frame-format property of a placed picture that text runs across as if it were not there:
// 1 painted in front of the text, 2 behind it.
constexpr int PictureOverText = QTextFormat::UserProperty + 40;   // int

} // namespace tavrin::RichTextProperty
