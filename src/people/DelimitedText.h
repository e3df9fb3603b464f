#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavrin {

// Reading and writing delimited text files as spreadsheets and address books write them.
namespace DelimitedText {

// The file's text: UTF-8 (with or without BOM), UTF-16 with BOM, else Windows-1252.
// A missing, unreadable or binary file gives nullopt and a message in `error`.
std::optional<QString> readFile(const QString& path, QString* error);

// The field separator a file most likely uses: tab before semicolon before comma, each taken
// when its count over all lines (an empty line counting -1) is above zero; empty when none.
QString detectDelimiter(const QString& text);

// Splits text into rows of fields. Quoted fields may hold delimiters, doubled quotes and line
// breaks; rows end at CR, LF or CR LF. An empty delimiter gives no rows.
QList<QStringList> parse(const QString& text, const QString& delimiter);

// Writes rows back, quoting the fields that hold a quote, a line break or any character of the
// delimiter; rows end with CR LF.
QString format(const QList<QStringList>& rows, const QString& delimiter);

} // namespace DelimitedText
} // namespace tavrin
