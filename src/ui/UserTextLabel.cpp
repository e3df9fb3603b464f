/*
 * Lays a text out in a limited number of lines and paints those lines itself. Wrapping and eliding
 * happen only in linesFor; shownLines, heightForWidth and wholeIn go through it, so the lines
 * measured are the lines painted. textWidth turns a label's width into the room for text, and the
 * size hints add the same margins back.
 */
#include "UserTextLabel.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>

namespace tavrin {

namespace {

// The least width the label asks for: a short name's.
constexpr int kLeastChars = 12;

} // namespace

// At least one line: linesFor stops at the line numbered lines_ - 1, which it would never reach
// with 0.
UserTextLabel::UserTextLabel(int lines, QWidget* parent) : QLabel(parent), lines_(std::max(lines, 1))
{
    setTextFormat(Qt::PlainText);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int UserTextLabel::textWidth(int labelWidth) const
{
    const QMargins frame = contentsMargins();
    // indent() is negative when unset and then counts as 0. A label 200 wide with no frame, a
    // margin of 2 and an indent of 4 leaves 200 - 4 - 4 = 192.
    return labelWidth - frame.left() - frame.right() - 2 * margin() - std::max(indent(), 0);
}

int UserTextLabel::heightOf(int lineCount) const
{
    const QMargins frame = contentsMargins();
    // An empty text has no lines but still gets the height of one, so the label does not collapse.
    return std::max(lineCount, 1) * fontMetrics().lineSpacing() + frame.top() + frame.bottom() + 2 * margin();
}

QStringList UserTextLabel::linesFor(int width) const
{
    const QString whole = text();
    if (whole.isEmpty() || width <= 0) return {};
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(whole) <= width) return {whole};
    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The line takes up its text only once its width is set, so textLength can be read only
        // after this.
        line.setLineWidth(width);
        if (lines.size() == lines_ - 1) {
            // The last line the label shows takes the rest, ending in "…" where it does not fit.
            lines.append(metrics.elidedText(whole.mid(line.textStart()).trimmed(), Qt::ElideRight, width));
            break;
        }
        lines.append(whole.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QStringList UserTextLabel::shownLines() const { return linesFor(textWidth(width())); }

QSize UserTextLabel::sizeHint() const
{
    // The whole text on one line, where the window has the room.
    const QMargins frame = contentsMargins();
    const int wide = fontMetrics().horizontalAdvance(text()) + frame.left() + frame.right() + 2 * margin() + std::max(indent(), 0);
    return {std::max(wide, minimumSizeHint().width()), heightOf(1)};
}

void UserTextLabel::setWholeUpTo(int chars)
{
    wholeUpTo_ = chars;
    updateGeometry();
}

bool UserTextLabel::wholeIn(int width) const
{
    const QStringList lines = linesFor(width);
    // An ending "…" counts as a cut only when the text itself does not end in one.
    return !lines.isEmpty() && !(lines.last().endsWith(QChar(0x2026)) && !text().endsWith(QChar(0x2026)));
}

QSize UserTextLabel::minimumSizeHint() const
{
    const QMargins frame = contentsMargins();
    const int chrome = frame.left() + frame.right() + 2 * margin() + std::max(indent(), 0);
    int least = fontMetrics().averageCharWidth() * kLeastChars;
    if (!text().isEmpty() && text().size() <= wholeUpTo_) {
        // The narrowest width whose lines hold the whole text, its words whole where they can be.
        int widestWord = 0;
        for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widestWord = std::max(widestWord, fontMetrics().horizontalAdvance(word));
        // Halves the range down to the least width at which wholeIn holds; high starts where the
        // text fits on one line. From 80 to 200 the first try is 140: if the text is whole there,
        // high becomes 140, otherwise low becomes 141.
        int low = std::max(least, widestWord), high = std::max(low, fontMetrics().horizontalAdvance(text()) + 1);
        while (low < high) {
            const int mid = (low + high) / 2;
            if (wholeIn(mid)) high = mid; else low = mid + 1;
        }
        least = low;
    }
    // One line is only the least height; heightForWidth gives the height that a known width needs.
    return {least + chrome, heightOf(1)};
}

int UserTextLabel::heightForWidth(int width) const { return heightOf(int(linesFor(textWidth(width)).size())); }

void UserTextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    // Takes off the same margins and indent as textWidth, so each line is drawn in the width it
    // was wrapped for.
    QRect line = contentsRect().adjusted(margin() + std::max(indent(), 0), margin(), -margin(), -margin());
    line.setHeight(fontMetrics().lineSpacing());
    const Qt::Alignment across = alignment() & Qt::AlignHorizontal_Mask;
    for (const QString& text : shownLines()) {
        style()->drawItemText(&painter, line, int(across | Qt::AlignVCenter), palette(), isEnabled(), text, foregroundRole());
        line.translate(0, line.height());
    }
}

bool UserTextLabel::event(QEvent* event)
{
    // A tool tip set on the label goes to QLabel unchanged. Otherwise the whole text is shown only
    // when the last line was cut.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QStringList shown = shownLines();
        const bool cut = !shown.isEmpty() && shown.last().endsWith(QChar(0x2026)) && !text().endsWith(QChar(0x2026));
        if (cut) QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this, rect());
        else QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

} // namespace tavrin
