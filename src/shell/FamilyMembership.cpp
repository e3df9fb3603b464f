#include "FamilyMembership.h"
#include "AppContext.h"
#include "CDBConnection.h"

namespace tavrin::FamilyMembership {

void addMissing(AppContext& context)
{
    const long ff = context.FamilyAndFriendsPartyID();
    CDBConnection cnn(context.AppDataPath());
    const auto missing = cnn.select(
        QStringLiteral("SELECT GroupID FROM GroupIDs WHERE GroupID NOT IN "
                       "(SELECT GroupID FROM PartyDetails WHERE PartyID = ?) ORDER BY GroupID"),
        {qlonglong(ff)});
    for (const QSqlRecord& row : missing) {
        const qlonglong groupId = row.value(0).toLongLong();
        cnn.execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {qlonglong(ff), groupId});
        cnn.execute(QStringLiteral("INSERT OR IGNORE INTO Invitees (PartyID, GuestID, \"Primary\") "
                                   "SELECT ?, GuestID, 1 FROM GuestNames WHERE GroupID = ? AND Type = 0"),
                    {qlonglong(ff), groupId});
        cnn.execute(QStringLiteral("INSERT OR IGNORE INTO Invitees (PartyID, GuestID, \"Primary\") "
                                   "SELECT ?, GuestID, 0 FROM GuestNames WHERE GroupID = ? AND GuestOf = 0"),
                    {qlonglong(ff), groupId});
    }
}

} // namespace tavrin::FamilyMembership
