#pragma once
#include "Screen.h"
#include "SeatingBoard.h"
#include "SeatingDrag.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace tavrin {

class TablesGridView;
class TreeMirror;

// "Table Assignments for:": a party's attending guests placed at its tables by dragging them
// between the unseated and the seated tree; tables are added, renamed, resized and deleted in
// the grid. The plan is written when the party changes, the screen is left or the program ends.
class frmTablesAssign : public Screen {
    Q_OBJECT
public:
    explicit frmTablesAssign(QWidget* parent = nullptr);
    ~frmTablesAssign() override;

    bool commitPending() override;
    void AddTable() override;
    void DeleteTable() override;
    // Nothing in the program sets it; kept for the screen switch's property list.
    void setEventID(long value) { eventId_ = value; }

    SeatingBoard& board() { return board_; }
    void ViewOptions();

protected:
    bool commitClosing() override;
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool commitEdits();
    void buildLayout();
    void loadScreen();
    void partyChosen(int index);
    void showPartyTools(bool parties);
    void showHighlightList();
    void showCounts();
    void followCurrentRow(int row);
    void gridRowChanged(int row);
    int treeUnder(const QPoint& globalPos) const;
    bool treeMouse(int tree, QEvent* event);
    void showDragImage(int tree, const QPoint& globalPos);
    void endMouseDrag();

    SeatingBoard board_;
    SeatingDrag drag_{board_};
    bool mouseDragging_ = false;
    bool followingRow_ = false;
    long eventId_ = 0;

    QComboBox* cboParties_ = nullptr;
    QComboBox* cboHighlight_ = nullptr;
    QLineEdit* txtNumGuests_ = nullptr;
    QLineEdit* txtNumTables_ = nullptr;
    QLineEdit* txtNumSeats_ = nullptr;
    QLineEdit* txtNumAvailableSeats_ = nullptr;
    TablesGridView* vsfTables_ = nullptr;
    QTreeWidget* tvwGuests_[2] = {};
    std::unique_ptr<TreeMirror> mirrors_[2];
    QLabel* dragImage_ = nullptr;
};

} // namespace tavrin
