/*
 * Two stacks of kinds run beside the document's own history. A new undo command pushes the kind
 * last noted and empties the redo stack; undo() and redo() have the document replay a step, then
 * move the top kind across. The stacks stay in step only while replays go through these methods.
 */
#include "UndoKinds.h"

#include <QTextDocument>

namespace tavrin {

UndoKinds::UndoKinds(QTextDocument* doc, QObject* parent) : QObject(parent), doc_(doc)
{
    connect(doc, &QTextDocument::undoCommandAdded, this, &UndoKinds::stepAdded);
}

UndoKinds::Kind UndoKinds::undoKind() const
{
    return doc_->isUndoAvailable() && !undo_.isEmpty() ? undo_.last() : Nothing;
}

UndoKinds::Kind UndoKinds::redoKind() const
{
    return doc_->isRedoAvailable() && !redo_.isEmpty() ? redo_.last() : Nothing;
}

QString UndoKinds::undoCaption(int undoCode)
{
    switch (undoCode) {
    case Input: return QStringLiteral("Undo Input");
    case Deletion: return QStringLiteral("Undo Deletion");
    case Formatting: return QStringLiteral("Undo Formatting");
    default: return QStringLiteral("Undo");
    }
}

QString UndoKinds::redoCaption(int redoCode)
{
    // redoCode() is the kind plus 9, so Deletion (2) arrives here as 11.
    switch (redoCode) {
    case 10: return QStringLiteral("Redo Input");
    case 11: return QStringLiteral("Redo Deletion");
    case 12: return QStringLiteral("Redo Formatting");
    default: return QStringLiteral("Redo");
    }
}

void UndoKinds::undo()
{
    if (!doc_->isUndoAvailable())
        return;
    // While this is set stepAdded() ignores the document's signals, so a replay neither pushes a
    // kind nor empties the redo stack.
    replaying_ = true;
    doc_->undo();
    replaying_ = false;
    if (!undo_.isEmpty())
        redo_.append(undo_.takeLast());
}

void UndoKinds::redo()
{
    if (!doc_->isRedoAvailable())
        return;
    replaying_ = true;
    doc_->redo();
    replaying_ = false;
    if (!redo_.isEmpty())
        undo_.append(redo_.takeLast());
}

void UndoKinds::reset()
{
    undo_.clear();
    redo_.clear();
    noted_ = Input;
}

void UndoKinds::stepAdded()
{
    if (replaying_)
        return;
    undo_.append(noted_);
    redo_.clear();
}

} // namespace tavrin
