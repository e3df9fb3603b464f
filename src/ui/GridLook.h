#pragma once

#include <QList>

class QTableView;

namespace tavrin {

// Sizes a name or label grid to its text: the columns from firstSizedColumn to the last take
// their contents' width plus 30 twips; where that is more than the grid's width, as it is and as
// it becomes, the widest give up room first, down to their widest ordinary texts (a long name is
// cut, shown whole on hover, the text column wraps); every row takes the height of its cell in textColumn,
// wrapped at the column's width (or one text line when onlyFirstLine), plus 40 twips, measured as
// RowHeights does, a long list's rows as they can come into view; the row
// selector is made as wide as the header is high. Painting is held off meanwhile, so a grid of
// many rows repaints once. A first-line-only grid should align its text column to the top, so
// the row shows the first line rather than the middle one.
namespace GridLook {
// Texts whose longest line has up to this many characters are ordinary: names, address lines,
// dates, amounts. A column keeps room for its widest ordinary text; a longer one is cut first.
inline constexpr int kOrdinaryTextChars = 40;
void sizeToText(QTableView& view, int textColumn, bool onlyFirstLine, int firstSizedColumn = 1);
int twipsToPixels(const QTableView& view, int twips);
// The width a grid sized by sizeToText needs to show every column's ordinary texts whole (names,
// address lines), frame and row selectors included; 0 before it is sized.
int textRoom(const QTableView& view);
// Keeps the grid at least high enough for its headings and `rows` rows of the height its rows
// have on show (which the style and font settle only once the grid is shown), so that many rows
// show without a scroll bar.
void keepRowsInSight(QTableView& view, int rows);
// Each column as wide as its widest text on one line (at least as wide as it is), the last one
// stretching to the grid's edge again; a grid wider than its room scrolls rather than cutting.
void widenToText(QTableView& view);
void widenToText(QTableView& view, int column);
// Each column as wide as its heading and contents need while all fit the grid's width, as it is
// and as it becomes; when they cannot, the widest give up room alike, down to their widest texts
// of ordinary length (a longer text is cut, shown whole on hover), then down to their headings.
// Room beyond what every column wants goes to the widest column of free text (not figures,
// dates, times or ticks), so its text reads further; the others keep their own widths.
// An amount, a count, a date, a time, a phone or fax number, an e-mail address and a postcode are
// never cut: such a column keeps its widest text (a date or time column room for any date or
// time, filled or not) and the grid scrolls; a grid that scrolls so anyway keeps every column's
// ordinary texts whole, names and titles too. A column the user sizes keeps its width, also when
// its screen is shown again in the same window (a scroll bar shows what then lies beyond the
// edge); the others share the rest, their ordinary texts whole. The width is kept by the grid's
// and the column's names for the next start, when it takes no more than the grid can give with
// every figure, date and time whole and every other heading in sight. Called again when the
// contents are loaded anew; after a cell is written or a row added or taken away, the columns
// stay as they are unless a text of ordinary length or a figure would now be cut, and then are
// fitted again by themselves. A grid of names to pick from keeps its
// ordinary names whole however little room there is, a scroll bar reaching the columns beyond.
// Where even the ordinary texts cannot all be whole, a grid whose free text `Wraps` lets that
// text run on over more lines of its row, words whole, before any ordinary text is cut; a text
// longer than ordinary takes no more lines than the ordinary ones and ends in "…".
enum class Least { Headings, OrdinaryTexts };
enum class FreeText { Cut, Wraps };
void fitToWidth(QTableView& view, Least least = Least::Headings, FreeText freeText = FreeText::Cut);
// The width fitToWidth last found the grid's columns need with their headings wrapped and their
// contents whole, for sharing a screen's room between grids.
int fittedContentsWidth(const QTableView& view);
// Shares `room` between sides of fitted grids standing beside each other (each side as wide as the
// widest of its grids) as the columns of one grid share it: the widest texts of any grid give up
// room first, down to each column's ordinary texts, so one long text is cut in its own column
// rather than squeezing the names beside it.
QList<int> shareRoom(const QList<QList<const QTableView*>>& sides, int room);
// Widths for columns that want `wanted` pixels in `room`: what they want where all fit, otherwise
// the widest give up room alike, down to `least` (a longer text then ends in "…").
QList<int> shareWidths(const QList<int>& least, const QList<int>& wanted, int room);
// Makes the grid at least as wide as fitToWidth found its contents need, up to three quarters of
// the screen, so a dialog opens wide enough to show them whole.
void askForContentsWidth(QTableView& view);
// A cell whose text is wider than the cell shows it whole on hover, unless the model has a tip.
void showWholeOnHover(QTableView& view);
// Turns the grid's row headers into row selectors: they show no row numbers, whatever the
// model answers for them, and are as wide as the header row is high.
void useRowSelectors(QTableView& view);
}

}
