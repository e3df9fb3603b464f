#pragma once
#include "KeyedTree.h"

#include <QHash>
#include <memory>

class QPoint;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavrin {

// Shows a KeyedTree in a QTreeWidget and keeps it in step, node by node.
class TreeMirror : public KeyedTree::Listener {
public:
    TreeMirror(KeyedTree& tree, QTreeWidget* widget);
    ~TreeMirror() override;

    // The key of the node at a viewport point; empty over empty space.
    QString keyAt(const QPoint& viewportPos) const;
    QTreeWidgetItem* item(const QString& key) const;

    void cleared() override;
    void added(TreeNode* node) override;
    void removing(TreeNode* node) override;
    void changed(TreeNode* node) override;
    void reordered(TreeNode* parent) override;
    void madeVisible(TreeNode* node) override;
    void selected(TreeNode* node) override;
    void highlighted(TreeNode* before, TreeNode* now) override;

private:
    void forget(TreeNode* node);
    void paint(TreeNode* node, bool dropTarget);

    KeyedTree& tree_;
    QTreeWidget* widget_;
    QHash<TreeNode*, QTreeWidgetItem*> items_;
    QString pendingScroll_;
    bool scrollQueued_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);   // for the queued scroll
};

} // namespace tavrin
