#pragma once
#include "CupsPaper.h"

#include <QList>
#include <QString>
#include <optional>

namespace tavrin::cups {

// What a printer's PPD offers: its page sizes and its InputSlot choices, in the file's order,
// named in the user's language where the file has translations.
struct PpdPaper {
    QList<OfferedSize> sizes;
    QList<PaperBin> bins;
    bool customSizes = false;   // takes a page size of a job's own
};

// Reads a PPD file; nothing when the file is missing or is no PPD.
std::optional<PpdPaper> readPpd(const QString& path);

// Fetches the printer's PPD from the scheduler and reads it; nothing for a destination
// without one (a driverless printer).
std::optional<PpdPaper> readPrinterPpd(const QString& printer);

} // namespace tavrin::cups
