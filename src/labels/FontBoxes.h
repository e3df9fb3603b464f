#pragma once
#include "MergeSetupStore.h"

#include <QFont>
#include <QLocale>
#include <QString>

namespace tavrin {

// What a screen's font boxes show: "Name:", "Style:" and "Size:".
struct FontBoxTexts {
    QString name, style, size;
};

// The font boxes of the label and envelope screens, and the font a dialog opens on.
namespace FontBoxes {

// A font as its boxes show it: a blank face reads "Arial", the style word of its flags, the
// size in points in its shortest form (8, 10.5).
FontBoxTexts show(const MergeFont& font, const QLocale& locale = QLocale());

// Bold and italic from a style box: "Bold Italic" both, "Regular" neither, "Bold" bold only,
// any other text italic only.
void styleFlags(const QString& style, bool& bold, bool& italic);

// The font a dialog is seeded with from the boxes: their face, style and size (8 points when
// the size box is empty), with the given colour.
MergeFont seed(const FontBoxTexts& boxes, long colour, const QLocale& locale = QLocale());

// Between the stored parts and what the font dialog takes and answers; the colour is kept.
QFont toQFont(const MergeFont& font);
MergeFont fromQFont(const QFont& chosen, long colour);

} // namespace FontBoxes
} // namespace tavrin
