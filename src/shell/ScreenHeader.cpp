/*
 * Dresses a plain QLabel as a heading bar: white bold text over a left-to-right gradient, at least
 * 40 pixels high.
 */
#include "ScreenHeader.h"

namespace tavrin {

ScreenHeader::ScreenHeader(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // The style sheet below selects on this object name, so the two must change together.
    setObjectName(QStringLiteral("lblHeader"));
    setMinimumHeight(40);
    setIndent(14);
    setStyleSheet(QStringLiteral("QLabel#lblHeader { color: white; font-size: 15pt; font-weight: bold;"
                                 " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #7a3b2e, stop:1 #c8795a); }"));
}

} // namespace tavrin
