#pragma once
#include <QColor>

namespace tavrin {

// Colours are stored as the old colour dialog returned them: one integer, red in the low byte,
// then green, then blue.
QColor colourFromStored(long rgb);
long storedFromColour(const QColor& colour);

} // namespace tavrin
