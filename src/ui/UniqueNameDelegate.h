#pragma once
#include <QStyledItemDelegate>
#include <functional>

class QLineEdit;

namespace tavrin {

// A grid cell holding a name the database keeps unique, renamed in place. A name another
// row holds is refused as adding it would be: `refusal` answers the message (empty when the
// name is free), which is shown on Enter, Tab or leaving the cell. Nothing is written then,
// and the editor stays open with the typed text, to be corrected or dropped with Esc.
class UniqueNameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Refusal = std::function<QString(const QModelIndex& index, const QString& typed)>;
    UniqueNameDelegate(Refusal refusal, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // Shows the refusal of the editor's text, if any; true when refused.
    bool refused(QLineEdit* editor, const QModelIndex& index) const;

    Refusal refusal_;
};

} // namespace tavrin
