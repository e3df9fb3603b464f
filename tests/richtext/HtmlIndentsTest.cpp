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

// A word in an HTML file, indented by what the file says, and how far in it prints.
struct Indent {
    const char* name;
    const char* style;   // the file's style sheet
    const char* body;    // holds the word "Probe"
    double points;       // how far right of the margin "Probe" starts
    bool kept = true;    // whether a save keeps it: a stored table has no indent of its own
};

void PrintTo(const Indent& indent, std::ostream* out) { *out << indent.body; }

constexpr double kCm = 72 / 2.54;

const Indent kIndents[] = {
    // A table's margins are laid out in pixels, a paragraph's in the document's own unit.
    {"TableCentimetres", "", R"(<table style="margin-left: 1cm"><tr><td width="200">Probe</td></tr></table>)", kCm, false},
    {"TableMillimetres", "", R"(<table style="margin-left: 15mm"><tr><td width="200">Probe</td></tr></table>)", 1.5 * kCm, false},
    {"TableInches", "", R"(<table style="margin-left: 0.5in"><tr><td width="200">Probe</td></tr></table>)", 36, false},
    {"TablePoints", "", R"(<table style="margin-left: 30pt"><tr><td width="200">Probe</td></tr></table>)", 30, false},
    {"TablePicas", "", R"(<table style="margin-left: 2pc"><tr><td width="200">Probe</td></tr></table>)", 24, false},
    {"TablePixels", "", R"(<table style="margin-left: 40px"><tr><td width="200">Probe</td></tr></table>)", 30, false},
    {"TableShorthand", "", R"(<table style="margin: 0in 0in 0in 1cm"><tr><td width="200">Probe</td></tr></table>)", kCm, false},
    // Rules of a style sheet, by the element their selector names.
    {"SheetTable", "table.wide { margin-left: 1cm }", R"(<table class="wide"><tr><td width="200">Probe</td></tr></table>)", kCm, false},
    {"SheetParagraph", "p.in { margin-left: 1cm }", R"(<p class="in">Probe</p>)", kCm},
    {"SheetClass", ".in { margin-left: 2cm }", R"(<p class="in">Probe</p>)", 2 * kCm},
    {"SheetClassOnTable", ".in { margin-left: 2cm }", R"(<table class="in"><tr><td width="200">Probe</td></tr></table>)", 2 * kCm, false},
    {"SheetIdOnTable", "#in { margin-left: 1cm }", R"(<table id="in"><tr><td width="200">Probe</td></tr></table>)", kCm, false},
    {"SheetBoth", "table, p.in { margin-left: 1in }",
     R"(<table><tr><td width="200">Probe</td></tr></table><p class="in">Second</p>)", 72, false},
    {"SheetShorthand", "p.in { margin: 0.5in }", R"(<p class="in">Probe</p>)", 36},
    {"SheetFirstLine", "p.in { text-indent: 1cm }", R"(<p class="in">Probe</p>)", kCm},
    {"ParagraphInCell", "", R"(<table><tr><td width="200"><p style="margin-left: 1cm">Probe</p></td></tr></table>)", kCm},
    // Beside the list's own indent of half an inch.
    {"ListItem", "", R"(<ul style="list-style-type: none"><li style="margin-left: 1in">Probe</li></ul>)", 108},
};

class HtmlIndentsTest : public ::testing::TestWithParam<Indent> {};

TEST_P(HtmlIndentsTest, PrintAsFarInAsTheFileSays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("letter.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("<html><head><style>@page { size: 8.5in 11in; margin: 1in } ") + GetParam().style +
               "</style></head><body><p>Margin</p>" + GetParam().body + "</body></html>");
    file.close();
    auto doc = RichDocument::create();
    const FileResult loaded = DocumentFiles::load(*doc, path, FileFormat::Html);
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    const PageSetup page = RichDocument::pageSetup(*doc);
    // A table's cell sets its text in by its padding and border, as far as in any table.
    const double cell = QByteArray(GetParam().body).startsWith("<table") ? 1.5 : 0;
    for (int pass = 0; pass < (GetParam().kept ? 2 : 1); ++pass) {
        const char* when = pass == 0 ? "imported" : "saved and opened again";
        const QString pdf = dir.filePath(QStringLiteral("letter.pdf"));
        ASSERT_TRUE(PageRenderer::writePdf(*doc, pdf, 1, 1));
        const QHash<QString, QRectF> printed = pdfWordBoxes(pdf);
        ASSERT_TRUE(printed.contains(QStringLiteral("Probe"))) << when;
        EXPECT_NEAR(printed[QStringLiteral("Probe")].left() - printed[QStringLiteral("Margin")].left() - cell,
                    GetParam().points, 1)
            << when;
        auto again = RichDocument::create();
        ASSERT_TRUE(RtfReader::read(RtfWriter::write(*doc), *again).ok);
        RichDocument::setPageSetup(*again, page);
        doc = std::move(again);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HtmlIndentsTest, ::testing::ValuesIn(kIndents),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
