/*
 * Turns household members and addresses into stored names: the label and look-up text in GroupIDs,
 * and the formal and casual labels in PartyDetails. Each path reads the members through
 * NameSource, filters them with onList, has a HouseholdNameComposer build the text and writes only
 * when a text came back. The family-and-friends methods first add missing PartyDetails and
 * Invitees rows, because the names are then composed from those rows. A DbError caught here is
 * shown by report or, for a batch, leads to a second pass household by household.
 */
#include "CSNFunctions.h"

#include "AppContext.h"
#include "CDBConnection.h"
#include "HouseholdNameComposer.h"
#include "NameSource.h"
#include "Prompt.h"
#include "Savepoint.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace tavrin {

namespace {

// Keeps the members the composer's configuration takes in, in their given order. The result may be
// empty; compose then decides whether there is a name at all.
QList<NameMember> onList(const HouseholdNameComposer& composer, const QList<NameMember>& members)
{
    QList<NameMember> out;
    for (const NameMember& m : members)
        if (composer.includes(m)) out.append(m);
    return out;
}

// Both texts go in one statement, so a label never stands beside the look-up name of an earlier
// composition. A DbError passes to the caller, which decides whether it ends the run or only this
// household.
void storeGroupLabel(CDBConnection& cnn, long groupId, const ComposedNames& names)
{
    cnn.execute(QStringLiteral("UPDATE GroupIDs SET Label = ?, LookUp = ? WHERE GroupID = ?"),
                {names.label, names.lookUp, qlonglong(groupId)});
}

} // namespace

// Shows code and text as "5 : text" and waits for the user, so callers close their open savepoint
// before they come here.
void CSNFunctions::report(const DbError& e)
{
    prompt().message(QString::number(e.code) + QStringLiteral(" : ") + e.text, MsgIcon::Warning);
}

// Needs no savepoint: the single UPDATE at the end is the only write, so a failure leaves nothing
// half done.
void CSNFunctions::CreateLabelForGroup(long GroupID, long Options, const QString& Separator,
                                       const QString& ShowChildNamesAs, CDBConnection& cnnDB)
{
    try {
        const auto address = NameSource::householdAddress(cnnDB, GroupID);
        if (!address) return;
        const HouseholdNameComposer composer({Options, Separator, ShowChildNamesAs}, NameStyle::HouseholdLabel);
        const auto names = composer.compose(onList(composer, NameSource::householdMembers(cnnDB, GroupID).value(GroupID)),
                                            *address);
        if (names) storeGroupLabel(cnnDB, GroupID, *names);
    } catch (const DbError& e) {
        report(e);
    }
}

void CSNFunctions::CreateLabelsForGroups(const QList<long>& GroupIDs, long Options, const QString& Separator,
                                         const QString& ShowChildNamesAs, CDBConnection& cnnDB,
                                         const std::function<void(long GroupID)>& noMembers)
{
    try {
        // One composer serves the whole run because the options are the same for each household.
        // Addresses and members are read once before the loop, so changes that noMembers makes to
        // them meanwhile are not seen by later households.
        const HouseholdNameComposer composer({Options, Separator, ShowChildNamesAs}, NameStyle::HouseholdLabel);
        const QHash<long, PostalAddress> addresses = NameSource::allHouseholdAddresses(cnnDB);
        const MembersByGroup members = NameSource::householdMembers(cnnDB);
        // Held in an optional so that betweenWrites can end it and start a new one in the middle
        // of the loop.
        std::optional<Savepoint> sp(std::in_place, cnnDB);
        // The labels written so far are kept before a box waits for the user: the program may
        // be saving on the same database meanwhile, and an open write would lock it out.
        const auto betweenWrites = [&](const std::function<void()>& box) {
            // Release comes before reset, since a savepoint destroyed without release undoes its
            // writes. With three households of which the second has no name, the first label is
            // already kept while the box is open and the third is written under a new savepoint.
            // Should the box throw, sp is empty and the earlier labels stay.
            sp->release();
            sp.reset();
            box();
            sp.emplace(cnnDB);
        };
        for (long groupId : GroupIDs) {
            const auto address = addresses.constFind(groupId);
            // A household without an address entry is passed over silently; noMembers hears only
            // of those that have one but yield no name.
            if (address == addresses.cend()) continue;
            const auto names = composer.compose(onList(composer, members.value(groupId)), *address);
            if (!names) {
                if (noMembers) betweenWrites([&] { noMembers(groupId); });
                continue;
            }
            // Caught inside the loop so that the remaining households still get their turn; the
            // outer catch would end the run.
            try {
                storeGroupLabel(cnnDB, groupId, *names);
            } catch (const DbError& e) {
                betweenWrites([&] { report(e); });
            }
        }
        sp->release();
    } catch (const DbError& e) {
        report(e);
    }
}

// Opens a connection for this one call. A caller with a transaction open should pass its own
// connection, or these writes would stand outside that transaction.
void CSNFunctions::UpdateFamilyNames(long GroupID, long PaperID)
{
    CDBConnection cnn;
    UpdateFamilyNames(GroupID, PaperID, cnn);
}

// The steps build on each other: the party query joins through PartyDetails and the names come
// from Invitees, so both must hold the household's rows before anything is read. That way a
// household new to the family list gets its name there in the same call.
void CSNFunctions::UpdateFamilyNames(long GroupID, long PaperID, CDBConnection& cnn)
{
    try {
        const long familyParty = AppContext::current().FamilyAndFriendsPartyID();
        const QVariantList ids{qlonglong(familyParty), qlonglong(GroupID), qlonglong(familyParty)};
        // Lives inside the try block, so after an exception it is undone before the handler runs
        // and no write stays open while the message waits.
        Savepoint sp(cnn);
        // Each insert skips rows that exist already, so the call can be repeated, as the
        // household-by-household pass does for formal and then casual names.
        cnn.execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) SELECT ?, ? WHERE NOT EXISTS "
                                   "(SELECT 1 FROM PartyDetails WHERE PartyID = ? AND GroupID = ?)"),
                    {qlonglong(familyParty), qlonglong(GroupID), qlonglong(familyParty), qlonglong(GroupID)});
        // The primary person first, then every other member except a Guest Of placeholder.
        cnn.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") SELECT ?, GuestID, 1 "
                                   "FROM GuestNames WHERE GroupID = ? AND ifnull(Type, 0) = 0 AND NOT EXISTS "
                                   "(SELECT 1 FROM Invitees i WHERE i.PartyID = ? AND i.GuestID = GuestNames.GuestID)"),
                    ids);
        // Runs after the insert of the primary person, whose row then exists, so NOT EXISTS keeps
        // that person from being added again with Primary 0.
        cnn.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") SELECT ?, GuestID, 0 "
                                   "FROM GuestNames WHERE GroupID = ? AND GuestOf = 0 AND NOT EXISTS "
                                   "(SELECT 1 FROM Invitees i WHERE i.PartyID = ? AND i.GuestID = GuestNames.GuestID)"),
                    ids);

        // PaperID 1 pairs LabelConfiguration1 with FormalLabel; any other value pairs
        // LabelConfiguration2 with CasualLabel. Column names cannot be bound as parameters, so
        // they are put into the SQL from these fixed literals.
        const bool formal = PaperID == 1;
        const auto parties = cnn.select(
            QStringLiteral("SELECT Parties.PartyID, %1, Parties.Separator, Parties.ShowChildNamesAs, "
                           "PartyDetails.PartyGroupID, %2 FROM Parties "
                           "INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                           "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                           "WHERE PartyDetails.GroupID = ?")
                .arg(formal ? QStringLiteral("Parties.LabelConfiguration1") : QStringLiteral("Parties.LabelConfiguration2"),
                     QLatin1String(kAddressColumns)),
            {qlonglong(GroupID)});
        const auto invitees = NameSource::inviteesByParty(cnn, GroupID);
        const QString column = formal ? QStringLiteral("FormalLabel") : QStringLiteral("CasualLabel");
        for (const QSqlRecord& party : parties) {
            // Built anew for each party, because configuration, separator and the style of child
            // names belong to the party.
            const HouseholdNameComposer composer(
                {party.value(1).toLongLong(), party.value(2).toString(), party.value(3).toString()},
                NameStyle::FamilyAndFriends);
            // The address columns start at index 5, after the five fields selected before them. A
            // field added ahead of them moves this number.
            const auto names = composer.compose(onList(composer, invitees.value(party.value(0).toLongLong())),
                                                addressFrom(party, 5));
            if (!names) continue;   // nobody of the household is invited there: its names stay
            cnn.execute(QStringLiteral("UPDATE PartyDetails SET %1 = ? WHERE PartyGroupID = ?").arg(column),
                        {names->label, party.value(4)});
        }
        sp.release();
    } catch (const DbError& e) {
        report(e);
    }
}

namespace {
// The households of one batch, in a temporary table that the batch's statements join with.
class NameBatchTable {
public:
    // The temporary table outlives this object and stays with the connection, so rows of an
    // earlier batch are cleared first. Duplicate ids collapse: 7, 9, 7 leaves two rows, and the
    // joins meet each household once.
    NameBatchTable(CDBConnection& cnn, const QList<long>& groupIds) : cnn_(cnn)
    {
        cnn_.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS NameBatch (GroupID INTEGER PRIMARY KEY)"));
        cnn_.execute(QStringLiteral("DELETE FROM temp.NameBatch"));
        for (long id : groupIds)
            cnn_.execute(QStringLiteral("INSERT OR IGNORE INTO temp.NameBatch (GroupID) VALUES (?)"), {qlonglong(id)});
    }
    // May run while a DbError is already unwinding the stack, and an exception leaving a
    // destructor would end the program, so a failure is swallowed.
    ~NameBatchTable()
    {
        try {
            cnn_.execute(QStringLiteral("DELETE FROM temp.NameBatch"));
        } catch (const DbError&) {
            // emptied by the next batch
        }
    }
    // Copies would share the one table, and the first to go would empty it for the other.
    NameBatchTable(const NameBatchTable&) = delete;
    NameBatchTable& operator=(const NameBatchTable&) = delete;

private:
    CDBConnection& cnn_;
};

// The family-and-friends rows and the formal and casual names of every household in NameBatch.
void updateBatch(CDBConnection& cnn, qlonglong familyParty)
{
    // The check against GroupIDs drops ids that have no household row, so they get no PartyDetails
    // row either.
    cnn.execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) SELECT ?, b.GroupID FROM temp.NameBatch b "
                               "WHERE EXISTS (SELECT 1 FROM GroupIDs g WHERE g.GroupID = b.GroupID) AND NOT EXISTS "
                               "(SELECT 1 FROM PartyDetails d WHERE d.PartyID = ? AND d.GroupID = b.GroupID)"),
                {familyParty, familyParty});
    // The primary person first, then every other member except a Guest Of placeholder.
    cnn.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") SELECT ?, n.GuestID, 1 "
                               "FROM temp.NameBatch b INNER JOIN GuestNames n ON n.GroupID = b.GroupID "
                               "WHERE ifnull(n.Type, 0) = 0 AND NOT EXISTS "
                               "(SELECT 1 FROM Invitees i WHERE i.PartyID = ? AND i.GuestID = n.GuestID)"),
                {familyParty, familyParty});
    // As for a single household, the primary persons must be in already, or they would be added
    // here with Primary 0.
    cnn.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") SELECT ?, n.GuestID, 0 "
                               "FROM temp.NameBatch b INNER JOIN GuestNames n ON n.GroupID = b.GroupID "
                               "WHERE n.GuestOf = 0 AND NOT EXISTS "
                               "(SELECT 1 FROM Invitees i WHERE i.PartyID = ? AND i.GuestID = n.GuestID)"),
                {familyParty, familyParty});

    // One household in one party. Index 0 of configuration is formal and 1 is casual, the same
    // order as labels in the loop below.
    struct PartyRow {
        long groupId, partyId;
        long configuration[2];   // formal, casual
        QString separator, showChildNamesAs;
        qlonglong partyGroupId;
        PostalAddress address;
    };
    // All rows are copied to memory and the query is finished before the first UPDATE, so no open
    // read runs over PartyDetails while it is being changed.
    QList<PartyRow> rows;
    QSqlQuery q = cnn.query(
        QStringLiteral("SELECT PartyDetails.GroupID, Parties.PartyID, Parties.LabelConfiguration1, Parties.LabelConfiguration2, "
                       "Parties.Separator, Parties.ShowChildNamesAs, PartyDetails.PartyGroupID, %1 FROM temp.NameBatch b "
                       "INNER JOIN PartyDetails ON PartyDetails.GroupID = b.GroupID "
                       "INNER JOIN Parties ON Parties.PartyID = PartyDetails.PartyID "
                       "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID")
            .arg(QLatin1String(kAddressColumns)));
    while (q.next())
        rows.append({long(q.value(0).toLongLong()), long(q.value(1).toLongLong()),
                     {long(q.value(2).toLongLong()), long(q.value(3).toLongLong())}, q.value(4).toString(), q.value(5).toString(),
                     q.value(6).toLongLong(), addressFrom(q, 7)});
    q.finish();

    // Read after the inserts above, so the new family-and-friends invitees are included. The key
    // is household and party together, as one household can be in several parties.
    const auto invitees = NameSource::batchInviteesByParty(cnn);
    for (const PartyRow& row : rows) {
        const QList<NameMember> members = invitees.value({row.groupId, row.partyId});
        // An unset entry means that the stored text is to be kept, which differs from an empty
        // label, which would be written.
        std::optional<QString> labels[2];   // formal, casual
        for (int paper = 0; paper < 2; ++paper) {
            const HouseholdNameComposer composer({row.configuration[paper], row.separator, row.showChildNamesAs},
                                                 NameStyle::FamilyAndFriends);
            // Nothing when nobody of the household is invited there: its names stay.
            if (const auto names = composer.compose(onList(composer, members), row.address)) labels[paper] = names->label;
        }
        // One UPDATE covers the case where both names exist. If only the casual one was composed,
        // just CasualLabel is written and FormalLabel keeps its text.
        if (labels[0] && labels[1])
            cnn.execute(QStringLiteral("UPDATE PartyDetails SET FormalLabel = ?, CasualLabel = ? WHERE PartyGroupID = ?"),
                        {*labels[0], *labels[1], row.partyGroupId});
        else if (labels[0])
            cnn.execute(QStringLiteral("UPDATE PartyDetails SET FormalLabel = ? WHERE PartyGroupID = ?"), {*labels[0], row.partyGroupId});
        else if (labels[1])
            cnn.execute(QStringLiteral("UPDATE PartyDetails SET CasualLabel = ? WHERE PartyGroupID = ?"), {*labels[1], row.partyGroupId});
    }
}
} // namespace

void CSNFunctions::UpdateFamilyNamesForGroups(const QList<long>& GroupIDs, CDBConnection& cnnDB)
{
    if (GroupIDs.isEmpty()) return;
    try {
        const qlonglong familyParty = AppContext::current().FamilyAndFriendsPartyID();
        // The savepoint is declared before the batch table, so on failure the table is emptied
        // first and the undo follows. On success release comes before the table is cleared, and
        // the names are kept.
        Savepoint sp(cnnDB);
        NameBatchTable batch(cnnDB, GroupIDs);
        updateBatch(cnnDB, familyParty);
        sp.release();
        return;
    } catch (const DbError&) {
        // one household's failure undid the batch; each is done on its own below
    }
    // Reached only after the batch has failed and been undone. Each call has its own savepoint and
    // reports its own error, so the loop goes on past a failing household.
    for (long groupId : GroupIDs) {
        UpdateFamilyNames(groupId, 1, cnnDB);
        UpdateFamilyNames(groupId, 2, cnnDB);
    }
}

} // namespace tavrin
