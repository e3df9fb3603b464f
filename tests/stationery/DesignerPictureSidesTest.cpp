#include "DesignerImportKit.h"
#include "EvenPatch.h"
#include "PageInk.h"
#include "StationeryMerge.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// One even green, which the rendered page has in grey.
const QColor kGreen(0x80, 0xe0, 0x80);

// The box round the green on a printed first page, in points: runs of it longer than any
// letter's edge.
QRectF greenBox(const QString& pdf)
{
    const PageInk page(pdf, 1, 144);
    const QRect dots = evenPatch(page.image(), qGray(kGreen.rgb()), 20);
    return QRectF(dots.topLeft() / 2.0, dots.size() / 2.0);
}

QByteArray greenPng(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray greenSvg(QSize size)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect width=\"%1\" height=\"%2\" fill=\"#80e080\"/></svg>")
        .arg(size.width()).arg(size.height()).toUtf8();
}

// A picture of `own` pixels in an HTML letter, its <img> given `sides` (width, height or
// both, as attributes or a style); beside the file, or in it as a `data:` picture; in its own
// paragraph, or in the first cell of a table. Shown `shown` points across and down, as browsers
// show it: a side left out follows the other in the picture's shape, a width in percent is a
// share of the text's width (502 points) or of the cell's, a height in percent is left out.
struct SizedPicture {
    const char* name;
    QSize own;
    const char* sides;
    QSizeF shown;
    bool svg = false;
    bool inACell = false;
};

void PrintTo(const SizedPicture& c, std::ostream* os) { *os << c.name; }

class DesignerPictureSidesTest : public DesignerImportTest, public ::testing::WithParamInterface<SizedPicture> {
protected:
    QString letter()
    {
        const SizedPicture& c = GetParam();
        QString source = QStringLiteral("photo.png");
        if (c.svg)
            source = QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(greenSvg(c.own).toBase64());
        else
            writeFile(QStringLiteral("photo.png"), greenPng(c.own));
        const QString picture = QStringLiteral("<img src=\"%1\" %2>").arg(source, QLatin1String(c.sides));
        const QString placed = c.inACell ? QStringLiteral("<table style=\"width:50%\"><tr><td>%1</td>"
                                                          "<td>In a cell half the page wide</td></tr></table>")
                                               .arg(picture)
                                         : QStringLiteral("<p>%1</p>").arg(picture);
        return writeFile(QStringLiteral("letter.html"),
                         QStringLiteral("<html><body><p>Dear guests,</p>%1<p>With love</p></body></html>").arg(placed).toUtf8());
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dataFolder() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    QRectF printed(frmStationeryDesign& window, const char* name)
    {
        const QString pdf = dataFolder() + QStringLiteral("/%1.pdf").arg(QLatin1String(name));
        EXPECT_TRUE(StationeryMerge::writePdf(window.session().document(), pdf));
        return greenBox(pdf);
    }
};

TEST_P(DesignerPictureSidesTest, KeepsItsShapeThroughSaves)
{
    const SizedPicture& c = GetParam();
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    importThroughTheMenu(*window, letter());
    ASSERT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    const QRectF imported = printed(*window, "imported");
    EXPECT_NEAR(imported.width(), c.shown.width(), 1.5) << "imported";
    EXPECT_NEAR(imported.height(), c.shown.height(), 1.5) << "imported";
    window = saveAndReopen(std::move(window));
    const QRectF reopened = printed(*window, "reopened");
    EXPECT_NEAR(reopened.width(), imported.width(), 1) << "saved and opened again";
    EXPECT_NEAR(reopened.height(), imported.height(), 1) << "saved and opened again";
    EXPECT_NEAR(reopened.top(), imported.top(), 1) << "saved and opened again";
    EXPECT_NEAR(reopened.left(), imported.left(), 1) << "saved and opened again";
}

INSTANTIATE_TEST_SUITE_P(
    Html, DesignerPictureSidesTest,
    ::testing::Values(
        // 200 pixels of 1400 × 1000: 150 × 107 pt
        SizedPicture{"WidthOnly", {1400, 1000}, "width=\"200\"", {150, 107.1}},
        // 40 pixels of 300 × 150: 60 × 30 pt
        SizedPicture{"HeightOnly", {300, 150}, "height=\"40\"", {60, 30}},
        SizedPicture{"BothSides", {300, 150}, "width=\"100\" height=\"100\"", {75, 75}},
        SizedPicture{"NeitherSide", {300, 150}, "", {225, 112.5}},
        SizedPicture{"SvgInTheFile", {160, 80}, "", {120, 60}, true},
        SizedPicture{"SvgInTheFileByWidth", {160, 80}, "width=\"320\"", {240, 120}, true},
        // half the text's width: 251 × 125.5 pt
        SizedPicture{"WidthInPercent", {300, 150}, "width=\"50%\"", {251, 125.5}},
        SizedPicture{"WidthInPercentOfAStyle", {300, 150}, "style=\"width:100%\"", {502, 251}},
        SizedPicture{"HeightInPercent", {300, 150}, "height=\"50%\"", {225, 112.5}},
        SizedPicture{"BothInPercent", {300, 150}, "width=\"25%\" height=\"25%\"", {125.5, 62.75}},
        // a quarter of the text's width, not of the line the picture at its own size would widen
        SizedPicture{"WidthInPercentOfAPictureWiderThanTheText", {2000, 1000}, "width=\"25%\"", {125.5, 62.75}},
        SizedPicture{"WidthInPercentInTheFile", {160, 80}, "width=\"50%\"", {251, 125.5}, true},
        // half its cell, which the picture at its own size, 75 pt, makes as wide
        SizedPicture{"WidthInPercentOfACell", {100, 50}, "width=\"50%\"", {37.5, 18.75}, false, true},
        SizedPicture{"NeitherSideInACell", {100, 50}, "", {75, 37.5}, false, true}),
    [](const ::testing::TestParamInfo<SizedPicture>& info) { return std::string(info.param.name); });

} // namespace
