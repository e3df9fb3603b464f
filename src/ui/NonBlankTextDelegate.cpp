/*
 * Wraps the base delegate's two transfers between model and editor: after loading, the text is
 * selected; before writing, text that trims to nothing is stopped.
 */
#include "NonBlankTextDelegate.h"
#include "Prompt.h"

#include <QLineEdit>

namespace tavrin {

NonBlankTextDelegate::NonBlankTextDelegate(QString blankMessage, QObject* parent)
    : QStyledItemDelegate(parent), blankMessage_(std::move(blankMessage))
{
}

void NonBlankTextDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
}

void NonBlankTextDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && line->text().trimmed().isEmpty()) {
        prompt().message(blankMessage_, MsgIcon::Warning);
        return;
    }
    // Text that passes is written as typed: the trim above serves the test alone.
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace tavrin
