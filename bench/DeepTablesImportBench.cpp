#include "DocumentFiles.h"
#include "ImportedFile.h"

#include <benchmark/benchmark.h>

using namespace tavrin;

namespace {

// The worst files under the import's bounds: tables nested 3 to 6 deep with as many cells as
// the bound lets in, and one word as long as the bound lets in made of thousands of font runs,
// each imported and laid out on pages as the designer does it. Each must come in, or be
// refused, within a few seconds.

constexpr int kColumns = 2;

// Cells a row of the outer table holds, at every depth: two, each holding a table of two, ...
int cellsPerRow(int depth)
{
    int cells = 0;
    for (int d = 1, across = kColumns; d <= depth; ++d, across *= kColumns)
        cells += across;
    return cells;
}

int rowsAtTheBound(int depth) { return DocumentFiles::kMaxRtfCells / cellsPerRow(depth); }

QByteArray rtfCellx(int columns)
{
    QByteArray row = "\\trowd\\trgaph55";
    for (int c = 1; c <= columns; ++c)
        row += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" + QByteArray::number(c * 900);
    return row;
}

// A cell at `depth` of tables nested `deepest` deep, as Word writes nested tables.
QByteArray rtfCell(int depth, int deepest, int n)
{
    const QByteArray itap = "\\pard\\intbl\\itap" + QByteArray::number(depth) + ' ';
    const QByteArray end = depth == 1 ? "\\cell " : "\\nestcell ";
    if (depth == deepest)
        return itap + "Guest " + QByteArray::number(n) + end;
    QByteArray inner;
    for (int c = 0; c < kColumns; ++c)
        inner += rtfCell(depth + 1, deepest, n);
    inner += "{\\*\\nesttableprops" + rtfCellx(kColumns) + "\\nestrow}{\\nonesttables\\par}";
    return inner + itap + end;
}

QByteArray rtfNested(int deepest)
{
    QByteArray body;
    for (int r = 0, rows = rowsAtTheBound(deepest); r < rows; ++r) {
        body += rtfCellx(kColumns);
        for (int c = 0; c < kColumns; ++c)
            body += rtfCell(1, deepest, r + 1);
        body += "\\row\n";
    }
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\paperw12240\\paperh15840\n" + body + "\\pard\\par}";
}

QByteArray htmlCell(int depth, int deepest, int n)
{
    if (depth == deepest)
        return "<td>Guest " + QByteArray::number(n) + "</td>";
    QByteArray inner = "<td><table border=\"1\"><tr>";
    for (int c = 0; c < kColumns; ++c)
        inner += htmlCell(depth + 1, deepest, n);
    return inner + "</tr></table></td>";
}

QByteArray htmlNested(int deepest)
{
    QByteArray body = "<html><body><table border=\"1\">";
    for (int r = 0, rows = rowsAtTheBound(deepest); r < rows; ++r) {
        body += "<tr>";
        for (int c = 0; c < kColumns; ++c)
            body += htmlCell(1, deepest, r + 1);
        body += "</tr>\n";
    }
    return body + "</table></body></html>";
}

// 5,000 runs of nine letters, each in another font and size: one word of 45,000 characters.
// `fonts` fonts are named, the first two in the header's font table and the rest, when more,
// in a second font table in the body.
QByteArray rtfWordOfRuns(int fonts)
{
    QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}{\\f1 Liberation Sans;}}\n";
    QByteArray body = "\\pard ";
    if (fonts > 2) {
        body += "{\\fonttbl";
        for (int f = 2; f < fonts; ++f)
            body += "{\\f" + QByteArray::number(f) + " Font" + QByteArray::number(f) + ";}";
        body += "}";
    }
    for (int r = 0; r < 5000; ++r)
        body += "{\\f" + QByteArray::number(r % fonts) + "\\fs" + QByteArray::number(20 + 2 * (r % 5)) + " Tischkart}";
    return head + body + "\\par}";
}

QByteArray htmlWordOfRuns()
{
    QByteArray body = "<html><body><p>";
    for (int r = 0; r < 5000; ++r)
        body += "<span style=\"font-family: Font" + QByteArray::number(r % 40) + "; font-size: " +
                QByteArray::number(10 + r % 5) + "pt\">Tischkart</span>";
    return body + "</p></body></html>";
}

void importRtfNested(benchmark::State& state)
{
    bench::importBytes(state, rtfNested(int(state.range(0))), QStringLiteral("deep.rtf"), FileFormat::Rtf);
}

void importHtmlNested(benchmark::State& state)
{
    bench::importBytes(state, htmlNested(int(state.range(0))), QStringLiteral("deep.html"), FileFormat::Html);
}

void importRtfWordOfRuns(benchmark::State& state)
{
    bench::importBytes(state, rtfWordOfRuns(int(state.range(0))), QStringLiteral("runs.rtf"), FileFormat::Rtf);
}

void importHtmlWordOfRuns(benchmark::State& state)
{
    bench::importBytes(state, htmlWordOfRuns(), QStringLiteral("runs.html"), FileFormat::Html);
}

} // namespace

BENCHMARK(importRtfNested)->DenseRange(3, 6)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(importHtmlNested)->DenseRange(3, 6)->Unit(benchmark::kMillisecond)->Iterations(1);
// Two fonts of the header's table; forty, 38 of them in a second table in the body.
BENCHMARK(importRtfWordOfRuns)->Arg(2)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(importHtmlWordOfRuns)->Unit(benchmark::kMillisecond)->Iterations(1);
