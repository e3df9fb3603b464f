/*
 * Finds table cells whose painted text differs from the text their model holds.
 * cellsNotPaintedWhole() records what each visible grid's viewport paints, assigns the runs to
 * cells by position and collects the mismatches, which describe() turns into lines for a message.
 * The caller's predicate decides which cells matter; wholeWhereTheGridScrolls() is such a
 * predicate, built on the two tests of a text's form.
 */
#include "PaintedCells.h"
#include "PaintedText.h"
#include "AppContext.h"

#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>

namespace tavrin::test {

namespace {

// The grids' names from the window down.
QString placeOf(const QWidget* grid)
{
    // The walk goes upwards, so each name is put in front; unnamed widgets are skipped and the
    // window's own name is left out.
    QStringList names;
    for (const QWidget* w = grid; w && !w->isWindow(); w = w->parentWidget())
        if (!w->objectName().isEmpty()) names.prepend(w->objectName());
    return names.join(QLatin1Char('/'));
}

} // namespace

bool readWholeOrNotAtAll(const QString& text)
{
    const QLocale locale;
    QString bare = text.trimmed();
    bare.remove(locale.currencySymbol());
    // Taking out the symbol can leave a blank at the edge: "12,50 €" becomes "12,50 " and needs
    // this second trim.
    bare = bare.trimmed();
    static const QRegularExpression figure(QStringLiteral(R"(^[-+(]?[\d\s\x{a0}.,:'/-]*\d[\d\s\x{a0}.,:'/()-]*[)%]?$)"));
    static const QRegularExpression time(QStringLiteral(R"(^\d{1,2}[:.]\d\d([:.]\d\d)?\s?([AaPp]\.?\s?[Mm]\.?)?$)"));
    static const QRegularExpression email(QStringLiteral(R"(^\S+@\S+$)"));
    static const QRegularExpression postcode(QStringLiteral(R"(^(?=.*\d)[A-Za-z\d][A-Za-z\d \-]{2,9}$)"));
    for (const QRegularExpression* form : {&figure, &time, &email, &postcode})
        if (form->match(bare).hasMatch()) return true;
    // Dates and times are parsed with the currency symbol still in, as removing one made of
    // letters could damage a month's name.
    const QString t = text.trimmed();
    const QString dateForm = AppContext::current().DateFormat();
    if (!dateForm.isEmpty() && locale.toDate(t, dateForm).isValid()) return true;
    for (const QLocale::FormatType form : {QLocale::ShortFormat, QLocale::LongFormat})
        if (locale.toDate(t, form).isValid() || locale.toTime(t, form).isValid()) return true;
    return false;
}

// A text of exactly 40 UTF-16 units still passes, and so does an empty one.
bool ordinaryText(const QString& text) { return !text.contains(QLatin1Char('\n')) && text.size() <= 40; }

QList<PaintedCell> cellsNotPaintedWhole(QWidget* window, const std::function<bool(const QTableView&, const QModelIndex&)>& counts)
{
    QList<PaintedCell> cells;
    QList<QTableView*> grids = window->findChildren<QTableView*>();
    // findChildren() returns descendants only, so a window that is itself a grid has to be added.
    if (auto* own = qobject_cast<QTableView*>(window)) grids.prepend(own);
    for (QTableView* grid : grids) {
        if (!grid->isVisible() || !grid->model()) continue;
        const QAbstractItemModel* model = grid->model();
        QWidget* viewport = grid->viewport();
        const QList<PaintedText> painted = paintedTexts(viewport);
        // rowAt() gives -1 where there is no row. When the rows end above the lower edge, the last
        // row becomes the bottom; with no rows that is -1 and the loop does not run.
        const int top = std::max(0, grid->rowAt(0));
        int bottom = grid->rowAt(viewport->height() - 1);
        if (bottom < 0) bottom = model->rowCount() - 1;
        for (int row = top; row <= bottom; ++row) {
            if (grid->isRowHidden(row)) continue;
            for (int column = 0; column < model->columnCount(); ++column) {
                if (grid->isColumnHidden(column)) continue;
                const QModelIndex cell = model->index(row, column);
                const QString text = cell.data().toString();
                const QRect rect = grid->visualRect(cell);
                // The shrunken rectangle lets a cell overrun the viewport by one pixel at the
                // right and bottom.
                if (text.trimmed().isEmpty() || !viewport->rect().contains(rect.adjusted(0, 0, -1, -1)) || grid->indexWidget(cell)) continue;
                if (!counts(*grid, cell)) continue;
                // A run belongs to the cell its baseline starts in; a cell with no run at all is
                // reported too, as showing nothing.
                QStringList runs;
                // A cell's "..." button is no part of its text.
                for (const PaintedText& p : painted)
                    if (rect.contains(p.at.toPoint()) && p.text != QLatin1String("...")) runs << p.text;
                if (runs.size() == 1 && runs.first().trimmed() == text.trimmed()) continue;
                cells.append({QStringLiteral("%1[%2, %3]").arg(placeOf(grid)).arg(row).arg(model->headerData(column, Qt::Horizontal).toString()),
                              text, runs.join(QLatin1Char('/'))});
            }
        }
    }
    return cells;
}

bool wholeWhereTheGridScrolls(const QTableView& grid, const QModelIndex& cell)
{
    const QString text = cell.data().toString();
    return readWholeOrNotAtAll(text) || (grid.horizontalScrollBar()->isVisible() && ordinaryText(text));
}

QString describe(const QList<PaintedCell>& cells)
{
    QStringList lines;
    for (const PaintedCell& c : cells) lines << QStringLiteral("%1: \"%2\" shows \"%3\"").arg(c.where, c.text, c.painted);
    return lines.join(QLatin1Char('\n'));
}

} // namespace tavrin::test
