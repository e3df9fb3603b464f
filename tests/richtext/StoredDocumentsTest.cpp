#include "InkMatch.h"
#include "PageInk.h"
#include "PageRenderer.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A document the designer stored, as one build wrote it, and the page that build printed of it.
struct StoredRow {
    const char* build;
    const char* name;
};

void PrintTo(const StoredRow& r, std::ostream* os) { *os << r.build << '/' << r.name; }

// The stored item's page: A4 with 2 cm margins, from its own columns.
const PageSetup kItemPage{11906, 16838, 1134, 1134, 1134, 1134};

QString fixture(const StoredRow& row, const char* ending)
{
    return QStringLiteral(RICHTEXT_FIXTURES "/stored-%1/%2.%3").arg(QLatin1String(row.build), QLatin1String(row.name), QLatin1String(ending));
}

QByteArray stored(const StoredRow& row)
{
    QFile file(fixture(row, "rtf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

std::unique_ptr<QTextDocument> opened(const QByteArray& rtf)
{
    auto doc = RichDocument::create();
    EXPECT_TRUE(RtfReader::read(rtf, *doc).ok);
    RichDocument::setPageSetup(*doc, kItemPage);
    return doc;
}

class StoredDocumentTest : public ::testing::TestWithParam<StoredRow> {
protected:
    // The document printed now, word by word and dot by dot against what its build printed.
    void expectPrintedAsBefore(const QTextDocument& doc, const std::string& when)
    {
        const QString printed = dir_.filePath(QStringLiteral("printed.pdf"));
        ASSERT_TRUE(PageRenderer::writePdf(doc, printed, 1, 1));
        const QString before = fixture(GetParam(), "pdf");
        const QList<PdfWord> was = pdfWords(before), is = pdfWords(printed);
        ASSERT_FALSE(was.isEmpty());
        ASSERT_EQ(is.size(), was.size()) << when << ": words on the page";
        for (qsizetype i = 0; i < was.size(); ++i) {
            EXPECT_EQ(is[i].text, was[i].text) << when << ": word " << i;
            EXPECT_NEAR(is[i].box.left(), was[i].box.left(), 1) << when << ": " << was[i].text.toStdString();
            EXPECT_NEAR(is[i].box.top(), was[i].box.top(), 1) << when << ": " << was[i].text.toStdString();
        }
        // Rules and pictures: no ink gone, moved or recoloured, none added (a doubled rule).
        const QImage then = PageInk::colourImage(before), now = PageInk::colourImage(printed);
        ASSERT_FALSE(then.isNull());
        ASSERT_EQ(now.size(), then.size());
        EXPECT_EQ(inkMissing(then, now).size(), 0) << when << ": ink of the page before not printed now";
        EXPECT_EQ(inkMissing(now, then).size(), 0) << when << ": ink printed now that was not before";
    }

    QTemporaryDir dir_;
};

// Opened, and opened again after a save: every word and rule where that build printed it.
TEST_P(StoredDocumentTest, PrintsAsItsBuildPrintedItThroughSaves)
{
    auto doc = opened(stored(GetParam()));
    expectPrintedAsBefore(*doc, "opened");
    const QByteArray saved = RtfWriter::write(*doc);
    auto again = opened(saved);
    expectPrintedAsBefore(*again, "saved and opened again");
    EXPECT_EQ(RtfWriter::write(*again), saved) << "the second save differs from the first";
}

const char* const kBuilds[] = {"349a45a", "5b46d53"};
const char* const kDocuments[] = {"fixed-top",      "fixed-middle",         "fixed-right",         "inline-picture",
                                  "picture-above",  "spaced-black",         "spaced-coloured",     "word-spaced-black",
                                  "word-spaced-coloured", "word-plain-black", "word-plain-coloured"};

std::vector<StoredRow> rows()
{
    std::vector<StoredRow> all;
    for (const char* build : kBuilds)
        for (const char* name : kDocuments)
            all.push_back({build, name});
    // HTML's tables of cells touching in a bevelled frame, stored before the frame was written
    // with them: they open as that build opened them.
    all.push_back({"6454a30", "touching-framed"});
    // LibreOffice's HTML of touching cells with rules of their own, stored before such cells
    // were written as apart: they open collapsed, as that build opened them.
    all.push_back({"62777b6", "rules-px"});
    all.push_back({"62777b6", "rules-sides"});
    // The designer's fixed picture, and a picture that came in square on both sides, which that
    // build showed and stored above its text.
    all.push_back({"641e937", "fixed-top"});
    all.push_back({"641e937", "picture-square-left"});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredDocumentTest, ::testing::ValuesIn(rows()), [](const auto& info) {
    std::string name = std::string("Build") + info.param.build + "_" + info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
