#pragma once
#include <QTextCursor>
#include <optional>

namespace tavrin {

// How a paragraph's lines are spaced: single, 1.5 lines and double are multiples of the
// font's line; "at least" and "exactly" a height in twips; "multiple" a percentage.
struct LineSpacing {
    enum Kind { Single, OneAndAHalf, Double, AtLeast, Exactly, Multiple };
    Kind kind = Single;
    int value = 0;   // twips for AtLeast and Exactly, per cent for Multiple

    bool operator==(const LineSpacing&) const = default;
};

// The paragraph format the Paragraph dialog shows and sets. Lengths are twips. A value
// left out is one the selected paragraphs do not share (shown empty) or, applied, one
// left as each paragraph has it.
struct ParagraphSettings {
    std::optional<int> leftIndent;
    std::optional<int> rightIndent;
    std::optional<int> firstLine;     // negative for a hanging indent
    std::optional<int> spaceBefore;
    std::optional<int> spaceAfter;
    std::optional<Qt::Alignment> alignment;   // AlignLeft, AlignHCenter, AlignRight or AlignJustify
    std::optional<LineSpacing> lineSpacing;

    bool operator==(const ParagraphSettings&) const = default;

    // What the paragraphs of the cursor's selection (or the caret's paragraph) share.
    static ParagraphSettings read(const QTextCursor& cursor);
    // Sets the given values on every paragraph of the selection, as one formatting edit.
    static void apply(QTextCursor& cursor, const ParagraphSettings& settings);
};

} // namespace tavrin
