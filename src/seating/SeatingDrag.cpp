/*
 * Turns presses, movements and drops on the two trees into seating changes, updating plan and tree
 * nodes together. A gesture runs press(), move(), over(), drop(): a node key is remembered, the
 * node is checked and its guest looked up, a highlight follows the pointer, and the drop takes
 * that highlight as its target. A change of place has to reach the guest's table and seat, the
 * seat's guest id and the node captions, or they disagree. Completed changes end in finish(),
 * which clears the drag and has the board refresh.
 */
#include "SeatingDrag.h"

#include "BusyCursor.h"
#include "Prompt.h"
#include "SeatingBoard.h"

namespace tavrin {

namespace {

// In the seated tree a key of five characters or fewer is the root or a table.
bool isSeatNode(const TreeNode* n) { return n->key.size() > 5; }
bool isHousehold(const TreeNode* n) { return n->key.startsWith(QLatin1String("GRP")); }

} // namespace

TreeNode* SeatingDrag::dragNode() const
{
    return dragKey_.isEmpty() ? nullptr : board_.tree(dragNodeTree_).node(dragKey_);
}

void SeatingDrag::reset()
{
    dragKey_.clear();
    dragGuest_.reset();
    dragging_ = false;
}

void SeatingDrag::press(int tree, const QString& key)
{
    TreeNode* n = key.isEmpty() ? nullptr : board_.tree(tree).node(key);
    // An empty or unknown key clears the remembered one, so a press on empty space cannot drag the
    // node of an earlier press.
    dragKey_ = n ? key : QString();
    dragNodeTree_ = tree;
    if (n) board_.tree(tree).select(n);
}

bool SeatingDrag::move(int tree, bool leftButtonOnly)
{
    TreeNode* n = dragNode();
    if (!n || !leftButtonOnly || !board_.plan()) return false;
    // The root never drags, and in the seated tree only a taken seat does. Clearing the key makes
    // later movements answer false at once, until the next press.
    const bool noDrag = n->key == rootKey() || (dragNodeTree_ == 1 && (!isSeatNode(n) || !isSeatTaken(n)));
    if (noDrag) {
        dragKey_.clear();
        dragging_ = false;
        return false;
    }
    // A seat's key names its table and place, not its guest, so the guest comes from the seat's
    // GuestID. The seat is known to exist here, as isSeatTaken() answers false for a missing one.
    if (dragNodeTree_ == 1) dragGuest_ = board_.plan()->guests().Item(guestKey(seatOf(n)->GuestID()));
    else if (!isHousehold(n)) dragGuest_ = board_.plan()->guests().Item(n->key);
    dragging_ = true;
    dragSourceTree_ = tree;
    return true;
}

void SeatingDrag::over(int tree, const QString& key)
{
    if (!dragging_) return;
    KeyedTree& t = board_.tree(tree);
    t.setDropHighlight(key.isEmpty() ? nullptr : t.node(key));
}

std::shared_ptr<Seat> SeatingDrag::seatOf(TreeNode* seatNode) const
{
    const auto table = board_.plan()->tables().Item(seatNode->parent->key);
    return table ? table->Seats()->Item(seatNode->key) : nullptr;
}

bool SeatingDrag::isSeatTaken(TreeNode* seatNode) const
{
    const auto seat = seatOf(seatNode);
    return seat && seat->GuestID() != 0;
}

TreeNode* SeatingDrag::firstFreeSeat(TreeNode* tableNode) const
{
    for (const auto& child : tableNode->children)
        if (!isSeatTaken(child.get())) return child.get();
    return nullptr;
}

// The cleared key leaves dragNode() null, so the refused source cannot be dropped again without a
// new press.
void SeatingDrag::refuse(const QString& message)
{
    prompt().message(message, MsgIcon::Warning);
    dragKey_.clear();
}

void SeatingDrag::drop(int tree)
{
    if (!dragging_ || !board_.plan()) return;
    BusyCursor busy;
    TreeNode* target = board_.tree(tree).dropHighlight();
    TreeNode* source = dragNode();
    if (!target || !source) {   // a: empty space (or the source went meanwhile)
        dragging_ = false;
        return;
    }
    if (tree == 0 && dragNodeTree_ == 0) {   // b: within the unseated tree
        board_.tree(0).select(source);
        return;
    }
    // The target node does not matter here: the guest goes back to the household of its own
    // GroupID, wherever in the tree it was dropped.
    if (tree == 0) return unseat(source);   // c
    if (target->key == rootKey()) {             // d
        prompt().message(QStringLiteral("You can not seat a guest here!"), MsgIcon::Warning);
        return;
    }
    if (dragSourceTree_ == 1) return moveOrExchange(source, target);   // e
    if (isHousehold(source)) return placeHousehold(source, target);    // f
    placeGuest(source, target);                                        // g
}

void SeatingDrag::unseat(TreeNode* source)
{
    const auto g = dragGuest_;
    KeyedTree& unseated = board_.unseated();
    const QString group = householdKey(g->GroupID());
    // The household node goes when its last waiting guest is seated, so it may have to be created
    // again before the guest can be added.
    if (!unseated.node(group)) unseated.addChild(rootKey(), group, g->GroupName(), NodeImage::Household);
    unseated.setSorted(unseated.root(), true);
    unseated.makeVisible(unseated.addChild(group, guestKey(g->GuestID()), g->GuestName(), NodeImage::Guest));
    // The caption needs the old seat number, so it is reset before setSeat(0). Seat 3 goes back to
    // "03:".
    board_.seated().setText(source, seatText(g->Seat()));
    if (const auto seat = seatOf(source)) seat->setGuestID(0);
    g->setTableID(0);
    g->setSeat(0);
    finish();
}

void SeatingDrag::moveOrExchange(TreeNode* source, TreeNode* target)
{
    TreeNode* targetNode = isSeatNode(target) ? target : firstFreeSeat(target);
    if (!targetNode) return refuse(QStringLiteral("No seats are available at this table!"));
    const auto g = dragGuest_;
    const long formerSeat = g->Seat();
    const long formerTable = g->TableID();
    const auto targetSeat = seatOf(targetNode);
    const auto sourceSeat = seatOf(source);
    const long targetTable = board_.plan()->tables().Item(targetNode->parent->key)->TableID();
    const long onTarget = targetSeat->GuestID();
    KeyedTree& seated = board_.seated();
    // If guest 12 from table 1 seat 3 lands on table 2 seat 5, held by guest 40, guest 40 takes
    // table 1 seat 3 and guest 12 then takes seat 5. Dropped on its own seat, a guest swaps with
    // itself and ends where it was.
    if (onTarget != 0) {
        const auto h = board_.plan()->guests().Item(guestKey(onTarget));
        h->setTableID(formerTable);
        h->setSeat(formerSeat);
        seated.setText(source, seatText(formerSeat) + h->GuestName());
        sourceSeat->setGuestID(h->GuestID());
    } else {
        seated.setText(source, seatText(formerSeat));
        sourceSeat->setGuestID(0);
    }
    seated.setText(targetNode, seatText(targetSeat->SeatID()) + g->GuestName());
    g->setTableID(targetTable);
    g->setSeat(targetSeat->SeatID());
    targetSeat->setGuestID(g->GuestID());
    finish();
}

void SeatingDrag::placeGuest(TreeNode* source, TreeNode* target)
{
    TreeNode* seatNode = target;
    if (!isSeatNode(target)) {
        seatNode = firstFreeSeat(target);
        if (!seatNode) return refuse(QStringLiteral("No seats are available at this table!"));
    } else if (isSeatTaken(target)) {
        return refuse(QStringLiteral("This seat is already taken!"));
    }
    const auto g = dragGuest_;
    const auto seat = seatOf(seatNode);
    g->setTableID(board_.plan()->tables().Item(seatNode->parent->key)->TableID());
    g->setSeat(seat->SeatID());
    g->setTableName(seatNode->parent->text);
    seat->setGuestID(g->GuestID());
    board_.seated().setText(seatNode, seatNode->text + QLatin1Char(' ') + g->GuestName());
    KeyedTree& unseated = board_.unseated();
    TreeNode* household = source->parent;
    const QString householdKey = household->key;
    unseated.remove(source->key);
    if (unseated.node(householdKey)->children.empty()) unseated.remove(householdKey);
    board_.seated().setDropHighlight(nullptr);
    finish();
}

void SeatingDrag::placeHousehold(TreeNode* source, TreeNode* target)
{
    TreeNode* tableNode = isSeatNode(target) ? target->parent : target;
    const long groupId = source->key.mid(3).toLong();
    const QString group = source->key;
    const auto table = board_.plan()->tables().Item(tableNode->key);
    KeyedTree& unseated = board_.unseated();
    for (const auto& g : board_.plan()->guests()) {
        // Members who already have a seat stay where they are.
        if (g->GroupID() != groupId || g->Seat() != 0) continue;
        TreeNode* seatNode = firstFreeSeat(tableNode);
        if (!seatNode) {
            refuse(QStringLiteral("No seats are available at this table!"));
            // The guests placed so far keep their seats: their nodes go, and the counts follow.
            if (TreeNode* household = unseated.node(group); household && household->children.empty()) unseated.remove(group);
            finish();
            return;
        }
        const auto seat = seatOf(seatNode);
        g->setSeat(seat->SeatID());
        g->setTableName(tableNode->text);
        g->setTableID(table->TableID());
        board_.seated().setText(seatNode, seatNode->text + g->GuestName());
        // Marks the seat as taken, so firstFreeSeat() moves on for the next member. With seats 2
        // and 3 free, a household of three gets both, and the third guest stays unseated.
        seat->setGuestID(g->GuestID());
        unseated.remove(guestKey(g->GuestID()));
    }
    board_.seated().setDropHighlight(nullptr);
    if (unseated.node(group)) unseated.remove(group);
    finish();
}

void SeatingDrag::nodeClick(int tree, const QString& key)
{
    if (tree != 1) return;
    TreeNode* n = board_.seated().node(key);
    if (!n || !n->parent) return;
    // A table hangs under the root and a seat under a table, so a node with a grandparent is a
    // seat and its parent the table. TBL07SET03 leads to TBL07, whose digits give table 7.
    if (n->parent->parent) n = n->parent;
    const int row = board_.rowOfTable(n->key.mid(3).toLong());
    if (row > 0) board_.setCurrentRow(row);
}

void SeatingDrag::finish()
{
    // The drag is over before the board refreshes, so dragging() is already false during
    // finishChange().
    dragGuest_.reset();
    dragKey_.clear();
    dragging_ = false;
    board_.finishChange();
}

} // namespace tavrin
