/*
 * Builds the SQL text and bound values of the RSVP reports; nothing is run here and no state is
 * kept. The two row lists share the party columns, the invitation joins and the caller's
 * condition, and come down to one row per household by keeping its primary invitee. Further
 * statements, keyed by household or party id, then supply the remaining members and the header
 * counts.
 */
#include "RsvpQueries.h"
#include "DocumentKit.h"

namespace tavrin::reports {

using namespace kit;

namespace {
const char* const kHouseholdColumns = ", Parties.Notes AS Notes, PartyDetails.GroupID, PartyDetails.RSVPd, PartyDetails.RSVPNote, "
                                      "GroupIDs.Category";
}

// An empty string stands in for the caller's sort. Names are trimmed for sorting, so a stray
// leading blank does not move a household to the top of its party.
SqlStatement RsvpQueries::oneLine(const QString& where)
{
    return SqlStatement(QStringLiteral("SELECT ") + QLatin1String(kPartyColumns) + QLatin1String(kHouseholdColumns)
                        + QLatin1String(kInvitationJoins))
         + joinConditions(where, {"Invitees.\"Primary\" <> 0"})
         + orderByWith(kPartyOrder + QStringList{"trim(GuestNames.GLName) COLLATE NAMES", "trim(GuestNames.GSuffix) COLLATE NAMES", "trim(GuestNames.GFName) COLLATE NAMES"},
                       QString(), {QStringLiteral("PartyDetails.GroupID")});
}

SqlStatement RsvpQueries::detailed(const QString& where, const QString& orderBy)
{
    return SqlStatement(QStringLiteral("SELECT ") + QLatin1String(kPartyColumns) + QLatin1String(kHouseholdColumns)
                        + QStringLiteral(", GuestNames.GTitle, GuestNames.GFName, GuestNames.GLName, GuestNames.GSuffix, "
                                         "Invitees.Attending")
                        + QLatin1String(kInvitationJoins))
         + joinConditions(where, {"Invitees.\"Primary\" <> 0"})
         + orderByWith(kPartyOrder, orderBy, {QStringLiteral("PartyDetails.GroupID")});
}

// There is no term on the primary invitee here, because members have to be counted too. A
// household of four with three attending adds 1 to the invitations, 4 to the invitees and 3 to the
// attendees.
SqlStatement RsvpQueries::partyCount(const QString& where, qint64 partyId, Count count)
{
    // A household repeats over its members' rows, so these two kinds need DISTINCT on the group.
    const bool households = count == Count::Invitations || count == Count::RSVPs;
    QList<SqlStatement> terms = {{QStringLiteral("Parties.PartyID = ?"), {partyId}}};
    if (count == Count::RSVPs) terms << "PartyDetails.RSVPd <> 0";
    if (count == Count::Attendees) terms << "Invitees.Attending <> 0";
    return SqlStatement(QLatin1String(households ? "SELECT Count(DISTINCT PartyDetails.GroupID)" : "SELECT Count(*)")
                        + QLatin1String(kInvitationJoins))
         + joinConditions(where, terms);
}

// Takes no caller condition, so the household is listed in full even where the report is filtered.
// GuestID settles ties and keeps the order stable.
SqlStatement RsvpQueries::householdMembers(qint64 groupId, qint64 partyId)
{
    return {QStringLiteral("SELECT GuestNames.GLName, GuestNames.GFName, Invitees.Attending "
                           "FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                           "WHERE GuestNames.GroupID = ? AND Invitees.PartyID = ? "
                           "ORDER BY GuestNames.GLName COLLATE NAMES, GuestNames.Type, GuestNames.Age, GuestNames.GuestID"),
            {groupId, partyId}};
}

// Complements detailed(): that one takes the rows with a non-zero "Primary", this one those with
// zero, so no member prints twice.
SqlStatement RsvpQueries::otherMembers(const QString& where, qint64 groupId, qint64 partyId)
{
    return SqlStatement("SELECT PartyDetails.RSVPd, GuestNames.GTitle, GuestNames.GFName, GuestNames.GLName, GuestNames.GSuffix, "
                        "Invitees.Attending" + QString::fromLatin1(kInvitationJoins))
         + joinConditions(where, {{QStringLiteral("GuestNames.GroupID = ?"), {groupId}},
                                  {QStringLiteral("Invitees.PartyID = ?"), {partyId}},
                                  "Invitees.\"Primary\" = 0"})
         + " ORDER BY GuestNames.Type, GuestNames.GuestID";
}

} // namespace tavrin::reports
