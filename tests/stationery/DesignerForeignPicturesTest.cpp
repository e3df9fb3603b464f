#include "DesignerImportKit.h"
#include "EvenPatch.h"
#include "PageInk.h"
#include "StationeryMerge.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace tavrin;
using namespace tavrin::test;

namespace {

QString foreignFixture(const char* name) { return QStringLiteral(TAVRIN_FIXTURES_DIR "/foreign/") + QLatin1String(name); }

// The pictures of the fixtures are one even green, #80e080, which the rendered page has in grey.
bool isPictureGreen(QRgb p) { return std::abs(qGray(p) - 180) <= 6; }

// The green on a printed first page: how many square points of it, and the box round it, in points.
struct GreenInk {
    qreal area = 0;
    QRectF box;
};

GreenInk greenInk(const QString& pdf)
{
    const PageInk page(pdf, 1, 144);
    const QImage& image = page.image();
    GreenInk found;
    QRect dots;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isPictureGreen(image.pixel(x, y))) {
                found.area += 0.25;
                dots |= QRect(x, y, 1, 1);
            }
    found.box = QRectF(dots.topLeft() / 2.0, dots.size() / 2.0);
    return found;
}

// Files LibreOffice wrote with pictures in their places, imported through the designer's menu
// and printed as its merge prints: the pictures as large as in LibreOffice's own PDF of the
// same file, and where a picture has its place on the line, there across.
struct PictureCase {
    const char* name;
    const char* file;
    const char* drawnByLibreOffice;
    bool placedAcross = true;   // the box's left edge as LibreOffice's, beside its size
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class DesignerForeignPicturesTest : public DesignerImportTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(DesignerForeignPicturesTest, ComeInAtTheSizeAndPlaceTheFileGives)
{
    const PictureCase& c = GetParam();
    if (QString::fromLatin1(c.file).endsWith(u".docx"))
        NEEDS_SOFFICE();
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    importThroughTheMenu(*window, foreignFixture(c.file));
    ASSERT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    const QString printed = dataFolder() + QStringLiteral("/printed.pdf");
    ASSERT_TRUE(StationeryMerge::writePdf(window->session().document(), printed));
    const GreenInk ours = greenInk(printed), theirs = greenInk(foreignFixture(c.drawnByLibreOffice));
    ASSERT_GT(theirs.area, 0);
    EXPECT_NEAR(ours.area / theirs.area, 1, 0.08) << "square points of picture: " << ours.area << " against " << theirs.area;
    if (!c.placedAcross)
        return;
    EXPECT_NEAR(ours.box.left(), theirs.box.left(), 3);
    EXPECT_NEAR(ours.box.width(), theirs.box.width(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DesignerForeignPicturesTest,
    ::testing::Values(
        // 3 × 1.5 cm in a header, a table's cell and the middle of a paragraph
        PictureCase{"InCellHeaderAndLineRtf", "picture-sized.rtf", "picture-sized.pdf", false},
        PictureCase{"InCellHeaderAndLineDocx", "picture-sized.docx", "picture-sized.pdf", false},
        // set as a character in a centred paragraph above the heading
        PictureCase{"CentredAboveItsTextRtf", "picture-centred.rtf", "picture-centred.pdf"},
        PictureCase{"CentredAboveItsTextDocx", "picture-centred.docx", "picture-centred.pdf"},
        // the same, as LibreOffice saves HTML with its pictures in the file
        PictureCase{"EmbeddedInHtml", "picture-embedded-libreoffice.html", "picture-centred.pdf", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A heading of a Latin and a Japanese run, each bold, italic and 20 pt, as LibreOffice writes
// it in .rtf and .docx: each run printed as LibreOffice prints it, in its size and weight.
class DesignerEastAsianRunsTest : public DesignerImportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DesignerEastAsianRunsTest, KeepTheirBoldItalicAndSizeRunByRun)
{
    const QString file = foreignFixture(GetParam());
    if (file.endsWith(u".docx"))
        NEEDS_SOFFICE();
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    importThroughTheMenu(*window, file);
    ASSERT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    const QString printed = dataFolder() + QStringLiteral("/printed.pdf");
    ASSERT_TRUE(StationeryMerge::writePdf(window->session().document(), printed));
    // Our PDF may draw a run in pieces, a font for each kind of character; pdftohtml reads some
    // ideographs as their radicals' look-alikes, which compatibility mapping undoes.
    const auto shown = [](const PdfRun& run) { return run.text.normalized(QString::NormalizationForm_KC); };
    const QList<PdfRun> ours = pdfRuns(printed), theirs = pdfRuns(foreignFixture("east-asian-heading.pdf"));
    ASSERT_EQ(theirs.size(), 4);
    for (const PdfRun& their : theirs) {
        QString joined;
        for (const PdfRun& our : ours) {
            if (shown(our).isEmpty() || !shown(their).contains(shown(our)))
                continue;
            joined += shown(our);
            EXPECT_NEAR(our.size, their.size, 1) << our.text.toStdString();
            EXPECT_EQ(our.bold, their.bold) << our.text.toStdString();
            EXPECT_EQ(our.italic, their.italic) << our.text.toStdString();
        }
        EXPECT_EQ(joined, shown(their)) << "printed whole";
    }
    // No font draws Japanese in italic: the slant is the layout's, so it is read from there.
    const QTextCursor japanese = window->session().document().find(QStringLiteral("披露宴"));
    ASSERT_FALSE(japanese.isNull());
    EXPECT_TRUE(japanese.charFormat().fontItalic());
}

INSTANTIATE_TEST_SUITE_P(Files, DesignerEastAsianRunsTest, ::testing::Values("east-asian-heading.rtf", "east-asian-heading.docx"),
                         [](const auto& info) { return QString::fromLatin1(info.param).section(u'.', -1).toStdString(); });

// A letter LibreOffice wrote in fonts of its own (Liberation Sans 11 pt by its default style,
// the heading in Liberation Serif bold 20 pt), imported through the designer's menu, saved, and
// printed for a guest through the queue: the fonts LibreOffice prints it in, and its lines
// where LibreOffice has them.
class DesignerLetterFontsTest : public DesignerImportTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        setPrinting(nullptr);
        DesignerImportTest::TearDown();
    }
};

TEST_P(DesignerLetterFontsTest, PrintsInTheLettersOwnFontsAndLines)
{
    const QString file = foreignFixture(GetParam());
    if (file.endsWith(u".docx"))
        NEEDS_SOFFICE();
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    importThroughTheMenu(*window, file);
    ASSERT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    window->runTool("barStandard", "btnSave");
    const long id = window->session().paper().DocID();
    window.reset();
    const QString given = dataFolder() + QStringLiteral("/given.pdf");
    const QString queued = printedMerged(id, given);
    ASSERT_FALSE(queued.isEmpty());
    QFile::remove(queued);

    const QString theirs = foreignFixture("letter-fonts.pdf");
    EXPECT_EQ(pdfFonts(given), pdfFonts(theirs));
    const QList<PdfRun> ourRuns = pdfRuns(given), theirRuns = pdfRuns(theirs);
    ASSERT_FALSE(theirRuns.isEmpty());
    for (const PdfRun& their : theirRuns)
        for (const PdfRun& our : ourRuns)
            if (!our.text.isEmpty() && their.text.contains(our.text)) {
                EXPECT_EQ(our.font.section(u'+', -1), their.font.section(u'+', -1)) << our.text.toStdString();
                EXPECT_NEAR(our.size, their.size, 0.5) << our.text.toStdString();
            }
    // The heading and the paragraph after it, word by word: the same lines, each word where
    // LibreOffice has it across, each line as far below the heading.
    const QList<PdfWord> ours = pdfWords(given), words = pdfWords(theirs);
    const qsizetype table = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == u"When"; }) - words.begin();
    ASSERT_GT(table, 10);
    ASSERT_GE(ours.size(), table);
    for (qsizetype i = 0; i < table; ++i) {
        ASSERT_EQ(ours[i].text, words[i].text) << "word " << i;
        EXPECT_NEAR(ours[i].box.left(), words[i].box.left(), 2) << words[i].text.toStdString();
        EXPECT_NEAR(ours[i].box.bottom() - ours[0].box.bottom(), words[i].box.bottom() - words[0].box.bottom(), 2)
            << words[i].text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DesignerLetterFontsTest, ::testing::Values("letter-fonts.rtf", "letter-fonts.docx"),
                         [](const auto& info) { return QString::fromLatin1(info.param).section(u'.', -1).toStdString(); });

enum class Script { None, Latin, Arabic, Hebrew };

Script scriptOf(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x0590 && u <= 0x05FF)
            return Script::Hebrew;
        if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0xFB50 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF))
            return Script::Arabic;
        if (c.isLetter())
            return Script::Latin;
    }
    return Script::None;
}

// LibreOffice's bold 16-point Arabic and italic Hebrew beside Latin words at body size, imported
// through the designer's menu and printed as its merge prints: each script's runs in the size,
// weight and slant LibreOffice prints them in.
class DesignerRightToLeftRunsTest : public DesignerImportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DesignerRightToLeftRunsTest, KeepTheirBoldItalicAndSize)
{
    const QString file = foreignFixture(GetParam());
    if (file.endsWith(u".docx"))
        NEEDS_SOFFICE();
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    importThroughTheMenu(*window, file);
    ASSERT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    const QString printed = dataFolder() + QStringLiteral("/printed.pdf");
    ASSERT_TRUE(StationeryMerge::writePdf(window->session().document(), printed));
    std::map<Script, PdfRun> theirs;
    for (const PdfRun& run : pdfRuns(foreignFixture("rtl-runs.pdf")))
        theirs[scriptOf(run.text)] = run;
    ASSERT_TRUE(theirs.count(Script::Arabic) && theirs.count(Script::Hebrew) && theirs.count(Script::Latin));
    std::set<Script> printedScripts;
    for (const PdfRun& our : pdfRuns(printed)) {
        const Script script = scriptOf(our.text);
        if (script == Script::None)
            continue;
        printedScripts.insert(script);
        const PdfRun& their = theirs[script];
        EXPECT_NEAR(our.size, their.size, 1) << our.text.toStdString();
        EXPECT_EQ(our.bold, their.bold) << our.text.toStdString();
        EXPECT_EQ(our.italic, their.italic) << our.text.toStdString();
    }
    EXPECT_EQ(printedScripts.size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, DesignerRightToLeftRunsTest, ::testing::Values("rtl-runs.rtf", "rtl-runs.docx"),
                         [](const auto& info) { return QString::fromLatin1(info.param).section(u'.', -1).toStdString(); });

} // namespace
