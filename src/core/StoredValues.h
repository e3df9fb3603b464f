#pragma once
#include <QString>
#include <QVariant>

namespace tavrin {

// A Yes/No column as stored: any non-zero number is Yes (old files hold -1, ours 1); Null is No.
inline bool storedYes(const QVariant& v) { return !v.isNull() && v.toLongLong() != 0; }

// A table or column name as SQL text. Only the program's own names go through here, never
// anything the user typed.
inline QString quotedName(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

} // namespace tavrin
