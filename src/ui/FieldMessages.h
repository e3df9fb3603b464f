#pragma once
#include <QString>

namespace tavrin {

// The refusals every date and time field gives for text that is not a date or a time.
inline QString invalidDateMessage() { return QStringLiteral("You did not enter a valid date.  Please re-enter a valid date."); }
inline QString invalidTimeMessage() { return QStringLiteral("You did not enter a valid time.  Please re-enter a valid time."); }

} // namespace tavrin
