#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace tavrin {

// The text of a text file: UTF-8 (with or without BOM), UTF-16 with BOM, else Windows-1252.
// nullopt for a binary file: NUL bytes never occur in text outside UTF-16.
std::optional<QString> textOfFile(const QByteArray& bytes);

} // namespace tavrin
