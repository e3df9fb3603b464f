#include "FamilyMembership.h"
#include "AppContext.h"
#include "CDBConnection.h"
#include "CSNFunctions.h"

namespace tavrin::FamilyMembership {

void addMissing(AppContext& context)
{
    const long ff = context.FamilyAndFriendsPartyID();
    QList<long> missing;
    {
        CDBConnection cnn(context.AppDataPath());
        const auto rows = cnn.select(QStringLiteral("SELECT GroupID FROM GroupIDs WHERE GroupID NOT IN "
                                                    "(SELECT GroupID FROM PartyDetails WHERE PartyID = ?) ORDER BY GroupID"),
                                     {qlonglong(ff)});
        for (const QSqlRecord& row : rows) missing.append(long(row.value(0).toLongLong()));
    }
    CSNFunctions names;
    for (long groupId : missing) {
        names.UpdateFamilyNames(groupId, 1);
        names.UpdateFamilyNames(groupId, 2);
    }
}

} // namespace tavrin::FamilyMembership
