/*
 * Times how long RTF text takes to read, lay out and paint when it is built from one short piece
 * repeated thousands of times. The builder functions assemble the bytes before the timed loop
 * starts, so a pass measures the work of RtfReader, and of PageRenderer where pages are asked for,
 * on a new RichDocument. Three shapes share one read-only benchmark body that takes the builder as
 * a function pointer; the table and the merge have bodies of their own because they also lay the
 * document out.
 */
#include "PageRenderer.h"
#include "RichDocument.h"
#include "RtfReader.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace tavrin;

namespace {

QByteArray repeated(const char* head, const char* piece, int times, const char* tail)
{
    QByteArray rtf(head);
    const QByteArray one(piece);
    // Reserving the full length up front keeps the appends from moving the buffer as it grows; the
    // 16 spare bytes cover the tails used here, the longest being 10 characters.
    rtf.reserve(rtf.size() + one.size() * times + 16);
    for (int i = 0; i < times; ++i)
        rtf += one;
    return rtf + tail;
}

// The shapes that once read in quadratic time.
const QByteArray& cellsOutsideATable()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later runs reuse it. The size is 7 + 32000 * 7 + 1 = 224,008 bytes.
    static const QByteArray rtf = repeated("{\\rtf1 ", "x\\cell ", 32000, "}");
    return rtf;
}
const QByteArray& cellsInAFooter()
{
    // The tail needs two braces, one to close the footer group and one to close the document.
    static const QByteArray rtf = repeated("{\\rtf1 {\\footer ", "x\\cell ", 2800, "}}");
    return rtf;
}
const QByteArray& headerGroups()
{
    static const QByteArray rtf = repeated("{\\rtf1 ", "{\\header h}", 100000, "}");
    return rtf;
}

void readShape(benchmark::State& state, const QByteArray& (*shape)())
{
    // The shape is fetched before the loop, so building its static text does not count towards the
    // reading time.
    const QByteArray& rtf = shape();
    for (auto _ : state) {
        auto doc = RichDocument::create();
        RtfReader::read(rtf, *doc);
        // Using a result of the read keeps the optimiser from dropping the work.
        benchmark::DoNotOptimize(doc->characterCount());
    }
    state.counters["bytes"] = double(rtf.size());
}

// A table of state.range(0) rows, read and then laid out.
void BM_RichTextReadTable(benchmark::State& state)
{
    const QByteArray rtf = repeated("{\\rtf1 ", "\\trowd\\cellx2000\\cellx4000\\intbl a\\cell b\\cell\\row ",
                                    int(state.range(0)), "\\pard end}");
    // Creating and destroying the document is part of the measured time. The row counts double
    // from 2000 to 4000 to 8000, so time that more than doubles between steps shows growth faster
    // than linear.
    for (auto _ : state) {
        auto doc = RichDocument::create();
        RtfReader::read(rtf, *doc);
        benchmark::DoNotOptimize(PageRenderer::pageCount(*doc));
    }
}

// A merge of 5,000 households: a letter of a few paragraphs per household, each copy on a
// page of its own, as the stationery merge writes it and reads it back.
QByteArray mergeDocument(int copies)
{
    QByteArray letter("\\pard\\plain\\f0\\fs24 Dear {\\field{\\*\\fldinst MERGEFIELD \"<Guest's Name Here>\"}"
                      "{\\fldrslt Household}},\\par\\par We are delighted to invite you to the celebration, "
                      "with dinner, music and dancing until late.\\par Please let us know by the end of the month.\\par\\par "
                      "With love,\\par The Family\\page\n");
    // Font table, paper size and margins stand once in the head, while each copy starts with
    // \pard\plain to reset what the copy before it set.
    return repeated("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\n",
                    letter.constData(), copies, "}");
}

void BM_RichTextMerge5000Pages(benchmark::State& state)
{
    const QByteArray rtf = mergeDocument(5000);
    int pages = 0;
    for (auto _ : state) {
        auto doc = RichDocument::create();
        RtfReader::read(rtf, *doc);
        pages = PageRenderer::pageCount(*doc);
        // 850 x 1100 pixels is the 12240 x 15840 twip paper at 100 pixels to the inch. The image
        // is declared before the painter so that the painter is destroyed first, while its device
        // still exists.
        QImage image(850, 1100, QImage::Format_RGB32);
        QPainter painter(&image);
        PageRenderer::renderPage(painter, *doc, pages - 1, 100);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(rtf.size());
}

} // namespace

BENCHMARK_CAPTURE(readShape, CellsOutsideATable32000, cellsOutsideATable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readShape, CellsInAFooter2800, cellsInAFooter)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readShape, HeaderGroups100000, headerGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichTextReadTable)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
// One fixed pass, instead of letting the library choose a count for a run this long.
BENCHMARK(BM_RichTextMerge5000Pages)->Unit(benchmark::kMillisecond)->Iterations(1);
