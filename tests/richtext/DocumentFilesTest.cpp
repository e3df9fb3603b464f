/*
 * Exercises loading, inserting and saving document files in RTF, HTML, plain text and Word form,
 * and checks the text, pictures, indents and page that come through. Most tests write a small file
 * or save a document into a temporary directory, open it again through DocumentFiles and compare
 * the result with known values. The parameterised suites run one test body over a table of cases.
 * Word cases pass through LibreOffice by way of WordConverter, and are skipped when it is not
 * installed, except for the test that hides it on purpose. Page sizes are in twips, 1440 to the
 * inch, and a zero in a carried page means that the file did not give that value.
 */
#include "DocumentFiles.h"
#include "FeatureDocument.h"
#include "MergeFields.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfTables.h"
#include "RtfWriter.h"
#include "WordConverter.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Returns void because ASSERT_TRUE needs that. A failed open leaves this helper only, and the
// calling test carries on with the failure recorded. The QFile closes on return, so the bytes are
// on disk before the caller opens the path.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives an empty array, so a missing file shows up as a mismatch in
// the caller's comparison.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A macro because GTEST_SKIP returns from the function it stands in: inside a helper it would end
// the helper and let the test run on. Use it as the first statement of a test.
#define REQUIRE_LIBREOFFICE()                                                                          \
    if (WordConverter::sofficePath().isEmpty())                                                        \
    GTEST_SKIP() << "LibreOffice is not installed (scripts/test installs libreoffice-writer-nogui)"

// A Word file LibreOffice made from our RTF of `doc`.
QString wordFileOf(const QTextDocument& doc, const QTemporaryDir& dir)
{
    // The caller owns the directory, so the intermediate RTF disappears along with it. Keep the
    // directory alive for as long as the returned path is in use.
    const QString rtf = dir.filePath("made.rtf");
    writeBytes(rtf, RtfWriter::write(doc));
    QString error;
    const QString made = WordConverter::convert(rtf, "doc:MS Word 97", dir.path(), &error);
    // EXPECT rather than ASSERT, since this function returns a value. After a failed conversion
    // the caller receives an empty path.
    EXPECT_FALSE(made.isEmpty()) << error.toStdString();
    return made;
}

// One file format under test. `make` puts the sample file at `path` and may use `dir` for
// intermediate files. `text` is what loading must yield after trimming and what inserting must
// yield exactly. `insertable` false means that an insert must be refused.
struct FormatCase {
    const char* name;
    const char* fileName;
    FileFormat format;
    std::function<void(const QString& path, const QTemporaryDir& dir)> make;
    QString text;
    bool insertable;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// The first column becomes part of the test name, so it must be unique and hold only letters,
// digits or underscores. The two text cases differ in encoding: C3 AB is ë in UTF-8, while a lone
// FC is not valid UTF-8 and has to be read as Windows-1252, where FC is ü and 80 is €.
const FormatCase kFormats[] = {
    {"Rtf", "letter.rtf", FileFormat::Rtf,
     [](const QString& p, const QTemporaryDir&) { writeBytes(p, "{\\rtf1 Hello {\\b RTF} caf\\'e9}"); },
     QStringLiteral("Hello RTF café"), true},
    {"Html", "letter.htm", FileFormat::Html,
     [](const QString& p, const QTemporaryDir&) {
         // The meta tag declares the charset, which makes the bytes C3 AB a single ë.
         writeBytes(p, "<html><head><meta charset=\"utf-8\"></head><body><p>Hello <b>HTML</b> Zo\xc3\xab</p></body></html>");
     },
     QStringLiteral("Hello HTML Zoë"), false},
    {"Utf8Text", "zoe.txt", FileFormat::Text,
     [](const QString& p, const QTemporaryDir&) { writeBytes(p, "Zo\xc3\xab\nsecond line"); },
     QStringLiteral("Zoë\nsecond line"), true},
    {"Windows1252Text", "mueller.txt", FileFormat::Text,
     [](const QString& p, const QTemporaryDir&) { writeBytes(p, "M\xfcller \x80 5"); },
     QStringLiteral("Müller € 5"), true},
    {"Word", "letter.doc", FileFormat::Word,
     [](const QString& p, const QTemporaryDir& dir) {
         auto doc = RichDocument::create();
         QTextCursor(doc.get()).insertText(QStringLiteral("Hello Word Zoë"));
         // The converter returns the path of the file it made, so that file is moved to the path
         // the tests open.
         QFile::rename(wordFileOf(*doc, dir), p);
     },
     QStringLiteral("Hello Word Zoë"), false},
};

// GoogleTest builds a new fixture for each test, so every case writes its sample afresh into its
// own directory and cannot see changes made by another.
class DocumentFormats : public ::testing::TestWithParam<FormatCase> {
protected:
    void SetUp() override
    {
        // Has to come before `make`, which runs LibreOffice for the Word case. A skip in SetUp
        // also keeps the test body from running.
        if (GetParam().format == FileFormat::Word && WordConverter::sofficePath().isEmpty())
            GTEST_SKIP() << "LibreOffice is not installed";
        path = dir.filePath(GetParam().fileName);
        GetParam().make(path, dir);
    }
    // Deleted with its contents when the fixture is destroyed, after the test body has finished.
    QTemporaryDir dir;
    QString path;
};

} // namespace

// The document starts with other text, so the exact comparison also proves that loading replaces
// the content and does not append to it. Trimming tolerates blank paragraphs that a format may add
// at the ends.
TEST_P(DocumentFormats, LoadsTheWholeFileWithItsText)
{
    auto doc = RichDocument::create();
    QTextCursor(doc.get()).insertText("old content");
    const FileResult result = DocumentFiles::load(*doc, path, GetParam().format);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(doc->toPlainText().trimmed(), GetParam().text);
}

// The cursor stands between two brackets, so a stray paragraph break or a wrong position shows at
// once: the RTF case must give exactly "[Hello RTF café]". For a format that cannot be inserted
// the call must report failure and leave "[]" untouched.
TEST_P(DocumentFormats, InsertsAtTheCursorWhereTheFormatAllows)
{
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    c.insertText("[]");
    c.setPosition(1);
    const FileResult result = DocumentFiles::insert(c, path, GetParam().format);
    EXPECT_EQ(result.ok, GetParam().insertable);
    if (GetParam().insertable)
        EXPECT_EQ(doc->toPlainText(), u'[' + GetParam().text + u']');
    else
        EXPECT_EQ(doc->toPlainText(), "[]");
}

INSTANTIATE_TEST_SUITE_P(Files, DocumentFormats, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// The file sets only \paperw, so the carried page is 20000 followed by five zeros. The document's
// own page takes the new width and keeps its defaults elsewhere: a height of 15840 (11 inches) and
// margins of 1440 (1 inch).
TEST(DocumentFiles, AFileCarryingOnlyAPageWidthReportsOnlyTheWidth)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.rtf");
    writeBytes(path, "{\\rtf1\\paperw20000 Wide}");
    auto doc = RichDocument::create();
    const FileResult result = DocumentFiles::load(*doc, path, FileFormat::Rtf);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.carried, (PageSetup{20000, 0, 0, 0, 0, 0}));
    EXPECT_EQ(RichDocument::pageSetup(*doc), (PageSetup{20000, 15840, 1440, 1440, 1440, 1440}));
}

// The error must name the path that failed, and one document is reused for all three formats, so
// damage done by any of them would show. Word's failure is covered by the test that hides
// LibreOffice.
TEST(DocumentFiles, AMissingFileFailsAndChangesNothing)
{
    auto doc = RichDocument::create();
    QTextCursor(doc.get()).insertText("kept");
    for (FileFormat format : {FileFormat::Rtf, FileFormat::Html, FileFormat::Text}) {
        const FileResult result = DocumentFiles::load(*doc, "/nonexistent/file", format);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains("/nonexistent/file"));
        EXPECT_EQ(doc->toPlainText(), "kept");
    }
}

namespace {

class DocumentSaves : public ::testing::TestWithParam<FileFormat> {};



// The four margins all differ, so two that are swapped on the way out or back would be caught.
TEST_P(DocumentSaves, ReadBackWithTheirPageSizeAndMargins)
{
    if (GetParam() == FileFormat::Word && WordConverter::sofficePath().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    auto doc = RichDocument::create();
    RichDocument::setPageSetup(*doc, {11906, 16838, 1134, 1000, 1200, 900});
    QTextCursor(doc.get()).insertText("Page set-up travels");
    // The suffix matches no format, so the format argument alone has to decide how the file is
    // written and read.
    const QString path = dir.filePath("saved.file");
    const FileResult saved = DocumentFiles::save(*doc, path, GetParam());
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();

    auto back = RichDocument::create();
    const FileResult loaded = DocumentFiles::load(*back, path, GetParam());
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    EXPECT_EQ(back->toPlainText().trimmed(), "Page set-up travels");
    const PageSetup page = RichDocument::pageSetup(*back);
    EXPECT_EQ(page, (PageSetup{11906, 16838, 1134, 1000, 1200, 900}));
    // The carried page equals the whole page, which shows that the file itself supplied all six
    // values and none came from the new document's defaults.
    EXPECT_EQ(loaded.carried, page);
}

// Plain text is left out because it has nowhere to hold a page size or margins.
INSTANTIATE_TEST_SUITE_P(Formats, DocumentSaves, ::testing::Values(FileFormat::Rtf, FileFormat::Html, FileFormat::Word),
                         [](const auto& info) {
                             // Word is the fall-through name. A further format added to the list
                             // needs its own branch, because GoogleTest rejects duplicate names.
                             return info.param == FileFormat::Rtf ? "Rtf" : info.param == FileFormat::Html ? "Html" : "Word";
                         });

// Checks both directions. A relative `src` must resolve against the directory of the HTML file,
// and saving must write the pictures as files beside the HTML, named after it with a number, as in
// features-1.png.
TEST(DocumentFiles, HtmlPicturesAreWrittenAndFoundBesideTheFile)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("logo.png"), pngBytes(Qt::red, 4, 4));
    writeBytes(dir.filePath("card.htm"), "<html><body><p>Logo <img src=\"logo.png\"></p></body></html>");
    auto doc = RichDocument::create();
    ASSERT_TRUE(DocumentFiles::load(*doc, dir.filePath("card.htm"), FileFormat::Html).ok);
    ASSERT_EQ(pictures(*doc).size(), 1);
    EXPECT_EQ(pictureImage(*doc, pictures(*doc)[0]).pixelColor(1, 1), QColor(Qt::red));
    // The picture must be held as image data in the document, since the RTF embeds it and cannot
    // point to logo.png.
    EXPECT_TRUE(RtfWriter::write(*doc).contains("\\pngblip"));

    QTemporaryDir out;
    ASSERT_TRUE(DocumentFiles::save(*featureDocument(), out.filePath("features.html"), FileFormat::Html).ok);
    auto back = RichDocument::create();
    ASSERT_TRUE(DocumentFiles::load(*back, out.filePath("features.html"), FileFormat::Html).ok);
    ASSERT_EQ(pictures(*back).size(), 2);
    EXPECT_EQ(pictureImage(*back, pictures(*back)[0]).pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_TRUE(QFile::exists(out.filePath("features-1.png")));
    EXPECT_TRUE(back->toPlainText().contains("R2C3"));
}

// The designer's own HTML writes its indents as the document holds them: they come back as
// they were, however lengths in other files are read.
TEST(DocumentFiles, HtmlSavedByTheDesignerOpensWithItsIndentsAndSpacing)
{
    QTemporaryDir out;
    ASSERT_TRUE(DocumentFiles::save(*featureDocument(), out.filePath("features.html"), FileFormat::Html).ok);
    auto back = RichDocument::create();
    ASSERT_TRUE(DocumentFiles::load(*back, out.filePath("features.html"), FileFormat::Html).ok);
    // A failed search yields a null cursor whose block is invalid, hence the assertion before the
    // format is read.
    const QTextBlock indented = back->find(QStringLiteral("Indented")).block();
    ASSERT_TRUE(indented.isValid());
    const QTextBlockFormat format = indented.blockFormat();
    EXPECT_DOUBLE_EQ(format.leftMargin(), 720);
    EXPECT_DOUBLE_EQ(format.rightMargin(), 360);
    EXPECT_DOUBLE_EQ(format.textIndent(), -240);
    // Spacing is compared through RichDocument::pixels with a small tolerance, whereas the indents
    // above must return exactly.
    EXPECT_NEAR(format.topMargin(), RichDocument::pixels(120), 0.01);
    EXPECT_NEAR(format.bottomMargin(), RichDocument::pixels(240), 0.01);
    // A paragraph without spacing must come back with zero, not with the default margin an HTML
    // reader gives to a paragraph.
    EXPECT_DOUBLE_EQ(back->find(QStringLiteral("Centred")).block().blockFormat().topMargin(), 0);
}

// A browser draws a bordered table's edges once only when its borders collapse, and it
// ignores a spacing below zero for its default of two pixels between the cells' borders.
TEST(DocumentFiles, HtmlTablesDrawEachEdgeOnceInABrowser)
{
    const QByteArray row = "\\trowd\\trgaph108" + borderedCells({2000, 4000}, 15);
    auto doc = RichDocument::create();
    ASSERT_TRUE(RtfReader::read("{\\rtf1\\ansi " + row + "\n\\pard\\intbl a\\cell\\pard\\intbl b\\cell\\row\n\\pard after\\par}",
                                *doc).ok);
    QTemporaryDir out;
    ASSERT_TRUE(DocumentFiles::save(*doc, out.filePath("table.html"), FileFormat::Html).ok);

    const QString html = QString::fromUtf8(readBytes(out.filePath("table.html")));
    // The pattern stops at the first `>`, so the checks below look at the attributes of the
    // opening table tag alone.
    const auto table = QRegularExpression(QStringLiteral("<table border=[^>]*>")).match(html);
    ASSERT_TRUE(table.hasMatch()) << html.toStdString();
    EXPECT_TRUE(table.captured().contains(QStringLiteral("border-collapse:collapse"))) << table.captured().toStdString();
    EXPECT_FALSE(table.captured().contains(QStringLiteral("cellspacing=\"-"))) << table.captured().toStdString();
    // The search runs from the start, so it meets the cell's "a" before the one in "after".
    const QTextTable* kept = QTextCursor(doc->find(QStringLiteral("a"))).currentTable();
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->format().borderCollapse());   // the document itself is left as it was
}

TEST(DocumentFiles, TextSavesAsUtf8WithLineBreaks)
{
    QTemporaryDir dir;
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    c.insertText("Zoë");
    MergeFields::insertField(c, "A\nB", "x");
    ASSERT_TRUE(DocumentFiles::save(*doc, dir.filePath("out.txt"), FileFormat::Text).ok);
    // The literal is split because A is a hex digit: written together, \xabA would be read as one
    // escape. The exact match also rules out a byte order mark and a trailing newline.
    EXPECT_EQ(readBytes(dir.filePath("out.txt")), "Zo\xc3\xab" "A\nB");
}

// PATH is pointed at a directory that holds no soffice, so the converter cannot be found even on a
// machine that has it.
TEST(DocumentFiles, WithoutLibreOfficeAWordFileFailsNamingItAndChangesNothing)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("letter.doc"), "not really a word file");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit());
    auto doc = RichDocument::create();
    // A page other than the default, so that a failed load which reset the page would be noticed.
    RichDocument::setPageSetup(*doc, {11906, 16838, 1134, 1000, 1200, 900});
    QTextCursor(doc.get()).insertText("kept");
    const FileResult loaded = DocumentFiles::load(*doc, dir.filePath("letter.doc"), FileFormat::Word);
    const FileResult saved = DocumentFiles::save(*doc, dir.filePath("out.doc"), FileFormat::Word);
    // The environment belongs to the whole process, so PATH is restored right after the two calls,
    // before later tests need it.
    qputenv("PATH", path);
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.error, WordConverter::missingMessage());
    EXPECT_TRUE(loaded.error.contains("LibreOffice"));
    EXPECT_TRUE(loaded.error.contains("soffice"));
    EXPECT_EQ(doc->toPlainText(), "kept");
    EXPECT_EQ(RichDocument::pageSetup(*doc), (PageSetup{11906, 16838, 1134, 1000, 1200, 900}));
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(QFile::exists(dir.filePath("out.doc")));
}

TEST(LibreOffice, ReadsOurFeatureRtfAsTextAndPdfWithItsPageSize)
{
    REQUIRE_LIBREOFFICE();
    QTemporaryDir dir;
    const QString rtf = dir.filePath("features.rtf");
    writeBytes(rtf, RtfWriter::write(*featureDocument()));
    QString error;
    const QString txt = WordConverter::convert(rtf, "txt:Text", dir.path(), &error);
    ASSERT_FALSE(txt.isEmpty()) << error.toStdString();
    const QString text = QString::fromUtf8(readBytes(txt));
    for (const char* expected : {"Bold", "Centred", "Indented", "R2C3", "<Guest's Name Here>", "Second page"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // The merge field's text must appear once; a second copy would mean the field was shown twice.
    EXPECT_EQ(text.count("<Guest's Name Here>"), 1);

    const QString pdf = WordConverter::convert(rtf, "pdf", dir.path(), &error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    QProcess info;
    info.start("pdfinfo", {pdf});
    // If pdfinfo cannot run, its output is empty and the assertion on the page size below fails.
    info.waitForFinished(30000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const auto size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(out);
    ASSERT_TRUE(size.hasMatch()) << out.toStdString();
    // pdfinfo reports points and a twip is a twentieth of a point: 11906 / 20 is 595.3 and 16838 /
    // 20 is 841.9. One point of slack absorbs rounding.
    EXPECT_NEAR(size.captured(1).toDouble(), 11906 / 20.0, 1);
    EXPECT_NEAR(size.captured(2).toDouble(), 16838 / 20.0, 1);
    EXPECT_TRUE(QRegularExpression("Pages:\\s+2").match(out).hasMatch()) << out.toStdString();
}

TEST(LibreOffice, AWordFileMadeFromOurRtfLoadsBackWithItsTextAndTable)
{
    REQUIRE_LIBREOFFICE();
    QTemporaryDir dir;
    const QString word = wordFileOf(*featureDocument(), dir);
    // wordFileOf only records a failed conversion, so the test has to stop here itself.
    ASSERT_FALSE(word.isEmpty());
    auto doc = RichDocument::create();
    const FileResult result = DocumentFiles::load(*doc, word, FileFormat::Word);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString text = doc->toPlainText();
    EXPECT_TRUE(text.contains("Dear <Guest's Name Here>,")) << text.toStdString();
    EXPECT_TRUE(text.contains("Second page"));
    QTextTable* table = firstTable(*doc);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(result.carried.width, 11906);
    EXPECT_EQ(result.carried.height, 16838);
}

// An HTML file's @page rule gives the page by name as well as by lengths, turned by the
// orientation keyword: the carried page, and the page the document is laid out on.
struct PageRuleCase {
    const char* name;
    const char* size;   // the rule's size value
    int width;          // twips; 0 when the rule carries no size
    int height;
};

void PrintTo(const PageRuleCase& c, std::ostream* os) { *os << c.name; }

class PageRuleTest : public ::testing::TestWithParam<PageRuleCase> {};

TEST_P(PageRuleTest, NamesTheImportedPage)
{
    const PageRuleCase& c = GetParam();
    QTemporaryDir dir;
    writeBytes(dir.filePath("page.html"), QStringLiteral("<html><head><style>@page { size: %1; margin: 0.5in }</style>"
                                                         "</head><body><p>On the page</p></body></html>")
                                              .arg(QLatin1String(c.size))
                                              .toUtf8());
    auto doc = RichDocument::create();
    const FileResult result = DocumentFiles::load(*doc, dir.filePath("page.html"), FileFormat::Html);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.carried.width, c.width);
    EXPECT_EQ(result.carried.height, c.height);
    EXPECT_EQ(result.carried.left, 720);
    // A size the rule does not name leaves the document's own page.
    EXPECT_EQ(RichDocument::pageSetup(*doc).width, c.width > 0 ? c.width : RichDocument::kDefaultPageWidth);
    EXPECT_EQ(RichDocument::pageSetup(*doc).height, c.height > 0 ? c.height : RichDocument::kDefaultPageHeight);
}

// Expected sizes are rounded to whole twips: 210 mm / 25.4 × 1440 is 11905.5, giving 11906, and
// 297 mm gives 16838. Names match in either case, the orientation may stand before or after the
// name, and "297mm 210mm" must equal A4 landscape.
INSTANTIATE_TEST_SUITE_P(Sizes, PageRuleTest,
                         ::testing::Values(PageRuleCase{"A4", "A4", 11906, 16838},
                                           PageRuleCase{"A4Landscape", "A4 landscape", 16838, 11906},
                                           PageRuleCase{"A4Portrait", "a4 portrait", 11906, 16838},
                                           PageRuleCase{"Letter", "letter", 12240, 15840},
                                           PageRuleCase{"LetterLandscapeFirst", "landscape letter", 15840, 12240},
                                           PageRuleCase{"Legal", "legal", 12240, 20160},
                                           PageRuleCase{"A5", "A5", 8391, 11906},
                                           PageRuleCase{"A5Landscape", "A5 landscape", 11906, 8391},
                                           PageRuleCase{"Lengths", "297mm 210mm", 16838, 11906},
                                           PageRuleCase{"UnknownName", "poster", 0, 0},
                                           // An orientation alone turns the document's own page.
                                           PageRuleCase{"LandscapeAlone", "landscape", RichDocument::kDefaultPageHeight,
                                                        RichDocument::kDefaultPageWidth},
                                           PageRuleCase{"PortraitAlone", "portrait", RichDocument::kDefaultPageWidth,
                                                        RichDocument::kDefaultPageHeight}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
