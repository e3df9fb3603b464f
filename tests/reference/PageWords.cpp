#include "PageWords.h"
#include "PageRenderer.h"
#include "ReferenceRun.h"

#include <QFontMetricsF>
#include <QMap>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTransform>
#include <QXmlStreamReader>

#include <algorithm>

namespace tavrin::test {

namespace {

constexpr int kDpi = 1200;   // as the PDF of a print is drawn
constexpr double kPointsPerDot = 72.0 / kDpi;

QString boxText(const QRectF& dots)
{
    return QStringList{halfPoints(dots.left() * kPointsPerDot), halfPoints(dots.top() * kPointsPerDot),
                       halfPoints(dots.width() * kPointsPerDot), halfPoints(dots.height() * kPointsPerDot)}
        .join(QLatin1Char(' '));
}

// Writes down what is drawn: words, and the ink of rules, fills and pictures.
class WordRecorder : public QPaintEngine {
public:
    WordRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & QPaintEngine::DirtyTransform) transform_ = state.transform();
        if (dirty & QPaintEngine::DirtyPen) pen_ = state.pen();
        if (dirty & QPaintEngine::DirtyBrush) brush_ = state.brush();
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { ink(QStringLiteral("picture"), r); }
    void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override { ink(QStringLiteral("picture"), r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        ink(QStringLiteral("picture"), r);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        shape(path, mode != PolylineMode);
    }
    void drawPath(const QPainterPath& path) override { shape(path, true); }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QFont font = item.font();
        const QString look = QStringLiteral("font %1 %2pt%3%4 %5")
                                 .arg(font.family(), halfPoints(font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75),
                                      font.bold() ? QStringLiteral(" bold") : QString(),
                                      font.italic() ? QStringLiteral(" italic") : QString(), pen_.color().name());
        if (look != look_) lines << (look_ = look);
        // Each word placed by its share of the run's width, measured in the run's own font.
        const QString text = item.text();
        const QFontMetricsF metrics(font);
        const qreal whole = metrics.horizontalAdvance(text);
        static const QRegularExpression word(QStringLiteral("\\S+"));
        for (auto m = word.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch w = m.next();
            const qreal from = whole > 0 ? metrics.horizontalAdvance(text.left(w.capturedStart())) / whole : 0;
            const qreal to = whole > 0 ? metrics.horizontalAdvance(text.left(w.capturedEnd())) / whole : 1;
            // A right-to-left run's first word stands at its right end.
            const qreal left = item.renderFlags().testFlag(QTextItem::RightToLeft) ? 1 - to : from;
            const QRectF box(at.x() + left * item.width(), at.y() - item.ascent(), (to - from) * item.width(),
                             item.ascent() + item.descent());
            lines << boxText(transform_.mapRect(box)) + QLatin1Char(' ') + w.captured();
        }
    }
    Type type() const override { return QPaintEngine::User; }

    QStringList lines;

private:
    void shape(const QPainterPath& path, bool filled)
    {
        if (filled && brush_.style() != Qt::NoBrush) ink(QStringLiteral("fill ") + brush_.color().name(), path.boundingRect());
        if (pen_.style() != Qt::NoPen && pen_.color().alpha() > 0)
            ink(QStringLiteral("rule ") + pen_.color().name() + QLatin1Char(' ') + halfPoints(pen_.widthF() * transform_.m11() * kPointsPerDot),
                path.boundingRect());
    }
    void ink(const QString& what, const QRectF& box)
    {
        const QString line = what + QLatin1Char(' ') + boxText(transform_.mapRect(box));
        if (lines.isEmpty() || lines.last() != line) lines << line;
    }

    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    QString look_;
};

class PageDevice : public QPaintDevice {
public:
    explicit PageDevice(QSizeF twips) : size_((twips * kDpi / 1440.0).toSize()) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable WordRecorder engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return int(size_.width() * 25.4 / kDpi);
        case PdmHeightMM: return int(size_.height() * 25.4 / kDpi);
        case PdmNumColors: return 0;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return kDpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize size_;
};

// The ink of a page by colour in each region of a grid 4 across and 6 down: the share of the
// region each colour covers, in whole percent, 1 % and more. Drawn coarse and read in a few
// colours, so that a glyph's smoothed edge is no colour of its own.
constexpr int kInkDpi = 36, kAcross = 4, kDown = 6;

// The colour a dot inks in, 0 for none.
QRgb inkColour(QRgb pixel)
{
    // The paper, and shading lighter than any ink.
    if (std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 200) return 0;
    const auto level = [](int channel) { return channel < 64 ? 0 : channel < 192 ? 0x80 : 0xff; };
    const QRgb colour = qRgb(level(qRed(pixel)), level(qGreen(pixel)), level(qBlue(pixel)));
    return colour == qRgb(0xff, 0xff, 0xff) ? 0 : colour;
}

QStringList inkByRegion(const QImage& page)
{
    const QImage image = page.convertToFormat(QImage::Format_RGB32);
    QStringList lines;
    for (int down = 0; down < kDown; ++down)
        for (int across = 0; across < kAcross; ++across) {
            const QRect region(QPoint(image.width() * across / kAcross, image.height() * down / kDown),
                               QPoint(image.width() * (across + 1) / kAcross - 1, image.height() * (down + 1) / kDown - 1));
            // By colour, in the order of their names.
            QMap<QRgb, int> dots;
            for (int y = region.top(); y <= region.bottom(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = region.left(); x <= region.right(); ++x)
                    if (const QRgb colour = inkColour(row[x])) ++dots[colour];
            }
            QStringList shares;
            const int area = std::max(1, region.width() * region.height());
            for (auto it = dots.cbegin(); it != dots.cend(); ++it)
                if (const int percent = qRound(100.0 * it.value() / area); percent >= 1)
                    shares << QStringLiteral("%1 %2%").arg(QColor(it.key()).name()).arg(percent);
            if (!shares.isEmpty()) lines << QStringLiteral("ink %1 %2: ").arg(down + 1).arg(across + 1) + shares.join(QStringLiteral(", "));
        }
    return lines;
}

QStringList inkByRegion(const QTextDocument& doc, int page)
{
    QImage image((doc.pageSize() * kInkDpi / 1440.0).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(kInkDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kInkDpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    PageRenderer::renderPage(painter, doc, page, 100);
    painter.end();
    return inkByRegion(image);
}

// Each page of a PDF as poppler draws it for a printer, at the same coarse resolution: the
// output of `pdftoppm -r <kInkDpi>`, one binary PPM a page ("P6\n<width> <height>\n255\n",
// then its RGB bytes), read page by page as it comes: kept whole, the pages of a run would be
// most of a gigabyte copied about.
QList<QStringList> inkByRegion(QProcess& drawer)
{
    const auto line = [&drawer]() -> QByteArray {
        while (!drawer.canReadLine())
            if (!drawer.waitForReadyRead(60000)) return {};
        return drawer.readLine().trimmed();
    };
    QList<QStringList> pages;
    QByteArray dots;
    for (QByteArray magic = line(); magic == "P6"; magic = line()) {
        const QList<QByteArray> size = line().split(' ');
        line();   // the largest value of a channel, 255
        const int width = size.value(0).toInt(), height = size.value(1).toInt();
        dots.resize(qsizetype(width) * height * 3);
        for (qsizetype got = 0; got < dots.size();) {
            if (drawer.bytesAvailable() == 0 && !drawer.waitForReadyRead(60000)) return pages;
            got += drawer.read(dots.data() + got, dots.size() - got);
        }
        pages << inkByRegion(QImage(reinterpret_cast<const uchar*>(dots.constData()), width, height, width * 3, QImage::Format_RGB888));
    }
    drawer.waitForFinished(60000);
    return pages;
}

} // namespace

QStringList pageWords(const QTextDocument& doc)
{
    QStringList lines;
    const int pages = PageRenderer::pageCount(doc);
    for (int page = 0; page < pages; ++page) {
        PageDevice device(doc.pageSize());
        QPainter painter(&device);
        PageRenderer::renderPage(painter, doc, page, 100);
        painter.end();
        lines << QStringLiteral("page %1 of %2, %3 x %4 pt")
                     .arg(page + 1)
                     .arg(pages)
                     .arg(halfPoints(doc.pageSize().width() / 20), halfPoints(doc.pageSize().height() / 20));
        lines << device.engine.lines << inkByRegion(doc, page);
    }
    return lines;
}

QStringList pdfPageWords(const QString& pdf)
{
    // The pages drawn while their words are read: most of either tool's time is its start.
    QProcess drawer;
    drawer.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kInkDpi), pdf});
    // One reading of the whole file: each <page> with its size, then its <word>s with their boxes.
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    reader.waitForFinished(60000);
    QXmlStreamReader xml(reader.readAllStandardOutput());
    QStringList pages;
    QList<QStringList> words;
    const auto number = [&xml](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("page")) {
            pages << QStringLiteral("%1 x %2 pt").arg(halfPoints(number("width")), halfPoints(number("height")));
            words.append(QStringList());
        } else if (xml.name() == QLatin1String("word") && !words.isEmpty()) {
            const double left = number("xMin"), top = number("yMin"), right = number("xMax"), bottom = number("yMax");
            words.last() << QStringList{halfPoints(left), halfPoints(top), halfPoints(right - left), halfPoints(bottom - top),
                                        xml.readElementText()}
                                .join(QLatin1Char(' '));
        }
    }
    const QList<QStringList> ink = inkByRegion(drawer);
    QStringList lines;
    for (int page = 0; page < pages.size(); ++page)
        lines << QStringLiteral("page %1 of %2, ").arg(page + 1).arg(pages.size()) + pages[page] << words[page] << ink.value(page);
    return lines;
}

} // namespace tavrin::test
