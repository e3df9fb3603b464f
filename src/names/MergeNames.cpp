// The merge texts of setups and parties: GetMergeNames and its two builders.
#include "CSNFunctions.h"

#include "CDBConnection.h"
#include "GuestNameComposer.h"
#include "HouseholdNameComposer.h"
#include "LabelConfigurationStore.h"
#include "MergeRows.h"
#include "NameSource.h"

#include <QSet>
#include <QSqlRecord>

namespace tavrin {

namespace {

void deleteUnfrozen(CDBConnection& cnn, const MergeTable& t, long setupId)
{
    cnn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND Freeze = 0").arg(t.table, t.setupKey), {qlonglong(setupId)});
}

void insertMergeRow(CDBConnection& cnn, const MergeTable& t, long setupId, long partyGroupId, const QString& guestIds,
                    const QString& lookUp, const QString& label)
{
    // Freeze and Print are not named, so a new row gets the table's defaults for them.
    cnn.execute(QStringLiteral("INSERT INTO %1 (%2, PartyGroupID, GuestID, Lookup, Label) VALUES (?, ?, ?, ?, ?)")
                    .arg(t.table, t.setupKey),
                {qlonglong(setupId), qlonglong(partyGroupId), guestIds, lookUp, label});
}

// The households of the list: those without a frozen row, and for holiday-card envelopes and
// labels only those to be sent a card.
QList<PartyHousehold> householdsToWrite(CDBConnection& cnn, long partyId, long paperId, long paperType, long mode)
{
    // The two ids come first, so the address columns start at index 2 below.
    QString sql = QStringLiteral("SELECT PartyDetails.PartyGroupID, PartyDetails.GroupID, %1 FROM GroupIDs "
                                 "INNER JOIN PartyDetails ON GroupIDs.GroupID = PartyDetails.GroupID "
                                 "WHERE PartyDetails.PartyID = ? ")
                      .arg(QLatin1String(kAddressColumns));
    QVariantList values{qlonglong(partyId)};
    // Party names have no merge table, and mergeTableOf() would throw for them; they take every
    // household of the party.
    if (paperType != ptPartyNames) {
        const MergeTable t = mergeTableOf(paperType);
        if (mode == CSNFunctions::emHolidayCards && paperType != ptStationery)
            sql += QStringLiteral("AND PartyDetails.SendCard <> 0 ");
        sql += QStringLiteral("AND PartyDetails.PartyGroupID NOT IN (SELECT PartyGroupID FROM %1 WHERE %2 = ? AND Freeze <> 0) ")
                   .arg(t.table, t.setupKey);
        values << qlonglong(paperId);
    }
    QList<PartyHousehold> out;
    // A steady order matters: MergeRowStore compares the new rows with the stored ones from the
    // first on, and a shuffled list would be written again.
    QSqlQuery q = cnn.query(sql + QStringLiteral("ORDER BY GroupIDs.GroupID"), values);
    while (q.next()) out.append({long(q.value(0).toLongLong()), long(q.value(1).toLongLong()), addressFrom(q, 2)});
    q.finish();
    return out;
}

QSet<QString> guestsWithRows(CDBConnection& cnn, const MergeTable& t, long setupId)
{
    QSet<QString> out;
    const auto rows = cnn.select(QStringLiteral("SELECT GuestID FROM %1 WHERE %2 = ?").arg(t.table, t.setupKey), {qlonglong(setupId)});
    // One cell can hold several ids, as compose() joins them: "12;15" yields 12 and 15, so a guest
    // inside a frozen household row counts too.
    for (const QSqlRecord& r : rows)
        for (const QString& id : r.value(0).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts)) out.insert(id.trimmed());
    return out;
}

} // namespace

void CSNFunctions::GetMergeNames(long PartyID, long PaperID, long PaperType, long enmEventType)
{
    // One connection for the whole call: each new one reads the database's schema again.
    CDBConnection cnn;
    // For party names the arguments change roles: PartyID is the row's key and PaperID chooses the
    // form. PartyID 7 with PaperID 2 reads LabelConfiguration2 of party 7. For the other papers
    // PaperID is the key.
    const bool party = PaperType == ptPartyNames;
    const LabelConfiguration config = LabelConfigurationStore::read(
        cnn, {static_cast<tavrin::PaperType>(PaperType), party ? PartyID : PaperID, party ? PaperID : 1});
    // With both bits set the household form wins; with neither, nothing is written.
    if (config.has(lcLabelPerFamily)) CreateFamilyMergeNames(cnn, PartyID, PaperID, config, PaperType, enmEventType);
    else if (config.has(lcLabelPerIndividual)) CreateIndividualMergeNames(cnn, PartyID, PaperID, config, PaperType);
}

void CSNFunctions::CreateFamilyMergeNames(CDBConnection& cnn, long PartyID, long PaperID, const LabelConfiguration& config,
                                          long PaperType, long enmEventType)
{
    // The transaction lives inside the try, so after a DbError it has ended, uncommitted, before
    // report() runs.
    try {
        Transaction tx(cnn);
        const bool partyNames = PaperType == ptPartyNames;
        std::optional<MergeRowStore> store;
        // Stays empty for party names, which tells the loop below to update PartyDetails instead.
        if (!partyNames) store.emplace(cnn, mergeTableOf(PaperType), PaperID);

        const QList<PartyHousehold> households = householdsToWrite(cnn, PartyID, PaperID, PaperType, enmEventType);
        const bool invitedOnly = enmEventType == emParties || enmEventType == emFamilyAndFriends;
        // compose() does not test these two bits itself, so the rows must arrive already filtered.
        const MemberFilter filter{config.has(lcIncludeChildren), !config.has(lcExcludeGuestsOf)};
        const MembersByGroup members = invitedOnly ? NameSource::partyInvitees(cnn, PartyID, filter)
                                                   : NameSource::partyHouseholdMembers(cnn, PartyID, filter);
        const HouseholdNameComposer composer(config, NameStyle::FamilyMerge);
        // PaperID is a choice of form only for party names; for the other papers this column goes
        // unused.
        const QString partyColumn = PaperID == 1 ? QStringLiteral("FormalLabel") : QStringLiteral("CasualLabel");

        QList<MergeRow> rows;
        for (const PartyHousehold& h : households) {
            const auto names = composer.compose(members.value(h.groupId), h.address);
            // On merge papers a household skipped here also loses its old unfrozen row, as it is
            // missing from the new list.
            if (!names) continue;   // nobody of the household is on the list
            if (store)
                rows.append({h.partyGroupId, names->guestIds, names->lookUp, names->label});
            else
                cnn.execute(QStringLiteral("UPDATE PartyDetails SET %1 = ? WHERE PartyGroupID = ?").arg(partyColumn),
                            {names->label, qlonglong(h.partyGroupId)});
        }
        // Called once after the loop, since the list is compared with the stored rows as a whole;
        // an empty list clears the setup's unfrozen rows.
        if (store) store->replaceUnfrozen(rows);
        tx.commit();
    } catch (const DbError& e) {
        report(e);
    }
}

void CSNFunctions::CreateIndividualMergeNames(CDBConnection& cnn, long PartyID, long PaperID, const LabelConfiguration& config,
                                              long PaperType)
{
    if (PaperType == ptPartyNames) return;   // a party's names are kept per household only
    const MergeTable table = mergeTableOf(PaperType);
    Transaction tx(cnn);
    // Must come before guestsWithRows(): with the old rows still there, a guest who had one would
    // be taken as kept and then skipped.
    deleteUnfrozen(cnn, table, PaperID);
    // A guest whose text survived as a frozen row gets no second one.
    const QSet<QString> kept = guestsWithRows(cnn, table, PaperID);

    // Index 0 is the PartyGroupID, 1 to 8 the member, 9 onwards the address; a column added to the
    // member list shifts the 9 used below.
    QString sql = QStringLiteral("SELECT PartyDetails.PartyGroupID, %1, %2 FROM Invitees "
                                 "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                                 "INNER JOIN PartyDetails ON PartyDetails.GroupID = GuestNames.GroupID "
                                 "AND PartyDetails.PartyID = Invitees.PartyID "
                                 "INNER JOIN GroupIDs ON GroupIDs.GroupID = GuestNames.GroupID "
                                 "WHERE Invitees.PartyID = ? ")
                      .arg(QLatin1String(kMemberColumns), QLatin1String(kAddressColumns));
    // A Null type has to count as 0: in SQL a bare Null <> 2 is not true, and the guest would drop
    // out.
    if (!config.has(lcIncludeChildren)) sql += QStringLiteral("AND ifnull(GuestNames.Type, 0) <> 2 ");
    // GuestID settles the order of guests with equal names.
    sql += QStringLiteral("ORDER BY GuestNames.GLName COLLATE NAMES, GuestNames.GSuffix COLLATE NAMES, GuestNames.GFName COLLATE NAMES, GuestNames.GuestID");

    const auto rows = cnn.select(sql, {qlonglong(PartyID)});
    for (const QSqlRecord& r : rows) {
        const NameMember guest = memberFrom(r, 1);
        const QString guestId = QString::number(guest.guestId);
        if (kept.contains(guestId)) continue;
        const GuestNames names = composeGuestNames(guest, addressFrom(r, 9), config);
        insertMergeRow(cnn, table, PaperID, r.value(0).toLongLong(), guestId, names.lookUp, names.label);
    }
    // There is no catch here, unlike in the household builder: a DbError goes on to the caller and
    // the commit is not reached.
    tx.commit();
}

} // namespace tavrin
