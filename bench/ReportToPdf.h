#pragma once
#include "ReportClass.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVariantMap>
#include <benchmark/benchmark.h>

namespace tavrin::bench {

// A report by name on the database `file`, with the members the report screen sets and
// `members` over them, run and written as PDF; counts the layout time and the pages.
inline void reportToPdf(benchmark::State& state, const char* name, const QString& file, const QVariantMap& members)
{
    QTemporaryDir out;
    for (auto _ : state) {
        reports::Report library;
        auto doc = library.GetNewReport(QString::fromLatin1(name));
        doc->setMember("TimeFormat", "h:mm AP");
        doc->setMember("DateFormat", "MM/dd/yyyy");
        doc->setMember("ConnectionString", file);
        doc->setMember("SQLWhere", QString());
        doc->setMember("SQLOrderBy", QString());
        doc->setMember("ReportName", QString::fromLatin1(name));
        doc->setMember("Criteria", QString());
        for (auto it = members.cbegin(); it != members.cend(); ++it) doc->setMember(it.key(), it.value());
        QElapsedTimer laidOut;
        laidOut.start();
        doc->Run();
        state.counters["run_ms"] = double(laidOut.elapsed());   // the rest is writing the PDF
        doc->exportTo(reports::ExportFormat::Pdf, reports::ExportTarget{out.filePath("report.pdf"), {}, {}, false});
        state.counters["pages"] = doc->pageCount();
    }
}

} // namespace tavrin::bench
