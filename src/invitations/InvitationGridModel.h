#pragma once
#include <QAbstractTableModel>
#include <QIcon>

namespace tavrin {

class InvitationGrid;

// Shows the invitation grid in a table view. The view's row header stands for the grid's
// fixed column 0, so view column c is grid column c + 1 and view row r is grid row r + 1.
class InvitationGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int InvitedRole = Qt::UserRole + 1;

    explicit InvitationGridModel(const InvitationGrid& grid, QObject* parent = nullptr);

    static int gridRow(const QModelIndex& index) { return index.row() + 1; }
    static int gridColumn(const QModelIndex& index) { return index.column() + 1; }

    // After the grid was rebuilt, or after a command changed many cells.
    void reload();
    void cellChanged(int row, int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const InvitationGrid& grid_;
    QIcon invited_, notInvited_;
};

} // namespace tavrin
