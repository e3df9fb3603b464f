#include "DocumentFiles.h"
#include "RichDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

struct LibreOfficeSize {
    int step;      // the size step LibreOffice writes beside the CSS size
    double points; // the CSS size
};

void PrintTo(const LibreOfficeSize& sized, std::ostream* out) { *out << sized.points << "pt"; }

// LibreOffice's steps for the sizes a user picks, each drawn by the step alone at another size.
const LibreOfficeSize kLibreOfficeSizes[] = {{1, 8}, {4, 16}, {5, 20}, {6, 28}, {7, 36}};

struct DrawnRun {
    qreal lineHeight = 0;
    qreal shown = 0;   // what the size box shows
};

// The first line of the word "LibreOfficeSize" as the page lays it out.
DrawnRun drawnRun(QTextDocument& doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!block.text().contains(u"LibreOfficeSize"))
            continue;
        doc.documentLayout()->blockBoundingRect(block);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(u"LibreOfficeSize"))
                return {block.layout()->lineAt(0).height(), it.fragment().charFormat().fontPointSize()};
    }
    return {};
}

DrawnRun loadedRun(const QString& path)
{
    auto doc = RichDocument::create();
    const FileResult result = DocumentFiles::load(*doc, path, FileFormat::Html);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return drawnRun(*doc);
}

void writeSizedHtml(const QString& path, const QString& html)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
}

class HtmlFontSizes : public ::testing::TestWithParam<LibreOfficeSize> {};

// A run LibreOffice sized is drawn at its CSS size, as a browser and LibreOffice draw it, the
// size box shows that size, and every save reopens the same.
TEST_P(HtmlFontSizes, LibreOfficeRunsAreDrawnAtTheirCssSizeAtImportAndAfterEverySave)
{
    QTemporaryDir dir;
    const QString points = QString::number(GetParam().points);
    writeSizedHtml(dir.filePath("css.html"),
          QStringLiteral("<html><body><p>Plain <span style=\"font-size: %1pt\">LibreOfficeSize</span></p></body></html>").arg(points));
    writeSizedHtml(dir.filePath("libreoffice.html"),
          QStringLiteral("<html><body><p style=\"margin-bottom: 0in\">Plain <font size=\"%1\" style=\"font-size: %2pt\">"
                         "LibreOfficeSize</font></p></body></html>")
              .arg(GetParam().step)
              .arg(points));
    const DrawnRun css = loadedRun(dir.filePath("css.html"));
    ASSERT_GT(css.lineHeight, 0);
    ASSERT_DOUBLE_EQ(css.shown, GetParam().points);

    QString file = dir.filePath("libreoffice.html");
    int saves = 0;
    for (const char* when : {"imported", "saved once", "saved twice"}) {
        auto doc = RichDocument::create();
        ASSERT_TRUE(DocumentFiles::load(*doc, file, FileFormat::Html).ok) << when;
        const DrawnRun drawn = drawnRun(*doc);
        EXPECT_DOUBLE_EQ(drawn.shown, GetParam().points) << when;
        EXPECT_DOUBLE_EQ(drawn.lineHeight, css.lineHeight) << when;
        file = dir.filePath(QStringLiteral("saved-%1.html").arg(++saves));
        ASSERT_TRUE(DocumentFiles::save(*doc, file, FileFormat::Html).ok) << when;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HtmlFontSizes, ::testing::ValuesIn(kLibreOfficeSizes),
                         [](const auto& info) { return QString::number(info.param.points).toStdString() + "pt"; });

// A size step alone, as older pages write it, keeps its step.
TEST(HtmlFontSizes, AStepWithoutACssSizeKeepsItsStep)
{
    QTemporaryDir dir;
    writeSizedHtml(dir.filePath("plain.html"), QStringLiteral("<html><body><p>Plain <font>LibreOfficeSize</font></p></body></html>"));
    writeSizedHtml(dir.filePath("step.html"), QStringLiteral("<html><body><p>Plain <font size=\"7\">LibreOfficeSize</font></p></body></html>"));
    EXPECT_GT(loadedRun(dir.filePath("step.html")).lineHeight, 1.5 * loadedRun(dir.filePath("plain.html")).lineHeight);
}

} // namespace
