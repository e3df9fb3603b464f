#pragma once
#include <QStyledItemDelegate>

namespace tavrin {

// The "Date Mailed" editor of the card tracker: a date field over the cell that stores each
// valid date as soon as it is picked or typed. Enter stores what it shows (empty = no date),
// Esc stores the date from before the edit again, text that is no date is never stored.
class MailingDateDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MailingDateDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

} // namespace tavrin
