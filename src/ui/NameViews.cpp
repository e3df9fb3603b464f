#include "NameViews.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLayout>
#include <QStyleOptionComboBox>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QResizeEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <functional>
#include <vector>

namespace tavrin {

namespace {

constexpr qsizetype kLongestMeasured = 100;

// A name of up to this many characters is ordinary (a couple with double-barrelled names and a
// date): a view asks for the room of its widest ordinary name, and shortens a longer one.
constexpr qsizetype kOrdinaryNameChars = 50;

// Where a name shortened in its middle would read the same as another name of its view, the names
// differ in the part left out: this many characters before the first difference are kept with it,
// so that the word it falls in reads.
constexpr qsizetype kLeadIntoDifference = 12;

// A start shortened to fewer characters than this tells no names apart: in so little room no
// look-alike is looked for.
constexpr qsizetype kLeastTellingStart = 3;

// A name is measured by this many characters at its start where they are already wider than its view.
constexpr qsizetype kLongestLaidOut = 1000;

// The rooms whose readings a view remembers: a row's indentation and a bold row give a few.
constexpr qsizetype kRoomsRemembered = 8;

bool breaksWords(QChar c) { return c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char(','); }

// A name cut to the room shown keeps its start and its end, where names sharing a first part
// differ (an occasion's date, a partner's name), and where two names would still read the same,
// the place they differ; hovering over it shows it whole. A label before the name (a seat's
// number) is kept whole and tells no names apart.
class WholeNameTip : public QStyledItemDelegate {
public:
    explicit WholeNameTip(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view)
    {
        QAbstractItemModel* model = view->model();
        const auto stale = [this] { forgetNames(); };
        connect(model, &QAbstractItemModel::rowsInserted, this, stale);
        connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
        connect(model, &QAbstractItemModel::dataChanged, this, stale);
        connect(model, &QAbstractItemModel::modelReset, this, stale);
        connect(model, &QAbstractItemModel::layoutChanged, this, stale);
    }

    void setLabel(const QRegularExpression& label)
    {
        label_ = label;
        forgetNames();
    }

    // How many characters of `text` are its label.
    qsizetype labelLength(const QString& text) const
    {
        if (label_.pattern().isEmpty()) return 0;
        const QRegularExpressionMatch found =
            label_.match(text, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        return found.hasMatch() ? found.capturedLength() : 0;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The room a name asks for is that of the whole name. A name far longer than the view is
        // wide is measured by its start, where that is already wider: laying all of it out only to
        // learn that it does not fit would hold up a list of thousands.
        const Measuring was = measuring_;
        measuring_ = Measuring::Start;
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (size.width() <= view_->viewport()->width() && index.data(Qt::DisplayRole).toString().size() > kLongestLaidOut) {
            measuring_ = Measuring::Whole;
            size = QStyledItemDelegate::sizeHint(option, index);
        }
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
        if (measuring_ == Measuring::Start && option->text.size() > kLongestLaidOut) {
            option->text.truncate(kLongestLaidOut);
            if (option->text.back().isHighSurrogate()) option->text.chop(1);
        }
        if (measuring_ == Measuring::No) shortenApart(option, index);
    }

private:
    // The names of a column that read alike at one room and font: each shortened reading with the
    // names reading so, worked out once, the first time a row shows that reading.
    using Readings = QHash<QString, QStringList>;

    // The name as shown in the room its row gives it: shortened in the middle, or where that
    // leaves it reading as another name of the view, shortened around the place they differ.
    void shortenApart(QStyleOptionViewItem* option, const QModelIndex& index) const
    {
        const QString text = option->text;
        if (text.isEmpty() || !option->rect.isValid()) return;
        const QWidget* widget = option->widget ? option->widget : view_;
        QStyleOptionViewItem probe = *option;
        probe.rect.setRight(std::min(probe.rect.right(), view_->viewport()->rect().right()));
        const int margin = widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QFontMetrics& fm = option->fontMetrics;
        const qsizetype labelled = labelLength(text);
        const QString label = text.left(labelled), whole = text.mid(labelled);
        const int room = widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &probe, widget).width() - 2 * margin -
                         fm.horizontalAdvance(label);
        if (room <= 0 || whole.isEmpty()) return;
        const QString middle = fm.elidedText(whole, Qt::ElideMiddle, room);
        const qsizetype gap = middle.indexOf(QChar(0x2026));
        if (middle == whole || gap < 0) return;
        option->text = label + middle;
        if (gap < kLeastTellingStart) return;
        const qsizetype differ = firstDifference(whole, middle, room, *option, index.column());
        if (differ <= 0) return;   // the middle shortening tells the name apart
        qsizetype from = differ;
        while (from > 0 && differ - from < kLeadIntoDifference && !breaksWords(whole.at(from - 1))) --from;
        const QString rest = whole.mid(from);
        const int restWide = fm.horizontalAdvance(rest);
        const int leastHead = fm.horizontalAdvance(whole.left(3) + QChar(0x2026));
        if (restWide + leastHead <= room) {
            option->text = label + fm.elidedText(whole.left(from), Qt::ElideRight, room - restWide) + rest;
            return;
        }
        const QString start = fm.elidedText(whole.left(from), Qt::ElideRight, room / 3);
        option->text = label + start + fm.elidedText(rest, Qt::ElideRight, room - fm.horizontalAdvance(start));
    }

    // The first place `whole` differs from another name of the column that reads as `middle` in
    // `room`, or -1 where none does. Only names sharing the reading's start and end can read so.
    qsizetype firstDifference(const QString& whole, const QString& middle, int room, const QStyleOptionViewItem& option,
                              int column) const
    {
        auto& byRoom = readings_[column];
        const std::pair<int, QString> at{room, option.font.key()};
        if (byRoom.size() >= kRoomsRemembered && !byRoom.contains(at)) byRoom.clear();   // the user is sizing the view
        Readings& readings = byRoom[at];
        auto alike = readings.find(middle);
        if (alike == readings.end()) {
            const qsizetype gap = middle.indexOf(QChar(0x2026));
            const QString head = middle.left(gap), tail = middle.mid(gap + 1);
            const QStringList& names = namesOf(column);
            QStringList reading;
            for (auto it = std::lower_bound(names.cbegin(), names.cend(), head); it != names.cend() && it->startsWith(head); ++it)
                if (it->endsWith(tail) && option.fontMetrics.elidedText(*it, Qt::ElideMiddle, room) == middle) reading.append(*it);
            alike = readings.insert(middle, reading);
        }
        qsizetype differ = -1;
        for (const QString& other : std::as_const(*alike)) {
            if (other == whole) continue;
            qsizetype same = 0;
            while (same < whole.size() && same < other.size() && whole.at(same) == other.at(same)) ++same;
            if (differ < 0 || same < differ) differ = same;
        }
        return differ;
    }

    // Every name of the view's column, its label aside, sorted, to find the names that share a start.
    const QStringList& namesOf(int column) const
    {
        auto found = names_.find(column);
        if (found != names_.end()) return *found;
        QStringList names;
        const QAbstractItemModel* model = view_->model();
        const std::function<void(const QModelIndex&)> gather = [&](const QModelIndex& parent) {
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QString text = model->index(row, column, parent).data(Qt::DisplayRole).toString();
                names.append(text.mid(labelLength(text)));
                const QModelIndex first = model->index(row, 0, parent);
                if (model->hasChildren(first)) gather(first);
            }
        };
        gather(view_->rootIndex());
        std::sort(names.begin(), names.end());
        return *names_.insert(column, names);
    }

    void forgetNames()
    {
        names_.clear();
        readings_.clear();
    }

    QAbstractItemView* view_;
    QRegularExpression label_;
    enum class Measuring { No, Start, Whole };
    mutable Measuring measuring_ = Measuring::No;
    mutable QHash<int, QStringList> names_;
    mutable QHash<int, QHash<std::pair<int, QString>, Readings>> readings_;   // by column, then room and font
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

// The width of the widest of `count` names whose length in characters (`chars`) is ordinary, as
// `wide` measures it; 0 when none is. Of a long list, the ordinary names with the most characters
// are measured: laying out thousands of names at every layout pass would slow the screen.
int widestOrdinary(int count, const std::function<qsizetype(int)>& chars, const std::function<int(int)>& wide)
{
    std::vector<std::pair<qsizetype, int>> lengths;   // characters, name
    lengths.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        if (const qsizetype n = chars(i); n <= kOrdinaryNameChars) lengths.emplace_back(n, i);
    const auto measured = lengths.begin() + std::min<qsizetype>(kLongestMeasured, qsizetype(lengths.size()));
    std::partial_sort(lengths.begin(), measured, lengths.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int widest = 0;
    for (auto it = lengths.begin(); it != measured; ++it) widest = std::max(widest, wide(it->second));
    return widest;
}

// The room of an ordinary name, for a view that holds none.
int ordinaryWide(const QWidget& view) { return view.fontMetrics().averageCharWidth() * int(kOrdinaryNameChars); }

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
    // The names' width is measured again when the list is filled, not when an entry's text
    // follows what the user types beside it: the fields beside the list stay put.
    const auto measureAgain = [this] { names_ = -1; };
    connect(model(), &QAbstractItemModel::rowsInserted, this, measureAgain);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, measureAgain);
    connect(model(), &QAbstractItemModel::modelReset, this, measureAgain);
}

// The list's model outlives this part of it and empties itself as it goes.
NameList::~NameList()
{
    model()->disconnect(this);
}

QSize NameList::sizeHint() const
{
    if (names_ < 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QStyledItemDelegate measure;
        const int widest = widestOrdinary(
            count(), [this](int row) { return item(row)->text().size(); },
            [&](int row) { return measure.sizeHint(option, model()->index(row, 0)).width(); });
        names_ = widest > 0 ? widest : ordinaryWide(*this);
    }
    return namesWide(*this, QListWidget::sizeHint(), names_);
}

void NameList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) names_ = -1;
    QListWidget::changeEvent(event);
}

NameTree::NameTree(QWidget* parent) : QTreeWidget(parent)
{
    elideNames(*this);
    setItemDelegate(new WholeNameTip(this));
    header()->setStretchLastSection(true);
}

void NameTree::setNameLabel(const QRegularExpression& label)
{
    static_cast<WholeNameTip*>(itemDelegate())->setLabel(label);
    viewport()->update();
}

QList<QTreeWidgetItem*> NameTree::everyItem() const
{
    QList<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(const_cast<NameTree*>(this)); *it; ++it) items.append(*it);
    return items;
}

int NameTree::widestOrdinaryName() const
{
    const auto* tip = static_cast<const WholeNameTip*>(itemDelegate());
    const QList<QTreeWidgetItem*> items = everyItem();
    const auto name = [&](int i) {
        const QString text = items.at(i)->text(0);
        return text.mid(tip->labelLength(text));
    };
    return widestOrdinary(
        int(items.size()), [&](int i) { return name(i).size(); }, [&](int i) { return fontMetrics().horizontalAdvance(name(i)); });
}

int NameTree::widthFor(int names) const
{
    // The deepest node's icon, label and margins, measured without its name so that the width
    // stays put as names come and go.
    const auto* tip = static_cast<const WholeNameTip*>(itemDelegate());
    const QTreeWidgetItem* deepest = nullptr;
    int depth = -1;
    for (const QTreeWidgetItem* item : everyItem()) {
        int levels = rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent()) ++levels;
        if (levels > depth) {
            deepest = item;
            depth = levels;
        }
    }
    int beside = 0;
    if (deepest) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.text = deepest->text(0).left(tip->labelLength(deepest->text(0)));
        option.icon = deepest->icon(0);
        if (!option.icon.isNull()) option.features |= QStyleOptionViewItem::HasDecoration;
        beside = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width() + indentation() * depth;
    }
    const QScrollBar* bar = verticalScrollBar();
    return names + beside + 2 * frameWidth() + (bar->maximum() > bar->minimum() ? bar->sizeHint().width() : 0);
}

QSize NameTree::sizeHint() const
{
    // Each ordinary name with its label, icon and indentation.
    const auto* tip = static_cast<const WholeNameTip*>(itemDelegate());
    const QList<QTreeWidgetItem*> items = everyItem();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyledItemDelegate measure;
    const auto depth = [](const QTreeWidgetItem* item) {
        int levels = 0;
        for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent()) ++levels;
        return levels;
    };
    const int widest = widestOrdinary(
        int(items.size()),
        [&](int i) {
            const QString text = items.at(i)->text(0);
            return text.size() - tip->labelLength(text);
        },
        [&](int i) {
            const QModelIndex index = indexFromItem(items.at(i));
            return measure.sizeHint(option, index).width() + indentation() * (depth(items.at(i)) + (rootIsDecorated() ? 1 : 0));
        });
    return namesWide(*this, QTreeWidget::sizeHint(), widest > 0 ? widest : ordinaryWide(*this));
}

QSize NameTree::minimumSizeHint() const
{
    // Squeezed beside other trees, a tree keeps what its names need up to a short name's width,
    // so trees share the room by what they hold.
    const int least = namesWide(*this, {}, fontMetrics().averageCharWidth() * kSqueezedNameChars).width();
    return {std::min(sizeHint().width(), least), QTreeWidget::minimumSizeHint().height()};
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

namespace {

// Of the pages of tabs beside the names, only the page on show holds its least width: a page
// behind it leaves the names the room the screen has.
void holdRoomWhileShown(QTabWidget& tabs)
{
    QList<std::pair<QPointer<QWidget>, QSizePolicy::Policy>> own;   // each page and its own policy
    for (int i = 0; i < tabs.count(); ++i) own.append({tabs.widget(i), tabs.widget(i)->sizePolicy().horizontalPolicy()});
    const auto hold = [&tabs, own] {
        for (const auto& [page, policy] : own) {
            if (!page) continue;
            QSizePolicy held = page->sizePolicy();
            held.setHorizontalPolicy(page == tabs.currentWidget() ? policy : QSizePolicy::Ignored);
            page->setSizePolicy(held);
        }
    };
    hold();
    QObject::connect(&tabs, &QTabWidget::currentChanged, &tabs, hold);
}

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
    if (auto* tabs = qobject_cast<QTabWidget*>(rest)) holdRoomWhileShown(*tabs);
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
