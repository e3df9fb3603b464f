#include "DocumentFiles.h"
#include "ImportedFile.h"
#include "HtmlImport.h"
#include "RichDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tavrin;

namespace {

QByteArray page(const QByteArray& body) { return "<html><head></head><body>" + body + "</body></html>"; }

// A letter of some pages, and files dear to read: each imported whole, as the designer imports
// it, the reader program's part included. A refused file counts as such, not as an error.
QByteArray letter()
{
    return page(QByteArray("<p>We are delighted to invite you to the <b>celebration</b>, with dinner and dancing.</p>"
                 "<table border=1><tr><td>Dinner</td><td>7 pm</td></tr></table>")
                    .repeated(100));
}
QByteArray combiningAccents() { return page("<p>cell a" + QByteArray("\xCC\x81").repeated(160000) + "</p>"); }
QByteArray listItems() { return page("<ul>" + QByteArray("<li>cell</li>").repeated(10000) + "</ul>"); }
QByteArray rules() { return page("cell" + QByteArray("<hr>").repeated(100000)); }
// Just within the bounds of what a file may hold, as RTF.
QByteArray htmlTextAtTheBound()
{
    const QByteArray paragraph = "<p>We are delighted to invite you to the party, with dinner and dancing.</p>\n";
    return page(paragraph.repeated(DocumentFiles::kMaxTextBytes / 71 - 10));
}
QByteArray htmlCellsAtTheBound()
{
    return page("<table border=1>" + ("<tr>" + QByteArray("<td>cell</td>").repeated(5) + "</tr>").repeated(DocumentFiles::kMaxRtfCells / 5) +
                "</table>");
}
// The largest file the reader is given: the letter, its markup swollen to the bound.
QByteArray atTheReadersSize()
{
    const QByteArray body = letter();
    return body + "<!--" + QByteArray(HtmlImport::kMaxFileBytes - body.size() - 7, 'x') + "-->";
}

void importHtml(benchmark::State& state, QByteArray (*file)())
{
    bench::importFile(state, file, QStringLiteral("file.html"), FileFormat::Html);
}

} // namespace

BENCHMARK_CAPTURE(importHtml, Letter, letter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(importHtml, CombiningAccents160000, combiningAccents)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(importHtml, ListItems10000, listItems)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(importHtml, Rules100000, rules)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(importHtml, TextAtTheBound, htmlTextAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(importHtml, CellsAtTheBound, htmlCellsAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(importHtml, AtTheReadersSize, atTheReadersSize)->Unit(benchmark::kMillisecond)->Iterations(3);
