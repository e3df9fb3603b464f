#include "GridLook.h"
#include "RowHeights.h"

#include <QAbstractItemModel>
#include <QHelpEvent>
#include <QToolTip>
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
#include <functional>
#include <map>
#include <utility>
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

// The width of the column's widest cell. Qt measures up to a thousand rows, those on show and
// then the nearest, so in a longer list the widest text may well go unmeasured, and a thousand
// texts take long to lay out: of more rows than twice those measured by their length, the rows
// on show and the rows with the longest lines by character count are measured.
int widestCell(const QTableView& view, int column)
{
    const QAbstractItemModel* model = view.model();
    const QHeaderView* rows = view.verticalHeader();
    const int count = model->rowCount();
    if (count <= 2 * kLongestMeasured)
        return static_cast<const QAbstractItemView&>(view).sizeHintForColumn(column);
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
    return width;
}

// The column as wide as its widest cell, or its header if wider.
void fitColumn(QTableView& view, int column)
{
    view.setColumnWidth(column, std::max(widestCell(view, column), view.horizontalHeader()->sectionSizeHint(column)));
}

}

int twipsToPixels(const QTableView& view, int twips)
{
    return static_cast<int>(std::lround(twips * view.logicalDpiY() / 1440.0));
}

namespace {

// Sizes the grid again when its viewport's width changes: the text column takes what the other
// columns leave.
class TextInRoom : public QObject {
public:
    TextInRoom(QTableView& view, int textColumn, bool onlyFirstLine, int firstSizedColumn)
        : QObject(&view), view_(view), textColumn_(textColumn), onlyFirstLine_(onlyFirstLine), firstSizedColumn_(firstSizedColumn)
    {
        setObjectName(QStringLiteral("TextInRoom"));
        view.viewport()->installEventFilter(this);
    }

    void set(int textColumn, bool onlyFirstLine, int firstSizedColumn)
    {
        textColumn_ = textColumn;
        onlyFirstLine_ = onlyFirstLine;
        firstSizedColumn_ = firstSizedColumn;
        width_ = view_.viewport()->width();
    }
    // While the grid is sized, the viewport's changes are its own doing, not a new room.
    void hold(bool held) { held_ = held; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!held_ && event->type() == QEvent::Resize && view_.viewport()->width() != width_)
            sizeToText(view_, textColumn_, onlyFirstLine_, firstSizedColumn_);
        return false;
    }

private:
    QTableView& view_;
    int textColumn_;
    bool onlyFirstLine_;
    int firstSizedColumn_;
    int width_ = -1;
    bool held_ = false;
};

// Sizes the grid once for the viewport's width as it is; answers that width.
int sizeInRoom(QTableView& view, int textColumn, bool onlyFirstLine, int firstSizedColumn)
{
    QAbstractItemModel* model = view.model();
    // The row selectors first: their width settles the viewport's, which the text column shares.
    QHeaderView* rows = view.verticalHeader();
    if (rows->isVisible())
        rows->setFixedWidth(view.horizontalHeader()->sizeHint().height());
    const int room = view.viewport()->width();
    const int columnExtra = twipsToPixels(view, columnExtraTwips);
    for (int column = std::max(0, firstSizedColumn); column < model->columnCount(); ++column) {
        if (view.isColumnHidden(column))
            continue;
        fitColumn(view, column);
        view.setColumnWidth(column, view.columnWidth(column) + columnExtra);
    }
    // The text column takes what the others leave of the grid's width, down to its heading's, so
    // its lines wrap (or, one line to a row, end in "…") rather than run on behind the edge.
    if (view.isVisible()) {
        int others = 0;
        for (int column = 0; column < model->columnCount(); ++column)
            if (column != textColumn && !view.isColumnHidden(column)) others += view.columnWidth(column);
        const int left = room - others;
        if (left < view.columnWidth(textColumn))
            view.setColumnWidth(textColumn, std::max(left, view.horizontalHeader()->sectionSizeHint(textColumn)));
    }

    view.setWordWrap(!onlyFirstLine);
    // The delegate draws text inside a margin on each side; wrap at the width it really has.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int textWidth = view.columnWidth(textColumn) - 2 * margin;
    const int rowExtra = twipsToPixels(view, rowExtraTwips);
    rows->setSectionResizeMode(QHeaderView::Interactive);
    rows->setMinimumSectionSize(1);   // the style's minimum would pad one-line rows
    RowHeights::apply(view, {textColumn, textWidth, onlyFirstLine, rowExtra});
    return room;
}

} // namespace

void sizeToText(QTableView& view, int textColumn, bool onlyFirstLine, int firstSizedColumn)
{
    if (!view.model())
        return;
    auto* again = view.findChild<TextInRoom*>(QStringLiteral("TextInRoom"), Qt::FindDirectChildrenOnly);
    if (!again) again = new TextInRoom(view, textColumn, onlyFirstLine, firstSizedColumn);
    showWholeOnHover(view);
    view.setUpdatesEnabled(false);
    // Once more only when the sizing itself changed the room (a scroll bar come or gone).
    again->hold(true);
    if (sizeInRoom(view, textColumn, onlyFirstLine, firstSizedColumn) != view.viewport()->width())
        sizeInRoom(view, textColumn, onlyFirstLine, firstSizedColumn);
    again->hold(false);
    again->set(textColumn, onlyFirstLine, firstSizedColumn);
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

// Texts up to this many characters are ordinary names; longer ones are cut first.
constexpr int kOrdinaryTextChars = 40;

int ordinaryWidth(const QWidget& view) { return view.fontMetrics().averageCharWidth() * kOrdinaryTextChars; }

// The widest a column may be for columns to fit `room`, as `total` adds them up at two levels:
// one for the ordinary columns (texts up to `ordinary` wide) and one for the long ones. The
// widest texts give up room first, down to an ordinary name's width; then the long texts give
// up the rest, down to their headings, before an ordinary name, date or number is cut.
std::pair<int, int> levels(const std::function<int(int, int)>& total, int ordinary, int widest, int room)
{
    const auto highest = [&](int low, int high, const std::function<std::pair<int, int>(int)>& at) {
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            const auto [level, longLevel] = at(mid);
            if (total(level, longLevel) <= room) low = mid; else high = mid - 1;
        }
        return at(low);
    };
    if (total(ordinary, ordinary) <= room)
        return highest(ordinary, std::max(ordinary, widest), [](int l) { return std::pair(l, l); });
    if (total(ordinary, 0) <= room) return highest(0, ordinary, [ordinary](int l) { return std::pair(ordinary, l); });
    return highest(0, ordinary, [](int l) { return std::pair(l, 0); });
}

// A column no narrower than `least`, no wider than `most`, nor than its level allows.
int within(int least, int most, int contents, int ordinary, std::pair<int, int> level)
{
    return std::max(least, std::min(most, contents > ordinary ? level.second : level.first));
}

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

// Over a cell whose text is cut, its whole text; other tips are the view's own.
class WholeTextTip : public QObject {
public:
    explicit WholeTextTip(QTableView& view) : QObject(&view), view_(view)
    {
        setObjectName(QStringLiteral("WholeTextTip"));
        view.viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip) return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = view_.indexAt(help->pos());
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid()) return false;
        const QRect cell = view_.visualRect(index);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty() || static_cast<QAbstractItemView&>(view_).sizeHintForIndex(index).width() <= cell.width()) {
            QToolTip::hideText();
            return false;
        }
        QToolTip::showText(help->globalPos(), text, view_.viewport(), cell);
        return true;
    }

private:
    QTableView& view_;
};

// Keeps a grid's columns within the width its viewport has: each column as wide as its heading
// and contents need while they all fit; otherwise the widest columns give up room alike, down to
// their headings' width, their longest texts ending in "…" and shown whole on hover. A column the
// user has sized keeps that width, and the others share what it leaves.
class ColumnsInWidth : public QObject {
public:
    explicit ColumnsInWidth(QTableView& view) : QObject(&view), view_(view)
    {
        setObjectName(QStringLiteral("ColumnsInWidth"));
        view.viewport()->installEventFilter(this);
        connect(view.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
            // Only a drag of the heading's edge, or a double click on it, sizes a column by hand.
            if (fitting_ || column < 0 || !handSizing_) return;
            userWidths_[column] = width;
            handSized_ = true;
        });
        headingsViewport_ = view.horizontalHeader()->viewport();
        headingsViewport_->installEventFilter(this);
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
            contents_[c] = std::max(headings_[c], widestCell(view_, int(c)));
            // An amount or a count is never cut: its widest figure is the least the column takes.
            if (figures(int(c))) headings_[c] = contents_[c];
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
    // Each column's least width (its heading wrapped, a figure whole) and its contents' width.
    const std::vector<int>& leastWidths() const { return headings_; }
    const std::vector<int>& contentsWidths() const { return contents_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Compared by address: while the grid is destroyed its parts still send events here, and
        // by then the grid is a grid no longer.
        if (watched == headingsViewport_) {
            // While a button is down on the headings (a drag of an edge, or a double click on it
            // that fits the column to its texts), a column's new width is the user's.
            const QEvent::Type type = event->type();
            if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) handSizing_ = true;
            else if (type == QEvent::MouseButtonRelease) {
                handSizing_ = false;
                // The others share what is left once the user lets go, not under the pointer.
                if (std::exchange(handSized_, false)) QMetaObject::invokeMethod(this, [this] { fit(); }, Qt::QueuedConnection);
            }
            return false;
        }
        if (event->type() == QEvent::Resize) fit();
        return false;
    }

private:
    // A column of figures: its cells stand to the right, as amounts and counts do.
    bool figures(int column) const
    {
        const QAbstractItemModel* model = view_.model();
        for (int row = 0; row < std::min(model->rowCount(), 3); ++row)
            if (Qt::Alignment(model->index(row, column).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight) return true;
        return false;
    }

    void fit()
    {
        if (wanted_.empty()) return;
        fitting_ = true;
        QHeaderView* header = view_.horizontalHeader();
        const bool stretch = header->stretchLastSection();
        header->setStretchLastSection(false);
        // The columns the user sized keep their widths; the others share what is left.
        int room = view_.viewport()->width();
        std::vector<int> headings = headings_, contents = contents_, wanted = wanted_;
        for (const auto& [column, width] : userWidths_) {
            if (size_t(column) >= wanted.size() || view_.isColumnHidden(column)) continue;
            room -= width;
            headings[size_t(column)] = contents[size_t(column)] = wanted[size_t(column)] = 0;
        }
        // Headings wrap at their blanks before contents are cut.
        const bool contentsFit = std::accumulate(contents.cbegin(), contents.cend(), 0) <= room;
        const std::vector<int>& least = contentsFit ? contents : headings;
        const std::vector<int>& most = contentsFit ? wanted : contents;
        const int ordinary = ordinaryWidth(view_);
        const auto total = [&](int level, int longLevel) {
            int sum = 0;
            for (size_t c = 0; c < most.size(); ++c) sum += within(least[c], most[c], contents[c], ordinary, {level, longLevel});
            return sum;
        };
        const auto cap = levels(total, ordinary, *std::max_element(most.cbegin(), most.cend()), room);
        for (size_t c = 0; c < most.size(); ++c) {
            if (view_.isColumnHidden(int(c))) continue;
            const auto own = userWidths_.find(int(c));
            view_.setColumnWidth(int(c), own != userWidths_.end() ? own->second : within(least[c], most[c], contents[c], ordinary, cap));
        }
        header->setStretchLastSection(stretch);
        keepHeadingsWhole();
        fitting_ = false;
    }

    QTableView& view_;
    std::vector<int> headings_;   // each heading wrapped at its blanks
    std::vector<int> contents_;   // the wrapped heading or the contents, the wider
    std::vector<int> wanted_;     // the whole heading on one line or the contents, the wider
    std::map<int, int> userWidths_;   // column, width the user gave it
    bool fitting_ = false;
    bool handSizing_ = false;
    bool handSized_ = false;
    QWidget* headingsViewport_ = nullptr;
};

} // namespace

void showWholeOnHover(QTableView& view)
{
    if (!view.findChild<WholeTextTip*>(QStringLiteral("WholeTextTip"), Qt::FindDirectChildrenOnly)) new WholeTextTip(view);
}

void fitToWidth(QTableView& view)
{
    view.setWordWrap(false);
    showWholeOnHover(view);
    auto* fitter = view.findChild<ColumnsInWidth*>(QStringLiteral("ColumnsInWidth"), Qt::FindDirectChildrenOnly);
    if (!fitter) fitter = new ColumnsInWidth(view);
    fitter->measure();
}

int fittedContentsWidth(const QTableView& view)
{
    const auto* fitter = view.findChild<ColumnsInWidth*>(QStringLiteral("ColumnsInWidth"), Qt::FindDirectChildrenOnly);
    return fitter ? fitter->contentsWidth() : 0;
}

QList<int> shareRoom(const QList<QList<const QTableView*>>& sides, int room)
{
    std::vector<std::vector<const ColumnsInWidth*>> fitters(size_t(sides.size()));
    int ordinary = 0, widest = 0;
    for (qsizetype s = 0; s < sides.size(); ++s) {
        for (const QTableView* view : sides.at(s)) {
            ordinary = std::max(ordinary, ordinaryWidth(*view));
            if (auto* f = view->findChild<ColumnsInWidth*>(QStringLiteral("ColumnsInWidth"), Qt::FindDirectChildrenOnly)) {
                fitters[size_t(s)].push_back(f);
                for (int w : f->contentsWidths()) widest = std::max(widest, w);
            }
        }
    }
    // Each side as wide as the widest of its grids.
    const auto widths = [&](std::pair<int, int> level) {
        QList<int> sideWidths;
        for (const auto& side : fitters) {
            int sideWidth = 0;
            for (const ColumnsInWidth* f : side) {
                const std::vector<int>& contents = f->contentsWidths();
                int sum = 0;
                for (size_t c = 0; c < contents.size(); ++c)
                    sum += within(f->leastWidths()[c], contents[c], contents[c], ordinary, level);
                sideWidth = std::max(sideWidth, sum);
            }
            sideWidths.append(sideWidth);
        }
        return sideWidths;
    };
    const auto total = [&](int level, int longLevel) {
        const QList<int> w = widths({level, longLevel});
        return std::accumulate(w.cbegin(), w.cend(), 0);
    };
    return widths(levels(total, ordinary, widest, room));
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
