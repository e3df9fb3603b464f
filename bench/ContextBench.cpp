#include "AppContext.h"
#include "CDBConnection.h"
#include "GeneratedFolder.h"
#include "Settings.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace tavrin;

namespace {

void prepareSettings()
{
    static QTemporaryDir dir;
    Settings::useFile(dir.path() + QStringLiteral("/settings.ini"));
}

// A connection as every screen makes one: open, pragmas, first statement.
void BM_OpenConnection(benchmark::State& state)
{
    const QString folder = bench::generatedFolder(bench::kHouseholds);
    for (auto _ : state) {
        CDBConnection cnn(folder);
        benchmark::DoNotOptimize(cnn.scalar(QStringLiteral("SELECT count(*) FROM DBInfo")));
    }
}
BENCHMARK(BM_OpenConnection)->Unit(benchmark::kMicrosecond);

// What the main window reads at start: the special rows' ids and the household label defaults.
void BM_ReadContext(benchmark::State& state)
{
    prepareSettings();
    const QString folder = bench::generatedFolder(bench::kHouseholds);
    for (auto _ : state) {
        AppContext context;
        context.setAppDataPath(folder);
        benchmark::DoNotOptimize(context.FamilyAndFriendsEventTypeID() + context.HolidayCardEventTypeID() +
                                 context.GreetingCardEventTypeID() + context.FamilyAndFriendsPartyID() +
                                 context.GreetingCardPartyID() + context.BudgetBusinessID() + context.ActualBusinessID());
        benchmark::DoNotOptimize(context.GroupLabelConfig());
        benchmark::DoNotOptimize(context.GroupSeparator());
        benchmark::DoNotOptimize(context.GroupShowChildNameAs());
    }
}
BENCHMARK(BM_ReadContext)->Unit(benchmark::kMicrosecond);

// The label defaults alone are read on every call; this is their cost once the ids are cached.
void BM_ReadLabelDefaults(benchmark::State& state)
{
    prepareSettings();
    AppContext context;
    context.setAppDataPath(bench::generatedFolder(bench::kHouseholds));
    context.FamilyAndFriendsPartyID();
    for (auto _ : state) {
        benchmark::DoNotOptimize(context.GroupLabelConfig());
        benchmark::DoNotOptimize(context.GroupSeparator());
        benchmark::DoNotOptimize(context.GroupShowChildNameAs());
    }
}
BENCHMARK(BM_ReadLabelDefaults)->Unit(benchmark::kMicrosecond);

// Filling the generated database itself, to keep the test fixtures quick.
void BM_GenerateDatabase(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        test::generateDatabase(dir.path(), int(state.range(0)), 7);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenerateDatabase)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
