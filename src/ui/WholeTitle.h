#pragma once

class QWidget;

namespace tavrin {

// Keeps a dialog at least as wide as a window manager's title bar needs to show its whole title
// (bold, centred between the window icon and the buttons), now and whenever the title changes,
// up to the width of the screen.
void keepTitleWhole(QWidget* window);

} // namespace tavrin
