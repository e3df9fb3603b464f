#include "GridLook.h"
#include "RowHeights.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QIcon>
#include <QStyleOptionHeader>
#include <QStyle>
#include <QTableView>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <numeric>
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

// Keeps a grid's columns within the width its viewport has: each column as wide as its heading
// and contents need while they all fit; otherwise the widest columns give up room alike, down to
// their headings' width, their longest texts ending in "…".
class ColumnsInWidth : public QObject {
public:
    explicit ColumnsInWidth(QTableView& view) : QObject(&view), view_(view)
    {
        setObjectName(QStringLiteral("ColumnsInWidth"));
        view.viewport()->installEventFilter(this);
    }

    void measure()
    {
        QHeaderView* header = view_.horizontalHeader();
        header->setDefaultAlignment(Qt::Alignment(header->defaultAlignment() | Qt::TextWordWrap));
        if (const QVariant own = view_.model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole); own.isValid())
            view_.model()->setHeaderData(0, Qt::Horizontal, int(Qt::Alignment(own.toInt()) | Qt::TextWordWrap), Qt::TextAlignmentRole);
        const QFontMetrics metrics(header->font());
        const size_t count = size_t(header->count());
        headings_.assign(count, 0);
        contents_.assign(count, 0);
        wanted_.assign(count, 0);
        for (size_t c = 0; c < count; ++c) {
            if (view_.isColumnHidden(int(c))) continue;
            const QString heading = view_.model()->headerData(int(c), Qt::Horizontal).toString();
            const int whole = header->sectionSizeHint(int(c));
            int widestWord = 0;
            for (const QString& word : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
            headings_[c] = whole - metrics.horizontalAdvance(heading) + widestWord;
            contents_[c] = std::max(headings_[c], static_cast<QAbstractItemView&>(view_).sizeHintForColumn(int(c)));
            wanted_[c] = std::max(whole, contents_[c]);
        }
        fit();
    }

    // The heading row as high as the most lines a heading wraps to in its column.
    void keepHeadingsWhole()
    {
        QHeaderView* header = view_.horizontalHeader();
        const QFontMetrics metrics(header->font());
        int lines = 1;
        for (size_t c = 0; c < wanted_.size(); ++c) {
            if (view_.isColumnHidden(int(c))) continue;
            const QString heading = view_.model()->headerData(int(c), Qt::Horizontal).toString();
            const int padding = header->sectionSizeHint(int(c)) - metrics.horizontalAdvance(heading);
            const QRect wrapped = metrics.boundingRect(QRect(0, 0, std::max(1, header->sectionSize(int(c)) - padding), 10000),
                                                       Qt::TextWordWrap, heading);
            lines = std::max(lines, (wrapped.height() + metrics.leading()) / metrics.lineSpacing());
        }
        header->setMinimumHeight(header->sizeHint().height() + (lines - 1) * metrics.lineSpacing());
    }

    // The columns' width with their headings wrapped and their contents whole.
    int contentsWidth() const { return std::accumulate(contents_.cbegin(), contents_.cend(), 0); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) fit();
        return false;
    }

private:
    // The widest a column may be for them all to fit `room`, none below `least` nor above `most`.
    static int level(const std::vector<int>& least, const std::vector<int>& most, int room)
    {
        int low = 0, high = *std::max_element(most.cbegin(), most.cend());
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            int sum = 0;
            for (size_t c = 0; c < most.size(); ++c) sum += std::max(least[c], std::min(most[c], mid));
            if (sum <= room) low = mid; else high = mid - 1;
        }
        return low;
    }

    void fit()
    {
        if (wanted_.empty()) return;
        QHeaderView* header = view_.horizontalHeader();
        const bool stretch = header->stretchLastSection();
        header->setStretchLastSection(false);
        // Headings wrap at their blanks before contents are cut.
        const int room = view_.viewport()->width();
        const bool contentsFit = contentsWidth() <= room;
        const std::vector<int>& least = contentsFit ? contents_ : headings_;
        const std::vector<int>& most = contentsFit ? wanted_ : contents_;
        const int cap = level(least, most, room);
        for (size_t c = 0; c < most.size(); ++c)
            if (!view_.isColumnHidden(int(c))) view_.setColumnWidth(int(c), std::max(least[c], std::min(most[c], cap)));
        header->setStretchLastSection(stretch);
        keepHeadingsWhole();
    }

    QTableView& view_;
    std::vector<int> headings_;   // each heading wrapped at its blanks
    std::vector<int> contents_;   // the wrapped heading or the contents, the wider
    std::vector<int> wanted_;     // the whole heading on one line or the contents, the wider
};

} // namespace

void fitToWidth(QTableView& view)
{
    view.setWordWrap(false);
    auto* fitter = view.findChild<ColumnsInWidth*>(QStringLiteral("ColumnsInWidth"), Qt::FindDirectChildrenOnly);
    if (!fitter) fitter = new ColumnsInWidth(view);
    fitter->measure();
}

int fittedContentsWidth(const QTableView& view)
{
    const auto* fitter = view.findChild<ColumnsInWidth*>(QStringLiteral("ColumnsInWidth"), Qt::FindDirectChildrenOnly);
    return fitter ? fitter->contentsWidth() : 0;
}

void askForContentsWidth(QTableView& view)
{
    const int chrome = 2 * view.frameWidth() + (view.verticalHeader()->isVisible() ? view.verticalHeader()->width() : 0)
                       + view.verticalScrollBar()->sizeHint().width();
    const int most = view.screen()->availableGeometry().width() * 3 / 4;
    view.setMinimumWidth(std::max(view.minimumWidth(), std::min(fittedContentsWidth(view) + chrome, most)));
}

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
