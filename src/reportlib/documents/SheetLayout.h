#pragma once
#include "SqlStatement.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace tavrin::reports::sheet {

// Whole twips or points from a stored Single, halves to the even number.
int roundHalfEven(double value);

// How many labels one column of a sheet holds as the engine fills it: label k of a column
// stands at top + k * pitch and must end above the page's bottom margin. At least 1.
int labelsPerColumn(int pageHeight, int topMargin, int bottomMargin, int labelHeight, int vPitch);

// The address as it prints: lines (CR LF or LF) that are empty after trimming are left out.
QString printableAddress(const QString& label);

// The title of a sheet's print job: `pattern` with %1 the sheet's name (or `unnamed` when it
// has none) for the sheet's party, both read by `names` (columns Name and PartyName).
QString sheetJobTitle(const QString& databaseFile, const SqlStatement& names, const QString& pattern, const QString& unnamed);

// A stored colour, red in the low byte.
QColor colourOf(long rgb);

// A font from its stored parts; the size in whole points.
QFont fontOf(const QString& name, double points, bool bold, bool italic);

} // namespace tavrin::reports::sheet
