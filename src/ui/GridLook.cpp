#include "GridLook.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QVariant>
#include <cmath>

namespace tavrin::GridLook {

namespace {

constexpr int columnExtraTwips = 30;
constexpr int rowExtraTwips = 40;

QFont cellFont(const QTableView& view, const QModelIndex& index)
{
    const QVariant font = index.data(Qt::FontRole);
    return font.isValid() ? font.value<QFont>() : view.font();
}

int textHeight(const QTableView& view, const QModelIndex& index, int textWidth, bool onlyFirstLine)
{
    const QFontMetrics metrics(cellFont(view, index));
    if (onlyFirstLine)
        return metrics.height();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return metrics.height();
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(1, textWidth), 1 << 20),
                                              Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return std::max(metrics.height(), bounds.height());
}

}

int twipsToPixels(const QTableView& view, int twips)
{
    return static_cast<int>(std::lround(twips * view.logicalDpiY() / 1440.0));
}

void sizeToText(QTableView& view, int textColumn, bool onlyFirstLine, int firstSizedColumn)
{
    QAbstractItemModel* model = view.model();
    if (!model)
        return;
    view.setUpdatesEnabled(false);
    const int columnExtra = twipsToPixels(view, columnExtraTwips);
    for (int column = std::max(0, firstSizedColumn); column < model->columnCount(); ++column) {
        if (view.isColumnHidden(column))
            continue;
        view.resizeColumnToContents(column);
        view.setColumnWidth(column, view.columnWidth(column) + columnExtra);
    }

    view.setWordWrap(!onlyFirstLine);
    // The delegate draws text inside a margin on each side; wrap at the width it really has.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int textWidth = view.columnWidth(textColumn) - 2 * margin;
    const int rowExtra = twipsToPixels(view, rowExtraTwips);
    QHeaderView* rows = view.verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Interactive);
    rows->setMinimumSectionSize(1);   // the style's minimum would pad one-line rows
    for (int row = 0; row < model->rowCount(); ++row)
        rows->resizeSection(row, textHeight(view, model->index(row, textColumn), textWidth, onlyFirstLine) + rowExtra);

    if (rows->isVisible())
        rows->setFixedWidth(view.horizontalHeader()->sizeHint().height());
    view.setUpdatesEnabled(true);
}

}
