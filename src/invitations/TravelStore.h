#pragma once
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tavrin {

class CDBConnection;

// The travel, hotel and note columns of one household's PartyDetails row, its HotelRooms rows,
// and the places, carriers and hotels used so far. Failures are thrown as DbError.
class TravelStore {
public:
    // The columns the RSVP pages store, one at a time.
    enum class Field {
        ADate, ATime, ALocation, ACarrier, ACarrierNo, Pickup,
        DDate, DTime, DLocation, DCarrier, DCarrierNo, DropOff,
        Hotel, CheckInDate, CheckOutDate, AccNote, RSVPNote
    };
    static QString columnName(Field field);

    explicit TravelStore(CDBConnection& cnn) : cnn_(cnn) {}

    // Values used by any household at any party, in the order read (a Null as empty text).
    QStringList locations() const;
    QStringList carriers() const;
    QStringList hotels() const;

    // The household's row (fields named as the columns, RSVPd too); nullopt when there is none.
    std::optional<QSqlRecord> details(long partyGroupId) const;
    void store(long partyGroupId, Field field, const QVariant& value);

    // The room types offered; other typed types are kept as typed.
    static QStringList roomTypes();
    static QString roomsSql();   // fields HotelRoomID, PartyGroupID, RoomType, NumNights, NonSmoking
    // A King room for one night, non-smoking; answers its HotelRoomID.
    long addRoom(long partyGroupId);
    void deleteRoom(long hotelRoomId);

private:
    QStringList distinctValues(const QString& sql) const;
    CDBConnection& cnn_;
};

} // namespace tavrin
