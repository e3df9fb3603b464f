#pragma once
#include <QFont>
#include <QSize>
#include <QString>

namespace tavrin::reports {

// The font with its size given in twips, for drawing and measuring in twip units.
QFont twipsFont(const QFont& font);
// Width of the widest line and height of all lines of a text, in twips.
QSize measureText(const QFont& font, const QString& text);
// Height of a text laid out in a given width (wrapped when asked), in twips.
int textHeight(const QFont& font, const QString& text, int widthTwips, bool wrap);

} // namespace tavrin::reports
