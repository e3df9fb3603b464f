#pragma once
#include "DocumentFiles.h"
#include "RichDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace tavrin::bench {

// The designer's Import of `bytes`, saved as `name`, read and laid out on pages; the label says
// whether it came in or was refused.
inline void importBytes(benchmark::State& state, const QByteArray& bytes, const QString& name, FileFormat format)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.close();
    bool opened = false;
    for (auto _ : state) {
        auto doc = RichDocument::create();
        opened = DocumentFiles::load(*doc, path, format).ok;
        benchmark::DoNotOptimize(doc->pageCount());
    }
    state.SetLabel(opened ? "opened" : "refused");
}

// The same of the file `file()` makes.
inline void importFile(benchmark::State& state, QByteArray (*file)(), const QString& name, FileFormat format)
{
    importBytes(state, file(), name, format);
}

} // namespace tavrin::bench
