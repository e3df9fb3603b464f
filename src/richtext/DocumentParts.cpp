/*
 * Keeps one joining object per document, stored as its named child so that of() finds the same one
 * again. attach() connects a part's signals with the part's own undo off; after startEditing(),
 * each undo command the part records puts a PartStep on the document's stack.
 */
#include "DocumentParts.h"

#include <QAbstractUndoItem>
#include <QPointer>
#include <QTextDocument>

namespace tavrin {

namespace {

constexpr const char* kPartsName = "tavrinDocumentParts";

// A step of a header or footer, kept on its document's stack.
class PartStep : public QAbstractUndoItem {
public:
    explicit PartStep(QTextDocument* part) : part_(part) {}
    void undo() override
    {
        if (part_)
            part_->undo();
    }
    void redo() override
    {
        if (part_)
            part_->redo();
    }

private:
    // A part can be deleted while its steps are still on the document's stack; this pointer is
    // then null and the step does nothing.
    QPointer<QTextDocument> part_;
};

} // namespace

DocumentParts::DocumentParts(QTextDocument& doc) : QObject(&doc), doc_(doc)
{
    setObjectName(QString::fromLatin1(kPartsName));
}

DocumentParts& DocumentParts::of(QTextDocument& doc)
{
    if (auto* parts = doc.findChild<DocumentParts*>(QString::fromLatin1(kPartsName), Qt::FindDirectChildrenOnly))
        return *parts;
    return *new DocumentParts(doc);
}

void DocumentParts::attach(QTextDocument& part)
{
    part.setUndoRedoEnabled(false);
    connect(&part, &QTextDocument::contentsChanged, this, &DocumentParts::partChanged);
    connect(&part, &QTextDocument::undoCommandAdded, this, [this, p = &part] { doc_.appendUndoItem(new PartStep(p)); });
}

void DocumentParts::startEditing(QTextDocument& part)
{
    if (!part.isUndoRedoEnabled())
        part.setUndoRedoEnabled(true);
}

} // namespace tavrin
