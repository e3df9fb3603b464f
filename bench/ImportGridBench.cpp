/*
 * Times the loading of a tab-delimited file into the import screen's grid, for a long file and for
 * a wide one. The file is written and the screen set up before the loop, so the iterations load
 * the same file into the same screen. The row count is checked once, after the last load.
 */
#include "FrozenRowsView.h"
#include "ScriptedPrompt.h"
#include "frmImport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tavrin;

namespace {

// A tab-delimited address-book export of `lines` lines of `fields` fields, names first.
QString writeExport(const QTemporaryDir& dir, int lines, int fields)
{
    const QString path = dir.path() + QStringLiteral("/export.txt");
    // The file closes when this function returns, which flushes its buffer before the screen opens
    // the path.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray line;
    for (int i = 0; i < lines; ++i) {
        line = "Mr. and Mrs.\tJohn" + QByteArray::number(i) + "\tSmith";
        // Counting starts at 3 because the line already has three fields: 8 fields end with "field
        // 7".
        for (int f = 3; f < fields; ++f) line += "\tfield " + QByteArray::number(f);
        file.write(line + "\r\n");
    }
    return path;
}

// Load File in Grid on the shown import screen, until the grid has been laid out and painted.
void loadToGrid(benchmark::State& state, int lines, int fields)
{
    QTemporaryDir dir;
    const QString path = writeExport(dir, lines, fields);
    test::ScriptedPrompt prompt;
    setPrompt(&prompt);
    frmImport screen;
    screen.resize(1200, 800);
    screen.show();
    screen.txtFile->setText(path);
    screen.chkFirstRow->setChecked(true);
    for (auto _ : state) {
        screen.LoadFileInGrid();
        QApplication::processEvents();
        // repaint() paints at once instead of queueing, so the painting falls inside the timed
        // iteration.
        screen.vsfImport->viewport()->repaint();
    }
    if (screen.grid().dataRowCount() != lines - 1) state.SkipWithError("the file did not load whole");
    setPrompt(nullptr);
}

void BM_ImportGridLongFile(benchmark::State& state) { loadToGrid(state, int(state.range(0)), 8); }
BENCHMARK(BM_ImportGridLongFile)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportGridWideFile(benchmark::State& state) { loadToGrid(state, 5, int(state.range(0))); }
BENCHMARK(BM_ImportGridWideFile)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
