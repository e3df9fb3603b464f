#include "AppContext.h"
#include "CDBConnection.h"
#include "GeneratedFolder.h"
#include "PagedView.h"
#include "RecordGridModel.h"
#include "Settings.h"
#include "StationeryCatalogue.h"
#include "StationeryMailMerge.h"
#include "frmStationery.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

const char* kMovedLetter =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\f0\\fs24 Dear {\\field{\\*\\fldinst MERGEFIELD "
    "\"\\'3cGuest\\'27s Name Here\\'3e\"}{\\fldrslt <Guest's Name Here>}},\\par\\pard We have moved.\\par}";

// A copy of the generated database (every household in the family-and-friends list) with a
// party holding one item made from each shipped template, and a "Forms" letter with a field.
struct ScreenBenchData {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    long partyId = 0;
    int templates = 0;

    ScreenBenchData()
    {
        Settings::useFile(dir.path() + QStringLiteral("/settings.ini"));
        bench::copyGeneratedDatabase(bench::kHouseholds, dir.path());
        context = std::make_unique<AppContext>();
        context->setAppDataPath(dir.path());
        CDBConnection cnn(dir.path());
        Transaction tx(cnn);
        partyId = long(cnn.insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName) VALUES (10, 'Bench Party')")));
        cnn.execute(QStringLiteral(
                        "INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, DocumentName, Document, Height, "
                        "Width, TopMargin, BottomMargin, LeftMargin, RightMargin, MultiplePerPage, LabelID) "
                        "SELECT ?, StationeryTypeID, TemplateID, printf('%02d ', TemplateID) || Style, Document, Height, Width, "
                        "TopMargin, BottomMargin, LeftMargin, RightMargin, MultiplePerPage, LabelID FROM StationeryTemplates"),
                    {qlonglong(partyId)});
        templates = cnn.scalar(QStringLiteral("SELECT Count(*) FROM StationeryTemplates")).toInt();
        const long family = long(cnn.scalar(QStringLiteral("SELECT PartyID FROM Parties WHERE EventTypeID = ?"),
                                            {qlonglong(context->FamilyAndFriendsEventTypeID())})
                                     .toLongLong());
        cnn.insert(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, DocumentName, Document, "
                                  "LabelConfiguration) VALUES (?, 2, 'Change of Address', ?, ?)"),
                   {qlonglong(family), QString::fromLatin1(kMovedLetter), 0x1 | 0x20 | 0x80});
        tx.commit();
    }
};

ScreenBenchData& screenData()
{
    static ScreenBenchData d;
    return d;
}

std::unique_ptr<frmStationery> openScreen(const QString& category)
{
    auto screen = std::make_unique<frmStationery>();
    screen->resize(1280, 900);
    screen->show();
    screen->cboEventTypes()->setCurrentIndex(int(StationeryCatalogue::categoryTexts().indexOf(category)));
    QApplication::processEvents();
    return screen;
}

// The screen on "Forms and Letters" with the family letter chosen.
std::unique_ptr<frmStationery> openOnTheLetter()
{
    auto screen = openScreen(QStringLiteral("Forms and Letters"));
    const auto found = screen->lstStationery()->findItems(QStringLiteral("Change of Address"), Qt::MatchExactly);
    if (!found.isEmpty())
        screen->lstStationery()->setCurrentItem(found.first());
    return screen;
}

// Choosing an item: its row read, its RTF read, the page set and laid out at 50 % and painted.
// The argument is the shipped template the item was made from.
void BM_StationeryShowItem(benchmark::State& state)
{
    ScreenBenchData& d = screenData();
    d.context->setEventID(d.partyId);
    auto screen = openScreen(QStringLiteral("Parties"));
    QListWidget* list = screen->lstStationery();
    const int row = int(state.range(0));
    if (list->count() != d.templates) {
        state.SkipWithError("the party's items are not listed");
        return;
    }
    state.SetLabel(list->item(row)->text().toStdString());
    for (auto _ : state) {
        state.PauseTiming();
        list->setCurrentRow(row == 0 ? 1 : 0);
        QApplication::processEvents();
        state.ResumeTiming();
        list->setCurrentRow(row);
        benchmark::DoNotOptimize(screen->preview()->grab());
    }
}
BENCHMARK(BM_StationeryShowItem)->DenseRange(0, 23)->Unit(benchmark::kMillisecond)->Iterations(10);

// The first visit of "Mail Merge" on a "Forms and Letters" letter: the names of all 5,000
// households regenerated, listed and sized.
void BM_StationeryMailMergeTab(benchmark::State& state)
{
    screenData();
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = openOnTheLetter();
        state.ResumeTiming();
        screen->tabPreview()->setCurrentIndex(1);
        benchmark::DoNotOptimize(screen->mailMerge()->vsfNames()->viewport()->grab());
        state.PauseTiming();
        state.counters["rows"] = screen->mailMerge()->names()->recordCount();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StationeryMailMergeTab)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Select All" on the letter's 5,000 rows: stored in one transaction, listed again and counted.
void BM_StationerySelectAll(benchmark::State& state)
{
    screenData();
    auto screen = openOnTheLetter();
    screen->tabPreview()->setCurrentIndex(1);
    for (auto _ : state) {
        state.PauseTiming();
        screen->mailMerge()->deselectAllButton()->click();
        state.ResumeTiming();
        screen->mailMerge()->selectAllButton()->click();
    }
    state.counters["rows"] = screen->mailMerge()->names()->recordCount();
}
BENCHMARK(BM_StationerySelectAll)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
