#include "DesignerFiles.h"
#include "DesignerImportKit.h"
#include "PageRenderer.h"
#include "RtfTables.h"
#include "Watchdog.h"
#include "WordConverter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextList>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;
using namespace std::chrono_literals;

namespace {

// Files in and out of the designer, and documents that LibreOffice made.
class DesignerFileExchangeTest : public DesignerImportTest {};

TEST_F(DesignerFileExchangeTest, ExportToDocxWritesAWordDocumentThatReadsBack)
{
    NEEDS_SOFFICE();
    auto window = openItem(letterRtf(QStringLiteral("Party time")));
    const QString path = dataFolder() + QStringLiteral("/out.docx");
    // The path has to wait in the queue before the tool runs, since the export asks for it while
    // runTool is at work.
    promptStandIn.paths.enqueue(path);
    window->runTool("mnuFile", "btnExport");
    const QByteArray bytes = readAll(path);
    // These four bytes open every zip entry, and a docx is a zip package. They say nothing about
    // the contents, so the file is also converted to plain text below.
    EXPECT_TRUE(bytes.startsWith("PK\x03\x04")) << "not Office Open XML: " << bytes.left(8).toHex().toStdString();
    const QString text = converted(path, QStringLiteral("txt:Text"));
    EXPECT_EQ(QString::fromUtf8(readAll(text)).trimmed(), QStringLiteral("Party time"));
}

TEST_F(DesignerFileExchangeTest, TheImportDialogListsEveryTypeTheImportReads)
{
    auto window = openItem(letterRtf(QStringLiteral("Hello")));
    // An empty optional is the answer of a user who closes the dialog without choosing. The call
    // is still recorded with its title and filter, and the letter must stay as it was.
    promptStandIn.paths.enqueue(std::nullopt);
    window->runTool("mnuFile", "btnImport");
    ASSERT_FALSE(promptStandIn.calls.isEmpty());
    EXPECT_EQ(promptStandIn.calls.last().file.title, QStringLiteral("Import file"));
    const QString filter = promptStandIn.calls.last().file.filter;
    // Each pattern must be followed by a space or a closing bracket. Without that, "*.docx" would
    // satisfy the search for "*.doc", and "*.html" the one for "*.htm".
    for (const char* pattern : {"*.doc", "*.docx", "*.odt", "*.rtf", "*.htm", "*.html", "*.txt"})
        EXPECT_TRUE(filter.contains(QString::fromLatin1(pattern) + u' ') ||
                    filter.contains(QString::fromLatin1(pattern) + u')'))
            << pattern << " missing from " << filter.toStdString();
    EXPECT_EQ(textOf(*window), QStringLiteral("Hello"));
}

TEST_F(DesignerFileExchangeTest, AnOpenDocumentFileIsReadThroughTheConverter)
{
    NEEDS_SOFFICE();
    const QString rtf = writeFile("letter.rtf", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}"
                                                "\\pard\\f0\\fs24 Written elsewhere\\par}");
    const QString odt = converted(rtf, QStringLiteral("odt"));
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    importThroughTheMenu(*window, odt);
    EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    EXPECT_EQ(textOf(*window), QStringLiteral("Written elsewhere"));
}

TEST_F(DesignerFileExchangeTest, ABinaryFileIsRefusedNotLoadedAsText)
{
    // The file opens like a zip package, but zero bytes and loose text follow, and its extension
    // is none of those the import dialog is expected to list.
    QByteArray binary("PK\x03\x04", 4);
    binary += QByteArray(200, '\0') + "mimetypeapplication/octet-stream";
    const QString path = writeFile("scan.dat", binary);
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    importThroughTheMenu(*window, path);
    // The whole message is compared, so here nothing may follow the path. Refused HTML shapes,
    // further down, add a reason on a new line.
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("Can't import file: ") + path);
    EXPECT_EQ(textOf(*window), QStringLiteral("Old"));
    EXPECT_FALSE(window->session().documentChanged());
}

TEST_F(DesignerFileExchangeTest, UndoAfterAnImportNeverLeavesTheTextOffItsPage)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    QApplication::setActiveWindow(window.get());
    window->editor()->setFocus();
    QApplication::processEvents();
    // Keys go to whichever widget has the focus, so the test stops here if that is not the editor.
    ASSERT_EQ(QApplication::focusWidget(), window->editor());
    // Typing first gives the user a change made before the import, one that an undo afterwards
    // might try to reach.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typed "));
    const QString path = writeFile("Menu.html", "<html><head><style>@page { margin: 2in; }</style></head>"
                                                "<body><p>Imported menu</p></body></html>");
    importThroughTheMenu(*window, path);
    ASSERT_EQ(textOf(*window), QStringLiteral("Imported menu"));
    // Two undos are enough to take back both the import and the typing if those steps were still
    // on offer. The text must be the imported one even so.
    window->runTool("barStandard", "btnUndo");
    window->runTool("barStandard", "btnUndo");

    const QTextDocument& doc = window->session().document();
    EXPECT_EQ(textOf(*window), QStringLiteral("Imported menu"));
    const PageSetup page = RichDocument::pageSetup(doc);
    // Two inches at 1440 twips each.
    EXPECT_EQ(page.left, 2880);
    // The text lies where the page says its margins are.
    const QTextFrameFormat root = doc.rootFrame()->frameFormat();
    EXPECT_EQ(RichDocument::twips(root.leftMargin()), page.left);
    EXPECT_EQ(RichDocument::twips(root.topMargin()), page.top);
    // 15 twips are one pixel at 96 dpi, the most that rounding may move the text.
    EXPECT_NEAR(PageRenderer::blockOrigin(doc, doc.begin()).x(), page.left, 15);
}

// An HTML file that asks only for landscape turns the item's own page, whatever its size.
TEST_F(DesignerFileExchangeTest, AnOrientationAloneTurnsTheItemsOwnPage)
{
    const long id = addNamedItem(QStringLiteral("Invitation"), letterRtf(QStringLiteral("Old"), 8391, 11906));
    // The size goes into the setup row as well as the RTF, so both describe the same upright page.
    // This has to happen before the window loads the item.
    db().execute("UPDATE StationerySetup SET Width = 8391, Height = 11906 WHERE StationeryID = ?", {qlonglong(id)});   // A5
    auto window = std::make_unique<frmStationeryDesign>(id, typeId, 0, QStringLiteral("Smith Wedding"), partyId);
    window->load();
    window->show();
    const QString path = writeFile("Menu.html", "<html><head><style>@page { size: landscape }</style></head>"
                                                "<body><p>Imported menu</p></body></html>");
    importThroughTheMenu(*window, path);
    ASSERT_EQ(textOf(*window), QStringLiteral("Imported menu"));
    const PageSetup page = RichDocument::pageSetup(window->session().document());
    // The two sides have changed places and kept their lengths, so the page was turned and not
    // replaced by a landscape sheet of another size.
    EXPECT_EQ(page.width, 11906);
    EXPECT_EQ(page.height, 8391);
}

// Rows of the picture crossed by a dark line at least `length` pixels long: table borders.
int rowsWithDarkLines(const QImage& image, int length)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            // A light pixel sets the run back to zero: dark, dark, light, dark gives 1, 2, 0, 1
            // and a longest run of 2. Letters therefore make only short runs, while a border makes
            // one as long as the table is wide.
            run = qGray(image.pixel(x, y)) < 160 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        // The comparison adds 1 or 0. Rows of pixels are counted, not borders, so a border two
        // pixels thick counts twice.
        rows += longest >= length;
    }
    return rows;
}

// Only an exact match counts, so pixels blended with their surroundings at the edge of a shape or
// letter are left out.
int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)) == colour;
    return count;
}

// Gives the format of the character `offset` places after the end of the first match of `before`,
// or a default format if there is no match. A cursor reports the character before it, hence the
// extra 1. After "H", offset 0 is the "2" of H2O. For "O and", five characters long, offset -5
// goes back to the "O" itself.
QTextCharFormat formatOfCharacter(const QTextDocument& doc, const QString& before, int offset)
{
    QTextCursor at = doc.find(before, 0, QTextDocument::FindCaseSensitively);
    if (at.isNull())
        return {};
    at.setPosition(at.selectionEnd() + offset + 1);
    return at.charFormat();
}

// One source serves two tests: one has it converted to a Word document first, the other imports it
// as HTML. The capital "H" matters, because the search is case-sensitive and must pass over
// "heading".
const QByteArray kElsewhereHtml = "<html><body><h1>Big heading</h1>"
                                  "<ol><li>First</li><li>Second</li></ol><ul><li>Bullet one</li></ul>"
                                  "<p>H<sub>2</sub>O and E=mc<sup>2</sup></p>"
                                  "<table border=\"1\"><tr><td bgcolor=\"#ffcc00\">Shaded</td><td>Plain</td></tr>"
                                  "<tr><td colspan=\"2\">Merged</td></tr></table></body></html>";

// A paragraph as the page shows it: a list item with its number or bullet and the tab after it.
QString shownText(const QTextBlock& block)
{
    // A paragraph outside any list is returned as it stands, since its number and tab are then
    // part of its text. Both forms thus give the same string, such as "1.", a tab and "First", and
    // one expectation covers them.
    const QTextList* list = block.textList();
    if (!list) return block.text();
    const QTextListFormat::Style style = list->format().style();
    const QString mark = style == QTextListFormat::ListDisc     ? QString(QChar(0x2022))
                         : style == QTextListFormat::ListCircle ? QString(QChar(0x25E6))
                         : style == QTextListFormat::ListSquare ? QString(QChar(0x25AA))
                                                                : list->itemText(block);
    return mark + u'\t' + block.text();
}

// Whether the paragraph's number or bullet hangs left of its text: as a list item (the designer's
// own lists come back as lists) or as text before a hanging indent (another program's).
bool hangs(const QTextBlock& block)
{
    if (block.textList()) return block.textList()->format().indent() > 0;
    // A negative first-line indent inside a positive left margin starts the first line, with its
    // mark, to the left of the lines below it.
    return block.blockFormat().textIndent() < 0 && block.blockFormat().leftMargin() > 0;
}

// What a Word document's lists, scripts and shading become in the designer.
void expectElsewhereContent(const QTextDocument& doc, const std::string& where)
{
    // Run on the document in the window and on the stored one; `where` tells in a failure message
    // which of them it was.
    const QTextBlock first = DesignerFileExchangeTest::blockWith(doc, QStringLiteral("First"));
    EXPECT_TRUE(shownText(first).contains(QStringLiteral("1.\tFirst"))) << where << ": " << shownText(first).toStdString();
    EXPECT_TRUE(shownText(DesignerFileExchangeTest::blockWith(doc, QStringLiteral("Second"))).contains(u"2.\tSecond"))
        << where;
    EXPECT_TRUE(hangs(first)) << where;   // the number hangs
    const QTextBlock bullet = DesignerFileExchangeTest::blockWith(doc, QStringLiteral("Bullet one"));
    EXPECT_TRUE(shownText(bullet).startsWith(QString(QChar(0x2022)) + u'\t')) << where << ": " << shownText(bullet).toStdString();
    EXPECT_EQ(formatOfCharacter(doc, QStringLiteral("H"), 0).verticalAlignment(), QTextCharFormat::AlignSubScript)
        << where;
    EXPECT_EQ(formatOfCharacter(doc, QStringLiteral("E=mc"), 0).verticalAlignment(), QTextCharFormat::AlignSuperScript)
        << where;
    // The letter right after the subscript must be back on the baseline, so the script has not
    // spread to its neighbours.
    EXPECT_EQ(formatOfCharacter(doc, QStringLiteral("O and"), -5).verticalAlignment(), QTextCharFormat::AlignNormal)
        << where;
    QTextTable* table = DesignerFileExchangeTest::tableOf(doc);
    // A fatal assertion in a helper leaves only the helper: the check below is skipped, but the
    // calling test goes on.
    ASSERT_NE(table, nullptr) << where;
    EXPECT_EQ(table->cellAt(0, 0).format().background().color(), QColor(0xff, 0xcc, 0x00)) << where;
}

TEST_F(DesignerFileExchangeTest, ListsScriptsAndShadingOfAWordDocumentSurviveImportAndSave)
{
    NEEDS_SOFFICE();
    const QString docx = converted(writeFile("made.html", kElsewhereHtml), QStringLiteral("docx:MS Word 2007 XML"));
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    importThroughTheMenu(*window, docx);
    ASSERT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    expectElsewhereContent(window->session().document(), "imported");
    // The cell's format may hold the colour without its being painted, so the drawn page is
    // searched for it too.
    EXPECT_GT(pixelsOf(screenPage(window->session().document()), QColor(0xff, 0xcc, 0x00)), 100);

    window->runTool("barStandard", "btnSave");
    auto back = stored(*window);
    expectElsewhereContent(*back, "saved and reopened");
    EXPECT_GT(pixelsOf(screenPage(*back), QColor(0xff, 0xcc, 0x00)), 100);
}

TEST_F(DesignerFileExchangeTest, HtmlListsHeadingsAndMergedCellsSurviveSaveAndReopen)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    // The HTML goes in directly, so this test needs no converter.
    importThroughTheMenu(*window, writeFile("made.html", kElsewhereHtml));
    ASSERT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    window->runTool("barStandard", "btnSave");
    auto back = stored(*window);
    expectElsewhereContent(*back, "saved HTML");
    QTextCursor heading = back->find(QStringLiteral("Big heading"));
    ASSERT_FALSE(heading.isNull());
    EXPECT_GE(heading.charFormat().fontPointSize(), 18);
    QTextTable* table = tableOf(*back);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 2);
    // Position (1, 1) is covered by the merged cell, so asking for it returns that cell, which
    // begins in column 0.
    EXPECT_EQ(table->cellAt(1, 1).column(), 0);
}

TEST_F(DesignerFileExchangeTest, WordsThinTableBordersDrawOnePixelWideOnScreenAndInPrint)
{
    NEEDS_SOFFICE();
    // Cells ending at 3000 and 6000 twips. The row definition is used twice, and two rows have a
    // top, a middle and a bottom rule.
    const QByteArray row = "\\trowd" + borderedCells({3000, 6000}, 10);
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\n" + row +
                           "\n\\pard\\intbl One\\cell\\pard\\intbl Two\\cell\\row\n" + row +
                           "\n\\pard\\intbl Three\\cell\\pard\\intbl Four\\cell\\row\n\\pard\\par}";
    const QString docx = converted(writeFile("borders.rtf", rtf), QStringLiteral("docx:MS Word 2007 XML"));
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    importThroughTheMenu(*window, docx);
    ASSERT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    const QTextDocument& doc = window->session().document();
    ASSERT_NE(tableOf(doc), nullptr);
    // 6000 twips are 400 pixels at 100 %: three rules across the table.
    EXPECT_GE(rowsWithDarkLines(screenPage(doc), 350), 3);

    const QString pdf = dataFolder() + QStringLiteral("/borders.pdf");
    ASSERT_TRUE(PageRenderer::writePdf(doc, pdf, 1, 1));
    // With -singlefile the program adds no page number to the name, so the picture is borders.png.
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, dataFolder() + QStringLiteral("/borders")});
    // This also fails if the program could not be started.
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage printed(dataFolder() + QStringLiteral("/borders.png"));
    ASSERT_FALSE(printed.isNull());
    EXPECT_GE(rowsWithDarkLines(printed, 550), 3);   // 6000 twips are 625 pixels at 150 dpi
}

// HTML that sent the layout on for ever: lengths beyond any page and tables nested deep.
struct HtmlShape {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QByteArray html;
    // True where the import must give a message and keep the old letter, false where the content
    // must come in.
    bool refused;
};

// Makes the test framework print the name of a shape in place of its contents, which can run to
// hundreds of thousands of bytes.
void PrintTo(const HtmlShape& s, std::ostream* os) { *os << s.name; }

QByteArray nestedTables(int depth)
{
    // Each table is the only cell content of the one around it, with "deep" in the innermost. A
    // depth of 2 opens two tables, writes the word and closes both.
    return QByteArray("<html><body>") + QByteArray("<table border=1><tr><td>").repeated(depth) + "deep" +
           QByteArray("</td></tr></table>").repeated(depth) + "<p>after</p></body></html>";
}

// Extreme lengths are expected to load, while depth decides on refusal: five nested tables come
// in, twenty do not.
const HtmlShape kHtmlShapes[] = {
    {"MarginTop", "<html><body><table style=\"margin-top:3000000px\"><tr><td>cell</td></tr></table></body></html>",
     false},
    {"CellPadding", "<html><body><table cellpadding=\"2147483647\"><tr><td>cell</td></tr></table></body></html>",
     false},
    {"CellPaddingHuge", "<html><body><table cellpadding=\"1e308\"><tr><td>cell</td></tr></table></body></html>", false},
    {"CellSpacing", "<html><body><table cellspacing=\"2147483647\"><tr><td>cell</td></tr></table></body></html>",
     false},
    {"StyleSheet",
     "<html><head><style>td { padding: 99999999px } table { margin: 1e300pt }</style></head>"
     "<body><table><tr><td>cell</td></tr></table></body></html>",
     false},
    {"NestedFive", nestedTables(5), false},
    {"NestedTwenty", nestedTables(20), true},
    {"NestedThousand", nestedTables(1000), true},
    {"DivsWithoutEnd", QByteArray("<div>").repeated(100000) + "text", true},
};

// The base already derives from the framework's test class, so only the parameter interface is
// added; TestWithParam would bring in that class a second time.
class DesignerHtmlShapeTest : public DesignerFileExchangeTest, public ::testing::WithParamInterface<HtmlShape> {};

TEST_P(DesignerHtmlShapeTest, ImportEndsInTimeLoadedOrRefused)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    const QString path = writeFile("shape.html", GetParam().html);
    {
        // The limit covers pending events, the page count and the drawing as well as the import,
        // since a layout without end could show itself in any of them.
        Watchdog limit(30s, std::string("importing HTML shape ") + GetParam().name);
        importThroughTheMenu(*window, path);
        QApplication::processEvents();
        const QTextDocument& doc = window->session().document();
        EXPECT_GE(PageRenderer::pageCount(doc), 1);
        EXPECT_FALSE(screenPage(doc).isNull());
    }
    if (GetParam().refused) {
        // The refusal names the file and says why.
        EXPECT_TRUE(promptStandIn.lastText().startsWith(QStringLiteral("Can't import file: ") + path + u'\n'))
            << promptStandIn.lastText().toStdString();
        EXPECT_EQ(textOf(*window), QStringLiteral("Old"));
    } else {
        EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
        // The nested shape has "deep" in its innermost cell and the other loaded shapes have
        // "cell". Building a std::string compares the characters of the name, not two pointers.
        EXPECT_TRUE(textOf(*window).contains(GetParam().name == std::string("NestedFive") ? u"deep" : u"cell"));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DesignerHtmlShapeTest, ::testing::ValuesIn(kHtmlShapes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
