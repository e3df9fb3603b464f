#include "CDBConnection.h"
#include "BenchContext.h"
#include "frmCardManager.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

// The card tracker over a generated address book, on this year's occasion of the generated
// "Holiday Cards" (whose earlier year is its last year), shown under "All".
struct TrackerSetup : bench::BenchContext {
    explicit TrackerSetup(int households) : BenchContext(households, Database::Copy)
    {
        CDBConnection cnn;
        occasion = cnn.insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (?, 'Holiday Cards', '2026-12-01')"),
                              {qlonglong(context.HolidayCardEventTypeID())});
        context.setCurrentHolidayCardID(long(occasion));
    }
    void forgetRows()
    {
        CDBConnection cnn;
        cnn.execute(QStringLiteral("DELETE FROM PartyDetails WHERE PartyID = ?"), {occasion});
    }
    qint64 occasion = 0;
};

void openTracker()
{
    auto screen = std::make_unique<frmCardManager>();
    screen->show();
}

// The first showing: every household gets its row and last year's answers.
void BM_CardTrackerFirstLoad(benchmark::State& state)
{
    TrackerSetup setup(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        setup.forgetRows();
        state.ResumeTiming();
        openTracker();
    }
    if (!setup.prompt.calls.isEmpty()) state.SkipWithError("the screen reported an error");
}
BENCHMARK(BM_CardTrackerFirstLoad)->Arg(5000)->Unit(benchmark::kMillisecond);

// Showing it again: the rows are there; last year's answers are stored again.
void BM_CardTrackerLoadAgain(benchmark::State& state)
{
    TrackerSetup setup(int(state.range(0)));
    openTracker();
    for (auto _ : state) openTracker();
    if (!setup.prompt.calls.isEmpty()) state.SkipWithError("the screen reported an error");
}
BENCHMARK(BM_CardTrackerLoadAgain)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
