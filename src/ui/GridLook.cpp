#include "GridLook.h"
#include "RowHeights.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QStyleOptionHeader>
#include <QStyle>
#include <QTableView>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrin::GridLook {

namespace {

// A row header that draws the section without the model's text: a selector, not a number.
class RowSelectorHeader : public QHeaderView {
public:
    explicit RowSelectorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        option->text.clear();
        option->icon = QIcon();
    }
};

constexpr int columnExtraTwips = 30;
constexpr int rowExtraTwips = 40;

// Of a list longer than Qt measures whole, the rows whose longest lines have the most characters.
constexpr int kLongestMeasured = 100;

int longestLine(const QString& text)
{
    qsizetype longest = 0;
    for (qsizetype start = 0;;) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        longest = std::max(longest, (end < 0 ? text.size() : end) - start);
        if (end < 0)
            return int(longest);
        start = end + 1;
    }
}

// The column as wide as its widest cell, or its header if wider. Qt measures up to a thousand
// rows, those on show and then the nearest, so in a longer list the widest text may well go
// unmeasured, and a thousand texts take long to lay out; there the rows on show and the rows
// with the longest lines by character count are measured.
void fitColumn(QTableView& view, int column)
{
    const QAbstractItemModel* model = view.model();
    const QHeaderView* rows = view.verticalHeader();
    const int count = model->rowCount();
    const int precision = view.horizontalHeader()->resizeContentsPrecision();
    if (precision <= 0 || count <= precision) {
        view.resizeColumnToContents(column);
        return;
    }
    QList<int> sample;
    const int top = std::max(0, rows->visualIndexAt(0));
    int bottom = rows->visualIndexAt(view.viewport()->height());
    if (bottom < 0)
        bottom = std::min(count - 1, top + kLongestMeasured);
    for (int visual = top; visual <= bottom; ++visual)
        sample.append(rows->logicalIndex(visual));
    std::vector<std::pair<int, int>> lengths;   // longest line, row
    lengths.reserve(count);
    for (int row = 0; row < count; ++row)
        if (!rows->isSectionHidden(row))
            lengths.emplace_back(longestLine(model->index(row, column).data().toString()), row);
    const auto cut = lengths.begin() + std::min<qsizetype>(kLongestMeasured, lengths.size());
    std::partial_sort(lengths.begin(), cut, lengths.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto it = lengths.begin(); it != cut; ++it)
        sample.append(it->second);

    int width = 0;
    for (int row : sample)
        if (!rows->isSectionHidden(row))
            width = std::max(width, view.sizeHintForIndex(model->index(row, column)).width());
    if (view.showGrid())
        ++width;
    view.setColumnWidth(column, std::max(width, view.horizontalHeader()->sectionSizeHint(column)));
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
        fitColumn(view, column);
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

void useRowSelectors(QTableView& view)
{
    if (!dynamic_cast<RowSelectorHeader*>(view.verticalHeader())) {
        auto* header = new RowSelectorHeader(&view);
        header->setSectionsClickable(true);
        header->setHighlightSections(view.verticalHeader()->highlightSections());
        view.setVerticalHeader(header);
    }
    view.verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view.verticalHeader()->setFixedWidth(view.horizontalHeader()->sizeHint().height());
}

namespace {

class RowsInSight : public QObject {
public:
    RowsInSight(QTableView& view, int rows) : QObject(&view), view_(view), rows_(rows)
    {
        view.installEventFilter(this);
        connect(view.verticalHeader(), &QHeaderView::sectionResized, this, &RowsInSight::fit);
        fit();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Polish || type == QEvent::FontChange || type == QEvent::StyleChange) fit();
        return false;
    }

private:
    void fit()
    {
        const QHeaderView* rows = view_.verticalHeader();
        const int rowHeight = std::max(rows->count() > 0 ? rows->sectionSize(rows->logicalIndex(0)) : 0, rows->defaultSectionSize());
        const int headings = view_.horizontalHeader()->isHidden() ? 0 : view_.horizontalHeader()->sizeHint().height();
        view_.setMinimumHeight(headings + rows_ * rowHeight + 2 * view_.frameWidth());
    }

    QTableView& view_;
    int rows_;
};

} // namespace

void keepRowsInSight(QTableView& view, int rows) { new RowsInSight(view, rows); }

void widenToText(QTableView& view, int column)
{
    view.setWordWrap(false);
    view.setColumnWidth(column, std::max(view.columnWidth(column), static_cast<QAbstractItemView&>(view).sizeHintForColumn(column)));
}

void widenToText(QTableView& view)
{
    QHeaderView* header = view.horizontalHeader();
    const bool stretch = header->stretchLastSection();
    header->setStretchLastSection(false);
    for (int c = 0; c < header->count(); ++c)
        if (!view.isColumnHidden(c)) widenToText(view, c);
    header->setStretchLastSection(stretch);
}

} // namespace tavrin::GridLook
