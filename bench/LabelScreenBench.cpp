/*
 * Times the label screen as it opens and as it prints, and then the label sheet without the
 * screen, so that the screen's own share of a print can be told. Each benchmark builds its own
 * folders, database and prompt first, outside the timed loop. A prompt that was called during the
 * two screen benchmarks counts as a failure, as does a wrong row count or an empty print.
 */
#include "AppContext.h"
#include "CDBConnection.h"
#include "GeneratedFolder.h"
#include "MergePrintRequest.h"
#include "MergeScreenKind.h"
#include "ReportClass.h"
#include "ScreenTestKit.h"
#include "ScriptedPrompt.h"
#include "Settings.h"
#include "frmMergeList.h"
#include "frmPreview.h"

#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

// The label screen on "Family and Friends" over a generated address book: one label setup of
// the family-and-friends party, every household a row.
struct LabelScreenSetup {
    explicit LabelScreenSetup(int households)
    {
        Settings::useFile(settingsDir.path() + QStringLiteral("/settings.ini"));
        bench::copyGeneratedDatabase(households, dataDir.path());
        context.setAppDataPath(dataDir.path());
        context.setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
        context.setEventTypeEnum(32);
        setPrompt(&prompt);
        CDBConnection db(dataDir.path());
        const qlonglong family = db.scalar(QStringLiteral("SELECT PartyID FROM Parties JOIN EventTypes USING (EventTypeID) "
                                                          "WHERE IsFamilyAndFriends <> 0"))
                                     .toLongLong();
        // Old setups are removed so that the one inserted here is the only row. The sheet
        // benchmark relies on this: it reads PartyID from LabelSetup without a condition, and asks
        // for label type 1, the type inserted here.
        db.execute(QStringLiteral("DELETE FROM LabelSetup"));
        db.insert(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelID) VALUES (?, 1, 1)"), {family});
    }
    // The prompt is a member and is gone once this body has run, so the pointer to it is taken
    // back first.
    ~LabelScreenSetup() { setPrompt(nullptr); }
    // Members are destroyed in reverse order, so the folders declared first outlive the context
    // that points into them.
    QTemporaryDir settingsDir, dataDir;
    AppContext context;
    test::ScriptedPrompt prompt;
};

// Opening the screen: mode, party and name chosen, the setup's rows regenerated and shown.
void BM_LabelScreenOpenFamilyAndFriends(benchmark::State& state)
{
    LabelScreenSetup setup(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        auto screen = std::make_unique<frmMergeList>(QStringLiteral("frmLabels"), MergeScreenKind::labels());
        screen->show();
        // Only building and showing the screen is timed; reading the count and destroying the
        // screen are not.
        state.PauseTiming();
        rows = screen->findChild<QLabel*>(QStringLiteral("lblCount0"))->text().toInt();
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    // The count is read from the label's text, and toInt() gives 0 for text that is no number, so
    // an unfilled label fails here too.
    if (rows != state.range(0) || !setup.prompt.calls.isEmpty()) state.SkipWithError("the setup did not load whole");
}
BENCHMARK(BM_LabelScreenOpenFamilyAndFriends)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void writePdf(const reports::IReportDocument& doc, const QString& pdf)
{
    doc.exportTo(reports::ExportFormat::Pdf, reports::ExportTarget{pdf, {}, {}, false});
}

// Print on the screen: every row marked, from the command to the preview's document written
// as PDF (compare BM_LabelsToPdf of the same count).
void BM_LabelScreenPrintToPdf(benchmark::State& state)
{
    LabelScreenSetup setup(int(state.range(0)));
    frmMergeList screen(QStringLiteral("frmLabels"), MergeScreenKind::labels());
    screen.show();
    screen.SelectAll();
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("labels.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // The handler is set up before PrintLabels so that it is there when the preview appears. A
        // modal window of another kind is closed without writing a PDF; if no preview ever comes,
        // pages stays 0 and the benchmark reports an error.
        test::whenModal(
            [&](QWidget* modal) {
                if (auto* preview = qobject_cast<frmPreview*>(modal)) {
                    writePdf(*preview->arvPreview->report(), pdf);
                    pages = preview->arvPreview->report()->pageCount();
                }
                modal->close();
            },
            0);
        screen.PrintLabels();
    }
    state.counters["pages"] = pages;
    // The iterations write to the same path, so this is the size of the last PDF.
    state.counters["pdf_bytes"] = double(QFileInfo(pdf).size());
    if (pages == 0 || !setup.prompt.calls.isEmpty()) state.SkipWithError("nothing was printed");
}
BENCHMARK(BM_LabelScreenPrintToPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same setup's sheet on its own: its settings put on the library's document, run, written
// as PDF. The screen's print above is measured against this.
void BM_LabelScreenSheetAloneToPdf(benchmark::State& state)
{
    LabelScreenSetup setup(int(state.range(0)));
    {
        // The screen lives only in this block: it is opened, its rows are marked, and it is
        // destroyed before the connection below is made. None of its cost reaches the loop.
        frmMergeList screen(QStringLiteral("frmLabels"), MergeScreenKind::labels());
        screen.show();
        screen.SelectAll();
    }
    CDBConnection cnn(setup.dataDir.path());
    MergePrintRequest::LabelChoice choice;
    choice.partyId = long(cnn.scalar(QStringLiteral("SELECT PartyID FROM LabelSetup")).toLongLong());
    choice.labelTypeId = 1;
    choice.font = MergeFont{QStringLiteral("Liberation Sans"), 8};
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("labels.pdf"));
    int pages = 0;
    for (auto _ : state) {
        auto doc = reports::Report().GetNewReport(QStringLiteral("rptLabels"));
        // The settings go on the document before Run(), and the export and page count come after
        // it.
        MergePrintRequest::applyTo(*doc, MergePrintRequest::labels(cnn, choice));
        doc->Run();
        writePdf(*doc, pdf);
        pages = doc->pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_bytes"] = double(QFileInfo(pdf).size());
}
BENCHMARK(BM_LabelScreenSheetAloneToPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
