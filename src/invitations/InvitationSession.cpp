/*
 * Reads a party's households into the grid and writes changes back one household at a time.
 * ChangeView fills the grid from a single query; toggle, InviteAll and UnInviteAll change the grid
 * first and then call SaveHousehold, which compares the row with the stored invitees and writes
 * the result in one transaction. The shown party's id and the grid's row marks are shared state,
 * so the merge names of the old party have to be regenerated before either is replaced.
 */
#include "InvitationSession.h"
#include "CDBConnection.h"
#include "CSNFunctions.h"
#include "Prompt.h"

#include <QSet>

namespace tavrin {

namespace {

constexpr long kFormalNames = 1;
constexpr long kCasualNames = 2;
constexpr long kPartyNamesPaper = 16;

// The party is matched in the LEFT JOIN and not in WHERE, so guests who are not invited still come
// back, with a NULL Invited field. The party id is the first placeholder and so enters the values
// before the category condition gets the list. Ordering by GroupID first keeps the guests of a
// household next to each other.
QList<GuestListRecord> readGuestList(CDBConnection& cnn, long partyId, const GuestCategory& category)
{
    QVariantList values{qlonglong(partyId)};
    const QString sql =
        QStringLiteral("SELECT GuestNames.GroupID, GuestNames.GuestID, GuestNames.GTitle, GuestNames.GFName, "
                       "GuestNames.GLName, GuestNames.GSuffix, GuestNames.Type, Invitees.GuestID AS Invited "
                       "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                       "LEFT JOIN Invitees ON Invitees.GuestID = GuestNames.GuestID AND Invitees.PartyID = ? "
                       "WHERE 1 = 1") +
        category.condition(QStringLiteral("GroupIDs.Category"), values) +
        QStringLiteral(" ORDER BY GuestNames.GroupID, GuestNames.Type, GuestNames.GLName COLLATE NAMES, GuestNames.GFName COLLATE NAMES");
    QList<GuestListRecord> records;
    QSqlQuery q = cnn.query(sql, values);
    while (q.next()) {
        GuestListRecord r;
        r.groupId = long(q.value(0).toLongLong());
        r.guestId = long(q.value(1).toLongLong());
        r.title = q.value(2).toString();
        r.first = q.value(3).toString();
        r.last = q.value(4).toString();
        r.suffix = q.value(5).toString();
        r.type = q.value(6);
        r.invited = !q.value(7).isNull();
        records.append(r);
    }
    q.finish();
    return records;
}

} // namespace

QStringList InvitationSession::categories(long pickListEventTypeId) const
{
    QStringList list;
    // UNION drops duplicates, so a suggested category that is also in use appears once, and IFNULL
    // folds missing and blank categories into one entry.
    const QList<QSqlRecord> rows = cnn_.select(
        QStringLiteral("SELECT Value FROM Picklists WHERE ListType = 'Category' AND EventTypeID = ? "
                       "UNION SELECT DISTINCT IFNULL(Category, '') FROM GroupIDs ORDER BY 1 COLLATE NAMES"),
        {qlonglong(pickListEventTypeId)});
    for (const QSqlRecord& r : rows) list.append(r.value(0).toString());
    return list;
}

void InvitationSession::ChangeView(long partyId, const GuestCategory& category)
{
    // Has to come before partyId_ and the grid change, because RefreshMergeNames reads both. With
    // no households loaded, or no party shown yet (id 0), there is nothing to regenerate.
    if (grid_.householdCount() > 0 && partyId_ != 0) RefreshMergeNames();
    partyId_ = partyId;
    grid_.clear();
    grid_.fill(readGuestList(cnn_, partyId, category));
}

void InvitationSession::clearView()
{
    // The names are regenerated while the old id and the marks still exist; the 0 set below makes
    // a later call skip this step.
    if (grid_.householdCount() > 0 && partyId_ != 0) RefreshMergeNames();
    grid_.clear();
    partyId_ = 0;
}

bool InvitationSession::toggle(int row, int column)
{
    if (!grid_.isGuestCell(row, column)) return false;
    // The cell and both counts are kept beforehand, because the grid changes ahead of the save and
    // a refused or failed save has to put all three back.
    const long invitations = grid_.invitationCount();
    const long invitees = grid_.inviteeCount();
    const bool wasInvited = grid_.isInvited(row, column);
    const auto restore = [&] {
        grid_.setInvited(row, column, wasInvited);
        grid_.setCounts(invitations, invitees);
    };
    grid_.toggle(row, column);
    bool refused = false;
    try {
        // Passing false lets SaveHousehold ask before the last guest goes. A DbError travels on to
        // the caller, but only after the grid has its old values again.
        refused = SaveHousehold(row, false);
    } catch (const DbError&) {
        restore();
        throw;
    }
    if (refused) restore();
    return !refused;
}

void InvitationSession::InviteAll()
{
    long guests = 0;
    for (int row = 1; row <= grid_.householdCount(); ++row) {
        for (int column = InvitationGrid::kFirstGuest; column < grid_.columnCount(); ++column) {
            if (!grid_.isGuestCell(row, column)) continue;
            ++guests;
            // Only a cell that changes marks the row, so a household whose guests were all invited
            // already gets no new mark here.
            if (!grid_.isInvited(row, column)) {
                grid_.setInvited(row, column, true);
                grid_.setMark(row, InvitationGrid::kChanged);
            }
        }
        // By now every guest of the row is invited, so SaveHousehold finds nobody to remove and
        // asks nothing, although warnings are left on.
        if (grid_.mark(row) == InvitationGrid::kChanged) SaveHousehold(row, false);
    }
    // Each household counts as one invitation: three households with 2, 1 and 4 guests give 3
    // invitations and 7 invitees.
    grid_.setCounts(grid_.householdCount(), guests);
}

bool InvitationSession::UnInviteAll()
{
    // One question stands for the whole list; the rows below are saved with noWarning set, so it
    // is not repeated for each household.
    const MsgButton answer = prompt().question(
        QStringLiteral("If you un-invite all of your guests, you will lose any RSVP and gift information ") +
            QStringLiteral("for each family or couple.  Do you want to continue?"),
        YesNo, Yes, MsgIcon::Question);
    if (answer != Yes) return false;
    for (int row = 1; row <= grid_.householdCount(); ++row) {
        for (int column = InvitationGrid::kFirstGuest; column < grid_.columnCount(); ++column) {
            if (grid_.isGuestCell(row, column) && grid_.isInvited(row, column)) {
                grid_.setInvited(row, column, false);
                grid_.setMark(row, InvitationGrid::kChanged);
            }
        }
        if (grid_.mark(row) == InvitationGrid::kChanged) {
            SaveHousehold(row, true);
            grid_.setMark(row, 0);
        }
    }
    grid_.setCounts(0, 0);
    return true;
}

InvitationSession::Reply InvitationSession::replyOf(long groupId) const
{
    const auto row = cnn_.selectOne(
        QStringLiteral("SELECT RSVPd, GReceived, GDescription FROM PartyDetails WHERE PartyID = ? AND GroupID = ?"),
        {qlonglong(partyId_), qlonglong(groupId)});
    // Without a PartyDetails row both flags stay false, and SaveHousehold then asks nothing.
    if (!row) return {};
    Reply reply;
    reply.replied = row->value(0).toLongLong() != 0;
    // Either field is enough: a description counts as a gift even when GReceived is 0 or NULL.
    reply.gifts = !row->value(2).toString().isEmpty() || row->value(1).toLongLong() != 0;
    return reply;
}

// Expects at least one flag to be set, which SaveHousehold checks; with neither, the text would
// speak of gifts. With both, it says the party has "already RSVPd and sent gifts" and names both
// kinds of information as lost.
bool InvitationSession::confirmRemoval(int row, const Reply& reply) const
{
    QString text = QStringLiteral("The ") + grid_.text(row, InvitationGrid::kLastName) + QStringLiteral(" party has ");
    text += reply.replied ? QStringLiteral("already RSVPd ") : QStringLiteral("sent gifts ");
    if (reply.replied && reply.gifts) text += QStringLiteral("and sent gifts ");
    text += QStringLiteral("for this event/party.  ");
    text += QStringLiteral("If you remove them from your invitation list, you will lose their ");
    text += reply.replied ? QStringLiteral("RSVP information ") : QStringLiteral("gift information ");
    if (reply.replied && reply.gifts) text += QStringLiteral("and gift information ");
    text += QStringLiteral("for this event.  Do you want to continue? ");
    return prompt().question(text, YesNo, Yes, MsgIcon::Question) == Yes;
}

// Lowers the registry totals by what the household gave for this party: Rcvd 5 and ReturnQty 2,
// less a gift with Qty 3 and ReturnQty 1, leave 2 and 1. The gifts are found through PartyDetails,
// so this must run before that row is deleted.
void InvitationSession::takeBackGifts(long groupId)
{
    const QList<QSqlRecord> given = cnn_.select(
        QStringLiteral("SELECT GiftsGiven.GiftID, GiftsGiven.Qty, GiftsGiven.ReturnQty FROM GiftsGiven "
                       "INNER JOIN PartyDetails ON PartyDetails.PartyGroupID = GiftsGiven.PartyGroupID "
                       "WHERE PartyDetails.GroupID = ? AND PartyDetails.PartyID = ?"),
        {qlonglong(groupId), qlonglong(partyId_)});
    for (const QSqlRecord& gift : given)
        cnn_.execute(QStringLiteral("UPDATE Registry SET Rcvd = Rcvd - ?, ReturnQty = ReturnQty - ? WHERE GiftID = ?"),
                     {gift.value(1), gift.value(2), gift.value(0)});
}

// Works in three stages: find the primary guest and the stored invitees, ask if a reply or gifts
// would be lost, then write. It never changes the grid, so a caller that gets true has to restore
// the cell itself.
bool InvitationSession::SaveHousehold(int row, bool noWarning)
{
    const long groupId = grid_.row(row).groupId;
    const QVariantList party{qlonglong(partyId_), qlonglong(groupId)};

    // The leftmost invited guest becomes the primary one; 0 means none, which works because grid
    // column 0 is the row header. If the first guest is not invited and the second is, the second
    // becomes primary.
    int primaryColumn = 0;
    for (int column = InvitationGrid::kFirstGuest; column < grid_.columnCount() && !primaryColumn; ++column)
        if (grid_.isGuestCell(row, column) && grid_.isInvited(row, column)) primaryColumn = column;
    const bool anyInvited = primaryColumn != 0;

    QSet<long> stored;
    const QList<QSqlRecord> existing = cnn_.select(
        QStringLiteral("SELECT Invitees.GuestID FROM Invitees INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                       "WHERE Invitees.PartyID = ? AND GuestNames.GroupID = ?"),
        party);
    for (const QSqlRecord& r : existing) stored.insert(long(r.value(0).toLongLong()));

    bool removesGuest = false;
    for (int column = InvitationGrid::kFirstGuest; column < grid_.columnCount(); ++column)
        if (grid_.isGuestCell(row, column) && !grid_.isInvited(row, column) && stored.contains(grid_.guestId(row, column)))
            removesGuest = true;

    // The household's last guest goes: its reply and gifts go with it, so ask first.
    bool takeBack = false;
    if (removesGuest && !anyInvited && !noWarning) {
        // The question comes before the transaction opens, so no transaction stays open while the
        // user decides and a refusal has nothing to undo.
        const Reply reply = replyOf(groupId);
        if (reply.replied || reply.gifts) {
            if (!confirmRemoval(row, reply)) return true;
            takeBack = true;
        }
    }

    Transaction transaction(cnn_);
    // Inserted only when absent, so inviting a second guest keeps the reply already stored in the
    // household's row.
    if (anyInvited && !cnn_.selectOne(QStringLiteral("SELECT 1 FROM PartyDetails WHERE PartyID = ? AND GroupID = ?"), party))
        cnn_.insert(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), party);
    if (takeBack) takeBackGifts(groupId);
    for (int column = InvitationGrid::kFirstGuest; column < grid_.columnCount(); ++column) {
        if (!grid_.isGuestCell(row, column)) continue;
        const long guestId = grid_.guestId(row, column);
        const QVariantList key{qlonglong(partyId_), qlonglong(guestId)};
        const bool found = stored.contains(guestId);
        const bool invited = grid_.isInvited(row, column);
        // Guests already stored get this value again too, because inviting or removing someone
        // further left moves the primary flag to another guest.
        const int primary = column == primaryColumn ? 1 : 0;
        if (invited && !found)
            cnn_.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, ?)"),
                         key + QVariantList{primary});
        else if (invited)
            cnn_.execute(QStringLiteral("UPDATE Invitees SET \"Primary\" = ? WHERE PartyID = ? AND GuestID = ?"),
                         QVariantList{primary} + key);
        else if (found)
            cnn_.execute(QStringLiteral("DELETE FROM Invitees WHERE PartyID = ? AND GuestID = ?"), key);
    }
    // Comes after takeBackGifts, which still needs this row to find the household's gifts.
    if (!anyInvited) cnn_.execute(QStringLiteral("DELETE FROM PartyDetails WHERE PartyID = ? AND GroupID = ?"), party);
    transaction.commit();
    return false;
}

void InvitationSession::RefreshMergeNames()
{
    // The marks are cleared only after both calls below, so a failure in either leaves them set
    // and the next attempt regenerates the names again.
    if (!grid_.anyMarked()) return;
    CSNFunctions names;
    names.GetMergeNames(partyId_, kFormalNames, kPartyNamesPaper, CSNFunctions::emParties);
    names.GetMergeNames(partyId_, kCasualNames, kPartyNamesPaper, CSNFunctions::emParties);
    grid_.clearMarks();   // once per change, however often the party is left or closed
}

} // namespace tavrin
