#include "DocumentFiles.h"
#include "ImportedFile.h"
#include "RichDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>

using namespace tavrin;

namespace {

// Files of many tables each holding a table in a cell, imported and inserted whole as the
// designer does it: what is fitted after reading (columns narrowed into their room, given to
// the words beside a nested table) must stay within the time the bounds allow, however many
// tables there are. Each at 100, 200 and 400 rows and at the bound of cells.

// As LibreOffice writes them: a one-row table of three cells, its rows and cells padded, a
// two-cell table in its middle cell as wide as that cell, then a paragraph.
QByteArray libreOfficeRows(int rows)
{
    const QByteArray padded = "\\clpadfl3\\clpadl55\\clpadft3\\clpadt55\\clpadfb3\\clpadb55\\clpadfr3\\clpadr55"
                              "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
    const QByteArray rowProps = "\\trowd\\trql\\trleft0\\ltrrow\\trpaddft3\\trpaddt55\\trpaddfl3\\trpaddl55"
                                "\\trpaddfb3\\trpaddb55\\trpaddfr3\\trpaddr55";
    const QByteArray outer = rowProps + padded + "\\cellx3323" + padded + "\\cellx6646" + padded + "\\cellx9972";
    const QByteArray inner = rowProps + padded + "\\cellx1662" + padded + "\\cellx3323";
    QByteArray body;
    for (int r = 0; r < rows; ++r) {
        const QByteArray n = QByteArray::number(r + 1);
        body += outer + "\\pard\\plain\\intbl\\f0\\fs24 Guest " + n + " Anneliese Brandstetter\\cell"
                "\\pard\\plain\\intbl\\itap2\\f0\\fs24 Einladungen " + n + "\\nestcell Tischkarten\\nestcell"
                "{\\*\\nesttableprops" + inner + "\\nestrow}{\\nonesttables\\par}"
                "\\pard\\plain\\intbl\\f0\\fs24 Menu and seating\\cell"
                "\\pard\\plain\\intbl\\f0\\fs24 Table " + n + "\\cell\\row\n"
                "\\pard\\plain\\f0\\fs24\\par\n";
    }
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\paperw12240\\paperh15840\\margl1134\\margr1134"
           "\\margt1134\\margb1134\n" + body + "}";
}

// One table whose rows each hold a three-cell table of long words beside a cell of text.
QByteArray htmlRows(int rows)
{
    QByteArray body = "<html><body><table border=\"1\" width=\"100%\">";
    for (int r = 0; r < rows; ++r)
        body += "<tr><td>Guest " + QByteArray::number(r + 1) + " with her partner, seated by the window</td>"
                "<td><table border=\"1\"><tr><td>Einladungskarten</td><td>Tischordnungen</td>"
                "<td>Menükartenentwürfe</td></tr></table></td></tr>\n";
    return body + "</table></body></html>";
}

// Five cells a row: as many rows as the bound lets in.
constexpr int kRowsAtTheBound = DocumentFiles::kMaxRtfCells / 5;

QString written(QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    return path;
}

void importNested(benchmark::State& state, QByteArray (*file)(int), const char* name, FileFormat format)
{
    bench::importBytes(state, file(int(state.range(0))), QLatin1String(name), format);
}

void importRtfRows(benchmark::State& state) { importNested(state, libreOfficeRows, "rows.rtf", FileFormat::Rtf); }
void importHtmlRows(benchmark::State& state) { importNested(state, htmlRows, "rows.html", FileFormat::Html); }

// Insert › Text, as paste reads the clipboard's RTF: at the end of a short letter.
void insertRtfRows(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = written(folder, QStringLiteral("rows.rtf"), libreOfficeRows(int(state.range(0))));
    bool inserted = false;
    for (auto _ : state) {
        auto doc = RichDocument::create();
        QTextCursor cursor(doc.get());
        cursor.insertText(QStringLiteral("Dear guests,"));
        inserted = DocumentFiles::insert(cursor, path, FileFormat::Rtf).ok;
        benchmark::DoNotOptimize(doc->pageCount());
    }
    state.SetLabel(inserted ? "inserted" : "refused");
}

} // namespace

BENCHMARK(importRtfRows)->Arg(100)->Arg(200)->Arg(400)->Arg(kRowsAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(insertRtfRows)->Arg(400)->Arg(kRowsAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(importHtmlRows)->Arg(100)->Arg(200)->Arg(400)->Arg(kRowsAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(1);
