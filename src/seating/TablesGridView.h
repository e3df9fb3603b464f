#pragma once
#include <QStyledItemDelegate>
#include <QTableView>

namespace tavrin {

// The tables grid: names take 50 characters, seat counts whatever a count is written with.
class TablesGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool eventFilter(QObject* editor, QEvent* event) override;
};

class TablesGridView : public QTableView {
    Q_OBJECT
public:
    explicit TablesGridView(QWidget* parent = nullptr);
    // Stores an open cell edit as leaving the cell would; false when it was refused.
    bool commitOpenEditor();
    // As wide as its columns' texts, a table's name counted no wider than an ordinary one, so the
    // guests' trees beside it get the rest of the screen whatever the tables are called; short of
    // room, the names give up theirs down to a few characters.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    static constexpr int kOrdinaryNameChars = 16;
    static constexpr int kLeastNameChars = 8;
    // The columns' widths with the names' column counted no wider than `longestName`.
    int widthFor(int longestName) const;
};

} // namespace tavrin
