/*
 * Times the home screen, task list and calendar on a database with many tasks and a fixed clock,
 * so runs on different days see the same dates. The home screen is measured twice because its
 * first opening also writes to the database.
 */
#include "CDBConnection.h"
#include "Clock.h"
#include "BenchContext.h"
#include "frmCheckLists.h"
#include "frmMonthlyCalendar.h"
#include "frmOverview.h"

#include <QComboBox>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

// A copy of the generated 5,000-household database with 2,000 more tasks, on 13 December 2026.
struct HomeSetup : bench::BenchContext {
    HomeSetup() : BenchContext(5000, Database::Copy)
    {
        test::addGeneratedTasks(dir.path(), 2000, 26);
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    }
    // Clears the fixed time so that it does not carry over into later benchmarks.
    ~HomeSetup() { Clock::setFixed({}); }
};

// The first opening adds the year's occurrences; later ones find them stored.
void BM_HomeFirstOpen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new database for every pass, since one opening would leave the occurrences stored for
        // the next.
        auto setup = std::make_unique<HomeSetup>();
        state.ResumeTiming();
        auto screen = std::make_unique<frmOverview>();
        screen->show();
        state.PauseTiming();
        screen.reset();
        setup.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HomeFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HomeOpenAgain(benchmark::State& state)
{
    HomeSetup setup;
    // This untimed opening stores the occurrences, so the loop measures only later ones.
    std::make_unique<frmOverview>()->show();
    for (auto _ : state) {
        auto screen = std::make_unique<frmOverview>();
        screen->show();
    }
}
BENCHMARK(BM_HomeOpenAgain)->Unit(benchmark::kMillisecond);

void BM_TaskListRefill(benchmark::State& state)
{
    HomeSetup setup;
    frmCheckLists screen;
    screen.show();
    // Chosen before the loop, so the switch itself is not timed.
    screen.optAll->setChecked(true);
    for (auto _ : state) screen.RefreshCheckList();
}
BENCHMARK(BM_TaskListRefill)->Unit(benchmark::kMillisecond);

void BM_CalendarRefill(benchmark::State& state)
{
    HomeSetup setup;
    frmMonthlyCalendar screen;
    screen.show();
    for (auto _ : state) screen.Refill();
}
BENCHMARK(BM_CalendarRefill)->Unit(benchmark::kMillisecond);

} // namespace
