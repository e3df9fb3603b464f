#include "DesignerImportKit.h"
#include "PageInk.h"
#include "PdfQueue.h"
#include "ScreenTestKit.h"

#include <QComboBox>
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
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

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

QSizeF queueSize(const QString& info)
{
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const auto m = size.match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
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
        case Source::Docx: return converted(writeFile("page.rtf", pageRtf(c)), QStringLiteral("docx"));
        }
        return {};
    }

    // The code of the queue's size named `name`; 256 for "Custom".
    static int queueCode(const QString& name)
    {
        for (const PaperSize& size : printing().paperSizes(QStringLiteral("TavrinPDF")))
            if (size.name == name)
                return size.code;
        return name == QLatin1String("Custom") ? 256 : -1;
    }

    // The paper Page Setup shows chosen.
    static QString shownByPageSetup(frmStationeryDesign& window)
    {
        QString shown;
        whenModal([&shown](QWidget* modal) {
            if (auto* sizes = modal->findChild<QComboBox*>(QStringLiteral("cboEnvelopeSizes")))
                shown = sizes->currentText();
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
    db().execute("UPDATE StationerySetup SET PrinterName = 'TavrinPDF', PaperSize = 1, Orientation = 1, Width = 12240, "
                 "Height = 15840 WHERE StationeryID = ?",
                 {qlonglong(id)});
    frmStationeryDesign designer(id, typeId, 0, QStringLiteral("Smith Wedding"), partyId);
    designer.load();
    designer.show();
    importThroughTheMenu(designer, path);
    ASSERT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    designer.runTool("barStandard", "btnSave");
    EXPECT_EQ(item(id).value("PaperSize").toInt(), queueCode(QString::fromLatin1(c.paper)));
    EXPECT_NEAR(item(id).value("Width").toDouble(), c.width, 30);
    EXPECT_NEAR(item(id).value("Height").toDouble(), c.height, 30);
    EXPECT_EQ(shownByPageSetup(designer), QString::fromLatin1(c.paper));

    const QPointF onScreen = firstInk(screenPage(designer.session().document()), 96);
    const PdfQueueTurn queue;
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
    designer.runTool("mnuFile", "btnPrint");
    const auto landed = queue.waitForJob(QStringLiteral("*.pdf"));
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    const PageInk ink(landed.path);
    QFile::remove(landed.path);
    ASSERT_TRUE(ink.ok());
    const QSizeF paper = queueSize(landed.info);
    EXPECT_NEAR(paper.width(), c.width / 20.0, 1.5) << landed.info.toStdString();
    EXPECT_NEAR(paper.height(), c.height / 20.0, 1.5) << landed.info.toStdString();
    const QPointF printed = firstInk(ink.image(), 100);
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

} // namespace
