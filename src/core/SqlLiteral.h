#pragma once
#include <QString>
#include <QVariant>

namespace tavrin {

// Writes a value as an SQLite literal, for SQL text that crosses to the report library
// (filters and sort orders). Text is single-quoted with quotes doubled; NULL is NULL;
// dates are ISO text. Nothing else may put a value into SQL text.
QString sqlLiteral(const QVariant& value);

} // namespace tavrin
