#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace tavrin {

class CDBConnection;

// The thank-you gifts given at a party to the guests holding a role there, and the items
// given so far that the add dialog offers. Failures are thrown as DbError.
class ThankYouGiftStore {
public:
    struct Entry {
        QString text;
        long id = 0;
    };

    explicit ThankYouGiftStore(CDBConnection& cnn) : cnn_(cnn) {}

    // Every party but the holiday-card occasions, by name (past ones and pseudo-parties too).
    QList<Entry> parties(long holidayCardEventTypeId) const;
    // Guests with a RoleID above 0 at the party, as "Lee, Ann (3)"; id is the GuestID.
    QList<Entry> guestsWithRoles(long partyId) const;
    QStringList manufacturers() const;

    // GiftID, GuestID, PartyID, Item, Description, Manufacturer, Qty, UnitPrice, in item order.
    static QString giftsSql();

    // One entry per item text (exactly equal texts share one), in item order; id is the
    // GiftID of the item's first gift.
    QList<Entry> items() const;
    // Adds a gift of `itemText` (trimmed) for the guest at the party. When `picked` is an
    // entry of items() whose text still equals the item, its description, manufacturer and
    // unit price are copied; otherwise the item is a typed one with unit price 0. Qty is 1.
    // Answers the new GiftID.
    long addGift(long guestId, long partyId, const QString& itemText, const Entry* picked);
    void deleteGift(long giftId);

private:
    CDBConnection& cnn_;
};

} // namespace tavrin
