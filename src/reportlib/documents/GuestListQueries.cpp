/*
 * Builds the statements for the guest list, its party and household figures, and the directory
 * with its contact lines. guestList and invitedGuests share the joins of kInvitationJoins, so one
 * caller condition fits both and the header counts follow the same selection as the rows. The
 * household statements take only ids, so the caller's condition does not affect them.
 */
#include "GuestListQueries.h"
#include "DocumentKit.h"

namespace tavrin::reports {

using namespace kit;

// The joins yield a row per invited guest; the test on Primary cuts this down to the household's
// row, so a household without a primary invitee is not listed. The two Notes columns get quoted
// aliases because they would otherwise share a name. The caller's sort comes after the party
// order, so that it can't split a party group, and GroupID settles ties.
SqlStatement GuestListQueries::guestList(const QString& where, const QString& orderBy)
{
    return SqlStatement(QStringLiteral("SELECT ") + QLatin1String(kPartyColumns)
                        + QStringLiteral(", Parties.Country, Parties.Notes AS \"Parties.Notes\", "
                                         "PartyDetails.FormalLabel, PartyDetails.CasualLabel, GroupIDs.HPhone, "
                                         "GroupIDs.Notes AS \"GroupIDs.Notes\", GroupIDs.Category, PartyDetails.GroupID")
                        + QLatin1String(kInvitationJoins))
         + joinConditions(where, {"Invitees.\"Primary\" <> 0"})
         + orderByWith(kPartyOrder, orderBy, {QStringLiteral("PartyDetails.GroupID")});
}

// Leaves out the Primary test, so it counts guests and not households. Adults are types 0 and 1,
// children type 2; All adds no test on the type, so a guest with a null type is counted there
// only.
SqlStatement GuestListQueries::invitedGuests(const QString& where, qint64 partyId, Ages ages)
{
    QList<SqlStatement> terms = {{QStringLiteral("Parties.PartyID = ?"), {partyId}}};
    if (ages == Ages::Adults) terms << "GuestNames.Type < 2";
    if (ages == Ages::Children) terms << "GuestNames.Type = 2";
    return SqlStatement(QStringLiteral("SELECT Count(*)") + QLatin1String(kInvitationJoins)) + joinConditions(where, terms);
}

SqlStatement GuestListQueries::householdInvited(qint64 groupId, qint64 partyId)
{
    return {QStringLiteral("SELECT Count(*) FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                           "WHERE GuestNames.GroupID = ? AND Invitees.PartyID = ?"),
            {groupId, partyId}};
}

// Gives a row per invited member with both address columns, either of which may be null or empty.
SqlStatement GuestListQueries::householdEMails(qint64 groupId, qint64 partyId)
{
    return {QStringLiteral("SELECT GuestNames.PersonalEMail, GuestNames.BusinessEMail "
                           "FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                           "WHERE GuestNames.GroupID = ? AND Invitees.PartyID = ? "
                           "ORDER BY GuestNames.Type, GuestNames.GuestID"),
            {groupId, partyId}};
}

// The test on Type makes the household's row: a household with no member of type 0 is left out,
// and one with two would appear twice.
SqlStatement GuestListQueries::directory(const QString& where)
{
    return SqlStatement("SELECT GroupIDs.GroupID, GroupIDs.Label, GroupIDs.Category, GroupIDs.HPhone, GuestNames.GLName "
                        "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID ")
         + joinConditions(where, {"GuestNames.Type = 0"})
         + orderByWith({QStringLiteral("GuestNames.GLName COLLATE NAMES"), QStringLiteral("GuestNames.GFName COLLATE NAMES"),
                        QStringLiteral("GroupIDs.GroupID")},
                       QString());
}

// Joins six selects, one per contact column, each binding the group id again, so the statement
// carries six values. A work phone 555-0100 becomes "(W) 555-0100". Null or empty columns give no
// row, since a null fails the comparison with ''.
SqlStatement GuestListQueries::contacts(qint64 groupId)
{
    // Prefix and column of each contact row; the rows of a member come (EH), (EW), (F), (PM), (W), (WM).
    static const char* const kinds[][2] = {{"(W) ", "WPhone"},       {"(PM) ", "PMPhone"},         {"(WM) ", "BMPhone"},
                                           {"(F) ", "FPhone"},       {"(EH) ", "PersonalEMail"},   {"(EW) ", "BusinessEMail"}};
    SqlStatement union_;
    for (const auto& [prefix, column] : kinds) {
        // The separator goes before each select but the first.
        if (!union_.text.isEmpty()) union_ += " UNION ";
        // GuestID is selected so that UNION, which removes equal rows, can't merge two members
        // with the same name and number.
        union_ += SqlStatement(QStringLiteral("SELECT GuestNames.Type, GuestNames.GuestID, "
                                              "trim(ifnull(GuestNames.GFName, '') || ' ' || ifnull(GuestNames.GSuffix, '')) AS Name, "
                                              "'%1' || GuestNames.%2 AS Contact FROM GuestNames "
                                              "WHERE GuestNames.%2 <> '' AND GuestNames.GroupID = ?")
                                   .arg(QLatin1String(prefix), QLatin1String(column)),
                               {groupId});
    }
    // This sorts the whole union, so it must use the result's column names and not
    // GuestNames.Type.
    return union_ + " ORDER BY Type, Name COLLATE NAMES, GuestID, Contact";
}

} // namespace tavrin::reports
