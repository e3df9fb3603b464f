#include "RowHeights.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

namespace tavrin {

namespace {

// A list this short is measured whole at once: the saving would not be felt.
constexpr int kMeasuredAtOnce = 200;

QFont cellFont(const QTableView& view, const QModelIndex& index)
{
    const QVariant font = index.data(Qt::FontRole);
    return font.isValid() ? font.value<QFont>() : view.font();
}

int textHeight(const QFont& font, const QString& text, int textWidth, bool onlyFirstLine)
{
    const QFontMetrics metrics(font);
    if (onlyFirstLine || text.isEmpty())
        return metrics.height();
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(1, textWidth), 1 << 20),
                                              Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return std::max(metrics.height(), bounds.height());
}

} // namespace

void RowHeights::apply(QTableView& view, const Rule& rule)
{
    delete view.findChild<RowHeights*>(QString(), Qt::FindDirectChildrenOnly);
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    // Scrolled by pixels, the scroll range is the sum of every height, so every row is needed now.
    const int count = model->rowCount();
    if (rule.onlyFirstLine || count <= kMeasuredAtOnce || view.verticalScrollMode() != QAbstractItemView::ScrollPerItem) {
        QHeaderView* rows = view.verticalHeader();
        for (int row = 0; row < count; ++row) {
            const QModelIndex index = model->index(row, rule.textColumn);
            rows->resizeSection(row, textHeight(cellFont(view, index), index.data(Qt::DisplayRole).toString(),
                                                rule.textWidth, rule.onlyFirstLine) +
                                         rule.extra);
        }
        return;
    }
    new RowHeights(view, rule);
}

RowHeights::RowHeights(QTableView& view, const Rule& rule)
    : QObject(&view), view_(view), model_(view.model()), rule_(rule)
{
    const QAbstractItemModel* model = model_;
    const int count = model->rowCount();
    texts_.reserve(count);
    fonts_.reserve(count);
    measured_.assign(count, false);
    left_ = count;
    QHeaderView* rows = view.verticalHeader();
    int lineHeight = 0;
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = model->index(row, rule.textColumn);
        texts_.append(index.data(Qt::DisplayRole).toString());
        const QFont font = cellFont(view, index);
        if (row == 0 || font != fonts_.constLast())
            lineHeight = QFontMetrics(font).height();
        fonts_.append(font);
        rows->resizeSection(row, lineHeight + rule.extra);
    }

    connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this, &RowHeights::measureNearView);
    if (QItemSelectionModel* selection = view.selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, &RowHeights::followCurrent);
    // A reset gives every row the default height again, as it always has.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &RowHeights::finish);
    // Rows that move would take the wrong measures: all are measured before.
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &RowHeights::measureAll);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &RowHeights::measureAll);
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &RowHeights::measureAll);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &RowHeights::measureAll);
    view.viewport()->installEventFilter(this);
    measureNearView();
}

bool RowHeights::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Paint)
        measureNearView();
    return QObject::eventFilter(watched, event);
}

void RowHeights::measure(int row)
{
    if (row < 0 || row >= int(measured_.size()) || measured_[row])
        return;
    measured_[row] = true;
    --left_;
    view_.verticalHeader()->resizeSection(
        row, textHeight(fonts_[row], texts_[row], rule_.textWidth, rule_.onlyFirstLine) + rule_.extra);
}

// Measures rows in visual order from `visual` on, a step at a time, until `span` pixels are covered.
void RowHeights::measureFrom(int visual, int step, int span)
{
    const QHeaderView* rows = view_.verticalHeader();
    for (int covered = 0; visual >= 0 && visual < rows->count() && covered < span; visual += step) {
        const int row = rows->logicalIndex(visual);
        measure(row);
        if (!rows->isSectionHidden(row))
            covered += rows->sectionSize(row);
    }
}

void RowHeights::measureNearView()
{
    if (done_)
        return;
    if (view_.model() != model_) {   // another list's rows: the measures are not theirs
        finish();
        return;
    }
    const QHeaderView* rows = view_.verticalHeader();
    const int page = std::max(1, view_.viewport()->height());
    measureFrom(0, 1, page);                    // Home
    measureFrom(rows->count() - 1, -1, page);   // the last page sets the scroll range
    // Scrolled by whole rows, the scroll bar's value is the top row. Page Up and Page Down
    // reach a page beyond the rows on show.
    const int top = view_.verticalScrollBar()->value();
    measureFrom(top - 1, -1, page);
    measureFrom(top, 1, 3 * page);
    const QModelIndex current = view_.currentIndex();
    if (current.isValid()) {
        const int visual = rows->visualIndex(current.row());
        measureFrom(visual - 1, -1, page);
        measureFrom(visual, 1, 2 * page);
    }
    if (left_ == 0)
        finish();
}

void RowHeights::measureAll()
{
    if (done_)
        return;
    for (int row = 0; row < int(measured_.size()); ++row)
        measure(row);
    finish();
}

void RowHeights::followCurrent(const QModelIndex& current)
{
    if (done_ || !current.isValid() || view_.model() != model_)
        return;
    measureNearView();
    // The view has scrolled to the row on the estimated heights; measured, the rows above it
    // may have pushed it out of sight, and scrolling again on the true heights shows it as
    // it would have been shown.
    const QHeaderView* rows = view_.verticalHeader();
    const int y = rows->sectionViewportPosition(current.row());
    const bool shown = y >= 0 && y + rows->sectionSize(current.row()) <= view_.viewport()->height();
    if (!shown && view_.isVisible() && view_.hasAutoScroll())
        view_.scrollTo(current);
}

void RowHeights::finish()
{
    if (done_)
        return;
    done_ = true;
    view_.viewport()->removeEventFilter(this);
    deleteLater();
}

} // namespace tavrin
