#include "CpuTimer.h"
#include "DesignerWindowKit.h"
#include "ChildRun.h"
#include "DocumentFiles.h"
#include "HostileFiles.h"
#include "HtmlImport.h"
#include "PageRenderer.h"
#include "ProgramCopy.h"
#include "RichDocument.h"
#include "RtfWriter.h"
#include "Watchdog.h"
#include "WordConverter.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace tavrin;
using namespace tavrin::test;
using namespace std::chrono_literals;

namespace {

// Files that once hung the designer's Import or took the program down with the open document:
// each opens or is refused within seconds, and a refusal leaves the open document as it was.
// The seconds are the processor's, the program's and its reader's, and the bound is a few times
// the import's own limit, so that a machine busy with other tests never fails a sound import;
// how long an import takes is measured by the import benchmark.

#if defined(__SANITIZE_ADDRESS__)
constexpr auto kLimit = 45s;   // a sanitized program runs several times slower
#else
constexpr auto kLimit = 30s;
#endif

// Either: a file whose reading takes about the import's time, so that the outcome depends on
// the machine; the time it takes does not.
enum class Outcome { Opens, Refused, Either };

struct HostileFile {
    const char* name;
    std::function<QByteArray()> bytes;   // empty: `placed` puts something else at the path
    Outcome outcome;
    const char* shown = "cell";   // a text the opened document shows
    std::function<void(const QString& path)> placed = {};
};

void PrintTo(const HostileFile& f, std::ostream* os) { *os << f.name; }

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(TAVRIN_FIXTURES_DIR "/html/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

std::function<QByteArray()> kept(const char* name)
{
    return [name] { return fixture(name); };
}

QByteArray page(const QByteArray& body, const QByteArray& head = {})
{
    return "<html><head>" + head + "</head><body>" + body + "</body></html>";
}

QByteArray nestedTables(int depth, const QByteArray& attributes, const QByteArray& inner = "cell")
{
    return QByteArray("<table " + attributes + "><tr><td>").repeated(depth) + inner +
           QByteArray("</td></tr></table>").repeated(depth);
}

// A number written as the file may write it, in every length and span a table has.
std::function<QByteArray()> everyNumberAs(const QByteArray& number)
{
    return [number] {
        const QByteArray v = '"' + number + '"';
        return page(nestedTables(4, "cellpadding=" + v + " cellspacing=" + v + " border=" + v + " width=" + v +
                                        " height=" + v,
                                 "<table><tr><td width=" + v + " height=" + v + " colspan=" + v + " rowspan=" + v +
                                     ">cell</td><td>x</td></tr><tr><td>y</td></tr></table>"));
    };
}

// A length written in a style attribute and in a style sheet.
std::function<QByteArray()> everyStyleAs(const QByteArray& length)
{
    return [length] {
        const QByteArray declarations = "padding: " + length + "; margin: " + length + "; border-spacing: " + length +
                                        "; width: " + length + "; font-size: " + length + "; line-height: " + length +
                                        "; text-indent: " + length + "; border: " + length + " solid";
        return page(nestedTables(5, "style=\"" + declarations + '"'),
                    "<style>td, table, p { " + declarations + " }</style>");
    };
}

std::function<QByteArray()> shape(QByteArray bytes)
{
    return [bytes] { return bytes; };
}

QByteArray grid(int rows, int columns)
{
    return page("<table border=1>" + ("<tr>" + QByteArray("<td>cell</td>").repeated(columns) + "</tr>").repeated(rows) +
                "</table>");
}

const QByteArray kLetterPage = "<style>@page { size: 8.5in 11in; margin: 1in }</style>";

const HostileFile kFiles[] = {
    // The shapes the old reader lost to, kept as files.
    {"TablesClosingLists", kept("tables-closing-lists.html"), Outcome::Refused},
    {"QuotedGreaterThanInTitle", kept("quoted-gt-in-title.html"), Outcome::Opens},
    {"PaddingNaN", kept("padding-nan.html"), Outcome::Opens},
    {"PaddingInf", kept("padding-inf.html"), Outcome::Opens},
    {"PaddingEntityDigits", kept("padding-entity-digits.html"), Outcome::Opens},
    {"ClosingTablesFirst", kept("closing-tables-first.html"), Outcome::Refused},
    {"TableEndInComment", kept("table-end-in-comment.html"), Outcome::Opens},
    {"TableEndInAttribute", kept("table-end-in-attribute.html"), Outcome::Opens},
    {"TableEndInStyle", kept("table-end-in-style.html"), Outcome::Opens},
    {"NestedEightLargestPadding", kept("nested-eight-largest-padding.html"), Outcome::Refused},
    {"TableTreeThreeWay", kept("table-tree-three-way.html"), Outcome::Refused},
    {"Colspan65535", kept("colspan-65535.html"), Outcome::Opens, "wide"},
    {"ColspansFifty", kept("colspans-fifty.html"), Outcome::Opens},   // within the cells a table may have
    // The same numbers however written.
    {"NumberHuge", everyNumberAs("2147483647"), Outcome::Opens},
    {"NumberExponent", everyNumberAs("1e308"), Outcome::Opens},
    {"NumberNaN", everyNumberAs("NaN"), Outcome::Opens},
    {"NumberInfinity", everyNumberAs("-Infinity"), Outcome::Opens},
    {"NumberHexEntities", everyNumberAs("&#x32;&#x31;&#x34;&#x37;&#x34;&#x38;&#x33;&#x36;&#x34;&#x37;"), Outcome::Opens},
    {"NumberDecimalEntities", everyNumberAs("&#57;&#57;&#57;&#57;&#57;&#57;&#57;&#57;&#57;&#57;%"), Outcome::Opens},
    {"NumberFourHundredDigits", everyNumberAs(QByteArray(400, '9')), Outcome::Opens},
    {"NumberPaddedWithSpaces", everyNumberAs("   99999999999px  "), Outcome::Opens},
    {"StyleHuge", everyStyleAs("2147483647px"), Outcome::Opens},
    {"StyleExponent", everyStyleAs("1e400pt"), Outcome::Opens},
    {"StyleInches", everyStyleAs("99999999in"), Outcome::Opens},
    {"StyleCentimetres", everyStyleAs("99999999cm"), Outcome::Opens},
    {"StyleNegativeMillimetres", everyStyleAs("-1e300mm"), Outcome::Opens},
    {"StylePicas", everyStyleAs("99999999pc"), Outcome::Opens},
    {"StyleNaN", everyStyleAs("NaNpx"), Outcome::Opens},
    {"StyleInfinity", everyStyleAs("inf"), Outcome::Opens},
    {"StyleEscapedDigits", everyStyleAs("\\32 1474836px"), Outcome::Opens},
    // Nesting, cells and words at and beyond their bounds.
    {"TablesFiveDeep", shape(page(nestedTables(5, "border=1 cellpadding=50 cellspacing=50"))), Outcome::Opens},
    {"TablesSixDeep", shape(page(nestedTables(6, "border=1"))), Outcome::Refused},
    {"ListsNineDeep", shape(page(QByteArray("<ul><li>cell").repeated(9))), Outcome::Opens},
    {"ListsTenDeep", shape(page(QByteArray("<ul><li>cell").repeated(10))), Outcome::Refused},
    {"DivsWithoutEnd", shape(QByteArray("<div>").repeated(100000) + "cell"), Outcome::Refused},
    {"RowSpan65535", shape(page("<table border=1><tr><td rowspan=65535>cell</td><td>x</td></tr></table>")),
     Outcome::Opens},
    {"Cells40By40", shape(grid(40, 40)), Outcome::Opens},
    {"TallCells", shape(page("<table>" + QByteArray("<tr><td height=2112>cell</td></tr>").repeated(4000) + "</table>")),
     Outcome::Refused},
    {"Cells100By100", shape(grid(100, 100)), Outcome::Opens},
    {"Cells300By300", shape(grid(300, 300)), Outcome::Refused},
    {"LongWord", shape(page("<p>cell " + QByteArray(200000, 'w') + "</p>")), Outcome::Refused},
    {"LongWordInPre", shape(page("<pre>cell " + QByteArray(200000, 'w') + "</pre>")), Outcome::Refused},
    {"OneMegabyteWord", shape(page("<p>cell " + QByteArray(1 << 20, 'w') + "</p>")), Outcome::Refused},
    {"ElevenThousandParagraphs",
     shape(page(("<p>cell " + QByteArray("word ").repeated(250) + "</p>\n").repeated(11000))), Outcome::Refused},
    {"TallLinesPastTheLayoutsReach", shape(page(QByteArray("<p style=\"font-size: 1584pt\">x</p>").repeated(6000))),
     Outcome::Refused},
    {"PictureFromADevice", shape(page("<p>cell <img src=\"/dev/zero\" width=100 height=100></p>")), Outcome::Opens},
    {"StyleSheetFromADevice", shape(page("<p>cell</p>", "<link rel=stylesheet href=\"/dev/zero\">")), Outcome::Opens},
    // Dear to read, and dear again when the designer read them a second time.
    {"CombiningAccents", shape(page("<p>cell a" + QByteArray("\xCC\x81").repeated(160000) + "</p>")), Outcome::Either},
    {"TenThousandListItems", shape(page("<ul>" + QByteArray("<li>cell</li>").repeated(10000) + "</ul>")),
     Outcome::Either},
    // Within the layout's reach on a page with HTML's own margins, past it on the page the
    // document gets, a Letter page with margins of an inch.
    {"HundredThousandRules", shape(page("cell" + QByteArray("<hr>").repeated(100000), kLetterPage)), Outcome::Refused},
    {"HundredThousandLineBreaks", shape(page("cell" + QByteArray("<br>").repeated(100000), kLetterPage)),
     Outcome::Refused},
    // No ordinary file, or one far past what the reader lays out in time: refused unread.
    {"PipeNamedAsALetter", {}, Outcome::Refused, "cell", [](const QString& path) { ASSERT_TRUE(pipeAt(path)); }},
    {"LinkToTheZeroDevice", {}, Outcome::Refused, "cell", [](const QString& path) { ASSERT_TRUE(zeroDeviceAt(path)); }},
    {"GigabyteFile", {}, Outcome::Refused, "cell", [](const QString& path) { ASSERT_TRUE(sparseFileAt(path, qint64(1) << 30, page("<p>cell</p>"))); }},
    {"JustPastTheReadersSize", {}, Outcome::Refused, "cell",
     [](const QString& path) { ASSERT_TRUE(sparseFileAt(path, HtmlImport::kMaxFileBytes + 1, page("<p>cell</p>"))); }},
};

// Page 1 drawn as the designer draws it at 100 %.
QImage firstPageAsShown(const QTextDocument& doc)
{
    QImage image((doc.pageSize() / 15).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PageRenderer::renderPage(painter, doc, 0, 100);
    return image;
}

class DesignerHostileHtmlTest : public DesignerWindowTest, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(DesignerHostileHtmlTest, OpensOrIsRefusedInSecondsLeavingTheDocumentOnRefusal)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    const QByteArray before = RtfWriter::write(window->session().document());
    QString path = dataFolder() + QStringLiteral("/hostile.html");
    if (GetParam().placed)
        GetParam().placed(path);
    else
        path = writeFile(QStringLiteral("hostile.html"), GetParam().bytes());
    std::chrono::milliseconds worked{};
    {
        Watchdog hang(60s, std::string("importing ") + GetParam().name);
        const CpuTimer timer;
        importThroughTheMenu(*window, path);
        QApplication::processEvents();
        firstPageAsShown(window->session().document());
        worked = timer.elapsed();
    }
    EXPECT_LT(worked, kLimit);
    const bool refused = !promptStandIn.messages().isEmpty();
    if (GetParam().outcome != Outcome::Either)
        EXPECT_EQ(refused, GetParam().outcome == Outcome::Refused) << promptStandIn.lastText().toStdString();
    if (refused) {
        // The refusal says why.
        const QString start = QStringLiteral("Can't import file: ") + path + u'\n';
        ASSERT_EQ(promptStandIn.messages().size(), 1);
        EXPECT_TRUE(promptStandIn.lastText().startsWith(start)) << promptStandIn.lastText().toStdString();
        EXPECT_TRUE(QStringList({QStringLiteral("It would take too long to lay out on pages."),
                                 QStringLiteral("It cannot be laid out on pages."), QStringLiteral("The file is too large."),
                                 QStringLiteral("It is not an ordinary file."), DocumentFiles::tooMuchTextReason(),
                                 DocumentFiles::tooLongWordReason(), DocumentFiles::tooManyCellsReason(),
                                 DocumentFiles::tooManyNestedCellsReason()})
                        .contains(promptStandIn.lastText().mid(start.size())))
            << promptStandIn.lastText().toStdString();
        EXPECT_EQ(RtfWriter::write(window->session().document()), before);
        EXPECT_FALSE(window->session().documentChanged());
    } else {
        EXPECT_TRUE(textOf(*window).contains(QLatin1String(GetParam().shown)));
        EXPECT_GE(PageRenderer::pageCount(window->session().document()), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DesignerHostileHtmlTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A thread of the program drawing text holds the font machinery's locks now and then: an HTML
// file is still read, each time, not refused because the reader found a lock held.
TEST_F(DesignerWindowTest, ImportsBesideAThreadDrawingTextAreNeverRefused)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    const QString path = writeFile(QStringLiteral("letter.html"),
                                   page("<p>Dear <b>guest</b>,</p><table border=1><tr><td>cell</td></tr></table>"));
    std::atomic<bool> drawing = true;
    std::thread artist([&] {
        QImage image(400, 100, QImage::Format_RGB32);
        const QStringList families{QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Sans"),
                                   QStringLiteral("DejaVu Sans")};
        for (int i = 0; drawing; ++i) {
            image.fill(Qt::white);
            QPainter painter(&image);
            // A size not drawn before: each font is looked up anew, under the font database's lock.
            QFont font(families[i % families.size()]);
            font.setPointSizeF(8 + i * 0.01);
            painter.setFont(font);
            painter.drawText(image.rect(), QStringLiteral("Drawn beside the import %1").arg(i));
        }
    });
    Watchdog hang(300s, "importing beside a thread drawing text");
    for (int i = 0; i < 50; ++i)
        importThroughTheMenu(*window, path);
    drawing = false;
    artist.join();
    EXPECT_EQ(promptStandIn.messages(), QStringList());
    EXPECT_TRUE(textOf(*window).contains(QStringLiteral("cell")));
}

// Insert > Picture of what is no picture file: a pipe no one writes to, a device without end,
// a folder. Each is refused at once with the picture command's message, the document as it was.
struct NoPicture {
    const char* name;
    std::function<QString(const QString& folder)> placed;   // the path the file dialog answers
};

void PrintTo(const NoPicture& f, std::ostream* os) { *os << f.name; }

class DesignerHostilePictureTest : public DesignerWindowTest, public ::testing::WithParamInterface<NoPicture> {};

TEST_P(DesignerHostilePictureTest, IsRefusedAtOnceLeavingTheDocument)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    const QByteArray before = RtfWriter::write(window->session().document());
    const QString path = GetParam().placed(dataFolder());
    {
        Watchdog hang(30s, std::string("inserting the picture ") + GetParam().name);
        promptStandIn.paths.enqueue(path);
        window->runTool("smnuPicture", "btnAtCaretPosition");
    }
    ASSERT_EQ(promptStandIn.messages().size(), 1);
    EXPECT_TRUE(promptStandIn.lastText().startsWith(QStringLiteral("Cannot Insert image: ") + path + QStringLiteral(". Error ")))
        << promptStandIn.lastText().toStdString();
    EXPECT_EQ(RtfWriter::write(window->session().document()), before);
}

const NoPicture kNoPictures[] = {
    {"Pipe",
     [](const QString& folder) {
         const QString path = folder + QStringLiteral("/picture.png");
         EXPECT_TRUE(pipeAt(path));
         return path;
     }},
    {"ZeroDevice", [](const QString&) { return QStringLiteral("/dev/zero"); }},
    {"Folder",
     [](const QString& folder) {
         const QString path = folder + QStringLiteral("/picture.png");
         EXPECT_TRUE(QDir().mkpath(path));
         return path;
     }},
    {"LinkLoop",
     [](const QString& folder) {
         const QString path = folder + QStringLiteral("/picture.png");
         EXPECT_TRUE(linkLoopAt(path));
         return path;
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, DesignerHostilePictureTest, ::testing::ValuesIn(kNoPictures),
                         [](const auto& info) { return std::string(info.param.name); });

// Text the designer could not lay out in seconds, through Import and through Insert > Text: a run
// of characters without a blank (as encoded data is), and a file of short lines far longer than
// any letter. Each is refused
// within seconds, saying why, the document as it was.
struct LongText {
    const char* name;
    std::function<void(const QString& path)> placed;
    const char* reason;
    bool inserted;   // Insert > Text, else Import
};

void PrintTo(const LongText& t, std::ostream* os) { *os << t.name; }

void runWithoutABlankAt(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(300 * 1024, 'Q')), 300 * 1024);
}

void shortLinesAt(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray chunk = QByteArray("Dear guest, see you at the party\n").repeated(32 * 1024);
    for (qint64 written = 0; written < (qint64(150) << 20); written += chunk.size())
        ASSERT_EQ(file.write(chunk), chunk.size());
}

class DesignerHostileTextTest : public DesignerWindowTest, public ::testing::WithParamInterface<LongText> {};

TEST_P(DesignerHostileTextTest, IsRefusedWithinSecondsSayingWhy)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    const QByteArray before = RtfWriter::write(window->session().document());
    const QString path = dataFolder() + QStringLiteral("/notes.txt");
    GetParam().placed(path);
    {
        Watchdog hang(60s, std::string("reading the text ") + GetParam().name);
        if (GetParam().inserted)
            insertThroughTheMenu(*window, path);
        else
            importThroughTheMenu(*window, path);
        QApplication::processEvents();
    }
    QFile::remove(path);
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("Can't import file: ") + path + u'\n' + QLatin1String(GetParam().reason)});
    EXPECT_EQ(RtfWriter::write(window->session().document()), before);
    EXPECT_FALSE(window->session().documentChanged());
}

const LongText kLongTexts[] = {
    {"RunWithoutABlank300KBImported", runWithoutABlankAt, "It would take too long to lay out on pages.", false},
    {"RunWithoutABlank300KBInserted", runWithoutABlankAt, "It would take too long to lay out on pages.", true},
    {"ShortLines150MBImported", shortLinesAt, "The file is too large.", false},
    {"ShortLines150MBInserted", shortLinesAt, "The file is too large.", true},
};

INSTANTIATE_TEST_SUITE_P(Files, DesignerHostileTextTest, ::testing::ValuesIn(kLongTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// RTF the designer could not lay out in seconds, through Import and through Insert > Text: more
// text than a text file may hold, one long word, tables of too many cells, a file past the
// size RTF is read to. Each is refused within seconds, saying what is too large, the document
// as it was; the same kinds just within the bounds come in.
struct LargeFile {
    const char* name;
    std::function<void(const QString& path)> placed;
    const char* reason;   // empty: it comes in
    bool inserted;        // Insert > Text, else Import
    const char* file = "letter.rtf";
};

void PrintTo(const LargeFile& r, std::ostream* os) { *os << r.name; }

void rtfAt(const QString& path, const QByteArray& body)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}Dear guest\\par " + body + "Yours ever\\par}";
    ASSERT_EQ(file.write(rtf), rtf.size());
}

void rtfParagraphsAt(const QString& path, qint64 characters)
{
    rtfAt(path, QByteArray("We are delighted to invite you to the party, with dinner and dancing.\\par\n").repeated(characters / 70 + 1));
}

void rtfCellsAt(const QString& path, int cells)
{
    QByteArray row = "\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000\\cellx5000\\intbl" +
                     QByteArray("cell\\cell ").repeated(5) + "\\row\n";
    rtfAt(path, row.repeated(cells / 5) + "\\pard ");
}

// A guest list as a word processor saves it: rows of six ruled cells.
void rtfGuestListAt(const QString& path, int rows)
{
    QByteArray row = "\\trowd\\trgaph108";
    for (int c = 1; c <= 6; ++c)
        row += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx" + QByteArray::number(c * 1600);
    row += "\\pard\\intbl Ann Archer\\cell 12 Elm Street\\cell Leeds\\cell LS1 4AB\\cell 2\\cell yes\\cell\\row\n";
    rtfAt(path, row.repeated(rows) + "\\pard ");
}

// One photo of `bytes` bytes, written in hexadecimal lines of 128 characters as word processors write them.
void rtfPhotoAt(const QString& path, qint64 bytes)
{
    const QByteArray line = QByteArray("89abcdef").repeated(16) + "\n";
    rtfAt(path, "{\\pict\\pngblip\\picw800\\pich600\n" + line.repeated(bytes / 64) + "}\\par ");
}

// A Japanese paragraph without a blank: a line breaks between any two of its characters.
QByteArray japaneseParagraph(int characters)
{
    return QString(characters, QChar(0x62AB)).replace(1, characters / 2, QString(characters / 2, QChar(0x306E))).toUtf8();
}

QByteArray rtfJapanese(int characters)
{
    QByteArray text = "\\uc0 ";
    for (int i = 0; i < characters; ++i)
        text += i % 2 ? "\\u12398" : "\\u25259";
    return text + "\\par ";
}

// A link written out in full: its parts between slashes.
QByteArray writtenOutLink(int characters) { return "https://example.org/" + QByteArray("invitations/").repeated(characters / 12); }

// A cell at `depth` of tables nested `deepest` deep, as Word writes tables in cells: down to
// `deepest`, each cell holds a table of two.
QByteArray rtfNestedCell(int depth, int deepest)
{
    const QByteArray cellx = "\\trowd\\cellx2000\\cellx4000";
    const QByteArray itap = "\\pard\\intbl\\itap" + QByteArray::number(depth) + ' ';
    const QByteArray end = depth == 1 ? "\\cell " : "\\nestcell ";
    if (depth == deepest)
        return itap + "guest" + end;
    const QByteArray inner = rtfNestedCell(depth + 1, deepest).repeated(2);
    return inner + "{\\*\\nesttableprops" + cellx + "\\nestrow}{\\nonesttables\\par}" + itap + end;
}

// What a row of two such cells weighs, each cell at every depth by its depth.
qint64 nestedRowWeight(int deepest)
{
    qint64 weight = 0;
    for (int d = 1; d <= deepest; ++d)
        weight += (qint64(1) << d) * DocumentFiles::cellWeight(d);
    return weight;
}

// The most rows of tables nested `deepest` deep the bound lets in, and `more` rows besides.
int nestedRows(int deepest, int more) { return int(DocumentFiles::kMaxRtfCells / nestedRowWeight(deepest)) + more; }

void rtfNestedAt(const QString& path, int deepest, int more)
{
    rtfAt(path, ("\\trowd\\cellx4500\\cellx9000" + rtfNestedCell(1, deepest).repeated(2) + "\\row\n")
                    .repeated(nestedRows(deepest, more)) + "\\pard ");
}

// One word of `runs` runs of `letters` letters, every other one in another size.
QByteArray rtfWordOfRuns(int runs, int letters)
{
    const QByteArray run = QByteArray("Tischkarte").repeated(letters / 10 + 1).left(letters);
    return ("{\\fs20 " + run + "}{\\fs22 " + run + '}').repeated(runs / 2) + (runs % 2 ? "{\\fs20 " + run + '}' : "") + "\\par ";
}

// The letters of each of `runs` runs of the heaviest word the bound lets in.
int lettersAtTheBound(int runs) { return int(DocumentFiles::kMaxTextRun - DocumentFiles::wordWeight(0, runs)) / runs; }

const char kTooMuchText[] = "It holds more text than can be laid out on pages in a few seconds.";
const char kTooLongWord[] = "It holds a word too long to be laid out on pages in a few seconds.";
const char kTooManyCells[] = "Its tables have more cells than can be laid out on pages in a few seconds.";
const char kTooManyNestedCells[] = "Its tables within tables have more cells than can be laid out on pages in a few seconds.";
const char kTooManyRuns[] = "It holds a word of too many changes of font to be laid out on pages in a few seconds.";

class DesignerLargeFileTest : public DesignerWindowTest, public ::testing::WithParamInterface<LargeFile> {};

TEST_P(DesignerLargeFileTest, IsRefusedWithinSecondsSayingWhatIsTooLargeOrComesIn)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    const QByteArray before = RtfWriter::write(window->session().document());
    const QString path = dataFolder() + u'/' + QLatin1String(GetParam().file);
    GetParam().placed(path);
    std::chrono::milliseconds worked{};
    {
        Watchdog hang(120s, std::string("reading ") + GetParam().name);
        const CpuTimer timer;
        if (GetParam().inserted)
            insertThroughTheMenu(*window, path);
        else
            importThroughTheMenu(*window, path);
        QApplication::processEvents();
        firstPageAsShown(window->session().document());
        worked = timer.elapsed();
    }
    EXPECT_LT(worked, kLimit);
    QFile::remove(path);
    if (*GetParam().reason) {
        EXPECT_EQ(promptStandIn.messages(),
                  QStringList{QStringLiteral("Can't import file: ") + path + u'\n' + QLatin1String(GetParam().reason)});
        EXPECT_EQ(RtfWriter::write(window->session().document()), before);
        EXPECT_FALSE(window->session().documentChanged());
    } else {
        EXPECT_EQ(promptStandIn.messages(), QStringList());
        EXPECT_TRUE(textOf(*window).contains(QStringLiteral("Yours ever")));
    }
}

const LargeFile kLargeRtfs[] = {
    {"TextPastTheBoundImported", [](const QString& p) { rtfParagraphsAt(p, DocumentFiles::kMaxTextBytes + 1000); }, kTooMuchText, false},
    {"TextPastTheBoundInserted", [](const QString& p) { rtfParagraphsAt(p, DocumentFiles::kMaxTextBytes + 1000); }, kTooMuchText, true},
    {"Word400000Imported", [](const QString& p) { rtfAt(p, QByteArray(400000, 'w') + "\\par "); }, kTooLongWord, false},
    {"Word400000Inserted", [](const QString& p) { rtfAt(p, QByteArray(400000, 'w') + "\\par "); }, kTooLongWord, true},
    {"CellsPastTheBoundImported", [](const QString& p) { rtfCellsAt(p, DocumentFiles::kMaxRtfCells + 100); }, kTooManyCells, false},
    {"CellsPastTheBoundInserted", [](const QString& p) { rtfCellsAt(p, DocumentFiles::kMaxRtfCells + 100); }, kTooManyCells, true},
    {"FilePastTheBoundImported",
     [](const QString& p) { ASSERT_TRUE(sparseFileAt(p, DocumentFiles::kMaxRtfBytes + 1, "{\\rtf1 Dear guest\\par ")); },
     "The file is too large.", false},
    {"WordAtTheBoundImported", [](const QString& p) { rtfAt(p, QByteArray(DocumentFiles::kMaxTextRun, 'w') + "\\par "); }, "", false},
    {"TableOf2000CellsInserted", [](const QString& p) { rtfCellsAt(p, 2000); }, "", true},
    {"ParagraphsOf1500KBInserted", [](const QString& p) { rtfParagraphsAt(p, 1500 * 1000); }, "", true},
    // Files that came in before the cells, a photo's bytes and East Asian text were counted as they are now.
    {"GuestList1000RowsImported", [](const QString& p) { rtfGuestListAt(p, 1000); }, "", false},
    {"GuestList1000RowsInserted", [](const QString& p) { rtfGuestListAt(p, 1000); }, "", true},
    {"Photo25MBImported", [](const QString& p) { rtfPhotoAt(p, 12500 * 1000); }, "", false},
    {"Japanese12000Imported", [](const QString& p) { rtfAt(p, rtfJapanese(12000)); }, "", false},
    {"Link11000Imported", [](const QString& p) { rtfAt(p, writtenOutLink(11000) + "\\par "); }, "", false},
    {"EmptyParagraphs10000Imported", [](const QString& p) { rtfAt(p, QByteArray("\\par\n").repeated(10000)); }, "", false},
    {"EmptyParagraphsPastTheBoundImported",
     [](const QString& p) { rtfAt(p, QByteArray("\\par\n").repeated(DocumentFiles::kMaxParagraphs + 100)); }, kTooMuchText, false},
    {"OneCellRowsPastTheBoundImported",
     [](const QString& p) { rtfAt(p, QByteArray("\\trowd\\cellx1000\\intbl a\\cell\\row\n").repeated(DocumentFiles::kMaxRtfCells + 100)); },
     kTooManyCells, false},
    // Cells weighed by their depth, and words by their changes of font as well as their letters:
    // the heaviest file each weight lets in, and one just past it.
    {"TablesThreeDeepAtTheBoundImported", [](const QString& p) { rtfNestedAt(p, 3, 0); }, "", false},
    {"TablesThreeDeepPastTheBoundImported", [](const QString& p) { rtfNestedAt(p, 3, 1); }, kTooManyNestedCells, false},
    {"TablesThreeDeepPastTheBoundInserted", [](const QString& p) { rtfNestedAt(p, 3, 1); }, kTooManyNestedCells, true},
    {"TablesFiveDeepAtTheBoundImported", [](const QString& p) { rtfNestedAt(p, 5, 0); }, "", false},
    {"TablesFiveDeepPastTheBoundImported", [](const QString& p) { rtfNestedAt(p, 5, 1); }, kTooManyNestedCells, false},
    {"TablesTwoDeepAtTheBoundImported", [](const QString& p) { rtfNestedAt(p, 2, -1); }, "", false},
    {"WordOf2000RunsAtTheBoundImported", [](const QString& p) { rtfAt(p, rtfWordOfRuns(2000, lettersAtTheBound(2000))); }, "", false},
    {"WordOf2001RunsPastTheBoundImported", [](const QString& p) { rtfAt(p, rtfWordOfRuns(2001, lettersAtTheBound(2000))); }, kTooManyRuns, false},
    {"WordOf2001RunsPastTheBoundInserted", [](const QString& p) { rtfAt(p, rtfWordOfRuns(2001, lettersAtTheBound(2000))); }, kTooManyRuns, true},
    {"WordOf5000RunsImported", [](const QString& p) { rtfAt(p, rtfWordOfRuns(5000, 9)); }, kTooManyRuns, false},
};

INSTANTIATE_TEST_SUITE_P(Rtf, DesignerLargeFileTest, ::testing::ValuesIn(kLargeRtfs),
                         [](const auto& info) { return std::string(info.param.name); });

// HTML is bounded by what it holds as RTF is, however busy the machine.
void htmlAt(const QString& path, const QByteArray& body)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray html = "<html><body><p>Dear guest</p>" + body + "<p>Yours ever</p></body></html>";
    ASSERT_EQ(file.write(html), html.size());
}

void htmlParagraphsAt(const QString& path, qint64 characters)
{
    htmlAt(path, QByteArray("<p>We are delighted to invite you to the party, with dinner and dancing.</p>\n").repeated(characters / 70 + 1));
}

void htmlCellsAt(const QString& path, int cells)
{
    htmlAt(path, "<table border=1>" + ("<tr>" + QByteArray("<td>cell</td>").repeated(5) + "</tr>").repeated(cells / 5) + "</table>");
}

QByteArray htmlNestedCell(int depth, int deepest)
{
    if (depth == deepest)
        return "<td>guest</td>";
    return "<td><table border=1><tr>" + htmlNestedCell(depth + 1, deepest).repeated(2) + "</tr></table></td>";
}

void htmlNestedAt(const QString& path, int deepest, int more)
{
    htmlAt(path, "<table border=1>" + ("<tr>" + htmlNestedCell(1, deepest).repeated(2) + "</tr>\n").repeated(nestedRows(deepest, more)) +
                     "</table>");
}

const LargeFile kLargeHtmls[] = {
    {"TextPastTheBound", [](const QString& p) { htmlParagraphsAt(p, DocumentFiles::kMaxTextBytes + 1000); }, kTooMuchText, false, "letter.html"},
    {"Word400000", [](const QString& p) { htmlAt(p, "<p>" + QByteArray(400000, 'w') + "</p>"); }, kTooLongWord, false, "letter.html"},
    {"CellsPastTheBound", [](const QString& p) { htmlCellsAt(p, DocumentFiles::kMaxRtfCells + 100); }, kTooManyCells, false, "letter.html"},
    {"WordAtTheBound", [](const QString& p) { htmlAt(p, "<p>" + QByteArray(DocumentFiles::kMaxTextRun, 'w') + "</p>"); }, "", false, "letter.html"},
    {"CellsAtTheBound", [](const QString& p) { htmlCellsAt(p, DocumentFiles::kMaxRtfCells); }, "", false, "letter.html"},
    {"ParagraphsOf600KB", [](const QString& p) { htmlParagraphsAt(p, 600 * 1000); }, "", false, "letter.html"},
    {"Japanese12000", [](const QString& p) { htmlAt(p, "<p>" + japaneseParagraph(12000) + "</p>"); }, "", false, "letter.html"},
    {"Link11000", [](const QString& p) { htmlAt(p, "<p>" + writtenOutLink(11000) + "</p>"); }, "", false, "letter.html"},
    {"TablesThreeDeepAtTheBound", [](const QString& p) { htmlNestedAt(p, 3, 0); }, "", false, "letter.html"},
    {"TablesThreeDeepPastTheBound", [](const QString& p) { htmlNestedAt(p, 3, 1); }, kTooManyNestedCells, false, "letter.html"},
    {"TablesFiveDeepAtTheBound", [](const QString& p) { htmlNestedAt(p, 5, 0); }, "", false, "letter.html"},
    {"TablesFiveDeepPastTheBound", [](const QString& p) { htmlNestedAt(p, 5, 1); }, kTooManyNestedCells, false, "letter.html"},
    {"TablesTwoDeepAtTheBound", [](const QString& p) { htmlNestedAt(p, 2, -1); }, "", false, "letter.html"},
    // HTML's words are cut every 200 characters as they are read: a word of many fonts is no dearer.
    {"WordOf5000Runs",
     [](const QString& p) {
         htmlAt(p, "<p>" + QByteArray("<span style=\"font-size: 10pt\">Tischkart</span><span style=\"font-size: 11pt\">Tischkart</span>").repeated(2500) + "</p>");
     },
     "", false, "letter.html"},
};

INSTANTIATE_TEST_SUITE_P(Html, DesignerLargeFileTest, ::testing::ValuesIn(kLargeHtmls),
                         [](const auto& info) { return std::string(info.param.name); });

// Ordinary letters, through Import and through Insert > Text: one paragraph of 15,000
// characters of words (a line of words breaks at its blanks), and a long list of short lines.
// Each comes in whole, without a word to the user.
struct OrdinaryText {
    const char* name;
    QByteArray text;
    bool inserted;   // Insert > Text, else Import
};

void PrintTo(const OrdinaryText& t, std::ostream* os) { *os << t.name; }

QByteArray paragraphOfWords()
{
    QByteArray text = QByteArray("We are so pleased to invite you to our garden party, with music and dancing. ").repeated(200);
    text.truncate(15000);
    return text + "Yours ever, Ann";
}

QByteArray shortLinesOf1500KB()
{
    return QByteArray("Dear guest, see you at the party\n").repeated(1500 * 1000 / 33) + "Yours ever, Ann";
}

class DesignerOrdinaryTextTest : public DesignerWindowTest, public ::testing::WithParamInterface<OrdinaryText> {};

TEST_P(DesignerOrdinaryTextTest, ComesInWhole)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    const QString path = writeFile(QStringLiteral("letter.txt"), GetParam().text);
    {
        Watchdog hang(60s, std::string("reading the text ") + GetParam().name);
        if (GetParam().inserted)
            insertThroughTheMenu(*window, path);
        else
            importThroughTheMenu(*window, path);
        QApplication::processEvents();
    }
    EXPECT_EQ(promptStandIn.messages(), QStringList());
    const QString text = textOf(*window);
    EXPECT_TRUE(text.contains(QString::fromLatin1(GetParam().text.left(60)))) << GetParam().name;
    EXPECT_TRUE(text.contains(QStringLiteral("Yours ever, Ann")));
    EXPECT_EQ(text.contains(QStringLiteral("Old")), GetParam().inserted);
    EXPECT_TRUE(window->session().documentChanged());
}

const OrdinaryText kOrdinaryTexts[] = {
    {"ParagraphOfWords15000Imported", paragraphOfWords(), false},
    {"ParagraphOfWords15000Inserted", paragraphOfWords(), true},
    {"ShortLines1500KBImported", shortLinesOf1500KB(), false},
    {"ShortLines1500KBInserted", shortLinesOf1500KB(), true},
};

INSTANTIATE_TEST_SUITE_P(Files, DesignerOrdinaryTextTest, ::testing::ValuesIn(kOrdinaryTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// A file another program switches, over and over, with a pipe no one writes to, while the
// designer reads it: through Import (text, RTF, HTML) and Insert > Picture, in place and by
// turning a link. Each command ends, having read the file or refused the pipe as no ordinary
// file, and never waits on the pipe: a wait would hold the twenty commands past the watchdog.
struct SwappedFile {
    const char* name;
    const char* fileName;
    QByteArray (*bytes)();   // made once the application runs
    const char* menu;
    const char* tool;
    const char* refusal;   // after the path
};

void PrintTo(const SwappedFile& f, std::ostream* os) { *os << f.name; }

class DesignerSwappedFileTest : public DesignerWindowTest,
                                public ::testing::WithParamInterface<std::tuple<SwappedFile, bool>> {};

TEST_P(DesignerSwappedFileTest, EveryCommandEndsWithoutWaitingOnThePipe)
{
    const auto& [file, throughALink] = GetParam();
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    const QString path = dataFolder() + u'/' + QLatin1String(file.fileName);
    const SwappedPath swapped(path, file.bytes(), throughALink);
    ASSERT_TRUE(swapped.ready());
    const QString refusal = QLatin1String(file.menu) == u"mnuFile" ? QStringLiteral("Can't import file: ") + path + u'\n'
                                                                   : QStringLiteral("Cannot Insert image: ") + path;
    Watchdog hang(60s, std::string("reading a file swapped with a pipe: ") + file.name);
    for (int i = 0; i < 20; ++i) {
        promptStandIn.paths.enqueue(path);
        window->runTool(file.menu, file.tool);
    }
    for (const QString& message : promptStandIn.messages())
        EXPECT_EQ(message, refusal + QLatin1String(file.refusal));
}

QByteArray pngPicture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const SwappedFile kSwappedFiles[] = {
    {"Text", "letter.txt", [] { return QByteArray("Dear guest"); }, "mnuFile", "btnImport", "It is not an ordinary file."},
    {"Rtf", "letter.rtf", [] { return RtfWriter::write(*RichDocument::create()); }, "mnuFile", "btnImport",
     "It is not an ordinary file."},
    {"Html", "letter.html", [] { return QByteArray("<p>Dear guest</p>"); }, "mnuFile", "btnImport",
     "It is not an ordinary file."},
    {"Picture", "picture.png", pngPicture, "smnuPicture", "btnAtCaretPosition", ". Error The file is not an ordinary file."},
};

INSTANTIATE_TEST_SUITE_P(Files, DesignerSwappedFileTest, ::testing::Combine(::testing::ValuesIn(kSwappedFiles), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "ThroughALink" : "InPlace");
                         });

// A path whose links lead round in a loop, through Import of each kind: refused, saying why.
class DesignerLinkLoopTest : public DesignerWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DesignerLinkLoopTest, IsRefusedSayingWhy)
{
    const QString fileName = QString::fromLatin1(GetParam());
    if (fileName.endsWith(u"docx") && WordConverter::sofficePath().isEmpty())
        GTEST_SKIP() << "no LibreOffice";
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    const QByteArray before = RtfWriter::write(window->session().document());
    const QString path = dataFolder() + u'/' + fileName;
    ASSERT_TRUE(linkLoopAt(path));
    importThroughTheMenu(*window, path);
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("Can't import file: ") + path +
                          QStringLiteral("\nIts links lead round in a loop and never to a file.")});
    EXPECT_EQ(RtfWriter::write(window->session().document()), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DesignerLinkLoopTest, ::testing::Values("letter.txt", "letter.rtf", "letter.html", "letter.docx"),
                         [](const auto& info) { return QFileInfo(QString::fromLatin1(info.param)).suffix().toStdString(); });

// A reader program that is there but crashes on every file: the refusal says the reader
// stopped, not that the file is bad. The import runs in a copy of this test program in a
// folder of its own, beside such a reader.
const char kBesideCrashingReader[] = "TAVRIN_TEST_READER_CRASHES";

TEST_F(DesignerWindowTest, ACrashingReaderIsToldAsSuch)
{
    if (qEnvironmentVariableIsSet(kBesideCrashingReader)) {
        auto window = openItem(letterRtf(QStringLiteral("Old")));
        const QByteArray before = RtfWriter::write(window->session().document());
        const QString path = writeFile(QStringLiteral("letter.html"), "<p>Dear guest</p>");
        importThroughTheMenu(*window, path);
        EXPECT_EQ(promptStandIn.messages(),
                  QStringList{QStringLiteral("Can't import file: ") + path +
                              QStringLiteral("\nThe reader program stopped while reading it.")});
        EXPECT_EQ(RtfWriter::write(window->session().document()), before);
        return;
    }
    runCurrentTestInACopy(kBesideCrashingReader, [](const QString& folder) {
        QFile reader(QDir(folder).filePath(QLatin1String(kReaderProgram)));
        ASSERT_TRUE(reader.open(QIODevice::WriteOnly));
        reader.write("#!/bin/sh\nkill -SEGV $$\n");
        reader.close();
        ASSERT_TRUE(reader.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    });
}

} // namespace
