#include "GridLook.h"
#include "RowHeights.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QVariant>
#include <cmath>

namespace tavrin::GridLook {

namespace {

constexpr int columnExtraTwips = 30;
constexpr int rowExtraTwips = 40;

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
    RowHeights::apply(view, {textColumn, textWidth, onlyFirstLine, rowExtra});

    if (rows->isVisible())
        rows->setFixedWidth(view.horizontalHeader()->sizeHint().height());
    view.setUpdatesEnabled(true);
}

}
