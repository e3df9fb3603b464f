#pragma once
#include <QString>

namespace tavrin {

// The refusals every date and time field gives for text that is not a date or a time.
inline QString invalidDateMessage() { return QStringLiteral("You did not enter a valid date.  Please re-enter a valid date."); }
// The refusal of text that is not a number, and of an amount that would take a sum beyond what
// money holds.
inline QString numericValueMessage() { return QStringLiteral("A numeric value is required for this field"); }
inline QString invalidTimeMessage() { return QStringLiteral("You did not enter a valid time.  Please re-enter a valid time."); }

} // namespace tavrin
