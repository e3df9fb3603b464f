/*
 * Times the reports screen as it opens, as a report is chosen and as a directory category is
 * changed. A ReportsSetup supplies the database and prompt, and must exist before a screen is
 * opened and outlive it, which the order of the locals ensures. Work that merely restores the
 * starting state runs with the timer paused, and a check after each loop marks the run as failed
 * if the screen complained or a list stayed empty.
 */
#include "BenchContext.h"
#include "ListHelpers.h"
#include "ReportCatalogueView.h"
#include "frmReports.h"

#include <QComboBox>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

// The reports screen over a generated database of 5,000 households and about 100 parties.
struct ReportsSetup : bench::BenchContext {
    explicit ReportsSetup(int households) : BenchContext(households, Database::Shared) {}
    std::unique_ptr<frmReports> open()
    {
        auto screen = std::make_unique<frmReports>();
        screen->show();
        return screen;
    }
    // Compares the text in the first column row by row and returns the first match, or -1 when the
    // report is not listed. Each row it passes must have an item in that column.
    static int rowOf(frmReports& screen, const QString& report)
    {
        for (int r = 0; r < screen.vsfReports->rowCount(); ++r)
            if (screen.vsfReports->item(r, 0)->text() == report) return r;
        return -1;
    }
};

// Opening: the catalogue and the directory's prompts.
void BM_ReportsOpen(benchmark::State& state)
{
    ReportsSetup setup(int(state.range(0)));
    for (auto _ : state) {
        auto screen = setup.open();
        state.PauseTiming();
        // Closing the screen is kept out of the opening time.
        screen.reset();
        state.ResumeTiming();
    }
    if (!setup.prompt.calls.isEmpty()) state.SkipWithError("the screen reported an error");
}
BENCHMARK(BM_ReportsOpen)->Arg(5000)->Unit(benchmark::kMillisecond);

// Moving to "Guest List - with notes": the party list, categories and sort choices.
void BM_ReportsChooseGuestList(benchmark::State& state)
{
    ReportsSetup setup(int(state.range(0)));
    auto screen = setup.open();
    // Looked up once before the loop so that the search is not measured.
    const int guestList = ReportsSetup::rowOf(*screen, QStringLiteral("Guest List - with notes"));
    for (auto _ : state) {
        screen->vsfReports->setCurrentCell(guestList, 0);
        state.PauseTiming();
        // Moves away again untimed. Setting the current cell to the one already current signals no
        // change, so without this step later passes would measure nothing.
        screen->vsfReports->setCurrentCell(1, 0);
        state.ResumeTiming();
    }
    if (screen->cboParam[0]->count() == 0) state.SkipWithError("no parties listed");
}
BENCHMARK(BM_ReportsChooseGuestList)->Arg(5000)->Unit(benchmark::kMillisecond);

// A category chosen in the directory refills its "City:" and "State:" lists.
void BM_ReportsRefillCityAndState(benchmark::State& state)
{
    ReportsSetup setup(int(state.range(0)));
    auto screen = setup.open();
    // The screen is used as it opens, with no report chosen first, so the first parameter box here
    // is the directory's category.
    QComboBox* category = screen->cboParam[0];
    int next = 0;
    for (auto _ : state) {
        selectAsUser(category, next);
        // Goes through the categories in turn and starts again after the last: with three entries,
        // 0, 1, 2, 0. The list must not be empty, as its count is the divisor.
        next = (next + 1) % category->count();
    }
    if (screen->cboParam[1]->count() == 0) state.SkipWithError("no cities listed");
}
BENCHMARK(BM_ReportsRefillCityAndState)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
