/*
 * Measures three guest reports rendered to PDF over one generated database. The database is built
 * once and shared, and the id of its large party is looked up by name, then put into the condition
 * of the reports limited to that party. The condition travels as the SQLWhere parameter to the
 * shared rendering helper.
 */
#include "CDBConnection.h"
#include "DatabaseGenerator.h"
#include "ReportToPdf.h"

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
        // The temporary connection closes at the end of this statement, before a report opens the
        // file.
        gala = CDBConnection(dir.path()).scalar("SELECT PartyID FROM Parties WHERE PartyName = 'Grand Gala'").toLongLong();
    }
    static BigDatabase& instance()
    {
        static BigDatabase db;
        return db;
    }
};

// A report by name over the big database, its condition naming the gala's party as %1.
void reportToPdf(benchmark::State& state, const char* name, const QString& where)
{
    const BigDatabase& db = BigDatabase::instance();
    // Replaces in a copy, leaving the caller's text alone: with id 12 it ends in "PartyID = 12".
    // An empty condition stays empty, so the report is not narrowed.
    bench::reportToPdf(state, name, db.file, {{"SQLWhere", QString(where).replace("%1", QString::number(db.gala))}});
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
