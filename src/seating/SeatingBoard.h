#pragma once
#include "KeyedTree.h"
#include "SeatingPlan.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <memory>

namespace tavrin {

class ShellServices;
class SeatingBoard;

// The tables grid: one row per table, columns TableName, NumSeats, SeatsAvailable, TableID.
// Edits go through the board's checks; a refused edit leaves the cell as it was.
class TablesGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { TableName = 0, NumSeats, SeatsAvailable, TableID, ColumnCount };
    explicit TablesGridModel(SeatingBoard& board) : board_(board) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void refresh();   // after every row changed
    void beginInsert(int row) { beginInsertRows({}, row, row); }
    void endInsert() { endInsertRows(); }
    void beginRemove(int row) { beginRemoveRows({}, row, row); }
    void endRemove() { endRemoveRows(); }

private:
    SeatingBoard& board_;
};

// What the seating screen shows and does, without its window: the plan of the party on show,
// the unseated and seated trees, the tables grid, the totals and the highlight list, with
// loading and saving, table editing and the refresh steps every change ends with.
class SeatingBoard {
public:
    struct GridRow {
        QString name;        // as typed
        QString numSeats;    // as typed
        QString seatsAvailable;
        long tableId = 0;
    };
    struct HighlightEntry {
        QString text;
        int data = 0;   // 0 = a category, 1 = "Highlight Off"
    };

    explicit SeatingBoard(ShellServices* shell = nullptr);
    ~SeatingBoard();
    void setShell(ShellServices* shell) { shell_ = shell; }

    KeyedTree& unseated() { return trees_[0]; }
    KeyedTree& seated() { return trees_[1]; }
    KeyedTree& tree(int index) { return trees_[index]; }
    SeatingPlan* plan() const { return plan_.get(); }
    TablesGridModel& grid() { return grid_; }

    // The party change: the plan on show is saved, then the party is loaded. False when the
    // save failed (reported; the plan on show stays).
    bool changeParty(long partyId);
    // Writes the plan on show; reports a failure and answers false. No plan, nothing written.
    bool savePlan();
    // No party chosen: both trees with their bare roots and the grid without rows.
    void showNoParty();
    long currentPartyId() const { return currentPartyId_; }
    long loadedPartyId() const { return loadedPartyId_; }

    // Grid rows, 1-based as the screen counts them; 0 = no current row.
    const std::vector<GridRow>& rows() const { return rows_; }
    int currentRow() const { return currentRow_; }
    void setCurrentRow(int row);
    std::function<void(int)> onCurrentRowChanged;
    int rowOfTable(long tableId) const;   // 0 when none

    // Totals and counts as the boxes show them.
    QString numGuests() const { return numGuests_; }
    QString numTables() const { return numTables_; }
    QString numSeats() const { return numSeats_; }
    QString numAvailableSeats() const { return numAvailable_; }
    std::function<void()> onCountsChanged;   // the boxes and captions were recounted

    const std::vector<HighlightEntry>& highlightEntries() const { return highlight_; }
    int highlightIndex() const { return highlightIndex_; }
    // Choosing an entry applies it (the highlight rule).
    void chooseHighlight(int index);
    void applyHighlightRule();
    void HighlightCategory(const QString& category, bool clearOnly);

    void UpdateSeatsAvailable();
    void UpdateTotals();
    void UpdateTreeCaptions();
    void RemoveGridRow();

    // Table editing.
    void AddTable();
    void DeleteTable();
    bool editTableName(int row, const QString& text);   // false = refused, cell unchanged
    bool editNumSeats(int row, const QString& text);
    void afterEdit();
    // The guest on that seat loses it and is listed under its household again.
    void sendBackToUnseated(long guestId);

    // Refresh after a completed drop.
    void finishChange();

private:
    friend class TablesGridModel;
    void loadParty(long partyId);
    void buildTrees();
    void fillHighlightList(long partyId);
    void resetTrees();
    void setCell(int row, int column, const QString& text);
    std::shared_ptr<CTable> tableOfRow(int row) const;
    void enableTool(const QString& tool, bool on);

    ShellServices* shell_ = nullptr;
    std::unique_ptr<SeatingPlan> plan_;
    KeyedTree trees_[2];
    TablesGridModel grid_;
    std::vector<GridRow> rows_;
    int currentRow_ = 0;
    std::vector<HighlightEntry> highlight_;
    int highlightIndex_ = -1;
    long currentPartyId_ = 0;
    long loadedPartyId_ = 0;
    QString numGuests_ = QStringLiteral("0");
    QString numTables_ = QStringLiteral("0");
    QString numSeats_ = QStringLiteral("0");
    QString numAvailable_ = QStringLiteral("0");
};

} // namespace tavrin
