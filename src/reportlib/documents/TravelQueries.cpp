/*
 * Builds the statements of the travel and hotel reports from the shared party columns, invitation
 * joins and caller's condition. The travel and hotel lists take a household through its primary
 * invitee, while the summary groups the attending members' rows instead. Member counts and rooms
 * are separate statements keyed by household and party.
 */
#include "TravelQueries.h"
#include "DocumentKit.h"

namespace tavrin::reports {

using namespace kit;

namespace {
const char* const kPartyParticulars = ", Parties.Country, Parties.Notes AS Notes";
}

// Arrivals and departures live in twin columns that differ by their first letter. The prefix is
// filled into the column names, and the aliases are the same for both, so one report layout can
// read either: ADate or DDate arrives as TDate, Pickup or DropOff as Ride.
SqlStatement TravelQueries::travel(const QString& where, const QString& orderBy, Direction direction)
{
    const QString d = QLatin1String(direction == Direction::Arrivals ? "A" : "D");
    const QString ride = QLatin1String(direction == Direction::Arrivals ? "Pickup" : "DropOff");
    const QString columns = QStringLiteral(", PartyDetails.FormalLabel, PartyDetails.%1Date AS TDate, PartyDetails.%1Time AS TTime, "
                                           "PartyDetails.%1Location AS TLocation, PartyDetails.%1Carrier AS TCarrier, "
                                           "PartyDetails.%1CarrierNo AS TCarrierNo, PartyDetails.Hotel, PartyDetails.%2 AS Ride, "
                                           "PartyDetails.GroupID")
                                .arg(d, ride);
    // Tests the chosen direction alone, so a household with just an arrival is missing from the
    // departures. The texts need no separate Null test, as Null <> '' is not true either. The ORs
    // are bare, so this must be joined as a single term.
    const QString travelled = QStringLiteral("PartyDetails.%1Date IS NOT NULL OR PartyDetails.%1Time IS NOT NULL "
                                             "OR PartyDetails.%1Carrier <> '' OR PartyDetails.%1CarrierNo <> '' "
                                             "OR PartyDetails.%1Location <> ''")
                                  .arg(d);
    return SqlStatement(QStringLiteral("SELECT ") + QLatin1String(kPartyColumns) + QLatin1String(kPartyParticulars) + columns
                        + QLatin1String(kInvitationJoins))
         + joinConditions(where, {"Invitees.\"Primary\" <> 0", travelled})
         + orderByWith(kPartyOrder, orderBy, {QStringLiteral("PartyDetails.GroupID")});
}

// Counts members rather than households, and takes no caller condition, so a filtered report still
// shows the full number. Both ids share one type and rooms() takes them in the opposite order, so
// a swapped call compiles.
SqlStatement TravelQueries::attendingMembers(qint64 groupId, qint64 partyId)
{
    return {QStringLiteral("SELECT Count(*) FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                           "WHERE GuestNames.GroupID = ? AND Invitees.PartyID = ? AND Invitees.Attending <> 0"),
            {groupId, partyId}};
}

SqlStatement TravelQueries::hotels(const QString& where, const QString& orderBy)
{
    // Hotel <> '' also drops households whose hotel is Null. The hotel is sorted ahead of the
    // caller's order, which keeps the guests of one hotel together whatever sort is chosen.
    return SqlStatement(QStringLiteral("SELECT ") + QLatin1String(kPartyColumns) + QLatin1String(kPartyParticulars)
                        + QStringLiteral(", PartyDetails.Hotel, PartyDetails.FormalLabel, PartyDetails.CheckInDate, "
                                         "PartyDetails.CheckOutDate, PartyDetails.RSVPNote, PartyDetails.GroupID")
                        + QLatin1String(kInvitationJoins))
         + joinConditions(where, {"Invitees.\"Primary\" <> 0", "PartyDetails.Hotel <> ''"})
         + orderByWith(kPartyOrder + QStringList{"PartyDetails.Hotel COLLATE NAMES"}, orderBy, {QStringLiteral("PartyDetails.GroupID")});
}

// Has no term on the primary invitee: a household stays listed when its primary member declines
// but another attends. Departure details alone do not bring a household in.
SqlStatement TravelQueries::summary(const QString& where)
{
    // Grouping folds the members' rows into one. The selected household columns are equal across a
    // group, but names are not, so the sort needs min(): members named Baker and Adams place the
    // household under Adams.
    return SqlStatement(QStringLiteral("SELECT ") + QLatin1String(kPartyColumns)
                        + QStringLiteral(", Parties.Notes AS Notes, PartyDetails.GroupID, PartyDetails.FormalLabel, "
                                         "PartyDetails.ADate, PartyDetails.ATime, PartyDetails.ALocation, PartyDetails.ACarrier, "
                                         "PartyDetails.ACarrierNo, PartyDetails.Pickup, PartyDetails.Hotel, PartyDetails.CheckInDate, "
                                         "PartyDetails.CheckOutDate, PartyDetails.AccNote, PartyDetails.DDate, PartyDetails.DTime, "
                                         "PartyDetails.DLocation, PartyDetails.DCarrier, PartyDetails.DCarrierNo, "
                                         "PartyDetails.DropOff, PartyDetails.RSVPNote")
                        + QLatin1String(kInvitationJoins))
         + joinConditions(where, {"PartyDetails.ADate IS NOT NULL OR PartyDetails.CheckInDate IS NOT NULL", "Invitees.Attending <> 0"})
         + " GROUP BY PartyDetails.PartyGroupID"
         + orderByWith(kPartyOrder + QStringList{"min(GuestNames.GLName) COLLATE NAMES", "min(GuestNames.GSuffix) COLLATE NAMES"}, QString(),
                       {QStringLiteral("PartyDetails.GroupID")});
}

// Rooms are stored under PartyGroupID, so PartyDetails is joined to get there from the party and
// household ids.
SqlStatement TravelQueries::rooms(qint64 partyId, qint64 groupId)
{
    return {QStringLiteral("SELECT HotelRooms.RoomType, HotelRooms.NumNights, HotelRooms.NonSmoking, PartyDetails.PartyID, "
                           "PartyDetails.GroupID FROM PartyDetails INNER JOIN HotelRooms "
                           "ON PartyDetails.PartyGroupID = HotelRooms.PartyGroupID "
                           "WHERE PartyDetails.PartyID = ? AND PartyDetails.GroupID = ? ORDER BY HotelRooms.HotelRoomID"),
            {partyId, groupId}};
}

} // namespace tavrin::reports
