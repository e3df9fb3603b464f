/*
 * Edits a tree whose parents own their children, with a hash of plain pointers to find a node by
 * its key. The listener hears of additions and text changes once they are made, but of a removal
 * while the node is still there. The selection and the drop highlight also point into the tree, so
 * forget() clears them before their nodes are freed.
 */
#include "KeyedTree.h"
#include "NameOrder.h"

#include <algorithm>

namespace tavrin {

namespace {

// A sorted node's children in name order: "Table 2" before "Table 10".
bool textBefore(const QString& a, const QString& b) { return nameBefore(a, b); }

} // namespace

int TreeNode::indexInParent() const
{
    if (!parent) return 0;
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this) return int(i);
    return -1;
}

void KeyedTree::clear()
{
    roots_.clear();
    nodes_.clear();
    selected_ = highlight_ = nullptr;
    // Told last, when the tree itself holds no pointer to a freed node.
    if (listener_) listener_->cleared();
}

TreeNode* KeyedTree::addRoot(const QString& key, const QString& text)
{
    if (nodes_.contains(key)) throw TreeError(TreeError::KeyNotUnique, "Key is not unique in collection");
    auto node = std::make_unique<TreeNode>();
    node->key = key;
    node->text = text;
    TreeNode* raw = node.get();
    roots_.push_back(std::move(node));
    nodes_.insert(key, raw);
    if (listener_) listener_->added(raw);
    return raw;
}

TreeNode* KeyedTree::addChild(const QString& parentKey, const QString& key, const QString& text, NodeImage image)
{
    TreeNode* parent = node(parentKey);
    if (!parent) throw TreeError(TreeError::ElementNotFound, "Element not found");
    if (nodes_.contains(key)) throw TreeError(TreeError::KeyNotUnique, "Key is not unique in collection");
    // From here on the local node hides the method node(), so the parent and the key are looked up
    // first.
    auto node = std::make_unique<TreeNode>();
    node->key = key;
    node->text = text;
    node->image = image;
    node->parent = parent;
    // Taken before the move below, which leaves node empty.
    TreeNode* raw = node.get();
    auto at = parent->children.end();
    // The search needs children already in order. With "Table 1" and "Table 10" present, "Table 2"
    // goes between them; a text equal to an existing one goes after it.
    if (parent->sorted)
        at = std::upper_bound(parent->children.begin(), parent->children.end(), text,
                              [](const QString& t, const std::unique_ptr<TreeNode>& c) { return textBefore(t, c->text); });
    parent->children.insert(at, std::move(node));
    nodes_.insert(key, raw);
    if (listener_) listener_->added(raw);
    return raw;
}

void KeyedTree::remove(const QString& key)
{
    TreeNode* n = node(key);
    if (!n) throw TreeError(TreeError::ElementNotFound, "Element not found");
    if (listener_) listener_->removing(n);
    // Must come before the erase, which frees the node and its whole subtree while the hash would
    // still point at them.
    forget(n);
    auto& siblings = n->parent ? n->parent->children : roots_;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(), [n](const auto& c) { return c.get() == n; }));
}

void KeyedTree::forget(TreeNode* n)
{
    for (const auto& c : n->children) forget(c.get());
    nodes_.remove(n->key);
    if (selected_ == n) selected_ = nullptr;
    if (highlight_ == n) highlight_ = nullptr;
}

void KeyedTree::setText(TreeNode* n, const QString& text)
{
    if (n->text == text) return;
    n->text = text;
    // The view hears of the new text while the node is at its old index; the move follows as
    // reordered().
    if (listener_) listener_->changed(n);
    if (n->parent && n->parent->sorted) {
        sortChildren(n->parent);
        if (listener_) listener_->reordered(n->parent);
    }
}

void KeyedTree::setBold(TreeNode* n, bool bold)
{
    if (n->bold == bold) return;
    n->bold = bold;
    if (listener_) listener_->changed(n);
}

void KeyedTree::setSorted(TreeNode* n, bool sorted)
{
    // Turning sorting off keeps the present order; children added later simply go to the end.
    n->sorted = sorted;
    if (!sorted) return;
    sortChildren(n);
    if (listener_) listener_->reordered(n);
}

void KeyedTree::sortChildren(TreeNode* parent)
{
    // Stable, so children with equal texts keep their order among themselves.
    std::stable_sort(parent->children.begin(), parent->children.end(),
                     [](const auto& a, const auto& b) { return textBefore(a->text, b->text); });
}

void KeyedTree::makeVisible(TreeNode* n)
{
    // Only the ancestors are expanded; the node's own state stays as it is.
    for (TreeNode* p = n->parent; p; p = p->parent) p->expanded = true;
    if (listener_) listener_->madeVisible(n);
}

void KeyedTree::select(TreeNode* n)
{
    selected_ = n;
    if (listener_) listener_->selected(n);
}

void KeyedTree::setDropHighlight(TreeNode* n)
{
    TreeNode* before = highlight_;
    highlight_ = n;
    // No call when the highlight stays on the same node; either argument is null when there was or
    // is none.
    if (listener_ && before != n) listener_->highlighted(before, n);
}

} // namespace tavrin
