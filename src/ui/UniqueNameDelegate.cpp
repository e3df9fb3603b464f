/*
 * Checks a renamed cell while its editor still holds the typed text. createEditor ties the cell to
 * the editor, eventFilter asks for a refusal on Enter, Tab and loss of focus, and setModelData
 * asks again before anything is written. A refusal on a key keeps the editor open; on loss of
 * focus the editor is closed, and reopen brings it back with the text.
 */
#include "UniqueNameDelegate.h"
#include "DbError.h"
#include "Prompt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

namespace tavrin {

namespace {
const char* const kCell = "uniqueNameCell";

QPersistentModelIndex cellOf(const QWidget* editor) { return editor->property(kCell).value<QPersistentModelIndex>(); }

// The editor is opened again on the cell with the text the user typed.
void reopen(QAbstractItemView* view, const QPersistentModelIndex& cell, const QString& typed)
{
    // Waits for the event loop, since the old editor is still closing and the focus still moving.
    // By then the view may be deleted or hidden, or the row removed, and nothing is reopened.
    QTimer::singleShot(0, view, [view = QPointer<QAbstractItemView>(view), cell, typed] {
        if (!view || !cell.isValid() || !view->isVisible()) return;
        view->setCurrentIndex(cell);
        view->edit(cell);
        if (auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell))) editor->setText(typed);
    });
}
} // namespace

UniqueNameDelegate::UniqueNameDelegate(Refusal refusal, QObject* parent)
    : QStyledItemDelegate(parent), refusal_(std::move(refusal))
{
}

QWidget* UniqueNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // eventFilter is given only the editor, so the editor carries its cell. A persistent index
    // follows the row when the model inserts or moves others.
    editor->setProperty(kCell, QVariant::fromValue(QPersistentModelIndex(index)));
    return editor;
}

bool UniqueNameDelegate::refused(QLineEdit* editor, const QModelIndex& index) const
{
    // An unchanged name passes unasked, since the row itself holds it.
    if (!index.isValid() || editor->text() == index.data(Qt::EditRole).toString()) return false;
    QString message;
    try {
        message = refusal_(index, editor->text());
    } catch (const DbError&) {
        return false;   // the write that follows meets the same failure and reports it
    }
    if (message.isEmpty()) return false;
    prompt().message(message, MsgIcon::Warning);
    return true;
}

void UniqueNameDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && refused(line, index)) return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool UniqueNameDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* line = qobject_cast<QLineEdit*>(object);
    if (!line) return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) {
        // Swallowing the key leaves the editor open; an accepted one goes on to the base class,
        // which commits and closes.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab)
            && refused(line, cellOf(line)))
            return true;
    } else if (event->type() == QEvent::FocusOut && QApplication::focusWidget() != line) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A box or pop-up (the refusal's own too) takes the focus only for a while.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return true;
        const QPersistentModelIndex cell = cellOf(line);
        const QString typed = line->text();
        if (refused(line, cell)) {
            // Closing without commitData drops the edit unwritten. The editor's parent is the
            // view's viewport, whose parent is the view.
            emit closeEditor(line, QAbstractItemDelegate::RevertModelCache);
            if (auto* view = qobject_cast<QAbstractItemView*>(line->parentWidget() ? line->parentWidget()->parentWidget() : nullptr))
                reopen(view, cell, typed);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace tavrin
