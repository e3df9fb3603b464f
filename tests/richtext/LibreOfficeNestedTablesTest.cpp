#include "DocumentFiles.h"
#include "PageInk.h"
#include "PageRenderer.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

QString foreignFile(const QString& name) { return QStringLiteral(RICHTEXT_FIXTURES "/../foreign/") + name; }

// Each cell's first word, its own in the file, in the order the cells come.
const char* const kCellWords[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot",
                                  "Golf", "Hotel", "India", "Juliet", "Kilo", "Lima"};

// A row's cells hold "1", "2" … and the next row's "a1", "a2" …
QStringList cellTexts(int cellsInRow)
{
    QStringList texts;
    for (const char* prefix : {"", "a"})
        for (int cell = 1; cell <= cellsInRow; ++cell)
            texts.append(QLatin1String(prefix) + QString::number(cell));
    return texts;
}

// Whether `texts` stand in the document's text in their order, each a word of its own.
bool keptInOrder(const QTextDocument& doc, const QStringList& texts)
{
    const QStringList words = doc.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    qsizetype at = 0;
    for (const QString& word : words)
        if (at < texts.size() && word == texts[at])
            ++at;
    return at == texts.size();
}

// A file imported, printed, saved and opened again twice: the page's ink stays inside the
// text's width, every word stays where it was printed first, each of `kept` stays in the text
// in its order, and each of `whole` that LibreOffice prints (`theirs`) is printed whole, inside
// the text, in LibreOffice's order across a line. With `noWordInPieces`, every word is printed
// whole.
void expectInsideAndWhereItWas(const QString& path, FileFormat format, const QHash<QString, QRectF>& theirs,
                               const QStringList& whole, const QStringList& kept = {}, const PageSetup& paper = {},
                               bool noWordInPieces = false)
{
    auto doc = RichDocument::create();
    if (!paper.isEmpty())
        RichDocument::setPageSetup(*doc, paper);
    const FileResult loaded = DocumentFiles::load(*doc, path, format);
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    const PageSetup page = RichDocument::pageSetup(*doc).overlaid(loaded.carried);
    RichDocument::setPageSetup(*doc, page);
    const qreal textLeft = page.left / 20.0, textRight = (page.width - page.right) / 20.0;
    constexpr qreal kRule = 1;   // points: a rule drawn astride the text's edge

    QTemporaryDir dir;
    QList<PdfWord> first;
    for (const char* when : {"imported", "saved and opened again", "saved and opened a second time"}) {
        const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
        ASSERT_TRUE(PageRenderer::writePdf(*doc, ours, 1, 1));
        const PageInk ink(ours);
        ASSERT_TRUE(ink.ok());
        EXPECT_LE(ink.inkBox().right(), textRight + kRule) << when << ": ink past the text's right edge";
        EXPECT_GE(ink.inkBox().left(), textLeft - kRule) << when << ": ink left of the text";
        EXPECT_TRUE(keptInOrder(*doc, kept)) << when << ": a cell's text is lost";
        const QList<PdfWord> words = pdfWords(ours);
        QHash<QString, QRectF> printed;
        for (const PdfWord& word : words)
            printed.insert(word.text, word.box);
        for (const QString& word : whole) {
            if (!theirs.contains(word))
                continue;
            ASSERT_TRUE(printed.contains(word)) << when << ": " << word.toStdString() << " is broken or missing";
            EXPECT_LE(printed[word].right(), textRight) << when << ": " << word.toStdString();
            // Cells LibreOffice prints side by side on a line stand in its order.
            for (const QString& other : whole) {
                if (other == word || !theirs.contains(other) || !printed.contains(other) ||
                    std::abs(theirs[word].top() - theirs[other].top()) > 2)
                    continue;
                EXPECT_EQ(printed[word].left() < printed[other].left(), theirs[word].left() < theirs[other].left())
                    << when << ": " << word.toStdString() << " and " << other.toStdString();
            }
        }
        const qsizetype inText = doc->toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
        if (noWordInPieces)
            EXPECT_EQ(words.size(), inText) << when << ": a word is printed in pieces";
        if (first.isEmpty())
            first = words;
        EXPECT_EQ(words.size(), first.size()) << when;
        for (qsizetype w = 0; w < std::min(words.size(), first.size()); ++w) {
            EXPECT_EQ(words[w].text, first[w].text) << when;
            EXPECT_NEAR(words[w].box.left(), first[w].box.left(), 0.5) << when << ": " << words[w].text.toStdString() << " across";
            EXPECT_NEAR(words[w].box.top(), first[w].box.top(), 0.5) << when << ": " << words[w].text.toStdString() << " down";
        }
        auto again = RichDocument::create();
        ASSERT_TRUE(RtfReader::read(RtfWriter::write(*doc), *again).ok);
        RichDocument::setPageSetup(*again, page);
        doc = std::move(again);
    }
}

// A table as LibreOffice writes it, or HTML written by hand (tests/fixtures/foreign, README):
// tables three columns wide at every level, nested three and four deep in the left, middle or
// right column, every table as wide as its cell, of a fixed width, or with a table wider than
// its column; a table of columns in shares of its width (each cell's first word its own,
// `kCellWords`), its cells ruled or not; or two rows of more cells than a row takes
// (`cellsInRow`), their edges far past the paper. A file without a page of its own is opened
// on `paper` (the new document's Letter where empty).
struct TableFile {
    const char* name;
    int cellsInRow = 0;
    FileFormat format = FileFormat::Rtf;
    PageSetup paper = {};
};

// A4 with 2 cm margins, as a European user's documents have it.
constexpr PageSetup kA4{11906, 16838, 1134, 1134, 1134, 1134};

void PrintTo(const TableFile& file, std::ostream* os) { *os << file.name; }

class LibreOfficeNestedTablesTest : public ::testing::TestWithParam<TableFile> {};

// Each cell's first word is printed whole where LibreOffice prints it so; the cells of a row
// too wide for whole words keep their texts.
TEST_P(LibreOfficeNestedTablesTest, StayInsideTheTextAndWhereTheyWereThroughSaves)
{
    const QString name = QLatin1String(GetParam().name);
    const QHash<QString, QRectF> theirs = pdfWordBoxes(foreignFile(name + QLatin1String(".pdf")));
    QStringList whole;
    for (const char* word : kCellWords)
        if (GetParam().cellsInRow == 0)
            whole.append(QLatin1String(word));
    if (GetParam().cellsInRow == 0)
        ASSERT_TRUE(theirs.contains(QStringLiteral("Alpha")));
    const QLatin1String ending(GetParam().format == FileFormat::Html ? ".html" : ".rtf");
    expectInsideAndWhereItWas(foreignFile(name + ending), GetParam().format, theirs, whole, cellTexts(GetParam().cellsInRow),
                              GetParam().paper, !whole.isEmpty());
}

std::string rowName(const ::testing::TestParamInfo<TableFile>& info)
{
    QString name = QString::fromLatin1(info.param.name);
    name.remove(QStringLiteral("nested-across-"));
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (!info.param.paper.isEmpty())
        name += QStringLiteral("_A4");
    return name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, LibreOfficeNestedTablesTest,
    ::testing::Values(TableFile{"nested-across-left-three-full"}, TableFile{"nested-across-left-three-fixed"},
                      TableFile{"nested-across-left-three-wider"}, TableFile{"nested-across-left-four-full"},
                      TableFile{"nested-across-left-four-fixed"}, TableFile{"nested-across-middle-three-full"},
                      TableFile{"nested-across-middle-three-fixed"}, TableFile{"nested-across-middle-three-wider"},
                      TableFile{"nested-across-middle-four-full"}, TableFile{"nested-across-middle-four-fixed"},
                      TableFile{"nested-across-right-three-full"}, TableFile{"nested-across-right-three-fixed"},
                      TableFile{"nested-across-right-three-wider"}, TableFile{"nested-across-right-four-full"},
                      TableFile{"nested-across-right-four-fixed"}, TableFile{"wide-cells-65", 65},
                      TableFile{"wide-cells-70", 70}, TableFile{"wide-cells-100", 100},
                      TableFile{"shares-col", 0, FileFormat::Html}, TableFile{"shares-td", 0, FileFormat::Html},
                      TableFile{"shares-libreoffice", 0, FileFormat::Html},
                      TableFile{"shares-ruled", 0, FileFormat::Html},
                      TableFile{"shares-ruled", 0, FileFormat::Html, kA4},
                      TableFile{"shares-ruled-wide", 0, FileFormat::Html},
                      TableFile{"shares-ruled-wide", 0, FileFormat::Html, kA4},
                      TableFile{"shares-ruled-collapse", 0, FileFormat::Html},
                      TableFile{"shares-ruled-collapse", 0, FileFormat::Html, kA4},
                      TableFile{"fixed-ruled-px", 0, FileFormat::Html},
                      TableFile{"fixed-ruled-px", 0, FileFormat::Html, kA4},
                      TableFile{"shares-ruled-resaved", 0, FileFormat::Html},
                      TableFile{"shares-ruled-wide-resaved", 0, FileFormat::Html},
                      // Guards: cells apart, and LibreOffice's RTF of the ruled tables.
                      TableFile{"shares-ruled-spaced", 0, FileFormat::Html},
                      TableFile{"shares-ruled-spaced", 0, FileFormat::Html, kA4},
                      TableFile{"shares-ruled-libreoffice"}, TableFile{"shares-ruled-wide-libreoffice"}),
    rowName);

// The hand-written HTML the nested files were made from, as a user imports it: cells touching
// in the bevelled frame of `border="1"` (two rules between neighbours), on Letter and on A4;
// and flat tables of them: at 3 pixels, spanning a column; at 1 pixel, a cell with a rule of its
// own. Tables nested four deep, or wider than their cell, keep their words whole too.
std::vector<TableFile> handWrittenHtml()
{
    static const char* const kNested[] = {
        "nested-across-left-three-full",    "nested-across-left-three-fixed",  "nested-across-left-three-wider",
        "nested-across-left-four-full",     "nested-across-left-four-fixed",   "nested-across-middle-three-full",
        "nested-across-middle-three-fixed", "nested-across-middle-three-wider", "nested-across-middle-four-full",
        "nested-across-middle-four-fixed",  "nested-across-right-three-full",  "nested-across-right-three-fixed",
        "nested-across-right-three-wider",  "nested-across-right-four-full",   "nested-across-right-four-fixed",
        "touching-framed", "touching-mixed"};
    std::vector<TableFile> rows;
    for (const PageSetup& paper : {PageSetup{}, kA4})
        for (const char* name : kNested)
            rows.push_back({name, 0, FileFormat::Html, paper});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(HandWrittenHtml, LibreOfficeNestedTablesTest, ::testing::ValuesIn(handWrittenHtml()), rowName);

// HTML written by hand: a table of three columns `depth` deep, each in the last cell of the
// one around it at 100 %, its cells' words `words` (a level's number after each), on `paper`.
// Where they fit the text's width, every word is printed whole; where they do not, or the words
// are Japanese (which break between any two characters), the tables stay inside the text.
struct Nesting {
    const char* name;
    int depth;
    QStringList words;
    PageSetup paper;
    bool fits;
};

void PrintTo(const Nesting& row, std::ostream* os) { *os << row.name; }

class HandWrittenNestingTest : public ::testing::TestWithParam<Nesting> {};

TEST_P(HandWrittenNestingTest, KeepsWordsWholeWhereTheyFit)
{
    const Nesting& row = GetParam();
    QString html = QStringLiteral("<html><body><p>Before the tables</p>");
    for (int level = 1; level <= row.depth; ++level) {
        html += QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\"><tr>");
        for (int cell = 0; cell < 3; ++cell)
            html += QStringLiteral("<td>%1 %2").arg(row.words[cell % row.words.size()]).arg(level) +
                    (cell < 2 || level == row.depth ? QStringLiteral("</td>") : QString());
    }
    for (int level = 1; level <= row.depth; ++level)
        html += QStringLiteral("</tr></table>") + (level < row.depth ? QStringLiteral("</td>") : QString());
    html += QStringLiteral("<p>After the tables</p></body></html>");
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("nested.html")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(html.toUtf8()) > 0);
    file.close();
    expectInsideAndWhereItWas(file.fileName(), FileFormat::Html, {}, {}, {}, row.paper, row.fits);
}

const QStringList kGuestWords{QStringLiteral("Gäste"), QStringLiteral("Tischkarten"), QStringLiteral("Einladungen")};

INSTANTIATE_TEST_SUITE_P(
    Depths, HandWrittenNestingTest,
    ::testing::Values(Nesting{"FourDeepLetter", 4, kGuestWords, {}, true}, Nesting{"FourDeepA4", 4, kGuestWords, kA4, true},
                      Nesting{"FiveDeepA4Landscape", 5, kGuestWords, {16838, 11906, 1134, 1134, 1134, 1134}, true},
                      Nesting{"TooDeepForTheirWords", 5, {QStringLiteral("Tischordnungsplanung")}, kA4, false},
                      Nesting{"FourDeepJapanese", 4, {QStringLiteral("招待状の宛名と席次表"), QStringLiteral("お祝い")}, kA4, false}),
    [](const ::testing::TestParamInfo<Nesting>& info) { return std::string(info.param.name); });

// LibreOffice's HTML of touching cells, each with rules of its own (in pixels and points, on
// every side or some), which Qt draws each beside its neighbour's: every word stays where it
// was through saves.
class TouchingOwnRulesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TouchingOwnRulesTest, StayWhereTheyWereThroughSaves)
{
    expectInsideAndWhereItWas(foreignFile(QLatin1String(GetParam())), FileFormat::Html, {}, {}, {}, {}, true);
}

INSTANTIATE_TEST_SUITE_P(Files, TouchingOwnRulesTest,
                         ::testing::Values("rules-px-libreoffice.html", "rules-sides-libreoffice.html"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).remove(QStringLiteral(".html")).replace(u'-', u'_').toStdString();
                         });

// A row of cells with edges far past the paper, as a damaged or hand-made file gives them, on
// A4 and Letter, portrait and landscape.
struct FarEdges {
    const char* name;
    int paperWidth, paperHeight;
    bool landscape;
    int cells;
    int apart;   // twips between edges
};

void PrintTo(const FarEdges& row, std::ostream* os) { *os << row.name; }

class FarEdgesTest : public ::testing::TestWithParam<FarEdges> {};

TEST_P(FarEdgesTest, RowsEndInsideTheTextAndKeepTheirCells)
{
    const FarEdges& row = GetParam();
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\paperw" + QByteArray::number(row.paperWidth) +
                     "\\paperh" + QByteArray::number(row.paperHeight) + "\\margl1134\\margr1134" +
                     (row.landscape ? "\\landscape" : "") + "\\pard\\plain\\fs24 Seats along the hall\\par";
    for (const char* prefix : {"", "a"}) {
        rtf += "\\trowd\\trgaph108\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3";
        for (int cell = 1; cell <= row.cells; ++cell)
            rtf += "\\clbrdrl\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx" +
                   QByteArray::number(cell * row.apart);
        for (int cell = 1; cell <= row.cells; ++cell)
            rtf += "\\pard\\plain\\intbl\\fs24 " + QByteArray(prefix) + QByteArray::number(cell) + "\\cell";
        rtf += "\\row";
    }
    rtf += "\\pard\\plain\\fs24 After the seats.\\par}";
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("seats.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(rtf) == rtf.size());
    file.close();
    expectInsideAndWhereItWas(file.fileName(), FileFormat::Rtf, {}, {}, cellTexts(row.cells));
}

INSTANTIATE_TEST_SUITE_P(Rows, FarEdgesTest,
                         ::testing::Values(FarEdges{"A4Portrait65", 11906, 16838, false, 65, 400},
                                           FarEdges{"A4Landscape65", 16838, 11906, true, 65, 400},
                                           FarEdges{"LetterPortrait65", 12240, 15840, false, 65, 400},
                                           FarEdges{"LetterLandscape65", 15840, 12240, true, 65, 400},
                                           FarEdges{"A4Portrait100", 11906, 16838, false, 100, 400},
                                           FarEdges{"LetterLandscape100", 15840, 12240, true, 100, 400},
                                           FarEdges{"A4Portrait70PastAnyPage", 11906, 16838, false, 70, 1000},
                                           FarEdges{"LetterLandscape70PastAnyPage", 15840, 12240, true, 70, 1000},
                                           FarEdges{"A4Portrait63", 11906, 16838, false, 63, 500},
                                           FarEdges{"LetterPortrait40", 12240, 15840, false, 40, 700}),
                         [](const ::testing::TestParamInfo<FarEdges>& info) { return std::string(info.param.name); });

// LibreOffice's RTF of the reference corpus (tests/reference/corpus) reaching a little past
// the text: narrowed into it, the cells with room to spare give it up, so that `whole`, words
// of narrow cells or of a table in a cell, are still printed whole, each `times` at import.
struct SpareRoom {
    const char* name;
    const char* file;
    QStringList whole;
    int times = 1;
};

void PrintTo(const SpareRoom& row, std::ostream* os) { *os << row.name; }

class SpareRoomTest : public ::testing::TestWithParam<SpareRoom> {};

TEST_P(SpareRoomTest, NarrowedIntoTheTextKeepsNarrowCellsWordsWhole)
{
    const SpareRoom& row = GetParam();
    // Each checked on its own: no order across to keep.
    QHash<QString, QRectF> ownLines;
    for (qsizetype w = 0; w < row.whole.size(); ++w)
        ownLines.insert(row.whole[w], QRectF(0, 100.0 * qreal(w), 1, 1));
    const QString path = QStringLiteral(RICHTEXT_FIXTURES "/../../reference/corpus/documents/") + QLatin1String(row.file);
    expectInsideAndWhereItWas(path, FileFormat::Rtf, ownLines, row.whole);

    auto doc = RichDocument::create();
    const FileResult loaded = DocumentFiles::load(*doc, path, FileFormat::Rtf);
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    RichDocument::setPageSetup(*doc, RichDocument::pageSetup(*doc).overlaid(loaded.carried));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ours.pdf"));
    ASSERT_TRUE(PageRenderer::writePdf(*doc, pdf, 1, 1));
    const QList<PdfWord> words = pdfWords(pdf);
    for (const QString& word : row.whole)
        EXPECT_EQ(std::count_if(words.begin(), words.end(), [&](const PdfWord& each) { return each.text == word; }), row.times)
            << word.toStdString() << " printed whole";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SpareRoomTest,
    ::testing::Values(SpareRoom{"RowOf25", "table-row-25-cells.rtf", {QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("35")}},
                      SpareRoom{"NestedThreeDeep", "table-nested-3-first-full.rtf", {QStringLiteral("L3")}, 6},
                      SpareRoom{"NestedFourDeep", "table-nested-4-middle-full.rtf", {QStringLiteral("L3")}, 6}),
    [](const ::testing::TestParamInfo<SpareRoom>& info) { return std::string(info.param.name); });

} // namespace

// LibreOffice's RTF of tables of three even columns, each in the right-hand cell of the one
// around it, four deep: imported, the deepest cell's words are printed whole, wider than
// LibreOffice's own columns would have them. Saved and opened again twice, every word stays
// where import printed it, those whole, and the tables end on the right where import put them.
TEST(LibreOfficeDeepNestingTest, KeepsTheWidthImportGaveItThroughSaves)
{
    const QString path = foreignFile(QStringLiteral("nested-deep-right-libreoffice.rtf"));
    const QStringList deepest{QStringLiteral("leaf"), QStringLiteral("Einladungen"), QStringLiteral("Tischkarten")};
    // Each on a line of its own: no order across to keep.
    QHash<QString, QRectF> ownLines;
    for (qsizetype w = 0; w < deepest.size(); ++w)
        ownLines.insert(deepest[w], QRectF(0, 100.0 * qreal(w), 1, 1));
    expectInsideAndWhereItWas(path, FileFormat::Rtf, ownLines, deepest, deepest);

    auto doc = RichDocument::create();
    const FileResult loaded = DocumentFiles::load(*doc, path, FileFormat::Rtf);
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    const PageSetup page = RichDocument::pageSetup(*doc).overlaid(loaded.carried);
    QTemporaryDir dir;
    std::optional<qreal> imported;
    for (const char* when : {"imported", "saved and opened again", "saved and opened a second time"}) {
        const QString pdf = dir.filePath(QStringLiteral("ours.pdf"));
        ASSERT_TRUE(PageRenderer::writePdf(*doc, pdf, 1, 1));
        const PageInk ink(pdf);
        ASSERT_TRUE(ink.ok());
        if (!imported)
            imported = ink.inkBox().right();
        EXPECT_NEAR(ink.inkBox().right(), *imported, 0.5) << when << ": the tables' right edge";
        auto again = RichDocument::create();
        ASSERT_TRUE(RtfReader::read(RtfWriter::write(*doc), *again).ok);
        RichDocument::setPageSetup(*again, page);
        doc = std::move(again);
    }
}
