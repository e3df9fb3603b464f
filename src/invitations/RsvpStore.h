#pragma once
#include "GuestCategory.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tavrin {

class CDBConnection;

// The reads and writes of the RSVP screen: its lists, the households invited to a party, the
// reply of a household and the roles of an event type. Failures are thrown as DbError.
class RsvpStore {
public:
    using Choices = QList<QPair<QString, QVariant>>;   // text shown, value stored

    struct Household {
        QString entry;   // "Smith Jr., John"
        long partyGroupId = 0;
    };

    explicit RsvpStore(CDBConnection& cnn) : cnn_(cnn) {}

    // Every suggested category and those in use; an empty entry for households without one.
    QStringList categories() const;

    bool menuRequired(long partyId) const;
    // The party's meal choices in alphabetical order.
    Choices menuChoices(long partyId) const;
    // The roles of the event type after a blank "no role" entry.
    Choices roleChoices(long eventTypeId) const;

    // The households invited to the party, each named by its primary invitee.
    QList<Household> households(long partyId, const GuestCategory& category) const;
    static QString entryText(const QString& last, const QString& suffix, const QString& first);

    bool replied(long partyGroupId) const;
    // Stores whether the household's reply came; clearing it also marks every guest of the
    // household not attending and frees their seats. One transaction.
    void setReply(long partyId, long partyGroupId, bool received);

    // A guest who does not attend holds no seat: frees the table and seat of every guest of
    // the party not attending.
    void freeSeatsOfAbsentGuests(long partyId);

    // The RoleID a typed role name stands for: 0 for blanks, the listed role of that name
    // (case ignored), or a role added to the event type for a new name.
    long resolveRole(long eventTypeId, const QString& typed);

    // The names of every guest invited to the party, as the guest grid shows them.
    QStringList guestNames(long partyId) const;

    // The guest rows of one household at one party (fields GuestID, PartyID, GuestName,
    // Attending, RoleID, MenuID), for the guest grid.
    static QString guestRowsSql();
    static QVariantList guestRowsValues(long partyId, long partyGroupId);

private:
    CDBConnection& cnn_;
};

} // namespace tavrin
