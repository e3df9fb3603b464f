#include "NameViews.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QStyleOptionComboBox>
#include <QHelpEvent>
#include <QScrollBar>
#include <QResizeEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <vector>

namespace tavrin {

namespace {

constexpr qsizetype kLongestMeasured = 100;

// Where a name shortened in its middle would read the same as another name of its view, the names
// differ in the part left out: this many characters before the first difference are kept with it,
// so that the word it falls in reads.
constexpr qsizetype kLeadIntoDifference = 12;

bool breaksWords(QChar c) { return c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char(','); }

// A name cut to the room shown keeps its start and its end, where names sharing a first part
// differ (an occasion's date, a partner's name), and where two names would still read the same,
// the place they differ; hovering over it shows it whole.
class WholeNameTip : public QStyledItemDelegate {
public:
    explicit WholeNameTip(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view)
    {
        QAbstractItemModel* model = view->model();
        const auto stale = [this] { names_.clear(); };
        connect(model, &QAbstractItemModel::rowsInserted, this, stale);
        connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
        connect(model, &QAbstractItemModel::dataChanged, this, stale);
        connect(model, &QAbstractItemModel::modelReset, this, stale);
        connect(model, &QAbstractItemModel::layoutChanged, this, stale);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The room a name asks for is that of the whole name.
        const bool was = measuring_;
        measuring_ = true;
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        measuring_ = was;
        return size;
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QRect shown = option.rect.intersected(view->viewport()->rect());
        if (WholeNameTip::sizeHint(option, index).width() <= shown.width()) {
            QToolTip::hideText();
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        }
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(), shown);
        return true;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!measuring_) shortenApart(option, index);
    }

private:
    // The name as shown in the room its row gives it: shortened in the middle, or where that
    // leaves it reading as another name of the view, shortened around the place they differ.
    void shortenApart(QStyleOptionViewItem* option, const QModelIndex& index) const
    {
        const QString whole = option->text;
        if (whole.isEmpty() || !option->rect.isValid()) return;
        const QWidget* widget = option->widget ? option->widget : view_;
        QStyleOptionViewItem probe = *option;
        probe.rect.setRight(std::min(probe.rect.right(), view_->viewport()->rect().right()));
        const int margin = widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int room = widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &probe, widget).width() - 2 * margin;
        const QFontMetrics& fm = option->fontMetrics;
        if (room <= 0 || fm.horizontalAdvance(whole) <= room) return;
        const QString middle = fm.elidedText(whole, Qt::ElideMiddle, room);
        const qsizetype gap = middle.indexOf(QChar(0x2026));
        if (gap < 0) return;
        const QString head = middle.left(gap), tail = middle.mid(gap + 1);
        qsizetype differ = -1;   // the first place the name differs from a name shown as it is
        const QStringList& names = namesOf(index.column());
        for (auto it = std::lower_bound(names.cbegin(), names.cend(), head); it != names.cend() && it->startsWith(head); ++it) {
            if (*it == whole || !it->endsWith(tail) || fm.elidedText(*it, Qt::ElideMiddle, room) != middle) continue;
            qsizetype same = 0;
            while (same < whole.size() && same < it->size() && whole.at(same) == it->at(same)) ++same;
            if (differ < 0 || same < differ) differ = same;
        }
        if (differ <= 0) return;   // the middle shortening tells the name apart
        qsizetype from = differ;
        while (from > 0 && differ - from < kLeadIntoDifference && !breaksWords(whole.at(from - 1))) --from;
        const QString rest = whole.mid(from);
        const int restWide = fm.horizontalAdvance(rest);
        const int leastHead = fm.horizontalAdvance(whole.left(3) + QChar(0x2026));
        if (restWide + leastHead <= room) {
            option->text = fm.elidedText(whole.left(from), Qt::ElideRight, room - restWide) + rest;
            return;
        }
        const QString start = fm.elidedText(whole.left(from), Qt::ElideRight, room / 3);
        option->text = start + fm.elidedText(rest, Qt::ElideRight, room - fm.horizontalAdvance(start));
    }

    // Every name of the view's column, sorted, to find the names that share a start.
    const QStringList& namesOf(int column) const
    {
        auto found = names_.find(column);
        if (found != names_.end()) return *found;
        QStringList names;
        const QAbstractItemModel* model = view_->model();
        const std::function<void(const QModelIndex&)> gather = [&](const QModelIndex& parent) {
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, column, parent);
                names.append(index.data(Qt::DisplayRole).toString());
                const QModelIndex first = model->index(row, 0, parent);
                if (model->hasChildren(first)) gather(first);
            }
        };
        gather(view_->rootIndex());
        std::sort(names.begin(), names.end());
        return *names_.insert(column, names);
    }

    QAbstractItemView* view_;
    mutable bool measuring_ = false;
    mutable QHash<int, QStringList> names_;
};

// Lays each name out no wider than the list shows, so the view draws it shortened.
class WithinViewDelegate : public WholeNameTip {
public:
    using WholeNameTip::WholeNameTip;
    // The list stretches each row across its width, so a row asks only for the height of its one
    // line, measured on one letter: laying out each of thousands of names at every layout is slow.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (const QVariant own = index.data(Qt::SizeHintRole); own.isValid()) return own.toSize();
        QStyleOptionViewItem line = option;
        QStyledItemDelegate::initStyleOption(&line, index);
        line.text = QStringLiteral("M");
        const QWidget* widget = view();
        return widget->style()->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), widget);
    }

private:
    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(parent()); }
};

// The names' own widths, then what the view puts around them: the frame and a vertical scroll bar.
QSize namesWide(const QAbstractItemView& view, QSize hint, int names)
{
    hint.setWidth(names + 2 * view.frameWidth() + view.verticalScrollBar()->sizeHint().width());
    return hint;
}

void elideNames(QAbstractItemView& view)
{
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setTextElideMode(Qt::ElideMiddle);
    // A name added, removed or changed changes the width the view asks for; a list filled name by
    // name asks once, when the filling is done.
    auto* asking = new QTimer(&view);
    asking->setSingleShot(true);
    asking->setInterval(0);
    QObject::connect(asking, &QTimer::timeout, &view, [&view] { view.updateGeometry(); });
    const auto ask = [asking] { asking->start(); };
    QAbstractItemModel* model = view.model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, asking, ask);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, asking, ask);
    QObject::connect(model, &QAbstractItemModel::dataChanged, asking, ask);
    QObject::connect(model, &QAbstractItemModel::modelReset, asking, ask);
    if (auto* tree = qobject_cast<QTreeView*>(&view)) {
        QObject::connect(tree, &QTreeView::expanded, asking, ask);
        QObject::connect(tree, &QTreeView::collapsed, asking, ask);
    }
}

} // namespace

NameList::NameList(QWidget* parent) : QListWidget(parent)
{
    elideNames(*this);
    setItemDelegate(new WithinViewDelegate(this));
    setResizeMode(QListView::Adjust);   // names are laid out again to the new width
}

QSize NameList::sizeHint() const
{
    // Of a long list, the names with the most characters are measured: laying out thousands of
    // names at every layout pass would slow the screen.
    std::vector<std::pair<qsizetype, int>> lengths;   // characters, row
    lengths.reserve(size_t(count()));
    for (int row = 0; row < count(); ++row) lengths.emplace_back(item(row)->text().size(), row);
    const auto measured = lengths.begin() + std::min<qsizetype>(kLongestMeasured, qsizetype(lengths.size()));
    std::partial_sort(lengths.begin(), measured, lengths.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyledItemDelegate measure;
    int widest = 0;
    for (auto it = lengths.begin(); it != measured; ++it)
        widest = std::max(widest, measure.sizeHint(option, model()->index(it->second, 0)).width());
    return namesWide(*this, QListWidget::sizeHint(), widest);
}

NameTree::NameTree(QWidget* parent) : QTreeWidget(parent)
{
    elideNames(*this);
    setItemDelegate(new WholeNameTip(this));
    header()->setStretchLastSection(true);
}

QSize NameTree::sizeHint() const
{
    // Column 0's width as the tree measures it: each name on show with its indentation.
    return namesWide(*this, QTreeWidget::sizeHint(), QTreeWidget::sizeHintForColumn(0));
}

QSize NameTree::minimumSizeHint() const
{
    // Squeezed beside other trees, a tree keeps what its names need up to an ordinary name's width,
    // so trees share the room by what they hold.
    const int ordinary = namesWide(*this, {}, fontMetrics().averageCharWidth() * kOrdinaryNameChars).width();
    return {std::min(sizeHint().width(), ordinary), QTreeWidget::minimumSizeHint().height()};
}

NameCombo::NameCombo(QWidget* parent) : QComboBox(parent)
{
    // The least width is that of an ordinary name; the whole name shows in the pop-up and on hover.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kLeastNameChars);
}

QSize NameCombo::sizeHint() const
{
    QStyleOptionComboBox option;
    QComboBox::initStyleOption(&option);
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = std::max(widest, fontMetrics().boundingRect(itemText(i)).width());
    if (!iconSize().isEmpty()) widest += iconSize().width() + 4;
    const QSize least = QComboBox::sizeHint();
    const QSize wide = style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, fontMetrics().height()), this);
    return {std::max(least.width(), wide.width()), least.height()};
}

void NameCombo::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    if (isEditable()) return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, option, QStyle::SC_ComboBoxEditField, this);
    int room = field.width() - 2;   // the label is drawn a pixel in from each side
    if (!option->currentIcon.isNull()) room -= option->iconSize.width() + 4;
    option->currentText = fontMetrics().elidedText(option->currentText, Qt::ElideMiddle, std::max(room, 0));
}

bool NameCombo::shortened() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return option.currentText != currentText();
}

bool NameCombo::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && shortened()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), currentText(), this, rect());
        return true;
    }
    return QComboBox::event(event);
}

namespace {

// Gives the names their asked width whenever it or the splitter's own changes, until the user
// sets the share by dragging the handle.
class NamesSplitter : public QSplitter {
public:
    explicit NamesSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
    {
        connect(this, &QSplitter::splitterMoved, this, [this] { userShare_ = true; });
    }

protected:
    bool event(QEvent* event) override
    {
        const bool done = QSplitter::event(event);
        if (event->type() == QEvent::LayoutRequest) shareByNames();
        return done;
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QSplitter::resizeEvent(event);
        shareByNames();
    }

private:
    void shareByNames()
    {
        if (userShare_ || count() != 2) return;
        const int room = width() - handleWidth();
        const int rest = widget(1)->minimumSizeHint().expandedTo(widget(1)->minimumSize()).width();
        const int names = std::max(std::min(widget(0)->sizeHint().width(), room - rest),
                                   widget(0)->minimumSizeHint().width());
        if (sizes().value(0) != names) setSizes({names, room - names});
    }

    bool userShare_ = false;
};

} // namespace

QSplitter* namesBeside(QWidget* names, QWidget* rest, QWidget* parent)
{
    auto* splitter = new NamesSplitter(parent);
    splitter->setObjectName(QStringLiteral("splNames"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(names);
    splitter->addWidget(rest);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    return splitter;
}

QSplitter* namesBeside(QLayout* names, QLayout* rest, QWidget* parent)
{
    const auto pane = [parent](QLayout* layout) {
        auto* widget = new QWidget(parent);
        widget->setLayout(layout);
        layout->setContentsMargins(0, 0, 0, 0);
        return widget;
    };
    return namesBeside(pane(names), pane(rest), parent);
}

} // namespace tavrin
