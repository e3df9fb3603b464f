#include "NameViews.h"
#include "ScriptNames.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

// A list of 5,000 names of every script opened narrow, as Family and Friends' list is before its
// splitter gives it room: filled, laid out and painted once. The argument is how often a name is
// 10,000 characters long (every n-th; 0 for never).
void BM_NameListFirstPaint(benchmark::State& state)
{
    const QStringList names = test::namesOfEveryScript(5000, int(state.range(0)));
    for (auto _ : state) {
        auto list = std::make_unique<NameList>();
        list->addItems(names);
        list->resize(60, 600);
        list->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(list->grab());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NameListFirstPaint)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
