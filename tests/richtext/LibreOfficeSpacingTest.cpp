#include "DocumentFiles.h"
#include "PageInk.h"
#include "PageRenderer.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

QString foreign(const char* name) { return QStringLiteral(RICHTEXT_FIXTURES "/../foreign/") + QLatin1String(name); }

struct SpacedFile {
    const char* name;
    const char* file;
    FileFormat format;
    const char* theirPdf;   // LibreOffice's drawing of the same file
    QStringList words;      // each where LibreOffice has it
};

void PrintTo(const SpacedFile& file, std::ostream* out) { *out << file.file; }

QStringList firstWords(const QStringList& units, const QStringList& rows)
{
    QStringList words;
    for (const QString& unit : units)
        for (const QString& row : rows)
            words.append(unit + row);
    return words;
}

const QStringList kUnits = {"Cm", "Mm", "In", "Pt", "Pc"};

const SpacedFile kFiles[] = {
    {"DefaultTableRtf", "default-table.rtf", FileFormat::Rtf, "default-table.pdf",
     {"Guests", "Ann", "Archer", "Bob", "Cy", "Dee", "Fay", "What", "Chairs", "Lemonade", "list."}},
    // Indents, first-line indents and right indents in every unit of the page, by property
    // and by the margin shorthand.
    {"IndentsHtml", "lengths-across.html", FileFormat::Html, "lengths-across.pdf",
     QStringList{"Baseleft", "Baseright"} + firstWords(kUnits, {"left", "first", "right", "short"})},
    // Space above and below paragraphs, by property and by the shorthand.
    {"SpacingHtml", "lengths-down.html", FileFormat::Html, "lengths-down.pdf",
     QStringList{"Basefirst", "Basesecond"} + firstWords(kUnits, {"below", "afterbelow", "above", "shortabove", "last"})},
    // Line heights, and font sizes each as large as 20 points ("Sizebase").
    {"LinesAndSizesHtml", "lengths-lines.html", FileFormat::Html, "lengths-lines.pdf",
     QStringList{"Linebase", "Linenext", "Sizebase", "Lineend"} +
         firstWords({"Cm", "Mm", "In", "Pt", "Pc"}, {"beforetall", "tall", "aftertall"}) +
         firstWords({"Cm", "Mm", "In", "Px", "Pc"}, {"sized"})},
    // LibreOffice's own HTML of a document with indents and spacing in centimetres, which it
    // writes in inches.
    {"IndentsLibreOfficeHtml", "indents-libreoffice.html", FileFormat::Html, "indents.pdf",
     {"Dear", "Indented", "Plain", "Hanging", "Rightward", "Deeply", "Closing"}},
};

class LibreOfficeSpacingTest : public ::testing::TestWithParam<SpacedFile> {};

// A file imported as the designer imports it, printed, and printed again after a save: every
// word where LibreOffice's own PDF of it has the word.
TEST_P(LibreOfficeSpacingTest, EveryWordStandsWhereLibreOfficePrintsIt)
{
    auto doc = RichDocument::create();
    const FileResult loaded = DocumentFiles::load(*doc, foreign(GetParam().file), GetParam().format);
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    RichDocument::setPageSetup(*doc, RichDocument::pageSetup(*doc).overlaid(loaded.carried));
    const PageSetup page = RichDocument::pageSetup(*doc);
    QTemporaryDir dir;
    const QHash<QString, QRectF> theirs = pdfWordBoxes(foreign(GetParam().theirPdf));
    for (const char* when : {"imported", "saved and opened again"}) {
        const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
        ASSERT_TRUE(PageRenderer::writePdf(*doc, ours, 1, 1));
        const QHash<QString, QRectF> printed = pdfWordBoxes(ours);
        for (const QString& word : GetParam().words) {
            ASSERT_TRUE(theirs.contains(word)) << word.toStdString();
            ASSERT_TRUE(printed.contains(word)) << when << ": " << word.toStdString();
            EXPECT_NEAR(printed[word].left(), theirs[word].left(), 1.5) << when << ": " << word.toStdString() << " across";
            EXPECT_NEAR(printed[word].top(), theirs[word].top(), 1.5) << when << ": " << word.toStdString() << " down";
        }
        auto again = RichDocument::create();
        ASSERT_TRUE(RtfReader::read(RtfWriter::write(*doc), *again).ok);
        RichDocument::setPageSetup(*again, page);
        doc = std::move(again);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LibreOfficeSpacingTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
