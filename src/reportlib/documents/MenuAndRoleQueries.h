#pragma once
#include "SqlStatement.h"

namespace tavrin::reports {

// The statements of the menu selections and of the guests with roles with their contact lines.
class MenuAndRoleQueries {
public:
    // One row per attending guest with a meal choice of the party, party by party, then by last
    // name, suffix and first name.
    static SqlStatement menuSelections(const QString& where);
    // The party's attending invitees.
    static SqlStatement attendingInvitees(qint64 partyId);
    // One row per invitation of a guest holding a role, by role, then name.
    static SqlStatement guestsWithRoles(const QString& where);
    // The guest's phone numbers and e-mail addresses, one row each, in the order of their text.
    static SqlStatement individualContacts(qint64 guestId);
};

} // namespace tavrin::reports
