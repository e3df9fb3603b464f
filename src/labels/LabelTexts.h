#pragma once
#include <QLocale>
#include <QString>

namespace tavrin {

// Where an envelope's address and return address go, in twips; what its description reads.
struct EnvelopeGeometry {
    long unitsOfMeasure = 0;   // 0 inches, otherwise millimetres
    double height = 0, width = 0;
    long contentPosition = 0;  // 0 automatic
    double contentTop = 0, contentLeft = 0;
    long returnPosition = 0;   // 0 automatic
    double returnTop = 0, returnLeft = 0;
};

// The texts the label and envelope screens show and write, kept apart from the widgets.
namespace LabelTexts {

// A stock length: inches to 2 decimals ("2.62 in.") or millimetres to a tenth ("42.3 mm").
QString stockLength(double twips, long units, const QLocale& locale = QLocale());
// The sheet: "8.5 x 11 in." or "215.9 x 279.4 mm".
QString sheetSize(double widthTwips, double heightTwips, long units, const QLocale& locale = QLocale());
// An envelope length: inches to 3 decimals, whole millimetres, with its unit word.
QString envelopeLength(double twips, long units, const QLocale& locale = QLocale());
// The envelope screen's description box, lines ending CRLF but the automatic return position.
QString envelopeDescription(const EnvelopeGeometry& g, const QLocale& locale = QLocale());

// A start row or column kept under a stock's new count: a value above it becomes 1.
long startWithinLimit(long value, long limit);

// One export line: each line break of the label becomes a tab, then CRLF ends the line.
QString exportLine(const QString& label);

// The font style words of the font boxes.
QString fontStyle(bool bold, bool italic);

} // namespace LabelTexts
} // namespace tavrin
