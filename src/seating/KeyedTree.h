#pragma once
#include <QHash>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tavrin {

// Node images of the seating trees.
enum class NodeImage { None = 0, Household = 1, Table = 2, Seat = 3, Guest = 4 };

struct TreeNode {
    QString key;
    QString text;
    NodeImage image = NodeImage::None;
    bool bold = false;
    bool expanded = false;
    bool sorted = false;   // children kept in alphabetical order of their texts
    TreeNode* parent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> children;

    TreeNode* firstChild() const { return children.empty() ? nullptr : children.front().get(); }
    int indexInParent() const;
};

struct TreeError : std::runtime_error {
    enum Kind { KeyNotUnique, ElementNotFound };
    Kind kind;
    TreeError(Kind k, const char* text) : std::runtime_error(text), kind(k) {}
};

// A tree of keyed nodes, the model behind each seating tree. Keys are unique within the tree.
// A view follows it through the listener.
class KeyedTree {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void cleared() = 0;
        virtual void added(TreeNode* node) = 0;          // at node->indexInParent()
        virtual void removing(TreeNode* node) = 0;       // with its descendants
        virtual void changed(TreeNode* node) = 0;        // text or bold
        virtual void reordered(TreeNode* parent) = 0;    // children sorted again
        virtual void madeVisible(TreeNode* node) = 0;
        virtual void selected(TreeNode* node) = 0;
        virtual void highlighted(TreeNode* before, TreeNode* now) = 0;
    };

    void setListener(Listener* l) { listener_ = l; }

    void clear();
    TreeNode* addRoot(const QString& key, const QString& text);
    // Adds the node as the last child, or at its sorted place under a sorted parent.
    // Throws TreeError when the key is taken or the parent is missing.
    TreeNode* addChild(const QString& parentKey, const QString& key, const QString& text, NodeImage image);
    // Removes the node and its descendants; throws when there is none.
    void remove(const QString& key);

    TreeNode* node(const QString& key) const { return nodes_.value(key); }
    TreeNode* root() const { return roots_.empty() ? nullptr : roots_.front().get(); }

    void setText(TreeNode* node, const QString& text);
    void setBold(TreeNode* node, bool bold);
    void setSorted(TreeNode* node, bool sorted);
    // Expands the ancestors and shows the node.
    void makeVisible(TreeNode* node);

    TreeNode* selectedNode() const { return selected_; }
    void select(TreeNode* node);
    TreeNode* dropHighlight() const { return highlight_; }
    void setDropHighlight(TreeNode* node);

    // Every node, parents before their children, siblings in order.
    template <typename F> void forEach(F f) const
    {
        for (const auto& r : roots_) visit(r.get(), f);
    }

private:
    template <typename F> static void visit(TreeNode* n, F& f)
    {
        f(n);
        for (const auto& c : n->children) visit(c.get(), f);
    }
    void forget(TreeNode* node);
    static void sortChildren(TreeNode* parent);

    std::vector<std::unique_ptr<TreeNode>> roots_;
    QHash<QString, TreeNode*> nodes_;
    TreeNode* selected_ = nullptr;
    TreeNode* highlight_ = nullptr;
    Listener* listener_ = nullptr;
};

} // namespace tavrin
