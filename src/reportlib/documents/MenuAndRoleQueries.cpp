/*
 * Builds the statements for the meal selections and for the guests with roles. Each list has a
 * companion that takes an id from its rows: attendingInvitees a party, individualContacts a guest.
 * The lists apply the caller's condition, the companions do not.
 */
#include "MenuAndRoleQueries.h"
#include "DocumentKit.h"

namespace tavrin::reports {

using namespace kit;

// The join to Menu matches both the item and the party, so a choice counts only if it is on that
// party's own menu. Attending guests without such a choice drop out. GuestID settles the order of
// guests with equal names.
SqlStatement MenuAndRoleQueries::menuSelections(const QString& where)
{
    return SqlStatement(QStringLiteral("SELECT ") + QLatin1String(kPartyColumns)
                        + QStringLiteral(", Parties.Style, Parties.FoodService, Parties.Notes AS Notes, Menu.MenuItem, "
                                         "GuestNames.GTitle, GuestNames.GFName, GuestNames.GLName, GuestNames.GSuffix "
                                         "FROM Parties INNER JOIN Invitees ON Parties.PartyID = Invitees.PartyID "
                                         "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                                         "INNER JOIN Menu ON Invitees.MenuID = Menu.MenuID AND Invitees.PartyID = Menu.PartyID "))
         + joinConditions(where, {"Invitees.Attending <> 0"})
         + orderByWith(kPartyOrder + QStringList{"GuestNames.GLName COLLATE NAMES", "GuestNames.GSuffix COLLATE NAMES", "GuestNames.GFName COLLATE NAMES"}, QString(),
                       {QStringLiteral("GuestNames.GuestID")});
}

// Also counts attending guests who chose no meal, so it can exceed the party's rows in
// menuSelections: with 40 attending and 35 choices, the difference of 5 is the guests without a
// meal.
SqlStatement MenuAndRoleQueries::attendingInvitees(qint64 partyId)
{
    return {QStringLiteral("SELECT Count(*) FROM Invitees WHERE Invitees.PartyID = ? AND Invitees.Attending <> 0"), {partyId}};
}

// Adds no condition of its own, so guests not attending are included unless the caller excludes
// them. A guest with roles at two parties gives two rows, which PartyID keeps in a fixed order
// although it is not among the selected columns.
SqlStatement MenuAndRoleQueries::guestsWithRoles(const QString& where)
{
    return SqlStatement("SELECT GuestNames.GuestID, GroupIDs.Address, GroupIDs.City, GroupIDs.State, GroupIDs.PostalCode, "
                        "GroupIDs.Country, GroupIDs.Category, GroupIDs.HPhone, GuestNames.GTitle, GuestNames.GFName, "
                        "GuestNames.GLName, GuestNames.GSuffix, GuestNames.GCName, EventTypeRoles.RoleName "
                        "FROM EventTypeRoles INNER JOIN Invitees ON EventTypeRoles.RoleID = Invitees.RoleID "
                        "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                        "INNER JOIN GroupIDs ON GroupIDs.GroupID = GuestNames.GroupID ")
         + joinConditions(where)
         + orderByWith({QStringLiteral("EventTypeRoles.RoleName COLLATE NAMES"), QStringLiteral("GuestNames.GLName COLLATE NAMES"), QStringLiteral("GuestNames.GFName COLLATE NAMES")},
                       QString(), {QStringLiteral("GuestNames.GuestID"), QStringLiteral("Invitees.PartyID")});
}

// Works like GuestListQueries::contacts but for one guest, with different e-mail prefixes: "(H)"
// for the personal address and "(W)" for the business one, which it shares with the work phone.
SqlStatement MenuAndRoleQueries::individualContacts(qint64 guestId)
{
    static const char* const kinds[][2] = {{"(W) ", "WPhone"}, {"(PM) ", "PMPhone"},      {"(WM) ", "BMPhone"},
                                           {"(F) ", "FPhone"}, {"(H) ", "PersonalEMail"}, {"(W) ", "BusinessEMail"}};
    SqlStatement union_;
    for (const auto& [prefix, column] : kinds) {
        if (!union_.text.isEmpty()) union_ += " UNION ";
        // Contact is the only column, so UNION folds two entries into one row when prefix and text
        // are both equal. Each select binds the guest id again, six values in all.
        union_ += SqlStatement(QStringLiteral("SELECT '%1' || GuestNames.%2 AS Contact FROM GuestNames "
                                              "WHERE GuestNames.%2 <> '' AND GuestNames.GuestID = ?")
                                   .arg(QLatin1String(prefix), QLatin1String(column)),
                               {guestId});
    }
    return union_ + " ORDER BY Contact";
}

} // namespace tavrin::reports
