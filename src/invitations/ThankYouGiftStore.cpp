/*
 * Reads and writes the ThankyouGifts table and looks up the parties and guests that a gift hangs
 * on. The ids flow one way: parties() yields the party id that guestsWithRoles() needs, and the
 * guest and party ids together feed giftsSql() and addGift(). An entry from items() can be handed
 * back to addGift() to have its details copied. Nothing is kept between calls except the reference
 * to the connection, which must outlive this object.
 */
#include "ThankYouGiftStore.h"
#include "CDBConnection.h"
#include "RsvpStore.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace tavrin {

// In SQL a Null never satisfies <>, so a party without an EventTypeID is left out along with the
// holiday-card ones.
QList<ThankYouGiftStore::Entry> ThankYouGiftStore::parties(long holidayCardEventTypeId) const
{
    QList<Entry> list;
    for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT PartyID, PartyName FROM Parties WHERE EventTypeID <> ? "
                                                          "ORDER BY PartyName COLLATE NAMES"),
                                           {qlonglong(holidayCardEventTypeId)}))
        list.append({r.value(1).toString(), long(r.value(0).toLongLong())});
    return list;
}

QList<ThankYouGiftStore::Entry> ThankYouGiftStore::guestsWithRoles(long partyId) const
{
    QList<Entry> list;
    // The last join condition matches the group as well as the guest, so a guest counts only if
    // the group they belong to is itself on the party's list. There is no ORDER BY; a caller that
    // needs an order must sort.
    const QList<QSqlRecord> rows = cnn_.select(
        QStringLiteral("SELECT GuestNames.GuestID, GuestNames.GFName, GuestNames.GLName, GuestNames.GSuffix, Invitees.RoleID "
                       "FROM ((GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
                       "INNER JOIN (PartyDetails INNER JOIN Invitees ON PartyDetails.PartyID = Invitees.PartyID) "
                       "ON GuestNames.GuestID = Invitees.GuestID AND GroupIDs.GroupID = PartyDetails.GroupID) "
                       "WHERE Invitees.RoleID > 0 AND PartyDetails.PartyID = ?"),
        {qlonglong(partyId)});
    // entryText() takes last name, suffix, first name, which are columns 2, 3 and 1 here. The role
    // is filled into its own " (%1)" piece before joining, so a % in a name is left alone.
    for (const QSqlRecord& r : rows)
        list.append({RsvpStore::entryText(r.value(2).toString(), r.value(3).toString(), r.value(1).toString()) +
                         QStringLiteral(" (%1)").arg(r.value(4).toLongLong()),
                     long(r.value(0).toLongLong())});
    return list;
}

QStringList ThankYouGiftStore::manufacturers() const
{
    // A Null manufacturer arrives as empty text and stays in the list, so callers filter blanks
    // themselves.
    QStringList values;
    for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT DISTINCT Manufacturer FROM ThankyouGifts")))
        values.append(r.value(0).toString());
    return values;
}

QString ThankYouGiftStore::giftsSql()
{
    return QStringLiteral("SELECT GiftID, GuestID, PartyID, Item, Description, Manufacturer, Qty, UnitPrice "
                          "FROM ThankyouGifts WHERE GuestID = ? AND PartyID = ? ORDER BY Item COLLATE NAMES, GiftID");
}

QList<ThankYouGiftStore::Entry> ThankYouGiftStore::items() const
{
    QList<Entry> list;
    QSqlQuery q = cnn_.query(QStringLiteral("SELECT Item, GiftID FROM ThankyouGifts ORDER BY Item COLLATE NAMES, GiftID"));
    // Without this flag a first row with blank text would equal the still empty `previous` and be
    // dropped as a repeat.
    bool first = true;
    QString previous;
    while (q.next()) {
        const QString item = q.value(0).toString();
        // Item is NOCASE: "vase" and "Vase" sort together but are separate entries.
        if (!first && item == previous) continue;
        list.append({item, long(q.value(1).toLongLong())});
        previous = item;
        first = false;
    }
    return list;
}

long ThankYouGiftStore::addGift(long guestId, long partyId, const QString& itemText, const Entry* picked)
{
    const QString item = itemText.trimmed();
    std::optional<QSqlRecord> source;
    // Both sides are trimmed but case counts: a picked " Vase" matches the item "Vase", while
    // "vase" does not. If the lookup finds no row, `source` stays empty and the gift is stored as
    // a typed one.
    if (picked && picked->text.trimmed() == item)
        source = cnn_.selectOne(QStringLiteral("SELECT Description, Manufacturer, UnitPrice FROM ThankyouGifts WHERE GiftID = ?"),
                                {qlonglong(picked->id)});
    if (source)
        return long(cnn_.insert(QStringLiteral("INSERT INTO ThankyouGifts (GuestID, PartyID, Item, Description, Manufacturer, "
                                               "Qty, UnitPrice) VALUES (?, ?, ?, ?, ?, 1, ?)"),
                                {qlonglong(guestId), qlonglong(partyId), item, source->value(0), source->value(1),
                                 source->value(2)}));
    // Description and Manufacturer are not named, so they get the table's defaults.
    return long(cnn_.insert(QStringLiteral("INSERT INTO ThankyouGifts (GuestID, PartyID, Item, Qty, UnitPrice) "
                                           "VALUES (?, ?, ?, 1, 0)"),
                            {qlonglong(guestId), qlonglong(partyId), item}));
}

// items() is read from these same rows, so deleting the last gift of an item also removes it from
// what the add dialog offers next time.
void ThankYouGiftStore::deleteGift(long giftId)
{
    cnn_.execute(QStringLiteral("DELETE FROM ThankyouGifts WHERE GiftID = ?"), {qlonglong(giftId)});
}

} // namespace tavrin
