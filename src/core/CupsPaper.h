#pragma once
#include "Printing.h"

#include <QList>
#include <QString>
#include <optional>

namespace tavrin::cups {

// A size as a printer offers it, before it gets its code.
struct OfferedSize {
    QString name;           // as the user sees it
    QString media;          // the printer's own keyword
    double widthPoints = 0;
    double heightPoints = 0;
};

// CUPS measures media in hundredths of a millimetre.
int hundredthsMmToTwips(int hundredthsMm);
double hundredthsMmToPoints(int hundredthsMm);

// Gives each size its code: the Windows paper id of the standard size it matches (within a
// point each way), else the next driver code from 257 in the printer's order. A matched metric
// size takes the standard's exact dimensions, so A4 is 11906 x 16838 twips whatever the driver rounds.
QList<PaperSize> codedPaperSizes(const QList<OfferedSize>& offered);

// The size a media keyword names (PWG "iso_a4_210x297mm", PPD "A4" or a legacy name), coded as
// codedPaperSizes codes it; nothing for a keyword no size answers to.
std::optional<PaperSize> namedPaper(const QString& keyword);

// The Windows paper id of the standard size of these dimensions (twips, either way up, within
// a point), else CustomPaperCode.
int standardPaperCode(int widthTwips, int heightTwips);

// A bin's code, stable while the printer's list changes: a well-known slot keeps its
// code (upper 1, lower 2, middle 3, manual 4, envelope 5, envelope manual 6, auto 7,
// tractor 8, large capacity 11, cassette 14); any other is 257 + its position from 0.
int binCode(const QString& keyword, int position);

// The job media of a custom size (twips, width x height): "Custom.<w>x<h>mm" for a PPD
// printer, a PWG "custom_" name otherwise.
QString customMedia(int widthTwips, int heightTwips, bool ppdPrinter);

inline constexpr int CustomPaperCode = 256;
inline constexpr int FirstDriverPaperCode = 257;

} // namespace tavrin::cups
