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
};

enum class Road { Import, InsertText, Paste };

class DamagedTableTest : public DesignerImportTest, public ::testing::WithParamInterface<std::tuple<DamagedTable, Road>> {
protected:
    const DamagedTable& table() const { return std::get<0>(GetParam()); }

    // The file's bytes brought into the designer the way the parameter says.
    void bringIn(frmStationeryDesign& window, const QByteArray& rtf)
    {
        switch (std::get<1>(GetParam())) {
        case Road::Import:
            importThroughTheMenu(window, writeFile(QStringLiteral("damaged.rtf"), rtf));
            break;
        case Road::InsertText:
            insertThroughTheMenu(window, writeFile(QStringLiteral("damaged.rtf"), rtf));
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

    static bool inATable(const QTextDocument& doc, const char* word)
    {
        const QTextCursor found = doc.find(QLatin1String(word), 0, QTextDocument::FindCaseSensitively);
        return !found.isNull() && found.currentTable() != nullptr;
    }
};

TEST_P(DamagedTableTest, ComesInAsATableAndTheDocumentStaysUsable)
{
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    QApplication::setActiveWindow(window.get());
    window->editor()->setFocus();
    QApplication::processEvents();
    placeCaret(*window, 3);
    const QByteArray rtf = QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}") + table().body + '}';
    {
        Watchdog hang(120s, std::string("bringing in ") + table().name);
        bringIn(*window, rtf);
    }
    EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    const QTextDocument& doc = window->session().document();
    for (const char* word : table().words)
        EXPECT_TRUE(inATable(doc, word)) << word << " is not in a table: " << doc.toPlainText().toStdString();
    // Every table stands on the paper, its columns in order however the file gave its edges.
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(frame);
        if (!t)
            continue;
        const QRectF box = doc.documentLayout()->frameBoundingRect(t);
        EXPECT_GT(box.width(), 0);
        EXPECT_LE(box.right(), doc.pageSize().width() + 1) << "a table past the paper's edge";
    }
    QImage page((doc.pageSize() / 15).toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PageRenderer::renderPage(painter, doc, 0, 100);
    painter.end();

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
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<DamagedTable, Road>>& info)
{
    static const char* const roads[] = {"Imported", "Inserted", "Pasted"};
    return std::string(std::get<0>(info.param).name) + roads[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedTableTest,
                         ::testing::Combine(::testing::ValuesIn(kDamagedTables),
                                            ::testing::Values(Road::Import, Road::InsertText, Road::Paste)),
                         caseName);

} // namespace
