/*
 * Writes laid-out report pages as one HTML document built from tables. exportHtml has the pages
 * sorted into bands, and HtmlWriter goes down them, turning a band into a rule, a single line, a
 * stack of lines or a grid. Positions are in twips: the height reached so far is carried from band
 * to band, and the distance to the next one becomes a table's top margin. Page size and text width
 * are taken from the first page and the margins from the whole list, so the tables share one left
 * edge.
 */
#include "ReportExports.h"
#include "PageFlow.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <algorithm>

namespace tavrin::reports {

namespace {
// There are 20 twips to a point and 15 to a CSS pixel, so 1440 twips come out as 72.00pt here and
// as 96 in px, which also raises negative widths to 0.
QString pt(int twips) { return QString::number(twips / 20.0, 'f', 2) + QLatin1String("pt"); }
QString px(int twips) { return QString::number(std::max(0, qRound(twips / 15.0))); }

// Pages as tables in reading order: each line a row of cells standing where the page has its
// items, bands of several columns a row of cells holding their lines, rules as cell borders.
class HtmlWriter {
public:
    explicit HtmlWriter(const QList<FlowPage>& pages) : pages_(pages), margins_(flowMargins(pages)) {}

    QString document() const
    {
        // The first page sets the sheet size for the whole document; an empty list falls back to
        // 12240 x 15840, which is 8.5 by 11 inches.
        const int width = pages_.isEmpty() ? 12240 : pages_.first().width, height = pages_.isEmpty() ? 15840 : pages_.first().height;
        QString html = QStringLiteral(
                           "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tavrin</title>\n<style>"
                           "@page{size:%1 %2;margin:%3 %4 %5 %6}"
                           "body{margin:0}"
                           ".p{width:%7}"
                           "table{border-collapse:collapse;border-spacing:0;table-layout:fixed}"
                           "td{padding:0;vertical-align:top;white-space:pre-wrap;overflow:hidden}"
                           "</style></head><body>\n")
                           .arg(pt(width), pt(height), pt(margins_.top), pt(margins_.right), pt(margins_.bottom), pt(margins_.left),
                                pt(textRight() - textLeft()));
        for (int p = 0; p < pages_.size(); ++p) {
            // The break stands before every page but the first, so that no blank sheet comes out
            // at the front.
            html += p > 0 ? QStringLiteral("<div class=\"p\" style=\"page-break-before:always\">\n") : QStringLiteral("<div class=\"p\">\n");
            int y = margins_.top;
            for (const FlowBand& band : pages_[p].bands) {
                // With y at 720 a band from 1000 to 1270 gets a gap of 280, or 14pt, and moves y
                // to 1270. A band that begins above y gets no gap, since the tables follow one
                // another and cannot overlap.
                const int gap = std::max(0, band.top - y);
                // Simplest form first: what reaches the last branch has several columns whose
                // lines do not make up a single line, and needs the grid.
                if (band.rule) html += rule(band, gap);
                else if (band.oneLine()) html += line(band.asOneLine(), gap, textLeft(), textRight());
                else if (band.columns.size() == 1) html += columnLines(band.columns.first(), band.top, gap, textLeft(), textRight());
                else html += columns(band, gap);
                // Taking the larger value keeps a band that ends higher up from moving y back,
                // which would make the next gap too large.
                y = std::max(y, band.bottom);
            }
            html += QLatin1String("</div>\n");
        }
        return html + QLatin1String("</body></html>\n");
    }

private:
    int textLeft() const { return margins_.left; }
    int textRight() const { return pages_.isEmpty() ? 0 : pages_.first().width - margins_.right; }

    // The width is given twice, as a pixel attribute and in points in the style; where CSS is
    // applied the style decides.
    static QString cell(int width, const QString& style, const QString& content)
    {
        return QStringLiteral("<td width=\"%1\" valign=\"top\" style=\"width:%2;%3\">%4</td>").arg(px(width), pt(width), style, content);
    }
    static QString table(int width, int gap, const QString& cells)
    {
        return QStringLiteral("<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\" style=\"width:%2;margin-top:%3\"><tr>%4</tr></table>\n")
            .arg(px(width), pt(width), pt(gap), cells);
    }

    // Gives the inside of a cell. A picture is encoded again as PNG and embedded in the document,
    // so no image files go with it; if it cannot be decoded or saved, the result is empty and the
    // cell keeps its place.
    static QString content(const FlowPiece& piece)
    {
        const PageItem& it = *piece.item;
        if (piece.picture) {
            const QImage image = QImage::fromData(it.image);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (image.isNull() || !image.save(&buffer, "PNG")) return {};
            const QRect drawn = pictureRect(it);
            return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\" style=\"width:%4;height:%5\" alt=\"\">")
                .arg(QString::fromLatin1(png.toBase64()), px(drawn.width()), px(drawn.height()), pt(drawn.width()), pt(drawn.height()));
        }
        QString style = QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;")
                            .arg(it.font.family().toHtmlEscaped())
                            .arg(it.font.pointSizeF())
                            .arg(it.fore.name());
        if (it.font.bold()) style += QLatin1String("font-weight:bold;");
        if (it.font.italic()) style += QLatin1String("font-style:italic;");
        if (it.font.underline()) style += QLatin1String("text-decoration:underline;");
        if (!it.wrap) style += QLatin1String("white-space:nowrap;");   // a date, read whole
        // Escaping has to come before the newlines are replaced, or the line break tags would
        // themselves be escaped and show as text.
        const QString text = piece.text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
        // Both values go in through one arg call, which replaces the markers in a single pass; a
        // report text that contains "%1" is therefore left as it is.
        return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
    }

    static QString alignment(HAlign a)
    {
        return a == HAlign::Right ? QStringLiteral("text-align:right;") : a == HAlign::Centre ? QStringLiteral("text-align:center;") : QString();
    }

    // One line: a cell for each piece where it stands, empty cells between.
    QString line(const FlowLine& l, int gap, int left, int right) const
    {
        QString cells;
        int x = left;
        for (int i = 0; i < l.pieces.size(); ++i) {
            const FlowPiece& p = l.pieces[i];
            // A piece cannot start before the end of the one before it, as cells of a row do not
            // overlap. With x at 1000, a piece from 900 to 2000 followed by one at 1800 gets a
            // cell from 1000 to 1800, and the next starts there.
            const int start = std::max(p.left, x);
            // A right-aligned or centred piece, or the last one, may take the room up to the next.
            const int end = i + 1 < l.pieces.size() ? std::max(start, std::min(p.right, l.pieces[i + 1].left)) : std::max(p.right, start);
            if (start > x) cells += cell(start - x, QString(), QString());
            QString style = alignment(p.align);
            // Pictures get no background colour; for text it fills the whole cell, not just the
            // words.
            if (p.item->back.isValid() && !p.picture) style += QLatin1String("background:") + p.item->back.name() + QLatin1Char(';');
            cells += cell(end - start, style, content(p));
            x = end;
        }
        if (right > x) cells += cell(right - x, QString(), QString());
        // When the last piece reaches past the right edge, the table grows to x so that its cells
        // still fit.
        return table(std::max(right, x) - left, gap, cells);
    }

    // The band's gap goes to the first line alone; later lines add the space since the line above.
    // Lines at 1000 to 1240 and 1270 to 1510 in a band from 1000 get margins of the gap and then
    // 30.
    QString columnLines(const FlowColumn& column, int top, int gap, int left, int right) const
    {
        QString out;
        int y = top;
        for (int i = 0; i < column.lines.size(); ++i) {
            const FlowLine& l = column.lines[i];
            out += line(l, (i == 0 ? gap : 0) + std::max(0, l.top - y), left, right);
            y = std::max(y, l.bottom);
        }
        return out;
    }

    // Columns side by side as one table: a grid column between each two edges of the band's
    // pieces, a row for each top a line stands at; a piece spans the grid columns of its width,
    // and a piece of several lines the rows its lines reach.
    QString columns(const FlowBand& band, int gap) const
    {
        QList<FlowLine> lines;
        // The text edges are put in first, so the grid spans the full text width even where no
        // piece touches a margin.
        QList<int> tops, edges{textLeft(), textRight()};
        for (const FlowColumn& c : band.columns)
            for (const FlowLine& l : c.lines) {
                lines << l;
                if (!tops.contains(l.top)) tops << l.top;
                for (const FlowPiece& p : l.pieces) edges << p.left << p.right;
            }
        std::sort(tops.begin(), tops.end());
        std::sort(edges.begin(), edges.end());
        // unique drops only neighbouring duplicates and lower_bound below needs ascending values,
        // so both depend on the sort before.
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        edges.erase(std::remove_if(edges.begin(), edges.end(), [this](int e) { return e < textLeft(); }), edges.end());
        // Turns a position into the index of its grid line. With edges 720, 3000, 5000 and 11520 a
        // piece from 3000 to 5000 runs from 1 to 2 and fills one of three columns; a position left
        // of the text gives 0.
        const auto column = [&edges](int x) { return int(std::lower_bound(edges.begin(), edges.end(), x) - edges.begin()); };
        const int columnCount = int(edges.size()) - 1;
        struct Cell {
            QString content, style;
            int columns = 1, rows = 1;
            bool covered = false, used = false;
        };
        QList<QList<Cell>> grid(tops.size(), QList<Cell>(std::max(columnCount, 1)));
        for (const FlowLine& l : lines) {
            const int row = int(tops.indexOf(l.top));
            for (const FlowPiece& p : l.pieces) {
                const int first = std::min(column(p.left), columnCount - 1);
                // A piece gets at least one grid column, even when its width is zero or it lies
                // wholly left of the text.
                const int last = std::max(first + 1, std::min(column(p.right), columnCount));
                int rows = 1;
                // Counts the rows whose top lies above the line's bottom: with tops at 1000, 1240
                // and 1480, a piece in a line from 1000 to 1450 takes two rows.
                if (p.multiLine())
                    while (row + rows < tops.size() && tops[row + rows] < l.bottom) ++rows;
                Cell& cell = grid[row][first];
                bool free = !cell.covered && !cell.used;
                // The whole block has to be free, not just its first slot, or two spanning cells
                // would claim the same place in the table.
                for (int r = row; r < row + rows && free; ++r)
                    for (int c = first; c < last && free; ++c) free = !grid[r][c].covered && !grid[r][c].used;
                if (!free) {   // overlapping another piece: it follows that piece's text
                    // Searches left from the piece's own column for the nearest filled cell in the
                    // row; the break stops the text from being added to a second one.
                    for (int c = first; c >= 0; --c)
                        if (grid[row][c].used) {
                            grid[row][c].content += QLatin1Char(' ') + content(p);
                            break;
                        }
                    continue;
                }
                for (int r = row; r < row + rows; ++r)
                    for (int c = first; c < last; ++c) grid[r][c].covered = true;
                // Has to follow the marking loop, which also covers this slot: the upper left slot
                // is the one written out, and left covered it would be skipped together with its
                // text.
                cell.covered = false, cell.used = true, cell.columns = last - first, cell.rows = rows;
                cell.content = content(p);
                cell.style = alignment(p.align);
            }
        }
        QString html = QStringLiteral("<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\" style=\"width:%2;margin-top:%3\"><colgroup>")
                           .arg(px(textRight() - textLeft()), pt(textRight() - textLeft()), pt(gap));
        // With the fixed table layout the column widths come from these entries, so they hold even
        // when the first row consists of spanning cells.
        for (int c = 0; c < columnCount; ++c) html += QStringLiteral("<col width=\"%1\" style=\"width:%2\">").arg(px(edges[c + 1] - edges[c]), pt(edges[c + 1] - edges[c]));
        html += QLatin1String("</colgroup>\n");
        for (int r = 0; r < tops.size(); ++r) {
            // A row reaches down to the next top and the last one to the band's bottom: tops 1000
            // and 1240 in a band ending at 1500 give 12pt and 13pt.
            const int height = (r + 1 < tops.size() ? tops[r + 1] : band.bottom) - tops[r];
            html += QStringLiteral("<tr style=\"height:%1\">").arg(pt(height));
            for (int c = 0; c < columnCount; ++c) {
                const Cell& cell = grid[r][c];
                // A covered slot belongs to a cell that spans it; writing a cell here as well
                // would push the rest of the row to the right. Slots without a piece are written
                // empty and keep their width.
                if (cell.covered) continue;
                const int width = edges[std::min(c + cell.columns, columnCount)] - edges[c];
                html += QStringLiteral("<td width=\"%1\" valign=\"top\"%2%3 style=\"width:%4;%5\">%6</td>")
                            .arg(px(width), cell.columns > 1 ? QStringLiteral(" colspan=\"%1\"").arg(cell.columns) : QString(),
                                 cell.rows > 1 ? QStringLiteral(" rowspan=\"%1\"").arg(cell.rows) : QString(), pt(width), cell.style,
                                 cell.content);
            }
            html += QLatin1String("</tr>\n");
        }
        return html + QLatin1String("</table>\n");
    }

    // Draws a line or a filled box as the top border of an empty cell, with another empty cell
    // before it when it starts to the right of the text edge.
    QString rule(const FlowBand& band, int gap) const
    {
        const PageItem& it = *band.rule;
        // QRect::right() is one less than left plus width, so 1 is added to get the true edge.
        const QLine l = it.kind == PageItem::Kind::Line ? it.line : QLine(it.rect.left(), 0, it.rect.right() + 1, 0);
        // A line may be drawn from right to left, hence the smaller and larger of its ends. The
        // start is cut off at the text edge and the width cannot turn negative.
        const int from = std::max(textLeft(), std::min(l.x1(), l.x2())), to = std::max(from, std::max(l.x1(), l.x2()));
        // At least 15 twips, one pixel, so that a hairline does not vanish. A line brings its own
        // thickness, a box uses the height of its band.
        const int width = std::max(15, it.kind == PageItem::Kind::Line ? it.lineWidth : band.bottom - band.top);
        const QColor colour = it.kind == PageItem::Kind::Line ? it.fore : it.back;
        QString cells;
        if (from > textLeft()) cells += cell(from - textLeft(), QString(), QString());
        // The tiny font and line height keep the empty cell from taking up the height of a normal
        // text line.
        cells += cell(to - from, QStringLiteral("border-top:%1 solid %2;font-size:1pt;line-height:1pt").arg(pt(width), colour.name()), QString());
        return table(to - textLeft(), gap, cells);
    }

    // Held by reference, so the list must outlive the writer; in exportHtml it is a local that
    // does.
    const QList<FlowPage>& pages_;
    const FlowMargins margins_;
};
} // namespace

// Each page's bands in reading order, each item in the column the page has it in.
void exportHtml(const QList<ReportPage>& pages, const QString& fileName)
{
    const QList<FlowPage> flow = flowPages(pages);
    QFile f(fileName);
    // The document is complete in memory before the file is opened, so an exception while building
    // it leaves an existing file untouched. Writing fewer bytes than it holds counts as a failure,
    // just as a failed open does.
    const QByteArray bytes = HtmlWriter(flow).document().toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw ReportError(QStringLiteral("Cannot write %1: %2").arg(fileName, f.errorString()));
}

} // namespace tavrin::reports
