#pragma once
#include "SqlStatement.h"

namespace tavrin::reports {

// The statements of the one-line and detailed RSVP reports.
class RsvpQueries {
public:
    enum class Count { Invitations, RSVPs, Invitees, Attendees };

    // One row per household and party through its primary invitee, party by party, then by the
    // primary person's family name, suffix and first name (the caller's sort is not used).
    static SqlStatement oneLine(const QString& where);
    // The same rows with the primary person's name parts and attendance, party by party, then
    // the caller's sort.
    static SqlStatement detailed(const QString& where, const QString& orderBy);
    // A party header's count under the caller's whole condition, for that party only.
    static SqlStatement partyCount(const QString& where, qint64 partyId, Count count);
    // The household's members invited to the party, by family name, type and age.
    static SqlStatement householdMembers(qint64 groupId, qint64 partyId);
    // The household's invited members other than the primary invitee, by type.
    static SqlStatement otherMembers(const QString& where, qint64 groupId, qint64 partyId);
};

} // namespace tavrin::reports
