#include "FrozenRowsView.h"

#include <QHeaderView>
#include <QScrollBar>

namespace tavrin {

FrozenRowsView::FrozenRowsView(QWidget* parent) : QTableView(parent), frozenView_(new QTableView(this))
{
    frozenView_->setObjectName(QStringLiteral("frozenRows"));
    frozenView_->setFocusPolicy(Qt::StrongFocus);
    frozenView_->horizontalHeader()->hide();
    frozenView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenView_->setHorizontalScrollMode(ScrollPerPixel);
    frozenView_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    viewport()->stackUnder(frozenView_);
    frozenView_->hide();

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) { frozenView_->setColumnWidth(column, size); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        if (row < frozen_) {
            frozenView_->setRowHeight(row, size);
            updateGeometry();
        }
    });
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, frozenView_->horizontalScrollBar(),
            &QAbstractSlider::setValue);
    connect(frozenView_->horizontalScrollBar(), &QAbstractSlider::valueChanged, horizontalScrollBar(),
            &QAbstractSlider::setValue);
    // The row-number column follows the main view so both line up.
    connect(verticalHeader(), &QHeaderView::geometriesChanged, this, [this] { updateGeometry(); });
}

void FrozenRowsView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    frozenView_->setModel(model);
    frozenView_->setSelectionModel(selectionModel());
    connect(model, &QAbstractItemModel::modelReset, this, [this] { updateFrozenRows(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { updateFrozenRows(); });
    updateFrozenRows();
}

void FrozenRowsView::setSelectionModel(QItemSelectionModel* selectionModel)
{
    QTableView::setSelectionModel(selectionModel);
    frozenView_->setSelectionModel(selectionModel);
}

void FrozenRowsView::setItemDelegate(QAbstractItemDelegate* delegate)
{
    QTableView::setItemDelegate(delegate);
    frozenView_->setItemDelegate(delegate);
}

void FrozenRowsView::setFrozenRowCount(int rows)
{
    frozen_ = qMax(0, rows);
    updateFrozenRows();
}

void FrozenRowsView::updateFrozenRows()
{
    if (!model()) return;
    const int rows = model()->rowCount();
    for (int r = 0; r < rows; ++r) frozenView_->setRowHidden(r, r >= frozen_);
    for (int c = 0; c < model()->columnCount(); ++c) frozenView_->setColumnWidth(c, columnWidth(c));
    for (int r = 0; r < qMin(frozen_, rows); ++r) frozenView_->setRowHeight(r, rowHeight(r));
    frozenView_->setVisible(frozen_ > 0 && rows > 0);
    updateGeometry();
}

int FrozenRowsView::frozenHeight() const
{
    int height = 0;
    if (model())
        for (int r = 0; r < qMin(frozen_, model()->rowCount()); ++r) height += rowHeight(r);
    return height;
}

void FrozenRowsView::updateGeometry()
{
    frozenView_->verticalHeader()->setFixedWidth(verticalHeader()->width());
    frozenView_->verticalHeader()->setVisible(verticalHeader()->isVisible());
    frozenView_->setGeometry(frameWidth(), frameWidth() + horizontalHeader()->height(),
                             viewport()->width() + verticalHeader()->width(), frozenHeight());
}

void FrozenRowsView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    updateGeometry();
}

QModelIndex FrozenRowsView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    // Moving up into the rows under the frozen ones scrolls them back into view.
    if (action == MoveUp && current.row() >= frozen_ && visualRect(current).top() < frozenHeight()) {
        const int newValue = verticalScrollBar()->value() + visualRect(current).top() - frozenHeight();
        verticalScrollBar()->setValue(newValue);
    }
    return current;
}

void FrozenRowsView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (index.row() >= frozen_) QTableView::scrollTo(index, hint);
}

} // namespace tavrin
