#pragma once
#include "SqlStatement.h"

namespace tavrin::reports {

// The statements of the label, envelope and stationery sheets; every id is bound.
struct SheetQueries {
    // The marked labels of a label setup, in look-up order.
    static SqlStatement labels(qint64 labelSetupId);
    // The marked envelopes of an envelope setup, in look-up order.
    static SqlStatement envelopes(qint64 envelopeId);
    // The party whose tables, seats and meals a stationery item merges.
    static SqlStatement stationeryParty(qint64 stationeryId);
    // The marked recipients of a stationery item, in the database's order.
    static SqlStatement stationeryRecipients(qint64 stationeryId);
    // The names a sheet's print job is titled by: Name (the setup's or item's) and PartyName.
    static SqlStatement labelsTitle(qint64 labelSetupId);
    static SqlStatement envelopesTitle(qint64 envelopeId);
    static SqlStatement stationeryTitle(qint64 stationeryId);
    // A guest's table and seat at a party (first row used).
    static SqlStatement guestSeat(qint64 guestId, qint64 partyId);
    // A guest's meal at a party.
    static SqlStatement guestMeal(qint64 guestId, qint64 partyId);
};

} // namespace tavrin::reports
