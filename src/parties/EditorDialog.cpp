/*
 * Builds a tool window with a table above a row of buttons and handles refused cell edits and
 * cancelling. refuseEdit restores a cell, reopens it with the typed text and sets editRefused_;
 * finishEditing clears that flag, closes any open editor and reports whether the edit was refused.
 * reject asks first if changed_ is set, then rolls back.
 */
#include "EditorDialog.h"
#include "GridLook.h"
#include "Prompt.h"
#include "WholeTitle.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

EditorDialog::EditorDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    keepTitleWhole(this);
    auto* column = new QVBoxLayout(this);
    grid_ = new QTableWidget(this);
    column->addWidget(grid_);
    buttonRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttonRow_);
    row->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buttonRow_);
}

QToolButton* EditorDialog::addButton(const QString& name, const QString& caption, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(buttonRow_);
    b->setObjectName(name);
    b->setText(caption);
    b->setIcon(style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    buttonRow_->layout()->addWidget(b);
    return b;
}

void EditorDialog::squareRowHeader() { GridLook::useRowSelectors(*grid_); }

void EditorDialog::refuseEdit(QTableWidgetItem* item, const QString& storedText, const QString& typed)
{
    {
        // Keeps the grid from reporting the restored text as another edit.
        const QSignalBlocker quiet(grid_);
        item->setText(storedText);
    }
    editRefused_ = true;
    // The grid is still closing the editor that committed; the new one opens after that.
    const QPersistentModelIndex cell(grid_->model()->index(item->row(), item->column()));
    QTimer::singleShot(0, grid_, [grid = grid_, cell, typed] {
        // The row may have been removed before the timer fires; the persistent index then turns
        // invalid.
        if (!cell.isValid()) return;
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        if (auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell))) editor->setText(typed);
    });
}

bool EditorDialog::finishEditing()
{
    editRefused_ = false;
    // Leaving the current cell commits an open editor at once, so a refusal sets the flag before
    // the next line reads it.
    grid_->setCurrentCell(-1, -1);
    return !editRefused_;
}

void EditorDialog::reject()
{
    // Escape and the close box come here too. Any answer but Yes keeps the dialog open with its
    // changes.
    if (changed_ && prompt().question(cancelQuestion(), YesNo, Yes, MsgIcon::Question) != Yes) return;
    rollBack();
    QDialog::reject();
}

} // namespace tavrin
