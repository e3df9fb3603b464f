#include "CDBConnection.h"
#include "GeneratedFolder.h"
#include "ReportClass.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVariantMap>
#include <benchmark/benchmark.h>

using namespace tavrin;
using namespace tavrin::reports;

namespace {

QString generatedFile() { return bench::generatedFolder(5000) + QLatin1Char('/') + QLatin1String(CDBConnection::kDatabaseFileName); }

// A report by name with the members its caller sets, run and written as PDF.
void reportToPdf(benchmark::State& state, const char* name, const QVariantMap& members)
{
    const QString file = generatedFile();
    QTemporaryDir out;
    for (auto _ : state) {
        Report library;
        auto doc = library.GetNewReport(QString::fromLatin1(name));
        doc->setMember("TimeFormat", "h:mm AP");
        doc->setMember("DateFormat", "MM/dd/yyyy");
        doc->setMember("ConnectionString", file);
        doc->setMember("SQLOrderBy", QString());
        doc->setMember("ReportName", QString::fromLatin1(name));
        doc->setMember("Criteria", QString());
        for (auto it = members.cbegin(); it != members.cend(); ++it) doc->setMember(it.key(), it.value());
        QElapsedTimer laidOut;
        laidOut.start();
        doc->Run();
        state.counters["run_ms"] = double(laidOut.elapsed());   // the rest is writing the PDF
        doc->exportTo(ExportFormat::Pdf, ExportTarget{out.filePath("report.pdf"), {}, {}, false});
        state.counters["pages"] = doc->pageCount();
    }
}

// Every vendor quote of every party of the 5,000-household database.
void BM_VendorEstimatesOfAllPartiesToPdf(benchmark::State& state)
{
    reportToPdf(state, "Party Vendors - Estimates", {{"SQLWhere", QString()}});
}
BENCHMARK(BM_VendorEstimatesOfAllPartiesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The card tracker's print of the generated occasion: about 3,000 of the 5,000 households.
void BM_CardManagerOf3000HouseholdsToPdf(benchmark::State& state)
{
    const qint64 occasion = CDBConnection::onFile(generatedFile(), true)
                                .scalar(QStringLiteral("SELECT PartyID FROM Parties WHERE PartyName = 'Holiday Cards'"))
                                .toLongLong();
    reportToPdf(state, "Card Manager", {{"PartyID", occasion}, {"SQLWhere", QStringLiteral("Where PartyID = %1").arg(occasion)}});
}
BENCHMARK(BM_CardManagerOf3000HouseholdsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
