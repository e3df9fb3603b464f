#include "PaintedText.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>
#include <QWidget>

#include <cmath>

namespace tavrin::test {

namespace {

// Keeps the texts drawn, placed by the painter's transform; draws nothing else. A text whose
// characters come from two fonts (a Japanese date in a Latin font, with its CJK fallback)
// reaches the engine as one item per font, each starting where the one before ended: such
// items are joined into the one run the user reads.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QPointF start = transform_.map(at);
        const QPointF end = transform_.map(at + QPointF(item.width(), 0));
        // Right-to-left text comes in the order it is drawn, not read: its items stay apart.
        const bool leftToRight = !(item.renderFlags() & QTextItem::RightToLeft);
        if (!texts.isEmpty() && leftToRight && lastLeftToRight_ && continues(start))
            texts.last().text += item.text();
        else
            texts.append({item.text(), start});
        end_ = end;
        lastLeftToRight_ = leftToRight;
    }
    Type type() const override { return QPaintEngine::User; }

    QList<PaintedText> texts;

private:
    bool continues(const QPointF& start) const
    {
        return std::abs(start.y() - texts.last().at.y()) < 0.01 && std::abs(start.x() - end_.x()) < 0.5;
    }

    QTransform transform_;
    QPointF end_;
    bool lastLeftToRight_ = true;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(const QWidget& widget) : size_(widget.size()), dpi_(widget.logicalDpiX()) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable TextRecorder engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / (10 * dpi_);
        case PdmHeightMM: return size_.height() * 254 / (10 * dpi_);
        case PdmNumColors: return 0;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return dpi_;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize size_;
    int dpi_;
};

} // namespace

QList<PaintedText> paintedTexts(QWidget* widget)
{
    RecordingDevice device(*widget);
    widget->render(&device);
    return device.engine.texts;
}

} // namespace tavrin::test
