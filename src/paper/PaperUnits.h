#pragma once
#include <QLocale>
#include <QString>
#include <optional>

namespace tavrin {

// Lengths on paper between twips (as stored) and the number the user sees in inches (units 0)
// or millimetres (units 1), with the dialog's three rules:
//  A  shown -> whole twips (paper size, margins, envelope positions);
//  B  shown -> twips kept in single precision (label stock measures: 1.3333 in is 1919.952);
//  C  twips -> shown: 3 decimals in inches, whole millimetres, computed in single precision for
//     the record and in double for the envelope row.
// Rounding is half to even throughout; text is shown in the given locale, without group separators.
class PaperUnits {
public:
    static constexpr int Inches = 0;
    static constexpr int Millimetres = 1;

    static double roundHalfEven(double value, int decimals);

    static double twipsWhole(double shown, long units);                      // rule A
    static float twipsExact(double shown, long units);                       // rule B
    static float shownFromRecord(float twips, long units, int inchDecimals = 3);   // rule C, single
    static double shownFromRow(double twips, long units);                    // rule C, double

    // "1.125", "38", "1,125" under a decimal-comma locale: the shortest text of the number.
    static QString text(double shown, int decimals, const QLocale& locale = QLocale());
    // The record's length as the dialog shows it (rule C), as text.
    static QString recordText(float twips, long units, const QLocale& locale = QLocale());
    // A paper size's dimension as the size choice shows it: 2 decimals in inches.
    static QString sizeText(float twips, long units, const QLocale& locale = QLocale());
    static QString rowText(double twips, long units, const QLocale& locale = QLocale());

    // The number typed in a length field, with either "." or "," as its decimal sign; nothing for
    // text that is no number or is negative.
    static std::optional<double> readLength(const QString& text, const QLocale& locale = QLocale());
    // A count typed in a field, by the same rule ("3,0" is 3); nothing below 1, above the largest
    // count or for text that is no whole number.
    static constexpr long kLargestCount = 100000;
    static std::optional<long> readCount(const QString& text, const QLocale& locale = QLocale());

    static QString unitCaption(long units) { return units == Inches ? QStringLiteral("in.") : QStringLiteral("mm."); }
};

} // namespace tavrin
