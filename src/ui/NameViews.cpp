#include "NameViews.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QResizeEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <vector>

namespace tavrin {

namespace {

constexpr qsizetype kLongestMeasured = 100;

// A name cut to the room shown keeps its start and its end, where names sharing a first part
// differ (an occasion's date, a partner's name); hovering over it shows it whole.
class WholeNameTip : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QRect shown = option.rect.intersected(view->viewport()->rect());
        if (QStyledItemDelegate::sizeHint(option, index).width() <= shown.width()) {
            QToolTip::hideText();
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        }
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(), shown);
        return true;
    }
};

// Lays each name out no wider than the list shows, so the view draws it shortened.
class WithinViewDelegate : public WholeNameTip {
public:
    explicit WithinViewDelegate(QAbstractItemView* view) : WholeNameTip(view), view_(view) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::min(size.width(), view_->viewport()->width()));
        return size;
    }

private:
    QAbstractItemView* view_;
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

} // namespace tavrin
