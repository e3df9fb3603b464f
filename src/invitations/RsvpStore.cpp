/*
 * Holds the SQL behind the RSVP screen. Lists and households are read into plain values, while the
 * guest rows are handed out as query text plus values for a grid to run. A household at a party is
 * known by its PartyGroupID, which households returns and replied, setReply and guestRowsValues
 * take. Clearing a reply changes invitees and party details together, so it runs in a transaction.
 */
#include "RsvpStore.h"
#include "CDBConnection.h"
#include "CaseBlindNames.h"

namespace tavrin {

namespace {
// A guest's name as the guest grid shows it: title, first and last name and suffix.
QString rsvpGuestNameSql()
{
    // The spaces are added even when a part is empty, so a guest without title or suffix reads "
    // John Smith " with a space at each end. guestNames and guestRowsSql share this expression, so
    // their names match exactly.
    return QStringLiteral("GuestNames.GTitle || ' ' || GuestNames.GFName || ' ' || GuestNames.GLName || ' ' || GuestNames.GSuffix");
}
} // namespace

QStringList RsvpStore::categories() const
{
    QStringList list;
    // There is no filter on the event type, so the suggestions of all event types are listed;
    // UNION keeps a category that is both suggested and in use from appearing twice.
    const QList<QSqlRecord> rows = cnn_.select(QStringLiteral(
        "SELECT Value FROM Picklists WHERE ListType = 'Category' UNION SELECT DISTINCT IFNULL(Category, '') FROM GroupIDs"));
    for (const QSqlRecord& r : rows) list.append(r.value(0).toString());
    return list;
}

bool RsvpStore::menuRequired(long partyId) const
{
    return cnn_.scalar(QStringLiteral("SELECT MenuSelectionRequired FROM Parties WHERE PartyID = ?"), {qlonglong(partyId)})
               .toLongLong() != 0;
}

RsvpStore::Choices RsvpStore::menuChoices(long partyId) const
{
    Choices choices;
    const QList<QSqlRecord> rows = cnn_.select(
        QStringLiteral("SELECT MenuID, MenuItem FROM Menu WHERE PartyID = ? ORDER BY MenuItem COLLATE NAMES"), {qlonglong(partyId)});
    for (const QSqlRecord& r : rows) choices.append({r.value(1).toString(), r.value(0)});
    return choices;
}

RsvpStore::Choices RsvpStore::roleChoices(long eventTypeId) const
{
    // The blank entry carries 0, the same value resolveRole gives for an empty name, so picking it
    // and clearing the text mean the same.
    Choices choices{{QString(), qlonglong(0)}};
    const QList<QSqlRecord> rows = cnn_.select(
        QStringLiteral("SELECT RoleID, RoleName FROM EventTypeRoles WHERE EventTypeID = ? ORDER BY RoleID"),
        {qlonglong(eventTypeId)});
    for (const QSqlRecord& r : rows) choices.append({r.value(1).toString(), r.value(0)});
    return choices;
}

// The suffix belongs to the last name, before the comma. An empty one adds no extra space:
// "Smith", "" and "John" give "Smith, John".
QString RsvpStore::entryText(const QString& last, const QString& suffix, const QString& first)
{
    QString entry = last.trimmed();
    if (!suffix.trimmed().isEmpty()) entry += QLatin1Char(' ') + suffix.trimmed();
    return entry + QStringLiteral(", ") + first.trimmed();
}

QList<RsvpStore::Household> RsvpStore::households(long partyId, const GuestCategory& category) const
{
    QVariantList values{qlonglong(partyId)};
    // The filter on Primary picks one guest to name the household, so a family with four invitees
    // and one primary gives one entry, not four. A household without a primary invitee is not
    // listed.
    const QString sql =
        QStringLiteral("SELECT PartyDetails.PartyGroupID, GuestNames.GFName, GuestNames.GLName, GuestNames.GSuffix "
                       "FROM ((GroupIDs INNER JOIN PartyDetails ON GroupIDs.GroupID = PartyDetails.GroupID) "
                       "INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
                       "INNER JOIN Invitees ON PartyDetails.PartyID = Invitees.PartyID "
                       "AND GuestNames.GuestID = Invitees.GuestID "
                       "WHERE PartyDetails.PartyID = ? AND Invitees.\"Primary\" <> 0") +
        category.condition(QStringLiteral("GroupIDs.Category"), values);
    QList<Household> list;
    for (const QSqlRecord& r : cnn_.select(sql, values))
        list.append({entryText(r.value(2).toString(), r.value(3).toString(), r.value(1).toString()),
                     long(r.value(0).toLongLong())});
    return list;
}

bool RsvpStore::replied(long partyGroupId) const
{
    return cnn_.scalar(QStringLiteral("SELECT RSVPd FROM PartyDetails WHERE PartyGroupID = ?"), {qlonglong(partyGroupId)})
               .toLongLong() != 0;
}

// Only clearing the reply touches the guests; setting it changes RSVPd alone and leaves their
// attendance as it was.
void RsvpStore::setReply(long partyId, long partyGroupId, bool received)
{
    Transaction transaction(cnn_);
    if (!received)
        cnn_.execute(QStringLiteral("UPDATE Invitees SET Attending = 0 WHERE PartyID = ? AND GuestID IN "
                                    "(SELECT GuestNames.GuestID FROM GuestNames INNER JOIN PartyDetails "
                                    "ON PartyDetails.GroupID = GuestNames.GroupID WHERE PartyDetails.PartyGroupID = ?)"),
                     {qlonglong(partyId), qlonglong(partyGroupId)});
    cnn_.execute(QStringLiteral("UPDATE PartyDetails SET RSVPd = ? WHERE PartyGroupID = ?"),
                 {received ? 1 : 0, qlonglong(partyGroupId)});
    // Has to follow the first update, since it finds the guests by Attending = 0, and precede the
    // commit, so that seats and reply change together.
    if (!received) freeSeatsOfAbsentGuests(partyId);
    transaction.commit();
}

void RsvpStore::freeSeatsOfAbsentGuests(long partyId)
{
    // Table 0 and seat 0 stand for no seat; the last condition skips guests who hold neither.
    cnn_.execute(QStringLiteral("UPDATE Invitees SET TableID = 0, Seat = 0 "
                                "WHERE PartyID = ? AND Attending = 0 AND (TableID <> 0 OR Seat <> 0)"),
                 {qlonglong(partyId)});
}

long RsvpStore::resolveRole(long eventTypeId, const QString& typed)
{
    // Trimming first makes a name of blanks count as empty and lets " usher " find a listed
    // "Usher" instead of adding a second role.
    const QString name = typed.trimmed();
    if (name.isEmpty()) return 0;
    const auto listed = findNamed(cnn_, QStringLiteral("SELECT RoleID, RoleName FROM EventTypeRoles WHERE EventTypeID = ? ORDER BY RoleID"),
                                  {qlonglong(eventTypeId)}, name);
    if (listed) return long(listed->value(0).toLongLong());
    return long(cnn_.insert(QStringLiteral("INSERT INTO EventTypeRoles (EventTypeID, RoleName) VALUES (?, ?)"),
                            {qlonglong(eventTypeId), name}));
}

QStringList RsvpStore::guestNames(long partyId) const
{
    QStringList names;
    const QString sql = QStringLiteral("SELECT %1 FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                                       "WHERE Invitees.PartyID = ?").arg(rsvpGuestNameSql());
    for (const QSqlRecord& r : cnn_.select(sql, {qlonglong(partyId)}))
        names.append(r.value(0).toString());
    return names;
}

QString RsvpStore::guestRowsSql()
{
    // The subquery takes the household's whole group, and the join with Invitees then leaves out
    // members who are not invited to this party.
    return QStringLiteral(
        "SELECT Invitees.GuestID, Invitees.PartyID, %1 AS GuestName, "
        "Invitees.Attending, Invitees.RoleID, Invitees.MenuID "
        "FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
        "WHERE GuestNames.GroupID IN (SELECT PartyDetails.GroupID FROM PartyDetails WHERE PartyDetails.PartyGroupID = ?) "
        "AND Invitees.PartyID = ? "
        "ORDER BY GuestNames.Type, GuestNames.GFName COLLATE NAMES, GuestNames.GLName COLLATE NAMES").arg(rsvpGuestNameSql());
}

QVariantList RsvpStore::guestRowsValues(long partyId, long partyGroupId)
{
    // The order follows the placeholders in guestRowsSql, household first and party second, the
    // reverse of the parameters.
    return {qlonglong(partyGroupId), qlonglong(partyId)};
}

} // namespace tavrin
