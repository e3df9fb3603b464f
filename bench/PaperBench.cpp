/*
 * Times the Page Setup dialog as it opens on a stationery record and as its printer is changed.
 * Each benchmark first builds a PageSetupBench, which redirects settings, data folder, prompt and
 * default printer, and gives up before the timed loop unless both test queues exist. After the
 * loop the scripted prompt is checked: a recorded call means the dialog reported something, and
 * the run is marked as failed.
 */
#include "AppContext.h"
#include "GeneratedFolder.h"
#include "PaperNames.h"
#include "ScriptedPrompt.h"
#include "Settings.h"
#include "frmPageSetup.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

// "Page Setup" on the real scheduler, with TavrinPDF as the default printer.
struct PageSetupBench {
    PageSetupBench()
    {
        Settings::useFile(settingsDir.path() + QStringLiteral("/settings.ini"));
        context.setAppDataPath(bench::generatedFolder(500));
        setPrompt(&prompt);
        qputenv("LPDEST", "TavrinPDF");
    }
    ~PageSetupBench()
    {
        // The global prompt pointer must be cleared here, before the prompt member it refers to is
        // destroyed.
        setPrompt(nullptr);
        qunsetenv("LPDEST");
    }
    bool ready() const
    {
        const QStringList printers = printing().printers();
        return printers.contains(QStringLiteral("TavrinPDF")) && printers.contains(QStringLiteral("TavrinTrays"));
    }
    QTemporaryDir settingsDir;
    AppContext context;
    test::ScriptedPrompt prompt;
};

// The maker and label are set in both cases, so the two variants differ in the several-to-a-sheet
// flag alone.
CDocument stationeryRecord(bool severalToASheet)
{
    CDocument record;
    record.setDocID(1);
    record.setPaperSize(1);
    record.setOrientation(1);
    record.setTopMargin(1440);
    record.setBottomMargin(1440);
    record.setLeftMargin(1440);
    record.setRightMargin(1440);
    record.setMultiplePerPage(severalToASheet);
    record.setManufacturerID(2);
    record.setLabelID(21);
    return record;
}

// Opening: the load, the printer's sizes and bins, and (several to a sheet) the maker's stocks.
void BM_PageSetupOpenStationery(benchmark::State& state)
{
    PageSetupBench setup;
    if (!setup.ready()) return state.SkipWithError("no TavrinPDF and TavrinTrays queues (scripts/cups-queue)");
    for (auto _ : state) {
        // The dialog receives the record's address, so the record is declared first and outlives
        // it. A new one per pass keeps changes made by one dialog out of the next.
        CDocument record = stationeryRecord(state.range(0) != 0);
        auto dialog = std::make_unique<frmPageSetup>(1, 0, PaperStationery, &record);
        dialog->show();
        // Destroying the dialog is left out of the time, which covers opening alone.
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
    if (!setup.prompt.calls.isEmpty()) state.SkipWithError("the dialog reported an error");
}
BENCHMARK(BM_PageSetupOpenStationery)->Arg(0)->Arg(1)->ArgName("severalToASheet")->Unit(benchmark::kMillisecond);

// Changing the printer: its sizes and bins read and shown, the size chosen again.
void BM_PageSetupChangePrinter(benchmark::State& state)
{
    PageSetupBench setup;
    if (!setup.ready()) return state.SkipWithError("no TavrinPDF and TavrinTrays queues (scripts/cups-queue)");
    CDocument record = stationeryRecord(false);
    frmPageSetup dialog(1, 0, PaperStationery, &record);
    dialog.show();
    int next = 0;
    for (auto _ : state) {
        // Steps to the next printer and wraps at the end, so with two entries the index goes 0, 1,
        // 0 and each pass is a real change.
        next = (dialog.cboPrinters->currentIndex() + 1) % dialog.cboPrinters->count();
        dialog.cboPrinters->setCurrentIndex(next);
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal
        // is sent by hand to run what a user's choice would.
        emit dialog.cboPrinters->activated(next);
    }
    if (!setup.prompt.calls.isEmpty()) state.SkipWithError("the dialog reported an error");
}
BENCHMARK(BM_PageSetupChangePrinter)->Unit(benchmark::kMillisecond);

} // namespace
