/*
 * Packs and unpacks colours by shifts and masks: 255 is pure red, and alpha is not kept.
 */
#include "StoredColour.h"

namespace tavrin {

QColor colourFromStored(long rgb)
{
    return QColor(int(rgb & 0xff), int((rgb >> 8) & 0xff), int((rgb >> 16) & 0xff));
}

long storedFromColour(const QColor& colour)
{
    return long(colour.red()) | (long(colour.green()) << 8) | (long(colour.blue()) << 16);
}

} // namespace tavrin
