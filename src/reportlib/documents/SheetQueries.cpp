/*
 * Holds the look-ups behind the label, envelope and stationery sheets as statements with bound
 * ids. One group lists the marked texts to print, one names the print job, and one finds a single
 * guest's seat and meal for merging into stationery. Callers read some results by column name and
 * others by position, so both are part of the contract.
 */
#include "SheetQueries.h"
#include "NameOrder.h"

namespace tavrin::reports {

SqlStatement SheetQueries::labels(qint64 labelSetupId)
{
    // The id column handed to mailOutOrder belongs to the table being read; each of the three
    // lists passes its own.
    return {QStringLiteral("SELECT Label FROM LabelText WHERE LabelSetupID = ? AND Print <> 0") + mailOutOrder(u"LabelTextID"),
            {labelSetupId}};
}

SqlStatement SheetQueries::envelopes(qint64 envelopeId)
{
    return {QStringLiteral("SELECT Label FROM EnvelopeText WHERE EnvelopeID = ? AND Print <> 0") + mailOutOrder(u"EnvelopeTextID"),
            {envelopeId}};
}

SqlStatement SheetQueries::stationeryParty(qint64 stationeryId)
{
    return {QStringLiteral("SELECT PartyID FROM StationerySetup WHERE StationeryID = ?"), {stationeryId}};
}

SqlStatement SheetQueries::stationeryRecipients(qint64 stationeryId)
{
    return {QStringLiteral("SELECT PartyGroupID, GuestID, Label FROM StationeryText WHERE StationeryID = ? AND Print <> 0")
                + mailOutOrder(u"StationeryTextID"),
            {stationeryId}};
}

SqlStatement SheetQueries::labelsTitle(qint64 labelSetupId)
{
    // Name, PartyName and PartyDate are the names sheetJobTitle() reads. The LEFT JOINs keep the
    // row when the setup has no matching label type or party; that part is then Null and the title
    // does without it.
    return {QStringLiteral("SELECT LabelTypes.Description AS Name, Parties.PartyName, Parties.\"Date\" AS PartyDate FROM LabelSetup "
                           "LEFT JOIN LabelTypes ON LabelTypes.LabelTypeID = LabelSetup.LabelTypeID "
                           "LEFT JOIN Parties ON Parties.PartyID = LabelSetup.PartyID WHERE LabelSetup.LabelSetupID = ?"),
            {labelSetupId}};
}

SqlStatement SheetQueries::envelopesTitle(qint64 envelopeId)
{
    return {QStringLiteral("SELECT EnvelopeTypes.Description AS Name, Parties.PartyName, Parties.\"Date\" AS PartyDate FROM EnvelopeSetup "
                           "LEFT JOIN EnvelopeTypes ON EnvelopeTypes.EnvelopeTypeID = EnvelopeSetup.EnvelopeTypeID "
                           "LEFT JOIN Parties ON Parties.PartyID = EnvelopeSetup.PartyID WHERE EnvelopeSetup.EnvelopeID = ?"),
            {envelopeId}};
}

SqlStatement SheetQueries::stationeryTitle(qint64 stationeryId)
{
    // The name is the item's own DocumentName, so no type table is joined as for labels and
    // envelopes.
    return {QStringLiteral("SELECT StationerySetup.DocumentName AS Name, Parties.PartyName, Parties.\"Date\" AS PartyDate FROM StationerySetup "
                           "LEFT JOIN Parties ON Parties.PartyID = StationerySetup.PartyID "
                           "WHERE StationerySetup.StationeryID = ?"),
            {stationeryId}};
}

SqlStatement SheetQueries::guestSeat(qint64 guestId, qint64 partyId)
{
    // guestValues() reads the table name as column 0 and the seat as column 1, so their order must
    // stay. The inner join needs the table to belong to the same party; a guest without one yields
    // no row.
    return {QStringLiteral("SELECT DISTINCT Tables.TableName, Invitees.Seat FROM Invitees INNER JOIN Tables "
                           "ON Invitees.PartyID = Tables.PartyID AND Invitees.TableID = Tables.TableID "
                           "WHERE Invitees.GuestID = ? AND Invitees.PartyID = ?"),
            {guestId, partyId}};
}

SqlStatement SheetQueries::guestMeal(qint64 guestId, qint64 partyId)
{
    // A guest without a matching menu entry yields no row, and so adds nothing to the merged
    // meals.
    return {QStringLiteral("SELECT DISTINCT Menu.MenuItem FROM Invitees INNER JOIN Menu ON Invitees.MenuID = Menu.MenuID "
                           "WHERE Invitees.GuestID = ? AND Invitees.PartyID = ?"),
            {guestId, partyId}};
}

} // namespace tavrin::reports
