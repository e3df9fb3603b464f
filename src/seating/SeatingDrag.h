#pragma once
#include <QString>
#include <memory>

namespace tavrin {

class CGuest;
class SeatingBoard;
struct TreeNode;

// The seating trees' manual drag: which node was pressed, whether a drag runs, and what a
// drop does to the plan and the trees. Trees are 0 (unseated) and 1 (seated); nodes are
// named by key, an empty key being empty space.
class SeatingDrag {
public:
    explicit SeatingDrag(SeatingBoard& board) : board_(board) {}

    // Any button: remembers and selects the node under the pointer.
    void press(int tree, const QString& key);
    // A movement with `leftButtonOnly` starts a drag from a guest, a household or a taken
    // seat; answers whether a drag now runs.
    bool move(int tree, bool leftButtonOnly);
    // While dragging: the drop highlight of that tree follows the pointer.
    void over(int tree, const QString& key);
    // Applies the drop on the tree's drop highlight.
    void drop(int tree);
    // A click on a table or seat of the seated tree makes its table's grid row current.
    void nodeClick(int tree, const QString& key);

    bool dragging() const { return dragging_; }
    TreeNode* dragNode() const;
    // Forgets the drag's source when the plan it points into goes.
    void reset();

private:
    bool isSeatTaken(TreeNode* seatNode) const;
    TreeNode* firstFreeSeat(TreeNode* tableNode) const;
    std::shared_ptr<class Seat> seatOf(TreeNode* seatNode) const;
    void unseat(TreeNode* source);
    void moveOrExchange(TreeNode* source, TreeNode* target);
    void placeGuest(TreeNode* source, TreeNode* target);
    void placeHousehold(TreeNode* source, TreeNode* target);
    void finish();
    void refuse(const QString& message);

    SeatingBoard& board_;
    // The pressed node, by key: a node may go while it is remembered.
    QString dragKey_;
    int dragNodeTree_ = 0;
    bool dragging_ = false;
    int dragSourceTree_ = 0;
    std::shared_ptr<CGuest> dragGuest_;
};

} // namespace tavrin
