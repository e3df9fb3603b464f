#include "DocumentFiles.h"
#include "RichDocument.h"
#include "WordConverter.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

using namespace tavrin;

namespace {

// A .docx letter of some pages imported as the designer imports it (the program's event loop
// running while LibreOffice converts), beside LibreOffice converting the same file on its own
// with a kept profile: the difference is the import's own part.

QString letterDocx(const QTemporaryDir& folder)
{
    const QString html = folder.filePath(QStringLiteral("letter.html"));
    QFile out(html);
    out.open(QIODevice::WriteOnly);
    out.write("<html><body>" +
              QByteArray("<p>We are delighted to invite you to the <b>celebration</b>, with dinner and dancing.</p>"
                         "<table border=1><tr><td>Dinner</td><td>7 pm</td></tr></table>")
                  .repeated(100) +
              "</body></html>");
    out.close();
    QString error;
    return WordConverter::convert(html, QStringLiteral("docx:MS Word 2007 XML"), folder.path(), &error);
}

void importDocx(benchmark::State& state)
{
    if (WordConverter::sofficePath().isEmpty())
        return state.SkipWithError("LibreOffice is not installed");
    QTemporaryDir folder;
    const QString docx = letterDocx(folder);
    auto import = [&] {
        auto doc = RichDocument::create();
        const bool ok = DocumentFiles::load(*doc, docx, FileFormat::Word, [](WordConversion& conversion) {
                            QEventLoop loop;
                            QObject::connect(&conversion, &WordConversion::finished, &loop, &QEventLoop::quit);
                            loop.exec();
                        }).ok;
        benchmark::DoNotOptimize(doc->pageCount());
        return ok;
    };
    import();   // the program's LibreOffice profile is set up once
    bool opened = false;
    for (auto _ : state)
        opened = import();
    state.SetLabel(opened ? "opened" : "refused");
}

void libreOfficeAlone(benchmark::State& state)
{
    const QString soffice = WordConverter::sofficePath();
    if (soffice.isEmpty())
        return state.SkipWithError("LibreOffice is not installed");
    QTemporaryDir folder, profile;
    const QString docx = letterDocx(folder);
    const QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                                QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("rtf"),
                                QStringLiteral("--outdir"), folder.filePath(QStringLiteral("out")), docx};
    QProcess::execute(soffice, arguments);   // the profile is set up once, as the program's is
    for (auto _ : state)
        QProcess::execute(soffice, arguments);
}

} // namespace

BENCHMARK(importDocx)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(libreOfficeAlone)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
