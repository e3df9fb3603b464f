#include "TextMeasure.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>
#include <cmath>

namespace tavrin::reports {

QFont twipsFont(const QFont& font)
{
    // The layouts were designed in Arial; Liberation Sans has the same metrics.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(substituted);
    QFont f(font);
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    f.setPixelSize(qMax(1, qRound(points * 20.0)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QSize measureText(const QFont& font, const QString& text)
{
    const QFontMetricsF fm(twipsFont(font));
    const QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
    return QSize(int(std::ceil(widest)), int(std::ceil(fm.lineSpacing() * lines.size())));
}

int unbreakableWidth(const QFont& font, const QString& text, bool wrap)
{
    const QFontMetricsF fm(twipsFont(font));
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n")), blank(QStringLiteral("\\s+"));
    double widest = 0;
    for (const QString& line : text.split(lineBreak))
        for (const QString& piece : wrap ? line.split(blank, Qt::SkipEmptyParts) : QStringList{line})
            widest = std::max(widest, fm.horizontalAdvance(piece));
    return int(std::ceil(widest));
}

namespace {
// The font at a smaller size; sizes go down in half points.
QFont atPoints(const QFont& font, double points)
{
    QFont f(font);
    f.setPointSizeF(points);
    return f;
}
constexpr double kStep = 0.5;
// Below this even a single long word is not made smaller: it is cut at the box.
constexpr double kSmallestForWidth = 4.0;
} // namespace

TextBlock::TextBlock(const QFont& font, const QString& text, int widthTwips, bool wrap)
{
    QString laid = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList paragraphs = laid.split(QLatin1Char('\n'));
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    const int width = qMax(1, widthTwips);
    // Each line too wide for the box at the font's size gets a smaller size of its own.
    QList<QTextLayout::FormatRange> smaller;
    int start = 0;
    for (const QString& paragraph : paragraphs) {
        const int widest = unbreakableWidth(font, paragraph, wrap);
        if (widest > width && !paragraph.trimmed().isEmpty()) {
            double p = std::max(kSmallestForWidth, std::floor(points * width / widest / kStep) * kStep);
            while (p > kSmallestForWidth && unbreakableWidth(atPoints(font, p), paragraph, wrap) > width) p -= kStep;
            QTextLayout::FormatRange range;
            range.start = start;
            range.length = int(paragraph.size());
            range.format.setFont(twipsFont(atPoints(font, p)));
            smaller << range;
        }
        start += int(paragraph.size()) + 1;
    }
    layout_ = std::make_unique<QTextLayout>(laid, twipsFont(font));
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    layout_->setTextOption(option);
    layout_->setFormats(smaller);
    // Lines stand as QPainter::drawText sets them: the font's leading above each, on whole units.
    const double leading = QFontMetricsF(twipsFont(font)).leading();
    double y = 0;
    layout_->beginLayout();
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(width);
        y = std::ceil(y + leading);
        line.setPosition(QPointF(0, y));
        y += line.ascent() + line.descent();
        bottoms_ << y;
    }
    layout_->endLayout();
}

TextBlock::~TextBlock() = default;

double TextBlock::widestLine() const
{
    double widest = 0;
    for (int i = 0; i < layout_->lineCount(); ++i) widest = std::max(widest, layout_->lineAt(i).naturalTextWidth());
    return widest;
}

int TextBlock::linesWithin(double heightTwips) const
{
    int lines = 0;
    while (lines < lineCount() && bottoms_.at(lines) <= heightTwips + 1) ++lines;
    return qMax(qMin(1, lineCount()), lines);
}

void TextBlock::draw(QPainter& painter, const QRectF& box, int alignment) const
{
    const int lines = linesWithin(box.height());
    const double used = heightOf(lines);
    double top = box.top();
    if (alignment & Qt::AlignBottom) top = box.bottom() - used;
    else if (alignment & Qt::AlignVCenter) top = box.top() + (box.height() - used) / 2;
    for (int i = 0; i < lines; ++i) {
        const QTextLine line = layout_->lineAt(i);
        double left = box.left();
        if (alignment & Qt::AlignRight) left = box.right() - line.naturalTextWidth();
        else if (alignment & Qt::AlignHCenter) left = box.left() + (box.width() - line.naturalTextWidth()) / 2;
        line.draw(&painter, QPointF(left - line.x(), top));
    }
}

int textHeight(const QFont& font, const QString& text, int widthTwips, bool wrap)
{
    return int(std::ceil(TextBlock(font, text.isEmpty() ? QStringLiteral(" ") : text, widthTwips, wrap).height()));
}

TextFit fitText(const QFont& font, const QString& text, int widthTwips, int heightTwips, bool wrap, bool canGrow,
                double minimumPoints, bool lineByLine)
{
    TextFit fit{font, heightTwips};
    if (text.trimmed().isEmpty() || widthTwips <= 0) return fit;
    double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    const int widest = unbreakableWidth(font, text, wrap);
    if (!lineByLine && widest > widthTwips) {
        // Width scales with the size: start near the size that fits, then step down.
        points = std::max(kSmallestForWidth, std::floor(points * widthTwips / widest / kStep) * kStep);
        while (points > kSmallestForWidth && unbreakableWidth(atPoints(font, points), text, wrap) > widthTwips) points -= kStep;
        fit.font = atPoints(font, points);
    }
    int needed = textHeight(fit.font, text, widthTwips, wrap);
    if (needed <= heightTwips) return fit;
    if (canGrow) {
        fit.height = needed;
        return fit;
    }
    while (needed > heightTwips && points - kStep >= minimumPoints) {
        points -= kStep;
        fit.font = atPoints(font, points);
        needed = textHeight(fit.font, text, widthTwips, wrap);
    }
    return fit;
}

} // namespace tavrin::reports
