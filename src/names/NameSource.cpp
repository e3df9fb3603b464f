/*
 * Reads guests and household addresses for name building and hands them back as plain values or as
 * hashes of lists. The member queries share one column list, one row reader and one sort rule per
 * kind, and differ in their joins and keys. Query texts are put together from the shared
 * fragments, and the rows are then read by column position. No state is kept between calls.
 */
#include "NameSource.h"

#include "CDBConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tavrin {

// readMember picks these by position, so their order and count must match its offsets 0 to 7. The
// table prefix is needed because Invitees has a GuestID column too.
const char* const kMemberColumns = "GuestNames.GuestID, ifnull(GuestNames.Type, 0), GuestNames.GTitle, "
                                   "GuestNames.GFName, GuestNames.GCName, GuestNames.GLName, GuestNames.GSuffix, "
                                   "GuestNames.GuestOf";
const char* const kAddressColumns = "GroupIDs.Address, GroupIDs.City, GroupIDs.State, GroupIDs.PostalCode, GroupIDs.Country";

namespace {

// A missing Type sorts as 0. GuestID comes last so that members of the same type and age keep one
// fixed order from read to read.
const QString kHouseholdOrder = QStringLiteral("ifnull(GuestNames.Type, 0), GuestNames.Age DESC, GuestNames.GuestID");
// Usable only in queries that join Invitees. Primary is an SQL keyword, hence the inner quotes.
const QString kInviteeOrder =
    QStringLiteral("Invitees.\"Primary\" DESC, ifnull(GuestNames.Type, 0), GuestNames.Age DESC, GuestNames.GuestID");

// Each piece starts with AND and ends in a space, so the result fits only between a WHERE
// condition and ORDER BY; with both switches on it is empty. The ifnull keeps guests without a
// Type, since NULL <> 2 is not true in SQL and would drop them.
QString filtered(const MemberFilter& filter)
{
    QString sql;
    if (!filter.children) sql += QStringLiteral("AND ifnull(GuestNames.Type, 0) <> 2 ");
    if (!filter.guestsOf) sql += QStringLiteral("AND GuestNames.GuestOf = 0 ");
    return sql;
}

// Rows of (key, member columns...) into lists per key, in the order read.
QHash<long, QList<NameMember>> groupedMembers(CDBConnection& cnn, const QString& sql, const QVariantList& values)
{
    // Read straight from the query: a record per row costs more than the naming itself when
    // every household is read.
    QHash<long, QList<NameMember>> out;
    // Column 0 must be the key and the member columns must start at 1. A key without rows gets no
    // entry, not an empty list.
    QSqlQuery q = cnn.query(sql, values);
    while (q.next()) out[q.value(0).toLongLong()].append(memberFrom(q, 1));
    q.finish();
    return out;
}

} // namespace

namespace {
// A template because QSqlRecord and QSqlQuery both offer value(int) but share no base class for
// it.
template <typename Row> NameMember readMember(const Row& rec, int first)
{
    NameMember m;
    m.guestId = rec.value(first).toLongLong();
    m.type = rec.value(first + 1).toInt();
    m.title = rec.value(first + 2).toString();
    m.firstName = rec.value(first + 3).toString();
    m.casualName = rec.value(first + 4).toString();
    m.lastName = rec.value(first + 5).toString();
    m.suffix = rec.value(first + 6).toString();
    // Only whether GuestOf is set survives, not its number; NULL reads as 0 and gives false.
    m.guestOf = rec.value(first + 7).toLongLong() != 0;
    return m;
}

template <typename Row> PostalAddress readAddress(const Row& rec, int first)
{
    return {rec.value(first).toString(), rec.value(first + 1).toString(), rec.value(first + 2).toString(),
            rec.value(first + 3).toString(), rec.value(first + 4).toString()};
}
} // namespace

NameMember memberFrom(const QSqlRecord& rec, int first) { return readMember(rec, first); }
NameMember memberFrom(const QSqlQuery& row, int first) { return readMember(row, first); }
PostalAddress addressFrom(const QSqlRecord& rec, int first) { return readAddress(rec, first); }
PostalAddress addressFrom(const QSqlQuery& row, int first) { return readAddress(row, first); }

std::optional<PostalAddress> NameSource::householdAddress(CDBConnection& cnn, long groupId)
{
    const auto rec = cnn.selectOne(QStringLiteral("SELECT %1 FROM GroupIDs WHERE GroupID = ?").arg(QLatin1String(kAddressColumns)),
                                   {qlonglong(groupId)});
    if (!rec) return std::nullopt;
    return addressFrom(*rec, 0);
}

QHash<long, PostalAddress> NameSource::allHouseholdAddresses(CDBConnection& cnn)
{
    QHash<long, PostalAddress> out;
    QSqlQuery q = cnn.query(QStringLiteral("SELECT GroupIDs.GroupID, %1 FROM GroupIDs").arg(QLatin1String(kAddressColumns)));
    while (q.next()) out.insert(q.value(0).toLongLong(), addressFrom(q, 1));
    q.finish();
    return out;
}

MembersByGroup NameSource::householdMembers(CDBConnection& cnn, long groupId)
{
    // The WHERE text and the value list must switch together, one placeholder for one value. For
    // group 7 the condition is present and 7 is bound; for 0 both are left out.
    const QString where = groupId != 0 ? QStringLiteral("WHERE GuestNames.GroupID = ? ") : QString();
    const QVariantList values = groupId != 0 ? QVariantList{qlonglong(groupId)} : QVariantList{};
    return groupedMembers(cnn,
                          QStringLiteral("SELECT GuestNames.GroupID, %1 FROM GuestNames %2ORDER BY GuestNames.GroupID, %3")
                              .arg(QLatin1String(kMemberColumns), where, kHouseholdOrder),
                          values);
}

MembersByGroup NameSource::partyHouseholdMembers(CDBConnection& cnn, long partyId, const MemberFilter& filter)
{
    // Starting from PartyDetails brings in members with no Invitees row. The join yields a member
    // once per matching PartyDetails row.
    return groupedMembers(cnn,
                          QStringLiteral("SELECT GuestNames.GroupID, %1 FROM PartyDetails "
                                         "INNER JOIN GuestNames ON GuestNames.GroupID = PartyDetails.GroupID "
                                         "WHERE PartyDetails.PartyID = ? %2ORDER BY GuestNames.GroupID, %3")
                              .arg(QLatin1String(kMemberColumns), filtered(filter), kHouseholdOrder),
                          {qlonglong(partyId)});
}

MembersByGroup NameSource::partyInvitees(CDBConnection& cnn, long partyId, const MemberFilter& filter)
{
    return groupedMembers(cnn,
                          QStringLiteral("SELECT GuestNames.GroupID, %1 FROM GuestNames "
                                         "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                                         "WHERE Invitees.PartyID = ? %2ORDER BY GuestNames.GroupID, %3")
                              .arg(QLatin1String(kMemberColumns), filtered(filter), kInviteeOrder),
                          {qlonglong(partyId)});
}

QHash<long, QList<NameMember>> NameSource::inviteesByParty(CDBConnection& cnn, long groupId)
{
    // A guest invited to three parties appears in three lists. No filter applies, so children and
    // guests of invitees are included.
    return groupedMembers(cnn,
                          QStringLiteral("SELECT Invitees.PartyID, %1 FROM GuestNames "
                                         "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                                         "WHERE GuestNames.GroupID = ? ORDER BY Invitees.PartyID, %2")
                              .arg(QLatin1String(kMemberColumns), kInviteeOrder),
                          {qlonglong(groupId)});
}

// The temporary table must be filled on this same connection before the call, as a temp table is
// visible only to the connection that made it.
QHash<QPair<long, long>, QList<NameMember>> NameSource::batchInviteesByParty(CDBConnection& cnn)
{
    // Read straight from the query: a record per row would cost more than the naming itself.
    QHash<QPair<long, long>, QList<NameMember>> out;
    // Two key columns come first, so the member columns start at 2.
    QSqlQuery q = cnn.query(QStringLiteral("SELECT GuestNames.GroupID, Invitees.PartyID, %1 FROM temp.NameBatch b "
                                           "INNER JOIN GuestNames ON GuestNames.GroupID = b.GroupID "
                                           "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                                           "ORDER BY GuestNames.GroupID, Invitees.PartyID, %2")
                                .arg(QLatin1String(kMemberColumns), kInviteeOrder));
    while (q.next()) out[{long(q.value(0).toLongLong()), long(q.value(1).toLongLong())}].append(memberFrom(q, 2));
    q.finish();
    return out;
}

} // namespace tavrin
