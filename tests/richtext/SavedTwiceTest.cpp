#include "DocumentFiles.h"
#include "FeatureDocument.h"
#include "PageRenderer.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

const QString kForeign = QStringLiteral(RICHTEXT_FIXTURES "/../foreign/");

std::unique_ptr<QTextDocument> imported(const QString& path, FileFormat format)
{
    auto doc = RichDocument::create();
    const FileResult result = DocumentFiles::load(*doc, path, format);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return doc;
}

// HTML as a mail program writes it, imported from a file of its own.
std::unique_ptr<QTextDocument> importedHtml(const QString& html)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("table.html")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
    file.close();
    return imported(file.fileName(), FileFormat::Html);
}

// A row of `cells` cells, each holding `text` and its number.
QString htmlRow(int cells, const QString& text)
{
    QString html = QStringLiteral("<html><body><p>Seats</p><table border=\"1\"><tr>");
    for (int i = 1; i <= cells; ++i)
        html += QStringLiteral("<td>%1%2</td>").arg(text).arg(i);
    return html + QStringLiteral("</tr></table><p>After</p></body></html>");
}

// A table made in the designer: one row of `columns` columns each 100 twips wide.
std::unique_ptr<QTextDocument> designedRow(int columns)
{
    auto doc = RichDocument::create();
    QTextCursor cursor(doc.get());
    QTextTableFormat format;
    format.setColumnWidthConstraints(
        QList<QTextLength>(columns, QTextLength(QTextLength::FixedLength, RichDocument::pixels(100))));
    QTextTable* table = cursor.insertTable(1, columns, format);
    for (int c = 0; c < columns; ++c)
        table->cellAt(0, c).firstCursorPosition().insertText(QString::number(c % 10));
    return doc;
}

struct SavedTwice {
    const char* name;
    std::function<std::unique_ptr<QTextDocument>()> make;
    int columns;   // of the first table, as made and reopened; 0 for none
};

void PrintTo(const SavedTwice& c, std::ostream* os) { *os << c.name; }

const SavedTwice kCases[] = {
    // A bullet another program wrote before the item's text: its mark and its text differ
    // in what RTF does not say, and are one run once saved.
    {"Word's bullets in a cell", [] { return imported(kForeign + "word-list-in-cell.rtf", FileFormat::Rtf); }, 1},
    // More cells than Word's limit, the row wider than the page as HTML lays it out.
    {"LibreOffice's row of 65 cells", [] { return imported(kForeign + "wide-cells-65.html", FileFormat::Html); }, 65},
    // Fewer cells, each word holding its cell wider: the row runs past the text's width.
    {"A row of 30 words wider than the page", [] { return importedHtml(htmlRow(30, QStringLiteral("Guest"))); }, 30},
    // More cells than Word's limit within the text's width.
    {"The designer's row of 70 narrow cells", [] { return designedRow(70); }, 70},
};

class SavedTwiceTest : public ::testing::TestWithParam<SavedTwice> {};

std::unique_ptr<QTextDocument> reopened(const QByteArray& rtf, const PageSetup& page)
{
    auto doc = RichDocument::create();
    EXPECT_TRUE(RtfReader::read(rtf, *doc).ok);
    RichDocument::setPageSetup(*doc, page);
    return doc;
}

TEST_P(SavedTwiceTest, TheSecondSaveWritesWhatTheFirstWroteOnAsManyPages)
{
    const auto doc = GetParam().make();
    const PageSetup page = RichDocument::pageSetup(*doc);
    const QByteArray first = RtfWriter::write(*doc);
    const auto again = reopened(first, page);
    const QByteArray second = RtfWriter::write(*again);
    // The first line that differs says what the first save left out.
    const QList<QByteArray> firstLines = first.split('\n'), secondLines = second.split('\n');
    for (qsizetype i = 0; i < std::min(firstLines.size(), secondLines.size()); ++i)
        ASSERT_EQ(firstLines[i].left(400).toStdString(), secondLines[i].left(400).toStdString()) << "line " << i + 1;
    EXPECT_TRUE(first == second);
    EXPECT_EQ(PageRenderer::pageCount(*again), PageRenderer::pageCount(*doc));
    EXPECT_EQ(PageRenderer::pageCount(*reopened(second, page)), PageRenderer::pageCount(*doc));
    if (GetParam().columns > 0) {
        ASSERT_NE(firstTable(*doc), nullptr);
        ASSERT_NE(firstTable(*again), nullptr);
        EXPECT_EQ(firstTable(*doc)->columns(), GetParam().columns);
        EXPECT_EQ(firstTable(*again)->columns(), GetParam().columns);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, SavedTwiceTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    return name.toStdString();
});

} // namespace
