#include "TextMeasure.h"
#include "LineSegments.h"
#include "TextFile.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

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
    const QStringList lines = textLines(text);
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
    return QSize(int(std::ceil(widest)), int(std::ceil(fm.lineSpacing() * lines.size())));
}

int unbreakableWidth(const QFont& font, const QString& text, bool wrap)
{
    const QFontMetricsF fm(twipsFont(font));
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    double widest = 0;
    for (const QString& line : textLines(text))
        for (const QString& word : wrap ? line.split(blank, Qt::SkipEmptyParts) : QStringList{line})
            widest = std::max(widest, fm.horizontalAdvance(word));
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

TextBlock::TextBlock(const QFont& font, const QString& text, int widthTwips, bool wrap) : font_(font)
{
    QString laid = lineBreaksReplaced(text, QStringLiteral("\n"));
    const QStringList paragraphs = laid.split(QLatin1Char('\n'));
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    const int width = qMax(1, widthTwips);
    int start = 0;
    for (const QString& paragraph : paragraphs) {
        paragraphStarts_ << start;
        paragraphPoints_ << points;
        start += int(paragraph.size()) + 1;
    }
    layout_ = std::make_unique<QTextLayout>(laid, twipsFont(font));
    // Laid out first a paragraph to a line: that is how the text prints unless a paragraph is
    // wider than the box, and only such a paragraph can hold a word too wide for it.
    layOut(false, width);
    QList<QTextLayout::FormatRange> smaller;
    bool wider = false;
    for (int i = 0; i < qMin(lineCount(), int(paragraphs.size())); ++i) {
        const int natural = int(std::ceil(layout_->lineAt(i).naturalTextWidth()));
        const QString& paragraph = paragraphs.at(i);
        if (natural <= width || paragraph.trimmed().isEmpty()) continue;
        wider = true;
        const int widest = wrap ? unbreakableWidth(font, paragraph, true) : natural;
        if (widest <= width) continue;
        // Each line too wide for the box at the font's size gets a smaller size of its own.
        double p = std::max(kSmallestForWidth, std::floor(points * width / widest / kStep) * kStep);
        while (p > kSmallestForWidth && unbreakableWidth(atPoints(font, p), paragraph, wrap) > width) p -= kStep;
        paragraphPoints_[i] = p;
        QTextLayout::FormatRange range;
        range.start = paragraphStarts_.at(i);
        range.length = int(paragraph.size());
        range.format.setFont(twipsFont(atPoints(font, p)));
        smaller << range;
    }
    if (smaller.isEmpty() && !(wrap && wider)) return;
    layout_->setFormats(smaller);
    layOut(wrap, width);
}

void TextBlock::layOut(bool wrapAnywhere, int width)
{
    QTextOption option;
    option.setWrapMode(wrapAnywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    layout_->setTextOption(option);
    // Lines stand as QPainter::drawText sets them: the font's leading above each, on whole units.
    const double leading = QFontMetricsF(layout_->font()).leading();
    double y = 0;
    bottoms_.clear();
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

QList<TextLine> TextBlock::lines(int count) const
{
    QList<TextLine> out;
    const QString& all = layout_->text();
    int paragraph = 0;
    for (int i = 0; i < qMin(count, lineCount()); ++i) {
        const QTextLine line = layout_->lineAt(i);
        while (paragraph + 1 < paragraphStarts_.size() && paragraphStarts_.at(paragraph + 1) <= line.textStart()) ++paragraph;
        QString text = all.mid(line.textStart(), line.textLength());
        while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
        out << TextLine{text, atPoints(font_, paragraphPoints_.at(paragraph)), line.y(), line.ascent(), bottoms_.at(i),
                        line.naturalTextWidth()};
    }
    return out;
}

void TextBlock::draw(QPainter& painter, const QRectF& box, int alignment) const
{
    drawLines(painter, lines(linesWithin(box.height())), box, alignment);
}

void drawLines(QPainter& painter, const QList<TextLine>& lines, const QRectF& box, int alignment)
{
    const double used = lines.isEmpty() ? 0 : lines.last().bottom;
    double top = box.top();
    if (alignment & Qt::AlignBottom) top = box.bottom() - used;
    else if (alignment & Qt::AlignVCenter) top = box.top() + (box.height() - used) / 2;
    for (const TextLine& line : lines) {
        double left = box.left();
        if (alignment & Qt::AlignRight) left = box.right() - line.width;
        else if (alignment & Qt::AlignHCenter) left = box.left() + (box.width() - line.width) / 2;
        painter.setFont(twipsFont(line.font));
        painter.drawText(QPointF(left, top + line.top + line.ascent), line.text);
    }
}

int textHeight(const QFont& font, const QString& text, int widthTwips, bool wrap)
{
    return int(std::ceil(TextBlock(font, text.isEmpty() ? QStringLiteral(" ") : text, widthTwips, wrap).height()));
}

TextFit fitText(const QFont& font, const QString& text, int widthTwips, int heightTwips, bool wrap, bool canGrow,
                double minimumPoints, bool lineByLine)
{
    TextFit fit{font, heightTwips, {}, 0};
    if (text.trimmed().isEmpty() || widthTwips <= 0) return fit;
    double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    if (!lineByLine) {
        const int widest = unbreakableWidth(font, text, wrap);
        if (widest > widthTwips) {
            // Width scales with the size: start near the size that fits, then step down.
            points = std::max(kSmallestForWidth, std::floor(points * widthTwips / widest / kStep) * kStep);
            while (points > kSmallestForWidth && unbreakableWidth(atPoints(font, points), text, wrap) > widthTwips)
                points -= kStep;
            fit.font = atPoints(font, points);
        }
    }
    auto block = std::make_unique<TextBlock>(fit.font, text, widthTwips, wrap);
    int needed = int(std::ceil(block->height()));
    if (needed > heightTwips && canGrow) fit.height = needed;
    while (needed > fit.height && points - kStep >= minimumPoints) {
        points -= kStep;
        fit.font = atPoints(font, points);
        block = std::make_unique<TextBlock>(fit.font, text, widthTwips, wrap);
        needed = int(std::ceil(block->height()));
    }
    if (lineByLine) {
        // Laid out once: the lines are printed as measured here.
        const int kept = block->linesWithin(fit.height);
        fit.lines = block->lines(kept);
        fit.linesLeftOff = block->lineCount() - kept;
    }
    return fit;
}

namespace {
// A line of a paragraph as laid out, before it is placed in its box.
struct ParagraphLine {
    QString text;
    QFont font;
    double ascent = 0, descent = 0, width = 0;
    bool laidOut = false;   // its width as a layout of its paragraph shaped it, else estimated
};

// Letters are seldom narrower than this part of the font's size.
constexpr double kNarrowLetter = 0.3;

// What one fitting shapes, kept for the sizes it tries: a label's lines are laid out at several
// sizes and, line by line, again when another line goes smaller, and shaping is the cost.
class FitMeasures {
public:
    using Key = QPair<double, QString>;   // the size in points, the text

    const QFontMetricsF& metrics(const QFont& font)
    {
        auto found = metrics_.find(font.pointSizeF());
        if (found == metrics_.end()) found = metrics_.emplace(font.pointSizeF(), QFontMetricsF(twipsFont(font))).first;
        return found->second;
    }
    // The text's width as it prints, shaped by itself.
    double width(const QFont& font, const QString& text)
    {
        const Key key(font.pointSizeF(), text);
        const auto found = widths_.constFind(key);
        if (found != widths_.cend()) return *found;
        const double shaped = metrics(font).horizontalAdvance(text);
        based(font, text, shaped);
        return *widths_.insert(key, shaped);
    }
    // A width the text was found to have, shaped by itself or as part of a longer text: the base
    // of its estimates at other sizes.
    double based(const QFont& font, const QString& text, double width)
    {
        if (!firstWidths_.contains(text)) firstWidths_.insert(text, {font.pointSizeF(), width});
        return width;
    }
    // The width at this size, scaled from a size the text was shaped at: unhinted, a text's
    // width grows with its size to well within a hundredth.
    double estimate(const QFont& font, const QString& text)
    {
        const auto exact = widths_.constFind(Key(font.pointSizeF(), text));
        if (exact != widths_.cend()) return *exact;
        const auto first = firstWidths_.constFind(text);
        if (first == firstWidths_.cend()) return width(font, text);
        return first->second * font.pointSizeF() / first->first;
    }
    // The text cut where its lines may break, shaped at the first size asked for.
    const LineSegments& segments(const QFont& font, const QString& text)
    {
        auto found = segments_.constFind(text);
        if (found == segments_.cend()) found = segments_.insert(text, LineSegments(font, text));
        return *found;
    }
    // Whether the text is at most `room` wide at this size; shaped again only when it is close.
    bool within(const QFont& font, const QString& text, double room)
    {
        // Words too long for the room even in narrow letters are going to be wrapped from their
        // segments: the text is cut into them at once, which measures it too.
        const double em = font.pointSizeF() * 20;
        if (text.size() * kNarrowLetter * em > room && text.contains(QLatin1Char(' ')) && !firstWidths_.contains(text)) {
            // Segments that cannot stand for the lines have no width to go by.
            const LineSegments& cut = segments(font, text);
            if (cut.scalable()) based(font, text, cut.advance());
        }
        const double roughly = estimate(font, text);
        if (roughly < room * 0.98) return true;
        if (roughly > room * 1.02) return false;
        return std::ceil(width(font, text)) <= room;
    }
    QHash<Key, QList<ParagraphLine>> wrapped;
    QHash<Key, std::pair<ParagraphLine, bool>> shortened;   // the line, and whether it was cut

private:
    std::map<double, QFontMetricsF> metrics_;
    QHash<Key, double> widths_;
    QHash<QString, std::pair<double, double>> firstWidths_;   // the size first shaped at, and the width there
    QHash<QString, LineSegments> segments_;
};

ParagraphLine oneLine(FitMeasures& measures, const QFont& font, const QString& text)
{
    const QFontMetricsF& fm = measures.metrics(font);
    return {text, font, fm.ascent(), fm.descent(), measures.estimate(font, text)};
}

QList<ParagraphLine> wrappedLines(FitMeasures& measures, const QFont& font, const QString& text, int width)
{
    const FitMeasures::Key key(font.pointSizeF(), text);
    if (const auto found = measures.wrapped.constFind(key); found != measures.wrapped.cend()) return *found;
    QTextLayout layout(text, twipsFont(font));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QList<ParagraphLine> out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString t = text.mid(line.textStart(), line.textLength());
        while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
        out << ParagraphLine{t, font, line.ascent(), line.descent(), measures.based(font, t, line.naturalTextWidth()), true};
    }
    layout.endLayout();
    return *measures.wrapped.insert(key, out);
}

// Closer to the box's edge than this part of its width, a scaled width is too close to call; so
// is any width within the overhang of a line's last letter, which the layout counts.
constexpr double kCloseCall = 0.003;

// The lines QTextLayout wraps a paragraph into at this size, found from the widths of its segments
// (shaped once, at the size first asked for): a line takes segments while they fit, and a segment
// wider than the box stands alone. Where a break is too close to call, or the segments cannot stand
// for the lines, the paragraph is laid out.
QList<ParagraphLine> guessedLines(FitMeasures& measures, const QFont& font, const QString& text, int width)
{
    const LineSegments& segments = measures.segments(font, text);
    if (!segments.scalable()) return wrappedLines(measures, font, text, width);
    const QFontMetricsF& fm = measures.metrics(font);
    // At the size the segments were shaped at, their widths are the layout's own.
    const bool exact = segments.points() == font.pointSizeF();
    const double closeCall = (exact ? 0 : kCloseCall * width) - std::min(0.0, fm.minRightBearing());
    QList<ParagraphLine> out;
    const auto addLine = [&](int first, int last, double lineWidth) {
        const int start = first > 0 ? segments.end(first - 1) : 0;
        QString t = text.mid(start, segments.end(last) - start);
        while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
        measures.based(font, t, lineWidth);
        out << ParagraphLine{t, font, fm.ascent(), fm.descent(), lineWidth, exact};
    };
    int first = 0, last = -1;   // the segments on the line so far
    double shown = 0;
    for (int k = 0; k < segments.count();) {
        const double w = segments.width(first, k, font.pointSizeF());
        if (std::abs(w - width) <= closeCall) return wrappedLines(measures, font, text, width);
        if (w > width && last >= first) {
            addLine(first, last, shown);
            first = last + 1;
            continue;
        }
        last = k;
        shown = w;
        ++k;
    }
    if (last >= first) addLine(first, last, shown);
    return out;
}

// The paragraph on one line, as large as fits the width down to the floor, cut past that.
ParagraphLine smallerLine(FitMeasures& measures, const QFont& font, const QString& text, int width, double floorPoints,
                          bool* cut)
{
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    const double smallest = std::min(points, floorPoints);
    // Width grows with the size: the ratio gives a size next to the largest that fits, which is
    // then found by checking the sizes on either side.
    const double natural = std::ceil(measures.estimate(font, text));
    double p = std::clamp(std::floor(points * width / std::max(1.0, natural) / kStep) * kStep, smallest, points);
    while (p + kStep <= points && measures.within(atPoints(font, p + kStep), text, width)) p += kStep;
    while (p > smallest && !measures.within(atPoints(font, p), text, width)) p -= kStep;
    // Every size of the box that shrinks the line to the same size prints it the same.
    const FitMeasures::Key key(p, text);
    if (const auto found = measures.shortened.constFind(key); found != measures.shortened.cend()) {
        if (found->second) *cut = true;
        return found->first;
    }
    const QFont f = atPoints(font, p);
    const bool shortened = !measures.within(f, text, width);
    ParagraphLine line;
    if (!shortened) {
        line = oneLine(measures, f, text);
    } else {
        // Shortened only if it is kept in the box (see elided()): its height is the font's.
        const QFontMetricsF& fm = measures.metrics(f);
        line = {text, f, fm.ascent(), fm.descent(), double(width)};
        *cut = true;
    }
    measures.shortened.insert(key, {line, shortened});
    return line;
}

// A line cut at the box's edge, ending in "…". The elided text is measured as the layout shapes
// it, which can run a little wider than the room it was elided to: elided again in less room
// until it prints inside the box.
void elide(TextLine& line, int width)
{
    const QFontMetricsF fm(twipsFont(line.font));
    QString elided = fm.elidedText(line.text, Qt::ElideRight, width);
    double shown = fm.horizontalAdvance(elided);
    for (double room = width; std::ceil(shown) > width && room > 0;) {
        elided = fm.elidedText(line.text, Qt::ElideRight, room -= fm.averageCharWidth() / 4);
        shown = fm.horizontalAdvance(elided);
    }
    line.text = elided;
    line.width = shown;
}

// The lines of the paragraphs laid out in a box at the font's size, placed from its top.
struct BoxLines {
    QList<TextLine> lines;
    QList<bool> cut;
    QList<bool> laidOut;
    double height = 0;
    bool cutAtBlank = false;   // a line cut that could have wrapped at a blank with more room
};

BoxLines layBox(FitMeasures& measures, const QFont& font, const QStringList& paragraphs, int width, int height,
                double floorPoints)
{
    enum class Fit { Whole, Wrapped, Smaller };
    QList<Fit> fits;
    for (const QString& paragraph : paragraphs) {
        if (paragraph.trimmed().isEmpty() || measures.within(font, paragraph, width)) fits << Fit::Whole;
        else fits << (paragraph.trimmed().contains(QLatin1Char(' ')) ? Fit::Wrapped : Fit::Smaller);
    }
    // A line of one word too wide prints smaller by itself, and is cut past the floor.
    const auto smaller = [&](const QString& text, QList<ParagraphLine>& laid, BoxLines& box, bool& cut) {
        laid << smallerLine(measures, font, text, width, floorPoints, &cut);
        if (cut && text.trimmed().contains(QLatin1Char(' '))) box.cutAtBlank = true;
    };
    // Lines stand as QPainter::drawText sets them: the font's leading above each, on whole units.
    const double leading = measures.metrics(font).leading();
    while (true) {
        BoxLines box;
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            QList<ParagraphLine> laid;
            QList<bool> cuts;
            if (fits[i] == Fit::Wrapped) {
                for (const ParagraphLine& l : guessedLines(measures, font, paragraphs[i], width)) {
                    bool cut = false;
                    if (std::ceil(l.width) <= width) laid << l;
                    else smaller(l.text, laid, box, cut);
                    cuts << cut;
                }
            } else {
                bool cut = false;
                if (fits[i] == Fit::Smaller) smaller(paragraphs[i], laid, box, cut);
                else laid << oneLine(measures, font, paragraphs[i]);
                cuts << cut;
            }
            for (qsizetype k = 0; k < laid.size(); ++k) {
                const ParagraphLine& l = laid.at(k);
                box.height = std::ceil(box.height + leading);
                const double top = box.height;
                box.height += l.ascent + l.descent;
                box.lines << TextLine{l.text, l.font, top, l.ascent, box.height, l.width};
                box.cut << cuts.at(k);
                box.laidOut << l.laidOut;
            }
        }
        const qsizetype wrapped = fits.indexOf(Fit::Wrapped);
        if (box.height <= height + 1 || wrapped < 0) return box;
        // No room for the wrapped line's extra lines: that line alone prints smaller.
        fits[wrapped] = Fit::Smaller;
    }
}
} // namespace

TextFit fitLinesInBox(const QFont& font, const QString& text, int widthTwips, int heightTwips, double minimumPoints)
{
    TextFit fit{font, heightTwips, {}, 0, 0};
    if (text.trimmed().isEmpty() || widthTwips <= 0) return fit;
    const QStringList paragraphs = textLines(text);
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    const auto fits = [&](const BoxLines& laid) { return laid.height <= heightTwips + 1 && !laid.cutAtBlank; };
    FitMeasures measures;
    BoxLines box = layBox(measures, font, paragraphs, widthTwips, heightTwips, minimumPoints);
    // More lines than the box holds, or a line that would be cut where it could wrap: every line
    // smaller, each size laid out afresh so lines wrap where they can. The largest size that fits
    // is found by halving the steps between the font's size and the smallest.
    if (!fits(box)) {
        const int steps = int(std::floor((points - minimumPoints) / kStep + 1e-9));
        const auto laidAt = [&](int step) {
            return layBox(measures, atPoints(font, points - step * kStep), paragraphs, widthTwips, heightTwips, minimumPoints);
        };
        int tooLarge = 0, smallest = steps;
        std::optional<BoxLines> atSmallest;
        // Where even the smallest size does not fit, no size does: it is the one to print at.
        if (steps > 1) {
            atSmallest = laidAt(steps);
            if (!fits(*atSmallest)) tooLarge = steps - 1;
        }
        while (smallest - tooLarge > 1) {
            const int middle = (tooLarge + smallest) / 2;
            BoxLines laid = laidAt(middle);
            if (fits(laid)) {
                smallest = middle;
                atSmallest = std::move(laid);
            } else {
                tooLarge = middle;
            }
        }
        if (smallest > 0) {
            fit.font = atPoints(font, points - smallest * kStep);
            box = atSmallest ? std::move(*atSmallest) : laidAt(smallest);
        }
    }
    int kept = 0;
    while (kept < box.lines.size() && box.lines.at(kept).bottom <= heightTwips + 1) ++kept;
    kept = std::max(kept, 1);
    fit.lines = box.lines.mid(0, kept);
    fit.linesLeftOff = int(box.lines.size()) - kept;
    fit.linesCut = int(box.cut.mid(0, kept).count(true));
    for (int k = 0; k < kept; ++k) {
        TextLine& line = fit.lines[k];
        if (box.cut.at(k)) elide(line, widthTwips);
        // A line whose width was estimated is measured as the painter draws it, so that it ends
        // where it was measured to when aligned right or centred.
        else if (!box.laidOut.at(k)) line.width = measures.width(line.font, line.text);
    }
    return fit;
}

} // namespace tavrin::reports
