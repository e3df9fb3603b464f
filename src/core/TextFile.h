#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavrin {

// The text of a text file: UTF-8 (with or without BOM), UTF-16 with BOM, else Windows-1252.
// nullopt for a binary file: one that holds NULs or whose control characters are a large
// share of it. Else trailing Ctrl-Z marks are dropped; a vertical tab, form feed or next-line
// mark becomes a line break within the line (QChar::LineSeparator), or nothing just before the
// line's end; and other control characters but tab, line feed and carriage return are dropped.
std::optional<QString> textOfFile(const QByteArray& bytes);

// `text` with every line break in it (CR LF, LF, CR, a line or paragraph separator) replaced by
// `by`: a field of one line for a file that writes a record a line, or breaks within a paragraph.
QString lineBreaksReplaced(QString text, const QString& by);

// The lines of `text`, broken at every kind of line break: how a screen, a label and a report
// show an address or note that came from another program.
QStringList textLines(const QString& text);

} // namespace tavrin
