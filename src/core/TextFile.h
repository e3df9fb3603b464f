#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace tavrin {

// The text of a text file: UTF-8 (with or without BOM), UTF-16 with BOM, else Windows-1252.
// nullopt for a binary file: one that holds NULs or whose control characters are a large
// share of it. Else a final Ctrl-Z is dropped, a vertical tab becomes a line break within the
// line (QChar::LineSeparator), and other control characters but tab, line feed, carriage
// return and form feed are dropped.
std::optional<QString> textOfFile(const QByteArray& bytes);

} // namespace tavrin
