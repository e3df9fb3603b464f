#pragma once
#include "CupsPaper.h"

#include <QList>
#include <QString>

namespace tavrin::cups {

// What a destination offers over IPP, for printers without a PPD (driverless ones): its media
// once per size with PWG names, and its media sources. Empty for an unknown printer.
QList<OfferedSize> ippSizes(const QString& printer);
QList<PaperBin> ippBins(const QString& printer);
// Whether the destination lists a range of sizes of a job's own (media "custom_min_...").
bool ippTakesCustomSizes(const QString& printer);

// "tray-1" -> "Tray 1": a keyword shown to the user when the printer has no text for it.
QString readableKeyword(const QString& keyword);

} // namespace tavrin::cups
