/*
 * Times RTF imports at the limits set by DocumentFiles and, for comparison, the cost of larger
 * files read without them. Small generators produce paragraphs, one long word, a table or a
 * picture of a requested size, and thin wrappers fix that size to a limit or a multiple of it.
 * importRtf sends the bytes through the import path, while layOutRtfUnbounded hands them directly
 * to RtfReader and then asks for the page count.
 */
#include "DocumentFiles.h"
#include "ImportedFile.h"
#include "RichDocument.h"
#include "RtfReader.h"

#include <benchmark/benchmark.h>

using namespace tavrin;

namespace {

// RTF files imported whole, as the designer imports them and lays them out on pages: the
// largest files the bounds let in, and what the bounds spare the user (the same files read and
// laid out without them).

QByteArray rtf(const QByteArray& body) { return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + body + '}'; }

// The size counts text, not file bytes: a line has 75 characters plus its paragraph end, hence 76,
// but takes 80 bytes with its \par and newline. Asking for 760 gives 10 lines and 800 bytes of
// body. The division rounds down, so the text never exceeds the request.
QByteArray paragraphs(qint64 characters)
{
    const QByteArray line = "We are delighted to invite you to the celebration, with dinner and dancing.\\par\n";
    return rtf(line.repeated(characters / 76));
}
// The space after "guest" ends the words before it, so the unbroken run is exactly as long as
// requested.
QByteArray word(qint64 characters) { return rtf("Dear guest " + QByteArray(characters, 'Q') + "\\par"); }
// Builds rows of ten cells and rounds down, so 4005 cells would give 400 rows.
QByteArray table(int cells)
{
    QByteArray row = "\\trowd";
    // Counts from 1 because \cellx gives a cell's right edge: 900 for the first, 9000 for the
    // tenth.
    for (int c = 1; c <= 10; ++c)
        row += "\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\cellx" + QByteArray::number(c * 900);
    row += "\\intbl" + QByteArray("cell\\cell ").repeated(10) + "\\row\n";
    return rtf(row.repeated(cells / 10));
}
// RTF holds picture data as hex digits, two to a byte, so the size counts digits in the file and
// the picture has half as many bytes. They are all 0xAA, which is no readable PNG.
QByteArray picture(qint64 bytes) { return rtf("Dear guest{\\pict\\pngblip " + QByteArray(bytes, 'a') + "}\\par"); }

QByteArray textAtTheBound() { return paragraphs(DocumentFiles::kMaxTextBytes - 100); }
QByteArray wordAtTheBound() { return word(DocumentFiles::kMaxTextRun); }
QByteArray cellsAtTheBound() { return table(DocumentFiles::kMaxRtfCells); }
// The markup around the digits takes 70 bytes, so taking off 100 leaves the file 30 bytes below
// the limit.
QByteArray pictureAtTheBound() { return picture(DocumentFiles::kMaxRtfBytes - 100); }
QByteArray textFourTimesTheBound() { return paragraphs(4 * DocumentFiles::kMaxTextBytes); }
QByteArray word400000() { return word(400000); }
QByteArray cellsFourTimesTheBound() { return table(4 * DocumentFiles::kMaxRtfCells); }

void importRtf(benchmark::State& state, QByteArray (*file)())
{
    bench::importFile(state, file, QStringLiteral("file.rtf"), FileFormat::Rtf);
}

// What a refused file would cost: read and laid out on pages with no bound at all.
void layOutRtfUnbounded(benchmark::State& state, QByteArray (*file)())
{
    // Built before the loop so that generating the file is not measured.
    const QByteArray bytes = file();
    for (auto _ : state) {
        auto doc = RichDocument::create();
        RtfReader::read(bytes, *doc);
        benchmark::DoNotOptimize(doc->pageCount());
    }
}

} // namespace

BENCHMARK_CAPTURE(importRtf, TextAtTheBound, textAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(importRtf, WordAtTheBound, wordAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(importRtf, CellsAtTheBound, cellsAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(importRtf, PictureAtTheBound, pictureAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(importRtf, TextFourTimesTheBound, textFourTimesTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);
// The same text as in the run above, so the two times show the import path against reading and
// laying out without limits.
BENCHMARK_CAPTURE(layOutRtfUnbounded, TextFourTimesTheBound, textFourTimesTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(layOutRtfUnbounded, Word400000, word400000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(layOutRtfUnbounded, CellsFourTimesTheBound, cellsFourTimesTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);
