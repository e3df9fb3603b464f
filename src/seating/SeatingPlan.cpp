/*
 * Holds a party's tables, seats and guests in memory and moves them to and from the database.
 * Loading reads guests and tables separately, then placeGuests() links them by writing guest ids
 * into the seats. Who sits where is therefore held twice, in the guest and in the seat, and both
 * must change together. Zero stands for no table, no seat and a free seat. Saving writes the
 * guests' side only, in one transaction with the tables; the seats' guest ids are rebuilt at the
 * next load.
 */
#include "SeatingPlan.h"

#include "Prompt.h"

#include <QHash>
#include <QSqlQuery>

namespace tavrin {

namespace {

QString twoDigits(long n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

QString tableKey(long tableId) { return QStringLiteral("TBL") + twoDigits(tableId); }
// Table 7, seat 3 gives TBL07SET03; the table's key in front keeps the seat keys of different
// tables apart.
QString seatKey(long tableId, long seatId) { return tableKey(tableId) + QStringLiteral("SET") + twoDigits(seatId); }
QString guestKey(long guestId) { return QStringLiteral("GST") + QString::number(guestId); }
QString householdKey(long groupId) { return QStringLiteral("GRP") + QString::number(groupId); }
QString rootKey() { return QStringLiteral("Root"); }
QString seatText(long seatId) { return twoDigits(seatId) + QLatin1Char(':'); }

QString composeGuestName(const QString& title, const QString& first, const QString& last, const QString& suffix)
{
    QString name;
    if (!title.isEmpty()) name += title + QLatin1Char(' ');
    if (!first.isEmpty()) name += first + QLatin1Char(' ');
    if (!last.isEmpty()) name += last;
    // Trimmed first because title and first name each leave a space behind: "Dr", "Ann", no last
    // name and "Jr" give "Dr Ann Jr" with single spaces.
    if (!suffix.isEmpty()) name = name.trimmed() + QLatin1Char(' ') + suffix;
    return name.trimmed();
}

QString composeGroupName(const QString& last, const QString& suffix)
{
    if (suffix.isEmpty()) return last;
    return (last + QLatin1Char(' ') + suffix).trimmed();
}

// ---- Seats, CTable

Seats::Ptr Seats::Add(int SeatID, long GuestID, const QString& sKey)
{
    auto seat = std::make_shared<Seat>();
    seat->setSeatID(SeatID);
    seat->setGuestID(GuestID);
    return append(seat, sKey);
}

std::shared_ptr<Seats> CTable::Seats()
{
    // Created on first use, so callers need no null test. Inside CTable the bare name Seats means
    // this method, hence the qualified type.
    if (!seats_) seats_ = std::make_shared<tavrin::Seats>();
    return seats_;
}

// ---- CTables

CTables::Ptr CTables::Add(long TableID, const QString& TableName, int NumSeats, const QString& sKey)
{
    auto table = std::make_shared<CTable>();
    table->setTableID(TableID);
    table->setTableName(TableName);
    table->setNumSeats(NumSeats);
    append(table, sKey);
    const auto seats = table->Seats();
    // Seats count from 1 because seat 0 means unseated, and they start with guest id 0, which
    // means free. A count of zero or less makes none.
    for (int seatId = 1; seatId <= NumSeats; ++seatId) seats->Add(seatId, 0, seatKey(TableID, seatId));
    return table;
}

CTables::Ptr CTables::Item(long position) const
{
    if (Count() == 0) return nullptr;
    try {
        return KeyedCollection::Item(position);
    } catch (const CollectionError& e) {
        prompt().message(QStringLiteral("An unexpected error occurred.\r\n%1 : %2").arg(e.number).arg(QString::fromUtf8(e.what())),
                         MsgIcon::Warning);
        return nullptr;
    }
}

CTables::Ptr CTables::Item(const QString& key) const
{
    // Tested first so that a missing key gives a quiet null, which placeGuests() relies on for a
    // guest whose table does not exist.
    if (Count() == 0 || !Contains(key)) return nullptr;
    return KeyedCollection::Item(key);
}

void CTables::Load(long PartyID)
{
    cnn_ = std::make_unique<CDBConnection>();
    const QList<QSqlRecord> rows =
        cnn_->select(QStringLiteral("SELECT TableID, TableName, NumSeats FROM Tables WHERE PartyID = ? ORDER BY TableID"),
                     {qlonglong(PartyID)});
    for (const QSqlRecord& r : rows) {
        const long id = long(r.value(0).toLongLong());
        Add(id, text(r.value(1)), r.value(2).toInt(), tableKey(id));
    }
}

// Replaces the party's rows as a whole, so a table no longer in the collection loses its row and
// an empty collection leaves none. Callers hold a transaction, since a failure between the delete
// and the inserts would otherwise lose tables.
void CTables::writeRows(long PartyID, CDBConnection& cnn) const
{
    cnn.execute(QStringLiteral("DELETE FROM Tables WHERE PartyID = ?"), {qlonglong(PartyID)});
    for (const Ptr& t : *this)
        cnn.execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, ?, ?, ?)"),
                    {qlonglong(PartyID), qlonglong(t->TableID()), t->TableName(), t->NumSeats()});
}

void CTables::Unload(long PartyID)
{
    if (!cnn_) cnn_ = std::make_unique<CDBConnection>();
    Transaction work(*cnn_);
    writeRows(PartyID, *cnn_);
    work.commit();
    clear();
}

// ---- CGuests

CGuests::Ptr CGuests::Add(long GroupID, const QString& GroupName, long GuestID, const QString& GuestName, long TableID,
                          const QString& TableName, const QString& Seat, const QString& Category, const QString& sKey)
{
    auto guest = std::make_shared<CGuest>();
    guest->setGroupID(GroupID);
    guest->setGroupName(GroupName);
    guest->setGuestID(GuestID);
    guest->setGuestName(GuestName);
    guest->setTableID(TableID);
    guest->setTableName(TableName);
    guest->setSeat(Seat.toLong());
    guest->setCategory(Category);
    return append(guest, sKey);
}

void CGuests::Load(long PartyID)
{
    cnn_ = std::make_unique<CDBConnection>();
    // The party's own table names, for the guests who sit at one of them.
    QHash<long, QString> tableNames;
    for (const QSqlRecord& r : cnn_->select(QStringLiteral("SELECT TableID, TableName FROM Tables WHERE PartyID = ?"),
                                            {qlonglong(PartyID)}))
        tableNames.insert(long(r.value(0).toLongLong()), text(r.value(1)));

    // The order matters later: placeGuests() and a household drop take guests in it, so the first
    // of two claimants gets the seat.
    const QList<QSqlRecord> rows = cnn_->select(
        QStringLiteral("SELECT GroupIDs.GroupID, GroupIDs.Category, GuestNames.GuestID, GuestNames.GTitle, "
                       "GuestNames.GFName, GuestNames.GLName, GuestNames.GSuffix, Invitees.TableID, Invitees.Seat "
                       "FROM (GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
                       "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                       "WHERE Invitees.Attending <> 0 AND Invitees.PartyID = ? "
                       "ORDER BY GuestNames.Type, GuestNames.Age"),
        {qlonglong(PartyID)});
    for (const QSqlRecord& r : rows) {
        const QString last = text(r.value(5));
        const QString suffix = text(r.value(6));
        const long storedTable = long(r.value(7).toLongLong());   // Null reads as 0
        long tableId = 0;
        QString tableName;
        QString seat = QStringLiteral("0");
        // A stored table that the party lacks counts as unseated, whatever the seat says: table 9,
        // seat 4 in a party with tables 1 to 3 becomes table 0, seat 0.
        if (storedTable != 0 && tableNames.contains(storedTable)) {
            tableId = storedTable;
            tableName = tableNames.value(storedTable);
            seat = QString::number(r.value(8).toLongLong());
        }
        const long guestId = long(r.value(2).toLongLong());
        Add(long(r.value(0).toLongLong()), composeGroupName(last, suffix), guestId,
            composeGuestName(text(r.value(3)), text(r.value(4)), last, suffix), tableId, tableName, seat,
            text(r.value(1)), guestKey(guestId));
    }
}

// Updates existing rows only; invitees who were not loaded, such as those not attending, keep what
// they had.
void CGuests::writeRows(long PartyID, CDBConnection& cnn) const
{
    for (const Ptr& g : *this)
        cnn.execute(QStringLiteral("UPDATE Invitees SET TableID = ?, Seat = ? WHERE PartyID = ? AND GuestID = ?"),
                    {qlonglong(g->TableID()), qlonglong(g->Seat()), qlonglong(PartyID), qlonglong(g->GuestID())});
}

void CGuests::Unload(long PartyID)
{
    if (!cnn_) cnn_ = std::make_unique<CDBConnection>();
    Transaction work(*cnn_);
    writeRows(PartyID, *cnn_);
    work.commit();
}

// ---- SeatingPlan

void SeatingPlan::load(long partyId)
{
    // Stays false if a load ends in an exception, so save() cannot write a half-read plan over the
    // stored one.
    loaded_ = false;
    tables_.clear();
    guests_.clear();
    partyId_ = partyId;
    guests_.Load(partyId);
    tables_.Load(partyId);
    placeGuests();
    loaded_ = true;
}

void SeatingPlan::placeGuests()
{
    for (const auto& g : guests_) {
        if (g->Seat() == 0) continue;
        const auto table = tables_.Item(tableKey(g->TableID()));
        const QString key = seatKey(g->TableID(), g->Seat());
        std::shared_ptr<Seat> seat;
        // At a table of 8, a stored seat 9 fails the range test and the guest is reset to 0; of
        // two guests stored on seat 3, the later one is. The reset stays in memory until save()
        // writes it.
        if (table && g->Seat() > 0 && g->Seat() <= table->NumSeats() && table->Seats()->Contains(key))
            seat = table->Seats()->Item(key);
        if (!seat || seat->GuestID() != 0) {
            // No such seat, or an earlier guest holds it: this guest waits for a seat.
            g->setTableID(0);
            g->setSeat(0);
            continue;
        }
        seat->setGuestID(g->GuestID());
    }
}

void SeatingPlan::save()
{
    if (!loaded_) return;
    CDBConnection cnn;
    // Both writes share one connection and one transaction, so table rows and guests' places are
    // committed together.
    Transaction work(cnn);
    tables_.writeRows(partyId_, cnn);
    guests_.writeRows(partyId_, cnn);
    work.commit();
}

} // namespace tavrin
