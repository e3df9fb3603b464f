#pragma once
#include <QString>

namespace tavrin {

struct DisplayFormats {
    QString date;       // short date, widened to four-digit years and two-digit days and months
    QString time;       // time editors and printed times, without seconds
    QString gridTime;   // grid columns, without seconds
};

// Derives the display formats from the locale's short date and time patterns (Qt notation).
DisplayFormats deriveDisplayFormats(const QString& shortDate, const QString& timeFormat);

} // namespace tavrin
