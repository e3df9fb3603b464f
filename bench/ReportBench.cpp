/*
 * Times a grouped guest list report, first laid out alone and then laid out and written as PDF.
 * Both benchmarks build the report anew in each pass, so filling the rows and sections is part of
 * the time. The data and sections go in first, then Run produces the pages, which the second
 * benchmark hands to exportPdf.
 */
#include "ActiveReport.h"
#include "ReportExports.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tavrin::reports;

namespace {

// 2,000 detail rows in groups of 50 with page header and footer ("page n of m"): about 45 pages.
std::unique_ptr<ActiveReport> guestListReport()
{
    auto r = std::make_unique<ActiveReport>();
    RowSet rows({"PartyName", "GuestName", "Amount"});
    // Integer division keeps each party's rows together: rows 0 to 49 are Party 0 and rows 1950 to
    // 1999 are Party 39, giving 40 groups.
    for (int i = 0; i < 2000; ++i)
        rows.append({QStringLiteral("Party %1").arg(i / 50), QStringLiteral("Guest number %1").arg(i), 12.5 + i});
    r->setRows(rows);
    Section& header = r->addSection(SectionKind::PageHeader, "PageHeader");
    header.Height = 600;
    header.add<Label>("lblReportName").Caption = "Guest List";
    Section& footer = r->addSection(SectionKind::PageFooter, "PageFooter");
    footer.Height = 400;
    footer.add<Field>("txtPage").Summary = SummaryType::PageNumber;
    // The total is not known until the last page has been laid out, unlike the page number beside
    // it.
    Field& count = footer.add<Field>("txtPages");
    count.Summary = SummaryType::PageCount;
    count.Left = 1000;
    Section& group = r->addGroup("ghParty", "gfParty", "PartyName");
    group.Height = 300;
    group.add<Field>("txtParty").DataField = "PartyName";
    // The footer was made by addGroup, which returns one section, so this one is fetched by name.
    // The amounts of Party 0 run from 12.5 to 61.5 and add up to 1850.
    Field& subtotal = r->sectionNamed("gfParty").add<Field>("txtSubtotal");
    subtotal.DataField = "Amount";
    subtotal.Summary = SummaryType::SubTotal;
    subtotal.OutputFormat = "Currency";
    r->sectionNamed("gfParty").Height = 300;
    r->Detail().Height = 270;
    Field& name = r->Detail().add<Field>("txtName");
    name.DataField = "GuestName";
    name.Width = 4000;
    name.CanGrow = true;
    Field& amount = r->Detail().add<Field>("txtAmount");
    amount.DataField = "Amount";
    amount.OutputFormat = "Currency";
    amount.Left = 5000;
    return r;
}

void BM_ReportLayout2000Rows(benchmark::State& state)
{
    for (auto _ : state) {
        auto r = guestListReport();
        r->Run();
        benchmark::DoNotOptimize(r->pages().size());
    }
}
BENCHMARK(BM_ReportLayout2000Rows)->Unit(benchmark::kMillisecond);

void BM_ReportLayoutAndPdf2000Rows(benchmark::State& state)
{
    // One folder serves all passes, which write to the same file name; it is removed with its
    // contents when the benchmark returns.
    QTemporaryDir dir;
    for (auto _ : state) {
        auto r = guestListReport();
        r->Run();
        exportPdf(r->pages(), dir.filePath("bench.pdf"));
        // Set inside the loop because the report is gone after each pass; the value of the last
        // pass stands.
        state.counters["pages"] = double(r->pages().size());
    }
}
BENCHMARK(BM_ReportLayoutAndPdf2000Rows)->Unit(benchmark::kMillisecond);

} // namespace
