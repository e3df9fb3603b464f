#pragma once

class QWidget;

namespace tavrin {

// Paints a screen's title band (or caption) in the active title colours: the highlight as its
// background, the highlighted text colour for its text.
void useTitleColours(QWidget* band);

}
