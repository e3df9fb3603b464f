#pragma once
#include "SqlStatement.h"

namespace tavrin::reports {

// The statements of the guest list, the family directory and the directory's contact lines.
class GuestListQueries {
public:
    enum class Ages { All, Adults, Children };

    // One row per household and party, through the household's primary invitee, party by party,
    // then the caller's sort.
    static SqlStatement guestList(const QString& where, const QString& orderBy);
    // The party header's counts: that party's invited guests under the caller's whole condition.
    static SqlStatement invitedGuests(const QString& where, qint64 partyId, Ages ages);
    // The household's members invited to the party, attending or not.
    static SqlStatement householdInvited(qint64 groupId, qint64 partyId);
    // The invited members' personal and business e-mail addresses, primary person first.
    static SqlStatement householdEMails(qint64 groupId, qint64 partyId);

    // One row per household through its primary person, by family name and first name.
    static SqlStatement directory(const QString& where);
    // One household's members with each phone number and e-mail address on its own row.
    static SqlStatement contacts(qint64 groupId);
};

} // namespace tavrin::reports
