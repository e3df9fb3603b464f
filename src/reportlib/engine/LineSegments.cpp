#include "LineSegments.h"
#include "TextMeasure.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

namespace tavrin::reports {

namespace {
// Wider than any segment, so that its trailing blanks stay on its line.
constexpr double kWide = 1e6;
} // namespace

LineSegments::LineSegments(const QFont& font, const QString& text) : points_(font.pointSizeF())
{
    const QFont twips = twipsFont(font);
    const QFontMetricsF fm(twips);
    scalable_ = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL || c.direction() == QChar::DirAN;
    });
    // One line to a segment, its trailing blanks counted in its advance: a blank's advance holds
    // the kerning with the letter after it.
    QTextLayout layout(text, twips);
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    double left = 0;
    for (qsizetype start = 0, end = breaks.toNextBoundary(); end > 0; end = breaks.toNextBoundary()) {
        qsizetype inkedEnd = end;
        while (inkedEnd > start && text.at(inkedEnd - 1).isSpace()) --inkedEnd;
        // Blanks that begin the text are no line of their own: they go with the word after them.
        if (inkedEnd == start && end < text.size()) continue;
        QTextLine line = layout.createLine();
        line.setNumColumns(int(qMax<qsizetype>(1, inkedEnd - start)), kWide);
        if (line.textStart() + line.textLength() != end || line.ascent() != fm.ascent() || line.descent() != fm.descent()) {
            scalable_ = false;
            break;
        }
        const double inked = line.horizontalAdvance();
        segments_ << Segment{int(end), left, inked};
        left += end > inkedEnd ? line.naturalTextWidth() : inked;
        start = end;
    }
    layout.endLayout();
    advance_ = left;
}

double LineSegments::width(int first, int last, double points) const
{
    const Segment& ending = segments_.at(last);
    return (ending.left + ending.inked - segments_.at(first).left) * points / points_;
}

} // namespace tavrin::reports
