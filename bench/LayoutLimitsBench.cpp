#include "DocumentFiles.h"
#include "ImportedFile.h"
#include "RichDocument.h"
#include "RtfReader.h"

#include <benchmark/benchmark.h>

using namespace tavrin;

namespace layout_limits {

// What sets the bounds of what a file may hold: RTF of each kind that is slow to lay out,
// read and laid out on pages with no bound at all, at growing sizes. The bounds in
// DocumentFiles are where each kind takes a second or two here on a busy machine; the files
// users have (a guest list of 1,000 rows, a Japanese paragraph, a long link) come in far below
// them. Links and Japanese text break at their slashes and between characters: neither is one
// word, and neither grows slow as one word does.

QByteArray rtf(const QByteArray& body) { return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}" + body + '}'; }

// A guest list: rows of six cells, ruled, each with a name or a number.
QByteArray guestRows(int cells)
{
    QByteArray row = "\\trowd\\trgaph108";
    for (int c = 1; c <= 6; ++c)
        row += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx" + QByteArray::number(c * 1600);
    row += "\\pard\\intbl Ann Archer\\cell 12 Elm Street\\cell Leeds\\cell LS1 4AB\\cell 2\\cell yes\\cell\\row\n";
    return rtf(row.repeated(cells / 6));
}
QByteArray emptyParagraphs(int count) { return rtf(QByteArray("\\par\n").repeated(count) + "Dear guest\\par"); }
// A word without a place to break it.
QByteArray word(int characters) { return rtf("Dear guest " + QByteArray(characters, 'Q') + "\\par"); }
// A link written out: slashes, and words between them of up to twelve letters.
QByteArray link(int characters)
{
    return rtf("See https://example.org/" + QByteArray("invitations/").repeated(characters / 12) + "\\par");
}
// A Japanese paragraph: no blanks at all, a line may break between any two characters.
QByteArray japanese(int characters)
{
    return rtf("\\uc0 " + QByteArray("\\u25259\\u38706\\u23476\\u12398\\u12372\\u26696\\u20869\\u12290").repeated(characters / 8) + "\\par");
}

void layOut(benchmark::State& state, QByteArray (*file)(int))
{
    const QByteArray bytes = file(int(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        auto doc = RichDocument::create();
        RtfReader::read(bytes, *doc);
        RichDocument::dropLeadingPageBreak(*doc);
        pages = doc->pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}

// The files of the kinds users have, and small ones slow to lay out, imported as the designer
// imports them: each comes in, or is refused as soon as reading passes a bound.
QByteArray guestList1000Rows() { return guestRows(6000); }
QByteArray photo25MB()
{
    const QByteArray line = QByteArray("89abcdef").repeated(16) + '\n';
    return rtf("Dear guest{\\pict\\pngblip\\picw800\\pich600\n" + line.repeated(25 * 1000 * 1000 / 129) + "}\\par");
}
QByteArray emptyParagraphs10000() { return emptyParagraphs(10000); }
QByteArray oneCellRows(qint64 bytes)
{
    const QByteArray row = "\\trowd\\cellx1000\\intbl a\\cell\\row\n";
    return rtf(row.repeated(bytes / row.size()));
}
QByteArray oneCellRows1MB() { return oneCellRows(1000 * 1000); }
QByteArray oneCellRows16MB() { return oneCellRows(16 * 1000 * 1000); }

void importRtfFile(benchmark::State& state, QByteArray (*file)())
{
    bench::importFile(state, file, QStringLiteral("file.rtf"), FileFormat::Rtf);
}

void layOutCells(benchmark::State& state) { layOut(state, guestRows); }
void layOutEmptyParagraphs(benchmark::State& state) { layOut(state, emptyParagraphs); }
void layOutWord(benchmark::State& state) { layOut(state, word); }
void layOutLink(benchmark::State& state) { layOut(state, link); }
void layOutJapanese(benchmark::State& state) { layOut(state, japanese); }

} // namespace layout_limits

using namespace layout_limits;

BENCHMARK(layOutCells)->Arg(6000)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(layOutEmptyParagraphs)->Arg(10000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(layOutWord)->Arg(10000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(layOutLink)->Arg(11000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(layOutJapanese)->Arg(12000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(importRtfFile, GuestList1000Rows, guestList1000Rows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(importRtfFile, Photo25MB, photo25MB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(importRtfFile, EmptyParagraphs10000, emptyParagraphs10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(importRtfFile, OneCellRows1MB, oneCellRows1MB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(importRtfFile, OneCellRows16MB, oneCellRows16MB)->Unit(benchmark::kMillisecond)->Iterations(1);
