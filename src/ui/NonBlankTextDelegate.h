#pragma once
#include <QStyledItemDelegate>

namespace tavrin {

// A text cell that refuses a blank name: the message is shown and nothing is written.
// The editor opens with its whole text selected, so typing replaces a placeholder.
class NonBlankTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    NonBlankTextDelegate(QString blankMessage, QObject* parent);
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QString blankMessage_;
};

} // namespace tavrin
