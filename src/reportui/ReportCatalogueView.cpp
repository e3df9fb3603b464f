/*
 * Lists the reports under their categories in a one-column table whose row data tells the two
 * kinds of row apart. Rows are only appended, and arrow keys and mouse presses both go through
 * reportRowFor, which replaces a category row by its neighbour. A form id of 0 would make a report
 * row count as a category.
 */
#include "ReportCatalogueView.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace tavrin {

ReportCatalogueView::ReportCatalogueView(QWidget* parent) : QTableWidget(0, 1, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    // Tab leaves the list for the criteria, as it leaves any field; the arrows choose a report.
    setTabKeyNavigation(false);
}

int ReportCatalogueView::appendRow(const QString& text, long data)
{
    const int row = rowCount();
    insertRow(row);
    auto* item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, qlonglong(data));
    setItem(row, 0, item);
    return row;
}

void ReportCatalogueView::addCategoryRow(const QString& category)
{
    QTableWidgetItem* item = this->item(appendRow(category, 0), 0);
    item->setBackground(palette().color(QPalette::Button));
    item->setForeground(palette().color(QPalette::ButtonText));
}

void ReportCatalogueView::addReportRow(const QString& formName, long formId)
{
    appendRow(formName, formId);
}

long ReportCatalogueView::rowData(int row) const
{
    const QTableWidgetItem* it = item(row, 0);
    return it ? long(it->data(Qt::UserRole).toLongLong()) : 0;
}

// With categories in rows 0 and 4, moving up from 5 to 4 ends on 3, moving down from 3 to 4 ends
// on 5, and moving up from 1 to 0 stays on 1. The neighbour itself is not tested, so two category
// rows must not be adjacent.
int ReportCatalogueView::reportRowFor(int toRow, int fromRow) const
{
    if (toRow < 0 || toRow >= rowCount()) return fromRow;
    if (rowData(toRow) != 0) return toRow;
    if (toRow < fromRow) return toRow == 0 ? fromRow : toRow - 1;
    return toRow + 1 < rowCount() ? toRow + 1 : fromRow;
}

QModelIndex ReportCatalogueView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableWidget::moveCursor(cursorAction, modifiers);
    if (!next.isValid()) return next;
    // With no current row the start is -1, so a first move onto row 0, a category, counts as
    // downward and ends on row 1.
    return model()->index(reportRowFor(next.row(), currentRow()), 0);
}

void ReportCatalogueView::mousePressEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint().y());
    // The press is not passed to the base class, which would select the category row.
    if (row >= 0 && rowData(row) == 0) {
        const int target = reportRowFor(row, currentRow());
        if (target != currentRow()) setCurrentCell(target, 0);
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void ReportCatalogueView::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging would make whatever row is under the mouse current, category rows included.
    event->accept();
}

} // namespace tavrin
