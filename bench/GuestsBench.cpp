#include "BenchContext.h"
#include "frmGuests.h"

#include <QListWidget>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

// The Family and Friends screen over a generated address book.
struct GuestsSetup : bench::BenchContext {
    explicit GuestsSetup(int households) : BenchContext(households, Database::Shared) {}
};

// Opening: categories, the household list and the first household shown.
void BM_GuestsOpen(benchmark::State& state)
{
    GuestsSetup setup(int(state.range(0)));
    for (auto _ : state) {
        auto screen = std::make_unique<frmGuests>();
        screen->show();
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    if (!setup.prompt.calls.isEmpty()) state.SkipWithError("the screen reported an error");
}
BENCHMARK(BM_GuestsOpen)->Arg(5000)->Unit(benchmark::kMillisecond);

// Moving to the next household: the name texts of the one left, then the new one shown.
void BM_GuestsMoveToNextHousehold(benchmark::State& state)
{
    GuestsSetup setup(int(state.range(0)));
    frmGuests screen;
    screen.show();
    auto* list = screen.findChild<QListWidget*>(QStringLiteral("lstPGuests"));
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % list->count();
        list->setCurrentRow(row);
    }
    if (!setup.prompt.calls.isEmpty()) state.SkipWithError("the screen reported an error");
}
BENCHMARK(BM_GuestsMoveToNextHousehold)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
