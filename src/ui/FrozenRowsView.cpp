#include "FrozenRowsView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace tavrin {

namespace {
// The view of the frozen rows: it never scrolls down, and a row below the frozen ones belongs
// to the main view, which takes the focus when the cursor moves there.
class FrozenPart : public QTableView {
public:
    FrozenPart(QTableView* main, const int& frozen) : QTableView(main), main_(main), frozen_(frozen)
    {
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
            if (value != 0) verticalScrollBar()->setValue(0);
        });
    }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override
    {
        if (index.row() < frozen_) QTableView::scrollTo(index, hint);
    }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex next = QTableView::moveCursor(action, modifiers);
        if (next.row() >= frozen_) main_->setFocus(Qt::OtherFocusReason);
        return next;
    }

private:
    QTableView* main_;
    const int& frozen_;
};

// Sets many column widths at once. While a header's updates are off, a width change does not
// recompute every section's position, which made each change cost as much as all columns.
class ColumnWidthBatch {
public:
    ColumnWidthBatch(QTableView* main, QTableView* frozen) : headers_{main->horizontalHeader(), frozen->horizontalHeader()}
    {
        for (QHeaderView* h : headers_) h->setUpdatesEnabled(false);
    }
    ~ColumnWidthBatch()
    {
        for (QHeaderView* h : headers_) {
            h->setUpdatesEnabled(true);
            h->viewport()->update();
        }
    }
    ColumnWidthBatch(const ColumnWidthBatch&) = delete;
    ColumnWidthBatch& operator=(const ColumnWidthBatch&) = delete;

private:
    QHeaderView* headers_[2];
};
} // namespace

FrozenRowsView::FrozenRowsView(QWidget* parent) : QTableView(parent), frozenView_(new FrozenPart(this, frozen_))
{
    frozenView_->setObjectName(QStringLiteral("frozenRows"));
    frozenView_->setFocusPolicy(Qt::StrongFocus);
    frozenView_->horizontalHeader()->hide();
    frozenView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenView_->setHorizontalScrollMode(ScrollPerPixel);
    frozenView_->setVerticalScrollMode(ScrollPerPixel);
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

FrozenRowsView::~FrozenRowsView()
{
    // The headers go with the widget's children, after this part is gone, and say so on the way.
    horizontalHeader()->disconnect(this);
    verticalHeader()->disconnect(this);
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
    // setModel() lands here before the frozen part has the model; it shares the selection then.
    if (selectionModel && frozenView_->model() == selectionModel->model())
        frozenView_->setSelectionModel(selectionModel);
}

void FrozenRowsView::setItemDelegates(const std::function<QAbstractItemDelegate*(QAbstractItemView*)>& make)
{
    setItemDelegate(make(this));
    frozenView_->setItemDelegate(make(frozenView_));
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
    // Only the frozen rows and the column widths are copied; the rows below them lie outside
    // the frozen view's height and are never drawn there.
    {
        const ColumnWidthBatch batch(this, frozenView_);
        for (int c = 0; c < model()->columnCount(); ++c)
            if (frozenView_->columnWidth(c) != columnWidth(c)) frozenView_->setColumnWidth(c, columnWidth(c));
    }
    for (int r = 0; r < qMin(frozen_, rows); ++r) frozenView_->setRowHeight(r, rowHeight(r));
    frozenView_->verticalScrollBar()->setValue(0);
    frozenView_->setVisible(frozen_ > 0 && rows > 0);
    updateGeometry();
}

void FrozenRowsView::fitColumnsToSample(int sampleRows, int padding)
{
    QAbstractItemModel* m = model();
    if (!m) return;
    const int columns = m->columnCount();
    // A wide file is sampled over fewer rows, so the number of cells measured stays bounded.
    constexpr int kCellBudget = 200000;
    const int rows = qMin(m->rowCount(), qMax(3, qMin(sampleRows, kCellBudget / qMax(1, columns))));
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plain(font()), strong(bold), header(horizontalHeader()->font());
    const ColumnWidthBatch batch(this, frozenView_);
    for (int c = 0; c < columns; ++c) {
        int width = header.horizontalAdvance(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = m->index(r, c);
            const QFontMetrics& fm = m->data(index, Qt::FontRole).isValid() ? strong : plain;
            width = qMax(width, fm.horizontalAdvance(m->data(index, Qt::DisplayRole).toString()));
        }
        setColumnWidth(c, width + padding);
    }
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

void FrozenRowsView::keyPressEvent(QKeyEvent* event)
{
    // The frozen rows are a child of this view, so a key they pass on comes here; Qt's view
    // passes on the very key that opened its editor. Taken here it would open a second editor
    // on the same cell, hidden beneath, which then takes the focus and commits the first.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == frozenView_ || frozenView_->isAncestorOf(focus))) {
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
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
