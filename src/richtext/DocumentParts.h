#pragma once
#include <QObject>

class QTextDocument;

namespace tavrin {

// Joins a document's header and footer to it. Once a part is opened for editing, each of its
// edits becomes a step of the document's own undo stack (the document's undo and redo reach
// the part), and partChanged() tells when a part's text changes.
class DocumentParts : public QObject {
    Q_OBJECT
public:
    static DocumentParts& of(QTextDocument& doc);

    // A new header or footer of the document; it records no undo steps until it is edited,
    // so filling it from a file is not a step.
    void attach(QTextDocument& part);
    // The part is about to be edited: from now on its edits are steps of the document.
    void startEditing(QTextDocument& part);

signals:
    void partChanged();

private:
    explicit DocumentParts(QTextDocument& doc);
    QTextDocument& doc_;
};

} // namespace tavrin
