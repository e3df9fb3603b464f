#include "ReportExports.h"
#include "PageFlow.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace tavrin::reports {

namespace {
// A text printed on one line (a date) keeps its blanks and hyphens unbreakable.
QByteArray rtfEscaped(const QString& text, bool oneLine = false)
{
    QByteArray out;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (oneLine && u == ' ') out += "\\~";
        else if (oneLine && u == '-') out += "\\_";
        else if (u == '\\' || u == '{' || u == '}') out += '\\', out += char(u);
        else if (u == '\n') out += "\\line ";
        else if (u == '\r') continue;
        else if (u == '\t') out += "\\tab ";
        else if (u < 0x80) out += char(u);
        else out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return out;
}

QByteArray num(int v) { return QByteArray::number(v); }

// Pages as paragraphs in reading order: a line's pieces on tab stops where the page has them,
// bands of several columns as table rows, rules as paragraph borders, pictures in their places.
class RtfWriter {
public:
    explicit RtfWriter(const QList<FlowPage>& pages) : pages_(pages), margins_(flowMargins(pages)) {}

    QByteArray document()
    {
        QByteArray body;
        for (int p = 0; p < pages_.size(); ++p) {
            QByteArray page;
            int y = margins_.top;
            for (const FlowBand& band : pages_[p].bands) {
                const int gap = std::max(0, band.top - y);
                if (band.rule) page += rule(band, gap);
                else if (band.oneLine()) page += line(band.asOneLine(), gap, textLeft(), textRight(), false);
                else if (band.columns.size() == 1) page += columnLines(band.columns.first(), band.top, gap, textLeft(), textRight(), false);
                else page += tableRow(band, gap);
                y = std::max(y, band.bottom);
            }
            // A page break before a page's first paragraph: a break of its own would take a
            // line at the foot of the page before, where the footer already stands.
            if (const qsizetype first = page.indexOf("\\pard\\plain"); p > 0 && first >= 0) page.insert(first + 11, "\\pagebb");
            body += page;
        }
        // Nor does the last paragraph leave an empty one after it; after a table, which cannot
        // end a document, a word processor adds one, the smallest it can be.
        if (body.endsWith("\\par\n")) body.chop(5);
        else if (body.endsWith("\\row\n")) body += "\\pard\\plain\\sb0\\sa0\\sl-20\\slmult0\\fs2 ";
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
        for (int i = 0; i < fonts_.size(); ++i) rtf += "{\\f" + num(i) + "\\fnil " + rtfEscaped(fonts_[i]) + ";}";
        if (fonts_.isEmpty()) rtf += "{\\f0\\fswiss Arial;}";
        rtf += "}\n{\\colortbl;";
        for (const QColor& c : colours_) rtf += "\\red" + num(c.red()) + "\\green" + num(c.green()) + "\\blue" + num(c.blue()) + ';';
        rtf += "}\n";
        if (!pages_.isEmpty())
            rtf += "\\paperw" + num(pages_.first().width) + "\\paperh" + num(pages_.first().height) + "\\margl" + num(margins_.left)
                   + "\\margr" + num(margins_.right) + "\\margt" + num(margins_.top) + "\\margb" + num(std::max(0, margins_.bottom - 200)) + '\n';
        return rtf + body + "}\n";
    }

private:
    int textLeft() const { return margins_.left; }
    int textRight() const { return pages_.isEmpty() ? 0 : pages_.first().width - margins_.right; }

    int fontIndex(const QString& family)
    {
        const QString name = family.isEmpty() ? QStringLiteral("Arial") : family;
        if (!fonts_.contains(name)) fonts_ << name;
        return int(fonts_.indexOf(name));
    }
    int colourIndex(const QColor& c)
    {
        if (!c.isValid()) return 0;
        const QColor rgb = c.toRgb();
        if (!colours_.contains(rgb)) colours_ << rgb;
        return int(colours_.indexOf(rgb)) + 1;
    }

    QByteArray run(const FlowPiece& piece)
    {
        if (piece.picture) return picture(piece);
        const PageItem& it = *piece.item;
        QByteArray out = "{\\f" + num(fontIndex(it.font.family())) + "\\fs" + num(qRound(it.font.pointSizeF() * 2));
        if (it.font.bold()) out += "\\b";
        if (it.font.italic()) out += "\\i";
        if (it.font.underline()) out += "\\ul";
        if (const int c = colourIndex(it.fore)) out += "\\cf" + num(c);
        return out + ' ' + rtfEscaped(piece.text, !it.wrap) + '}';
    }

    QByteArray picture(const FlowPiece& piece)
    {
        const QImage image = QImage::fromData(piece.item->image);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (image.isNull() || !image.save(&buffer, "PNG")) return {};
        const QRect drawn = pictureRect(*piece.item);
        return "{\\pict\\pngblip\\picw" + num(image.width()) + "\\pich" + num(image.height()) + "\\picwgoal" + num(drawn.width())
               + "\\pichgoal" + num(drawn.height()) + '\n' + png.toHex() + '}';
    }

    // The height a line of the line's largest text takes in a word processor.
    static int textHeight(const FlowLine& l)
    {
        double points = 0;
        for (const FlowPiece& p : l.pieces)
            if (!p.picture) points = std::max(points, p.item->font.pointSizeF());
        return int(std::ceil(points * 20 * 1.15));
    }

    // One paragraph: a single piece aligned between indents (it may hold several lines), or
    // pieces on tab stops, right-aligned ones on right stops, centred ones on centre stops.
    QByteArray line(const FlowLine& l, int gap, int left, int right, bool inTable)
    {
        QByteArray out = "\\pard\\plain";
        if (inTable) out += "\\intbl";
        // Lines at their text's own height, exactly, the rest of the line's room after them: the
        // text stands at the top of its room as in the preview, and nothing below moves down.
        const bool pictures = std::any_of(l.pieces.begin(), l.pieces.end(), [](const FlowPiece& p) { return p.picture; });
        const int lineHeight = textHeight(l);
        out += "\\sb" + num(gap) + "\\sa" + num(pictures || l.multiLine() ? 0 : std::max(0, l.bottom - l.top - lineHeight));
        if (!pictures) out += "\\sl-" + num(lineHeight) + "\\slmult0";
        if (l.pieces.size() == 1) {
            const FlowPiece& p = l.pieces.first();
            if (p.align == HAlign::Right) {
                out += "\\qr\\ri" + num(std::max(0, right - p.right));
            } else if (p.align == HAlign::Centre) {
                const int centre = (p.left + p.right) / 2, half = std::max(0, std::min(centre - left, right - centre));
                out += "\\qc\\li" + num(centre - half - left) + "\\ri" + num(right - centre - half);
            } else {
                out += "\\ql\\li" + num(std::max(0, p.left - left));
            }
            return out + ' ' + run(p) + "\\par\n";
        }
        QByteArray stops, text;
        int last = 0;   // the last stop set, from the paragraph's left
        for (const FlowPiece& p : l.pieces) {
            int stop = p.left - left;
            QByteArray kind;
            if (p.align == HAlign::Right) stop = p.right - left, kind = "\\tqr";
            else if (p.align == HAlign::Centre) stop = (p.left + p.right) / 2 - left, kind = "\\tqc";
            if (stop > last) {
                stops += kind + "\\tx" + num(stop);
                text += "\\tab";
                last = stop;
            } else if (!text.isEmpty()) {
                text += ' ';   // no room for a stop of its own: it follows the piece before it
            }
            text += run(p);
        }
        return out + stops + ' ' + text + "\\par\n";
    }

    QByteArray columnLines(const FlowColumn& column, int top, int gap, int left, int right, bool inTable)
    {
        QByteArray out;
        int y = top;
        for (int i = 0; i < column.lines.size(); ++i) {
            const FlowLine& l = column.lines[i];
            out += line(l, (i == 0 ? gap : 0) + std::max(0, l.top - y), left, right, inTable);
            y = std::max(y, l.bottom);
        }
        return out;
    }

    // Columns side by side: one table row, a cell from each column's left to the next's.
    QByteArray tableRow(const FlowBand& band, int gap)
    {
        QByteArray out;
        if (gap > 0) out += "\\pard\\plain\\sb0\\sa0\\sl-" + num(gap) + "\\slmult0{\\fs2 }\\par\n";
        QByteArray row = "\\trowd\\trgaph0\\trleft" + num(band.columns.first().left - textLeft()) + "\\trrh-" + num(band.bottom - band.top);
        QList<int> rights;
        for (int i = 0; i < band.columns.size(); ++i) {
            const int right = i + 1 < band.columns.size() ? band.columns[i + 1].left : std::max(band.columns[i].right, textRight());
            rights << right;
            row += "\\clpadl0\\clpadfl3\\clpadr0\\clpadfr3\\clvertalt\\cellx" + num(right - textLeft());
        }
        out += row + '\n';
        for (int i = 0; i < band.columns.size(); ++i) {
            out += columnLines(band.columns[i], band.top, 0, band.columns[i].left, rights[i], true);
            out.chop(5);   // the last paragraph ends the cell rather than "\par\n"
            out += "\\cell\n";
        }
        return out + row + "\\row\n";
    }

    // A line drawn across: the bottom border of an all but empty paragraph standing where it is.
    QByteArray rule(const FlowBand& band, int gap)
    {
        const PageItem& it = *band.rule;
        const QLine l = it.kind == PageItem::Kind::Line ? it.line : QLine(it.rect.left(), 0, it.rect.right() + 1, 0);
        const int width = std::max(1, it.kind == PageItem::Kind::Line ? it.lineWidth : band.bottom - band.top);
        const QColor colour = it.kind == PageItem::Kind::Line ? it.fore : it.back;
        // The border's width counts in the paragraph's height.
        QByteArray out = "\\pard\\plain\\sb" + num(std::max(0, gap - 20 - std::min(width, 75))) + "\\sa0\\sl-20\\slmult0\\li"
                         + num(std::max(0, std::min(l.x1(), l.x2()) - textLeft())) + "\\ri"
                         + num(std::max(0, textRight() - std::max(l.x1(), l.x2()))) + "\\brdrb\\brdrs\\brdrw" + num(std::min(width, 75))
                         + "\\brsp0";
        if (const int c = colourIndex(colour)) out += "\\brdrcf" + num(c);
        return out + "{\\fs2 }\\par\n";
    }

    const QList<FlowPage>& pages_;
    const FlowMargins margins_;
    QStringList fonts_;
    QList<QColor> colours_;
};
} // namespace

// Each page's bands in reading order, each item where the page has it.
void exportRtf(const QList<ReportPage>& pages, const QString& fileName)
{
    const QList<FlowPage> flow = flowPages(pages);
    const QByteArray rtf = RtfWriter(flow).document();
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(rtf) != rtf.size())
        throw ReportError(QStringLiteral("Cannot write %1: %2").arg(fileName, f.errorString()));
}

} // namespace tavrin::reports
