#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace tavrin::test {

// A text drawn in less room than its width in its font needs.
struct CutText {
    QString where;   // the widget's object names from the window down, with the row and column of a cell
    QString text;
    int needed = 0;  // pixels the text and the control's own margins take
    int room = 0;    // pixels the control gives it
};

// Every caption, button text, field text, tab, column heading, grid cell and (for a dialog) window
// title that `window` shows and that is wider than the room it is drawn in: what a user sees cut
// or ending in "…". Widgets hidden or scrolled out of sight do not count; a table's cell scrolled
// partly out of its grid does not either, the scroll bar reaches it; but a name of a list or tree
// running on behind its edge does. An entry of a grid, list or tree longer than an ordinary name
// or address line (40 characters) may be shortened where hovering over it shows it whole; an
// ordinary entry cut counts, hover or not.
QList<CutText> cutTexts(const QWidget* window);

// One line for each two entries of a list or tree of `window` that show the same text, the rest
// cut away, though their whole names differ: entries a user cannot tell apart. In a tree, a
// number and colon before a name (a seat's) tell nothing apart.
QStringList lookAlikeNames(const QWidget* window);

// The grids of `window` whose row headers show the rows' numbers rather than plain row selectors.
QStringList numberedGrids(const QWidget* window);

// The columns of `window`'s grids that lie wholly or partly beyond the grid's edge, each as its
// grid and heading: columns a user must scroll sideways to read.
QStringList columnsOutOfSight(const QWidget* window);

// One line per cut text, for a failure message.
QString describe(const QList<CutText>& cuts);

// The width a window manager's title bar needs to show `title` whole in `window`'s title font,
// centred between the window icon and the buttons.
int titleBarWidth(const QWidget* window, const QString& title);

} // namespace tavrin::test
