/*
 * Repairs households that lack their family-and-friends entry or their names. Both functions first
 * collect the affected ids into a list and then hand them to CSNFunctions, so no query is being
 * read while rows change. With nothing to repair, neither changes anything.
 */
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
        // The connection lives only in this block and is gone before the updates below begin.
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

void nameUnnamed(AppContext& context)
{
    CDBConnection cnn(context.AppDataPath());
    QList<long> unnamed;
    for (const QSqlRecord& row :
         cnn.select(QStringLiteral("SELECT GroupID FROM GroupIDs WHERE LookUp IS NULL OR Label IS NULL ORDER BY GroupID")))
        unnamed.append(long(row.value(0).toLongLong()));
    if (unnamed.isEmpty()) return;
    const long labelConfig = context.GroupLabelConfig();
    const QString separator = context.GroupSeparator();
    const QString childNames = context.GroupShowChildNameAs();
    CSNFunctions names;
    // Names and labels are written through this one connection and committed together, so a
    // failure between the two calls does not commit names without labels.
    Transaction transaction(cnn);
    names.UpdateFamilyNamesForGroups(unnamed, cnn);
    names.CreateLabelsForGroups(unnamed, labelConfig, separator, childNames, cnn);
    transaction.commit();
}

} // namespace tavrin::FamilyMembership
