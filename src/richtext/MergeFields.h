#pragma once
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace tavrin {

// One field of a document: a run of fragments carrying the same field id.
// start and end are document positions; the field's text is [start, end).
struct FieldInfo {
    int id = 0;
    int start = 0;
    int end = 0;
    QString text;
    QString data;
    QString instruction;
    bool isValid() const { return id > 0; }
};

// Merge fields are atomic runs of text whose character format carries the field's id,
// instruction and data (RichTextProperties.h). Their visible text is the field's result,
// so plain-text search, printing and RTF all see it as text.
class MergeFields {
public:
    static int newFieldId();

    // `MERGEFIELD "data"` and back; the data of any other instruction is empty.
    static QString instructionFor(const QString& data);
    static QString dataOfInstruction(const QString& instruction);

    static QList<FieldInfo> fields(const QTextDocument& doc);   // in document order
    static bool hasFields(const QTextDocument& doc);
    static FieldInfo field(const QTextDocument& doc, int id);
    // The field whose text holds the character at `position`.
    static FieldInfo fieldAt(const QTextDocument& doc, int position);
    // The field that `position` lies strictly inside (a cursor may not stop there).
    static FieldInfo fieldAround(const QTextDocument& doc, int position);
    // The id of the field after field `afterId` in document order (0: the first); 0 when none.
    static int nextField(const QTextDocument& doc, int afterId);
    // The id of the last field whose data equals `data` exactly; 0 when none.
    static int findField(const QTextDocument& doc, const QString& data);

    // Inserts a field at the cursor (replacing its selection). Refused, answering 0, for an
    // empty text, inside a field, or when the selection touches a field.
    static int insertField(QTextCursor& cursor, const QString& text, const QString& data);
    // Sets a field's visible text, keeping its format; line breaks stay inside the field.
    // An empty text removes the field.
    static bool setFieldText(QTextDocument& doc, int id, const QString& text);
    static bool setFieldData(QTextDocument& doc, int id, const QString& data);
    static bool removeField(QTextDocument& doc, int id);
    static bool selectField(QTextCursor& cursor, int id);

    // A format with the field properties taken off (for text typed next to a field).
    static QTextCharFormat withoutField(QTextCharFormat format);

    // Keeps the cursor out of fields: a position inside a field moves to the field's end
    // (forward) or start; a selection grows to whole fields.
    static void snapCursor(QTextCursor& cursor, bool forward);
    // Backspace and Delete: a field next to the cursor goes as one unit.
    static void deleteBackward(QTextCursor& cursor);
    static void deleteForward(QTextCursor& cursor);
};

} // namespace tavrin
