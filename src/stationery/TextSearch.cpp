/*
 * Finds and replaces text in a document, with one private loop, find, behind every search. That
 * loop runs in a single direction and skips matches whose ends fall inside a merge field; findNext
 * adds the wrap round the document's end, while replaceAll goes once from start to end without it.
 * Replacing leaves the cursor behind the new text, and the following search relies on that.
 */
#include "TextSearch.h"
#include "MergeFields.h"

#include <QTextDocument>

namespace tavrin {

namespace {

QTextDocument::FindFlags flagsOf(const SearchOptions& options, bool up)
{
    QTextDocument::FindFlags flags;
    if (options.matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (options.wholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (up)
        flags |= QTextDocument::FindBackward;
    return flags;
}

// Tests the two ends of the match, so a field lying wholly between them does not rule it out.
bool cutsField(const QTextDocument& doc, const QTextCursor& match)
{
    return MergeFields::fieldAround(doc, match.selectionStart()).isValid() ||
           MergeFields::fieldAround(doc, match.selectionEnd()).isValid();
}

QTextCursor find(const QTextDocument& doc, QTextCursor from, const SearchOptions& options, bool up)
{
    if (options.text.isEmpty())
        return {};
    for (;;) {
        QTextCursor match = doc.find(options.text, from, flagsOf(options, up));
        if (match.isNull() || !cutsField(doc, match))
            return match;
        // Look again from just past this match's start, so overlapping matches are seen.
        from = QTextCursor(match);
        // Dropping the selection matters, as Qt searches down from a selection's end: after a
        // rejected "aa" at 0 in "aaa", the next try starts at 1, not 2.
        from.setPosition(up ? match.selectionStart() : match.selectionStart() + 1);
    }
}

} // namespace

QTextCursor TextSearch::findNext(const QTextDocument& doc, const QTextCursor& from, const SearchOptions& options)
{
    QTextCursor match = find(doc, from, options, options.up);
    if (match.isNull()) {
        // The second pass covers the whole document, so a sole match that is already selected is
        // found again.
        QTextCursor wrapped(const_cast<QTextDocument*>(&doc));
        if (options.up)
            wrapped.movePosition(QTextCursor::End);
        match = find(doc, wrapped, options, options.up);
    }
    return match;
}

bool TextSearch::isMatch(const QTextCursor& selection, const SearchOptions& options)
{
    if (!selection.hasSelection() || options.text.isEmpty())
        return false;
    QTextCursor before(selection.document());
    before.setPosition(selection.selectionStart());
    // Searches down whatever options.up says, since the match has to begin at the selection's
    // start.
    const QTextCursor match = find(*selection.document(), before, options, false);
    return !match.isNull() && match.selectionStart() == selection.selectionStart() &&
           match.selectionEnd() == selection.selectionEnd();
}

void TextSearch::replaceSelection(QTextCursor& selection, const QString& replacement)
{
    QTextCursor first(selection.document());
    // charFormat() describes the character before the cursor, so for a selection 5 to 8 position 6
    // gives the format of its first character. The selection must not be empty.
    first.setPosition(selection.selectionStart() + 1);
    const QTextCharFormat format = MergeFields::withoutField(first.charFormat());
    selection.insertText(replacement, format);
}

bool TextSearch::replaceAndFindNext(QTextCursor& cursor, const SearchOptions& options, const QString& replacement)
{
    if (isMatch(cursor, options))
        replaceSelection(cursor, replacement);
    // A replacement just made stays in place and has moved the cursor, even when the answer is
    // then false.
    SearchOptions down = options;
    down.up = false;
    const QTextCursor next = findNext(*cursor.document(), cursor, down);
    if (next.isNull())
        return false;
    cursor = next;
    return true;
}

int TextSearch::replaceAll(QTextDocument& doc, const SearchOptions& options, const QString& replacement)
{
    int count = 0;
    QTextCursor edit(&doc);
    QTextCursor from(&doc);
    for (;;) {
        QTextCursor match = find(doc, from, options, false);
        if (match.isNull())
            break;
        // Opened at the first match, so a document without one gets no edit block; the same
        // condition closes it below.
        if (count == 0)
            edit.beginEditBlock();
        edit.setPosition(match.selectionStart());
        edit.setPosition(match.selectionEnd(), QTextCursor::KeepAnchor);
        replaceSelection(edit, replacement);
        ++count;
        from = edit;   // after the replacement, so a replacement holding the text is not found again
    }
    if (count > 0)
        edit.endEditBlock();
    return count;
}

} // namespace tavrin
