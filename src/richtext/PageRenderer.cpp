#include "PageRenderer.h"

#include "OtherPaper.h"
#include "PageChunks.h"
#include "RichDocument.h"
#include "RichTextProperties.h"
#include "Rules.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QTextTable>

namespace tavrin {

namespace {

QAbstractTextDocumentLayout::PaintContext blackContext(const QRectF& clip)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    return context;
}

// Whether blockBoundingRect() starts at the block layout's origin (this Qt) or at the left
// edge of its lines, which an indent moves (older Qt): asked once of an indented paragraph.
bool boundsStartAtOrigin()
{
    static const bool atOrigin = [] {
        QTextDocument probe;
        QTextBlockFormat indented;
        indented.setLeftMargin(100);
        QTextCursor(&probe).setBlockFormat(indented);
        probe.setTextWidth(1000);
        const QTextBlock block = probe.begin();
        const qreal left = probe.documentLayout()->blockBoundingRect(block).left();
        return qAbs(left - block.layout()->position().x()) < 1;
    }();
    return atOrigin;
}

} // namespace

QPointF PageRenderer::blockOrigin(const QTextDocument& doc, const QTextBlock& block)
{
    const QRectF bounds = doc.documentLayout()->blockBoundingRect(block);
    const QRectF lines = block.layout()->boundingRect();
    return bounds.topLeft() - (boundsStartAtOrigin() ? QPointF(0, lines.top()) : lines.topLeft());
}

namespace {

QRectF caretRect(const QTextDocument& doc, int position)
{
    const QTextBlock block = doc.findBlock(position);
    if (!block.isValid() || !block.layout())
        return {};
    const QTextLayout* layout = block.layout();
    const int relative = position - block.position();
    const QTextLine line = layout->lineForTextPosition(relative);
    const QPointF origin = PageRenderer::blockOrigin(doc, block);
    if (!line.isValid())
        return QRectF(origin, QSizeF(0, 240));
    return QRectF(origin.x() + line.cursorToX(relative), origin.y() + line.y(), 0, line.height());
}

void drawCaret(QPainter& painter, const QTextDocument& doc, int position, bool wide)
{
    const QRectF rect = caretRect(doc, position);
    if (rect.isNull() && rect.topLeft().isNull())
        return;
    QPen pen(Qt::black, 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    if (!wide) {
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        return;
    }
    const QTextBlock block = doc.findBlock(position);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    const qreal next = line.isValid() ? line.cursorToX(position - block.position() + 1) : rect.left();
    const qreal width = std::max<qreal>(next - (rect.left() - PageRenderer::blockOrigin(doc, block).x()), 60);
    painter.fillRect(QRectF(rect.left(), rect.top(), width, rect.height()), QColor(0, 0, 0, 0x60));
}

QAbstractTextDocumentLayout::Selection highlight(const QTextCursor& cursor)
{
    QAbstractTextDocumentLayout::Selection selection;
    selection.cursor = cursor;
    selection.format.setBackground(QColor(0x33, 0x99, 0xFF));
    selection.format.setForeground(Qt::white);
    return selection;
}

// A document as Qt lays it out, but for the frame Qt draws round every cell apart, kept off
// a cell's bare sides, where the table's background shows instead.
void drawText(QPainter& painter, const QTextDocument& doc, const QAbstractTextDocumentLayout::PaintContext& context)
{
    const QList<Rules::BareFrame> bare = Rules::bareCellFrames(doc, context.clip, painter.transform().m22());
    if (bare.isEmpty()) {
        doc.documentLayout()->draw(&painter, context);
        return;
    }
    QPainterPath kept;
    kept.addRect(context.clip);
    for (const Rules::BareFrame& frame : bare) {
        QPainterPath strip;
        strip.addRect(frame.strip);
        kept = kept.subtracted(strip);
    }
    painter.save();
    painter.setClipPath(kept, Qt::IntersectClip);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
    for (const Rules::BareFrame& frame : bare)
        if (frame.under.style() != Qt::NoBrush)
            painter.fillRect(frame.strip, frame.under);
}

// Qt draws a picture in front of the text where its frame comes, and the text after it over
// it: each such picture reaching into `clip` is drawn again, over the text.
void drawPicturesInFront(QPainter& painter, const QTextDocument& doc, const QRectF& clip)
{
    QTextObjectInterface* pictures = doc.documentLayout()->handlerForObject(QTextFormat::ImageObject);
    if (!pictures)
        return;
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        if (frame->frameFormat().property(RichTextProperty::PictureOverText).toInt() != 1)
            continue;
        const QTextBlock block = frame->firstCursorPosition().block();
        const QPointF origin = PageRenderer::blockOrigin(doc, block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const int at = fragment.position() - block.position();
            const QTextLine line = block.layout()->lineForTextPosition(at);
            if (!line.isValid())
                continue;
            const QSizeF size = pictures->intrinsicSize(const_cast<QTextDocument*>(&doc), fragment.position(),
                                                        fragment.charFormat());
            // Standing on the line's baseline, as Qt lays a picture out.
            const QRectF box(origin + QPointF(line.cursorToX(at), line.y() + line.ascent() - size.height()), size);
            if (box.intersects(clip))
                pictures->drawObject(&painter, box, const_cast<QTextDocument*>(&doc), fragment.position(),
                                     fragment.charFormat());
        }
    }
}

// A header or footer at its place on the page, with the caret and selection when it is edited.
void drawPart(QPainter& painter, QTextDocument* part, const QPointF& at, const RenderOptions& options, int partNumber)
{
    if (!part)
        return;
    const bool edited = options.cursorPart == partNumber;
    if (part->isEmpty() && !edited)
        return;
    painter.save();
    painter.translate(at);
    auto context = blackContext(QRectF(QPointF(0, 0), part->size()));
    if (edited && options.selection.hasSelection() && options.selection.document() == part)
        context.selections.append(highlight(options.selection));
    Rules::shadeParagraphs(painter, *part, context.clip);
    drawText(painter, *part, context);
    Rules::drawParagraphs(painter, *part, context.clip);
    drawPicturesInFront(painter, *part, context.clip);
    if (edited && options.cursorPosition >= 0)
        drawCaret(painter, *part, options.cursorPosition, options.wideCaret);
    painter.restore();
}

void outline(QPainter& painter, const QRectF& rect)
{
    if (rect.isEmpty())
        return;
    QPen pen(QColor(0x40, 0x40, 0xC0), 0, Qt::DashLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(-30, -30, 30, 30));
}

// The tables, nested ones too, that reach into `page` (twips). Frames in the flow follow each
// other down the pages: the walk ends at the first that starts below the page, and the tables
// in a frame are looked at only where it reaches the page.
void addTablesReaching(const QTextDocument& doc, QTextFrame* frame, const QRectF& page, QList<QTextTable*>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        const QRectF laidOut = doc.documentLayout()->frameBoundingRect(child);
        if (!laidOut.intersects(page)) {
            if (laidOut.top() > page.bottom() && child->frameFormat().position() == QTextFrameFormat::InFlow)
                break;
            continue;
        }
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables.append(table);
        addTablesReaching(doc, child, page, tables);
    }
}

// The edges of each cell of a table, merged cells as one box.
void drawCellEdges(QPainter& painter, const QTextDocument& doc, const QTextTable& table)
{
    for (const PageRenderer::CellBox& cell : PageRenderer::cellBoxes(doc, table))
        painter.drawRect(cell.box);
}

// The frame round each cell of a table of cells apart, down its middle, but along the sides
// that show no rule.
void drawApartFrames(QPainter& painter, const QTextDocument& doc, const QTextTable& table)
{
    const qreal half = RichDocument::twips(table.format().border()) / 2.0;
    for (const PageRenderer::CellBox& cell : PageRenderer::apartCellBoxes(doc, table)) {
        const QRectF b = cell.box.adjusted(-half, -half, half, half);
        const QLineF edges[] = {{b.topLeft(), b.topRight()}, {b.topLeft(), b.bottomLeft()},
                                {b.bottomLeft(), b.bottomRight()}, {b.topRight(), b.bottomRight()}};
        for (int side = 0; side < 4; ++side)
            if (!Rules::bareCellSide(cell.cell.format(), side))
                painter.drawLine(edges[side]);
    }
}

using Rules::kCellSideWidth, Rules::kCellSideStyle, Rules::kCellSideBrush;

// A cell's side (top, left, bottom, right): the width Qt lays it out with, in twips (a style
// without a width is drawn 3 pixels wide, as browsers do), and its style.
qreal sideTwips(const QTextFormat& format, int side)
{
    if (format.hasProperty(kCellSideWidth[side]))
        return format.doubleProperty(kCellSideWidth[side]) * 15;
    return format.hasProperty(kCellSideStyle[side]) ? 45 : 0;
}

// One side of a cell's own rule as its format gives it.
Rule cellSide(const QTextFormat& format, int side)
{
    const QBrush brush = format.brushProperty(kCellSideBrush[side]);
    return {sideTwips(format, side), QTextFrameFormat::BorderStyle(format.intProperty(kCellSideStyle[side])),
            brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color()};
}

// The rule Qt draws along a collapsed cell's side (top, left, bottom, right): of its own side
// and the one facing it, the wider, and of two as wide the stronger style (double, solid,
// dashed, dotted), as CSS resolves them.
Rule collapsedSide(const QTextTable& table, const QTextTableCell& cell, int side)
{
    const int row = side == 0 ? cell.row() - 1 : side == 2 ? cell.row() + cell.rowSpan() : cell.row();
    const int column = side == 1 ? cell.column() - 1 : side == 3 ? cell.column() + cell.columnSpan() : cell.column();
    Rule rule = cellSide(cell.format(), side);
    if (!rule.drawn())
        rule.width = 0;
    const QTextTableCell beside = table.cellAt(row, column);
    if (!beside.isValid())
        return rule;
    const Rule facing = cellSide(beside.format(), (side + 2) % 4);
    if (facing.drawn() && (facing.width > rule.width || (facing.width == rule.width && facing.style > rule.style)))
        return facing;
    return rule;
}

// A double rule of a collapsed table where Qt lays it: a cell's text stands its padding and the
// rule above it (or before it) in from the rule's far edge; the last row's and column's rules
// lie past their boxes. Each rule is drawn once, by the cell below it or after it.
void drawCellDoubles(QPainter& painter, const QTextDocument& doc, const QTextTable& table,
                     const PageRenderer::CellBox& cell)
{
    const QTextTableCell& c = cell.cell;
    const QTextFormat f = c.format();
    const QTextTableFormat tf = table.format();
    auto padding = [&](QTextFormat::Property side) {
        return RichDocument::twips(f.hasProperty(side) ? f.doubleProperty(side) : tf.cellPadding());
    };
    const QPointF origin = PageRenderer::blockOrigin(doc, c.firstCursorPosition().block());
    const qreal left = origin.x() - padding(QTextFormat::TableCellLeftPadding);
    const qreal top = origin.y() - padding(QTextFormat::TableCellTopPadding);
    Rule rules[4];
    for (int side = 0; side < 4; ++side)
        rules[side] = collapsedSide(table, c, side);
    const qreal x0 = left - rules[1].width, y0 = top - rules[0].width;
    const qreal x1 = cell.box.right() + rules[3].width, y1 = cell.box.bottom() + rules[2].width;
    const bool lastRow = c.row() + c.rowSpan() >= table.rows(), lastColumn = c.column() + c.columnSpan() >= table.columns();
    const QLineF lines[] = {{x0, top - rules[0].width / 2, x1, top - rules[0].width / 2},
                            {left - rules[1].width / 2, y0, left - rules[1].width / 2, y1},
                            {x0, cell.box.bottom() + rules[2].width / 2, x1, cell.box.bottom() + rules[2].width / 2},
                            {cell.box.right() + rules[3].width / 2, y0, cell.box.right() + rules[3].width / 2, y1}};
    for (int side = 0; side < 4; ++side) {
        const bool drawnHere = side < 2 || (side == 2 && lastRow) || (side == 3 && lastColumn);
        if (drawnHere && rules[side].style == QTextFrameFormat::BorderStyle_Double)
            Rules::draw(painter, lines[side], rules[side]);
    }
}

// A collapsed table's cells keep their own rules: those under two device pixels are drawn
// again over Qt's at their width and style, as a table's thin rule is (down the box's edge,
// within a pixel of Qt's), and a double one always, over Qt's, which runs its two lines into
// one on the way to the device's pixels.
void drawCellSides(QPainter& painter, const QTextDocument& doc, const QTextTable& table, qreal pixelsPerTwip)
{
    if (pixelsPerTwip <= 0)
        return;
    for (const PageRenderer::CellBox& cell : PageRenderer::cellBoxes(doc, table)) {
        const QRectF& b = cell.box;
        const QLineF edges[] = {{b.topLeft(), b.topRight()}, {b.topLeft(), b.bottomLeft()},
                                {b.bottomLeft(), b.bottomRight()}, {b.topRight(), b.bottomRight()}};
        const QTextFormat f = cell.cell.format();
        for (int side = 0; side < 4; ++side) {
            Rule rule = cellSide(f, side);
            rule.width = f.doubleProperty(kCellSideWidth[side]) * 15;
            if (rule.style != QTextFrameFormat::BorderStyle_Double && rule.width * pixelsPerTwip < 2)
                Rules::draw(painter, edges[side], rule);
        }
        drawCellDoubles(painter, doc, table, cell);
    }
}

// Only the tables on the page painted: a keystroke repaints a page or two of a long document.
// Tables without borders get dashed grid lines when asked for. Qt draws a border thinner than
// its pixel (15 twips), such as Word's usual 10-twip rules, so thin that a screen can lose it,
// and a rule under two pixels of the device (15 to 30 twips at 30 or 50 %) covers a pixel
// or none as it happens to fall: such rules are drawn again at their width, and never
// thinner than a pixel of the device.
void drawTableEdges(QPainter& painter, const QTextDocument& doc, const QRectF& page, bool gridLines)
{
    QList<QTextTable*> tables;
    addTablesReaching(doc, doc.rootFrame(), page, tables);
    const qreal pixelsPerTwip = painter.transform().m22();
    for (QTextTable* table : tables) {
        const QTextTableFormat format = table->format();
        if (format.borderCollapse())
            drawCellSides(painter, doc, *table, pixelsPerTwip);
        const bool bordered = format.borderStyle() != QTextFrameFormat::BorderStyle_None && format.border() > 0;
        const bool thin = bordered && (format.border() < 1 || format.border() * 15 * pixelsPerTwip < 2);
        if ((bordered && !thin) || (!bordered && !gridLines))
            continue;
        QColor colour = format.borderBrush().style() == Qt::NoBrush ? QColor(Qt::black) : format.borderBrush().color();
        QPen pen(QColor(0x90, 0x90, 0x90), 0, Qt::DashLine);
        pen.setCosmetic(true);
        if (thin && pixelsPerTwip > 0)
            pen = QPen(colour, std::max(format.border() * 15, 1 / pixelsPerTwip), Qt::SolidLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (thin && Rules::cellsApart(format) && Rules::hasBareCellSide(*table))
            drawApartFrames(painter, doc, *table);
        else
            drawCellEdges(painter, doc, *table);
    }
}

// How far a paragraph's lines start in from the text area of what holds it.
qreal indentOf(const QTextDocument& doc, const QTextBlock& block)
{
    return block.blockFormat().leftMargin() + block.blockFormat().indent() * doc.indentWidth();
}

// Where a cell's lines end, past their right indents. Qt places a paragraph that follows a
// table in the cell after that table's right edge, though it draws it below: such a one is
// measured from where the cell's first paragraph starts.
qreal linesRight(const QTextDocument& doc, const QTextTableCell& cell, const QTextTable& table)
{
    qreal right = -1e12;
    const int end = cell.lastCursorPosition().position();
    const QTextBlock first = cell.firstCursorPosition().block();
    const qreal textLeft = PageRenderer::blockOrigin(doc, first).x() - indentOf(doc, first);
    for (QTextBlock block = first; block.isValid() && block.position() <= end; block = block.next()) {
        if (!block.layout() || QTextCursor(block).currentTable() != &table)
            continue;   // a table in the cell
        const bool afterTable = block != first && QTextCursor(block.previous()).currentTable() != &table;
        const qreal x = (afterTable ? textLeft + indentOf(doc, block) : PageRenderer::blockOrigin(doc, block).x()) +
                        block.blockFormat().rightMargin();
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            right = std::max(right, x + block.layout()->lineAt(i).x() + block.layout()->lineAt(i).width());
    }
    return right;
}

// Each cell's box from where its column and row start (one more of each: where the table's
// last ends), ending `gap` short of where the next begins. A column or row wholly taken by
// spans starts where the next does.
void placeBoxes(QList<PageRenderer::CellBox>& cells, QList<qreal>& lefts, QList<qreal>& tops, qreal gap)
{
    for (qsizetype c = lefts.size() - 2; c >= 0; --c)
        lefts[c] = std::min(lefts[c], lefts[c + 1]);
    for (qsizetype r = tops.size() - 2; r >= 0; --r)
        tops[r] = std::min(tops[r], tops[r + 1]);
    const int columns = int(lefts.size()) - 1, rows = int(tops.size()) - 1;
    for (PageRenderer::CellBox& cell : cells) {
        const int row = cell.cell.row(), column = cell.cell.column();
        cell.box = QRectF(QPointF(lefts[column], tops[row]),
                          QPointF(lefts[std::min(columns, column + cell.cell.columnSpan())] - gap,
                                  tops[std::min(rows, row + cell.cell.rowSpan())] - gap));
    }
}

} // namespace

// Qt keeps where its cells are to itself: a cell's text area starts where its first
// paragraph's layout does (whatever the paragraph's indents), and a column's cells end where
// the next column's begin; the last column's end where their lines do. A row's top is that
// of its tallest cell, which no vertical alignment moves down; the last row ends below its
// tallest cell's lines, the space after its last paragraph not counted, as Qt draws it.
QList<PageRenderer::CellBox> PageRenderer::cellBoxes(const QTextDocument& doc, const QTextTable& table)
{
    const QTextTableFormat format = table.format();
    const int border = format.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : RichDocument::twips(format.border());
    // A cell's own padding (HTML's) stands before the table's.
    auto padding = [&](const QTextTableCell& cell, QTextFormat::Property side) {
        const QTextFormat own = cell.format();
        return RichDocument::twips(own.hasProperty(side) ? own.doubleProperty(side) : format.cellPadding()) + border / 2.0;
    };
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    QList<CellBox> cells;
    QList<qreal> lefts(table.columns() + 1, 1e12), tops(table.rows() + 1, 1e12);
    qreal bottom = -1e12;
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            const QTextBlock first = cell.firstCursorPosition().block();
            const QPointF origin = blockOrigin(doc, first);
            lefts[c] = std::min(lefts[c], origin.x() - padding(cell, QTextFormat::TableCellLeftPadding));
            tops[r] = std::min(tops[r], origin.y() - padding(cell, QTextFormat::TableCellTopPadding));   // Qt gives a cell's first paragraph no top margin, nor its last a bottom one
            if (c + cell.columnSpan() >= table.columns())
                lefts[table.columns()] = std::min(lefts[table.columns()], linesRight(doc, cell, table) + padding(cell, QTextFormat::TableCellRightPadding));
            if (r + cell.rowSpan() >= table.rows()) {
                const QTextBlock last = cell.lastCursorPosition().block();
                bottom = std::max(bottom, layout->blockBoundingRect(last).bottom() +
                                              padding(cell, QTextFormat::TableCellBottomPadding));
            }
            cells.append({cell, {}});
        }
    tops[table.rows()] = bottom;
    placeBoxes(cells, lefts, tops, 0);
    return cells;
}

qreal PageRenderer::apartCellInset(const QTextTable& table, const QTextFormat& cell, int side)
{
    static constexpr QTextFormat::Property kPadding[] = {QTextFormat::TableCellTopPadding, QTextFormat::TableCellLeftPadding,
                                                         QTextFormat::TableCellBottomPadding, QTextFormat::TableCellRightPadding};
    const qreal padding = cell.hasProperty(kPadding[side]) ? cell.doubleProperty(kPadding[side]) : table.format().cellPadding();
    // Qt lays a side with a style and no width out as wide as browsers draw it.
    const qreal rule = !cell.hasProperty(kCellSideStyle[side])  ? 0
                       : cell.hasProperty(kCellSideWidth[side]) ? cell.doubleProperty(kCellSideWidth[side])
                                                                : Rules::kUnsizedCellSidePixels;
    return RichDocument::twips(padding) + RichDocument::twips(rule);
}

// Qt keeps where its cells are to itself: a cell apart's box lies its padding and its own rule
// out from its first paragraph's layout; its frame, the room between cells and the next
// cell's frame lie beyond that. The last column and row end as far in from the table's edges
// as the first start. A row the table breaks after is taken to end where the next row begins.
QList<PageRenderer::CellBox> PageRenderer::apartCellBoxes(const QTextDocument& doc, const QTextTable& table)
{
    const QTextTableFormat format = table.format();
    const qreal between = 2 * RichDocument::twips(format.border()) + RichDocument::twips(format.cellSpacing());
    QList<CellBox> cells;
    QList<qreal> lefts(table.columns() + 1, 1e12), tops(table.rows() + 1, 1e12);
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            const QPointF origin = blockOrigin(doc, cell.firstCursorPosition().block());
            lefts[c] = std::min(lefts[c], origin.x() - apartCellInset(table, cell.format(), 1));
            tops[r] = std::min(tops[r], origin.y() - apartCellInset(table, cell.format(), 0));
            cells.append({cell, {}});
        }
    const QRectF bounds = doc.documentLayout()->frameBoundingRect(const_cast<QTextTable*>(&table));
    lefts[table.columns()] = lefts[0] + bounds.width() - RichDocument::twips(format.leftMargin() + format.rightMargin()) - between;
    tops[table.rows()] = tops[0] + bounds.height() - RichDocument::twips(format.topMargin() + format.bottomMargin()) - between;
    placeBoxes(cells, lefts, tops, between);
    return cells;
}

int PageRenderer::pageCount(const QTextDocument& doc)
{
    if (const PageChunks* chunks = PageChunks::of(doc))
        return chunks->pageCount();
    return std::max(1, doc.pageCount());
}

qreal PageRenderer::scaleFor(const QPainter& painter, qreal zoomPercent)
{
    const QPaintDevice* device = painter.device();
    const qreal dpi = device ? device->logicalDpiX() : 96;
    return zoomPercent / 100.0 * dpi / 1440.0;
}

void PageRenderer::renderPage(QPainter& painter, const QTextDocument& doc, int pageIndex, qreal zoomPercent,
                              const RenderOptions& options)
{
    if (pageIndex < 0 || pageIndex >= pageCount(doc) || zoomPercent <= 0)
        return;
    const QSizeF page = doc.pageSize();
    if (page.width() <= 0 || page.height() <= 0)
        return;   // not a paged document
    const PageSetup setup = RichDocument::pageSetup(doc);
    painter.save();
    const qreal scale = scaleFor(painter, zoomPercent);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), page), Qt::IntersectClip);
    for (int part : {1, 2}) {
        const QRectF area = partRect(doc, part);
        drawPart(painter, part == 1 ? RichDocument::header(doc) : RichDocument::footer(doc), area.topLeft(), options,
                 part);
        if (options.outlineParts)
            outline(painter, area);
    }

    // A long document is drawn from the chunk that holds the page; the caret is mapped into
    // it, a selection is not drawn.
    const QTextDocument* body = &doc;
    int caret = options.cursorPart == 0 ? options.cursorPosition : -1;
    const PageChunks* chunks = PageChunks::of(doc);
    if (chunks) {
        const PageChunks::Place place = chunks->page(pageIndex);
        if (!place.chunk) {
            painter.restore();
            return;
        }
        body = place.chunk;
        pageIndex = place.index;
        const PageChunks::Place caretPlace = chunks->position(caret);
        caret = caret >= 0 && caretPlace.chunk == body ? caretPlace.index : -1;
    }
    painter.translate(0, -pageIndex * page.height());
    const QRectF clip(0, pageIndex * page.height(), page.width(), page.height());
    auto context = blackContext(clip);
    if (!chunks && options.cursorPart == 0 && options.selection.hasSelection())
        context.selections.append(highlight(options.selection));
    Rules::shadeParagraphs(painter, *body, clip);
    drawText(painter, *body, context);
    Rules::drawParagraphs(painter, *body, clip);
    drawTableEdges(painter, *body, clip, options.gridLines);
    drawPicturesInFront(painter, *body, clip);
    if (caret >= 0) {
        const QRectF rect = caretRect(*body, caret);
        if (rect.intersects(clip) || clip.contains(rect.topLeft()))
            drawCaret(painter, *body, caret, options.wideCaret);
    }
    painter.restore();
}

void PageRenderer::renderInBox(QPainter& painter, const QTextDocument& doc, const QRectF& box)
{
    if (box.width() <= 0 || box.height() <= 0)
        return;
    auto copy = RichDocument::clone(doc);
    QTextFrameFormat root = copy->rootFrame()->frameFormat();
    root.setMargin(0);
    copy->rootFrame()->setFrameFormat(root);
    copy->setPageSize(QSizeF(box.width(), -1));
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.translate(box.topLeft());
    const QRectF area(QPointF(0, 0), box.size());
    Rules::shadeParagraphs(painter, *copy, area);
    drawText(painter, *copy, blackContext(area));
    Rules::drawParagraphs(painter, *copy, area);
    drawPicturesInFront(painter, *copy, area);
    painter.restore();
}

bool PageRenderer::writePdf(const QTextDocument& doc, const QString& path, int fromPage, int toPage)
{
    if (doc.pageSize().width() <= 0 || doc.pageSize().height() <= 0)
        return false;
    const int count = pageCount(doc);
    const int first = fromPage > 0 ? std::min(fromPage, count) : 1;
    const int last = toPage > 0 ? std::clamp(toPage, first, count) : count;
    QList<int> pages;
    for (int page = first; page <= last; ++page)
        pages.append(page);
    return writePdfPages(doc, pages, path);
}

bool PageRenderer::writePdfPages(const QTextDocument& doc, const QList<int>& pages, const QString& path,
                                 QSize cutToPaper)
{
    if (doc.pageSize().width() <= 0 || doc.pageSize().height() <= 0)
        return false;
    QPdfWriter writer(path);
    writer.setResolution(1200);
    // A page is drawn from the sheet's top-left corner at its own size whatever the sheet.
    const QSizeF sheet = cutToPaper.isEmpty() ? doc.pageSize() : OtherPaper::sheetFor(cutToPaper, doc.pageSize());
    writer.setPageSize(QPageSize(sheet / 20.0, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        renderPage(painter, doc, pages[i] - 1, 100);
    }
    return painter.end();
}

QRectF PageRenderer::partRect(const QTextDocument& doc, int part)
{
    QTextDocument* text = part == 1 ? RichDocument::header(doc) : part == 2 ? RichDocument::footer(doc) : nullptr;
    if (!text)
        return {};
    const PageSetup setup = RichDocument::pageSetup(doc);
    const QSizeF size(text->textWidth(), std::max<qreal>(text->size().height(), 240));
    const qreal top = part == 1 ? RichDocument::partDistance(doc, true)
                                : doc.pageSize().height() - RichDocument::partDistance(doc, false) - size.height();
    return QRectF(QPointF(setup.left, top), size);
}

int PageRenderer::pageOfPosition(const QTextDocument& doc, int position)
{
    if (const PageChunks* chunks = PageChunks::of(doc)) {
        const PageChunks::Place place = chunks->position(position);
        if (!place.chunk)
            return 0;
        return chunks->firstPageOf(place.chunk) + pageOfPosition(*place.chunk, place.index);
    }
    const qreal pageHeight = doc.pageSize().height();
    const QRectF caret = caretRect(doc, std::clamp(position, 0, std::max(0, doc.characterCount() - 1)));
    if (pageHeight <= 0)
        return 0;
    return std::clamp(int(caret.top() / pageHeight), 0, pageCount(doc) - 1);
}

} // namespace tavrin
