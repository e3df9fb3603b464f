#pragma once
#include <QAbstractTableModel>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <functional>

namespace tavrin {

class ImportGrid;

// Shows the import table: its header row as the column headers, its number column as the row
// headers, and the mapping row as the first row. A committed edit runs the table's checks.
class ImportGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ImportGridModel(ImportGrid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void reload();   // after the table changed underneath
    static int gridRow(int modelRow) { return modelRow + 1; }
    static int gridColumn(int modelColumn) { return modelColumn + 1; }

signals:
    // A committed edit split names into other cells: the columns are to be fitted to them.
    void namesSplit();

private:
    ImportGrid& grid_;
    int shownColumns_;   // the columns the views were told of
};

// While the first mapping cell is current, a selection reaching the last column is refused,
// so a stray drag from the mapping row does not take in the whole table.
class ImportSelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    using QItemSelectionModel::QItemSelectionModel;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;
    using QItemSelectionModel::select;
};

// The mapping row's drop-down: a blank and the targets no other column holds. Typing, open or
// closed, selects the first target that starts with what was typed (case aside, blanks
// included), as type-ahead does, and ends nothing; a text that begins no target marks nothing
// and leaves the cell as it was. A choice made in the opened list reports itself through
// `chosenFromList`.
class MappingCombo : public QComboBox {
public:
    explicit MappingCombo(QWidget* parent);
    std::function<void()> chosenFromList;

    void showPopup() override;
    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool typeAhead(QKeyEvent* event);   // true when the key was type-ahead's

    QString typed_;
    int beforeSearch_ = -1;   // the entry shown when the typing began
    bool listJustClosed_ = false;
};

class MappingDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    MappingDelegate(const ImportGrid& grid, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    const ImportGrid& grid_;
};

} // namespace tavrin
