#include "AppContext.h"
#include "CDBConnection.h"
#include "CSNFunctions.h"
#include "GeneratedFolder.h"
#include "Settings.h"

#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

// A copy of the generated database with one party of 300 households, every member invited;
// the context points at it.
struct NamesBenchData {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    long partyId = 0;
    QList<long> groupIds;

    NamesBenchData()
    {
        Settings::useFile(dir.path() + QStringLiteral("/settings.ini"));
        bench::copyGeneratedDatabase(bench::kHouseholds, dir.path());
        context = std::make_unique<AppContext>();
        context->setAppDataPath(dir.path());
        CDBConnection cnn(dir.path());
        Transaction tx(cnn);
        partyId = long(cnn.insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName) VALUES (10, 'Big Bash')")));
        cnn.execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) SELECT ?, GroupID FROM GroupIDs "
                                   "ORDER BY GroupID LIMIT ?"),
                    {qlonglong(partyId), bench::kPartyHouseholds});
        cnn.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") SELECT ?, GuestID, "
                                   "CASE WHEN ifnull(Type, 0) = 0 THEN 1 ELSE 0 END FROM GuestNames WHERE GroupID IN "
                                   "(SELECT GroupID FROM PartyDetails WHERE PartyID = ?)"),
                    {qlonglong(partyId), qlonglong(partyId)});
        tx.commit();
        for (const QSqlRecord& r : cnn.select(QStringLiteral("SELECT GroupID FROM GroupIDs ORDER BY GroupID")))
            groupIds.append(long(r.value(0).toLongLong()));
    }
};

NamesBenchData& namesData()
{
    static NamesBenchData d;
    return d;
}

// The label and look-up name of every household under the program-wide configuration.
void BM_RebuildAllHouseholdLabels(benchmark::State& state)
{
    NamesBenchData& d = namesData();
    CDBConnection cnn(d.dir.path());
    const long config = d.context->GroupLabelConfig();
    const QString separator = d.context->GroupSeparator(), children = d.context->GroupShowChildNameAs();
    for (auto _ : state) CSNFunctions().CreateLabelsForGroups(d.groupIds, config, separator, children, cnn);
    state.SetItemsProcessed(state.iterations() * d.groupIds.size());
}
BENCHMARK(BM_RebuildAllHouseholdLabels)->Unit(benchmark::kMillisecond);

// The same one household at a time, each its own statement outside any transaction.
void BM_RebuildHouseholdLabelsOneByOne(benchmark::State& state)
{
    NamesBenchData& d = namesData();
    CDBConnection cnn(d.dir.path());
    const long config = d.context->GroupLabelConfig();
    const QString separator = d.context->GroupSeparator(), children = d.context->GroupShowChildNameAs();
    for (auto _ : state)
        for (long groupId : d.groupIds) CSNFunctions().CreateLabelForGroup(groupId, config, separator, children, cnn);
    state.SetItemsProcessed(state.iterations() * d.groupIds.size());
}
BENCHMARK(BM_RebuildHouseholdLabelsOneByOne)->Unit(benchmark::kMillisecond)->Iterations(3);

// A party's formal and casual names, as the invitation screen asks for them.
void BM_PartyFormalAndCasualNames(benchmark::State& state)
{
    NamesBenchData& d = namesData();
    for (auto _ : state) {
        CSNFunctions().GetMergeNames(d.partyId, 1, ptPartyNames, CSNFunctions::emParties);
        CSNFunctions().GetMergeNames(d.partyId, 2, ptPartyNames, CSNFunctions::emParties);
    }
    state.SetItemsProcessed(state.iterations() * bench::kPartyHouseholds);
}
BENCHMARK(BM_PartyFormalAndCasualNames)->Unit(benchmark::kMillisecond);

// A label set of the party rebuilt per household (Arg 1) or per guest (Arg 2).
void BM_PartyLabelRows(benchmark::State& state)
{
    NamesBenchData& d = namesData();
    long setupId = 0;
    {
        CDBConnection cnn(d.dir.path());
        const long flags = state.range(0) | lcFormalNames | lcTitles | lcFirstNames | lcLastNames | lcIncludeChildren
                           | lcUseChildrenNames | lcIncludeAddress;
        cnn.execute(QStringLiteral("DELETE FROM LabelSetup WHERE PartyID = ?"), {qlonglong(d.partyId)});
        setupId = long(cnn.insert(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelConfiguration) VALUES (?, 1, ?)"),
                                  {qlonglong(d.partyId), qlonglong(flags)}));
    }
    for (auto _ : state) CSNFunctions().GetMergeNames(d.partyId, setupId, ptLabel, CSNFunctions::emParties);
}
BENCHMARK(BM_PartyLabelRows)->Arg(lcLabelPerFamily)->Arg(lcLabelPerIndividual)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// One household's place in the family-and-friends list and its names in every party, as the
// household screen asks for them after an edit (formal, then casual), each call on its own
// connection (Arg 0) or on one connection inside the caller's transaction (Arg 1).
void BM_UpdateFamilyNames(benchmark::State& state)
{
    NamesBenchData& d = namesData();
    const long groupId = d.groupIds.first();
    CDBConnection cnn(d.dir.path());
    for (auto _ : state) {
        if (state.range(0) == 0) {
            CSNFunctions().UpdateFamilyNames(groupId, 1);
            CSNFunctions().UpdateFamilyNames(groupId, 2);
            continue;
        }
        Transaction tx(cnn);
        CSNFunctions().UpdateFamilyNames(groupId, 1, cnn);
        CSNFunctions().UpdateFamilyNames(groupId, 2, cnn);
        tx.commit();
    }
}
BENCHMARK(BM_UpdateFamilyNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
