#include "DocumentFiles.h"
#include "ImportedFile.h"
#include "RichDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tavrin;

namespace {

// Text files imported whole, as the designer imports them and lays them out on pages: letters
// that must come in, the largest files the bounds let in, and what those bounds spare the user
// (the same text laid out without them).

QByteArray words(qint64 size)
{
    QByteArray text = QByteArray("We are delighted to invite you to the celebration, with dinner and dancing. ")
                          .repeated(size / 77 + 1);
    text.truncate(size);
    return text;
}
QByteArray shortLines(qint64 size)
{
    QByteArray text = QByteArray("Dear guest, see you at the party\n").repeated(size / 33 + 1);
    text.truncate(size);
    return text;
}
QByteArray run(qint64 size) { return QByteArray(size, 'Q'); }

QByteArray paragraphOfWords() { return words(15000); }
QByteArray shortLines1500KB() { return shortLines(1500 * 1000); }
QByteArray shortLinesAtTheBound() { return shortLines(DocumentFiles::kMaxTextBytes); }
QByteArray runAtTheBound() { return "Dear guest " + run(DocumentFiles::kMaxTextRun); }
QByteArray runOf300KB() { return run(300 * 1024); }

void importText(benchmark::State& state, QByteArray (*file)())
{
    bench::importFile(state, file, QStringLiteral("file.txt"), FileFormat::Text);
}

// What a refused file would cost: its text laid out on pages with no bound at all.
void layOutUnbounded(benchmark::State& state, QByteArray (*file)())
{
    const QString text = QString::fromLatin1(file());
    for (auto _ : state) {
        auto doc = RichDocument::create();
        RichDocument::prepare(*doc);
        doc->setPlainText(text);
        benchmark::DoNotOptimize(doc->pageCount());
    }
}

QByteArray runFourTimesTheBound() { return run(4 * DocumentFiles::kMaxTextRun); }
QByteArray shortLinesFourTimesTheBound() { return shortLines(4 * DocumentFiles::kMaxTextBytes); }

} // namespace

BENCHMARK_CAPTURE(importText, ParagraphOfWords15000, paragraphOfWords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(importText, ShortLines1500KB, shortLines1500KB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(importText, ShortLinesAtTheBound, shortLinesAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(importText, RunAtTheBound, runAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(importText, Run300KB, runOf300KB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(layOutUnbounded, RunFourTimesTheBound, runFourTimesTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(layOutUnbounded, ShortLinesFourTimesTheBound, shortLinesFourTimesTheBound)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
