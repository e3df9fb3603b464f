#include "DesignerImportKit.h"
#include "PageInk.h"
#include "PdfQueue.h"
#include "ScreenTestKit.h"

#include <QComboBox>
#include <QHash>
#include <QLineF>
#include <QTransform>
#include <QPushButton>
#include <QRadioButton>
#include <deque>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// An imported page's size is the paper: saved with its code (a listed size, else custom),
// shown by Page Setup, and printed with the first line where the screen has it.
enum class Source { Rtf, Docx, Html };

struct PaperCase {
    const char* name;
    int width;    // twips
    int height;
    const char* paper;   // the queue's listed size, or "Custom"
    Source source;
    bool landscapeItem = false;   // the item the file goes into is landscape before
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

// The file's page is the item's page either way up.
bool landscapeFile(const PaperCase& c) { return c.width > c.height; }

constexpr int kTop = 1134, kBottom = 1000, kLeft = 1000, kRight = 900;

QByteArray pageRtf(const PaperCase& c)
{
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\paperw%1\\paperh%2"
                          "\\margl%3\\margr%4\\margt%5\\margb%6\n\\pard\\f0\\fs24 First line here\\par Second line\\par}")
        .arg(c.width).arg(c.height).arg(kLeft).arg(kRight).arg(kTop).arg(kBottom)
        .toLatin1();
}

QByteArray pageHtml(const PaperCase& c)
{
    const auto pt = [](int twips) { return QString::number(twips / 20.0) + QStringLiteral("pt"); };
    return QStringLiteral("<html><head><style>@page { size: %1 %2; margin: %3 %4 %5 %6 }"
                          " p { margin: 0; font-family: 'Liberation Serif'; font-size: 12pt }</style></head>"
                          "<body><p>First line here</p><p>Second line</p></body></html>")
        .arg(pt(c.width), pt(c.height), pt(kTop), pt(kRight), pt(kBottom), pt(kLeft))
        .toUtf8();
}

// The first inked row and column of a page, in points from its top-left corner.
QPointF firstInk(const QImage& page, qreal dpi)
{
    int top = -1, left = page.width();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                left = std::min(left, x);
            }
    return {left * 72.0 / dpi, top * 72.0 / dpi};
}

// The page as it is shown: a page turned a quarter is as wide as its sheet is high.
QSizeF queueSize(const QString& info)
{
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    static const QRegularExpression rotation(QStringLiteral("Page rot:\\s+(\\d+)"));
    const auto m = size.match(info);
    if (!m.hasMatch())
        return {};
    const QSizeF sheet(m.captured(1).toDouble(), m.captured(2).toDouble());
    return rotation.match(info).captured(1).toInt() % 180 == 90 ? sheet.transposed() : sheet;
}

// The queue's page as it is read. A wide page goes onto paper listed upright a quarter turned,
// as printers print landscape: it is turned back the way its first line stands where the
// screen has it.
QImage asRead(const QImage& sheet, bool wide, QPointF onScreen, qreal dpi)
{
    if ((sheet.width() > sheet.height()) == wide)
        return sheet;
    QImage best;
    qreal nearest = 0;
    for (const int angle : {90, 270}) {
        QImage turned = sheet.transformed(QTransform().rotate(angle));
        const qreal distance = QLineF(firstInk(turned, dpi), onScreen).length();
        if (best.isNull() || distance < nearest) {
            best = turned;
            nearest = distance;
        }
    }
    return best;
}

class ImportedPaperTest : public DesignerImportTest, public ::testing::WithParamInterface<PaperCase> {
protected:
    void TearDown() override
    {
        setPrinting(nullptr);
        DesignerImportTest::TearDown();
    }

    QString sourceFile()
    {
        const PaperCase& c = GetParam();
        switch (c.source) {
        case Source::Rtf: return writeFile("page.rtf", pageRtf(c));
        case Source::Html: return writeFile("page.html", pageHtml(c));
        case Source::Docx: return convertedOnce(c);
        }
        return {};
    }

    // A page's .docx, converted once for the item of either orientation.
    QString convertedOnce(const PaperCase& c)
    {
        static QHash<QByteArray, QByteArray> made;
        const QByteArray rtf = pageRtf(c);
        if (!made.contains(rtf))
            made.insert(rtf, readAll(converted(writeFile("page.rtf", rtf), QStringLiteral("docx"))));
        return made.value(rtf).isEmpty() ? QString() : writeFile("page.docx", made.value(rtf));
    }

    // The code of the queue's size named `name`; 256 for "Custom".
    static int queueCode(const QString& name)
    {
        for (const PaperSize& size : printing().paperSizes(QStringLiteral("TavrinPDF")))
            if (size.name == name)
                return size.code;
        return name == QLatin1String("Custom") ? 256 : -1;
    }

    // The paper and orientation Page Setup shows chosen; then OK, without a change.
    struct Shown {
        QString paper;
        bool landscape = false;
    };
    static Shown shownByPageSetup(frmStationeryDesign& window)
    {
        Shown shown;
        whenModal([&shown](QWidget* modal) {
            if (auto* sizes = modal->findChild<QComboBox*>(QStringLiteral("cboEnvelopeSizes")))
                shown.paper = sizes->currentText();
            if (auto* landscape = modal->findChild<QRadioButton*>(QStringLiteral("optLandscape")))
                shown.landscape = landscape->isChecked();
            if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("cmdOK")))
                ok->click();
            if (modal->isVisible())
                modal->close();
        });
        window.runTool("mnuFile", "btnPageSetup");
        return shown;
    }
};

TEST_P(ImportedPaperTest, IsTheSavedShownAndPrintedPaper)
{
    const PaperCase& c = GetParam();
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF"))
        GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    if (c.source == Source::Docx) {
        NEEDS_SOFFICE();
    }
    const QString path = sourceFile();
    ASSERT_FALSE(path.isEmpty());

    // A Letter item on the PDF queue, as a new party's item is.
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    const long id = window->session().paper().DocID();
    window.reset();
    db().execute("UPDATE StationerySetup SET PrinterName = 'TavrinPDF', PaperSize = 1, Orientation = ?, Width = ?, "
                 "Height = ? WHERE StationeryID = ?",
                 {c.landscapeItem ? 2 : 1, c.landscapeItem ? 15840 : 12240, c.landscapeItem ? 12240 : 15840,
                  qlonglong(id)});
    frmStationeryDesign designer(id, typeId, 0, QStringLiteral("Smith Wedding"), partyId);
    designer.load();
    designer.show();
    importThroughTheMenu(designer, path);
    ASSERT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    designer.runTool("barStandard", "btnSave");
    EXPECT_EQ(item(id).value("PaperSize").toInt(), queueCode(QString::fromLatin1(c.paper)));
    EXPECT_NEAR(item(id).value("Width").toDouble(), c.width, 30);
    EXPECT_NEAR(item(id).value("Height").toDouble(), c.height, 30);
    EXPECT_EQ(item(id).value("Orientation").toInt(), landscapeFile(c) ? 2 : 1);
    const Shown shown = shownByPageSetup(designer);
    EXPECT_EQ(shown.paper, QString::fromLatin1(c.paper));
    EXPECT_EQ(shown.landscape, landscapeFile(c));
    // OK without a change leaves the page as the file had it.
    EXPECT_NEAR(item(id).value("Width").toDouble(), c.width, 30) << "after Page Setup > OK";
    EXPECT_NEAR(item(id).value("Height").toDouble(), c.height, 30) << "after Page Setup > OK";
    EXPECT_EQ(item(id).value("Orientation").toInt(), landscapeFile(c) ? 2 : 1) << "after Page Setup > OK";
    EXPECT_NEAR(RichDocument::pageSetup(designer.session().document()).width, c.width, 30) << "after Page Setup > OK";

    const QImage screen = screenPage(designer.session().document());
    EXPECT_EQ(screen.width() > screen.height(), landscapeFile(c)) << "the page on screen";
    const QPointF onScreen = firstInk(screen, 96);
    const PdfQueueTurn queue;
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
    designer.runTool("mnuFile", "btnPrint");
    ASSERT_FALSE(promptStandIn.printDialogsOpened.isEmpty());
    EXPECT_EQ(promptStandIn.printDialogsOpened.last().landscape, landscapeFile(c)) << "the print dialog's offer";
    const auto landed = queue.waitForJob(QStringLiteral("*.pdf"));
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    const PageInk ink(landed.path);
    QFile::remove(landed.path);
    ASSERT_TRUE(ink.ok());
    // The sheet is the page's paper either way up, and the page on it is the file's shape.
    const QSizeF sheet = queueSize(landed.info);
    EXPECT_NEAR(std::min(sheet.width(), sheet.height()), std::min(c.width, c.height) / 20.0, 1.5)
        << landed.info.toStdString();
    EXPECT_NEAR(std::max(sheet.width(), sheet.height()), std::max(c.width, c.height) / 20.0, 1.5)
        << landed.info.toStdString();
    const QImage read = asRead(ink.image(), landscapeFile(c), onScreen, 100);
    EXPECT_NEAR(read.width() * 72.0 / 100, c.width / 20.0, 2) << "the printed page's width";
    EXPECT_NEAR(read.height() * 72.0 / 100, c.height / 20.0, 2) << "the printed page's height";
    const QPointF printed = firstInk(read, 100);
    EXPECT_NEAR(printed.x(), onScreen.x(), 2) << "the first line's left edge";
    EXPECT_NEAR(printed.y(), onScreen.y(), 2) << "the first line's top";
    EXPECT_GT(printed.y(), kTop / 20.0 - 2) << "the first line inside the top margin";
}

const PaperCase kPapers[] = {
    {"A4Rtf", 11906, 16838, "A4", Source::Rtf},
    {"A4Docx", 11906, 16838, "A4", Source::Docx},
    {"A4Html", 11906, 16838, "A4", Source::Html},
    {"LetterRtf", 12240, 15840, "US Letter", Source::Rtf},
    {"LetterDocx", 12240, 15840, "US Letter", Source::Docx},
    {"LetterHtml", 12240, 15840, "US Letter", Source::Html},
    {"LegalRtf", 12240, 20160, "US Legal", Source::Rtf},
    {"LegalDocx", 12240, 20160, "US Legal", Source::Docx},
    {"LegalHtml", 12240, 20160, "US Legal", Source::Html},
    {"A5Rtf", 8391, 11906, "A5", Source::Rtf},
    {"A5Docx", 8391, 11906, "A5", Source::Docx},
    {"A5Html", 8391, 11906, "A5", Source::Html},
    {"CustomRtf", 10080, 12960, "Custom", Source::Rtf},
    {"CustomDocx", 10080, 12960, "Custom", Source::Docx},
    {"CustomHtml", 10080, 12960, "Custom", Source::Html},
};

INSTANTIATE_TEST_SUITE_P(Papers, ImportedPaperTest, ::testing::ValuesIn(kPapers),
                         [](const auto& info) { return std::string(info.param.name); });

// A4, Letter and A5, portrait and landscape files, into portrait and landscape items: every
// pairing but a portrait file into a portrait item, which the rows above are.
std::vector<PaperCase> orientationCases()
{
    struct Paper {
        const char* name;
        int width, height;
        const char* listed;
    };
    static const Paper papers[] = {{"A4", 11906, 16838, "A4"}, {"Letter", 12240, 15840, "US Letter"},
                                   {"A5", 8391, 11906, "A5"}};
    static const std::pair<Source, const char*> sources[] = {
        {Source::Rtf, "Rtf"}, {Source::Docx, "Docx"}, {Source::Html, "Html"}};
    static std::deque<std::string> names;
    std::vector<PaperCase> cases;
    for (const Paper& paper : papers)
        for (const bool wideFile : {false, true})
            for (const bool wideItem : {false, true}) {
                if (!wideFile && !wideItem)
                    continue;
                for (const auto& [source, kind] : sources) {
                    names.push_back(std::string(paper.name) + (wideFile ? "Landscape" : "Portrait") + "Into" +
                                    (wideItem ? "Landscape" : "Portrait") + kind);
                    cases.push_back({names.back().c_str(), wideFile ? paper.height : paper.width,
                                     wideFile ? paper.width : paper.height, paper.listed, source, wideItem});
                }
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Orientations, ImportedPaperTest, ::testing::ValuesIn(orientationCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
