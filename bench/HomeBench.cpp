#include "AppContext.h"
#include "CDBConnection.h"
#include "Clock.h"
#include "GeneratedFolder.h"
#include "ScriptedPrompt.h"
#include "Settings.h"
#include "frmCheckLists.h"
#include "frmMonthlyCalendar.h"
#include "frmOverview.h"

#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

// A copy of the generated 5,000-household database with 2,000 more tasks, on 13 December 2026.
struct HomeSetup {
    HomeSetup()
    {
        Settings::useFile(dir.path() + QStringLiteral("/settings.ini"));
        const QString name = QLatin1String(CDBConnection::kDatabaseFileName);
        QFile::copy(bench::generatedFolder(5000) + QLatin1Char('/') + name, dir.path() + QLatin1Char('/') + name);
        test::addGeneratedTasks(dir.path(), 2000, 26);
        context.setAppDataPath(dir.path());
        context.setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
        setPrompt(&prompt);
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    }
    ~HomeSetup()
    {
        Clock::setFixed({});
        setPrompt(nullptr);
    }
    QTemporaryDir dir;
    AppContext context;
    test::ScriptedPrompt prompt;
};

// The first opening adds the year's occurrences; later ones find them stored.
void BM_HomeFirstOpen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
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
