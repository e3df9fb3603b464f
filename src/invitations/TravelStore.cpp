/*
 * Reads and updates one household's travel, hotel and note columns, keeps its hotel rooms, and
 * collects the distinct places, carriers and hotels from PartyDetails. details() fetches the whole
 * row at once, while store() writes a single column picked by a Field value that columnName()
 * turns into SQL. No row is cached, so each read goes to the database.
 */
#include "TravelStore.h"
#include "CDBConnection.h"

namespace tavrin {

QString TravelStore::columnName(Field field)
{
    // The position in this list is the enum's number, so both must change together and keep the
    // same order: Field::Pickup is 5 and gives "Pickup", Field::Hotel is 12 and gives "Hotel".
    static const char* const names[] = {"ADate",    "ATime",      "ALocation", "ACarrier", "ACarrierNo",  "Pickup",
                                        "DDate",    "DTime",      "DLocation", "DCarrier", "DCarrierNo",  "DropOff",
                                        "Hotel",    "CheckInDate", "CheckOutDate", "AccNote", "RSVPNote"};
    return QLatin1String(names[int(field)]);
}

QStringList TravelStore::distinctValues(const QString& sql) const
{
    QStringList values;
    for (const QSqlRecord& r : cnn_.select(sql)) values.append(r.value(0).toString());
    return values;
}

QStringList TravelStore::locations() const
{
    // UNION also removes repeats between its two halves, so a place used for both arrival and
    // departure comes back once.
    return distinctValues(QStringLiteral("SELECT DISTINCT ALocation FROM PartyDetails UNION SELECT DISTINCT DLocation FROM PartyDetails"));
}

QStringList TravelStore::carriers() const
{
    return distinctValues(QStringLiteral("SELECT DISTINCT ACarrier FROM PartyDetails UNION SELECT DISTINCT DCarrier FROM PartyDetails"));
}

QStringList TravelStore::hotels() const
{
    return distinctValues(QStringLiteral("SELECT DISTINCT Hotel FROM PartyDetails"));
}

std::optional<QSqlRecord> TravelStore::details(long partyGroupId) const
{
    return cnn_.selectOne(QStringLiteral("SELECT PartyGroupID, RSVPd, Hotel, CheckInDate, CheckOutDate, AccNote, ADate, ATime, "
                                         "ALocation, ACarrier, ACarrierNo, Pickup, DDate, DTime, DLocation, DCarrier, "
                                         "DCarrierNo, DropOff, RSVPNote FROM PartyDetails WHERE PartyGroupID = ?"),
                          {qlonglong(partyGroupId)});
}

// A placeholder can stand only for a value, so the column name is written into the text and the
// value is bound: Field::Hotel gives "SET Hotel = ?". An id without a row changes nothing and
// raises no SQL error.
void TravelStore::store(long partyGroupId, Field field, const QVariant& value)
{
    // The column name comes from the fixed list above, never from the user.
    cnn_.execute(QStringLiteral("UPDATE PartyDetails SET %1 = ? WHERE PartyGroupID = ?").arg(columnName(field)),
                 {value, qlonglong(partyGroupId)});
}

QStringList TravelStore::roomTypes()
{
    return {QStringLiteral("Double"), QStringLiteral("Queen"), QStringLiteral("King"), QStringLiteral("Jr. Suite"),
            QStringLiteral("Suite"), QStringLiteral("Executive Suite"), QStringLiteral("Presidential Suite")};
}

QString TravelStore::roomsSql()
{
    // Ordering by the key keeps a room in its place when its type or nights are edited.
    return QStringLiteral("SELECT HotelRoomID, PartyGroupID, RoomType, NumNights, NonSmoking FROM HotelRooms "
                          "WHERE PartyGroupID = ? ORDER BY HotelRoomID");
}

long TravelStore::addRoom(long partyGroupId)
{
    // 'King' is spelled as in roomTypes(); keep the two in step.
    return long(cnn_.insert(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType, NumNights, NonSmoking) "
                                           "VALUES (?, 'King', 1, 1)"),
                            {qlonglong(partyGroupId)}));
}

void TravelStore::deleteRoom(long hotelRoomId)
{
    cnn_.execute(QStringLiteral("DELETE FROM HotelRooms WHERE HotelRoomID = ?"), {qlonglong(hotelRoomId)});
}

} // namespace tavrin
