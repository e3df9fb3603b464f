#pragma once
#include "Currency.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tavrin {

class CDBConnection;

// What one household gave at a party: the gift columns of its PartyDetails row and its
// OtherGifts items. Failures are thrown as DbError.
class GiftStore {
public:
    enum class Flag { Received, ThankYou };
    enum class DateField { Received, ThankYou };

    explicit GiftStore(CDBConnection& cnn) : cnn_(cnn) {}

    // Drop-down lists of the gift grid: values of every party, in the order read (Null empty).
    QStringList manufacturers() const;
    QStringList stores() const;

    // Fields GReceived, GDateReceived, GThankYou, GDateThankYou, GDescription, MonetaryGift, GNote.
    std::optional<QSqlRecord> details(long partyGroupId) const;

    void setFlag(long partyGroupId, Flag flag, bool on);
    void setDate(long partyGroupId, DateField field, const QVariant& isoOrNull);
    // A money gift other than zero means a gift came, and GReceived is set with it unless the
    // box is ticked already. Refused, storing nothing, when the party's total of money gifts
    // would leave what money holds; an amount lowered or cleared is stored even when the total
    // was beyond money already.
    enum class MoneyGift { Refused, Stored, StoredAndReceived };
    MoneyGift setMonetaryGift(long partyGroupId, Currency amount, bool receivedTicked);
    // Stored without leading and trailing blanks.
    void setNote(long partyGroupId, const QString& note);

    // An empty item (Qty 0, ReturnQty 0); the gift counts as received. Answers its OtherGiftID.
    long addItem(long partyGroupId);
    void deleteItem(long otherGiftId);
    static QString itemsSql();   // OtherGiftID, PartyGroupID, Item, Manufacturer, Description, Qty, ReturnQty, Store

private:
    // Whether the money gifts of the household's party, and their total as the gift report
    // adds them (each in cents), fit in money.
    bool partyGiftsFit(long partyGroupId) const;

    CDBConnection& cnn_;
};

} // namespace tavrin
