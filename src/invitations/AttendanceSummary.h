#pragma once
#include "GuestCategory.h"

#include <QString>
#include <array>

namespace tavrin {

class CDBConnection;

// Layout of the attendance totals array.
enum AttendanceTotals : int {
    atInvitationsSent = 0,   // households invited
    atReceived = 1,          // households that replied
    atOutstanding = 2,       // households that have not replied
    atInvitees = 3,          // people invited
    atAttending = 4,         // people of replied households who attend
    atNotAttending = 5,      // people of replied households who do not attend
    atInviteesOutstanding = 6,   // people of households that have not replied, not marked attending
};

using AttendanceResults = std::array<long, 7>;

// Counts one party's invitations and attendance, all households or one category ("" = all).
// Errors pass to the caller; elements counted before the failure keep their new values.
void AttendanceSummary(long lngPartyID, AttendanceResults& Results, CDBConnection& cnnDB, const QString& Category);
// The same for all households, those without a category, or one category.
void AttendanceSummary(long lngPartyID, AttendanceResults& Results, CDBConnection& cnnDB, const GuestCategory& Category);

} // namespace tavrin
