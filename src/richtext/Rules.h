#pragma once
#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QTextFormat>
#include <array>

class QPainter;
class QTextDocument;

namespace tavrin {

// A rule along one side of a paragraph or of a table's cell.
struct Rule {
    qreal width = 0;   // twips across the whole rule: a double's two lines and the gap between
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    QColor colour = Qt::black;
    int space = 0;   // twips between a paragraph's rule and its text

    bool drawn() const { return width > 0 && style != QTextFrameFormat::BorderStyle_None; }
    bool operator==(const Rule&) const = default;
};

// A paragraph's rules: top, left, bottom, right.
using ParagraphRules = std::array<Rule, 4>;

namespace Rules {

// RTF gives a double rule the width of each of its lines (\brdrw); word processors draw it
// three times that: two lines with a gap as wide between them. Other rules are as written.
int takenTwips(int written, QTextFrameFormat::BorderStyle style);
int writtenTwips(qreal taken, QTextFrameFormat::BorderStyle style);

ParagraphRules ofParagraph(const QTextFormat& format);
void setParagraph(QTextFormat& format, const ParagraphRules& rules);
bool hasParagraphRules(const QTextFormat& format);

// `rule` centred on `line` (twips), never thinner than a pixel of the painter's device: a
// double's lines and its gap each at least a pixel, or one line where it is too thin for that.
void draw(QPainter& painter, const QLineF& line, const Rule& rule);

// The rules of `doc`'s paragraphs that reach into `clip` (twips), around their lines.
void drawParagraphs(QPainter& painter, const QTextDocument& doc, const QRectF& clip);

} // namespace Rules
} // namespace tavrin
