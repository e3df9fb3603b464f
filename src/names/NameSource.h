#pragma once
#include "NameParts.h"

#include <QHash>
#include <QList>
#include <optional>

class QSqlQuery;
class QSqlRecord;

namespace tavrin {

class CDBConnection;

// A household's row at one party, with its address.
struct PartyHousehold {
    long partyGroupId = 0;
    long groupId = 0;
    PostalAddress address;
};

// Members ordered for naming, keyed by GroupID.
using MembersByGroup = QHash<long, QList<NameMember>>;

// Which members a list takes: children (GuestType 2) and Guest Of placeholders or not.
struct MemberFilter {
    bool children = true;
    bool guestsOf = true;
};

// The reads of the name builders, with bound values. Members come first person first:
// by GuestType, then descending Age; party invitees put the primary invitee before all.
class NameSource {
public:
    static std::optional<PostalAddress> householdAddress(CDBConnection& cnn, long groupId);
    static QHash<long, PostalAddress> allHouseholdAddresses(CDBConnection& cnn);
    // Every member of one household, or of every household when groupId is 0.
    static MembersByGroup householdMembers(CDBConnection& cnn, long groupId = 0);
    // Every member of the households listed at a party, invited or not.
    static MembersByGroup partyHouseholdMembers(CDBConnection& cnn, long partyId, const MemberFilter& filter);
    // The party's invitees.
    static MembersByGroup partyInvitees(CDBConnection& cnn, long partyId, const MemberFilter& filter);
    // One household's invitees at every party it belongs to, keyed by PartyID.
    static QHash<long, QList<NameMember>> inviteesByParty(CDBConnection& cnn, long groupId);
    // The same for every household listed in the temporary table NameBatch (GroupID), keyed
    // by GroupID and PartyID.
    static QHash<QPair<long, long>, QList<NameMember>> batchInviteesByParty(CDBConnection& cnn);
};

// Member columns as the readers select them, starting at column `first`:
// GuestID, Type, GTitle, GFName, GCName, GLName, GSuffix, GuestOf.
NameMember memberFrom(const QSqlRecord& rec, int first);
NameMember memberFrom(const QSqlQuery& row, int first);   // from the query's current row
// Address, City, State, PostalCode, Country starting at column `first`.
PostalAddress addressFrom(const QSqlRecord& rec, int first);
PostalAddress addressFrom(const QSqlQuery& row, int first);

extern const char* const kMemberColumns;    // the eight member columns, qualified
extern const char* const kAddressColumns;   // the five GroupIDs address columns, qualified

} // namespace tavrin
