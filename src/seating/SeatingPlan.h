#pragma once
#include "CDBConnection.h"
#include "KeyedCollection.h"

#include <QString>
#include <memory>

namespace tavrin {

// Keys of the plan's items and of the seating trees' nodes.
QString tableKey(long tableId);                 // TBL07, TBL100
QString seatKey(long tableId, long seatId);     // TBL07SET03
QString guestKey(long guestId);                 // GST1234
QString householdKey(long groupId);             // GRP12
QString rootKey();                              // Root, of both trees
// A seat node's text before its guest's name: "03:".
QString seatText(long seatId);

// One seat of one table; GuestID 0 = free.
class Seat {
public:
    int SeatID() const { return seatId_; }
    void setSeatID(int vData) { seatId_ = vData; }
    long GuestID() const { return guestId_; }
    void setGuestID(long vData) { guestId_ = vData; }

private:
    int seatId_ = 0;
    long guestId_ = 0;
};

class Seats : public KeyedCollection<Seat> {
public:
    Ptr Add(int SeatID, long GuestID, const QString& sKey);
};

class CTable {
public:
    long TableID() const { return tableId_; }
    void setTableID(long vData) { tableId_ = vData; }
    QString TableName() const { return tableName_; }
    void setTableName(const QString& vData) { tableName_ = vData; }
    // A plain value: setting it neither adds nor removes seats.
    int NumSeats() const { return numSeats_; }
    void setNumSeats(int vData) { numSeats_ = vData; }
    // Created empty on first read.
    std::shared_ptr<tavrin::Seats> Seats();
    void setSeats(std::shared_ptr<tavrin::Seats> vData) { seats_ = std::move(vData); }

private:
    long tableId_ = 0;
    QString tableName_;
    int numSeats_ = 0;
    std::shared_ptr<tavrin::Seats> seats_;
};

class CGuest {
public:
    long GuestID() const { return guestId_; }
    void setGuestID(long vData) { guestId_ = vData; }
    QString GuestName() const { return guestName_; }
    void setGuestName(const QString& vData) { guestName_ = vData; }
    long GroupID() const { return groupId_; }
    void setGroupID(long vData) { groupId_ = vData; }
    QString GroupName() const { return groupName_; }
    void setGroupName(const QString& vData) { groupName_ = vData; }
    QString Category() const { return category_; }
    void setCategory(const QString& vData) { category_ = vData; }
    long TableID() const { return tableId_; }
    void setTableID(long vData) { tableId_ = vData; }
    QString TableName() const { return tableName_; }
    void setTableName(const QString& vData) { tableName_ = vData; }
    long Seat() const { return seat_; }
    void setSeat(long vData) { seat_ = vData; }

private:
    long guestId_ = 0;
    QString guestName_;
    long groupId_ = 0;
    QString groupName_;
    QString category_;
    long tableId_ = 0;
    QString tableName_;
    long seat_ = 0;
};

// The party's tables. Item answers nothing for a missing key or an empty collection.
class CTables : public KeyedCollection<CTable> {
public:
    Ptr Add(long TableID, const QString& TableName, int NumSeats, const QString& sKey);
    // Nothing when absent; a position out of range is also reported to the user.
    Ptr Item(long position) const;
    Ptr Item(const QString& key) const;

    // Appends the party's tables, each with its seats free.
    void Load(long PartyID);
    // Rewrites the party's rows from the plan in one transaction, then empties the plan.
    void Unload(long PartyID);
    // The rewrite alone, on a connection whose transaction the caller holds.
    void writeRows(long PartyID, CDBConnection& cnn) const;

private:
    std::unique_ptr<CDBConnection> cnn_;
};

// The party's attending guests, by member type then age.
class CGuests : public KeyedCollection<CGuest> {
public:
    Ptr Add(long GroupID, const QString& GroupName, long GuestID, const QString& GuestName, long TableID,
            const QString& TableName, const QString& Seat, const QString& Category, const QString& sKey);

    void Load(long PartyID);
    void Unload(long PartyID);
    void writeRows(long PartyID, CDBConnection& cnn) const;

private:
    std::unique_ptr<CDBConnection> cnn_;
};

// "Dr Ann Lee Jr." and "Lee Jr." from the name parts; empty parts are left out.
QString composeGuestName(const QString& title, const QString& first, const QString& last, const QString& suffix);
QString composeGroupName(const QString& last, const QString& suffix);

// One party's plan as the seating screen holds it: loaded whole, guests placed on the seats
// they hold, and saved whole. A plan whose load failed is never saved.
class SeatingPlan {
public:
    // Reads the party's guests and tables and seats each guest whose stored seat fits: on
    // one of this party's tables, within its seats and not already held by an earlier guest.
    // Others are unseated (0/0). Throws DbError; the plan then stays unloaded.
    void load(long partyId);
    // Writes tables then guests in one transaction; throws DbError after rolling back, with
    // the plan unchanged. Saving an unloaded plan does nothing.
    void save();

    bool isLoaded() const { return loaded_; }
    long partyId() const { return partyId_; }
    CTables& tables() { return tables_; }
    CGuests& guests() { return guests_; }

private:
    void placeGuests();

    CTables tables_;
    CGuests guests_;
    long partyId_ = 0;
    bool loaded_ = false;
};

} // namespace tavrin
