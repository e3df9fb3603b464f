#pragma once
#include <QString>
#include <QStringList>

class QFontMetrics;
class QLineEdit;
class QTableView;

namespace tavrin {

// The width a line edit needs to show `sample` whole: the text, its margins, the frame and any
// button an action puts inside it. A line edit's own least width holds a single character.
int fieldWidthFor(const QLineEdit& field, const QString& sample);

// The widest amount a money field or column is made to show whole: 9 999 999.99, or its negative,
// in the locale's currency form, whichever is the wider in `metrics`.
QString widestAmountText(const QFontMetrics& metrics);
// The width a grid column of amounts needs for the widest amount, as its delegate pads a cell;
// 0 for a column that shows no amount. `texts` are the column's shown texts, by row.
int widestAmountCellWidth(const QTableView& view, int column, const QStringList& texts);
int widestAmountCellWidth(const QTableView& view, int column);

} // namespace tavrin
