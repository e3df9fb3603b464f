/*
 * Times one import of a made-up household table into a fresh database copy. The table is built
 * once, ahead of the loop, and the run gets it together with a new folder, settings file and
 * context prepared while the timer is paused. A failed run is reported as a benchmark error.
 */
#include "AppContext.h"
#include "HouseholdImport.h"
#include "ImportGrid.h"
#include "ScriptedPrompt.h"
#include "Settings.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tavrin;

namespace {

// An import table of `rows` households as an address-book export gives them; every third a couple.
ImportGrid makeGrid(int rows)
{
    static const char* first[] = {"John", "Mary", "Ann", "Peter", "Zoë", "Hans", "Li", "Omar"};
    static const char* last[] = {"Smith", "Müller", "O'Brien", "Nguyen", "García", "Khan", "Lee", "Rossi"};
    QList<QStringList> file;
    // First names change with each row and last names every 8 rows, so the pairs repeat after 64;
    // the street number keeps rows apart. Row 0 is John Smith with Peter, 1 Main Street, 62700.
    for (int i = 0; i < rows; ++i)
        file.append({QString::fromUtf8(first[i % 8]), QString::fromUtf8(last[(i / 8) % 8]),
                     i % 3 == 0 ? QString::fromUtf8(first[(i + 3) % 8]) : QString(),
                     QStringLiteral("%1 Main Street").arg(i + 1), QStringLiteral("Springfield"), QStringLiteral("IL"),
                     QStringLiteral("6270%1").arg(i % 10)});
    ImportGrid grid;
    grid.load(file);
    const QStringList mapping{QStringLiteral("First Name"), QStringLiteral("Last Name"),
                              QStringLiteral("Significant Other First Name"), QStringLiteral("Address (Line 1)"),
                              QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Postal Code")};
    // Grid cells count from 1 and the list from 0, so mapping[0] lands in column 1. The list must
    // keep the order of the fields appended above.
    for (int c = 0; c < mapping.size(); ++c) grid.setCell(1, c + 1, mapping[c]);
    return grid;
}

// The whole import of a 10,000-row file into the shipped database: rows, then names.
void BM_ImportHouseholds(benchmark::State& state)
{
    const ImportGrid grid = makeGrid(int(state.range(0)));
    test::ScriptedPrompt prompt;
    setPrompt(&prompt);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Settings::useFile(dir.path() + QStringLiteral("/settings.ini"));
        test::copyShippedDatabase(dir.path());
        AppContext context;
        context.setAppDataPath(dir.path());
        state.ResumeTiming();
        if (!HouseholdImport(grid).run(false)) state.SkipWithError("import failed");
    }
    setPrompt(nullptr);
}
BENCHMARK(BM_ImportHouseholds)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
