/*
 * Builds the statements for the party statistics and the attendance grid. parties and attendance
 * apply the caller's condition; the others take one party id and return either a single count or a
 * small grouped summary. Two flags recur: one limits a figure to attending guests, the other to
 * households that replied, and each only appends a term to the same base text.
 */
#include "PartyStatsQueries.h"
#include "DocumentKit.h"

namespace tavrin::reports {

using namespace kit;

// Reads Parties without joins, so a party with no invitations still gets its row.
SqlStatement PartyStatsQueries::parties(const QString& where)
{
    return SqlStatement(QStringLiteral("SELECT ") + QLatin1String(kPartyColumns)
                        + QStringLiteral(", Parties.Style, Parties.Theme, Parties.Colors, Parties.FoodService, "
                                         "Parties.MenuSelectionRequired, Parties.Notes FROM Parties "))
         + joinConditions(where) + orderByWith(kPartyOrder, QString());
}

SqlStatement PartyStatsQueries::households(qint64 partyId, bool repliedOnly)
{
    return {QStringLiteral("SELECT Count(*) FROM PartyDetails WHERE PartyDetails.PartyID = ?")
                + QLatin1String(repliedOnly ? " AND PartyDetails.RSVPd <> 0" : ""),
            {partyId}};
}

// The type limits match GuestListQueries::invitedGuests: below 2 is an adult, 2 a child. A guest
// with a null type is in neither count, so the two need not add up to all invitees.
SqlStatement PartyStatsQueries::guests(qint64 partyId, Guests guests, bool attendingOnly)
{
    return {QStringLiteral("SELECT Count(*) FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                           "WHERE Invitees.PartyID = ? AND GuestNames.Type %1")
                    .arg(QLatin1String(guests == Guests::Adults ? "< 2" : "= 2"))
                + QLatin1String(attendingOnly ? " AND Invitees.Attending <> 0" : ""),
            {partyId}};
}

// Count on the column skips nulls: of ten attending guests, three without a choice, it returns 7.
SqlStatement PartyStatsQueries::mealChoices(qint64 partyId)
{
    return {QStringLiteral("SELECT Count(Invitees.MenuID) FROM Invitees WHERE Invitees.PartyID = ? AND Invitees.Attending <> 0"),
            {partyId}};
}

// ifnull stands in both the select and the GROUP BY, so null and empty categories fall together:
// two guests with null and three with '' give one row "" with 5. ORDER BY 1 sorts by that first
// result column.
SqlStatement PartyStatsQueries::categorySummary(qint64 partyId, bool attendingOnly)
{
    return {QStringLiteral("SELECT ifnull(GroupIDs.Category, '') AS Category, Count(*) AS CountOfCategory "
                           "FROM (GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
                           "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID WHERE Invitees.PartyID = ?")
                + QLatin1String(attendingOnly ? " AND Invitees.Attending <> 0" : "")
                + QStringLiteral(" GROUP BY ifnull(GroupIDs.Category, '') ORDER BY 1 COLLATE NAMES"),
            {partyId}};
}

// Groups by the item's text, so two menu entries of the party with the same text are added up in
// one row. A choice with no matching menu row is counted by mealChoices but not here.
SqlStatement PartyStatsQueries::mealSummary(qint64 partyId)
{
    return {QStringLiteral("SELECT Menu.MenuItem, Count(Invitees.MenuID) AS CountOfMenu "
                           "FROM Invitees INNER JOIN Menu ON Invitees.PartyID = Menu.PartyID AND Invitees.MenuID = Menu.MenuID "
                           "WHERE Invitees.PartyID = ? AND Invitees.Attending <> 0 GROUP BY Menu.MenuItem ORDER BY Menu.MenuItem COLLATE NAMES"),
            {partyId}};
}

// GuestID comes last in the sort so that the rows of one guest stay together even when another
// guest has the same category and name.
SqlStatement PartyStatsQueries::attendance(const QString& where)
{
    return SqlStatement("SELECT GuestPartyAttendance.GuestID, GuestPartyAttendance.Category, GuestPartyAttendance.Name, "
                        "GuestPartyAttendance.PartyName, GuestPartyAttendance.Attending FROM GuestPartyAttendance ")
         + joinConditions(where)
         + orderByWith({QStringLiteral("GuestPartyAttendance.Category COLLATE NAMES"), QStringLiteral("GuestPartyAttendance.Name COLLATE NAMES"),
                        QStringLiteral("GuestPartyAttendance.GuestID")},
                       QString());
}

} // namespace tavrin::reports
