#include "DesignerWindowKit.h"
#include "PageRenderer.h"
#include "RtfWriter.h"
#include "Watchdog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;
using namespace std::chrono_literals;

namespace {

// Files that once hung the designer's Import or took the program down with the open document:
// each opens or is refused within seconds, and a refusal leaves the open document as it was.

#if defined(__SANITIZE_ADDRESS__)
constexpr auto kLimit = 15s;   // a sanitized program runs several times slower
#else
constexpr auto kLimit = 5s;
#endif

enum class Outcome { Opens, Refused };

struct HostileFile {
    const char* name;
    std::function<QByteArray()> bytes;
    Outcome outcome;
    const char* shown = "cell";   // a text the opened document shows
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
    {"ColspansFifty", kept("colspans-fifty.html"), Outcome::Refused},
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
    {"Cells100By100", shape(grid(100, 100)), Outcome::Refused},
    {"Cells300By300", shape(grid(300, 300)), Outcome::Refused},
    {"LongWord", shape(page("<p>cell " + QByteArray(200000, 'w') + "</p>")), Outcome::Opens},
    {"LongWordInPre", shape(page("<pre>cell " + QByteArray(200000, 'w') + "</pre>")), Outcome::Opens},
    {"OneMegabyteWord", shape(page("<p>cell " + QByteArray(1 << 20, 'w') + "</p>")), Outcome::Refused},
    {"ElevenThousandParagraphs",
     shape(page(("<p>cell " + QByteArray("word ").repeated(250) + "</p>\n").repeated(11000))), Outcome::Refused},
    {"TallLinesPastTheLayoutsReach", shape(page(QByteArray("<p style=\"font-size: 1584pt\">x</p>").repeated(6000))),
     Outcome::Refused},
    {"PictureFromADevice", shape(page("<p>cell <img src=\"/dev/zero\" width=100 height=100></p>")), Outcome::Opens},
    {"StyleSheetFromADevice", shape(page("<p>cell</p>", "<link rel=stylesheet href=\"/dev/zero\">")), Outcome::Opens},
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
    const QString path = writeFile(QStringLiteral("hostile.html"), GetParam().bytes());
    QElapsedTimer timer;
    {
        Watchdog hang(60s, std::string("importing ") + GetParam().name);
        timer.start();
        importThroughTheMenu(*window, path);
        QApplication::processEvents();
        firstPageAsShown(window->session().document());
    }
    EXPECT_LT(timer.elapsed(), std::chrono::milliseconds(kLimit).count());
    if (GetParam().outcome == Outcome::Refused) {
        EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("Can't import file: ") + path});
        EXPECT_EQ(RtfWriter::write(window->session().document()), before);
        EXPECT_FALSE(window->session().documentChanged());
    } else {
        EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
        EXPECT_TRUE(textOf(*window).contains(QLatin1String(GetParam().shown)));
        EXPECT_GE(PageRenderer::pageCount(window->session().document()), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DesignerHostileHtmlTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
