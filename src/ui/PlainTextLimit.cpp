#include "PlainTextLimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace tavrin {

void limitPlainTextLength(QPlainTextEdit* edit, int maxLength)
{
    // Runs once the edit is complete; the caret stands at the end of what was typed or pasted.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxLength] {
        QTextDocument* doc = edit->document();
        const int length = doc->characterCount() - 1;   // without the closing paragraph mark
        const int excess = length - maxLength;
        if (excess <= 0) return;
        QTextCursor cut = edit->textCursor();
        const int end = cut.position() >= excess ? cut.position() : length;
        cut.setPosition(end - excess);
        cut.setPosition(end, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        edit->setTextCursor(cut);
    });
}

} // namespace tavrin
