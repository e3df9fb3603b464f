#include "DocumentFiles.h"
#include "ImportedFile.h"

#include <benchmark/benchmark.h>

using namespace tavrin;

namespace {

// The worst files under the import's bounds: tables nested 3 to 6 deep with as many cells as
// the bound lets in, weighed by their depth, and one word as heavy as the bound lets in made of
// thousands of font runs, each imported and laid out on pages as the designer does it. Each
// must come in, or be refused, within a few seconds.

constexpr int kColumns = 2;

// What the cells of a row of the outer table weigh, at every depth: two, each holding a table
// of two, ...
qint64 weightPerRow(int depth)
{
    qint64 weight = 0;
    for (int d = 1, across = kColumns; d <= depth; ++d, across *= kColumns)
        weight += across * DocumentFiles::cellWeight(d);
    return weight;
}

int rowsAtTheBound(int depth) { return int(DocumentFiles::kMaxRtfCells / weightPerRow(depth)); }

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

// `runs` runs of `letters` letters, each in another font and size: one word. `fonts` fonts are
// named, the first two in the header's font table and the rest, when more, in a second font
// table in the body.
QByteArray rtfWordOfRuns(int fonts, int runs, int letters)
{
    QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}{\\f1 Liberation Sans;}}\n";
    QByteArray body = "\\pard ";
    if (fonts > 2) {
        body += "{\\fonttbl";
        for (int f = 2; f < fonts; ++f)
            body += "{\\f" + QByteArray::number(f) + " Font" + QByteArray::number(f) + ";}";
        body += "}";
    }
    const QByteArray run = QByteArray("Tischkarte").repeated(letters / 10 + 1).left(letters);
    for (int r = 0; r < runs; ++r)
        body += "{\\f" + QByteArray::number(r % fonts) + "\\fs" + QByteArray::number(20 + 2 * (r % 5)) + ' ' + run + '}';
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

// The longest word of `runs` runs the bound lets in.
int lettersAtTheBound(int runs)
{
    return int(DocumentFiles::kMaxTextRun - DocumentFiles::wordWeight(0, runs)) / runs;
}

void importRtfWordOfRuns(benchmark::State& state)
{
    const int runs = int(state.range(1));
    const int letters = state.range(2) > 0 ? int(state.range(2)) : lettersAtTheBound(runs);
    bench::importBytes(state, rtfWordOfRuns(int(state.range(0)), runs, letters), QStringLiteral("runs.rtf"), FileFormat::Rtf);
}

void importHtmlWordOfRuns(benchmark::State& state)
{
    bench::importBytes(state, htmlWordOfRuns(), QStringLiteral("runs.html"), FileFormat::Html);
}

} // namespace

BENCHMARK(importRtfNested)->DenseRange(3, 6)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(importHtmlNested)->DenseRange(3, 6)->Unit(benchmark::kMillisecond)->Iterations(1);
// Two fonts of the header's table; forty, 38 of them in a second table in the body. At the
// bound: 1,000 to 4,000 runs as long as it lets in (the heaviest near 2,000 of 15 letters); past
// it, 5,000 runs of nine letters, a word of 45,000 characters.
BENCHMARK(importRtfWordOfRuns)
    ->ArgsProduct({{2, 40}, {1000, 2000, 3000, 4000}, {0}})
    ->Args({2, 5000, 9})
    ->Args({40, 5000, 9})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(importHtmlWordOfRuns)->Unit(benchmark::kMillisecond)->Iterations(1);
