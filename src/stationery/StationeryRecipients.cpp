/*
 * Finds, regenerates, lists and marks the StationeryText rows that a mail merge prints from. The
 * names query and its values are built apart so that a grid can run them itself, while listedIds
 * runs the same pair and so gets the same rows in the same order. Regeneration comes before
 * listing when the rows have to be current. No state is kept between calls.
 */
#include "StationeryRecipients.h"

#include "CDBConnection.h"
#include "CSNFunctions.h"
#include "NameOrder.h"

#include <QSqlRecord>

namespace tavrin {

namespace {
constexpr long kStationeryPaper = 4;

// A row that names one person (its GuestID holds no ";" list) is that person's: under
// "Attending" it stays only while that person attends the row's party.
const QString kPersonAttending = QStringLiteral(
    " AND (ifnull(StationeryText.GuestID, '') = '' OR instr(StationeryText.GuestID, ';') > 0 "
    "OR EXISTS (SELECT 1 FROM PartyDetails INNER JOIN Invitees ON Invitees.PartyID = PartyDetails.PartyID "
    "WHERE PartyDetails.PartyGroupID = StationeryText.PartyGroupID "
    "AND Invitees.GuestID = CAST(StationeryText.GuestID AS INTEGER) AND Invitees.Attending <> 0))");

} // namespace

// For forms, letters and greeting cards the party comes from the item's own row and selectionId is
// ignored; for other categories selectionId is returned as the party.
long StationeryRecipients::mergePartyId(CDBConnection& cnn, StationeryCategory category, long selectionId,
                                        long stationeryId)
{
    if (category != StationeryCategory::FormsAndLetters && category != StationeryCategory::GreetingCards)
        return selectionId;
    return cnn.scalar(QStringLiteral("SELECT PartyID FROM StationerySetup WHERE StationeryID = ?"),
                      {qlonglong(stationeryId)})
        .toLongLong();
}

void StationeryRecipients::regenerate(long partyId, long stationeryId, StationeryCategory category)
{
    CSNFunctions().GetMergeNames(partyId, stationeryId, kStationeryPaper, long(category));
}

// The subquery keeps groups with an invitee of the party, or with an attending one. That alone
// would keep every row of a group for one attending member, so kPersonAttending also tests rows
// naming one person: GuestID "12" needs guest 12 to attend, while "12;15" or an empty one stays
// with its group. Both branches have to close the subquery's parenthesis.
QString StationeryRecipients::namesQuery(bool attendingOnly)
{
    // Only invitee rows of this party count (any party's would let strangers in).
    return QStringLiteral(
               "SELECT StationeryTextID, StationeryID, PartyGroupID, Print, Lookup, Freeze, Label FROM StationeryText "
               "WHERE StationeryID = ? AND PartyGroupID IN (SELECT DISTINCT PartyDetails.PartyGroupID FROM PartyDetails "
               "INNER JOIN GuestNames ON GuestNames.GroupID = PartyDetails.GroupID "
               "INNER JOIN Invitees ON Invitees.GuestID = GuestNames.GuestID AND Invitees.PartyID = PartyDetails.PartyID "
               "WHERE PartyDetails.PartyID = ?") +
           (attendingOnly ? QStringLiteral(" AND Invitees.Attending <> 0)") + kPersonAttending : QStringLiteral(")")) +
           mailOutOrder(u"StationeryTextID");
}

// The order follows the two placeholders of namesQuery: item, then party.
QVariantList StationeryRecipients::namesValues(long stationeryId, long partyId)
{
    return {qlonglong(stationeryId), qlonglong(partyId)};
}

QList<long> StationeryRecipients::listedIds(CDBConnection& cnn, long stationeryId, long partyId, bool attendingOnly)
{
    QList<long> ids;
    // Reads column 0, so StationeryTextID has to stay first in namesQuery.
    for (const QSqlRecord& r : cnn.select(namesQuery(attendingOnly), namesValues(stationeryId, partyId)))
        ids.append(long(r.value(0).toLongLong()));
    return ids;
}

// The position is stored before each update, so after a throw it names the row that failed: with
// ids 7 and 9, a failure on 9 leaves 2. The commit is reached only when every update succeeded. An
// empty list leaves failedRow untouched.
void StationeryRecipients::setPrint(CDBConnection& cnn, const QList<long>& stationeryTextIds, bool print,
                                    int* failedRow)
{
    Transaction transaction(cnn);
    for (int i = 0; i < stationeryTextIds.size(); ++i) {
        if (failedRow)
            *failedRow = i + 1;
        cnn.execute(QStringLiteral("UPDATE StationeryText SET Print = ? WHERE StationeryTextID = ?"),
                    {print ? 1 : 0, qlonglong(stationeryTextIds[i])});
    }
    transaction.commit();
}

QString StationeryRecipients::selectFailureText(long number, const QString& description, int row)
{
    return QStringLiteral("An unexpected error has occurred:\r\n%1: %2\r\nRow = %3").arg(number).arg(description).arg(row);
}

} // namespace tavrin
