/*
 * Edits a date in a grid cell and writes it to the model as soon as the typed text is a valid
 * date. Because the cell changes during typing, the value from before the edit is kept on the
 * editor, and Escape writes it back.
 */
#include "MailingDateDelegate.h"
#include "DateField.h"

#include <QApplication>
#include <QKeyEvent>

namespace tavrin {

namespace {
const char* kBefore = "dateBeforeEdit";   // the stored value when the edit began

bool sameDate(const QVariant& a, const QVariant& b) { return a.toString() == b.toString(); }
} // namespace

QWidget* MailingDateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* field = new DateField(parent);
    field->setObjectName(QStringLiteral("dtmDate"));
    field->setFrame(false);
    connect(field, &QLineEdit::textChanged, this, [this, field] {
        // The view answers commitData by calling setModelData. The cast is needed because
        // createEditor is const and the signal is not.
        if (field->state() == FieldEdit::State::Valid) emit const_cast<MailingDateDelegate*>(this)->commitData(field);
    });
    return field;
}

void MailingDateDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* field = static_cast<DateField*>(editor);
    const QVariant stored = index.data(Qt::EditRole);
    // The property is missing only on the first call. A Null date is kept as an empty string, so
    // it still counts as recorded.
    if (!field->property(kBefore).isValid()) {
        field->setProperty(kBefore, stored.isNull() ? QString() : stored.toString());
        field->setValue(stored);
        return;
    }
    // The cell follows the editor's own writes; the text being typed stays as it is.
    if (field->state() != FieldEdit::State::Valid || !sameDate(field->value(), stored)) field->setValue(stored);
}

void MailingDateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* field = static_cast<DateField*>(editor);
    // Unfinished or wrong text leaves the last valid date in the model.
    if (field->isInvalid()) return;
    model->setData(index, field->value(), Qt::EditRole);
}

bool MailingDateDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* field = qobject_cast<DateField*>(object);
    if (field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            const QString before = field->property(kBefore).toString();
            // An empty earlier value goes back as a Null date, not as empty text.
            field->setValue(before.isEmpty() ? QVariant() : QVariant(before));
            emit commitData(field);
            emit closeEditor(field, NoHint);
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && field->isInvalid()) {
            QApplication::beep();
            // Swallowing the key keeps the editor open until the date is corrected or Escape is
            // pressed.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace tavrin
