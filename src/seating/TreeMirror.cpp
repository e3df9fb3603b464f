/*
 * Keeps a tree widget in step with a KeyedTree: the tree calls the mirror as its listener, and the
 * mirror edits the items concerned. A hash leads from node to item, and the key stored in each
 * item leads back to its node. Expansion also flows the other way, from the widget's signals into
 * the node's flag, so handlers that expand items themselves block those signals first.
 */
#include "TreeMirror.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

namespace tavrin {

namespace {

constexpr int kKeyRole = Qt::UserRole;

QIcon loadIcon(NodeImage image)
{
    QStyle* style = QApplication::style();
    switch (image) {
    case NodeImage::Household: return style->standardIcon(QStyle::SP_DirHomeIcon);
    case NodeImage::Table: return style->standardIcon(QStyle::SP_DirIcon);
    case NodeImage::Seat: return style->standardIcon(QStyle::SP_FileIcon);
    case NodeImage::Guest: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case NodeImage::None: break;
    }
    return {};
}

// Made once: reading an icon's pictures costs more than the node it goes on.
const QIcon& imageIcon(NodeImage image)
{
    // The image's numeric value is the index, so this order must follow the enum's.
    static const QIcon icons[] = {QIcon(), loadIcon(NodeImage::Household), loadIcon(NodeImage::Table),
                                  loadIcon(NodeImage::Seat), loadIcon(NodeImage::Guest)};
    return icons[int(image)];
}

} // namespace

TreeMirror::TreeMirror(KeyedTree& tree, QTreeWidget* widget) : tree_(tree), widget_(widget)
{
    tree_.setListener(this);
    QObject::connect(widget_, &QTreeWidget::itemExpanded, widget_, [this](QTreeWidgetItem* item) {
        if (TreeNode* n = tree_.node(item->data(0, kKeyRole).toString())) n->expanded = true;
    });
    QObject::connect(widget_, &QTreeWidget::itemCollapsed, widget_, [this](QTreeWidgetItem* item) {
        if (TreeNode* n = tree_.node(item->data(0, kKeyRole).toString())) n->expanded = false;
    });
}

// The tree is only referenced and may live on, so it must not keep a pointer to this listener.
TreeMirror::~TreeMirror() { tree_.setListener(nullptr); }

QString TreeMirror::keyAt(const QPoint& viewportPos) const
{
    const QTreeWidgetItem* item = widget_->itemAt(viewportPos);
    return item ? item->data(0, kKeyRole).toString() : QString();
}

// A key without a node gives null.
QTreeWidgetItem* TreeMirror::item(const QString& key) const { return items_.value(tree_.node(key)); }

void TreeMirror::cleared()
{
    items_.clear();
    widget_->clear();
}

void TreeMirror::added(TreeNode* node)
{
    auto* item = new QTreeWidgetItem;
    item->setData(0, kKeyRole, node->key);
    item->setText(0, node->text);
    item->setIcon(0, imageIcon(node->image));
    items_.insert(node, item);
    // A node whose parent has no item, such as a root, goes to the top level.
    if (QTreeWidgetItem* parent = items_.value(node->parent)) parent->insertChild(node->indexInParent(), item);
    else widget_->addTopLevelItem(item);
    paint(node, false);
}

// Drops the whole subtree from the hash, since deleting an item also deletes its child items.
void TreeMirror::forget(TreeNode* node)
{
    for (const auto& c : node->children) forget(c.get());
    items_.remove(node);
}

void TreeMirror::removing(TreeNode* node)
{
    QTreeWidgetItem* item = items_.value(node);
    // Must run while the node's children can still be walked.
    forget(node);
    delete item;
}

void TreeMirror::changed(TreeNode* node)
{
    if (QTreeWidgetItem* item = items_.value(node)) {
        item->setText(0, node->text);
        // Repainting resets the background, so a node that is the drop target has to be painted as
        // one again.
        paint(node, tree_.dropHighlight() == node);
    }
}

void TreeMirror::reordered(TreeNode* parent)
{
    QTreeWidgetItem* parentItem = items_.value(parent);
    if (!parentItem) return;
    // Keeps the expansion calls below from writing back into the nodes' flags.
    const QSignalBlocker quiet(widget_);
    const QList<QTreeWidgetItem*> taken = parentItem->takeChildren();
    Q_UNUSED(taken);   // the same items, put back in the tree's order
    for (const auto& child : parent->children) {
        QTreeWidgetItem* item = items_.value(child.get());
        parentItem->addChild(item);
        // A taken item loses its open state, and it can be expanded only once it is back in the
        // widget.
        item->setExpanded(child->expanded);
    }
    parentItem->setExpanded(true);
}

void TreeMirror::madeVisible(TreeNode* node)
{
    const QSignalBlocker quiet(widget_);
    for (TreeNode* p = node->parent; p; p = p->parent)
        if (QTreeWidgetItem* item = items_.value(p)) item->setExpanded(true);
    // Scrolling lays the whole tree out: a load shows many nodes, so only the last one
    // asked for is scrolled to, once the events of the moment are done.
    pendingScroll_ = node->key;
    if (scrollQueued_) return;
    scrollQueued_ = true;
    // The widget may outlive the mirror, so the weak pointer is tested before any member is
    // touched.
    QMetaObject::invokeMethod(widget_, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        scrollQueued_ = false;
        if (QTreeWidgetItem* item = this->item(pendingScroll_)) widget_->scrollToItem(item);
    }, Qt::QueuedConnection);
}

void TreeMirror::selected(TreeNode* node)
{
    const QSignalBlocker quiet(widget_);
    // A null node has no item, which leaves nothing current.
    widget_->setCurrentItem(items_.value(node));
}

void TreeMirror::highlighted(TreeNode* before, TreeNode* now)
{
    // The old target is cleared first, so a node passed as both ends up highlighted.
    if (before) paint(before, false);
    if (now) paint(now, true);
}

void TreeMirror::paint(TreeNode* node, bool dropTarget)
{
    QTreeWidgetItem* item = items_.value(node);
    if (!item) return;
    QFont font = widget_->font();
    font.setBold(node->bold);
    item->setFont(0, font);
    const QPalette& palette = widget_->palette();
    // An empty brush hands the colour back to the widget's own style.
    item->setBackground(0, dropTarget ? palette.highlight() : QBrush());
    item->setForeground(0, dropTarget ? palette.highlightedText() : QBrush());
}

} // namespace tavrin
