#include "DesignerImportKit.h"
#include "RtfWriter.h"
#include "Watchdog.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;
using namespace std::chrono_literals;

namespace {

// RTF tables as damaged files write them: edges negative, reversed, huge or missing, more
// cells than edges, rows of different widths, cells outside any row. Each comes into the
// designer as a table, by every road a file comes in, and the document stays one the user
// goes on writing in and saves.
struct DamagedTable {
    const char* name;
    const char* body;
    std::vector<const char*> words;   // each the text of a cell
};

void PrintTo(const DamagedTable& t, std::ostream* os) { *os << t.name; }

// A row of 70 cells 400 twips apart, far past the paper: "@" first and "#" last.
std::string seventyCellsPastThePaper()
{
    std::string row = "\\trowd\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3";
    for (int cell = 1; cell <= 70; ++cell)
        row += "\\clbrdrl\\brdrs\\clbrdrr\\brdrs\\cellx" + std::to_string(cell * 400);
    row += "\\intbl @\\cell ";
    for (int cell = 2; cell < 70; ++cell)
        row += std::to_string(cell) + "\\cell ";
    return row + "#\\cell\\row";
}
const std::string kSeventyCells = seventyCellsPastThePaper();

const DamagedTable kDamagedTables[] = {
    {"NegativeEdgeThenRowWithoutDefinition", "\\cellx-100\\cell alpha\\row\\cellx1\\cell bravo", {"alpha", "bravo"}},
    {"NegativeEdges", "\\trowd\\cellx-500\\cellx-100\\cellx3000\\intbl alpha\\cell bravo\\cell charlie\\cell\\row",
     {"alpha", "bravo", "charlie"}},
    {"ReversedEdges",
     "\\trowd\\cellx6000\\cellx3000\\cellx1000\\intbl alpha\\cell bravo\\cell charlie\\cell\\row"
     "\\trowd\\cellx2000\\cellx4000\\intbl delta\\cell echo\\cell\\row",
     {"alpha", "bravo", "charlie", "delta", "echo"}},
    {"HugeEdges", "\\trowd\\cellx2147483647\\cellx99999999\\cellx-2147483647\\intbl alpha\\cell bravo\\cell charlie\\cell\\row",
     {"alpha", "bravo", "charlie"}},
    {"MissingEdges", "\\trowd\\intbl alpha\\cell bravo\\cell charlie\\cell\\row\\pard after\\par", {"alpha", "bravo", "charlie"}},
    {"MoreCellsThanEdgesThenMoreEdges",
     "\\trowd\\cellx2000\\intbl alpha\\cell bravo\\cell charlie\\cell delta\\cell\\row"
     "\\trowd\\cellx500\\cellx1000\\cellx1500\\cellx2000\\cellx2500\\intbl echo\\cell foxtrot\\cell golf\\cell hotel\\cell "
     "india\\cell\\row",
     {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel", "india"}},
    {"RowsOfDifferentWidths",
     "\\trowd\\cellx3000\\intbl alpha\\cell\\row"
     "\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000\\cellx5000\\intbl bravo\\cell charlie\\cell delta\\cell echo\\cell "
     "foxtrot\\cell\\row"
     "\\trowd\\cellx500\\cellx9000\\intbl golf\\cell hotel\\cell\\row",
     {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel"}},
    // The text before the first \cell stands before the table: nothing said it was in one.
    {"CellsOutsideAnyRow", "alpha\\cell bravo\\cell\\row charlie\\cell\\pard delta\\par", {"bravo", "charlie"}},
    {"EdgesWithoutTableBetweenRows",
     "\\trowd\\cellx2000\\intbl alpha\\cell\\row\\cellx-40\\cellx-20\\cellx-30\\intbl bravo\\cell charlie\\cell delta\\cell echo\\cell\\row",
     {"alpha", "bravo", "charlie", "delta", "echo"}},
    {"NestedTableWithDamagedEdges",
     "\\trowd\\cellx4000\\intbl outer\\par\\itap2 alpha\\nestcell bravo\\nestcell charlie\\nestcell"
     "{\\*\\nesttableprops\\trowd\\cellx-300\\cellx-200\\nestrow}\\itap1\\cell\\row",
     {"outer", "alpha", "bravo", "charlie"}},
    // Wider than the text: edges reversed, a row past the text but not the paper, cells past
    // the row's last edge.
    {"ReversedEdgesPastTheText", "\\trowd\\cellx11000\\cellx4000\\intbl alpha\\cell bravo\\cell\\row", {"alpha", "bravo"}},
    {"RowPastTheTextOnThePaper",
     "\\trowd\\cellx5000\\cellx10400\\intbl alpha\\cell bravo\\cell\\row", {"alpha", "bravo"}},
    {"CellsPastTheLastEdge",
     "\\trowd\\cellx4000\\intbl alpha\\cell bravo\\cell charlie\\cell delta\\cell\\row",
     {"alpha", "bravo", "charlie", "delta"}},
    {"SeventyCellsPastThePaper", kSeventyCells.c_str(), {"@", "#"}},
    {"NestedRowEndedTwice", "\\nestcell\\nestrow\\nestrow \\nestcell", {}},
    {"NestedRowsEndedOverAndOver",
     "\\trowd\\cellx4000\\intbl outer\\par\\itap2 alpha\\nestcell\\nestrow\\nestrow\\nestrow bravo\\nestcell"
     "{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}\\itap1\\cell\\row",
     {"outer", "alpha", "bravo"}},
};

enum class Road { Import, InsertText, Paste };

// Tables brought into the designer by one road: each table, at every depth, and each of its
// words stands within the text's width, and stays where it was through three saves.
class TablesBroughtInTest : public DesignerImportTest {
protected:
    // The file's bytes brought into the designer by `road`.
    void bringIn(frmStationeryDesign& window, const QByteArray& rtf, Road road)
    {
        switch (road) {
        case Road::Import:
            importThroughTheMenu(window, writeFile(QStringLiteral("table.rtf"), rtf));
            break;
        case Road::InsertText:
            insertThroughTheMenu(window, writeFile(QStringLiteral("table.rtf"), rtf));
            break;
        case Road::Paste: {
            auto* mime = new QMimeData;
            mime->setData(QStringLiteral("text/rtf"), rtf);
            QGuiApplication::clipboard()->setMimeData(mime);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            break;
        }
        }
        QApplication::processEvents();
    }

    std::unique_ptr<frmStationeryDesign> openLetter()
    {
        auto window = openItem(letterRtf(QStringLiteral("Old")));
        QApplication::setActiveWindow(window.get());
        window->editor()->setFocus();
        QApplication::processEvents();
        placeCaret(*window, 3);
        return window;
    }

    static bool inATable(const QTextDocument& doc, const char* word)
    {
        const QTextCursor found = doc.find(QLatin1String(word), 0, QTextDocument::FindCaseSensitively);
        return !found.isNull() && found.currentTable() != nullptr;
    }

    // Every table's left and right edge, at every depth, in twips from the page's left.
    static QList<std::pair<qreal, qreal>> tableEdges(const QTextDocument& doc)
    {
        QList<std::pair<qreal, qreal>> edges;
        for (QTextTable* table : tablesOf(doc)) {
            const QRectF box = doc.documentLayout()->frameBoundingRect(table);
            edges.append({box.left(), box.right()});
        }
        return edges;
    }

    // How far the page's ink reaches to the left and to the right, in twips from its left edge.
    static std::pair<qreal, qreal> inkAcross(const QImage& page)
    {
        int left = page.width(), right = -1;
        for (int y = 0; y < page.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
            for (int x = 0; x < page.width(); ++x)
                if (qGray(line[x]) < 230) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                }
        }
        return {left * 15.0, right * 15.0};
    }

    // Each table's ink and each word in a table within the text's width (a rule's width over,
    // at most), as the page is drawn at 100 %.
    static void expectWithinTheText(const QTextDocument& doc, const std::vector<const char*>& words, const char* when)
    {
        const PageSetup page = RichDocument::pageSetup(doc);
        const qreal left = page.left - 30, right = page.width - page.right + 30;
        const auto [inkLeft, inkRight] = inkAcross(screenPage(doc));
        EXPECT_GE(inkLeft, left) << when << ": ink left of the text";
        EXPECT_LE(inkRight, right) << when << ": ink past the text's width, " << inkRight - right + 30 << " twips";
        for (const char* word : words) {
            EXPECT_TRUE(inATable(doc, word)) << when << ": " << word << " is not in a table";
            const auto [from, to] = textSpan(doc, QLatin1String(word));
            EXPECT_GE(from, left) << when << ": " << word;
            EXPECT_LE(to, right) << when << ": " << word << " past the text's width";
        }
    }

    // Saved and opened again three times: the tables and their words where they came in.
    std::unique_ptr<frmStationeryDesign> expectStableThroughSaves(std::unique_ptr<frmStationeryDesign> window,
                                                                  const std::vector<const char*>& words)
    {
        const auto imported = tableEdges(window->session().document());
        for (int save = 1; save <= 3; ++save) {
            window = saveAndReopen(std::move(window));
            const QTextDocument& doc = window->session().document();
            const std::string when = "reopened " + std::to_string(save);
            expectWithinTheText(doc, words, when.c_str());
            const auto edges = tableEdges(doc);
            EXPECT_EQ(edges.size(), imported.size()) << when;
            for (qsizetype t = 0; t < std::min(edges.size(), imported.size()); ++t) {
                EXPECT_NEAR(edges[t].first, imported[t].first, 40) << when << ", table " << t + 1;
                EXPECT_NEAR(edges[t].second, imported[t].second, 40) << when << ", table " << t + 1;
            }
        }
        return window;
    }
};

const char* const kRoads[] = {"Imported", "Inserted", "Pasted"};

class DamagedTableTest : public TablesBroughtInTest, public ::testing::WithParamInterface<std::tuple<DamagedTable, Road>> {
protected:
    const DamagedTable& table() const { return std::get<0>(GetParam()); }
};

TEST_P(DamagedTableTest, ComesInAsATableAndTheDocumentStaysUsable)
{
    auto window = openLetter();
    const QByteArray rtf = QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}") + table().body + '}';
    {
        Watchdog hang(120s, std::string("bringing in ") + table().name);
        bringIn(*window, rtf, std::get<1>(GetParam()));
    }
    EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    // Every table stands within the text, its columns in order however the file gave its edges.
    expectWithinTheText(window->session().document(), table().words, "brought in");

    // The user goes on writing at the document's end and saves; the stored document holds it all.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Written"));
    window->runTool("barStandard", "btnSave");
    EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    const auto back = stored(*window);
    EXPECT_TRUE(back->toPlainText().contains(u"Written")) << back->toPlainText().toStdString();
    if (std::get<1>(GetParam()) != Road::Import)
        EXPECT_TRUE(back->toPlainText().contains(u"Old"));
    for (const char* word : table().words)
        EXPECT_TRUE(inATable(*back, word)) << word << " is not in a table once stored";
    expectStableThroughSaves(std::move(window), table().words);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<DamagedTable, Road>>& info)
{
    return std::string(std::get<0>(info.param).name) + kRoads[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedTableTest,
                         ::testing::Combine(::testing::ValuesIn(kDamagedTables),
                                            ::testing::Values(Road::Import, Road::InsertText, Road::Paste)),
                         caseName);

// LibreOffice's RTF of tables in the right or the middle cell, two to four deep, each as wide
// as its cell (LibreOffice writes the edges in shares of 65,534) or of a fixed width
// (tests/fixtures/foreign, README). The cells' first words in the order they come.
struct LibreOfficeTable {
    const char* name;
    const char* file;
    int words;
};

void PrintTo(const LibreOfficeTable& t, std::ostream* os) { *os << t.name; }

const char* const kCellWords[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel",
                                  "India", "Juliet", "Kilo", "Lima", "Mike", "November", "Oscar", "Papa"};

const LibreOfficeTable kLibreOfficeTables[] = {
    {"RightWhole", "nested-right-full.rtf", 8},
    {"RightWholeThreeDeep", "nested-right-three-full.rtf", 12},
    {"RightWholeFourDeep", "nested-right-four-full.rtf", 16},
    {"MiddleWhole", "nested-middle-full.rtf", 7},
    {"MiddleWholeThreeDeep", "nested-middle-three-full.rtf", 10},
    {"RightFixed", "nested-right-fixed.rtf", 8},
    {"MiddleFixedThreeDeep", "nested-middle-three-fixed.rtf", 10},
};

class LibreOfficeNestedTableTest : public TablesBroughtInTest,
                                   public ::testing::WithParamInterface<std::tuple<LibreOfficeTable, Road>> {};

TEST_P(LibreOfficeNestedTableTest, StaysWithinTheTextThroughThreeSaves)
{
    const LibreOfficeTable& file = std::get<0>(GetParam());
    const std::vector<const char*> words(std::begin(kCellWords), std::begin(kCellWords) + file.words);
    auto window = openLetter();
    bringIn(*window, readAll(QStringLiteral(TAVRIN_FIXTURES_DIR "/foreign/") + QLatin1String(file.file)), std::get<1>(GetParam()));
    EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    ASSERT_GE(tablesOf(window->session().document()).size(), 2);
    expectWithinTheText(window->session().document(), words, "brought in");
    expectStableThroughSaves(std::move(window), words);
}

INSTANTIATE_TEST_SUITE_P(Files, LibreOfficeNestedTableTest,
                         ::testing::Combine(::testing::ValuesIn(kLibreOfficeTables),
                                            ::testing::Values(Road::Import, Road::InsertText, Road::Paste)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + kRoads[int(std::get<1>(info.param))];
                         });

} // namespace
