#include "CDBConnection.h"
#include "DatabaseGenerator.h"
#include "ReportClass.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tavrin;
using namespace tavrin::reports;

namespace {

// 5,000 households with one more party of 300 invited guests ("Grand Gala"), made once.
struct BigDatabase {
    QTemporaryDir dir;
    QString file;
    qint64 gala = 0;
    BigDatabase()
    {
        test::GeneratorOptions options;
        options.bigParty = true;
        file = test::generateDatabase(dir.path(), 5000, 2026, options).file;
        gala = CDBConnection(dir.path()).scalar("SELECT PartyID FROM Parties WHERE PartyName = 'Grand Gala'").toLongLong();
    }
    static BigDatabase& instance()
    {
        static BigDatabase db;
        return db;
    }
};

// A report by name with the members the report screen sets, run and written as PDF.
void reportToPdf(benchmark::State& state, const char* name, const QString& where)
{
    BigDatabase& db = BigDatabase::instance();
    QTemporaryDir out;
    for (auto _ : state) {
        Report library;
        auto doc = library.GetNewReport(QString::fromLatin1(name));
        doc->setMember("TimeFormat", "h:mm AP");
        doc->setMember("DateFormat", "MM/dd/yyyy");
        doc->setMember("ConnectionString", db.file);
        doc->setMember("SQLWhere", QString(where).replace("%1", QString::number(db.gala)));
        doc->setMember("SQLOrderBy", QString());
        doc->setMember("ReportName", QString::fromLatin1(name));
        doc->setMember("Criteria", QString());
        QElapsedTimer laidOut;
        laidOut.start();
        doc->Run();
        state.counters["run_ms"] = double(laidOut.elapsed());   // the rest is writing the PDF
        doc->exportTo(ExportFormat::Pdf, ExportTarget{out.filePath("report.pdf"), {}, {}, false});
        state.counters["pages"] = doc->pageCount();
    }
}

void BM_RsvpsDetailedOf300GuestsToPdf(benchmark::State& state)
{
    reportToPdf(state, "RSVPs - Detailed", " Where Parties.PartyID = %1 ");
}
BENCHMARK(BM_RsvpsDetailedOf300GuestsToPdf)->Unit(benchmark::kMillisecond);

void BM_GuestListWithNotesOf300GuestsToPdf(benchmark::State& state)
{
    reportToPdf(state, "Guest List - with notes", " Where Parties.PartyID = %1 ");
}
BENCHMARK(BM_GuestListWithNotesOf300GuestsToPdf)->Unit(benchmark::kMillisecond);

void BM_FamilyAndFriendsOf5000HouseholdsToPdf(benchmark::State& state)
{
    reportToPdf(state, "Family And Friends", QString());
}
BENCHMARK(BM_FamilyAndFriendsOf5000HouseholdsToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
