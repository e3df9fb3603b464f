#include "AppContext.h"
#include "CDBConnection.h"
#include "GeneratedFolder.h"
#include "ScriptedPrompt.h"
#include "Settings.h"
#include "frmCardManager.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

// The card tracker over a generated address book, on this year's occasion of the generated
// "Holiday Cards" (whose earlier year is its last year), shown under "All".
struct TrackerSetup {
    explicit TrackerSetup(int households)
    {
        Settings::useFile(dir.path() + QStringLiteral("/settings.ini"));
        const QString source = bench::generatedFolder(households) + QLatin1Char('/') + QLatin1String(CDBConnection::kDatabaseFileName);
        QFile::copy(source, dir.path() + QLatin1Char('/') + QLatin1String(CDBConnection::kDatabaseFileName));
        context.setAppDataPath(dir.path());
        context.setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
        setPrompt(&prompt);
        CDBConnection cnn;
        occasion = cnn.insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (?, 'Holiday Cards', '2026-12-01')"),
                              {qlonglong(context.HolidayCardEventTypeID())});
        context.setCurrentHolidayCardID(long(occasion));
    }
    ~TrackerSetup() { setPrompt(nullptr); }
    void forgetRows()
    {
        CDBConnection cnn;
        cnn.execute(QStringLiteral("DELETE FROM PartyDetails WHERE PartyID = ?"), {occasion});
    }
    QTemporaryDir dir;
    AppContext context;
    test::ScriptedPrompt prompt;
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
