#include "DocumentFiles.h"
#include "PageInk.h"
#include "PageRenderer.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

QString foreignFile(const QString& name) { return QStringLiteral(RICHTEXT_FIXTURES "/../foreign/") + name; }

// Each cell's first word, its own in the file, in the order the cells come.
const char* const kCellWords[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot",
                                  "Golf", "Hotel", "India", "Juliet", "Kilo", "Lima"};

// LibreOffice's RTF of tables three columns wide at every level, nested three and four deep in
// the left, middle or right column: every table as wide as its cell, of a fixed width, or with
// a table wider than its column (tests/fixtures/foreign, README).
class LibreOfficeNestedTablesTest : public ::testing::TestWithParam<const char*> {
protected:
    QString file(const char* ending) const { return foreignFile(QLatin1String(GetParam()) + QLatin1String(ending)); }
};

// Imported, printed, saved and opened again twice: every table's rules and words stay inside the
// text's width, no cell's first word is broken where LibreOffice prints it whole, the cells
// stand in LibreOffice's order, and every word stays where it was printed first.
TEST_P(LibreOfficeNestedTablesTest, StayInsideTheTextAndWhereTheyWereThroughSaves)
{
    auto doc = RichDocument::create();
    const FileResult loaded = DocumentFiles::load(*doc, file(".rtf"), FileFormat::Rtf);
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    RichDocument::setPageSetup(*doc, loaded.carried);
    const PageSetup page = RichDocument::pageSetup(*doc);
    const qreal textLeft = page.left / 20.0, textRight = (page.width - page.right) / 20.0;
    constexpr qreal kRule = 1;   // points: a rule drawn astride the text's edge
    const QHash<QString, QRectF> theirs = pdfWordBoxes(file(".pdf"));
    ASSERT_TRUE(theirs.contains(QStringLiteral("Alpha")));

    QTemporaryDir dir;
    QHash<QString, QRectF> first;
    for (const char* when : {"imported", "saved and opened again", "saved and opened a second time"}) {
        const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
        ASSERT_TRUE(PageRenderer::writePdf(*doc, ours, 1, 1));
        const PageInk ink(ours);
        ASSERT_TRUE(ink.ok());
        EXPECT_LE(ink.inkBox().right(), textRight + kRule) << when << ": ink past the text's right edge";
        EXPECT_GE(ink.inkBox().left(), textLeft - kRule) << when << ": ink left of the text";
        const QHash<QString, QRectF> printed = pdfWordBoxes(ours);
        for (const char* cellWord : kCellWords) {
            const QString word = QLatin1String(cellWord);
            if (!theirs.contains(word))
                continue;
            ASSERT_TRUE(printed.contains(word)) << when << ": " << cellWord << " is broken or missing";
            EXPECT_LE(printed[word].right(), textRight) << when << ": " << cellWord;
            if (first.contains(word)) {
                EXPECT_NEAR(printed[word].left(), first[word].left(), 0.5) << when << ": " << cellWord << " across";
                EXPECT_NEAR(printed[word].top(), first[word].top(), 0.5) << when << ": " << cellWord << " down";
            }
            // Cells LibreOffice prints side by side on a line stand in its order.
            for (const char* otherWord : kCellWords) {
                const QString other = QLatin1String(otherWord);
                if (other == word || !theirs.contains(other) || !printed.contains(other) ||
                    std::abs(theirs[word].top() - theirs[other].top()) > 2)
                    continue;
                EXPECT_EQ(printed[word].left() < printed[other].left(), theirs[word].left() < theirs[other].left())
                    << when << ": " << cellWord << " and " << otherWord;
            }
        }
        if (first.isEmpty())
            first = printed;
        auto again = RichDocument::create();
        ASSERT_TRUE(RtfReader::read(RtfWriter::write(*doc), *again).ok);
        RichDocument::setPageSetup(*again, loaded.carried);
        doc = std::move(again);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LibreOfficeNestedTablesTest,
    ::testing::Values("nested-across-left-three-full", "nested-across-left-three-fixed", "nested-across-left-three-wider",
                      "nested-across-left-four-full", "nested-across-left-four-fixed",
                      "nested-across-middle-three-full", "nested-across-middle-three-fixed",
                      "nested-across-middle-three-wider", "nested-across-middle-four-full",
                      "nested-across-middle-four-fixed", "nested-across-right-three-full",
                      "nested-across-right-three-fixed", "nested-across-right-three-wider",
                      "nested-across-right-four-full", "nested-across-right-four-fixed"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        QString name = QString::fromLatin1(info.param).mid(int(qstrlen("nested-across-")));
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        return name.toStdString();
    });

} // namespace
