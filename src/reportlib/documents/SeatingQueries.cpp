/*
 * Builds the two seating lists as unions of separate SELECTs, one for guests with a seat, one for
 * guests without and, by table, one for tables nobody sits at. The branches are wrapped in an
 * outer SELECT that sorts them together by result name. Since a union matches columns by position,
 * the branches of one list must keep the same number and order of columns.
 */
#include "SeatingQueries.h"
#include "DocumentKit.h"

namespace tavrin::reports {

using namespace kit;

namespace {
const char* const kNames = "Menu.MenuItem, GuestNames.GTitle, GuestNames.GFName, GuestNames.GLName, GuestNames.GSuffix";
const char* const kGuestsAtTables =
    " FROM Parties INNER JOIN Invitees ON Parties.PartyID = Invitees.PartyID"
    " INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID"
    " LEFT JOIN Tables ON Invitees.PartyID = Tables.PartyID AND Invitees.TableID = Tables.TableID"
    " LEFT JOIN Menu ON Invitees.MenuID = Menu.MenuID ";
// The exact opposite of kNotSeated. ifnull turns a missing seat into 0, so neither test ends in
// Null and an attending guest lands in one branch, never both.
const char* const kSeated = "ifnull(Invitees.Seat, 0) <> 0 AND Tables.TableID IS NOT NULL";
// Holds a bare OR, so it must be joined to other terms as one unit. Seat 4 at a table id without a
// row in Tables counts as not seated.
const char* const kNotSeated = "ifnull(Invitees.Seat, 0) = 0 OR Tables.TableID IS NULL";

// The branches' rows ordered by their result names.
SqlStatement ordered(const SqlStatement& branches, const QStringList& order)
{
    return SqlStatement("SELECT * FROM (") + branches + SqlStatement(QLatin1Char(')') + orderByWith(order, QString()));
}

// Ends in a comma, ready for the branch's own columns. Branches of one union must pass the same
// `notes`, or their column counts differ.
QString partyColumns(bool notes)
{
    return QStringLiteral("SELECT ") + QLatin1String(kPartyColumns) + QStringLiteral(", Parties.Style, Parties.FoodService")
         + QLatin1String(notes ? ", Parties.Notes AS Notes, " : ", ");
}
} // namespace

// The caller's condition goes into all three branches. The middle one joins just Parties and
// Tables, so the condition may name no columns of guests, invitees or the menu.
SqlStatement SeatingQueries::byTable(const QString& where)
{
    // Seats sort as text here, hence the leading zero: '03' comes before '12', where '3' would
    // come after it.
    return ordered(SqlStatement(partyColumns(false)
                        + QStringLiteral("Tables.TableName, Tables.NumSeats, printf('%02d', Invitees.Seat) AS FormatSeats, ")
                        + QLatin1String(kNames) + QLatin1String(kGuestsAtTables))
         + joinConditions(where, {"Invitees.Attending <> 0", kSeated})
         + SqlStatement(QStringLiteral(" UNION ALL ") + partyColumns(false)
                        + QStringLiteral("Tables.TableName, Tables.NumSeats, NULL, NULL, NULL, NULL, NULL, NULL "
                                         "FROM Parties INNER JOIN Tables ON Parties.PartyID = Tables.PartyID "))
         + joinConditions(where, {"NOT EXISTS (SELECT 1 FROM Invitees WHERE Invitees.PartyID = Tables.PartyID AND "
                                  "Invitees.TableID = Tables.TableID AND Invitees.Attending <> 0 AND ifnull(Invitees.Seat, 0) <> 0)"})
         + SqlStatement(QStringLiteral(" UNION ALL ") + partyColumns(false) + QStringLiteral("'Not Seated', NULL, NULL, ")
                        + QLatin1String(kNames) + QLatin1String(kGuestsAtTables))
         + joinConditions(where, {"Invitees.Attending <> 0", kNotSeated}),
                   {"PartyName COLLATE NAMES", "PartyID", "TableName COLLATE NAMES", "FormatSeats", "GLName COLLATE NAMES",
                    "GFName COLLATE NAMES"});
}

SqlStatement SeatingQueries::byGuest(const QString& where)
{
    // The seat stays a plain number because this list is not sorted by it. Result names come from
    // this first branch, so 'Not Seated' below arrives as TableName.
    return ordered(SqlStatement(partyColumns(true) + QStringLiteral("Tables.TableName, Tables.NumSeats, Invitees.Seat, ") + QLatin1String(kNames)
                        + QLatin1String(kGuestsAtTables))
         + joinConditions(where, {"Invitees.Attending <> 0", kSeated})
         + SqlStatement(QStringLiteral(" UNION ALL ") + partyColumns(true) + QStringLiteral("'Not Seated', NULL, NULL, ")
                        + QLatin1String(kNames) + QLatin1String(kGuestsAtTables))
         + joinConditions(where, {"Invitees.Attending <> 0", kNotSeated}),
                   {"PartyName COLLATE NAMES", "PartyID", "GLName COLLATE NAMES", "GSuffix COLLATE NAMES", "GFName COLLATE NAMES"});
}

} // namespace tavrin::reports
