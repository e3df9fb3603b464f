#pragma once
#include "StationeryCatalogue.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace tavrin {

class CDBConnection;

// The recipients of one stationery item: its StationeryText rows of the party's households.
class StationeryRecipients {
public:
    // The party whose households are merged: the item's own pseudo-party for the type
    // categories (their selection id is a type id), else the chosen occasion or party.
    static long mergePartyId(CDBConnection& cnn, StationeryCategory category, long selectionId, long stationeryId);
    // Regenerates the item's unfrozen rows through the names engine.
    static void regenerate(long partyId, long stationeryId, StationeryCategory category);
    // The listed rows, in Lookup order: "All" keeps households with an invitee row at the
    // party, "Attending" those with a member attending it.
    static QString namesQuery(bool attendingOnly);
    static QVariantList namesValues(long stationeryId, long partyId);
    static QList<long> listedIds(CDBConnection& cnn, long stationeryId, long partyId, bool attendingOnly);
    // Sets Print on the given rows, all or none written. Throws DbError (with the row number,
    // 1-based, in `failedRow`) when a write fails.
    static void setPrint(CDBConnection& cnn, const QList<long>& stationeryTextIds, bool print, int* failedRow = nullptr);
    // "An unexpected error has occurred:" with the error and the failing row.
    static QString selectFailureText(long number, const QString& description, int row);
};

} // namespace tavrin
