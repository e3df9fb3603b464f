#pragma once
#include <QTableView>
#include <functional>

namespace tavrin {

// A table whose first rows stay in view above the scrolling rows (a mapping row, a row of
// column names). The frozen rows are a second view over the same model, laid over the top
// and cut to their height, so a reset costs nothing per row, even for very long files.
class FrozenRowsView : public QTableView {
    Q_OBJECT
public:
    explicit FrozenRowsView(QWidget* parent = nullptr);
    ~FrozenRowsView() override;

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    void setFrozenRowCount(int rows);
    int frozenRowCount() const { return frozen_; }
    QTableView* frozenView() const { return frozenView_; }
    // Each of the two views gets a delegate of its own from `make` (given that view): a delegate
    // shared by both would have each view commit and close the other's editors.
    void setItemDelegates(const std::function<QAbstractItemDelegate*(QAbstractItemView* view)>& make);

    // Fits every column to its header and the first rows (at most `sampleRows`, fewer for very
    // wide tables), plus `padding` pixels; measured from the texts, so long and wide files
    // size at once.
    void fitColumnsToSample(int sampleRows, int padding);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void updateFrozenRows();
    void updateGeometry();
    int frozenHeight() const;

    QTableView* frozenView_;
    int frozen_ = 0;
};

} // namespace tavrin
