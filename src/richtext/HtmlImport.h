#pragma once
#include "DocumentFiles.h"

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace tavrin {

// Importing an HTML file whole. Its HTML is bounded, read and laid out first in the reader
// program, on the page the user's document has; only a file that ends there on pages within
// reach, in time for the designer to read it once more within the import's time, is read into
// the user's document.
namespace HtmlImport {

// The reader program's mode that answers `answer`.
inline constexpr char kReaderMode[] = "html";

// Replaces `doc` with the HTML file `path`; a refused file leaves it as it was. The time limit
// runs from the first byte read; a file larger than the reader lays out in that time, or no
// ordinary file, is refused unread.
FileResult load(QTextDocument& doc, const QString& path);

// The largest file the reader is given: far more markup than the text it may hold.
inline constexpr qint64 kMaxFileBytes = qint64(16) << 20;

// The message of an installation whose reader program is missing or cannot be run.
QString missingReaderMessage();

// The reader program's answer to the request `load` sends it.
QByteArray answer(const QByteArray& request);

} // namespace HtmlImport
} // namespace tavrin
