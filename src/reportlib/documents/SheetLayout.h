#pragma once
#include "CardFace.h"
#include "SqlStatement.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace tavrin::reports::sheet {

// Whole twips or points from a stored Single, halves to the even number.
int roundHalfEven(double value);

// The rows of a sheet's columns: the stock's `numberDown`, or as many as fit where it gives
// none, never more than fit. A row fits whose foot is no further past the page's than the
// lengths' rounding to twips takes it (a stock whose rows add up to the paper keeps its last).
// At least 1.
int sheetRows(double pageHeight, double topMargin, double bottomMargin, double labelHeight, double vPitch, long numberDown);

using tavrin::CardFace;
using tavrin::cardFace;

// The address as it prints: lines (CR LF or LF) that are empty after trimming are left out, and
// a tab is a blank.
QString printableAddress(const QString& label);

// The title of a sheet's print job: `pattern` with %1 the sheet's name (or `unnamed` when it
// has none) for the sheet's party, both read by `names` (columns Name and PartyName).
QString sheetJobTitle(const QString& databaseFile, const SqlStatement& names, const QString& pattern, const QString& unnamed);

// A stored colour, red in the low byte.
QColor colourOf(long rgb);

// A font from its stored parts; the size in whole points.
QFont fontOf(const QString& name, double points, bool bold, bool italic);

} // namespace tavrin::reports::sheet
