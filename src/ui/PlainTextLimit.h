#pragma once

class QPlainTextEdit;

namespace tavrin {

// Gives a multi-line box the character limit a line edit has: typing or pasting past it keeps
// only what fits, cut at the end of the inserted text.
void limitPlainTextLength(QPlainTextEdit* edit, int maxLength);

} // namespace tavrin
