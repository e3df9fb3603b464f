/*
 * Holds the data of the seating screen: one party's plan, the grid's rows and two trees, of
 * unseated and of seated guests, which it has to change together. loadParty() fills rows and trees
 * from the plan. Grid edits arrive through TablesGridModel::setData(), which passes them to the
 * board, and free seats, totals and captions are then counted afresh. The board numbers rows from
 * 1, with 0 for no row, while the model's indexes start at 0. Edits stay in the plan object until
 * savePlan(), which changeParty() calls before it moves on.
 */
#include "SeatingBoard.h"

#include "CountFields.h"
#include "DbError.h"
#include "NumberText.h"
#include "Prompt.h"
#include "Screen.h"

#include <QGuiApplication>
#include <QPalette>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr long kMaxTableId = 99;

// A cell's numeric value as the totals read it; text without a number counts 0.
double cellNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

} // namespace

// ---- grid model

int TablesGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(board_.rows_.size()); }

QVariant TablesGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    // The free-seat column is greyed: it is never edited.
    if (index.column() == SeatsAvailable && role == Qt::BackgroundRole) return QGuiApplication::palette().button();
    if (index.column() == SeatsAvailable && role == Qt::ForegroundRole) return QGuiApplication::palette().buttonText();
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // The index is used as it comes, so rows_ may change only together with the model's reset,
    // insert or remove calls.
    const auto& row = board_.rows_[size_t(index.row())];
    switch (index.column()) {
    case TableName: return row.name;
    case NumSeats: return row.numSeats;
    case SeatsAvailable: return row.seatsAvailable;
    case TableID: return QString::number(row.tableId);
    }
    return {};
}

QVariant TablesGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const headers[] = {"Table Name", "# Seats", "# Seats Available", "TableID"};
    // Needs one text for each column, in the order of the column constants.
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(headers[section]) : QVariant();
}

Qt::ItemFlags TablesGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == TableName || index.column() == NumSeats) f |= Qt::ItemIsEditable;
    return f;
}

bool TablesGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    // From the model's 0-based row to the board's 1-based one.
    const int row = index.row() + 1;
    bool accepted = false;
    if (index.column() == TableName) accepted = board_.editTableName(row, value.toString());
    else if (index.column() == NumSeats) accepted = board_.editNumSeats(row, value.toString());
    // A refused edit leaves the row's text as it was, and the board has already told the user why.
    if (!accepted) return false;
    emit dataChanged(index, index);
    // A new seat count also changes the free seats, totals and captions, which this brings up to
    // date.
    board_.afterEdit();
    return true;
}

void TablesGridModel::refresh()
{
    // A reset makes views drop their current index and selection, so the current row has to be set
    // again afterwards.
    beginResetModel();
    endResetModel();
}

// ---- board

SeatingBoard::SeatingBoard(ShellServices* shell) : shell_(shell), grid_(*this) {}
SeatingBoard::~SeatingBoard() = default;

void SeatingBoard::enableTool(const QString& tool, bool on)
{
    if (!shell_) return;
    if (on) shell_->EnableTool(tool);
    else shell_->DisableTool(tool);
}

void SeatingBoard::resetTrees()
{
    for (int i = 0; i < 2; ++i) {
        trees_[i].clear();
        // Both trees can use the same root key, as keys are unique only within one tree. The plain
        // caption lasts until UpdateTreeCaptions() writes one with a count.
        TreeNode* root = trees_[i].addRoot(rootKey(), i == 0 ? QStringLiteral("UnSeated Guests") : QStringLiteral("Seated Guests"));
        // Sorted from the start, so households and tables added later land in name order.
        trees_[i].setSorted(root, true);
    }
}

void SeatingBoard::showNoParty()
{
    // plan_ is left alone here, so a loaded plan can still be saved while no party is on show.
    currentPartyId_ = 0;
    rows_.clear();
    grid_.refresh();
    setCurrentRow(0);
    resetTrees();
}

bool SeatingBoard::savePlan()
{
    // Nothing to save counts as success, so that changeParty() can go ahead.
    if (!plan_ || !plan_->isLoaded()) return true;
    try {
        plan_->save();
        return true;
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("The seating plan could not be saved.\r\n%1").arg(e.text), MsgIcon::Critical);
        return false;
    }
}

bool SeatingBoard::changeParty(long partyId)
{
    // A failed save stops the change, and the unsaved plan stays on show.
    if (!savePlan()) return false;
    if (partyId == 0) {
        showNoParty();
        return true;
    }
    loadParty(partyId);
    return true;
}

void SeatingBoard::loadParty(long partyId)
{
    currentPartyId_ = partyId;
    // The former plan is dropped here without being saved; changeParty() has done that beforehand.
    plan_ = std::make_unique<SeatingPlan>();
    loadedPartyId_ = partyId;
    try {
        plan_->load(partyId);
    } catch (const DbError& e) {
        // An unloaded plan is never saved, so the stored plan survives the failure.
        plan_.reset();
        loadedPartyId_ = 0;
        showNoParty();
        prompt().message(QStringLiteral("The seating plan could not be read.\r\n%1").arg(e.text), MsgIcon::Critical);
        enableTool(QStringLiteral("btnDelete"), false);
        return;
    }
    numGuests_ = QString::number(plan_->guests().Count());

    // The free-seat text starts empty and is filled in by UpdateSeatsAvailable().
    rows_.clear();
    for (const auto& t : plan_->tables())
        rows_.push_back({t->TableName(), QString::number(t->NumSeats()), QString(), t->TableID()});
    grid_.refresh();
    // Assigned without the callback, since trees and counts are not ready yet; setCurrentRow()
    // announces the row further down.
    currentRow_ = 0;

    // The trees come first: the highlight list sets bold on their nodes, and the captions count
    // their guests.
    buildTrees();
    fillHighlightList(partyId);
    UpdateSeatsAvailable();
    UpdateTreeCaptions();
    setCurrentRow(rows_.empty() ? 0 : 1);
    enableTool(QStringLiteral("btnDelete"), !rows_.empty());
    UpdateTotals();
}

void SeatingBoard::buildTrees()
{
    resetTrees();
    KeyedTree& seatedTree = seated();
    // Tables and seats go in before the guests, because a seated guest's name is written onto the
    // seat's node.
    for (const auto& t : plan_->tables()) {
        const QString key = tableKey(t->TableID());
        TreeNode* last = seatedTree.addChild(rootKey(), key, t->TableName(), NodeImage::Table);
        for (const auto& s : *t->Seats())
            last = seatedTree.addChild(key, seatKey(t->TableID(), s->SeatID()), seatText(s->SeatID()), NodeImage::Seat);
        // Showing the last seat expands its table and the root. A table without seats leaves the
        // table's own node here, and only the root is expanded.
        seatedTree.makeVisible(last);
    }
    KeyedTree& unseatedTree = unseated();
    for (const auto& g : plan_->guests()) {
        // Seat 0 means the guest has no seat yet.
        if (g->Seat() == 0) {
            const QString group = householdKey(g->GroupID());
            // The household's node is made for its first unseated guest and shared by those that
            // follow.
            if (!unseatedTree.node(group)) unseatedTree.addChild(rootKey(), group, g->GroupName(), NodeImage::Household);
            unseatedTree.makeVisible(unseatedTree.addChild(group, guestKey(g->GuestID()), g->GuestName(), NodeImage::Guest));
        } else {
            TreeNode* seatNode = seatedTree.node(seatKey(g->TableID(), g->Seat()));
            // The node already holds the seat's own text, and the name is added behind it.
            seatedTree.setText(seatNode, seatNode->text + g->GuestName());
        }
    }
}

void SeatingBoard::fillHighlightList(long partyId)
{
    highlight_.clear();
    CDBConnection cnn;
    // Lists each category once among the party's attending guests; a missing category becomes an
    // entry with empty text.
    const QList<QSqlRecord> rows = cnn.select(
        QStringLiteral("SELECT DISTINCT ifnull(GroupIDs.Category, '') AS Category "
                       "FROM (GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
                       "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                       "WHERE Invitees.PartyID = ? AND Invitees.Attending <> 0 ORDER BY 1 COLLATE NAMES"),
        {qlonglong(partyId)});
    for (const QSqlRecord& r : rows) highlight_.push_back({r.value(0).toString(), 0});
    // The 1 tells this entry from the categories, which carry 0, so a category with the same words
    // still works. Being last, it is the one chosen below, and a newly loaded party starts without
    // highlights.
    highlight_.push_back({QStringLiteral("Highlight Off"), 1});
    chooseHighlight(int(highlight_.size()) - 1);
}

void SeatingBoard::chooseHighlight(int index)
{
    highlightIndex_ = index;
    applyHighlightRule();
}

void SeatingBoard::applyHighlightRule()
{
    // An index outside the list changes nothing, which also covers a list not filled yet.
    if (highlightIndex_ < 0 || highlightIndex_ >= int(highlight_.size())) return;
    const HighlightEntry& entry = highlight_[size_t(highlightIndex_)];
    if (entry.data != 0) HighlightCategory(QString(), true);
    else HighlightCategory(entry.text, false);
}

void SeatingBoard::HighlightCategory(const QString& category, bool clearOnly)
{
    // Old marks are cleared before new ones are set, so the result depends only on the category
    // given. Two levels under the root are enough: households and guests in one tree, tables and
    // seats in the other.
    for (KeyedTree& t : trees_) {
        if (!t.root()) continue;
        for (const auto& child : t.root()->children) {
            t.setBold(child.get(), false);
            for (const auto& grandChild : child->children) t.setBold(grandChild.get(), false);
        }
    }
    if (clearOnly || !plan_) return;
    for (const auto& g : plan_->guests()) {
        if (g->Category() != category) continue;
        const auto mark = [](KeyedTree& t, const QString& key) {
            if (TreeNode* n = t.node(key)) t.setBold(n, true);
            else prompt().message(QStringLiteral("Element not found"), MsgIcon::None);
        };
        if (g->Seat() == 0) {
            mark(unseated(), guestKey(g->GuestID()));
            // The household is marked along with its guest, as a table is with its seat.
            if (TreeNode* n = unseated().node(guestKey(g->GuestID())); n && n->parent) unseated().setBold(n->parent, true);
        } else {
            mark(seated(), tableKey(g->TableID()));
            mark(seated(), seatKey(g->TableID(), g->Seat()));
        }
    }
}

// The row counts from 1. Any column other than the name and the seat count writes the free-seat
// text, so the TableID column must not be passed.
void SeatingBoard::setCell(int row, int column, const QString& text)
{
    GridRow& r = rows_[size_t(row - 1)];
    QString* cell = column == TablesGridModel::TableName ? &r.name
                  : column == TablesGridModel::NumSeats  ? &r.numSeats
                                                         : &r.seatsAvailable;
    // Views are told only of a real change.
    if (*cell == text) return;
    *cell = text;
    const QModelIndex index = grid_.index(row - 1, column);
    emit grid_.dataChanged(index, index);
}

std::shared_ptr<CTable> SeatingBoard::tableOfRow(int row) const
{
    // Row 0 and rows past the end give null, so callers can pass the current row untested.
    if (!plan_ || row < 1 || row > int(rows_.size())) return nullptr;
    return plan_->tables().Item(tableKey(rows_[size_t(row - 1)].tableId));
}

void SeatingBoard::UpdateSeatsAvailable()
{
    for (int row = 1; row <= int(rows_.size()); ++row) {
        long free = 0;
        // A seat with guest number 0 is free: eight seats with five guests give 3.
        if (const auto table = tableOfRow(row))
            for (const auto& s : *table->Seats()) free += s->GuestID() == 0;
        setCell(row, TablesGridModel::SeatsAvailable, QString::number(free));
    }
    UpdateTotals();
}

// Adds up the texts of the rows, not the plan, so the rows must be up to date before this is
// called.
void SeatingBoard::UpdateTotals()
{
    double seats = 0;
    double available = 0;
    for (const GridRow& r : rows_) {
        seats += cellNumber(r.numSeats);
        available += cellNumber(r.seatsAvailable);
    }
    numTables_ = QString::number(rows_.size());
    numSeats_ = QString::number(std::llround(seats));
    numAvailable_ = QString::number(std::llround(available));
    if (onCountsChanged) onCountsChanged();
}

void SeatingBoard::UpdateTreeCaptions()
{
    TreeNode* unseatedRoot = unseated().root();
    TreeNode* seatedRoot = seated().root();
    if (!unseatedRoot || !seatedRoot) return;
    long waiting = 0;
    // The root's children are households, so the guests are one level further down.
    for (const auto& household : unseatedRoot->children) waiting += long(household->children.size());
    unseated().setText(unseatedRoot, QStringLiteral("Un-Seated Guests (%1)").arg(waiting));
    // The seated are all the guests less the waiting: 50 guests with 12 waiting give 38. This
    // needs numGuests_ from loadParty().
    seated().setText(seatedRoot, QStringLiteral("Seated Guests (%1)").arg(numGuests_.toLong() - waiting));
}

void SeatingBoard::setCurrentRow(int row)
{
    currentRow_ = row;
    // Called even when the row number is unchanged, since another table may now stand in that row.
    if (onCurrentRowChanged) onCurrentRowChanged(row);
}

int SeatingBoard::rowOfTable(long tableId) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].tableId == tableId) return int(i) + 1;
    return 0;
}

void SeatingBoard::RemoveGridRow()
{
    // A view may move its current row while the row goes, so the row is taken first.
    const int removed = currentRow_;
    if (removed < 1) return;
    // The row above becomes current: removing row 3 of 4 gives 2. Removing the first gives 1, the
    // row that moves up, and removing the only one gives 0.
    const int next = rows_.size() <= 1 ? 0 : (removed == 1 ? 1 : removed - 1);
    grid_.beginRemove(removed - 1);
    // Has to stay between the two calls, as views expect the row count to change only there.
    rows_.erase(rows_.begin() + (removed - 1));
    grid_.endRemove();
    setCurrentRow(next);
}

// ---- table editing

void SeatingBoard::AddTable()
{
    // With no party on show (the Options filter left none) the plan kept for saving is not edited.
    if (!plan_ || currentPartyId_ == 0) return;
    // Takes the lowest free number, with 0 for none found: tables 1, 2 and 4 give 3, so a deleted
    // table's number is used again.
    long tableId = 0;
    for (long candidate = 1; candidate <= kMaxTableId && !tableId; ++candidate) {
        bool used = false;
        for (const auto& t : plan_->tables()) used = used || t->TableID() == candidate;
        if (!used) tableId = candidate;
    }
    if (!tableId) {
        // Keys and drag-and-drop read two-digit table numbers, so 99 is the last one.
        prompt().message(QStringLiteral("No more tables can be added: a party can have 99 tables at most."), MsgIcon::Warning);
        return;
    }
    const QString key = tableKey(tableId);
    // Padded to two digits, so number 3 gives "Table 03".
    const QString name = QStringLiteral("Table %1").arg(tableId, 2, 10, QLatin1Char('0'));
    const auto table = plan_->tables().Add(tableId, name, 1, key);

    TreeNode* last = seated().addChild(rootKey(), key, name, NodeImage::Table);
    for (const auto& s : *table->Seats())
        last = seated().addChild(key, seatKey(tableId, s->SeatID()), seatText(s->SeatID()), NodeImage::Seat);
    seated().makeVisible(last);

    // The new row goes to the end of the grid, while the sorted tree puts the table in its name's
    // place.
    const int row = int(rows_.size()) + 1;
    grid_.beginInsert(row - 1);
    rows_.push_back({name, QStringLiteral("1"), QString(), tableId});
    grid_.endInsert();
    setCurrentRow(row);
    // Fills in the free-seat text that the new row was given empty.
    UpdateSeatsAvailable();
    enableTool(QStringLiteral("btnDelete"), true);
}

void SeatingBoard::DeleteTable()
{
    if (!plan_ || rows_.empty() || currentRow_ < 1) return;
    // Noted now, because RemoveGridRow() moves the current row to another table.
    const long tableId = rows_[size_t(currentRow_ - 1)].tableId;
    const QString key = tableKey(tableId);
    // Guests go back first, while the table still has the seats that name them.
    if (const auto table = plan_->tables().Item(key))
        for (const auto& s : *table->Seats())
            if (s->GuestID() != 0) sendBackToUnseated(s->GuestID());
    // The row goes before the plan's table, so that no row is left to look up a table already
    // removed.
    RemoveGridRow();
    // remove() throws for an unknown key, hence the test; it takes the seat nodes along with the
    // table's.
    if (seated().node(key)) seated().remove(key);
    if (plan_->tables().Contains(key)) plan_->tables().Remove(key);
    UpdateSeatsAvailable();
    UpdateTreeCaptions();
    enableTool(QStringLiteral("btnDelete"), !rows_.empty());
}

// Changes the guest and the unseated tree only. The seat and its node keep the guest, so the
// caller has to remove them, as DeleteTable() and editNumSeats() do.
void SeatingBoard::sendBackToUnseated(long guestId)
{
    const auto g = plan_->guests().Item(guestKey(guestId));
    g->setTableID(0);
    g->setSeat(0);
    const QString group = householdKey(g->GroupID());
    // A household whose guests were all seated when the party was loaded has no node yet.
    if (!unseated().node(group)) unseated().addChild(rootKey(), group, g->GroupName(), NodeImage::Household);
    unseated().setSorted(unseated().root(), true);
    unseated().addChild(group, guestKey(guestId), g->GuestName(), NodeImage::Guest);
}

bool SeatingBoard::editTableName(int row, const QString& text)
{
    const auto table = tableOfRow(row);
    if (!table) return false;
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        prompt().message(QStringLiteral("A table name can not be blank!"), MsgIcon::Warning);
        return false;
    }
    table->setTableName(name);
    // Under the sorted root a new name can also move the table's node.
    if (TreeNode* n = seated().node(tableKey(table->TableID()))) seated().setText(n, name);
    rows_[size_t(row - 1)].name = text;
    return true;
}

bool SeatingBoard::editNumSeats(int row, const QString& text)
{
    const auto table = tableOfRow(row);
    if (!table) return false;
    if (text.trimmed().isEmpty()) {
        prompt().message(QStringLiteral("The number of seats can not be blank!"), MsgIcon::Warning);
        return false;
    }
    constexpr long kMostSeats = 99;   // the seat keys hold two digits
    // Read by the user's locale; 0 is accepted and leaves a table without seats.
    const std::optional<long> count = readWholeNumber(text, QLocale());
    if (!count || *count < 0 || *count > kMostSeats) {
        prompt().message(countRefusal(QStringLiteral("The number of seats"), 0, kMostSeats), MsgIcon::Warning);
        return false;
    }
    const int wanted = int(*count);
    const auto seats = table->Seats();
    const long tableId = table->TableID();
    // Seats go from the highest number down, so those left still run from 1 without a gap. Going
    // from 8 to 6 removes 8 and then 7, and sends their guests back.
    for (long seatId = seats->Count(); seatId > wanted; --seatId) {
        const auto seat = seats->Item(seatId);
        const QString key = seatKey(tableId, seat->SeatID());
        // The guest is read before the seat is removed below.
        if (seat->GuestID() != 0) sendBackToUnseated(seat->GuestID());
        if (seated().node(key)) seated().remove(key);
        seats->Remove(key);
    }
    // Does nothing after a reduction, as the count then equals the wanted number. Going from 6 to
    // 8 adds 7 and 8, both with guest number 0 for free.
    for (long seatId = seats->Count() + 1; seatId <= wanted; ++seatId) {
        const QString key = seatKey(tableId, seatId);
        seats->Add(int(seatId), 0, key);
        seated().addChild(tableKey(tableId), key, seatText(seatId), NodeImage::Seat);
    }
    table->setNumSeats(wanted);
    // Digits stay as typed ("05"); a count written with a mark is shown as the count it read.
    const bool digits = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // The text is stored here, and setData() then tells the views.
    rows_[size_t(row - 1)].numSeats = digits ? text : QString::number(wanted);
    return true;
}

void SeatingBoard::afterEdit()
{
    UpdateSeatsAvailable();
    UpdateTreeCaptions();
}

// Beyond what afterEdit() does, the highlight is worked out again from the plan: nodes added since
// start without bold, and a seat whose guest has changed would keep its old mark.
void SeatingBoard::finishChange()
{
    UpdateSeatsAvailable();
    UpdateTreeCaptions();
    applyHighlightRule();
}

} // namespace tavrin
