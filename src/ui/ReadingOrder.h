#pragma once

class QWidget;

namespace tavrin {

// Tab goes through the fields of `area` as the user reads them: the rows of each layout from top
// to bottom, each row from left to right, a group (a group box, a column, a tab page) whole in
// its place before what follows it. The order comes from the layouts, not from pixel positions,
// so it holds at any width. A field that is read-only is passed over by Tab (a click still
// reaches it) for as long as it stays read-only. In a grid Tab steps from cell to cell and leaves
// the grid past its last cell, Shift+Tab before its first.
void tabInReadingOrder(QWidget* area);

} // namespace tavrin
