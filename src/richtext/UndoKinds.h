#pragma once
#include <QObject>
#include <QList>

class QTextDocument;

namespace tavrin {

// Keeps what each undo and redo step of a document did, so Edit menus can say "Undo Input",
// "Undo Deletion" or "Undo Formatting". QTextDocument does not say what a step did, so the
// editor notes the kind of each edit before making it; an edit without a note counts as input.
class UndoKinds : public QObject {
    Q_OBJECT
public:
    enum Kind { Nothing = 0, Input = 1, Deletion = 2, Formatting = 3 };

    explicit UndoKinds(QTextDocument* doc, QObject* parent = nullptr);

    Kind undoKind() const;
    Kind redoKind() const;
    // Codes of the editor: undo 0 nothing, 1 input, 2 deletion, 3 formatting; redo 0 nothing,
    // 10 input, 11 deletion, 12 formatting.
    int undoCode() const { return undoKind(); }
    int redoCode() const { return redoKind() == Nothing ? 0 : redoKind() + 9; }

    static QString undoCaption(int undoCode);
    static QString redoCaption(int redoCode);

    // The kind of the edits that follow, until another note.
    void note(Kind kind) { noted_ = kind; }
    // Call around the document's undo() and redo(), which only these move.
    void undo();
    void redo();
    // Forget every step (a new document was loaded).
    void reset();

private:
    void stepAdded();

    QTextDocument* doc_;
    Kind noted_ = Input;
    QList<Kind> undo_;
    QList<Kind> redo_;
    bool replaying_ = false;
};

} // namespace tavrin
