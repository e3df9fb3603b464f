#pragma once
#include <QList>
#include <QString>
#include <functional>

class QModelIndex;
class QTableView;
class QWidget;

namespace tavrin::test {

// A grid's cell as the grid paints it: its text, and the runs of text painted in it ("/" between
// lines), so a text cut ("Marg…") or broken over two lines ("4:30/PM") shows as the user reads it.
struct PaintedCell {
    QString where;     // the grid's object names from the window down, the cell's row and heading
    QString text;      // what the cell holds
    QString painted;   // what it shows
};

// A figure, a date, a time, a phone or fax number, an e-mail address or a postcode: a text read
// whole or not at all.
bool readWholeOrNotAtAll(const QString& text);

// A text of ordinary length, a name or a title: up to 40 characters on one line.
bool ordinaryText(const QString& text);

// The cells in sight in `window`'s grids (or in `window`, a grid) that hold a text `counts` names and show it other than
// whole on one line; a cell partly scrolled out of its grid is passed by.
QList<PaintedCell> cellsNotPaintedWhole(QWidget* window, const std::function<bool(const QTableView&, const QModelIndex&)>& counts);

// Every text read whole or not at all, and in a grid that scrolls sideways every ordinary text.
bool wholeWhereTheGridScrolls(const QTableView& grid, const QModelIndex& cell);

// One line per cell, for a failure message.
QString describe(const QList<PaintedCell>& cells);

} // namespace tavrin::test
