/*
 * Supplies the editors of a grid's cells. makeDelegate() picks a delegate by the column's kind;
 * the view then has it create an editor, fill it from the model's EditRole and, on a commit, write
 * it back through setModelData(). Code here that ends an edit with a value emits commitData before
 * closeEditor, because the value is read from the editor while it is still open. The const_casts
 * are there because createEditor() is const and the signals are not.
 */
#include "GridDelegates.h"
#include "DateField.h"
#include "DateTimeField.h"
#include "FieldMessages.h"
#include "ListHelpers.h"
#include "RecordGridModel.h"
#include "NumberFields.h"
#include "Prompt.h"
#include "SaveOnLeave.h"
#include "TimeField.h"
#include "UniqueNameDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>

namespace tavrin {

// Call it after the list is filled, since the width is measured from the entries. With a widest
// entry of 120, a frame of 1 and a scroll bar of 16, the list is at least 120 + 2 + 16 = 138
// pixels wide.
void showEntriesWhole(QComboBox& combo)
{
    QAbstractItemView* list = combo.view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width());
}

namespace {
// Gives nullptr for a kind that has no field. FieldDelegate uses the result unchecked, so it must
// be made only for the kinds listed here, as makeDelegate() does.
FieldEdit* makeField(ValueKind kind, QWidget* parent)
{
    switch (kind) {
    case ValueKind::Date: return new DateField(parent);
    case ValueKind::Time: return new TimeField(parent);
    case ValueKind::DateTime: return new DateTimeField(parent);
    case ValueKind::Int: return new IntField(parent);
    case ValueKind::Number: return new NumberField(parent);
    case ValueKind::Money: return new MoneyField(parent);
    case ValueKind::Price: {
        auto* price = new MoneyField(parent);
        price->setPerUnit(true);
        return price;
    }
    default: return nullptr;
    }
}

// The line edit of the "..." editor; the button beside it.
class EllipsisEditor : public QWidget {
public:
    explicit EllipsisEditor(QWidget* parent) : QWidget(parent), text(new QLineEdit(this)), button(new QToolButton(this))
    {
        button->setText(QStringLiteral("..."));
        button->setObjectName(QStringLiteral("ellipsisButton"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(text);
        layout->addWidget(button);
        // The view gives the focus to the editor as a whole; the proxy hands it on to the text, so
        // typing lands there.
        setFocusProxy(text);
    }
    QLineEdit* text;
    QToolButton* button;
};

// One key, not one to close the list and a second to move; past the grid's last cell it leaves
// the grid. What counts as the user's choice: see tabLeavesOpenList.
class ListTabMovesOn : public QObject {
public:
    ListTabMovesOn(QComboBox* combo, QAbstractItemDelegate* delegate) : QObject(combo), combo_(combo), delegate_(delegate)
    {
        // The filter watches the list and not the combo box, because the list takes the keys while
        // it is open.
        combo->view()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // Each opening starts afresh: keys and marks left from the last one must not count as
            // a choice in this one.
            keysDown_.clear();
            keyedTo_ = QPersistentModelIndex();
        }
        if (event->type() == QEvent::KeyRelease) {
            // A key pressed in the list and let go there: the key that opened the list is not.
            if (keysDown_.remove(static_cast<QKeyEvent*>(event)->key())) keyedTo_ = combo_->view()->currentIndex();
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Modifiers are not recorded, so letting go of Shift does not turn the marked entry
            // into a choice.
            if (!isModifierKey(key->key())) keysDown_.insert(key->key());
            return false;
        }
        // Looked up before the editor closes, and held by a QPointer because the commit runs other
        // code that may delete the grid.
        QPointer<QWidget> grid = combo_->parentWidget() ? combo_->parentWidget()->parentWidget() : nullptr;   // past the viewport
        const QModelIndex marked = combo_->view()->currentIndex();
        // Down pressed and let go on row 4 sets keyedTo_ to row 4, and Tab then takes that entry.
        // If the mouse has since moved the mark to row 6, the two differ and the combo box keeps
        // the entry it had. setCurrentIndex() does not emit activated, so the commit is made
        // below.
        if (marked.isValid() && marked == keyedTo_) combo_->setCurrentIndex(marked.row());
        combo_->hidePopup();
        emit delegate_->commitData(combo_);
        emit delegate_->closeEditor(combo_);
        if (grid) {
            // With the editor closed, the grid gets the same key and moves on by its own rules;
            // the modifiers go along, so Shift+Tab still moves back.
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(grid, &again);
        }
        return true;
    }

private:
    QComboBox* combo_;
    QAbstractItemDelegate* delegate_;
    QSet<int> keysDown_;               // keys pressed in the open list, not yet let go
    QPersistentModelIndex keyedTo_;    // the entry the keys left marked
};
} // namespace

void tabLeavesOpenList(QComboBox* combo, QAbstractItemDelegate* delegate)
{
    // No pointer is kept: the combo box is the parent and deletes the filter with itself.
    new ListTabMovesOn(combo, delegate);
}

FieldDelegate::FieldDelegate(ValueKind kind, QObject* parent) : QStyledItemDelegate(parent), kind_(kind) {}

QWidget* FieldDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    FieldEdit* field = makeField(kind_, parent);
    field->setFrame(false);
    // A refusal names the cell by its column's header ("Qty. must be a whole number ...").
    field->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    return field;
}

void FieldDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<FieldEdit*>(editor)->setValue(index.data(Qt::EditRole));
}

void FieldDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* field = static_cast<FieldEdit*>(editor);
    // value() is null for invalid text, so writing it would empty the cell. Empty text is valid
    // and does write null.
    if (field->isInvalid()) return;
    model->setData(index, field->value(), Qt::EditRole);
}

// Handles two cases before Qt's own filter, which would commit on Tab, Return or loss of focus: an
// edit given up by Cancel, and invalid text. Cancel is tested first, so text that is being given
// up brings no refusal. Escape matches neither and reaches Qt's filter, which closes the editor
// without a commit.
bool FieldDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* field = qobject_cast<FieldEdit*>(object);
    // A click on Cancel gives the cell's text up with everything else.
    if (field && event->type() == QEvent::FocusOut && SaveOnLeave::abandonedBy(static_cast<QFocusEvent*>(event))) {
        emit closeEditor(field, QAbstractItemDelegate::RevertModelCache);
        return false;
    }
    if (field && field->isInvalid()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                refuse(field);
                // Swallowing the key keeps the editor open with its text, ready to be corrected.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && !field->isAncestorOf(QApplication::focusWidget())) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A box or pop-up (the refusal's own box too) takes the focus only for a while: the
            // editor stays open with its text to be corrected.
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return true;
            // Leaving the cell shows a refusal only if there is a message; the beep refuse() gives
            // otherwise is kept for the keys above. Either way the editor then closes and the cell
            // keeps its old value.
            if (!refusalOf(field).isEmpty()) refuse(field);
            emit closeEditor(field, QAbstractItemDelegate::RevertModelCache);
            return false;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// The field's own reason comes first, then the message set for the column, then a count's general
// refusal. A Number cell with neither of the first two gives an empty text, which refuse() turns
// into a beep.
QString FieldDelegate::refusalOf(const FieldEdit* field) const
{
    const QString why = field->whyRefused();
    if (!why.isEmpty()) return why;
    // A count cell says what a count is, and its range, by the column's header.
    const auto* count = qobject_cast<const IntField*>(field);
    return invalidMessage_.isEmpty() && count ? count->refusal() : invalidMessage_;
}

void FieldDelegate::refuse(const FieldEdit* field) const
{
    const QString message = refusalOf(field);
    if (message.isEmpty()) QApplication::beep();
    else prompt().message(message, MsgIcon::Warning);
}

ChoiceDelegate::ChoiceDelegate(QList<QPair<QString, QVariant>> choices, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices))
{
}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    for (const auto& [text, value] : choices_) combo->addItem(text, value);
    showEntriesWhole(*combo);
    tabLeavesOpenList(combo, const_cast<ChoiceDelegate*>(this));
    // activated comes only from the user's choice, even of the entry already current, so filling
    // the editor in setEditorData() does not commit it.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        auto* self = const_cast<ChoiceDelegate*>(this);
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QVariant stored = index.data(Qt::EditRole);
    int found = combo->findData(stored);
    // Entries that carry no value are stored by their text, so they are found by it, with case
    // ignored. If this fails too, the index is -1 and nothing is selected.
    if (found < 0) found = combo->findText(stored.toString(), Qt::MatchFixedString);
    combo->setCurrentIndex(found);
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // A stored value that is not in the list selects nothing, and the cell keeps it unless the
    // user picks an entry.
    if (combo->currentIndex() < 0) return;
    const QVariant data = combo->currentData();
    model->setData(index, data.isValid() ? data : QVariant(combo->currentText()), Qt::EditRole);
}

EditableChoiceDelegate::EditableChoiceDelegate(QList<QPair<QString, QVariant>> choices, Typed typed, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)), typed_(std::move(typed))
{
}

QWidget* EditableChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& [text, value] : choices_) combo->addItem(text, value);
    showEntriesWhole(*combo);
    installTypeAhead(combo);
    tabLeavesOpenList(combo, const_cast<EditableChoiceDelegate*>(this));
    connect(combo, &QComboBox::activated, this, [this, combo] {
        auto* self = const_cast<EditableChoiceDelegate*>(this);
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

void EditableChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QVariant stored = index.data(Qt::EditRole);
    // A null cell skips both lookups, as its blank text could match a blank entry.
    int found = stored.isNull() ? -1 : combo->findData(stored);
    if (found < 0 && !stored.isNull()) found = combo->findText(stored.toString(), Qt::MatchFixedString);
    combo->setCurrentIndex(found);
    // Comes after setCurrentIndex(), which clears the edit text when the index is -1.
    if (found < 0) combo->setEditText(index.data(Qt::DisplayRole).toString());
}

// The text decides, not the combo box's index. With "Open" listed for the value 2, typing " open "
// stores 2 and typed_ is not asked. Unlisted text goes to typed_, or is stored as it is when there
// is none.
void EditableChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = static_cast<QComboBox*>(editor)->currentText().trimmed();
    std::optional<QVariant> stored;
    for (const auto& [choiceText, value] : choices_)
        if (!text.isEmpty() && choiceText.compare(text, Qt::CaseInsensitive) == 0) {
            stored = value.isValid() ? value : QVariant(choiceText);
            break;
        }
    if (!stored) {
        stored = typed_ ? typed_(text) : std::optional<QVariant>(text);
        if (!stored) return;
        if (!text.isEmpty()) {
            // createEditor() fills its list from choices_, so the next editor offers the new
            // entry. Blank text may be stored but does not become an entry.
            choices_.append({text, *stored});
            if (auto* grid = qobject_cast<RecordGridModel*>(model))
                grid->addChoice(grid->columnAt(index.column()).name, text, *stored);
        }
    }
    model->setData(index, *stored, Qt::EditRole);
}

EllipsisDelegate::EllipsisDelegate(Open open, QObject* parent) : QStyledItemDelegate(parent), open_(std::move(open)) {}

QWidget* EllipsisDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new EllipsisEditor(parent);
    // The row is copied because a QModelIndex is not meant to be kept beyond the call, and the
    // click comes later.
    const int row = index.row();
    connect(editor->button, &QToolButton::clicked, this, [this, editor, row] {
        // open_ gets the text now in the editor, which may have been typed over since the cell was
        // loaded. If it answers nullopt, the editor stays open unchanged.
        const std::optional<QVariant> chosen = open_(row, editor->text->text());
        if (!chosen) return;
        // The text must be in place before commitData, because setModelData() reads it from there.
        // The cell therefore gets a string: a chosen number 5 is written as "5".
        editor->text->setText(chosen->toString());
        auto* self = const_cast<EllipsisDelegate*>(this);
        emit self->commitData(editor);
        emit self->closeEditor(editor);
    });
    return editor;
}

void EllipsisDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<EllipsisEditor*>(editor)->text->setText(index.data(Qt::EditRole).toString());
}

void EllipsisDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<EllipsisEditor*>(editor)->text->text(), Qt::EditRole);
}

// Looks only at the current cell and does nothing if no editor is open there. Invalid text in a
// FieldDelegate's editor is not written, yet the editor still closes, so the cell goes back to its
// old value.
void commitOpenEditor(QAbstractItemView* view)
{
    const QModelIndex current = view->currentIndex();
    QWidget* editor = current.isValid() ? view->indexWidget(current) : nullptr;
    if (!editor) return;
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(current);
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor);
}

// Answers nullptr where a column gets no delegate of its own: Bool, Text without takenName, and
// Ellipsis without a function to open. The caller must be ready for that.
QAbstractItemDelegate* makeDelegate(const GridColumn& column, QObject* parent)
{
    switch (column.kind) {
    case ValueKind::Date:
    case ValueKind::Time:
    case ValueKind::DateTime: {
        // Text that is no date or time is refused with the reason, as the date and time fields give it.
        auto* delegate = new FieldDelegate(column.kind, parent);
        // A DateTime cell gives the date message even when only its time is wrong.
        delegate->setInvalidMessage(column.kind == ValueKind::Time ? invalidTimeMessage() : invalidDateMessage());
        return delegate;
    }
    case ValueKind::Int:
    case ValueKind::Number:
    case ValueKind::Money:
    case ValueKind::Price:
        return new FieldDelegate(column.kind, parent);
    case ValueKind::Choice:
        if (column.typed) return new EditableChoiceDelegate(column.choices, column.typed, parent);
        return new ChoiceDelegate(column.choices, parent);
    case ValueKind::Ellipsis:
        return column.ellipsis ? new EllipsisDelegate(column.ellipsis, parent) : nullptr;
    case ValueKind::Text:
        // The delegate keeps a copy of takenName, so it does not depend on how long the column
        // lives.
        if (column.takenName)
            return new UniqueNameDelegate(
                [taken = column.takenName](const QModelIndex& index, const QString& typed) { return taken(index.row(), typed); },
                parent);
        break;
    case ValueKind::Bool:
        break;
    }
    return nullptr;
}

} // namespace tavrin
