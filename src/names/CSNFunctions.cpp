#include "CSNFunctions.h"

#include "AppContext.h"
#include "CDBConnection.h"
#include "HouseholdNameComposer.h"
#include "NameSource.h"
#include "Prompt.h"
#include "Savepoint.h"

#include <QSqlRecord>

namespace tavrin {

namespace {

QList<NameMember> onList(const HouseholdNameComposer& composer, const QList<NameMember>& members)
{
    QList<NameMember> out;
    for (const NameMember& m : members)
        if (composer.includes(m)) out.append(m);
    return out;
}

void storeGroupLabel(CDBConnection& cnn, long groupId, const ComposedNames& names)
{
    cnn.execute(QStringLiteral("UPDATE GroupIDs SET Label = ?, LookUp = ? WHERE GroupID = ?"),
                {names.label, names.lookUp, qlonglong(groupId)});
}

} // namespace

void CSNFunctions::report(const DbError& e)
{
    prompt().message(QString::number(e.code) + QStringLiteral(" : ") + e.text, MsgIcon::Warning);
}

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
        const HouseholdNameComposer composer({Options, Separator, ShowChildNamesAs}, NameStyle::HouseholdLabel);
        const QHash<long, PostalAddress> addresses = NameSource::allHouseholdAddresses(cnnDB);
        const MembersByGroup members = NameSource::householdMembers(cnnDB);
        Savepoint sp(cnnDB);
        for (long groupId : GroupIDs) {
            const auto address = addresses.constFind(groupId);
            if (address == addresses.cend()) continue;
            const auto names = composer.compose(onList(composer, members.value(groupId)), *address);
            if (!names) {
                if (noMembers) noMembers(groupId);
                continue;
            }
            try {
                storeGroupLabel(cnnDB, groupId, *names);
            } catch (const DbError& e) {
                report(e);
            }
        }
        sp.release();
    } catch (const DbError& e) {
        report(e);
    }
}

void CSNFunctions::UpdateFamilyNames(long GroupID, long PaperID)
{
    CDBConnection cnn;
    UpdateFamilyNames(GroupID, PaperID, cnn);
}

void CSNFunctions::UpdateFamilyNames(long GroupID, long PaperID, CDBConnection& cnn)
{
    try {
        const long familyParty = AppContext::current().FamilyAndFriendsPartyID();
        const QVariantList ids{qlonglong(familyParty), qlonglong(GroupID), qlonglong(familyParty)};
        Savepoint sp(cnn);
        cnn.execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) SELECT ?, ? WHERE NOT EXISTS "
                                   "(SELECT 1 FROM PartyDetails WHERE PartyID = ? AND GroupID = ?)"),
                    {qlonglong(familyParty), qlonglong(GroupID), qlonglong(familyParty), qlonglong(GroupID)});
        // The primary person first, then every other member except a Guest Of placeholder.
        cnn.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") SELECT ?, GuestID, 1 "
                                   "FROM GuestNames WHERE GroupID = ? AND ifnull(Type, 0) = 0 AND NOT EXISTS "
                                   "(SELECT 1 FROM Invitees i WHERE i.PartyID = ? AND i.GuestID = GuestNames.GuestID)"),
                    ids);
        cnn.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") SELECT ?, GuestID, 0 "
                                   "FROM GuestNames WHERE GroupID = ? AND GuestOf = 0 AND NOT EXISTS "
                                   "(SELECT 1 FROM Invitees i WHERE i.PartyID = ? AND i.GuestID = GuestNames.GuestID)"),
                    ids);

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
            const HouseholdNameComposer composer(
                {party.value(1).toLongLong(), party.value(2).toString(), party.value(3).toString()},
                NameStyle::FamilyAndFriends);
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

} // namespace tavrin
