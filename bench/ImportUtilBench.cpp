#include "ImportRun.h"
#include "ScriptedPrompt.h"
#include "Settings.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tavrin;

namespace {

// A whole import run of an older first-layout database into a copy of the shipped one: the
// child-process read, the copy in one transaction and the label pass of every household.
void BM_ImportUtilRun(benchmark::State& state, const char* file)
{
    test::ScriptedPrompt prompt;   // answers "No Recs Found" and the rest
    setPrompt(&prompt);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Settings::useFile(dir.path() + QStringLiteral("/settings.ini"));
        Settings::setValue(QStringLiteral("Options"), QStringLiteral("DataPath"), dir.path());
        test::copyShippedDatabase(dir.path());
        state.ResumeTiming();
        if (!ImportRun().run(QStringLiteral(TAVRIN_FIXTURES_DIR "/old-databases/") + QLatin1String(file),
                             SourceLayout::derivingGuestOf()))
            state.SkipWithError("import failed");
    }
    Settings::useFile(QString());
    setPrompt(nullptr);
}
BENCHMARK_CAPTURE(BM_ImportUtilRun, households2000, "large-layout1.mdb")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ImportUtilRun, households10000, "large10k-layout1.mdb")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
