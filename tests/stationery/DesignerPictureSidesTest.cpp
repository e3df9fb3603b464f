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
// both); beside the file, or in it as a `data:` picture. Shown `shown` points across and down,
// as browsers and LibreOffice show it: a side left out follows the other in the picture's shape.
struct SizedPicture {
    const char* name;
    QSize own;
    const char* sides;
    QSizeF shown;
    bool svg = false;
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
        return writeFile(QStringLiteral("letter.html"),
                         QStringLiteral("<html><body><p>Dear guests,</p><p><img src=\"%1\" %2></p><p>With love</p></body></html>")
                             .arg(source, QLatin1String(c.sides))
                             .toUtf8());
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
        SizedPicture{"SvgInTheFileByWidth", {160, 80}, "width=\"320\"", {240, 120}, true}),
    [](const ::testing::TestParamInfo<SizedPicture>& info) { return std::string(info.param.name); });

} // namespace
