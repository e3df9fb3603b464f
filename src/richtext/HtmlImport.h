#pragma once
#include "DocumentFiles.h"

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace tavrin {

// Importing an HTML file whole. Its HTML is bounded by what it holds, read and laid out first
// in the reader program, on the page the user's document has; only a file that ends there on
// pages within reach is read into the user's document.
namespace HtmlImport {

// The reader program's mode that answers `answer`.
inline constexpr char kReaderMode[] = "html";

// Replaces `doc` with the HTML file `path`; a refused file leaves it as it was, and the refusal
// says what the file holds too much of. A larger file than the reader takes, or no ordinary
// file, is refused unread.
FileResult load(QTextDocument& doc, const QString& path);

// The largest file the reader is given: far more markup than the text it may hold.
inline constexpr qint64 kMaxFileBytes = qint64(16) << 20;

// The message of an installation whose reader program is missing or cannot be run.
QString missingReaderMessage();

// The reader program's answer to the request `load` sends it.
QByteArray answer(const QByteArray& request);

} // namespace HtmlImport
} // namespace tavrin
