#include "GridLook.h"
#include "RecordGridModel.h"
#include "RowHeights.h"
#include "CellFormat.h"
#include "AppContext.h"
#include "FieldWidth.h"
#include "Settings.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QDateTime>
#include <QHash>
#include <QDate>
#include <QTime>
#include <QHelpEvent>
#include <QToolTip>
#include <QEvent>
#include <QFontMetrics>
#include <QDate>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>
#include <QScrollBar>
#include <QIcon>
#include <QLocale>
#include <QStyleOptionHeader>
#include <QStyle>
#include <QTableView>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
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

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// A column's widest text and its widest text of ordinary length, as the grid's delegate sizes them.
struct ColumnTexts {
    int whole = 0;
    int ordinary = 0;
};

// The texts a column shows, by row, hidden rows too: read once for all that is measured of it.
QStringList shownTexts(const QTableView& view, int column)
{
    const QAbstractItemModel* model = view.model();
    QStringList texts;
    texts.reserve(model->rowCount());
    for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row, column).data().toString();
    return texts;
}

// Measures each row at most once. Qt measures up to a thousand rows, those on show and then the
// nearest, so in a longer list the widest text may well go unmeasured, and a thousand texts take
// long to lay out; there the rows on show and the rows with the longest lines by character count,
// of all texts and of the ordinary ones, are measured. `texts` are the column's shown texts.
ColumnTexts measureColumn(const QTableView& view, int column, const QStringList& texts)
{
    const QAbstractItemModel* model = view.model();
    const QHeaderView* rows = view.verticalHeader();
    const int count = int(texts.size());
    std::vector<std::pair<int, int>> lengths;   // longest line, row
    lengths.reserve(size_t(count));
    for (int row = 0; row < count; ++row)
        if (!rows->isSectionHidden(row)) lengths.emplace_back(longestLine(texts.at(row)), row);

    std::vector<int> sample;
    if (count <= 2 * kLongestMeasured) {
        for (const auto& [length, row] : lengths) sample.push_back(row);
    } else {
        const int top = std::max(0, rows->visualIndexAt(0));
        int bottom = rows->visualIndexAt(view.viewport()->height());
        if (bottom < 0) bottom = std::min(count - 1, top + kLongestMeasured);
        for (int visual = top; visual <= bottom; ++visual) sample.push_back(rows->logicalIndex(visual));
        const auto longer = [](const auto& a, const auto& b) { return a.first > b.first; };
        const auto longest = [&](auto begin, auto end) {
            const auto cut = begin + std::min<std::ptrdiff_t>(kLongestMeasured, end - begin);
            std::partial_sort(begin, cut, end, longer);
            for (auto it = begin; it != cut; ++it) sample.push_back(it->second);
        };
        longest(lengths.begin(), lengths.end());
        const auto ordinary = std::partition(lengths.begin(), lengths.end(), [](const auto& l) { return l.first <= kOrdinaryTextChars; });
        longest(lengths.begin(), ordinary);
        std::sort(sample.begin(), sample.end());
        sample.erase(std::unique(sample.begin(), sample.end()), sample.end());
    }

    ColumnTexts widths;
    for (int row : sample) {
        if (rows->isSectionHidden(row)) continue;
        const int width = view.sizeHintForIndex(model->index(row, column)).width();
        widths.whole = std::max(widths.whole, width);
        if (longestLine(texts.at(row)) <= kOrdinaryTextChars) widths.ordinary = std::max(widths.ordinary, width);
    }
    const int grid = view.showGrid() ? 1 : 0;
    return {widths.whole + grid, widths.ordinary + grid};
}

using Widths = std::vector<int>;

// Each column as wide as `level`, kept between its widths in `low` and `high`.
Widths atLevel(const Widths& low, const Widths& high, int level)
{
    Widths widths(low.size());
    for (size_t c = 0; c < low.size(); ++c) widths[c] = std::max(low[c], std::min(high[c], level));
    return widths;
}

// The widest widths whose `total` fits `room`, from `tiers` of column widths, each tier no
// narrower than the one before (a heading's, the ordinary texts', the whole texts'): the highest
// tier that fits, or between it and the next the widest columns giving up room alike, down to
// their width in the lower tier. So a long text is cut before the ordinary ones beside it.
Widths fitTiers(const std::vector<Widths>& tiers, int room, const std::function<int(const Widths&)>& total)
{
    size_t upper = tiers.size() - 1;
    if (total(tiers[upper]) <= room) return tiers[upper];
    while (upper > 0 && total(tiers[upper - 1]) > room) --upper;
    if (upper == 0) return tiers.front();
    const Widths& low = tiers[upper - 1];
    const Widths& high = tiers[upper];
    int lowest = 0, highest = *std::max_element(high.cbegin(), high.cend());
    while (lowest < highest) {
        const int mid = (lowest + highest + 1) / 2;
        if (total(atLevel(low, high, mid)) <= room) lowest = mid; else highest = mid - 1;
    }
    return atLevel(low, high, lowest);
}

int sum(const Widths& widths) { return std::accumulate(widths.cbegin(), widths.cend(), 0); }

// The record grid behind a grid's model, through a sorting proxy, whose columns are its source's.
const RecordGridModel* recordsOf(const QAbstractItemModel* model)
{
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model)) {
        if (!proxy->sourceModel() || proxy->columnCount() != proxy->sourceModel()->columnCount()) return nullptr;
        model = proxy->sourceModel();
    }
    return qobject_cast<const RecordGridModel*>(model);
}

// The widest date or time `kind` shows in the program's forms, among the days of every month or
// the hours of the day.
QString widestDateText(ValueKind kind, const QFont& font)
{
    static QHash<QString, QString> known;   // by the kind, the forms, the locale and the font
    const AppContext& context = AppContext::current();
    const QString key = QStringList{QString::number(int(kind)), context.DateFormat(), context.TimeFormat(), QLocale().name(), font.key()}
                            .join(QLatin1Char('|'));
    if (const auto found = known.constFind(key); found != known.cend()) return *found;
    const QFontMetricsF metrics(font);
    QString widest;
    qreal widestAdvance = -1;
    const auto weigh = [&](const QString& text) {
        const qreal advance = metrics.horizontalAdvance(text);
        if (advance > widestAdvance) {
            widest = text;
            widestAdvance = advance;
        }
    };
    if (kind == ValueKind::Time) {
        for (int hour = 0; hour < 24; ++hour) weigh(formatCell(kind, QTime(hour, 58).toString(QStringLiteral("HH:mm:ss"))));
    } else {
        const int year = QDate::currentDate().year();
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 28; ++day) {
                const QDateTime when(QDate(year, month, day), QTime(22, 58));
                weigh(formatCell(kind, kind == ValueKind::Date ? QVariant(when.date().toString(Qt::ISODate)) : QVariant(when)));
            }
        }
    }
    known.insert(key, widest);
    return widest;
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
    int textRoom = 0;   // the grid's width with every column's ordinary texts whole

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

// Sizes the grid once for the viewport's width as it is; answers that width, and in `textRoom`
// the grid's width with every column's ordinary texts whole.
int sizeInRoom(QTableView& view, int textColumn, bool onlyFirstLine, int firstSizedColumn, int& textRoom)
{
    QAbstractItemModel* model = view.model();
    // The row selectors first: their width settles the viewport's, which the columns share.
    QHeaderView* rows = view.verticalHeader();
    if (rows->isVisible())
        rows->setFixedWidth(view.horizontalHeader()->sizeHint().height());
    const int room = view.viewport()->width();
    // Each column takes its contents' width plus the extra; where they do not all fit the grid's
    // width, the widest give up room first (the text column wrapping, another ending in "…"),
    // down to their ordinary texts' width, then the other columns down to their headings', then
    // the text column too.
    const int columnExtra = twipsToPixels(view, columnExtraTwips);
    const int columns = model->columnCount();
    Widths least(size_t(columns), 0), ordinary(size_t(columns), 0), whole(size_t(columns), 0);
    for (int column = 0; column < columns; ++column) {
        const auto c = size_t(column);
        if (view.isColumnHidden(column)) continue;
        if (column < firstSizedColumn) {
            least[c] = ordinary[c] = whole[c] = view.columnWidth(column);
            continue;
        }
        const ColumnTexts texts = measureColumn(view, column, shownTexts(view, column));
        least[c] = view.horizontalHeader()->sectionSizeHint(column);
        ordinary[c] = std::max(texts.ordinary, least[c]) + columnExtra;
        whole[c] = std::max(texts.whole, least[c]) + columnExtra;
    }
    // The text column's ordinary lines are the last to wrap: the other columns give up room first.
    Widths textFirst = least;
    if (textColumn >= 0 && textColumn < columns) textFirst[size_t(textColumn)] = ordinary[size_t(textColumn)];
    Widths widths = view.isVisible() ? fitTiers({least, textFirst, ordinary, whole}, room, sum) : whole;
    textRoom = sum(ordinary) + view.width() - room;
    // Room to spare goes to the text column, which reads further.
    if (view.isVisible() && textColumn >= firstSizedColumn && textColumn < columns && sum(widths) < room)
        widths[size_t(textColumn)] += room - sum(widths);
    for (int column = std::max(0, firstSizedColumn); column < columns; ++column)
        if (!view.isColumnHidden(column)) view.setColumnWidth(column, widths[size_t(column)]);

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
    if (sizeInRoom(view, textColumn, onlyFirstLine, firstSizedColumn, again->textRoom) != view.viewport()->width())
        sizeInRoom(view, textColumn, onlyFirstLine, firstSizedColumn, again->textRoom);
    again->hold(false);
    again->set(textColumn, onlyFirstLine, firstSizedColumn);
    view.setUpdatesEnabled(true);
}

int textRoom(const QTableView& view)
{
    const auto* sized = view.findChild<const TextInRoom*>(QStringLiteral("TextInRoom"), Qt::FindDirectChildrenOnly);
    return sized ? sized->textRoom : 0;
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
        // A scroll bar below the columns comes and goes with the room: the rows stay in sight above it.
        view.horizontalScrollBar()->installEventFilter(this);
        connect(view.verticalHeader(), &QHeaderView::sectionResized, this, &RowsInSight::fit);
        fit();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Polish || type == QEvent::FontChange ||
            type == QEvent::StyleChange)
            fit();
        return false;
    }

private:
    void fit()
    {
        const QHeaderView* rows = view_.verticalHeader();
        const int rowHeight = std::max(rows->count() > 0 ? rows->sectionSize(rows->logicalIndex(0)) : 0, rows->defaultSectionSize());
        const QHeaderView* columns = view_.horizontalHeader();
        const int headings = columns->isHidden() ? 0 : std::max(columns->sizeHint().height(), columns->minimumHeight());
        const QScrollBar* across = view_.horizontalScrollBar();
        const int scrollBar = across->isVisibleTo(&view_) ? across->sizeHint().height() : 0;
        view_.setMinimumHeight(headings + rows_ * rowHeight + scrollBar + 2 * view_.frameWidth());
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

// The widths the user gave a grid's columns: those read from the settings may have been given on
// a wider screen, the others were dragged in this window.
struct GivenWidths {
    std::map<int, int> widths;   // column, width
    std::set<int> stored;
};

struct HandWidths : QObject {
    explicit HandWidths(QObject* window) : QObject(window) { setObjectName(QStringLiteral("HandWidths")); }
    std::map<QString, GivenWidths> widths;
};

// Keeps a grid's columns within the width its viewport has: each column as wide as its heading
// and contents need while they all fit; otherwise the widest columns give up room alike, down to
// their widest ordinary texts, so only a long text ends in "…" (shown whole on hover), and then
// down to their headings' width. A column the user has sized keeps that width, and the others
// share what it leaves.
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
            storedWidths_.erase(column);
            sizedByHand()[place()] = {userWidths_, storedWidths_};
            handSized_ = true;
        });
        headingsViewport_ = view.horizontalHeader()->viewport();
        headingsViewport_->installEventFilter(this);
    }

    // `onlyWhereCut`: after an edit, the columns stay where the user sees them unless a text of
    // ordinary length, or a figure, would now be cut where it was whole.
    void measure(Least least, FreeText freeTextRule, bool onlyWhereCut = false)
    {
        least_ = least;
        freeTextRule_ = freeTextRule;
        measureAfterEdits();
        const Widths wholeBefore = ordinary_;
        QHeaderView* header = view_.horizontalHeader();
        header->setDefaultAlignment(Qt::Alignment(header->defaultAlignment() | Qt::TextWordWrap));
        if (const QVariant own = view_.model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole); own.isValid())
            view_.model()->setHeaderData(0, Qt::Horizontal, int(Qt::Alignment(own.toInt()) | Qt::TextWordWrap), Qt::TextAlignmentRole);
        const QFontMetrics metrics(header->font());
        const size_t count = size_t(header->count());
        headings_.assign(count, 0);
        ordinary_.assign(count, 0);
        contents_.assign(count, 0);
        wanted_.assign(count, 0);
        headingTexts_ = QStringList(qsizetype(count));
        headingPaddings_.assign(count, 0);
        headingLines_.clear();
        headingsLook_ = headingsLook();
        freeText_ = -1;
        std::pair<bool, int> freeTextRank;
        std::vector<QStringList> shown(count);
        for (size_t c = 0; c < count; ++c) {
            if (view_.isColumnHidden(int(c))) continue;
            shown[c] = shownTexts(view_, int(c));
            const QString heading = view_.model()->headerData(int(c), Qt::Horizontal).toString();
            const int whole = header->sectionSizeHint(int(c));
            int widestWord = 0;
            for (const QString& word : heading.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
            headingTexts_[qsizetype(c)] = heading;
            headingPaddings_[c] = whole - widestLine(metrics, heading);
            headings_[c] = headingPaddings_[c] + widestWord;
            const ColumnTexts texts = measureColumn(view_, int(c), shown[c]);
            // An empty date column takes its heading's width, not a date's: a date set into it
            // has the grid measured again, which widens it then.
            const bool dated = dates(int(c)) && std::any_of(shown[c].cbegin(), shown[c].cend(), [](const QString& t) { return !t.isEmpty(); });
            contents_[c] = std::max({headings_[c], texts.whole, widestAmountCellWidth(view_, int(c), shown[c]),
                                     dated ? widestDateCellWidth(int(c), shown[c]) : 0});
            // An amount, a count, a date, a phone number, an e-mail address or a postcode is never
            // cut: its widest is the least the column takes.
            if (figures(int(c)) || dated || contactCodes(shown[c])) headings_[c] = contents_[c];
            ordinary_[c] = std::max(headings_[c], texts.ordinary);
            wanted_[c] = std::max(whole, contents_[c]);
            // The text the user writes comes before what the program shows; then the widest.
            const std::pair<bool, int> rank{writable(int(c)), texts.whole};
            if (freeText(int(c)) && (freeText_ < 0 || rank > freeTextRank)) {
                freeText_ = int(c);
                freeTextRank = rank;
            }
        }
        wrapped_ = ordinary_;
        laidLines_.clear();
        if (freeTextRule_ == FreeText::Wraps) {
            for (size_t c = 0; c < count; ++c) {
                if (view_.isColumnHidden(int(c)) || !freeText(int(c))) continue;
                wrapped_[c] = std::max(headings_[c], widestOrdinaryWord(int(c), shown[c]));
                freeTexts_[int(c)] = shown[c];
            }
        }
        if (!onlyWhereCut || newlyCut(wholeBefore)) fit();
        // A later fit (a new width) reads them afresh: they may have been edited since.
        freeTexts_.clear();
    }

    // A column whose ordinary texts or figures now want more than it has, and more than they did.
    bool newlyCut(const Widths& wholeBefore) const
    {
        for (size_t c = 0; c < ordinary_.size(); ++c) {
            if (view_.isColumnHidden(int(c)) || userWidths_.count(int(c))) continue;
            const bool grew = c >= wholeBefore.size() || ordinary_[c] > wholeBefore[c];
            if (grew && view_.columnWidth(int(c)) < ordinary_[c]) return true;
        }
        return false;
    }

    // The heading row as high as the most lines a heading wraps to in its column.
    void keepHeadingsWhole()
    {
        QHeaderView* header = view_.horizontalHeader();
        const QFontMetrics metrics(header->font());
        // A new font or sort mark changes the room beside every heading.
        const bool newLook = headingsLook() != headingsLook_;
        if (newLook) {
            headingsLook_ = headingsLook();
            headingLines_.clear();
        }
        int lines = 1;
        for (size_t c = 0; c < wanted_.size(); ++c) {
            if (view_.isColumnHidden(int(c))) continue;
            // Fitted again and again at the widths it had: a heading is laid out once a width.
            const QString heading = view_.model()->headerData(int(c), Qt::Horizontal).toString();
            if (newLook || heading != headingTexts_[qsizetype(c)]) {   // restyled or retitled since it was measured
                headingTexts_[qsizetype(c)] = heading;
                headingPaddings_[c] = header->sectionSizeHint(int(c)) - widestLine(metrics, heading);
                for (auto it = headingLines_.begin(); it != headingLines_.end();)
                    it = it->first.first == c ? headingLines_.erase(it) : std::next(it);
            }
            const int width = std::max(1, header->sectionSize(int(c)) - headingPaddings_[c]);
            auto [at, added] = headingLines_.try_emplace({c, width}, 0);
            if (added) {
                const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, heading);
                at->second = (wrapped.height() + metrics.leading()) / metrics.lineSpacing();
            }
            lines = std::max(lines, at->second);
        }
        // Measured from a heading of one line: a heading written on two lines counts as two, once.
        QStyleOptionHeader option;
        option.initFrom(header);
        option.text = QStringLiteral("X");
        const int oneLine = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).height();
        header->setMinimumHeight(oneLine + (lines - 1) * metrics.lineSpacing());
    }

    // What the room beside a heading's text depends on, besides the text.
    QString headingsLook() const
    {
        const QHeaderView* header = view_.horizontalHeader();
        return QStringLiteral("%1|%2|%3|%4")
            .arg(header->font().key())
            .arg(header->isSortIndicatorShown())
            .arg(header->sortIndicatorSection())
            .arg(int(header->sortIndicatorOrder()));
    }

    // The columns' width with their headings wrapped and their contents whole.
    int contentsWidth() const { return std::accumulate(contents_.cbegin(), contents_.cend(), 0); }
    // Each column's least width (its heading wrapped, a figure whole), its ordinary texts' width
    // and its contents' width.
    const Widths& leastWidths() const { return headings_; }
    // The ordinary texts' widths, free text wrapped at its widest word where it may wrap.
    const Widths& wrappedWidths() const { return wrapped_; }
    const Widths& ordinaryWidths() const { return ordinary_; }
    const Widths& contentsWidths() const { return contents_; }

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
                if (std::exchange(handSized_, false)) {
                    keepHandWidths();
                    QMetaObject::invokeMethod(this, [this] { fit(); }, Qt::QueuedConnection);
                }
            }
            return false;
        }
        // A new width is new room; a scroll bar coming or going below the columns is not.
        if (event->type() == QEvent::Resize && view_.viewport()->width() != fittedWidth_) fit();
        return false;
    }

private:
    // A text typed or set into a cell, or a row added or taken away, may want more room: the grid
    // measures again once the change is done (several changes at once, once).
    void measureAfterEdits()
    {
        QAbstractItemModel* model = view_.model();
        if (model == watched_) return;
        if (watched_) disconnect(watched_, nullptr, this, nullptr);
        watched_ = model;
        if (!model) return;
        const auto again = [this] {
            if (std::exchange(measureQueued_, true)) return;
            QMetaObject::invokeMethod(this, [this] {
                measureQueued_ = false;
                if (view_.model() == watched_) measure(least_, freeTextRule_, true);
            }, Qt::QueuedConnection);
        };
        connect(model, &QAbstractItemModel::dataChanged, this, again);
        connect(model, &QAbstractItemModel::rowsInserted, this, again);
        connect(model, &QAbstractItemModel::rowsRemoved, this, again);
    }

    // The widths the user gave, by the grids' places in their window, as read or last given.
    std::map<QString, GivenWidths>& sizedByHand() const
    {
        QWidget* window = view_.window();
        auto* store = window->findChild<HandWidths*>(QStringLiteral("HandWidths"), Qt::FindDirectChildrenOnly);
        if (!store) store = new HandWidths(window);
        return store->widths;
    }

    // The grid's place: the names of the widgets it lies in, up to its window (a widget without
    // a name by its place among its parent's children).
    QString place() const
    {
        QStringList names;
        for (const QWidget* w = &view_; w && !w->isWindow(); w = w->parentWidget()) {
            const qsizetype at = w->parent() ? w->parent()->children().indexOf(w) : 0;
            names.prepend(w->objectName().isEmpty() ? QString::number(at) : w->objectName());
        }
        return names.join(QLatin1Char('/'));
    }

    // The grid's window, by name.
    QString windowName() const
    {
        const QWidget* window = view_.window();
        return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
    }

    // The grid by the names of the widgets it lies in, up to its window; widgets without a name
    // are passed by, so a panel added to a screen later moves no width. A grid without a name of
    // its own is told by its place among the grids of the widget named above it.
    QString gridName() const
    {
        QStringList names;
        for (const QWidget* w = view_.parentWidget(); w && !w->isWindow(); w = w->parentWidget())
            if (!w->objectName().isEmpty()) names.prepend(w->objectName());
        if (!view_.objectName().isEmpty()) {
            names.append(view_.objectName());
        } else {
            const QWidget* named = view_.parentWidget();
            while (named && !named->isWindow() && named->objectName().isEmpty()) named = named->parentWidget();
            const QList<QTableView*> grids = named ? named->findChildren<QTableView*>() : QList<QTableView*>{};
            names.append(QStringLiteral("grid %1").arg(grids.indexOf(&view_)));
        }
        return names.join(QLatin1Char('/'));
    }

    // A column by the name its model gives it: a record grid's field, another grid's heading.
    QString columnName(int column) const
    {
        if (const RecordGridModel* records = recordsOf(view_.model())) return records->columnAt(column).name;
        const QString heading = view_.model()->headerData(column, Qt::Horizontal).toString().simplified();
        return heading.isEmpty() ? QString::number(column) : heading;
    }

    int columnNamed(const QString& name) const
    {
        for (int column = 0; column < view_.model()->columnCount(); ++column)
            if (columnName(column) == name) return column;
        return -1;
    }

    // Where the settings keep the widths the user gave this grid, each by its column's name.
    QString settingsKey() const { return QStringLiteral("Column Widths by Name/%1/%2").arg(windowName(), gridName()); }

    // Where an earlier build kept them: by the grid's place and the column's number.
    QString placeKey() const { return QStringLiteral("Column Widths/%1/%2").arg(windowName(), place()); }

    // The user's widths outlive the program: a grid on its own is a passing one and keeps none.
    void keepHandWidths() const
    {
        if (view_.isWindow()) return;
        QStringList widths;
        for (const auto& [column, width] : userWidths_)
            widths << QStringLiteral("%1=%2").arg(QString::fromLatin1(QUrl::toPercentEncoding(columnName(column))), QString::number(width));
        Settings::setValue(QStringLiteral("Options"), settingsKey(), widths.join(QLatin1Char(',')));
    }

    // The widths kept in the settings, by the columns' names, else as an earlier build kept them.
    std::map<int, int> storedWidths() const
    {
        std::map<int, int> kept;
        const auto keep = [&](int column, const QString& width) {
            bool read = false;
            const int pixels = width.toInt(&read);
            if (read && column >= 0 && column < view_.horizontalHeader()->count() && pixels > 0) kept[column] = pixels;
        };
        const QString named = Settings::value(QStringLiteral("Options"), settingsKey());
        if (!named.isEmpty()) {
            for (const QString& pair : named.split(QLatin1Char(','), Qt::SkipEmptyParts))
                keep(columnNamed(QUrl::fromPercentEncoding(pair.section(QLatin1Char('='), 0, 0).toLatin1())), pair.section(QLatin1Char('='), 1, 1));
            return kept;
        }
        for (const QString& pair : Settings::value(QStringLiteral("Options"), placeKey()).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool read = false;
            const int column = pair.section(QLatin1Char(':'), 0, 0).toInt(&read);
            if (read) keep(column, pair.section(QLatin1Char(':'), 1, 1));
        }
        return kept;
    }

    // A grid shown again, on a screen the user comes back to or after the program starts again,
    // keeps the widths the user gave it.
    void restoreHandWidths()
    {
        if (!userWidths_.empty() || view_.isWindow()) return;
        auto& known = sizedByHand();
        auto found = known.find(place());
        if (found == known.end()) {
            GivenWidths kept{storedWidths(), {}};
            for (const auto& [column, width] : kept.widths) kept.stored.insert(column);
            found = known.emplace(place(), std::move(kept)).first;
        }
        userWidths_ = found->second.widths;
        storedWidths_ = found->second.stored;
    }

    // The widths the user's columns take in the room there is. A width dragged in this window is
    // kept as it is; one read from the settings may have been given on a wider screen, and takes
    // no more than the other columns leave with their headings in sight (a figure, a date or a
    // time whole); beyond that they have it back, their ordinary texts whole as room allows.
    std::map<int, int> givenWidthsInRoom(int room) const
    {
        std::map<int, int> shown;
        Widths least(wanted_.size(), 0), kept(wanted_.size(), 0), given(wanted_.size(), 0);
        for (size_t c = 0; c < wanted_.size(); ++c) {
            if (view_.isColumnHidden(int(c))) continue;
            const auto own = userWidths_.find(int(c));
            if (own == userWidths_.end()) {
                least[c] = kept[c] = headings_[c];
                given[c] = ordinary_[c];
            } else if (storedWidths_.count(int(c))) {
                least[c] = std::min(headings_[c], own->second);
                kept[c] = given[c] = own->second;
            } else {
                least[c] = kept[c] = given[c] = own->second;
            }
        }
        const Widths fitted = fitTiers({least, kept, given}, room, sum);
        for (const auto& [column, width] : userWidths_)
            if (size_t(column) < wanted_.size()) shown[column] = storedWidths_.count(column) ? fitted[size_t(column)] : width;
        return shown;
    }

    // A column of dates or times: a record grid's date or time column, filled or not, or another
    // grid's column of values stored as dates or as ISO text, by its first values (empty cells
    // passed by).
    bool dates(int column) const
    {
        if (const RecordGridModel* records = recordsOf(view_.model())) {
            const ValueKind kind = records->columnAt(column).kind;
            if (kind == ValueKind::Date || kind == ValueKind::DateTime || kind == ValueKind::Time) return true;
        }
        const QAbstractItemModel* model = view_.model();
        int seen = 0;
        for (int row = 0; row < std::min(model->rowCount(), 200) && seen < 3; ++row) {
            const QVariant v = model->index(row, column).data(Qt::EditRole);
            if (v.isNull() || v.toString().isEmpty()) continue;
            const bool date = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime ||
                              QDate::fromString(v.toString().left(10), Qt::ISODate).isValid();
            if (!date) return false;
            ++seen;
        }
        return seen > 0;
    }

    // The width a date or time column keeps for the widest date or time, set or typed into it
    // later too, as its cells pad their texts (`texts`, by row).
    int widestDateCellWidth(int column, const QStringList& texts) const
    {
        const RecordGridModel* records = recordsOf(view_.model());
        const ValueKind own = records ? records->columnAt(column).kind : ValueKind::Date;
        const ValueKind kind = own == ValueKind::DateTime || own == ValueKind::Time ? own : ValueKind::Date;
        // Texts are laid out in fractions of a pixel and their cells rounded up.
        const QFontMetricsF metrics(view_.font());
        const auto advance = [&](const QString& text) { return int(std::ceil(metrics.horizontalAdvance(text))); };
        int padding = 2 * (view_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view_) + 1);
        for (int row = 0; row < texts.size(); ++row) {
            const QString& text = texts.at(row);
            if (view_.verticalHeader()->isSectionHidden(row) || text.isEmpty()) continue;
            padding = view_.sizeHintForIndex(view_.model()->index(row, column)).width() - advance(text);
            break;
        }
        return advance(widestDateText(kind, view_.font())) + padding + (view_.showGrid() ? 1 : 0);
    }

    // A column of phone or fax numbers, e-mail addresses or postcodes, judged by its first filled
    // cells (`texts`, by row): a text read whole or not at all, like a figure.
    bool contactCodes(const QStringList& texts) const
    {
        static const QRegularExpression code(
            QStringLiteral(R"(^(?:[^\s@]+@[^\s@]+|\+?[\d(][\d\s()./-]{3,}\d(?:\s*(?:x|ext\.?)\s*\d+)?|(?=[a-z\d -]*\d)[a-z\d][a-z\d -]{1,9})$)"),
            QRegularExpression::CaseInsensitiveOption);
        int seen = 0;
        for (int row = 0; row < texts.size() && seen < 3; ++row) {
            if (view_.verticalHeader()->isSectionHidden(row)) continue;
            const QString text = texts.at(row).trimmed();
            if (text.isEmpty()) continue;
            if (!code.match(text).hasMatch()) return false;
            ++seen;
        }
        return seen > 0;
    }

    // A column of figures: its cells stand to the right, as amounts and counts do.
    bool figures(int column) const
    {
        const QAbstractItemModel* model = view_.model();
        for (int row = 0; row < std::min(model->rowCount(), 3); ++row)
            if (Qt::Alignment(model->index(row, column).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight) return true;
        return false;
    }

    // A column of free text: words, or nothing yet, rather than figures, dates, times or ticks.
    // A grid of records says so by its columns' kinds; another is judged by its first filled cells.
    bool freeText(int column) const
    {
        const QAbstractItemModel* model = view_.model();
        if (const auto* records = qobject_cast<const RecordGridModel*>(model)) {
            const ValueKind kind = records->columnAt(column).kind;
            return kind == ValueKind::Text || kind == ValueKind::Ellipsis || kind == ValueKind::Choice;
        }
        if (model->rowCount() == 0 || figures(column)) return false;
        int judged = 0;
        for (int row = 0; row < model->rowCount() && judged < 3; ++row) {
            const QModelIndex index = model->index(row, column);
            if (index.data(Qt::CheckStateRole).isValid()) return false;
            const QString text = index.data().toString().trimmed();
            if (text.isEmpty()) continue;
            if (figureDateOrTime(index.data(Qt::EditRole), text)) return false;
            ++judged;
        }
        return true;
    }

    bool writable(int column) const
    {
        const QAbstractItemModel* model = view_.model();
        if (const auto* records = qobject_cast<const RecordGridModel*>(model)) return records->columnAt(column).writable;
        return model->flags(model->index(0, column)) & Qt::ItemIsEditable;
    }

    // An amount, a count, a date or a time, however the cell aligns it.
    static bool figureDateOrTime(const QVariant& stored, const QString& shown)
    {
        const int type = stored.typeId();
        if (type == QMetaType::QDate || type == QMetaType::QTime || type == QMetaType::QDateTime) return true;
        static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d\d-\d\d([ T]\d\d:\d\d(:\d\d)?)?$|^\d\d?:\d\d(:\d\d)?$)"));
        if (iso.match(stored.toString().trimmed()).hasMatch()) return true;
        const QLocale locale;
        bool number = false;
        QString bare = shown;
        locale.toDouble(bare.remove(locale.currencySymbol()).remove(QChar::Nbsp).remove(QLatin1Char(' ')), &number);
        if (number) return true;
        const QString date = AppContext::current().DateFormat();
        return locale.toDate(shown, date.isEmpty() ? locale.dateFormat(QLocale::ShortFormat) : date).isValid()
               || locale.toDate(shown, QLocale::ShortFormat).isValid() || locale.toTime(shown, QLocale::ShortFormat).isValid();
    }

    // The widest word of the column's ordinary texts (`texts`, by row), as wide as its cell draws it.
    int widestOrdinaryWord(int column, const QStringList& texts) const
    {
        const QFontMetrics metrics(view_.font());
        WidestWords words(view_.font());
        int widest = 0;
        int padding = -1;
        for (int row = 0; row < texts.size(); ++row) {
            const QString& text = texts.at(row);
            if (text.isEmpty() || longestLine(text) > kOrdinaryTextChars) continue;
            if (padding < 0) padding = view_.sizeHintForIndex(view_.model()->index(row, column)).width() - widestLine(metrics, text);
            widest = std::max(widest, words.of(text));
        }
        return widest + std::max(padding, 0) + (view_.showGrid() ? 1 : 0);
    }

    // The widest word of texts in a font, each word as the font draws it alone. The same texts
    // come back each time a list is opened: each text is split, and each word measured, once.
    class WidestWords {
        struct Known {
            QHash<QString, int> texts;   // text, its widest word's width
            QHash<QString, int> words;   // word, its width
        };

    public:
        explicit WidestWords(const QFont& font) : metrics_(font)
        {
            static std::map<QString, Known> knownByFont;
            if (knownByFont.size() > 8 && !knownByFont.count(font.key())) knownByFont.clear();
            known_ = &knownByFont[font.key()];
            if (known_->texts.size() > 20000) known_->texts.clear();
            if (known_->words.size() > 20000) known_->words.clear();
        }

        int of(const QString& text)
        {
            if (const auto found = known_->texts.constFind(text); found != known_->texts.cend()) return *found;
            // The words between blanks (spaces, tabs, line ends), without a pattern run per text.
            static const QString blankChars = QStringLiteral(" \t\n\r\f\v");
            const auto blank = [&](qsizetype i) { return i < text.size() && blankChars.contains(text[i]); };
            int widest = 0;
            for (qsizetype i = 0; i < text.size();) {
                while (blank(i)) ++i;
                const qsizetype start = i;
                while (i < text.size() && !blank(i)) ++i;
                if (i > start) widest = std::max(widest, widthOf(text.mid(start, i - start)));
            }
            known_->texts.insert(text, widest);
            return widest;
        }

    private:
        int widthOf(const QString& word)
        {
            if (const auto found = known_->words.constFind(word); found != known_->words.cend()) return *found;
            const int width = metrics_.horizontalAdvance(word);
            known_->words.insert(word, width);
            return width;
        }

        QFontMetrics metrics_;
        Known* known_ = nullptr;
    };

    // The lines texts take in cells of a font, their words whole.
    class LineCounter {
        using ByWidth = std::map<int, QHash<QString, int>>;   // text width, text, lines

    public:
        explicit LineCounter(const QFont& font) : metrics_(font), exact_(font), fontKey_(font.key())
        {
            std::map<QString, ByWidth>& known = knownByFont();
            if (known.size() > 8 && !known.count(fontKey_)) known.clear();
        }

        // The lines `text` takes in a cell `textWidth` wide. The same texts come back each time a
        // list is opened: each is laid out once a width.
        int linesOf(const QString& text, int textWidth)
        {
            if (text.isEmpty()) return 1;
            ByWidth& byWidth = knownByFont()[fontKey_];
            if (byWidth.size() > 16 && !byWidth.count(textWidth)) byWidth.clear();
            QHash<QString, int>& atWidth = byWidth[textWidth];
            if (atWidth.size() > 20000) atWidth.clear();
            if (const auto found = atWidth.constFind(text); found != atWidth.cend()) return *found;
            const int lines = layOut(text, textWidth);
            atWidth.insert(text, lines);
            return lines;
        }

    private:
        static std::map<QString, ByWidth>& knownByFont()
        {
            static std::map<QString, ByWidth> known;
            return known;
        }

        int layOut(const QString& text, int textWidth)
        {
            // Most texts are one line that fits: measured whole, without laying out where it
            // wraps. One whose letters alone are plainly wider than the cell is laid out at once.
            const bool oneLine = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
                return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
            });
            if (oneLine) {
                if (!plainlyWider(text, textWidth)) {
                    if (exact_.horizontalAdvance(text) <= textWidth) return 1;
                } else if (twoWords(text)) {
                    // Too wide for one line, it can break only at its blank: a line a word.
                    if (twoLines_ < 0) twoLines_ = laidLines(QStringLiteral("x x"), 1);
                    return twoLines_;
                }
            }
            return laidLines(text, textWidth);
        }

        int laidLines(const QString& text, int textWidth) const
        {
            const QRect bounds = metrics_.boundingRect(QRect(0, 0, std::max(1, textWidth), 1 << 20),
                                                       Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
            return std::max(1, (bounds.height() + metrics_.leading()) / metrics_.lineSpacing());
        }

        // Two words of letters and one space between them, such as a first and a last name.
        static bool twoWords(const QString& text)
        {
            const qsizetype blank = text.indexOf(QLatin1Char(' '));
            if (blank <= 0 || blank == text.size() - 1) return false;
            for (qsizetype i = 0; i < text.size(); ++i)
                if (i != blank && !text[i].isLetter()) return false;
            return true;
        }

        // A text of Latin letters wider than the cell by more than kerning could take back, by
        // its letters' own advances rather than by shaping it whole.
        bool plainlyWider(const QString& text, int textWidth)
        {
            constexpr char16_t kLatin = 0x180;   // Latin-1 and Latin Extended-A, in every text font
            if (letters_.empty()) letters_.assign(kLatin, -1);
            qreal width = 0;
            for (const QChar c : text) {
                if (c.unicode() >= kLatin) return false;
                qreal& advance = letters_[c.unicode()];
                if (advance < 0) advance = exact_.horizontalAdvance(c);
                width += advance;
            }
            return width > textWidth * 1.1 + 4;
        }

        QFontMetrics metrics_;
        QFontMetricsF exact_;
        QString fontKey_;
        std::vector<qreal> letters_;   // by character
        int twoLines_ = -1;            // the lines of two words, a word a line
    };

    // Rows as high as the lines of the free texts narrowed below their ordinary texts (by the fit,
    // not by the user); a long text gets no more lines than the most an ordinary one of its
    // column takes, and ends in "…".
    void wrapFreeTexts()
    {
        std::vector<int> narrowed;
        for (size_t c = 0; c < wrapped_.size(); ++c)
            if (!view_.isColumnHidden(int(c)) && !userWidths_.count(int(c)) && wrapped_[c] < ordinary_[c] &&
                view_.columnWidth(int(c)) < ordinary_[c])
                narrowed.push_back(int(c));
        if (narrowed.empty() && !rowsWrapped_) return;
        rowsWrapped_ = !narrowed.empty();
        view_.setWordWrap(rowsWrapped_);
        QHeaderView* rows = view_.verticalHeader();
        const QAbstractItemModel* model = view_.model();
        const int count = model->rowCount();
        std::vector<int> lines(size_t(count), 1);
        const QFontMetrics metrics(view_.font());
        LineCounter counter(view_.font());
        const int margin = view_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view_) + 1;
        for (const int column : narrowed) {
            const int textWidth = view_.columnWidth(column) - 2 * margin - (view_.showGrid() ? 1 : 0);
            std::vector<int> own(size_t(count), 1);
            int ordinaryLines = 1;
            // The grid is fitted again and again at the widths it had: a text is laid out once a width.
            if (laidLines_.size() > 8) laidLines_.clear();
            std::vector<LaidLines>& known = laidLines_[{column, textWidth}];
            known.resize(size_t(count));
            const auto measured = freeTexts_.find(column);
            const QStringList* texts = measured != freeTexts_.end() && measured->second.size() == count ? &measured->second : nullptr;
            for (int row = 0; row < count; ++row) {
                const QString text = texts ? texts->at(row) : model->index(row, column).data().toString();
                LaidLines& laid = known[size_t(row)];
                if (laid.lines == 0 || laid.text != text) laid = {text, counter.linesOf(text, textWidth)};
                own[size_t(row)] = laid.lines;
                if (longestLine(text) <= kOrdinaryTextChars) ordinaryLines = std::max(ordinaryLines, own[size_t(row)]);
            }
            for (int row = 0; row < count; ++row)
                lines[size_t(row)] = std::max(lines[size_t(row)], std::min(own[size_t(row)], ordinaryLines));
        }
        const int oneLine = rows->defaultSectionSize();
        // A row resized on show finds its place anew through every row above it: the rows repaint
        // once, after.
        const bool painting = rows->updatesEnabled();
        if (painting) rows->setUpdatesEnabled(false);
        for (int row = 0; row < count; ++row)
            rows->resizeSection(row, oneLine + (lines[size_t(row)] - 1) * metrics.lineSpacing());
        if (painting) rows->setUpdatesEnabled(true);
    }

    void fit()
    {
        if (wanted_.empty()) return;
        restoreHandWidths();
        fitting_ = true;
        QHeaderView* header = view_.horizontalHeader();
        // The last column is no filler: a figure keeps its own width.
        header->setStretchLastSection(false);
        // The columns the user sized keep their widths; the others share what is left. Headings
        // wrap at their blanks before a long text is cut, and a long text is cut before an
        // ordinary one.
        int room = fittedWidth_ = view_.viewport()->width();
        // Beside a column the user sized, and in a grid of names to pick from, the others keep
        // their ordinary texts whole: a scroll bar reaches them.
        std::vector<Widths> tiers{headings_, wrapped_, ordinary_, contents_, wanted_};
        if (userWidths_.size() > storedWidths_.size() || least_ == Least::OrdinaryTexts) tiers.erase(tiers.begin());
        const std::map<int, int> given = givenWidthsInRoom(room);
        for (const auto& [column, width] : given) {
            if (size_t(column) >= wanted_.size() || view_.isColumnHidden(column)) continue;
            room -= width;
            for (Widths& tier : tiers) tier[size_t(column)] = 0;
        }
        // Where the figures, dates and codes alone want more than the room, the grid scrolls
        // anyway: cutting a name or a title beside them would gain nothing, so every column keeps
        // its ordinary texts whole.
        if (sum(tiers.front()) > room) tiers.erase(tiers.begin(), tiers.end() - 3);
        Widths widths = fitTiers(tiers, room, sum);
        // Room to spare goes to the free text, which reads more of itself; figures and dates
        // stand by their headings.
        if (freeText_ >= 0 && !userWidths_.count(freeText_) && sum(widths) < room) widths[size_t(freeText_)] += room - sum(widths);
        for (size_t c = 0; c < widths.size(); ++c) {
            if (view_.isColumnHidden(int(c))) continue;
            const auto own = given.find(int(c));
            view_.setColumnWidth(int(c), own != given.end() ? own->second : widths[c]);
        }
        wrapFreeTexts();
        keepHeadingsWhole();
        fitting_ = false;
    }

    QTableView& view_;
    Widths headings_;   // each heading wrapped at its blanks
    Widths wrapped_;    // as ordinary_, but free text at its widest word where it may wrap
    Widths ordinary_;   // the wrapped heading or the widest ordinary text, the wider
    Widths contents_;   // the wrapped heading or the contents, the wider
    Widths wanted_;     // the whole heading on one line or the contents, the wider
    QStringList headingTexts_;
    Widths headingPaddings_;   // each heading's room beside its text
    QString headingsLook_;     // the font and sort mark they were measured with
    std::map<std::pair<size_t, int>, int> headingLines_;   // by column and text width
    std::map<int, QStringList> freeTexts_;   // the free texts as measured, by column, while measuring
    int freeText_ = -1;   // the widest column of free text, which takes the room to spare
    Least least_ = Least::Headings;
    FreeText freeTextRule_ = FreeText::Cut;
    bool rowsWrapped_ = false;   // the rows were made as high as the free texts' lines
    struct LaidLines {
        QString text;
        int lines = 0;
    };
    std::map<std::pair<int, int>, std::vector<LaidLines>> laidLines_;   // by column and text width
    int fittedWidth_ = -1;   // the viewport's width the columns were last fitted to
    std::map<int, int> userWidths_;   // column, width the user gave it
    std::set<int> storedWidths_;      // those read from the settings, not dragged in this window
    QPointer<QAbstractItemModel> watched_;   // the model whose changes are measured again
    bool measureQueued_ = false;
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

void fitToWidth(QTableView& view, Least least, FreeText freeText)
{
    view.setWordWrap(false);
    showWholeOnHover(view);
    auto* fitter = view.findChild<ColumnsInWidth*>(QStringLiteral("ColumnsInWidth"), Qt::FindDirectChildrenOnly);
    if (!fitter) fitter = new ColumnsInWidth(view);
    fitter->measure(least, freeText);
}

int fittedContentsWidth(const QTableView& view)
{
    const auto* fitter = view.findChild<ColumnsInWidth*>(QStringLiteral("ColumnsInWidth"), Qt::FindDirectChildrenOnly);
    return fitter ? fitter->contentsWidth() : 0;
}

QList<int> shareRoom(const QList<QList<const QTableView*>>& sides, int room)
{
    // All grids' columns in one row of tiers, each grid's a run of it.
    std::vector<Widths> tiers(4);
    std::vector<std::vector<std::pair<size_t, size_t>>> runs(size_t(sides.size()));
    for (qsizetype s = 0; s < sides.size(); ++s) {
        for (const QTableView* view : sides.at(s)) {
            const auto* f = view->findChild<ColumnsInWidth*>(QStringLiteral("ColumnsInWidth"), Qt::FindDirectChildrenOnly);
            if (!f) continue;
            runs[size_t(s)].emplace_back(tiers[0].size(), f->contentsWidths().size());
            for (size_t t = 0; t < tiers.size(); ++t) {
                const Widths& own = t == 0   ? f->leastWidths()
                                    : t == 1 ? f->wrappedWidths()
                                    : t == 2 ? f->ordinaryWidths()
                                             : f->contentsWidths();
                tiers[t].insert(tiers[t].end(), own.cbegin(), own.cend());
            }
        }
    }
    // Each side as wide as the widest of its grids.
    const auto sideWidths = [&](const Widths& widths) {
        QList<int> result;
        for (const auto& side : runs) {
            int widest = 0;
            for (const auto& [first, count] : side)
                widest = std::max(widest, std::accumulate(widths.cbegin() + std::ptrdiff_t(first),
                                                          widths.cbegin() + std::ptrdiff_t(first + count), 0));
            result.append(widest);
        }
        return result;
    };
    const auto total = [&](const Widths& widths) {
        const QList<int> w = sideWidths(widths);
        return std::accumulate(w.cbegin(), w.cend(), 0);
    };
    if (tiers[0].empty()) return QList<int>(sides.size(), 0);
    return sideWidths(fitTiers(tiers, room, total));
}

QList<int> shareWidths(const QList<int>& least, const QList<int>& wanted, int room)
{
    if (least.isEmpty()) return {};
    const Widths widths = fitTiers({Widths(least.cbegin(), least.cend()), Widths(wanted.cbegin(), wanted.cend())}, room, sum);
    return QList<int>(widths.cbegin(), widths.cend());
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
