/*
 * Times the label and place-card reports from stored rows to a finished PDF, without any screen.
 * One shared database is generated on first use and serves both benchmarks, which only read the
 * setups in it. Each iteration makes a new document, sets its members, runs it and exports it,
 * then records pages, file size and peak memory.
 */
#include "CDBConnection.h"
#include "DatabaseGenerator.h"
#include "ReportClass.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace tavrin;
using namespace tavrin::reports;

namespace {

// 2,500 generated households and the 300-guest "Grand Gala"; label setups of 1,000, 4,000 and
// 10,000 marked rows (each household's stored label, repeated) and a place-card item with one
// marked row per gala guest. Made once.
struct SheetsDatabase {
    QTemporaryDir dir;
    QString file;
    qint64 labelParty = 0, gala = 0, placeCards = 0;
    // Maps a row count to its LabelSetupID. The count is the benchmark's Arg, so an Arg without a
    // setup here makes at() throw.
    std::map<int, qint64> setups;

    SheetsDatabase()
    {
        test::GeneratorOptions options;
        options.bigParty = true;
        file = test::generateDatabase(dir.path(), 2500, 2026, options).file;
        CDBConnection db(dir.path());
        gala = db.scalar("SELECT PartyID FROM Parties WHERE PartyName = 'Grand Gala'").toLongLong();
        // The party with the most households supplies the label rows. With five copies of each, it
        // needs at least 2,000 households to fill the setup of 10,000.
        labelParty = db.scalar("SELECT PartyID FROM PartyDetails GROUP BY PartyID ORDER BY Count(*) DESC LIMIT 1").toLongLong();
        db.execute("DELETE FROM LabelSetup");
        for (int type = 1; type <= 3; ++type) {
            const int count = type == 1 ? 1000 : type == 2 ? 4000 : 10000;
            const qint64 setup = db.insert("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelID) VALUES (?, ?, 1)", {labelParty, type});
            // The recursive part yields n = 1 to 5, and pairing it with the party's households
            // gives five rows for each, told apart by the n at the end of Lookup. LIMIT then cuts
            // the rows to the count wanted. Coalesce is needed because in SQL joining text to a
            // NULL gives NULL, so one missing state would blank the whole label.
            db.execute("WITH RECURSIVE copies(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM copies WHERE n < 5) "
                       "INSERT INTO LabelText (LabelSetupID, PartyGroupID, Lookup, Label, Print) "
                       "SELECT ?, PartyDetails.PartyGroupID, Coalesce(GroupIDs.LookUp, '') || n, Coalesce(GroupIDs.Label, '') "
                       "|| char(13, 10) || Coalesce(GroupIDs.Address, '') || char(13, 10) || Coalesce(GroupIDs.City, '') "
                       "|| ', ' || Coalesce(GroupIDs.State, '') || ' ' || Coalesce(GroupIDs.PostalCode, ''), 1 "
                       "FROM copies, PartyDetails JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                       "WHERE PartyDetails.PartyID = ? LIMIT ?",
                       {setup, labelParty, count});
            setups[count] = setup;
        }
        placeCards = db.insert("INSERT INTO StationerySetup (PartyID, StationeryTypeID, Document) VALUES (?, 1, ?)",
                               {gala, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs36 "
                                                     "<Guest's Name Here>\\par\\fs24 Table <Table#>, seat <Seat#>\\par "
                                                     "<Menu Selection>\\par}")});
        // The match on GroupID ties each guest to the row of their own household. Without it a
        // guest would be joined to every household of the party and get that many cards.
        db.execute("INSERT INTO StationeryText (StationeryID, PartyGroupID, GuestID, Label, Print) "
                   "SELECT ?, PartyDetails.PartyGroupID, Invitees.GuestID, GuestNames.GFName || ' ' || GuestNames.GLName, 1 "
                   "FROM Invitees JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                   "JOIN PartyDetails ON PartyDetails.PartyID = Invitees.PartyID AND PartyDetails.GroupID = GuestNames.GroupID "
                   "WHERE Invitees.PartyID = ?",
                   {placeCards, gala});
    }
    static SheetsDatabase& instance()
    {
        // Built on the first call, which both benchmarks make before their loops, so generating
        // the data is not timed.
        static SheetsDatabase db;
        return db;
    }
};

void countOutput(benchmark::State& state, const IReportDocument& doc, const QString& pdf)
{
    state.counters["pages"] = doc.pageCount();
    state.counters["pdf_bytes"] = double(QFileInfo(pdf).size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so 204800 shows as 200 MiB. It is the peak of the whole
    // process so far and never falls: a small run after a large one still shows the large one's
    // peak.
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

// Stock 1 (3 x 10 Letter) from the marked rows through the plugin's document to a PDF file.
void BM_LabelsToPdf(benchmark::State& state)
{
    SheetsDatabase& db = SheetsDatabase::instance();
    QTemporaryDir out;
    const QString pdf = out.filePath("labels.pdf");
    for (auto _ : state) {
        auto doc = Report().GetNewReport("rptLabels");
        // Sizes are in 1/1440 inch, so 12240 x 15840 is 8.5 x 11 in. Across, 270 + 2 x 3960 + 3780
        // = 11970 fits in 12240; down, 720 + 10 x 1440 = 15120 fits in 15840. With 30 labels to a
        // sheet, 1,000 labels need 34 sheets.
        const QVariantMap members{{"Envelopes", false}, {"StartRow", 1}, {"StartCol", 1},
                                  {"PaperSetupID", db.setups.at(int(state.range(0)))}, {"ConnectionString", db.file},
                                  {"PaperWidth", 12240}, {"PaperHeight", 15840}, {"TMargin", 720}, {"LMargin", 270},
                                  {"NumberAcross", 3}, {"LabelWidth", 3780}, {"LabelHeight", 1440}, {"HPitch", 3960},
                                  {"VPitch", 1440}, {"LAlignment", 0}, {"FontName", "Liberation Sans"}, {"FontBold", false},
                                  {"FontItalic", false}, {"FontSize", 10}, {"FontColor", 0}};
        // The map is walked in key order, not in the order written above, so ConnectionString is
        // set before Envelopes.
        for (auto it = members.cbegin(); it != members.cend(); ++it) doc->setMember(it.key(), it.value());
        doc->Run();
        doc->exportTo(ExportFormat::Pdf, ExportTarget{pdf, {}, {}, false});
        countOutput(state, *doc, pdf);
    }
}
BENCHMARK(BM_LabelsToPdf)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// 300 place cards of the gala, merged, on stock 2 (2 x 2 cards) to a PDF file.
void BM_PlaceCardsToPdf(benchmark::State& state)
{
    SheetsDatabase& db = SheetsDatabase::instance();
    QTemporaryDir out;
    const QString pdf = out.filePath("cards.pdf");
    // The connection takes the folder, while the report's ConnectionString takes the file itself.
    // The card text is read once, outside the timed loop.
    CDBConnection read(QFileInfo(db.file).absolutePath());
    const QString text = read.scalar("SELECT Document FROM StationerySetup WHERE StationeryID = ?", {db.placeCards}).toString();
    for (auto _ : state) {
        auto doc = Report().GetNewReport("Stationery");
        // The pitch equals the card size, so cards touch. Across, 1080 + 2 x 5040 = 11160 leaves
        // 1080 on the right; down, 2160 + 2 x 5760 = 13680 leaves 2160 at the foot. At four to a
        // sheet, 300 cards fill 75 sheets.
        const QVariantMap members{{"StationeryID", db.placeCards}, {"ConnectionString", db.file}, {"Text", text},
                                  {"MultiplePerPage", true}, {"PaperWidth", 12240}, {"PaperHeight", 15840},
                                  {"TopMargin", 2160}, {"LeftMargin", 1080}, {"NumberAcross", 2}, {"NumberDown", 2},
                                  {"LabelWidth", 5040}, {"LabelHeight", 5760}, {"HPitch", 5040}, {"VPitch", 5760}};
        for (auto it = members.cbegin(); it != members.cend(); ++it) doc->setMember(it.key(), it.value());
        doc->Run();
        doc->exportTo(ExportFormat::Pdf, ExportTarget{pdf, {}, {}, false});
        countOutput(state, *doc, pdf);
    }
}
BENCHMARK(BM_PlaceCardsToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
