#pragma once
#include "GridColumn.h"

#include <QString>
#include <QVariant>

namespace tavrin {

// A stored value as a grid shows it: dates in the context's DateFormat, times in its
// GridTimeFormat, money in the locale's currency form, numbers in the locale. NULL is blank.
QString formatCell(ValueKind kind, const QVariant& stored);

} // namespace tavrin
