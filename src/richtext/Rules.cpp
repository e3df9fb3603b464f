#include "Rules.h"

#include "PageRenderer.h"
#include "RichTextProperties.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace tavrin::Rules {

namespace {

Qt::PenStyle penStyleOf(QTextFrameFormat::BorderStyle style)
{
    switch (style) {
    case QTextFrameFormat::BorderStyle_Dotted: return Qt::DotLine;
    case QTextFrameFormat::BorderStyle_Dashed: return Qt::DashLine;
    default: return Qt::SolidLine;
    }
}

void drawSingle(QPainter& painter, const QLineF& line, const Rule& rule, qreal pixelsPerTwip)
{
    painter.setPen(QPen(rule.colour, std::max(rule.width, 1 / pixelsPerTwip), penStyleOf(rule.style)));
    painter.drawLine(line);
}

// Two lines with a gap as wide, each a whole number of the device's pixels, so that the gap
// stays open at every size; a double too thin for three pixels shows as one line, as it
// does on paper at that size.
void drawDouble(QPainter& painter, const QLineF& line, const Rule& rule)
{
    const QTransform transform = painter.transform();
    const qreal pixelsPerTwip = std::sqrt(std::abs(transform.determinant()));
    const QLineF device = transform.map(line);
    const bool level = std::abs(device.dx()) >= std::abs(device.dy());   // the lines lie one above the other
    const qreal along0 = std::round(level ? std::min(device.x1(), device.x2()) : std::min(device.y1(), device.y2()));
    const qreal along1 = std::round(level ? std::max(device.x1(), device.x2()) : std::max(device.y1(), device.y2()));
    const qreal middle = level ? device.y1() : device.x1();
    const qreal across = rule.width * pixelsPerTwip;
    auto band = [&](qreal from, qreal width) {
        return level ? QRectF(along0, from, std::max<qreal>(1, along1 - along0), width)
                     : QRectF(from, along0, width, std::max<qreal>(1, along1 - along0));
    };
    painter.save();
    painter.resetTransform();
    if (across < 2.5) {
        const qreal width = std::max<qreal>(1, std::round(across));
        painter.fillRect(band(std::round(middle - width / 2), width), rule.colour);
    } else {
        const qreal third = std::max<qreal>(1, std::round(across / 3));
        const qreal start = std::round(middle - 1.5 * third);
        painter.fillRect(band(start, third), rule.colour);
        painter.fillRect(band(start + 2 * third, third), rule.colour);
    }
    painter.restore();
}

int property(int first, int side) { return first + 4 * side; }

} // namespace

int takenTwips(int written, QTextFrameFormat::BorderStyle style)
{
    return style == QTextFrameFormat::BorderStyle_Double ? 3 * written : written;
}

int writtenTwips(qreal taken, QTextFrameFormat::BorderStyle style)
{
    return std::max(1, qRound(style == QTextFrameFormat::BorderStyle_Double ? taken / 3 : taken));
}

ParagraphRules ofParagraph(const QTextFormat& format)
{
    ParagraphRules rules;
    for (int side = 0; side < 4; ++side) {
        Rule& rule = rules[size_t(side)];
        if (!format.hasProperty(property(RichTextProperty::ParagraphRuleWidth, side)))
            continue;
        rule.width = format.doubleProperty(property(RichTextProperty::ParagraphRuleWidth, side));
        rule.style = QTextFrameFormat::BorderStyle(format.intProperty(property(RichTextProperty::ParagraphRuleStyle, side)));
        const QColor colour = format.colorProperty(property(RichTextProperty::ParagraphRuleColour, side));
        rule.colour = colour.isValid() ? colour : QColor(Qt::black);
        rule.space = format.intProperty(property(RichTextProperty::ParagraphRuleSpace, side));
    }
    return rules;
}

void setParagraph(QTextFormat& format, const ParagraphRules& rules)
{
    for (int side = 0; side < 4; ++side) {
        const Rule& rule = rules[size_t(side)];
        const int width = property(RichTextProperty::ParagraphRuleWidth, side);
        const int style = property(RichTextProperty::ParagraphRuleStyle, side);
        const int colour = property(RichTextProperty::ParagraphRuleColour, side);
        const int space = property(RichTextProperty::ParagraphRuleSpace, side);
        if (!rule.drawn()) {
            for (int p : {width, style, colour, space})
                format.clearProperty(p);
            continue;
        }
        format.setProperty(width, rule.width);
        format.setProperty(style, int(rule.style));
        format.setProperty(colour, rule.colour);
        format.setProperty(space, rule.space);
    }
}

bool hasParagraphRules(const QTextFormat& format)
{
    for (int side = 0; side < 4; ++side)
        if (format.hasProperty(property(RichTextProperty::ParagraphRuleWidth, side)))
            return true;
    return false;
}

void draw(QPainter& painter, const QLineF& line, const Rule& rule)
{
    if (!rule.drawn())
        return;
    const qreal pixelsPerTwip = std::sqrt(std::abs(painter.transform().determinant()));
    if (pixelsPerTwip <= 0)
        return;
    if (rule.style == QTextFrameFormat::BorderStyle_Double)
        drawDouble(painter, line, rule);
    else
        drawSingle(painter, line, rule, pixelsPerTwip);
}

// A paragraph's rules stand around its lines, each its space away from them; the rules across
// reach over the ones down its sides.
void drawParagraphs(QPainter& painter, const QTextDocument& doc, const QRectF& clip)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const QTextLayout* layout = block.layout();
        if (!hasParagraphRules(format) || !layout || layout->lineCount() == 0)
            continue;
        const ParagraphRules rules = ofParagraph(format);
        const QPointF origin = PageRenderer::blockOrigin(doc, block);
        qreal left = 1e12, right = -1e12;
        for (int i = 0; i < layout->lineCount(); ++i) {
            left = std::min(left, layout->lineAt(i).x());
            right = std::max(right, layout->lineAt(i).x() + layout->lineAt(i).width());
        }
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        const QRectF text(origin + QPointF(left, layout->lineAt(0).y()),
                          origin + QPointF(right, last.y() + last.height()));
        // Each side's rule down its middle, and how far its outer edge lies from the text.
        qreal middle[4], outer[4];
        for (int side = 0; side < 4; ++side) {
            const Rule& rule = rules[size_t(side)];
            middle[side] = rule.drawn() ? rule.space + rule.width / 2 : 0;
            outer[side] = rule.drawn() ? rule.space + rule.width : 0;
        }
        const QRectF box = text.adjusted(-outer[1], -outer[0], outer[3], outer[2]);
        if (!box.intersects(clip))
            continue;
        const QLineF lines[] = {
            {box.left(), text.top() - middle[0], box.right(), text.top() - middle[0]},
            {text.left() - middle[1], box.top(), text.left() - middle[1], box.bottom()},
            {box.left(), text.bottom() + middle[2], box.right(), text.bottom() + middle[2]},
            {text.right() + middle[3], box.top(), text.right() + middle[3], box.bottom()},
        };
        for (int side = 0; side < 4; ++side)
            draw(painter, lines[side], rules[size_t(side)]);
    }
}

} // namespace tavrin::Rules
