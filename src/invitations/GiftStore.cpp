/*
 * Reads and writes the gifts of one household at one party, addressed by PartyGroupID, the key of
 * its PartyDetails row. Flags, dates, the money amount and the note are single-row updates there,
 * while gift items are rows of OtherGifts. Two operations need more than one statement and open a
 * transaction: storing a money gift, which is first checked against the whole party's total, and
 * adding an item, which also sets the received flag.
 */
#include "GiftStore.h"
#include "CDBConnection.h"
#include "MoneyTrial.h"

namespace tavrin {

namespace {
QStringList firstColumn(CDBConnection& cnn, const QString& sql)
{
    QStringList values;
    for (const QSqlRecord& r : cnn.select(sql)) values.append(r.value(0).toString());
    return values;
}
} // namespace

QStringList GiftStore::manufacturers() const
{
    return firstColumn(cnn_, QStringLiteral("SELECT DISTINCT Manufacturer FROM OtherGifts"));
}

QStringList GiftStore::stores() const
{
    // The NAMES collation must be known to the connection, or the statement fails.
    return firstColumn(cnn_, QStringLiteral("SELECT DISTINCT Store FROM OtherGifts ORDER BY Store COLLATE NAMES"));
}

std::optional<QSqlRecord> GiftStore::details(long partyGroupId) const
{
    return cnn_.selectOne(QStringLiteral("SELECT GReceived, GDateReceived, GThankYou, GDateThankYou, GDescription, "
                                         "MonetaryGift, GNote FROM PartyDetails WHERE PartyGroupID = ?"),
                          {qlonglong(partyGroupId)});
}

void GiftStore::setFlag(long partyGroupId, Flag flag, bool on)
{
    // A column name cannot be bound as a parameter, so the flag picks between two complete
    // statements.
    const QString sql = flag == Flag::Received ? QStringLiteral("UPDATE PartyDetails SET GReceived = ? WHERE PartyGroupID = ?")
                                               : QStringLiteral("UPDATE PartyDetails SET GThankYou = ? WHERE PartyGroupID = ?");
    cnn_.execute(sql, {on ? 1 : 0, qlonglong(partyGroupId)});
}

void GiftStore::setDate(long partyGroupId, DateField field, const QVariant& isoOrNull)
{
    const QString sql = field == DateField::Received
                            ? QStringLiteral("UPDATE PartyDetails SET GDateReceived = ? WHERE PartyGroupID = ?")
                            : QStringLiteral("UPDATE PartyDetails SET GDateThankYou = ? WHERE PartyGroupID = ?");
    cnn_.execute(sql, {isoOrNull, qlonglong(partyGroupId)});
}

GiftStore::MoneyGift GiftStore::setMonetaryGift(long partyGroupId, Currency amount, bool receivedTicked)
{
    // An amount of 50 with the box unticked also sets GReceived and answers StoredAndReceived. An
    // amount of zero never touches GReceived, so clearing the money does not take back the
    // received flag.
    const bool tick = amount != Currency() && !receivedTicked;
    // The same update is handed to moneyFitsAfter and executed below, so the check and the final
    // store work with identical values.
    const auto write = [&] {
        cnn_.execute(tick ? QStringLiteral("UPDATE PartyDetails SET MonetaryGift = ?, GReceived = 1 WHERE PartyGroupID = ?")
                          : QStringLiteral("UPDATE PartyDetails SET MonetaryGift = ? WHERE PartyGroupID = ?"),
                     {amount.toVariant(), qlonglong(partyGroupId)});
    };
    Transaction tx(cnn_);
    // Read before any write, because the comparison with the new amount needs the old one.
    const QVariant stored = cnn_.scalar(QStringLiteral("SELECT MonetaryGift FROM PartyDetails WHERE PartyGroupID = ?"),
                                        {qlonglong(partyGroupId)});
    // A refusal returns with the transaction uncommitted and without reaching the final write.
    if (!moneyFitsAfter(cnn_, write, [&] { return partyGiftsFit(partyGroupId); }, closerToZero(amount.toVariant(), stored)))
        return MoneyGift::Refused;
    write();
    tx.commit();
    return tick ? MoneyGift::StoredAndReceived : MoneyGift::Stored;
}

bool GiftStore::partyGiftsFit(long partyGroupId) const
{
    // The subquery finds the party from the household's own row, then the gifts of all its
    // households are added up. The sum itself is the test: the answer is whether total is still
    // valid after the last addition.
    Currency total;
    for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT MonetaryGift FROM PartyDetails WHERE PartyID = "
                                                          "(SELECT PartyID FROM PartyDetails WHERE PartyGroupID = ?)"),
                                           {qlonglong(partyGroupId)}))
        total += Currency::fromVariant(r.value(0));
    return total.isValid();
}

void GiftStore::setNote(long partyGroupId, const QString& note)
{
    cnn_.execute(QStringLiteral("UPDATE PartyDetails SET GNote = ? WHERE PartyGroupID = ?"),
                 {note.trimmed(), qlonglong(partyGroupId)});
}

long GiftStore::addItem(long partyGroupId)
{
    // The new item and the received flag are committed together, so an item is not stored without
    // its flag.
    Transaction tx(cnn_);
    const long id = long(cnn_.insert(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Qty, ReturnQty) VALUES (?, 0, 0)"),
                                     {qlonglong(partyGroupId)}));
    setFlag(partyGroupId, Flag::Received, true);
    tx.commit();
    return id;
}

void GiftStore::deleteItem(long otherGiftId)
{
    // GReceived stays as it is, even when the last item goes.
    cnn_.execute(QStringLiteral("DELETE FROM OtherGifts WHERE OtherGiftID = ?"), {qlonglong(otherGiftId)});
}

QString GiftStore::itemsSql()
{
    // The caller binds PartyGroupID to the one placeholder.
    return QStringLiteral("SELECT OtherGiftID, PartyGroupID, Item, Manufacturer, Description, Qty, ReturnQty, Store "
                          "FROM OtherGifts WHERE PartyGroupID = ? ORDER BY OtherGiftID");
}

} // namespace tavrin
