/*
 * Computes the seven attendance totals of one party with count queries over two fixed joins, one
 * counting households and one counting people. Each query is a join ending in its WHERE clause,
 * plus a reply or attendance condition, plus the category restriction. The queries run one by one,
 * with no transaction opened here.
 */
#include "AttendanceSummary.h"
#include "CDBConnection.h"

namespace tavrin {

namespace {

const QString kHouseholds = QStringLiteral(
    "SELECT Count(1) AS Total "
    "FROM GroupIDs INNER JOIN PartyDetails ON GroupIDs.GroupID = PartyDetails.GroupID "
    "WHERE PartyDetails.PartyID = ?");

// Matching Invitees.PartyID as well keeps a guest's invitations to other parties out of the count.
const QString kPeople = QStringLiteral(
    "SELECT Count(1) AS Total "
    "FROM PartyDetails INNER JOIN ((GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
    "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID) ON (GroupIDs.GroupID = PartyDetails.GroupID) "
    "AND (PartyDetails.PartyID = Invitees.PartyID) "
    "WHERE PartyDetails.PartyID = ?");

long countRows(CDBConnection& cnn, const QString& head, const QString& condition, long partyId,
               const GuestCategory& category)
{
    // The party id goes in first because its placeholder stands in the head; the category appends
    // its own value after it.
    QVariantList values{qlonglong(partyId)};
    const QString sql = head + condition + category.condition(QStringLiteral("GroupIDs.Category"), values);
    return long(cnn.scalar(sql, values).toLongLong());
}

} // namespace

void AttendanceSummary(long lngPartyID, AttendanceResults& Results, CDBConnection& cnnDB, const QString& Category)
{
    // The empty name is caught here because GuestCategory::named would turn it into "without a
    // category", not "all".
    AttendanceSummary(lngPartyID, Results, cnnDB, Category.isEmpty() ? GuestCategory::all() : GuestCategory::named(Category));
}

void AttendanceSummary(long lngPartyID, AttendanceResults& Results, CDBConnection& cnnDB, const GuestCategory& Category)
{
    Results[atInvitationsSent] = countRows(cnnDB, kHouseholds, QString(), lngPartyID, Category);
    Results[atReceived] = countRows(cnnDB, kHouseholds, QStringLiteral(" AND PartyDetails.RSVPd <> 0"), lngPartyID, Category);
    // With 10 sent and 6 received this gives 4. A household whose RSVPd is Null fails the "<> 0"
    // test and so counts as outstanding.
    Results[atOutstanding] = Results[atInvitationsSent] - Results[atReceived];
    Results[atInvitees] = countRows(cnnDB, kPeople, QString(), lngPartyID, Category);
    Results[atAttending] = countRows(cnnDB, kPeople,
        QStringLiteral(" AND PartyDetails.RSVPd <> 0 AND Invitees.Attending <> 0"), lngPartyID, Category);
    Results[atNotAttending] = countRows(cnnDB, kPeople,
        QStringLiteral(" AND PartyDetails.RSVPd <> 0 AND Invitees.Attending = 0"), lngPartyID, Category);
    // Someone marked attending in a household that has not replied is in none of the last three
    // totals, so these need not add up to atInvitees.
    Results[atInviteesOutstanding] = countRows(cnnDB, kPeople,
        QStringLiteral(" AND PartyDetails.RSVPd = 0 AND Invitees.Attending = 0"), lngPartyID, Category);
}

} // namespace tavrin
