#pragma once
#include <QString>
#include <QTextCursor>

class QTextDocument;

namespace tavrin {

// What the Find and Replace dialogs look for.
struct SearchOptions {
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool up = false;   // toward the start of the document
};

// The search rules of the designer's Find and Replace. A search runs from the selection in
// its direction and goes on from the other end of the document, so it finds nothing only
// when the document holds no match. A match that would cut a
// merge field in two is passed over: a field is found or replaced only whole.
class TextSearch {
public:
    // The next match after the selection (before it, searching up), wrapping round the
    // document's end; a null cursor when the document holds none.
    static QTextCursor findNext(const QTextDocument& doc, const QTextCursor& from, const SearchOptions& options);
    // Whether the selection is exactly one match.
    static bool isMatch(const QTextCursor& selection, const SearchOptions& options);
    // Puts `replacement` in place of the selection, in the format of the text it replaces
    // (never a field's).
    static void replaceSelection(QTextCursor& selection, const QString& replacement);
    // The Replace button: a selection that is a match is replaced first; then the next match
    // (searching down) is selected. False when no match is left.
    static bool replaceAndFindNext(QTextCursor& cursor, const SearchOptions& options, const QString& replacement);
    // Replaces every match of the document as one undoable edit; the number replaced.
    static int replaceAll(QTextDocument& doc, const SearchOptions& options, const QString& replacement);
};

} // namespace tavrin
