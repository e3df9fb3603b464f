#pragma once
#include "GridColumn.h"

#include <QStyledItemDelegate>

class QAbstractItemView;
class QComboBox;

namespace tavrin {

class FieldEdit;

// A cell's drop-down list as wide as its entries, however narrow the cell: a long choice is cut
// in the cell only.
void showEntriesWhole(QComboBox& combo);

// Edits a cell with the field kit's field of the column's kind, laid over the cell. Esc
// restores the cell; Enter commits; invalid text is not committed (Enter is refused with a
// beep, leaving the cell gives the old value back).
class FieldDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    FieldDelegate(ValueKind kind, QObject* parent);
    // Invalid text then shows this warning instead of the beep (Enter, Tab, or leaving the cell).
    void setInvalidMessage(const QString& message) { invalidMessage_ = message; }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    // The field's own reason for refusing its text, else the column's message, else a count's
    // refusal; empty: a beep.
    QString refusalOf(const FieldEdit* field) const;
    void refuse(const FieldEdit* field) const;

    ValueKind kind_;
    QString invalidMessage_;
};

// A drop-down list of the column's choices; the choice is committed as soon as it is made.
class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChoiceDelegate(QList<QPair<QString, QVariant>> choices, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QList<QPair<QString, QVariant>> choices_;
};

// A drop-down that also takes typed text (a role, a "Paid By" name). A pick from the list is
// committed at once; typed text is committed on Enter or on leaving the cell, matched against
// the list (trimmed, case ignored) or answered by the column's `typed` function. A new value
// joins the list of this delegate and of a RecordGridModel at once.
class EditableChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Typed = std::function<std::optional<QVariant>(const QString& typed)>;
    EditableChoiceDelegate(QList<QPair<QString, QVariant>> choices, Typed typed, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    const QList<QPair<QString, QVariant>>& choices() const { return choices_; }

private:
    mutable QList<QPair<QString, QVariant>> choices_;
    Typed typed_;
};

// A text cell with a "..." button that opens a dialog for the value (a memo, a picker).
class EllipsisDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Open = std::function<std::optional<QVariant>(int row, const QVariant& current)>;
    EllipsisDelegate(Open open, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Open open_;
};

// Tab (or Shift+Tab) in the open drop-down list of a cell's editor `combo` ends the edit and
// moves on as Tab from the cell does. It takes the entry marked in the list only when the user
// moved the mark there with the keys; a mark the list set itself, or the pointer resting on an
// entry, leaves the cell's text or value as it was.
void tabLeavesOpenList(QComboBox* combo, QAbstractItemDelegate* delegate);

// Writes the cell a view is still editing, as leaving the cell would, and closes its editor.
void commitOpenEditor(QAbstractItemView* view);

// The delegate for a column's kind; nullptr where the view's own editing serves (text, check boxes).
QAbstractItemDelegate* makeDelegate(const GridColumn& column, QObject* parent);

} // namespace tavrin
