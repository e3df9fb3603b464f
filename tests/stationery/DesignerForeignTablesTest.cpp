#include "DesignerImportKit.h"
#include "PageInk.h"
#include "PdfQueue.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <list>
#include <string_view>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Tables of documents made by LibreOffice (tests/fixtures/foreign) imported into the designer,
// saved, opened again and printed, set beside LibreOffice's own drawing of them.
QString foreign(const char* name) { return QStringLiteral(TAVRIN_FIXTURES_DIR "/foreign/") + QLatin1String(name); }

// A drawn page and where its words are, in points from the page's top-left corner.
struct DrawnPage {
    QImage image;
    qreal dotsPerPoint = 1;
    QHash<QString, QRectF> words;   // each word's first place
    QList<PdfWord> all;             // every word, in reading order

    QRectF word(const QString& text) const { return words.value(text); }

    bool inked(const QRectF& points) const
    {
        const QRect dots = QRectF(points.topLeft() * dotsPerPoint, points.bottomRight() * dotsPerPoint).toRect();
        for (int y = std::max(0, dots.top()); y <= dots.bottom() && y < image.height(); ++y)
            for (int x = std::max(0, dots.left()); x <= dots.right() && x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 160)
                    return true;
        return false;
    }

    // The widest run of ink across the area's narrow side, in points: the width of a rule
    // running along it.
    qreal inkWidth(const QRectF& points) const
    {
        const QRect dots = QRectF(points.topLeft() * dotsPerPoint, points.bottomRight() * dotsPerPoint).toRect();
        const bool across = dots.width() <= dots.height();   // a rule running down: runs across
        int widest = 0;
        for (int i = across ? dots.top() : dots.left(); i <= (across ? dots.bottom() : dots.right()); ++i)
            for (int j = across ? dots.left() : dots.top(), run = 0; j <= (across ? dots.right() : dots.bottom()); ++j) {
                const QPoint at = across ? QPoint(j, i) : QPoint(i, j);
                run = image.rect().contains(at) && qGray(image.pixel(at)) < 160 ? run + 1 : 0;
                widest = std::max(widest, run);
            }
        return widest / dotsPerPoint;
    }

    // How many separate lines of ink cross the area's narrow side (a double rule: two), as
    // most of the lines across it meet them.
    int inkRuns(const QRectF& points) const
    {
        const QRect dots = QRectF(points.topLeft() * dotsPerPoint, points.bottomRight() * dotsPerPoint).toRect();
        const bool across = dots.width() <= dots.height();   // a rule running down: runs across
        QMap<int, int> seen;   // runs met -> how many lines across met them
        for (int i = across ? dots.top() : dots.left(); i <= (across ? dots.bottom() : dots.right()); ++i) {
            int runs = 0;
            bool inRun = false;
            for (int j = across ? dots.left() : dots.top(); j <= (across ? dots.right() : dots.bottom()); ++j) {
                const QPoint at = across ? QPoint(j, i) : QPoint(i, j);
                const bool ink = image.rect().contains(at) && qGray(image.pixel(at)) < 160;
                runs += ink && !inRun;
                inRun = ink;
            }
            ++seen[runs];
        }
        int most = 0;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            if (it.value() > seen.value(most))
                most = it.key();
        return most;
    }

    // Where the page's ink reaches furthest right, its palest greys too, in points: the right
    // side of a table's frame as wide as the text.
    qreal inkRight() const
    {
        for (int x = image.width() - 1; x >= 0; --x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 240)
                    return (x + 1) / dotsPerPoint;
        return 0;
    }

    // Whether the area holds a pixel near `colour` (a page drawn in colour).
    bool holds(const QRectF& points, const QColor& colour) const
    {
        const QRect dots = QRectF(points.topLeft() * dotsPerPoint, points.bottomRight() * dotsPerPoint).toRect();
        for (int y = std::max(0, dots.top()); y <= dots.bottom() && y < image.height(); ++y)
            for (int x = std::max(0, dots.left()); x <= dots.right() && x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) < 120)
                    return true;
            }
        return false;
    }
};

// A PDF's first page as pdftoppm draws it, its words from its text layer.
DrawnPage pdfPage(const QString& pdf)
{
    DrawnPage page;
    page.image = PageInk(pdf, 1, 144).image();
    page.dotsPerPoint = 2;
    page.all = pdfWords(pdf);
    for (const PdfWord& word : page.all)
        if (!page.words.contains(word.text))
            page.words.insert(word.text, word.box);
    return page;
}

// Where the layout puts the characters from `start` to `end` of `block`, in points from the
// page's top-left corner.
QRectF wordBox(const QTextDocument& doc, const QTextBlock& block, int start, int end)
{
    const QPointF origin = PageRenderer::blockOrigin(doc, block);
    const QTextLine line = block.layout()->lineForTextPosition(start);
    if (!line.isValid())
        return {};
    const QRectF twips(QPointF(origin.x() + line.cursorToX(start), origin.y() + line.y()),
                       QPointF(origin.x() + line.cursorToX(end), origin.y() + line.y() + line.height()));
    return QRectF(twips.topLeft() / 20, twips.bottomRight() / 20);
}

// The first page as the editor draws it at 100 %, its words where the layout put them.
DrawnPage drawnOnScreen(const QTextDocument& doc)
{
    DrawnPage page;
    const QSizeF size = doc.pageSize() / 15;
    page.image = QImage(size.toSize(), QImage::Format_RGB32);
    page.image.fill(Qt::white);
    QPainter painter(&page.image);
    PageRenderer::renderPage(painter, doc, 0, 100);
    page.dotsPerPoint = 20.0 / 15;
    static const QRegularExpression word(QStringLiteral("[^\\s]+"));
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (const QRegularExpressionMatch& m : word.globalMatch(block.text())) {
            // A word broken over lines is drawn in pieces, one a line, as a PDF's text has it.
            for (int start = int(m.capturedStart()); start < m.capturedEnd();) {
                const QTextLine line = block.layout()->lineForTextPosition(start);
                const int end = line.isValid() ? std::min(int(m.capturedEnd()), line.textStart() + line.textLength())
                                               : int(m.capturedEnd());
                const QRectF points = wordBox(doc, block, start, end);
                const QString piece = block.text().mid(start, end - start);
                start = std::max(end, start + 1);
                if (points.isNull())
                    continue;
                page.all.append({piece, points});
                if (!page.words.contains(piece))
                    page.words.insert(piece, points);
            }
        }
    }
    return page;
}

class DesignerForeignTablesTest : public DesignerImportTest {
protected:
    void SetUp() override
    {
        DesignerImportTest::SetUp();
        setPrinting(&printers);
    }
    void TearDown() override
    {
        setPrinting(nullptr);
        DesignerImportTest::TearDown();
    }

    std::unique_ptr<frmStationeryDesign> importInto(const QString& path)
    {
        auto window = openItem(letterRtf(QStringLiteral("Old")));
        importThroughTheMenu(*window, path);
        EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
        return window;
    }

    // The document printed from the designer to the TavrinPDF queue: the first page as the
    // queue wrote it, its words where the document the queue was given has them. The queue's
    // file is kept as `queuedPdf`, the given one as `givenPdf`.
    DrawnPage printed(frmStationeryDesign& window)
    {
        setPrinting(nullptr);
        Printing& cups = printing();
        if (!cups.printers().contains(QStringLiteral("TavrinPDF"))) {
            ADD_FAILURE() << "no TavrinPDF queue (scripts/cups-queue)";
            return {};
        }
        KeepingPrinting keeping(cups, givenPdf());
        setPrinting(&keeping);
        const PdfQueueTurn queue;
        promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
        window.runTool("barStandard", "btnPrint");
        const auto landed = queue.waitForJob(QStringLiteral("*.pdf"));
        setPrinting(&printers);
        if (landed.path.isEmpty()) {
            ADD_FAILURE() << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
            return {};
        }
        QFile::remove(queuedPdf());
        EXPECT_TRUE(QFile::copy(landed.path, queuedPdf()));
        QFile::remove(landed.path);
        DrawnPage page = pdfPage(givenPdf());
        page.image = PageInk(queuedPdf(), 1, 144).image();
        EXPECT_EQ(page.image.size(), PageInk(givenPdf(), 1, 144).image().size()) << "the queue's page is another size";
        return page;
    }

    // The item merged for a guest and printed as the stationery screen prints it: the queue's
    // first page, its words where the document given to the queue has them.
    DrawnPage mergedAndPrinted(long item)
    {
        const QString queued = printedMerged(item, givenPdf());
        setPrinting(&printers);
        if (queued.isEmpty())
            return {};
        DrawnPage page = pdfPage(givenPdf());
        page.image = PageInk(queued, 1, 144).image();
        QFile::remove(queued);
        return page;
    }

    QString givenPdf() const { return dataFolder() + QStringLiteral("/given.pdf"); }
    QString queuedPdf() const { return dataFolder() + QStringLiteral("/queued.pdf"); }

    RecordingPrinting printers;   // what the designer sees of printers until it prints
};

// Where every cell of every table starts, at every depth, from its table's first cell, as the
// document lays them out (twips): the columns' widths across, the rows' heights down.
QList<QList<QPointF>> cellStarts(const QTextDocument& doc)
{
    QList<QList<QPointF>> starts;
    for (QTextTable* table : DesignerImportTest::tablesOf(doc)) {
        starts.append(QList<QPointF>());
        const QList<PageRenderer::CellBox> cells = PageRenderer::cellBoxes(doc, *table);
        for (const PageRenderer::CellBox& cell : cells)
            starts.last().append(cell.box.topLeft() - cells.first().box.topLeft());
    }
    return starts;
}

// Each cell as far from its table's first cell after reopening as laid out after import, at
// every depth, within 2 points: across (the columns' widths) or down (the rows' heights).
void expectSameStarts(const QList<QList<QPointF>>& imported, const QList<QList<QPointF>>& reopened, Qt::Orientation along)
{
    ASSERT_EQ(reopened.size(), imported.size()) << "tables";
    for (qsizetype t = 0; t < imported.size(); ++t) {
        ASSERT_EQ(reopened[t].size(), imported[t].size()) << "cells of table " << t + 1;
        for (qsizetype c = 0; c < imported[t].size(); ++c) {
            const qreal was = along == Qt::Horizontal ? imported[t][c].x() : imported[t][c].y();
            const qreal is = along == Qt::Horizontal ? reopened[t][c].x() : reopened[t][c].y();
            EXPECT_NEAR(is / 20, was / 20, 2) << (along == Qt::Horizontal ? "across" : "down") << ": table " << t + 1
                                              << ", cell " << c + 1;
        }
    }
}

void expectSameWidths(const QList<QList<QPointF>>& imported, const QList<QList<QPointF>>& reopened)
{
    expectSameStarts(imported, reopened, Qt::Horizontal);
}

// Each cell's first word, at every depth, where the screen shows it (points from the page's
// top-left), cell by cell in the order of cellStarts().
QList<PdfWord> firstWords(const QTextDocument& doc)
{
    static const QRegularExpression word(QStringLiteral("[^\\s]+"));
    QList<PdfWord> words;
    for (QTextTable* table : DesignerImportTest::tablesOf(doc))
        for (const PageRenderer::CellBox& cell : PageRenderer::cellBoxes(doc, *table)) {
            const int end = cell.cell.lastCursorPosition().position();
            for (QTextBlock block = cell.cell.firstCursorPosition().block(); block.isValid() && block.position() <= end;
                 block = block.next()) {
                const QRegularExpressionMatch m = word.match(block.text());
                if (QTextCursor(block).currentTable() != table || !m.hasMatch())
                    continue;   // a table in the cell, or an empty paragraph
                words.append({m.captured(), wordBox(doc, block, int(m.capturedStart()), int(m.capturedEnd()))});
                break;
            }
        }
    return words;
}

// Whether `text` is `word` or, broken over the lines of a narrow cell, its start.
bool startOf(const QString& text, const QString& word)
{
    return text == word || (text.size() >= 2 && word.startsWith(text));
}

// Each cell's first word on `page` as far across as `expected` has it, within 2 points, once
// the pages' common shift (from the first word) is taken away; each word matched with the
// nearest of its kind.
void expectFirstWordsAt(const QList<PdfWord>& expected, const DrawnPage& page, const std::string& where)
{
    ASSERT_FALSE(expected.isEmpty()) << where;
    auto nearest = [&](const PdfWord& word, const QPointF& shift) -> std::optional<QRectF> {
        std::optional<QRectF> best;
        qreal distance = 1e12;
        for (const PdfWord& w : page.all) {
            const QPointF d = w.box.topLeft() - (word.box.topLeft() + shift);
            if (startOf(w.text, word.text) && QPointF::dotProduct(d, d) < distance) {
                distance = QPointF::dotProduct(d, d);
                best = w.box;
            }
        }
        return best;
    };
    const std::optional<QRectF> first = nearest(expected.first(), {});
    ASSERT_TRUE(first) << where << ": " << expected.first().text.toStdString() << " not there";
    const QPointF shift = first->topLeft() - expected.first().box.topLeft();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const std::optional<QRectF> found = nearest(expected[i], shift);
        ASSERT_TRUE(found) << where << ": " << expected[i].text.toStdString() << " not there";
        EXPECT_NEAR(found->left() - shift.x(), expected[i].box.left(), 2)
            << where << ": cell " << i + 1 << "'s first word " << expected[i].text.toStdString();
    }
}

// ---- nested tables ------------------------------------------------------------------------

const char* const kOuterWords[] = {"Outer A1", "Outer B1", "Outer A2", "Outer B2"};
const char* const kInnerWords[] = {"in A1", "in B1", "in A2", "in B2"};

// The outer 2 × 2 table with the inner one in its first cell, every word in its cell.
void expectNested(const QTextDocument& doc, const std::string& where)
{
    QTextTable* outer = DesignerImportTest::tableOf(doc);
    ASSERT_NE(outer, nullptr) << where;
    EXPECT_EQ(outer->rows(), 2) << where;
    ASSERT_EQ(outer->columns(), 2) << where;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(DesignerImportTest::cellText(outer, i / 2, i % 2).contains(QLatin1String(kOuterWords[i])))
            << where << ": " << kOuterWords[i];
    QTextTable* inner = nullptr;
    const QTextTableCell first = outer->cellAt(0, 0);
    for (auto it = first.begin(); !it.atEnd() && !inner; ++it)
        inner = qobject_cast<QTextTable*>(it.currentFrame());
    ASSERT_NE(inner, nullptr) << where << ": no table in the first cell";
    ASSERT_EQ(inner->rows(), 2) << where;
    ASSERT_EQ(inner->columns(), 2) << where;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(DesignerImportTest::cellText(inner, i / 2, i % 2).simplified(), QLatin1String(kInnerWords[i])) << where;
}

struct NestedCase {
    const char* name;
    const char* file;
};

void PrintTo(const NestedCase& c, std::ostream* os) { *os << c.name; }

class NestedTableTest : public DesignerForeignTablesTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedTableTest, EveryWordStaysInItsCellThroughSaveReopenAndPrint)
{
    if (!QString::fromLatin1(GetParam().file).endsWith(u".html") && !QString::fromLatin1(GetParam().file).endsWith(u".rtf"))
        NEEDS_SOFFICE();
    auto window = importInto(foreign(GetParam().file));
    expectNested(window->session().document(), "imported");
    window = saveAndReopen(std::move(window));
    expectNested(window->session().document(), "reopened");
    const DrawnPage page = printed(*window);
    QString text;
    for (const auto& [word, box] : page.words.asKeyValueRange())
        text += word + u' ';
    for (const char* words : {"in A1", "in B1", "in A2", "in B2", "Outer A1", "Outer B1", "Outer A2", "Outer B2"})
        for (const QString& w : QString::fromLatin1(words).split(u' '))
            EXPECT_TRUE(page.words.contains(w)) << w.toStdString() << " not printed: " << text.toStdString();
    // On paper the outer words stand in a grid of two by two, and the inner ones in a grid
    // of their own inside the first cell.
    auto boxesOf = [](const QList<PdfWord>& words, const QString& text) {
        QList<QRectF> boxes;
        for (const PdfWord& word : words)
            if (word.text == text)
                boxes.append(word.box);
        std::sort(boxes.begin(), boxes.end(), [](const QRectF& a, const QRectF& b) {
            return std::abs(a.top() - b.top()) > 2 ? a.top() < b.top() : a.left() < b.left();
        });
        return boxes;
    };
    const QList<PdfWord> words = pdfWords(givenPdf());
    const QList<QRectF> outer = boxesOf(words, QStringLiteral("Outer")), inner = boxesOf(words, QStringLiteral("in"));
    ASSERT_EQ(outer.size(), 4) << text.toStdString();
    ASSERT_EQ(inner.size(), 4) << text.toStdString();
    for (const QList<QRectF>& grid : {outer, inner}) {
        EXPECT_NEAR(grid[0].top(), grid[1].top(), 2);
        EXPECT_NEAR(grid[0].left(), grid[2].left(), 2);
        EXPECT_GT(grid[1].left(), grid[0].right());
        EXPECT_GT(grid[2].top(), grid[0].bottom() - 1);
    }
    for (const QRectF& box : inner) {
        EXPECT_LT(box.right(), outer[1].left()) << "an inner word beyond the first column";
        EXPECT_LT(box.bottom(), outer[2].top()) << "an inner word below the first row";
        EXPECT_GT(box.top(), outer[0].bottom() - 1) << "an inner word beside the first cell's own";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, NestedTableTest,
                         ::testing::Values(NestedCase{"HandWrittenHtml", "nested-table.html"},
                                           NestedCase{"LibreOfficeHtml", "nested-table-libreoffice.html"},
                                           NestedCase{"LibreOfficeDocx", "nested-table.docx"},
                                           NestedCase{"LibreOfficeDoc", "nested-table.doc"},
                                           NestedCase{"LibreOfficeRtf", "nested-table.rtf"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first table in a table's cell, if any.
QTextTable* tableIn(const QTextTable* table, int row, int column)
{
    const QTextTableCell cell = table ? table->cellAt(row, column) : QTextTableCell();
    if (!cell.isValid())
        return nullptr;
    for (auto it = cell.begin(); !it.atEnd(); ++it)
        if (auto* nested = qobject_cast<QTextTable*>(it.currentFrame()))
            return nested;
    return nullptr;
}

// Three tables deep, every table two by two, each word in its own cell.
void expectThreeDeep(const QTextDocument& doc, const std::string& where)
{
    QTextTable* outer = DesignerImportTest::tableOf(doc);
    QTextTable* middle = tableIn(outer, 0, 0);
    QTextTable* inner = tableIn(middle, 0, 0);
    int depth = 0;
    for (QTextTable* table : {outer, middle, inner}) {
        const QString level = QStringLiteral("L%1 ").arg(++depth);
        ASSERT_NE(table, nullptr) << where << ": no table " << depth << " deep";
        EXPECT_EQ(table->rows(), 2) << where << ": " << depth << " deep";
        EXPECT_EQ(table->columns(), 2) << where << ": " << depth << " deep";
        const char* const words[] = {"one-a", "one-b", "two-a", "two-b"};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(DesignerImportTest::cellText(table, i / 2, i % 2).contains(level + QLatin1String(words[i])))
                << where << ": " << (level + QLatin1String(words[i])).toStdString();
    }
    EXPECT_TRUE(DesignerImportTest::cellText(outer, 1, 0).contains(u"L1 two-a after")) << where;
}

class ThreeDeepTest : public DesignerForeignTablesTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(ThreeDeepTest, EveryWordStaysInItsCellAtEveryDepth)
{
    if (!QString::fromLatin1(GetParam().file).endsWith(u".html") && !QString::fromLatin1(GetParam().file).endsWith(u".rtf"))
        NEEDS_SOFFICE();
    auto window = importInto(foreign(GetParam().file));
    expectThreeDeep(window->session().document(), "imported");
    const QList<QList<QPointF>> importedWidths = cellStarts(window->session().document());
    const QList<PdfWord> importedWords = firstWords(window->session().document());
    window = saveAndReopen(std::move(window));
    expectThreeDeep(window->session().document(), "reopened");
    expectSameWidths(importedWidths, cellStarts(window->session().document()));
    expectFirstWordsAt(importedWords, drawnOnScreen(window->session().document()), "reopened");
    // On paper, as LibreOffice draws it: "after" below every nested word, and left of the
    // outer table's second column, which stands right of every other word.
    const DrawnPage paper = printed(*window);
    expectFirstWordsAt(importedWords, paper, "printed");
    for (const QString& pdf : {foreign("nested-three.pdf"), givenPdf()}) {
        const QList<PdfWord> words = pdfWords(pdf);
        const auto after = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == u"after"; });
        ASSERT_NE(after, words.end()) << pdf.toStdString();
        qreal secondColumn = 0, nestedFoot = 0;
        for (const PdfWord& word : words) {
            if (word.text == u"L1" || word.text == u"L2" || word.text == u"L3")
                secondColumn = std::max(secondColumn, word.box.left());
            if (word.text == u"L2" || word.text == u"L3")
                nestedFoot = std::max(nestedFoot, word.box.bottom());
        }
        EXPECT_LT(after->box.right(), secondColumn) << pdf.toStdString() << ": \"after\" left its cell";
        EXPECT_GT(after->box.top(), nestedFoot) << pdf.toStdString();
    }
    EXPECT_TRUE(paper.words.contains(QStringLiteral("after")));
}

INSTANTIATE_TEST_SUITE_P(Files, ThreeDeepTest,
                         ::testing::Values(NestedCase{"Html", "nested-three.html"},
                                           NestedCase{"LibreOfficeHtmlInShares", "nested-three-wide-libreoffice.html"},
                                           NestedCase{"LibreOfficeDocx", "nested-three.docx"},
                                           NestedCase{"LibreOfficeDoc", "nested-three.doc"},
                                           NestedCase{"LibreOfficeRtf", "nested-three.rtf"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Deeper than a table in a table in a table ... the text stays in the deepest cell kept.
TEST_F(DesignerForeignTablesTest, TablesNestedTooDeepKeepTheirText)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\n\\trowd\\cellx4000\n";
    for (int depth = 2; depth <= 8; ++depth)
        rtf += "\\pard\\intbl\\itap" + QByteArray::number(depth) + " Depth" + QByteArray::number(depth) + "\\par\n";
    for (int depth = 8; depth >= 2; --depth)
        rtf += "\\pard\\intbl\\itap" + QByteArray::number(depth) + " End" + QByteArray::number(depth) +
               "\\nestcell{\\*\\nesttableprops\\trowd\\cellx3000\\nestrow}{\\nonesttables\\par}\n";
    rtf += "\\pard\\intbl Outer\\cell\\row\n\\pard After\\par}";
    auto window = importInto(writeFile("deep.rtf", rtf));
    window = saveAndReopen(std::move(window));
    const QString text = window->session().document().toPlainText();
    for (int depth = 2; depth <= 8; ++depth)
        for (const char* word : {"Depth", "End"})
            EXPECT_TRUE(text.contains(QLatin1String(word) + QString::number(depth))) << word << depth;
    QTextTable* outer = tableOf(window->session().document());
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(cellText(outer, 0, 0).contains(u"End8"));
    // Five tables deep are kept as tables, as deep as an HTML file's are read.
    int depth = 1;
    for (QTextFrame* table = outer; !table->childFrames().isEmpty(); table = table->childFrames().first())
        depth += qobject_cast<QTextTable*>(table->childFrames().first()) != nullptr;
    EXPECT_EQ(depth, 5);
}

// ---- table rules ------------------------------------------------------------------------------

// A place on the page between the words of a table, in points, and whether LibreOffice draws
// a rule there.
struct Probe {
    const char* name;
    bool rule;
    std::function<QRectF(const DrawnPage&)> area;
    qreal widest = 0;   // the rule at most this wide, in points, when given
    qreal thinnest = 0;   // and at least this wide
    QColor colour = {};   // and of this colour on screen
    int lines = 0;   // and this many lines across it, when given (a double rule: two)
};

// Just left of `word`, as high as its line: the rule before its cell.
QRectF before(const DrawnPage& page, const char* word, const char* line = nullptr)
{
    const QRectF box = page.word(QLatin1String(word)), height = page.word(QLatin1String(line ? line : word));
    return QRectF(QPointF(box.left() - 9, height.top() + 2), QPointF(box.left() - 0.5, height.bottom() - 2));
}

// Between the line of `above` and the line of `below`, from `column`'s left: the rule between rows.
QRectF between(const DrawnPage& page, const char* above, const char* below, const char* column)
{
    const qreal left = page.word(QLatin1String(column)).left();
    return QRectF(QPointF(left, page.word(QLatin1String(above)).bottom() + 0.5),
                  QPointF(left + 30, page.word(QLatin1String(below)).top() - 0.5));
}

// From the right of `word` to the rule before `next`, on `word`'s line: inside its cell.
QRectF after(const DrawnPage& page, const char* word, const char* next)
{
    const QRectF box = page.word(QLatin1String(word));
    return QRectF(QPointF(box.right() + 4, box.top()), QPointF(page.word(QLatin1String(next)).left() - 12, box.bottom()));
}

// Below the first rule under `word`, down to `next`: a second rule there is one too many.
QRectF belowFirstRule(const DrawnPage& page, const char* word, const char* next)
{
    const qreal left = page.word(QLatin1String(word)).left(), bottom = page.word(QLatin1String(next)).top() - 0.5;
    qreal y = page.word(QLatin1String(word)).bottom() + 0.5;
    auto inked = [&](qreal at) { return page.inked(QRectF(left, at, 30, 0.5)); };
    while (y < bottom && !inked(y))
        y += 0.5;
    while (y < bottom && inked(y))
        y += 0.5;
    return QRectF(QPointF(left, y + 1), QPointF(left + 30, bottom));
}

// The tall cell's text may stand in its middle, as LibreOffice draws it.
const QList<Probe> kMergedProbes = {
    {"NoRuleAcrossTheTallCell", false, [](const DrawnPage& p) {
         const QRectF wide = p.word(QStringLiteral("Wide")), beta = p.word(QStringLiteral("Beta"));
         return QRectF(QPointF(p.word(QStringLiteral("Tall")).right() + 4, wide.bottom() + 0.5),
                       QPointF(beta.left() - 12, beta.top() - 0.5));
     }},
    {"NoRuleSplittingTheWideCell", false, [](const DrawnPage& p) { return before(p, "Gamma", "Wide"); }},
    {"RuleBetweenTheFirstRows", true, [](const DrawnPage& p) { return between(p, "Wide", "Beta", "Beta"); }},
    {"RuleBelowTheTallCell", true, [](const DrawnPage& p) { return between(p, "Beta", "Alpha", "Alpha"); }},
    {"RuleBeforeBeta", true, [](const DrawnPage& p) { return before(p, "Beta"); }},
    {"RuleBeforeGamma", true, [](const DrawnPage& p) { return before(p, "Gamma"); }},
    {"RuleBeforeDelta", true, [](const DrawnPage& p) { return before(p, "Delta"); }},
};

const QList<Probe> kListProbes = {
    {"NoRuleInsideTheListsCell", false, [](const DrawnPage& p) { return after(p, "card", "Evening"); }},
    {"RuleBeforeEvening", true, [](const DrawnPage& p) { return before(p, "Evening"); }},
    {"RuleBetweenTheRows", true, [](const DrawnPage& p) { return between(p, "cake", "Coffee", "Coffee"); }},
    {"RuleBeforeDancing", true, [](const DrawnPage& p) { return before(p, "Dancing"); }},
};

// A list ends the table's last cell, with its space after: one rule under the last row.
const QList<Probe> kFootProbes = {
    {"RuleUnderTheLastRow", true, [](const DrawnPage& p) { return between(p, "Dancing", "After", "Dancing"); }},
    {"NoSecondRuleUnderTheTable", false, [](const DrawnPage& p) { return belowFirstRule(p, "Dancing", "After"); }},
};

// Cells with rules of their own: 3 px red, 1 px blue, 2 px dashed green; a cell with a rule
// at its foot only, a dotted one and a double one.
const QList<Probe> kCellRuleProbes = {
    {"ThickRedRuleBeforeRed", true, [](const DrawnPage& p) { return before(p, "Red"); }, 0, 2, QColor(Qt::red)},
    {"ThickRedRuleBeforeBlue", true, [](const DrawnPage& p) { return before(p, "Blue"); }, 0, 2, QColor(Qt::red)},
    {"BlueRuleAboveBlue", true, [](const DrawnPage& p) {
         const QRectF blue = p.word(QStringLiteral("Blue"));
         return QRectF(QPointF(blue.right() + 6, blue.top() - 9), QPointF(blue.right() + 30, blue.top() - 0.5));
     }, 1.5, 0, QColor(Qt::blue)},
    {"ThinRuleBeforeDotted", true, [](const DrawnPage& p) { return before(p, "Dotted"); }, 1.5},
    {"NoRuleBeforeBottom", false, [](const DrawnPage& p) { return before(p, "Bottom"); }},
    {"RuleUnderBottom", true, [](const DrawnPage& p) { return between(p, "Bottom", "After", "Bottom"); }},
};

// Just above `word`, over its first 30 points: the rule along its cell's top.
QRectF above(const DrawnPage& page, const char* word)
{
    const QRectF box = page.word(QLatin1String(word));
    return QRectF(QPointF(box.left(), box.top() - 9), QPointF(box.left() + 30, box.top() - 0.5));
}

// Three rows of three cells, as LibreOffice writes them to HTML: "Ruby Sky Moss", "Coal Ash
// Ink", "Slate Flint Rose".
struct GridPlace {
    const char* name;
    std::function<QRectF(const DrawnPage&)> area;
};

const QList<GridPlace> kGridPlaces = {
    {"BeforeRuby", [](const DrawnPage& p) { return before(p, "Ruby"); }},
    {"BeforeSky", [](const DrawnPage& p) { return before(p, "Sky"); }},
    {"BeforeMoss", [](const DrawnPage& p) { return before(p, "Moss"); }},
    {"BeforeCoal", [](const DrawnPage& p) { return before(p, "Coal"); }},
    {"BeforeAsh", [](const DrawnPage& p) { return before(p, "Ash"); }},
    {"BeforeInk", [](const DrawnPage& p) { return before(p, "Ink"); }},
    {"BeforeSlate", [](const DrawnPage& p) { return before(p, "Slate"); }},
    {"BeforeFlint", [](const DrawnPage& p) { return before(p, "Flint"); }},
    {"BeforeRose", [](const DrawnPage& p) { return before(p, "Rose"); }},
    {"AboveRuby", [](const DrawnPage& p) { return above(p, "Ruby"); }},
    {"AboveSky", [](const DrawnPage& p) { return above(p, "Sky"); }},
    {"AboveMoss", [](const DrawnPage& p) { return above(p, "Moss"); }},
    {"BetweenRubyAndCoal", [](const DrawnPage& p) { return between(p, "Ruby", "Coal", "Coal"); }},
    {"BetweenSkyAndAsh", [](const DrawnPage& p) { return between(p, "Sky", "Ash", "Ash"); }},
    {"BetweenMossAndInk", [](const DrawnPage& p) { return between(p, "Moss", "Ink", "Ink"); }},
    {"BetweenCoalAndSlate", [](const DrawnPage& p) { return between(p, "Coal", "Slate", "Slate"); }},
    {"BetweenAshAndFlint", [](const DrawnPage& p) { return between(p, "Ash", "Flint", "Flint"); }},
    {"BetweenInkAndRose", [](const DrawnPage& p) { return between(p, "Ink", "Rose", "Rose"); }},
    {"UnderSlate", [](const DrawnPage& p) { return between(p, "Slate", "After", "Slate"); }},
    {"UnderFlint", [](const DrawnPage& p) { return between(p, "Flint", "After", "Flint"); }},
    {"UnderRose", [](const DrawnPage& p) { return between(p, "Rose", "After", "Rose"); }},
};

// The grid's places with a rule at those named in `ruled`, none elsewhere; the places
// `unprobed` are left out (starting with "Between": every such place).
QList<Probe> gridProbes(const QStringList& ruled, const QStringList& unprobed = {})
{
    QList<Probe> probes;
    static std::list<std::string> names;   // the probes keep their names' characters
    for (const GridPlace& place : kGridPlaces) {
        const QLatin1String name(place.name);
        if (unprobed.contains(name) || std::any_of(unprobed.begin(), unprobed.end(), [&](const QString& prefix) {
                return prefix.endsWith(u'*') && name.startsWith(prefix.chopped(1));
            }))
            continue;
        const bool rule = ruled.contains(QLatin1String(place.name));
        names.push_back((rule ? "RuleAt" : "NoRuleAt") + std::string(place.name));
        probes.append(Probe{names.back().c_str(), rule, place.area});
    }
    return probes;
}

QStringList allGridPlaces()
{
    QStringList names;
    for (const GridPlace& place : kGridPlaces)
        names.append(QLatin1String(place.name));
    return names;
}

// Every side of every cell ruled, in points (2.25pt, 1.50pt, 3.00pt ...) or in pixels (1px).
const QList<Probe> kEveryCellRuledProbes = gridProbes(allGridPlaces());
// No cell ruled; LibreOffice then writes no padding, so rows meet with no room between them.
const QList<Probe> kNoRuleProbes = gridProbes({}, {"Between*"});
// Some sides of some cells: a top in points, a left in points beside a bottom in pixels ...
const QList<Probe> kSomeSidesProbes =
    gridProbes({"AboveRuby", "BeforeMoss", "BetweenSkyAndAsh", "BetweenMossAndInk", "BetweenCoalAndSlate",
                "BetweenAshAndFlint", "BetweenInkAndRose", "BeforeFlint", "BeforeRose"},
               // Rows without a rule between them meet; Qt draws the sides next to Sky and
               // Rose and the pixel above Ash on import otherwise than LibreOffice.
               {"BetweenRubyAndCoal", "BeforeSky", "BeforeRose", "BetweenSkyAndAsh"});

struct RulesCase {
    const char* name;
    const char* file;
    const char* pdf;   // LibreOffice's own drawing of the file
    const QList<Probe>* probes;
};

void PrintTo(const RulesCase& c, std::ostream* os) { *os << c.name; }

void expectRules(const DrawnPage& page, const QList<Probe>& probes, const std::string& where)
{
    for (const Probe& probe : probes) {
        const QRectF area = probe.area(page);
        ASSERT_TRUE(area.isValid() && !area.isEmpty()) << where << ": " << probe.name << " has no place";
        EXPECT_EQ(page.inked(area), probe.rule) << where << ": " << probe.name;
        if (probe.widest > 0)
            EXPECT_LE(page.inkWidth(area), probe.widest) << where << ": " << probe.name;
        if (probe.thinnest > 0)
            EXPECT_GE(page.inkWidth(area), probe.thinnest) << where << ": " << probe.name;
        if (probe.colour.isValid() && !page.image.isGrayscale())
            EXPECT_TRUE(page.holds(area, probe.colour)) << where << ": " << probe.name;
        if (probe.lines > 0)
            EXPECT_EQ(page.inkRuns(area), probe.lines) << where << ": " << probe.name << ", lines across";
    }
}

class TableRulesTest : public DesignerForeignTablesTest, public ::testing::WithParamInterface<RulesCase> {};

TEST_P(TableRulesTest, FollowTheCellsAsLibreOfficeDrawsThem)
{
    NEEDS_SOFFICE();
    const QList<Probe>& probes = *GetParam().probes;
    expectRules(pdfPage(foreign(GetParam().pdf)), probes, "LibreOffice");   // the probes themselves are sound
    auto window = importInto(foreign(GetParam().file));
    expectRules(drawnOnScreen(window->session().document()), probes, "imported");
    window = saveAndReopen(std::move(window));
    expectRules(drawnOnScreen(window->session().document()), probes, "reopened");
    expectRules(printed(*window), probes, "printed");
}

INSTANTIATE_TEST_SUITE_P(Files, TableRulesTest,
                         ::testing::Values(RulesCase{"MergedDocx", "merged-down.docx", "merged-down.pdf", &kMergedProbes},
                                           RulesCase{"MergedDoc", "merged-down.doc", "merged-down.pdf", &kMergedProbes},
                                           RulesCase{"ListInCellDocx", "list-in-cell.docx", "list-in-cell.pdf", &kListProbes},
                                           RulesCase{"ListAtFootDocx", "list-at-foot.docx", "list-at-foot.pdf", &kFootProbes},
                                           RulesCase{"ListAtFootDoc", "list-at-foot.doc", "list-at-foot.pdf", &kFootProbes},
                                           RulesCase{"ListAtFootRtf", "list-at-foot.rtf", "list-at-foot.pdf", &kFootProbes},
                                           RulesCase{"CellRulesDocx", "cell-rules.docx", "cell-rules.pdf", &kCellRuleProbes},
                                           RulesCase{"CellRulesDoc", "cell-rules.doc", "cell-rules.pdf", &kCellRuleProbes},
                                           RulesCase{"CellRulesRtf", "cell-rules.rtf", "cell-rules.pdf", &kCellRuleProbes},
                                           RulesCase{"CellRulesHtml", "cell-rules.html", "cell-rules.pdf", &kCellRuleProbes},
                                           RulesCase{"PointsLibreOfficeHtml", "rules-pt-libreoffice.html", "rules-pt.pdf", &kEveryCellRuledProbes},
                                           RulesCase{"SomeSidesLibreOfficeHtml", "rules-sides-libreoffice.html", "rules-sides.pdf", &kSomeSidesProbes},
                                           RulesCase{"PxLibreOfficeHtml", "rules-px-libreoffice.html", "rules-px.pdf", &kEveryCellRuledProbes},
                                           RulesCase{"NoRulesLibreOfficeHtml", "rules-none-libreoffice.html", "rules-none.pdf", &kNoRuleProbes}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- double rules ------------------------------------------------------------------------------

// A paragraph ruled twice below, one boxed by a double rule and a table whose cells have thin
// double rules: LibreOffice draws each as two lines with a gap between.
using RulePlace = std::pair<const char*, std::function<QRectF(const DrawnPage&)>>;

QList<Probe> doubleRuleProbes(const QList<RulePlace>& places)
{
    QList<Probe> probes;
    for (const auto& [name, area] : places) {
        Probe probe{name, true, area};
        probe.lines = 2;
        probes.append(probe);
    }
    // Paragraphs without rules have none.
    probes.append({"NoRuleBeforePlain", false, [](const DrawnPage& p) { return before(p, "Plain"); }});
    probes.append({"NoRuleBeforeMiddle", false, [](const DrawnPage& p) { return before(p, "Middle"); }});
    return probes;
}

const QList<RulePlace> kParagraphDoubles = {
    {"UnderTheHeading", [](const DrawnPage& p) { return between(p, "Heading", "Plain", "Plain"); }},
    {"AboveTheBox", [](const DrawnPage& p) { return between(p, "Plain", "Boxed", "Boxed"); }},
    {"UnderTheBox", [](const DrawnPage& p) { return between(p, "Boxed", "Middle", "Middle"); }},
    {"BeforeTheBox", [](const DrawnPage& p) { return before(p, "Boxed"); }},
};
const QList<RulePlace> kCellDoubles = {
    {"AboveEast", [](const DrawnPage& p) { return above(p, "East"); }},
    {"BetweenNorthAndWest", [](const DrawnPage& p) { return between(p, "North", "West", "West"); }},
    {"BetweenEastAndSouth", [](const DrawnPage& p) { return between(p, "East", "South", "South"); }},
    {"BeforeEast", [](const DrawnPage& p) { return before(p, "East"); }},
    {"BeforeSouth", [](const DrawnPage& p) { return before(p, "South"); }},
};

// Word's kinds: every rule of the paragraphs and the collapsed cells.
const QList<Probe> kDoubleProbes = doubleRuleProbes(kParagraphDoubles + kCellDoubles);
// LibreOffice's HTML sets its cells apart, each in a double rule of its own (four lines between
// two cells): the paragraphs' rules are counted.
const QList<Probe> kHtmlDoubleProbes = doubleRuleProbes(kParagraphDoubles);

struct DoubleCase {
    const char* name;
    const char* file;
    const char* pdf;   // LibreOffice's own drawing of the file
    const QList<Probe>* probes;
    qreal moves;   // how far a word may move through save, in points (HTML's spaced cells: a pixel)
};

void PrintTo(const DoubleCase& c, std::ostream* os) { *os << c.name; }

class DoubleRulesTest : public DesignerForeignTablesTest, public ::testing::WithParamInterface<DoubleCase> {};

// Two lines where LibreOffice draws two, on screen, after Save and reopen and on paper; the
// words where they were.
TEST_P(DoubleRulesTest, DrawTwoLinesAsLibreOfficeDoes)
{
    const DoubleCase& c = GetParam();
    const QString file = QLatin1String(c.file);
    if (!file.endsWith(u".html") && !file.endsWith(u".rtf"))
        NEEDS_SOFFICE();
    expectRules(pdfPage(foreign(c.pdf)), *c.probes, "LibreOffice");
    auto window = importInto(foreign(c.file));
    const DrawnPage imported = drawnOnScreen(window->session().document());
    expectRules(imported, *c.probes, "imported");
    window = saveAndReopen(std::move(window));
    const DrawnPage reopened = drawnOnScreen(window->session().document());
    expectRules(reopened, *c.probes, "reopened");
    for (const auto& [word, box] : imported.words.asKeyValueRange())
        EXPECT_LE(QLineF(reopened.word(word).topLeft(), box.topLeft()).length(), c.moves) << word.toStdString() << " moved";
    expectRules(printed(*window), *c.probes, "printed");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DoubleRulesTest,
    ::testing::Values(DoubleCase{"Docx", "double-rules.docx", "double-rules.pdf", &kDoubleProbes, 0.5},
                      DoubleCase{"Doc", "double-rules.doc", "double-rules.pdf", &kDoubleProbes, 0.5},
                      DoubleCase{"Rtf", "double-rules.rtf", "double-rules.pdf", &kDoubleProbes, 0.5},
                      DoubleCase{"LibreOfficeHtml", "double-rules-libreoffice.html", "double-rules-libreoffice.pdf",
                                 &kHtmlDoubleProbes, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- boxed and ruled paragraphs, no spacing between paragraphs ---------------------------------

// The words a rule runs through: a row of ink across a whole word in the middle half of its
// height, where its letters are.
QStringList crossedWords(const DrawnPage& page)
{
    QStringList crossed;
    for (const PdfWord& word : page.all) {
        const QRectF band = word.box.adjusted(0.5, word.box.height() / 4, -0.5, -word.box.height() / 4);
        const QRect dots = QRectF(band.topLeft() * page.dotsPerPoint, band.bottomRight() * page.dotsPerPoint).toRect();
        for (int y = dots.top(); y <= dots.bottom(); ++y) {
            int run = 0, widest = 0;
            for (int x = dots.left(); x <= dots.right(); ++x) {
                run = page.image.rect().contains(x, y) && qGray(page.image.pixel(x, y)) < 160 ? run + 1 : 0;
                widest = std::max(widest, run);
            }
            if (widest >= dots.width() - 1) {
                crossed.append(word.text);
                break;
            }
        }
    }
    return crossed;
}

// Whether most of `points` is shaded: lighter than ink, darker than paper (the yellow of the
// box, #ffd966, is a light grey on a grey page).
bool shaded(const DrawnPage& page, const QRectF& points)
{
    const QRect dots = QRectF(points.topLeft() * page.dotsPerPoint, points.bottomRight() * page.dotsPerPoint).toRect();
    int inside = 0, light = 0;
    for (int y = dots.top(); y <= dots.bottom(); ++y)
        for (int x = dots.left(); x <= dots.right(); ++x) {
            if (!page.image.rect().contains(x, y))
                continue;
            ++inside;
            const int grey = qGray(page.image.pixel(x, y));
            light += grey >= 180 && grey <= 235;
        }
    return inside > 0 && light * 2 > inside;
}

// Lines next to a rule, each pair one above the other: the upper line's word and the lower's.
const std::pair<const char*, const char*> kRuledGaps[] = {
    {"Gathering", "Under"},   // the heading's rule and its padding
    {"South", "Padded"},      // the table's last row, the box's padding and top rule
    {"Padded", "Avec"},       // the box's padding and bottom rule
    {"Martin", "Shaded"},     // the double box
    {"Shaded", "Closing"},
};

qreal middleOf(const DrawnPage& page, const char* word) { return page.word(QLatin1String(word)).center().y(); }

// The designer's own view grabbed, its first page from the top, its words where the layout
// put them; every word checked lies on the grab.
DrawnPage grabbed(frmStationeryDesign& window)
{
    PagedView* view = window.editor();
    view->resize(1000, 900);
    view->verticalScrollBar()->setValue(0);
    DrawnPage page = drawnOnScreen(*view->document());
    const QImage shot = view->viewport()->grab().toImage();
    const QRect first = view->pageRect(0).intersected(shot.rect());
    EXPECT_EQ(first.topLeft(), view->pageRect(0).topLeft()) << "the page's top is off the view";
    page.image = shot.copy(first);
    page.dotsPerPoint = 20.0 / 15 * view->zoom() / 100;
    for (const PdfWord& word : page.all)
        EXPECT_LE(word.box.bottom() * page.dotsPerPoint, page.image.height()) << word.text.toStdString() << " is off the view";
    return page;
}

struct BoxedCase {
    const char* name;
    const char* file;
    const char* pdf;   // LibreOffice's own drawing of the file
    // Whether the lines stand as far apart as LibreOffice puts them. Qt gives the paragraphs of
    // HTML a top margin of their own that LibreOffice does not, and lets the larger of two
    // margins stand for both: there the rules are checked for room only.
    bool spacedAsLibreOffice = true;
    bool boxLast = false;   // the shaded box ends the file: no closing line below it
};

void PrintTo(const BoxedCase& c, std::ostream* os) { *os << c.name; }

class BoxedParagraphsTest : public DesignerForeignTablesTest, public ::testing::WithParamInterface<BoxedCase> {
protected:
    // No rule through a word, each rule as far from the lines beside it as LibreOffice puts it,
    // the double box's padding shaded; on screen, in colour.
    void expectRoom(const DrawnPage& page, const DrawnPage& libreOffice, const std::string& where) const
    {
        EXPECT_EQ(crossedWords(page).join(u' ').toStdString(), "") << where << ": words a rule runs through";
        for (const auto& [upper, lower] : kRuledGaps) {
            if (GetParam().boxLast && std::string_view(lower) == "Closing")
                continue;
            ASSERT_FALSE(page.word(QLatin1String(upper)).isNull() || page.word(QLatin1String(lower)).isNull()) << where;
            if (GetParam().spacedAsLibreOffice)
                EXPECT_NEAR(middleOf(page, lower) - middleOf(page, upper), middleOf(libreOffice, lower) - middleOf(libreOffice, upper), 3)
                << where << ": from " << upper << " down to " << lower;
        }
        const QRectF text = page.word(QStringLiteral("Shaded"));
        const QRectF beside(QPointF(text.left() - 2, text.center().y() - 2), QPointF(text.left() - 1, text.center().y() + 2));
        const QRectF over(QPointF(text.left() + 2, text.top() - 2), QPointF(text.right(), text.top() - 1));
        EXPECT_TRUE(shaded(page, beside)) << where << ": the padding beside the text";
        EXPECT_TRUE(shaded(page, over)) << where << ": the padding above the text";
        if (page.image.format() != QImage::Format_Grayscale8)
            EXPECT_TRUE(page.holds(beside, QColor(0xff, 0xd9, 0x66))) << where << ": the box's colour";
        if (GetParam().boxLast) {
            // Below the last box's bottom rule the page is bare: no second, empty box.
            const QRectF under(QPointF(text.left() - 8, text.bottom() + 8), QPointF(text.left() + 480, text.bottom() + 48));
            EXPECT_FALSE(page.inked(under)) << where << ": ink under the last box";
            EXPECT_FALSE(shaded(page, under)) << where << ": shading under the last box";
        }
    }
};

// A heading's rule, a padded box between a table and the closing lines and a shaded double box
// each keep their room, on screen, after Save and reopen and on the queue's page.
TEST_P(BoxedParagraphsTest, RulesKeepTheirRoomAsLibreOfficeGivesIt)
{
    const BoxedCase& c = GetParam();
    if (QString::fromLatin1(c.file).contains(u".doc"))
        NEEDS_SOFFICE();
    const DrawnPage libreOffice = pdfPage(foreign(c.pdf));
    EXPECT_EQ(crossedWords(libreOffice).join(u' ').toStdString(), "") << "LibreOffice";   // the measure is sound
    auto window = importInto(foreign(c.file));
    expectRoom(drawnOnScreen(window->session().document()), libreOffice, "imported");
    expectRoom(grabbed(*window), libreOffice, "on the screen");
    window = saveAndReopen(std::move(window));
    expectRoom(drawnOnScreen(window->session().document()), libreOffice, "reopened");
    expectRoom(printed(*window), libreOffice, "printed");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BoxedParagraphsTest,
    ::testing::Values(BoxedCase{"Docx", "boxed-paragraphs.docx", "boxed-paragraphs.pdf"},
                      BoxedCase{"Doc", "boxed-paragraphs.doc", "boxed-paragraphs.pdf"},
                      BoxedCase{"Rtf", "boxed-paragraphs.rtf", "boxed-paragraphs.pdf"},
                      BoxedCase{"LibreOfficeHtml", "boxed-paragraphs-libreoffice.html", "boxed-paragraphs-libreoffice.pdf", false},
                      BoxedCase{"LastDocx", "boxed-last.docx", "boxed-last.pdf", true, true},
                      BoxedCase{"LastRtf", "boxed-last.rtf", "boxed-last.pdf", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- boxed paragraphs within the text margins ---------------------------------------------------

// Where the first rule running down beside `word` stands, looking out from the word to the
// side given, in points from the page's left: a column of ink down the middle of the word's line.
std::optional<qreal> ruleBeside(const DrawnPage& page, const QRectF& word, bool right)
{
    const int top = int(std::ceil((word.center().y() - word.height() / 4) * page.dotsPerPoint));
    const int bottom = int((word.center().y() + word.height() / 4) * page.dotsPerPoint);
    const int from = int(std::round((right ? word.right() + 1 : word.left() - 1) * page.dotsPerPoint));
    for (int x = from; x >= 0 && x < page.image.width(); x += right ? 1 : -1) {
        bool down = top <= bottom;
        for (int y = top; y <= bottom && down; ++y)
            down = y >= 0 && y < page.image.height() && qGray(page.image.pixel(x, y)) < 160;
        if (down)
            return (x + 0.5) / page.dotsPerPoint;
    }
    return std::nullopt;
}

// How far each of a boxed paragraph's words and rules stands from the text margin on its side,
// in points: the left margin where a plain paragraph's first word starts, the right margin
// where a right-aligned plain paragraph's word ends.
QMap<std::string, qreal> boxOffsets(const DrawnPage& page, const std::string& where)
{
    QMap<std::string, qreal> offsets;
    const QRectF opening = page.word(QStringLiteral("Opening")), edge = page.word(QStringLiteral("Edgeword"));
    EXPECT_FALSE(opening.isNull() || edge.isNull()) << where << ": the plain paragraphs";
    auto measure = [&](const char* name, const char* word, bool right) {
        const QRectF box = page.word(QLatin1String(word));
        if (box.isNull()) {
            ADD_FAILURE() << where << ": " << word << " not there";
            return;
        }
        const qreal margin = right ? edge.right() : opening.left();
        offsets[std::string(name) + " text"] = (right ? box.right() : box.left()) - margin;
        const std::optional<qreal> rule = ruleBeside(page, box, right);
        if (!rule) {
            ADD_FAILURE() << where << ": no rule beside " << word;
            return;
        }
        offsets[std::string(name) + " rule"] = *rule - margin;
    };
    measure("boxed, left", "Boxed", false);
    measure("right-aligned box, right", "Rightmost", true);
    if (page.words.contains(QStringLiteral("Indented"))) {
        measure("indented box, left", "Indented", false);
        measure("indented box, right", "ends", true);
    }
    return offsets;
}

// The words on the line of a box's first word: where its lines wrap.
QStringList lineOf(const DrawnPage& page, const char* first)
{
    QStringList words;
    const QRectF start = page.word(QLatin1String(first));
    for (const PdfWord& word : page.all)
        if (std::abs(word.box.center().y() - start.center().y()) < start.height() / 4)
            words.append(word.text);
    return words;
}

struct MarginsCase {
    const char* name;
    const char* file;
    const char* pdf;   // LibreOffice's own drawing of the file
};

void PrintTo(const MarginsCase& c, std::ostream* os) { *os << c.name; }

class BoxedMarginsTest : public DesignerForeignTablesTest, public ::testing::WithParamInterface<MarginsCase> {};

// A boxed paragraph's rules stand at the text margins (or its indents) and its words inside
// them by the rule and its padding, as LibreOffice prints it: imported, reopened after Save and
// on the queue's page.
TEST_P(BoxedMarginsTest, BoxStandsWithinTheMarginsAsLibreOfficePrintsIt)
{
    const MarginsCase& c = GetParam();
    if (QString::fromLatin1(c.file).endsWith(u".docx"))
        NEEDS_SOFFICE();
    const DrawnPage libreOffice = pdfPage(foreign(c.pdf));
    const QMap<std::string, qreal> expected = boxOffsets(libreOffice, "LibreOffice");
    ASSERT_GE(expected.size(), 4) << "LibreOffice's page";
    const QStringList wrapped = lineOf(libreOffice, "Boxed");
    auto expectAsLibreOffice = [&](const DrawnPage& page, const std::string& where) {
        const QMap<std::string, qreal> offsets = boxOffsets(page, where);
        EXPECT_EQ(offsets.keys(), expected.keys()) << where;
        for (const auto& [what, offset] : expected.asKeyValueRange())
            EXPECT_NEAR(offsets.value(what, 1e6), offset, 1) << where << ": " << what << " from the margin";
        EXPECT_EQ(lineOf(page, "Boxed").join(u' ').toStdString(), wrapped.join(u' ').toStdString()) << where << ": the box's first line";
    };
    auto window = importInto(foreign(c.file));
    expectAsLibreOffice(drawnOnScreen(window->session().document()), "imported");
    window = saveAndReopen(std::move(window));
    expectAsLibreOffice(drawnOnScreen(window->session().document()), "reopened");
    window = saveAndReopen(std::move(window));
    expectAsLibreOffice(printed(*window), "printed after a second save");
}

INSTANTIATE_TEST_SUITE_P(Files, BoxedMarginsTest,
                         ::testing::Values(MarginsCase{"Rtf", "boxed-margins.rtf", "boxed-margins.pdf"},
                                           MarginsCase{"Docx", "boxed-margins.docx", "boxed-margins.pdf"},
                                           MarginsCase{"HtmlByHand", "boxed-margins-hand.html", "boxed-margins-hand.pdf"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- cells' own rules in HTML tables ------------------------------------------------------------

enum class CellSide { Top, Left, Bottom, Right };

// How the first rule out from a word to one side looks: where it is, its darkest colour and how
// many pieces it is drawn in along the word's line and a little beyond (a solid rule one,
// dotted or dashed several).
struct RuleLook {
    bool found = false;
    qreal away = 0;   // points from the word
    QColor colour;
    int pieces = 0;
    qreal typicalPiece = 0;   // points along the rule: the middle of its pieces' lengths
    qreal thickness = 0;      // points across the rule
};

// Looked for up to `reach` points from the word.
RuleLook ruleLook(const DrawnPage& page, const QRectF& word, CellSide side, qreal reach = 10)
{
    RuleLook look;
    const qreal d = page.dotsPerPoint;
    const bool across = side == CellSide::Left || side == CellSide::Right;   // the rule runs down
    const int step = side == CellSide::Left || side == CellSide::Top ? -1 : 1;
    // From a point off the word, clear of its letters' edges.
    const int from = int(std::round((side == CellSide::Left ? word.left() - 1 : side == CellSide::Right ? word.right() + 1
                                     : side == CellSide::Top ? word.top() - 0.5 : word.bottom() + 0.5) * d));
    const int alongFrom = int((across ? word.top() - 1 : word.left()) * d);
    const int alongTo = int((across ? word.bottom() + 1 : word.right()) * d);
    auto pixel = [&](int at, int along) {
        const QPoint p = across ? QPoint(at, along) : QPoint(along, at);
        return page.image.rect().contains(p) ? page.image.pixel(p) : qRgb(255, 255, 255);
    };
    auto inkAlong = [&](int at) {
        for (int along = alongFrom; along <= alongTo; ++along)
            if (qGray(pixel(at, along)) < 170)
                return true;
        return false;
    };
    for (int at = from, n = 0; n < int(reach * d); at += step, ++n) {
        int strongest = -1, pieces = 0, piece = 0;
        QList<int> lengths;
        bool inPiece = false;
        for (int along = alongFrom; along <= alongTo; ++along) {
            const QRgb rgb = pixel(at, along);
            const bool ink = qGray(rgb) < 170;
            pieces += ink && !inPiece;
            inPiece = ink;
            if (!ink && piece > 0)
                lengths.append(piece);
            piece = ink ? piece + 1 : 0;
            // The most coloured of its pixels, else the darkest: its edges are blended with the paper.
            const QColor c(rgb);
            const int strength = c.hsvSaturation() * 4 + (255 - qGray(rgb));
            if (ink && strength > strongest) {
                strongest = strength;
                look.colour = c;
            }
        }
        if (pieces > 0) {
            look.found = true;
            look.away = n / d;
            look.pieces = pieces;
            if (piece > 0)
                lengths.append(piece);
            std::sort(lengths.begin(), lengths.end());
            look.typicalPiece = lengths[lengths.size() / 2] / d;
            int across = 0;
            while (across < int(10 * d) && inkAlong(at + across * step))
                ++across;
            look.thickness = across / d;
            return look;
        }
    }
    return look;
}

// Colours alike as a rule shows them: the same hue where coloured (its edges blend with the
// paper), else near in every channel.
bool alike(const QColor& a, const QColor& b)
{
    const bool colouredA = a.hsvSaturation() > 64, colouredB = b.hsvSaturation() > 64;
    if (colouredA || colouredB) {
        const int hues = std::abs(a.hsvHue() - b.hsvHue());
        return colouredA && colouredB && std::min(hues, 360 - hues) <= 30;
    }
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 120;
}

struct CellRuleRow {
    const char* word;
    CellSide side;     // the side looked at: one no other cell's rule meets
    const char* colour;
    bool solid;
};

// Cells apart in a table with a frame (Qt draws the table's sunken edge round each cell, the
// cell's own rules inside it): each with its own rule, the table's or none.
const CellRuleRow kCellRuleRows[] = {
    {"Ruby", CellSide::Top, "#ff0000", true},
    {"Plum", CellSide::Top, "#800080", true},
    {"Dots", CellSide::Bottom, "#0000ff", false},
    {"Dashes", CellSide::Bottom, "#008000", false},
};
const char* const kFramedCellWords[] = {"Ruby", "Plum", "Bare", "Framed", "Dots", "Dashes"};

// Each cell's rules as the file gives them, on screen after import; and after Save and reopen
// every rule round every cell as it was, its colour and style, a cell without rules still
// without them.
TEST_F(DesignerForeignTablesTest, HtmlCellRulesStayAsImportedAfterSave)
{
    auto window = importInto(foreign("cell-frames.html"));
    const DrawnPage imported = drawnOnScreen(window->session().document());
    for (const CellRuleRow& row : kCellRuleRows) {
        const RuleLook look = ruleLook(imported, imported.word(QLatin1String(row.word)), row.side);
        ASSERT_TRUE(look.found) << row.word;
        EXPECT_TRUE(alike(look.colour, QColor(QLatin1String(row.colour)))) << row.word << ": " << look.colour.name().toStdString();
        EXPECT_EQ(look.pieces == 1, row.solid) << row.word << ": " << look.pieces << " pieces";
    }
    window = saveAndReopen(std::move(window));
    const DrawnPage reopened = drawnOnScreen(window->session().document());
    for (const char* word : kFramedCellWords)
        for (CellSide side : {CellSide::Top, CellSide::Left, CellSide::Bottom, CellSide::Right}) {
            const RuleLook was = ruleLook(imported, imported.word(QLatin1String(word)), side);
            const RuleLook is = ruleLook(reopened, reopened.word(QLatin1String(word)), side);
            const std::string where = std::string(word) + ", side " + std::to_string(int(side));
            ASSERT_EQ(is.found, was.found) << where;
            if (!was.found)
                continue;
            EXPECT_TRUE(alike(is.colour, was.colour)) << where << ": " << is.colour.name().toStdString() << " was "
                                                     << was.colour.name().toStdString();
            EXPECT_NEAR(is.away, was.away, 1) << where << ": how far from the word";
            EXPECT_EQ(is.pieces == 1, was.pieces == 1) << where << ": " << is.pieces << " pieces, were " << was.pieces;
        }
}

// How a side of a cell is ruled: its colour (none: no rule), style and width in pixels.
struct SideRule {
    const char* word;
    CellSide side;
    const char* colour;
    QTextFrameFormat::BorderStyle style;
    qreal pixels;         // 0: not looked at
    bool asLibreOffice;   // LibreOffice draws it so too (it draws no frame and sets no cells apart)
};

constexpr auto kSolid = QTextFrameFormat::BorderStyle_Solid;
constexpr auto kDotted = QTextFrameFormat::BorderStyle_Dotted;
constexpr auto kDashed = QTextFrameFormat::BorderStyle_Dashed;
constexpr auto kNone = QTextFrameFormat::BorderStyle_None;

// Red and purple 2 px solid, blue dotted, green dashed, a cell with `border: none`. The cells
// are wider than their words: a rule on their right is out of reach.
const QList<SideRule> kOwnRules = {
    {"Ruby", CellSide::Top, "#ff0000", kSolid, 2, true},       {"Ruby", CellSide::Left, "#ff0000", kSolid, 2, true},
    {"Plum", CellSide::Top, "#800080", kSolid, 2, true},       {"Dots", CellSide::Bottom, "#0000ff", kDotted, 2, true},
    {"Dashes", CellSide::Bottom, "#008000", kDashed, 2, true},
};

// Collapsed, the cells share one rule an edge, the wider one, at a width the solid one, as
// browsers draw them; the other cell gives none to the edge.
const QList<SideRule> kCollapsedRules = kOwnRules + QList<SideRule>{
    {"Framed", CellSide::Top, "#ff0000", kSolid, 2, true},  {"Plum", CellSide::Bottom, "#800080", kSolid, 2, false},
    {"Dots", CellSide::Left, "#0000ff", kDotted, 2, false}, {"Bare", CellSide::Bottom, "#008000", kDashed, 2, true},
    {"Bare", CellSide::Left, "#800080", kSolid, 2, true},   {"Dashes", CellSide::Left, "#008000", kDashed, 2, false},
};

// A cell with a black rule of its own; the cell without any rule on the table's edge.
// (LibreOffice draws a pixel's rule in pieces and Plum's top rule on to Bare's first letter.)
const QList<SideRule> kCollapsedUnframedRules = kCollapsedRules + QList<SideRule>{
    {"Framed", CellSide::Left, "#000000", kSolid, 1, true}, {"Framed", CellSide::Bottom, "#000000", kSolid, 1, false},
    {"Bare", CellSide::Top, nullptr, kNone, 0, false},
};

// The table's frame of a pixel (Qt's grey) round a cell without rules of its own, and on the
// table's edge where a cell's rule is `none`, as browsers draw it; LibreOffice draws no frame.
const QList<SideRule> kCollapsedFramedRules = kCollapsedRules + QList<SideRule>{
    {"Framed", CellSide::Left, "#808080", kSolid, 1, true}, {"Framed", CellSide::Bottom, "#808080", kSolid, 1, true},
    {"Bare", CellSide::Top, "#808080", kSolid, 1, false},
};

// Apart, each cell draws its own rules, a cell without any the table's sunken edge. Qt draws
// the table's frame round every cell of such a table besides the cell's own rule: the widths
// of the rules are not looked at. A cell whose rule is `none` has none at all.
const QList<SideRule> kApartRules = {
    {"Ruby", CellSide::Top, "#ff0000", kSolid, 0, true},      {"Ruby", CellSide::Left, "#ff0000", kSolid, 0, true},
    {"Plum", CellSide::Top, "#800080", kSolid, 0, true},      {"Dots", CellSide::Bottom, "#0000ff", kDotted, 0, true},
    {"Dashes", CellSide::Bottom, "#008000", kDashed, 0, true}, {"Ruby", CellSide::Bottom, "#ff0000", kSolid, 0, false},
    {"Plum", CellSide::Bottom, "#800080", kSolid, 0, false},  {"Dots", CellSide::Top, "#0000ff", kDotted, 0, false},
    {"Dashes", CellSide::Top, "#008000", kDashed, 0, false},  {"Bare", CellSide::Top, nullptr, kNone, 0, false},
    {"Bare", CellSide::Left, nullptr, kNone, 0, false},       {"Bare", CellSide::Bottom, nullptr, kNone, 0, false},
};

// Cells apart with `border: none`, `border-style: none`, `border: 0` and `border-top: none`
// among cells in the table's frame: a bare side shows no rule, the frame's dark sides still
// go round the other sides and cells (its light ones are too light to be looked for).
// LibreOffice draws no rule round a cell with a style of its own, nor sets cells apart: the
// words of the rows above and below, and the first column's frame, are within reach there.
const QList<SideRule> kBareRules = {
    {"Hollow", CellSide::Top, nullptr, kNone, 0, false},    {"Hollow", CellSide::Left, nullptr, kNone, 0, true},
    {"Hollow", CellSide::Bottom, nullptr, kNone, 0, false}, {"Vale", CellSide::Top, nullptr, kNone, 0, false},
    {"Vale", CellSide::Left, nullptr, kNone, 0, true},      {"Vale", CellSide::Bottom, nullptr, kNone, 0, false},
    {"Flat", CellSide::Top, nullptr, kNone, 0, false},      {"Flat", CellSide::Left, nullptr, kNone, 0, true},
    {"Flat", CellSide::Bottom, nullptr, kNone, 0, true},    {"Open", CellSide::Top, nullptr, kNone, 0, false},
    {"Open", CellSide::Left, "#808080", kSolid, 2, false},  {"Crest", CellSide::Left, "#808080", kSolid, 2, true},
    {"West", CellSide::Top, "#808080", kSolid, 2, true},    {"South", CellSide::Left, "#808080", kSolid, 2, true},
};
// The same in a frame of a pixel, which the page redraws where the screen would lose it.
const QList<SideRule> kThinBareRules = [] {
    QList<SideRule> rules = kBareRules;
    for (SideRule& rule : rules)
        rule.pixels = rule.colour ? 1 : 0;
    return rules;
}();
const QList<const char*> kBareCellWords = {"North", "Crest", "Ridge", "West", "Hollow", "Open", "South", "Vale", "Flat"};

// What a rule of a few pixels looks like: solid in one piece, dotted in pieces about as long
// as it is wide (with their caps), dashed in longer ones.
QTextFrameFormat::BorderStyle styleOf(const RuleLook& look)
{
    if (!look.found)
        return kNone;
    if (look.pieces == 1)
        return kSolid;
    return look.typicalPiece < 4 ? kDotted : kDashed;
}

// Up to the cell's padding, its rule and a little: not as far as the next cell's rule.
constexpr qreal kCellReach = 5;

void expectSideRules(const DrawnPage& page, const QList<SideRule>& rules, const std::string& where, bool libreOffice = false)
{
    for (const SideRule& rule : rules) {
        if (libreOffice && !rule.asLibreOffice)
            continue;
        const std::string at = where + ": " + rule.word + ", side " + std::to_string(int(rule.side));
        const QRectF word = page.word(QLatin1String(rule.word));
        ASSERT_FALSE(word.isNull()) << at;
        const RuleLook look = ruleLook(page, word, rule.side, kCellReach);
        ASSERT_EQ(look.found, rule.colour != nullptr) << at << (look.found ? ": a " + look.colour.name().toStdString() + " rule" : "");
        if (!look.found)
            continue;
        if (!page.image.isGrayscale())
            EXPECT_TRUE(alike(look.colour, QColor(QLatin1String(rule.colour)))) << at << ": " << look.colour.name().toStdString();
        EXPECT_EQ(styleOf(look), rule.style) << at << ": " << look.pieces << " pieces, typically " << look.typicalPiece << " pt";
        if (!libreOffice && rule.pixels > 0)   // LibreOffice draws its rules at widths of its own
            EXPECT_NEAR(look.thickness, rule.pixels * 0.75, 0.8) << at << ": how wide";
    }
}

struct CellFramesCase {
    const char* name;
    const char* file;
    const char* pdf;   // LibreOffice's drawing of the file
    const QList<SideRule>* rules;
    QList<const char*> words = {std::begin(kFramedCellWords), std::end(kFramedCellWords)};   // those looked at through saves
};

void PrintTo(const CellFramesCase& c, std::ostream* os) { *os << c.name; }

class HtmlCellFramesTest : public DesignerForeignTablesTest, public ::testing::WithParamInterface<CellFramesCase> {};

// Each side of each cell ruled as the file draws it on import, and through two saves each side
// as it was, the words, the columns and the table's right side where they were.
TEST_P(HtmlCellFramesTest, EverySideKeepsItsRuleThroughSaves)
{
    const CellFramesCase& c = GetParam();
    expectSideRules(pdfPage(foreign(c.pdf)), *c.rules, "LibreOffice", true);
    auto window = importInto(foreign(c.file));
    const DrawnPage imported = drawnOnScreen(window->session().document());
    expectSideRules(imported, *c.rules, "imported");
    // The designer draws its grey guides along a table without a frame: a framed one is looked
    // at on the designer's own view too.
    const auto* table = qobject_cast<QTextTable*>(window->session().document().rootFrame()->childFrames().value(0));
    if (table && table->format().border() > 0)
        expectSideRules(grabbed(*window), *c.rules, "in the designer");
    const QList<QList<QPointF>> widths = cellStarts(window->session().document());
    for (int save = 1; save <= 2; ++save) {
        window = saveAndReopen(std::move(window));
        const std::string where = "saved " + std::to_string(save);
        const DrawnPage reopened = drawnOnScreen(window->session().document());
        expectSideRules(reopened, *c.rules, where);
        expectSameWidths(widths, cellStarts(window->session().document()));
        EXPECT_NEAR(reopened.inkRight(), imported.inkRight(), 0.8) << where << ": the table's right side moved";
        for (const char* word : c.words) {
            const QRectF was = imported.word(QLatin1String(word)), is = reopened.word(QLatin1String(word));
            EXPECT_LE(QLineF(is.topLeft(), was.topLeft()).length(), 1) << where << ": " << word << " moved";
            for (CellSide side : {CellSide::Top, CellSide::Left, CellSide::Bottom, CellSide::Right}) {
                const RuleLook before = ruleLook(imported, was, side, kCellReach), after = ruleLook(reopened, is, side, kCellReach);
                const std::string at = where + ": " + word + ", side " + std::to_string(int(side));
                ASSERT_EQ(after.found, before.found) << at;
                if (!before.found)
                    continue;
                EXPECT_TRUE(alike(after.colour, before.colour)) << at << ": " << after.colour.name().toStdString() << " was "
                                                               << before.colour.name().toStdString();
                EXPECT_EQ(styleOf(after), styleOf(before)) << at;
                EXPECT_NEAR(after.thickness, before.thickness, 0.8) << at << ": how wide";
            }
        }
    }
    expectSideRules(printed(*window), *c.rules, "printed");
}

INSTANTIATE_TEST_SUITE_P(Files, HtmlCellFramesTest,
                         ::testing::Values(CellFramesCase{"Apart", "cell-frames.html", "cell-frames.pdf", &kApartRules},
                                           CellFramesCase{"Collapsed", "cell-frames-collapsed.html", "cell-frames-collapsed.pdf",
                                                          &kCollapsedUnframedRules},
                                           CellFramesCase{"CollapsedInAFrame", "cell-frames-collapsed-bordered.html",
                                                          "cell-frames-collapsed-bordered.pdf", &kCollapsedFramedRules},
                                           CellFramesCase{"ApartSomeBare", "cell-frames-bare.html", "cell-frames-bare.pdf", &kBareRules,
                                                          kBareCellWords},
                                           CellFramesCase{"ApartSomeBareThin", "cell-frames-bare-thin.html", "cell-frames-bare-thin.pdf",
                                                          &kThinBareRules, kBareCellWords}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- lists with a hanging indent ---------------------------------------------------------------

struct ListCase {
    const char* name;
    const char* file;
    const char* pdf;        // LibreOffice's drawing; none: `expected` instead
    QList<qreal> expected;  // each item's text from the first word, in points
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

const char* const kItems[] = {"card", "cake"};

class HangingListTest : public DesignerForeignTablesTest, public ::testing::WithParamInterface<ListCase> {
protected:
    // Each item's text as far from the first word as LibreOffice puts it, on its bullet's line.
    static void expectItems(const DrawnPage& page, const QList<qreal>& expected, const std::string& where)
    {
        const QRectF first = page.word(QStringLiteral("Party"));
        for (int i = 0; i < 2; ++i) {
            const QRectF item = page.word(QLatin1String(kItems[i]));
            ASSERT_FALSE(item.isNull()) << where << ": " << kItems[i];
            EXPECT_NEAR(item.left() - first.left(), expected[i], 3) << where << ": " << kItems[i];
        }
        EXPECT_GT(page.word(QStringLiteral("cake")).top(), page.word(QStringLiteral("card")).bottom() - 2) << where;
        EXPECT_LT(page.word(QStringLiteral("cake")).top(), page.word(QStringLiteral("card")).bottom() + 6)
            << where << ": an item's text wrapped under its bullet";
    }
};

TEST_P(HangingListTest, TextStartsAtTheListsOwnIndent)
{
    QList<qreal> expected = GetParam().expected;
    if (GetParam().pdf) {
        const DrawnPage drawn = pdfPage(foreign(GetParam().pdf));
        for (const char* item : kItems)
            expected.append(drawn.word(QLatin1String(item)).left() - drawn.word(QStringLiteral("Party")).left());
    }
    if (QString::fromLatin1(GetParam().file).endsWith(u"docx"))
        NEEDS_SOFFICE();
    auto window = importInto(foreign(GetParam().file));
    expectItems(drawnOnScreen(window->session().document()), expected, "imported");
    window = saveAndReopen(std::move(window));
    expectItems(drawnOnScreen(window->session().document()), expected, "reopened");
    expectItems(printed(*window), expected, "printed");
}

INSTANTIATE_TEST_SUITE_P(Files, HangingListTest,
                         ::testing::Values(ListCase{"LibreOfficeListInACell", "list-in-cell.docx", "list-in-cell.pdf", {}},
                                           ListCase{"WordListInANarrowCell", "word-list-in-cell.rtf", nullptr, {18, 18}},
                                           ListCase{"WordOutlineHeadings", "word-outline-headings.rtf", nullptr, {21.6, 21.6}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- HTML tables ------------------------------------------------------------------------------------

struct HtmlCase {
    const char* name;
    QByteArray html;    // written by hand, or
    const char* file;   // a file of the fixtures
    const char* ruleBefore;   // a word with a dark rule just before it, if any
    QColor cellColour;        // a cell's background, if any
    bool greyRules;           // the rules are grey (HTML's bevelled and LibreOffice's rules)
};

void PrintTo(const HtmlCase& c, std::ostream* os) { *os << c.name; }

const HtmlCase kHtmlTables[] = {
    {"BorderedWithoutWidths",
     "<html><body><table border=\"1\"><tr><td>A1</td><td>C1</td></tr><tr><td>A2</td><td>C2</td></tr></table>"
     "<p>After the table</p></body></html>",
     nullptr, "C2", {}, true},
    {"BorderedWithoutSpacing",
     "<html><body><table border=\"1\" cellspacing=\"0\"><tr><td>A1</td><td>C1</td></tr><tr><td>A2</td><td>C2</td></tr>"
     "</table><p>After the table</p></body></html>",
     nullptr, "C2", {}, true},
    {"CollapsedCellBorders",
     "<html><head><style>table { border-collapse: collapse } td { border: 1px solid black; padding: 4px }</style>"
     "</head><body><table><tr><td>First cell</td><td>Second cell</td></tr><tr><td>Third cell</td><td>Fourth</td></tr>"
     "</table><p>After the table</p></body></html>",
     nullptr, "Fourth", {}, false},
    {"LibreOfficeColouredCells", {}, "coloured-cells-libreoffice.html", "again", QColor(0x99, 0xcc, 0xff), true},
    {"LibreOfficeNestedTable", {}, "nested-table-libreoffice.html", nullptr, {}, true},
    {"LibreOfficeBreakBeforeTheFirstTable", {}, "break-first-libreoffice.html", nullptr, {}, true},
    {"RulesWithoutWidths", {}, "unsized-rules.html", "green", {}, false},
    // Columns as wide as their one word: read back, each keeps the room after its cell.
    {"OneWordCellsWithoutWidths",
     "<html><body><table><tr><td>Probe</td></tr></table><table cellspacing=\"6\"><tr><td>Alpha</td><td>Bravo</td></tr>"
     "</table><p>After the table</p></body></html>",
     nullptr, nullptr, {}, false},
    {"LibreOfficeFixedWidthCells", {}, "unsized-rules-libreoffice.html", "green", {}, true},
    // Cells ruled on every side without room between them, their columns wider than the text
    // with their rules; and, as guards, in shares of the table's width.
    {"FixedWidthRuledCellsPastTheText", {}, "fixed-ruled-px.html", "Bravo", {}, false},
    {"SharesOfRuledCells", {}, "shares-ruled.html", "Bravo", {}, false},
    {"SharesOfWidelyRuledCells", {}, "shares-ruled-wide.html", "Bravo", {}, false},
    // Cells apart, the last column's right side where it was through saves: in shares of a
    // table as wide as the text; sized by their words, some with rules of their own or none;
    // in a table of 70 % on A4, a cell spanning two columns; a table inside a cell.
    {"SpacedCellsInShares",
     "<html><body><table border=\"1\" cellspacing=\"8\" cellpadding=\"2\" width=\"100%\"><tr><td width=\"20%\">Alpha</td>"
     "<td width=\"50%\">Bravo</td><td>Charlie</td></tr></table><p>After the table</p></body></html>",
     nullptr, nullptr, {}, true},
    {"SpacedCellsSizedByTheirWords",
     "<html><body><table border=\"2\" cellspacing=\"6\" cellpadding=\"3\"><tr><td>Alpha</td>"
     "<td style=\"border:4px solid red\">Bravo wide words here</td><td style=\"border:none\">Charlie</td></tr></table>"
     "<p>After the table</p></body></html>",
     nullptr, nullptr, {}, false},
    {"SpacedCellsSpanningOnA4",
     "<html><head><style>@page { size: A4; margin: 2cm }</style></head><body>"
     "<table border=\"3\" cellspacing=\"4\" cellpadding=\"4\" width=\"70%\"><tr><td>Alpha one</td><td>Bravo two words</td>"
     "<td>Charlie</td></tr><tr><td colspan=\"2\">Delta spanning</td><td>Echo</td></tr></table><p>After the table</p></body></html>",
     nullptr, nullptr, {}, true},
    {"SpacedTableInASpacedCell",
     "<html><body><table border=\"2\" cellspacing=\"3\" width=\"100%\"><tr><td>Outer</td><td><table border=\"1\" "
     "cellspacing=\"5\" width=\"100%\"><tr><td>Inner</td><td>Two</td></tr></table></td></tr></table>"
     "<p>After the table</p></body></html>",
     nullptr, nullptr, {}, true},
    // Cells touching in a bevelled frame, two rules between neighbours: in a table as wide as the
    // text, a cell spanning two columns; nested three deep, each table as wide as its cell; a
    // cell with a red rule of its own.
    {"FramedTouchingCellsSpanning", {}, "touching-framed.html", nullptr, {}, true},
    {"FramedTouchingCellsNested", {}, "nested-across-right-three-full.html", nullptr, {}, true},
    {"FramedTouchingCellWithItsOwnRule", {}, "touching-mixed.html", "Bravo", {}, true},
    // Tables in cells with room for their words only where the columns beside them give some up:
    // nested four deep at 100 %, wider than their cells, and in shares of their cells.
    {"NestedFourDeep", {}, "nested-across-left-four-fixed.html", nullptr, {}, true},
    {"NestedWiderThanTheirCells", {}, "nested-across-left-three-wider.html", nullptr, {}, true},
    {"NestedInShares", {}, "nested-wide.html", nullptr, {}, true},
    // Touching cells, each drawing its own rules beside its neighbour's: sized by their words,
    // ruled 1 to 3 pixels, solid and dashed, one bare; LibreOffice's, in pixels and points.
    {"TouchingCellsEachRuled",
     "<html><body><table cellspacing=\"0\"><tr><td style=\"border:1px solid black\">Alpha one</td>"
     "<td style=\"border:3px solid red\">Bravo two</td></tr><tr><td style=\"border:2px dashed blue\">Charlie</td>"
     "<td>Delta</td></tr></table><p>After the table</p></body></html>",
     nullptr, nullptr, {}, false},
    {"LibreOfficeTouchingCellsEachRuled", {}, "rules-px-libreoffice.html", nullptr, {}, false},
    // Collapsed cells sized by their words, each with a rule of its own, 1 to 5 pixels wide.
    {"CollapsedRuledCellsWithoutWidths",
     "<html><body><table style=\"border-collapse:collapse\"><tr><td style=\"border:2px solid red\">Probe</td>"
     "<td style=\"border:3px dotted blue\">Wort</td></tr></table>"
     "<table style=\"border-collapse:collapse\"><tr><td style=\"border:1px solid red\">Alpha</td>"
     "<td style=\"border:4px dashed green\">Bravo</td><td style=\"border:5px solid purple\">Charlie</td></tr></table>"
     "<table style=\"border-collapse:collapse\"><tr><td style=\"border:5px solid red\">Einzeln</td></tr></table>"
     "<p>After the table</p></body></html>",
     nullptr, "Wort", {}, false},
    {"CollapsedRuledCellsWithPadding",
     "<html><body><table style=\"border-collapse:collapse\"><tr><td style=\"padding:4px;border:2px solid red\">Probe</td>"
     "<td style=\"padding:4px;border:3px dotted blue\">Wort</td></tr><tr><td style=\"padding:1px;border:1px solid red\">Delta</td>"
     "<td style=\"padding:0;border:4px dashed green\">Echo</td></tr></table>"
     "<table style=\"border-collapse:collapse\"><tr><td style=\"padding:3px;border:3px solid purple\">Einzeln</td></tr></table>"
     "<p>After the table</p></body></html>",
     nullptr, "Wort", {}, false},
    {"CollapsedRuledCellsInABorderedTable",
     "<html><body><table border=\"1\" style=\"border-collapse:collapse\"><tr><td style=\"border:2px solid red\">Probe</td>"
     "<td style=\"border:3px dotted blue\">Wort</td><td>Foxtrot</td></tr></table>"
     "<table border=\"3\" style=\"border-collapse:collapse\"><tr><td style=\"border:5px solid red\">Einzeln</td></tr></table>"
     "<p>After the table</p></body></html>",
     nullptr, "Wort", {}, false},
};

class HtmlTableTest : public DesignerForeignTablesTest, public ::testing::WithParamInterface<HtmlCase> {};

// Every word of the document's text whole on `page`: none broken over two lines of its cell.
void expectWordsWhole(const QTextDocument& doc, const DrawnPage& page, const std::string& where)
{
    static const QRegularExpression word(QStringLiteral("[^\\s]+"));
    for (const QRegularExpressionMatch& m : word.globalMatch(doc.toPlainText()))
        EXPECT_TRUE(page.words.contains(m.captured())) << where << ": " << m.captured().toStdString() << " broken";
}

// Every word and the table's right side where they were imported, the cells' rules and
// colours on screen and on paper.
TEST_P(HtmlTableTest, ReopensAndPrintsAsImported)
{
    const HtmlCase& c = GetParam();
    auto window = importInto(c.file ? foreign(c.file) : writeFile("table.html", c.html));
    const DrawnPage imported = drawnOnScreen(window->session().document());
    EXPECT_LT(imported.word(QStringLiteral("After")).bottom(), imported.image.height() / imported.dotsPerPoint)
        << "the table is not on the first page";
    expectWordsWhole(window->session().document(), imported, "imported");
    const QList<QList<QPointF>> importedWidths = cellStarts(window->session().document());
    const QList<PdfWord> importedWords = firstWords(window->session().document());
    DrawnPage reopened;
    for (const char* where : {"reopened", "saved twice"}) {
        window = saveAndReopen(std::move(window));
        expectSameWidths(importedWidths, cellStarts(window->session().document()));
        reopened = drawnOnScreen(window->session().document());
        expectWordsWhole(window->session().document(), reopened, where);
        expectFirstWordsAt(importedWords, reopened, where);
        EXPECT_NEAR(reopened.inkRight(), imported.inkRight(), 0.8) << where << ": the table's right side moved";
        for (const auto& [word, box] : imported.words.asKeyValueRange()) {
            EXPECT_NEAR(reopened.word(word).left(), box.left(), 3) << where << ": " << word.toStdString();
            EXPECT_NEAR(reopened.word(word).top() - reopened.word(QStringLiteral("After")).top(),
                        box.top() - imported.word(QStringLiteral("After")).top(), 6)
                << where << ": " << word.toStdString() << " not at its height: a line wrapped or spacing changed";
        }
    }
    if (c.greyRules)   // as many black pixels as the text has: no rule turned black
        EXPECT_LE(pixelsLike(reopened.image, Qt::black), pixelsLike(imported.image, Qt::black) + 20);
    const DrawnPage paper = printed(*window);
    expectWordsWhole(window->session().document(), paper, "printed");
    expectFirstWordsAt(importedWords, paper, "printed");
    const PageSetup setup = RichDocument::pageSetup(window->session().document());
    const long id = window->session().paper().DocID();
    window.reset();
    const DrawnPage merged = mergedAndPrinted(id);
    for (const auto& [page, where] : {std::pair{&paper, "printed"}, {&merged, "merged and printed"}})
        EXPECT_NEAR(page->inkRight(), imported.inkRight(), 1) << where << ": the table's right side moved";
    constexpr qreal kRuleAstride = 1;   // points: a rule drawn astride the text's edge
    const qreal textRight = (setup.width - setup.right) / 20.0 + kRuleAstride;
    for (const auto& [page, where] :
         {std::pair{&imported, "imported"}, {&reopened, "reopened"}, {&paper, "printed"}, {&merged, "merged and printed"}}) {
        EXPECT_FALSE(page->inked(QRectF(textRight, 0, setup.width / 20.0 - textRight - 1, page->image.height() / page->dotsPerPoint)))
            << where << ": ink past the text's right edge";
        if (c.ruleBefore)
            EXPECT_TRUE(page->inked(before(*page, c.ruleBefore))) << where << ": no rule before " << c.ruleBefore;
        if (!c.cellColour.isValid())
            continue;
        if (page == &paper || page == &merged) {   // the page as pdftoppm draws it here, in greys: the cell is shaded
            const QPointF inside = page->word(QStringLiteral("cell")).topRight() + QPointF(6, 3);
            EXPECT_LT(qGray(page->image.pixel((inside * page->dotsPerPoint).toPoint())), 240) << where;
        } else {
            EXPECT_GT(pixelsLike(page->image, c.cellColour), 2000) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HtmlTableTest, ::testing::ValuesIn(kHtmlTables),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- rules written by hand on every cell -----------------------------------------------------

// Each cell ruled by its own style, in a table with or without its `border` attribute.
struct HandRuleCase {
    const char* name;
    const char* rule;   // the cells' CSS border
    QColor colour;      // how the rule is drawn
    bool tableBorder;
};

void PrintTo(const HandRuleCase& c, std::ostream* os) { *os << c.name; }

class HandRuleTest : public DesignerForeignTablesTest, public ::testing::WithParamInterface<HandRuleCase> {};

// The cells' own rules, not the table's, drawn after Save and reopen as on import: as much of
// their colour, no more (the table's own rule keeps its colour) and no less.
TEST_P(HandRuleTest, EachCellKeepsItsOwnRuleThroughSaveAndReopen)
{
    const HandRuleCase& c = GetParam();
    const QByteArray cell = QByteArray("<td style=\"border: ") + c.rule + "; padding: 6px\">";
    const QByteArray html = "<html><body><table" + QByteArray(c.tableBorder ? " border=\"1\"" : "") + "><tr>" + cell +
                            "Ruled one</td>" + cell + "Ruled two</td></tr><tr>" + cell + "Ruled three</td>" + cell +
                            "Ruled four</td></tr></table><p>After</p></body></html>";
    auto window = importInto(writeFile("ruled.html", html));
    const QImage imported = screenPage(window->session().document());
    const int ruled = pixelsLike(imported, c.colour);
    EXPECT_GT(ruled, 300) << "imported: no " << c.rule << " rule drawn";
    for (int save = 1; save <= 2; ++save) {
        window = saveAndReopen(std::move(window));
        const QImage reopened = screenPage(window->session().document());
        EXPECT_NEAR(pixelsLike(reopened, c.colour), ruled, ruled / 10) << "reopened " << save << ": drawn otherwise";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HandRuleTest,
                         ::testing::Values(HandRuleCase{"DashedGreenInABorderedTable", "3px dashed #008000", QColor(0, 128, 0), true},
                                           HandRuleCase{"DashedGreen", "3px dashed #008000", QColor(0, 128, 0), false},
                                           HandRuleCase{"SolidRedInABorderedTable", "2px solid #ff0000", QColor(255, 0, 0), true},
                                           HandRuleCase{"SolidRed", "2px solid #ff0000", QColor(255, 0, 0), false},
                                           HandRuleCase{"DoubleBlueInABorderedTable", "6px double #0000ff", QColor(0, 0, 255), true},
                                           HandRuleCase{"DoubleBlue", "6px double #0000ff", QColor(0, 0, 255), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- cells of a fixed width ---------------------------------------------------------------

// Each cell's two words, which LibreOffice draws on one line.
const std::pair<const char*, const char*> kCellWordPairs[] = {
    {"red", "solid"}, {"blue", "thin"}, {"green", "dashed"}, {"foot", "only"}, {"black", "dotted"}, {"black", "double"}};

// Each pair's second word just after its first on one line of `page`, a space between them.
void expectPairsOnOneLine(const DrawnPage& page, const std::string& where)
{
    for (const auto& [first, second] : kCellWordPairs) {
        const bool together = std::any_of(page.all.begin(), page.all.end(), [&](const PdfWord& a) {
            return a.text == QLatin1String(first) &&
                   std::any_of(page.all.begin(), page.all.end(), [&](const PdfWord& b) {
                       return b.text == QLatin1String(second) && std::abs(b.box.top() - a.box.top()) < 2 &&
                              b.box.left() > a.box.right() && b.box.left() < a.box.right() + 8;
                   });
        });
        EXPECT_TRUE(together) << where << ": \"" << first << ' ' << second << "\" wraps";
    }
}

// The right edges of the stored document's cells, in twips, as its RTF writes them.
QList<int> storedEdges(const QString& rtf)
{
    static const QRegularExpression edge(QStringLiteral("\\\\cellx(-?\\d+)"));
    QList<int> edges;
    for (const QRegularExpressionMatch& m : edge.globalMatch(rtf))
        edges.append(m.captured(1).toInt());
    return edges;
}

// LibreOffice's HTML gives a cell the width of its text and pads it besides (`<td width="86">`
// with 0.02 in of padding): each cell's words stay on one line on screen, after reopening and
// on paper, as LibreOffice draws them; saved again the columns keep their widths.
TEST_F(DesignerForeignTablesTest, FixedWidthCellsKeepTheirWordsOnOneLine)
{
    expectPairsOnOneLine(pdfPage(foreign("unsized-rules-libreoffice.pdf")), "LibreOffice");
    auto window = importInto(foreign("unsized-rules-libreoffice.html"));
    expectPairsOnOneLine(drawnOnScreen(window->session().document()), "imported");
    const QList<QList<QPointF>> importedWidths = cellStarts(window->session().document());
    window = saveAndReopen(std::move(window));
    const long id = window->session().paper().DocID();
    const QList<int> saved = storedEdges(item(id).value("Document").toString());
    ASSERT_EQ(saved.size(), 6);
    expectSameWidths(importedWidths, cellStarts(window->session().document()));
    expectPairsOnOneLine(drawnOnScreen(window->session().document()), "reopened");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->editor()->setFocus();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" again"));
    window = saveAndReopen(std::move(window));
    ASSERT_TRUE(textOf(*window).endsWith(u"again")) << "not saved again";
    EXPECT_EQ(storedEdges(item(id).value("Document").toString()), saved) << "saved again";
    expectSameWidths(importedWidths, cellStarts(window->session().document()));
    expectPairsOnOneLine(printed(*window), "printed");
}

// Four tables deep, each as wide as its cell, its columns in shares of it (LibreOffice's HTML):
// every column as wide and every row as high after reopening, each cell's text where it was,
// the outer table within the page, every word printed where the screen shows it.
TEST_F(DesignerForeignTablesTest, TablesInSharesOfTheirCellsKeepTheirWidths)
{
    auto window = importInto(foreign("nested-wide-libreoffice.html"));
    const QList<QList<QPointF>> importedWidths = cellStarts(window->session().document());
    ASSERT_EQ(importedWidths.size(), 4);
    auto rightOf = [](const QTextDocument& doc) { return doc.documentLayout()->frameBoundingRect(tableOf(doc)).right(); };
    const qreal importedRight = rightOf(window->session().document());
    const QList<PdfWord> importedWords = firstWords(window->session().document());
    window = saveAndReopen(std::move(window));
    const QTextDocument& doc = window->session().document();
    expectSameWidths(importedWidths, cellStarts(doc));
    expectSameStarts(importedWidths, cellStarts(doc), Qt::Vertical);
    EXPECT_NEAR(rightOf(doc) / 20, importedRight / 20, 2) << "the outer table's right edge";
    EXPECT_EQ(PageRenderer::pageCount(doc), 1);
    expectFirstWordsAt(importedWords, drawnOnScreen(doc), "reopened");
    const DrawnPage paper = printed(*window);
    expectFirstWordsAt(importedWords, paper, "printed");
    // A word too long for its narrow cell breaks over its lines, as LibreOffice breaks it.
    auto printedInItsCell = [&](const QString& word) {
        return std::any_of(paper.all.begin(), paper.all.end(), [&](const PdfWord& start) {
            return start.text == word ||
                   (startOf(start.text, word) &&
                    std::any_of(paper.all.begin(), paper.all.end(), [&](const PdfWord& rest) {
                        return start.text + rest.text == word && std::abs(rest.box.left() - start.box.left()) < 2 &&
                               rest.box.top() > start.box.top() && rest.box.top() < start.box.bottom() + 4;
                    }));
        });
    };
    for (const char* word : {"Alder", "Birch", "Cedar", "Dogwood", "Elm", "Fir", "Gum", "Hazel", "Ivy", "Juniper",
                             "Kapok", "Larch", "Maple", "Nutmeg", "Oak", "Pine"})
        EXPECT_TRUE(printedInItsCell(QLatin1String(word))) << word << " not printed";
}

// ---- tables nested off the first column --------------------------------------------------

// Every table's box at every depth, in the order the tables start, in points from the page's
// top-left corner.
QList<QRectF> tableBoxes(const QTextDocument& doc)
{
    QList<QRectF> boxes;
    for (QTextTable* table : DesignerImportTest::tablesOf(doc)) {
        const QRectF twips = doc.documentLayout()->frameBoundingRect(table);
        boxes.append(QRectF(twips.topLeft() / 20, twips.bottomRight() / 20));
    }
    return boxes;
}

// A mark on a page, however light: a thin grey rule is drawn pale.
bool marked(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 230; }

// How far across the page the marks between `top` and `bottom` (points) reach, in points: the
// right rule of a table wider than its paragraphs.
qreal inkRight(const DrawnPage& page, qreal top, qreal bottom)
{
    const int from = std::max(0, int(top * page.dotsPerPoint)), to = std::min(page.image.height(), int(bottom * page.dotsPerPoint));
    for (int x = page.image.width() - 1; x >= 0; --x)
        for (int y = from; y < to; ++y)
            if (marked(page.image, x, y))
                return (x + 1) / page.dotsPerPoint;
    return 0;
}

// Whether a rule runs down at `x` (points, within 2 points) from `top` to `bottom`: a mark there
// in nine of ten lines across.
bool ruleDownAt(const DrawnPage& page, qreal x, qreal top, qreal bottom)
{
    const int from = std::max(0, int(top * page.dotsPerPoint)), to = std::min(page.image.height(), int(bottom * page.dotsPerPoint));
    int inked = 0;
    for (int y = from; y < to; ++y)
        for (int dx = int((x - 2) * page.dotsPerPoint); dx <= int((x + 2) * page.dotsPerPoint); ++dx)
            if (dx >= 0 && dx < page.image.width() && marked(page.image, dx, y)) {
                ++inked;
                break;
            }
    return to > from && inked * 10 >= (to - from) * 9;
}

// Words of every cell, at every depth, of the nested fixtures below.
const char* const kNestedOffFirstWords[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel"};

// A table nested in the last or a middle column, two to four deep, as LibreOffice writes it in
// every format: each table as wide after reopening as after import and inside the page, its
// last column's words on screen and on paper where they were.
class NestedOffTheFirstColumnTest : public DesignerForeignTablesTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedOffTheFirstColumnTest, EveryTableKeepsItsRightEdgeThroughSaveReopenAndPrint)
{
    if (!QString::fromLatin1(GetParam().file).endsWith(u".html") && !QString::fromLatin1(GetParam().file).endsWith(u".rtf"))
        NEEDS_SOFFICE();
    auto window = importInto(foreign(GetParam().file));
    const QList<QRectF> imported = tableBoxes(window->session().document());
    ASSERT_GE(imported.size(), 2);
    const QList<QList<QPointF>> importedWidths = cellStarts(window->session().document());
    const QList<PdfWord> importedWords = firstWords(window->session().document());
    // The band of the outer table's rows, where its right rule is the rightmost ink.
    const qreal top = imported.first().top() + 4, bottom = imported.first().bottom() - 4;
    const qreal importedInk = inkRight(drawnOnScreen(window->session().document()), top, bottom);
    window = saveAndReopen(std::move(window));
    const QTextDocument& doc = window->session().document();
    const QList<QRectF> reopened = tableBoxes(doc);
    ASSERT_EQ(reopened.size(), imported.size());
    for (qsizetype t = 0; t < imported.size(); ++t)
        EXPECT_NEAR(reopened[t].right(), imported[t].right(), 2) << "the right edge of table " << t + 1;
    expectSameWidths(importedWidths, cellStarts(doc));
    for (const char* word : kNestedOffFirstWords)
        EXPECT_TRUE(doc.toPlainText().contains(QLatin1String(word))) << word;
    // The outer table's right rule, the page's rightmost ink, stays where it was and inside
    // the right margin, on screen and on paper.
    const PageSetup setup = RichDocument::pageSetup(doc);
    const qreal margin = (setup.width - setup.right) / 20.0;
    EXPECT_LE(importedInk, margin + 2);
    const DrawnPage screen = drawnOnScreen(doc);
    expectFirstWordsAt(importedWords, screen, "reopened");
    EXPECT_NEAR(inkRight(screen, top, bottom), importedInk, 2) << "on screen";
    const DrawnPage paper = printed(*window);
    expectFirstWordsAt(importedWords, paper, "printed");
    const auto first = std::find_if(paper.all.begin(), paper.all.end(),
                                    [&](const PdfWord& w) { return startOf(w.text, importedWords.first().text); });
    ASSERT_NE(first, paper.all.end());
    const qreal down = first->box.top() - importedWords.first().box.top();
    EXPECT_TRUE(ruleDownAt(paper, importedInk - 0.5, top + down, bottom + down))
        << "on paper: no rule at " << importedInk << " pt";
}

INSTANTIATE_TEST_SUITE_P(
    Files, NestedOffTheFirstColumnTest,
    ::testing::Values(NestedCase{"RightHtml", "nested-right.html"}, NestedCase{"RightLibreOfficeHtml", "nested-right-libreoffice.html"},
                      NestedCase{"RightDocx", "nested-right.docx"}, NestedCase{"RightRtf", "nested-right.rtf"},
                      NestedCase{"MiddleHtml", "nested-middle.html"},
                      NestedCase{"MiddleLibreOfficeHtml", "nested-middle-libreoffice.html"},
                      NestedCase{"MiddleDocx", "nested-middle.docx"}, NestedCase{"MiddleRtf", "nested-middle.rtf"},
                      NestedCase{"ThreeDeepHtml", "nested-right-three.html"},
                      NestedCase{"ThreeDeepLibreOfficeHtml", "nested-right-three-libreoffice.html"},
                      NestedCase{"ThreeDeepDocx", "nested-right-three.docx"}, NestedCase{"ThreeDeepRtf", "nested-right-three.rtf"},
                      NestedCase{"FourDeepHtml", "nested-right-four.html"},
                      NestedCase{"FourDeepLibreOfficeHtml", "nested-right-four-libreoffice.html"},
                      NestedCase{"FourDeepDocx", "nested-right-four.docx"}, NestedCase{"FourDeepRtf", "nested-right-four.rtf"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- cells of a fixed width near the page's width ------------------------------------------

// Columns whose widths, their padding and rules added, would run past the right margin get only
// the room there is: the table stays inside the margin on screen, as stored, after reopening
// and on paper, and every cell's text is where it was.
TEST_F(DesignerForeignTablesTest, FixedWidthCellsNearlyAsWideAsTheTextStayWithinIt)
{
    const QByteArray cell = "<td width=\"210\" style=\"border: 2px solid black; padding: 8px\">";
    auto window = importInto(writeFile("wide.html", "<html><body><table cellspacing=\"2\"><tr>" + cell + "Alpha</td>" + cell +
                                                        "Bravo</td>" + cell + "Charlie</td></tr></table>"
                                                        "<p>After the table</p></body></html>"));
    const PageSetup setup = RichDocument::pageSetup(window->session().document());
    const qreal margin = (setup.width - setup.right) / 20.0;
    const QRectF imported = tableBoxes(window->session().document()).value(0);
    const QList<PdfWord> importedWords = firstWords(window->session().document());
    const qreal importedInk = inkRight(drawnOnScreen(window->session().document()), imported.top() + 2, imported.bottom() - 2);
    EXPECT_GT(importedInk, margin - 20) << "the table is not nearly as wide as the text";
    EXPECT_LE(importedInk, margin + 1) << "imported";
    window = saveAndReopen(std::move(window));
    const QList<int> stored = storedEdges(item(window->session().paper().DocID()).value("Document").toString());
    ASSERT_EQ(stored.size(), 3);
    EXPECT_LE(stored.last(), setup.width - setup.left - setup.right) << "stored past the right margin";
    const DrawnPage screen = drawnOnScreen(window->session().document());
    EXPECT_LE(inkRight(screen, imported.top() + 2, imported.bottom() - 2), margin + 1) << "reopened";
    expectFirstWordsAt(importedWords, screen, "reopened");
    const DrawnPage paper = printed(*window);
    expectFirstWordsAt(importedWords, paper, "printed");
    const qreal down = paper.word(QStringLiteral("Alpha")).top() - importedWords.first().box.top();
    EXPECT_LE(inkRight(paper, imported.top() + 2 + down, imported.bottom() - 2 + down), margin + 1) << "printed";
}

// The designer's HTML gives each cell the width of its text, as it reads HTML: a table
// exported and imported again has the columns it had.
TEST_F(DesignerForeignTablesTest, FixedWidthCellsExportedAsHtmlReadBackAsWide)
{
    auto window = importInto(foreign("unsized-rules-libreoffice.html"));
    const QList<QList<QPointF>> importedWidths = cellStarts(window->session().document());
    const QString exported = dataFolder() + QStringLiteral("/cells.htm");
    promptStandIn.paths.enqueue(exported);
    window->runTool("mnuFile", "btnExport");
    ASSERT_TRUE(QFileInfo(exported).isFile());
    importThroughTheMenu(*window, exported);
    EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    expectSameWidths(importedWidths, cellStarts(window->session().document()));
    expectPairsOnOneLine(drawnOnScreen(window->session().document()), "exported and imported again");
}

// ---- a page break before the first paragraph or table --------------------------------------

struct BreakCase {
    const char* name;
    const char* file;
    const char* pdf;     // LibreOffice's own drawing: one page
    const char* first;   // the first word
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class BlankFirstPageTest : public DesignerForeignTablesTest, public ::testing::WithParamInterface<BreakCase> {};

// A file opening with "page break before" shows, keeps and prints its first words on page one.
TEST_P(BlankFirstPageTest, TheFirstWordsStandOnPageOne)
{
    const BreakCase& c = GetParam();
    if (!QString::fromLatin1(c.file).endsWith(u".html") && !QString::fromLatin1(c.file).endsWith(u".rtf"))
        NEEDS_SOFFICE();
    ASSERT_EQ(PageInk::pageCount(foreign(c.pdf)), 1) << "LibreOffice's own drawing";
    auto window = importInto(foreign(c.file));
    const QString first = QLatin1String(c.first);
    EXPECT_EQ(PageRenderer::pageCount(window->session().document()), 1) << "imported";
    EXPECT_TRUE(drawnOnScreen(window->session().document()).words.contains(first));
    window = saveAndReopen(std::move(window));
    EXPECT_EQ(PageRenderer::pageCount(window->session().document()), 1) << "reopened";
    const DrawnPage paper = printed(*window);
    EXPECT_EQ(PageInk::pageCount(queuedPdf()), 1) << "printed";
    EXPECT_TRUE(paper.words.contains(first)) << "not on the printed first page";
    EXPECT_FALSE(PageInk(queuedPdf()).blank(PageInk(queuedPdf()).page())) << "a blank printed page";
}

INSTANTIATE_TEST_SUITE_P(Files, BlankFirstPageTest,
                         ::testing::Values(BreakCase{"ParagraphRtf", "break-paragraph.rtf", "break-paragraph.pdf", "First"},
                                           BreakCase{"ParagraphDoc", "break-paragraph.doc", "break-paragraph.pdf", "First"},
                                           BreakCase{"ParagraphDocx", "break-paragraph.docx", "break-paragraph.pdf", "First"},
                                           BreakCase{"ParagraphHtml", "break-paragraph-libreoffice.html", "break-paragraph.pdf", "First"},
                                           BreakCase{"TableRtf", "break-table.rtf", "break-table.pdf", "Cell"},
                                           BreakCase{"TableDoc", "break-table.doc", "break-table.pdf", "Cell"},
                                           BreakCase{"TableDocx", "break-table.docx", "break-table.pdf", "Cell"},
                                           BreakCase{"TableHtml", "break-table-libreoffice.html", "break-table.pdf", "Cell"}),
                         [](const auto& info) { return std::string(info.param.name); });

class InsertedAtTheStartTest : public DesignerForeignTablesTest, public ::testing::WithParamInterface<BreakCase> {};

// Insert > Text of such a file at the very start of a document: no blank first page either.
TEST_P(InsertedAtTheStartTest, LeavesNoBlankFirstPage)
{
    const BreakCase& c = GetParam();
    auto window = openItem(letterRtf(QStringLiteral("Old words")));
    placeCaret(*window, 0);
    insertThroughTheMenu(*window, foreign(c.file));
    EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    EXPECT_TRUE(textOf(*window).startsWith(QLatin1String(c.first))) << textOf(*window).toStdString();
    EXPECT_TRUE(textOf(*window).contains(u"Old words"));
    EXPECT_EQ(PageRenderer::pageCount(window->session().document()), 1);
    window = saveAndReopen(std::move(window));
    EXPECT_EQ(PageRenderer::pageCount(window->session().document()), 1) << "reopened";
}

INSTANTIATE_TEST_SUITE_P(Files, InsertedAtTheStartTest,
                         ::testing::Values(BreakCase{"Paragraph", "break-paragraph.rtf", "break-paragraph.pdf", "First"},
                                           BreakCase{"Table", "break-table.rtf", "break-table.pdf", "Cell"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace





