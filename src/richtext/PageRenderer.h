#pragma once
#include <QRectF>
#include <QSize>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

class QPainter;

namespace tavrin {

struct RenderOptions {
    bool gridLines = false;            // dashed cell edges for tables without borders (screen only)
    int cursorPosition = -1;           // caret to draw, -1 none
    QTextCursor selection;             // selection to highlight, if any
    int cursorPart = 0;                // where caret and selection are: 0 main text, 1 header, 2 footer
    bool outlineParts = false;         // header and footer framed (screen only, while one is edited)
    bool wideCaret = false;            // the caret covers the character it stands on (overwriting)
};

// Draws the pages of a kit document, laid out in twips, onto any QPainter: the paged view,
// the print preview, a printer or a PDF. Header and footer go into the top and bottom margins.
class PageRenderer {
public:
    static int pageCount(const QTextDocument& doc);
    // Page `pageIndex` (0-based) with its top-left corner at the painter's origin, at
    // `zoomPercent` of its size on the painter's device. A page beyond the end draws nothing.
    static void renderPage(QPainter& painter, const QTextDocument& doc, int pageIndex, qreal zoomPercent,
                           const RenderOptions& options = {});
    // The document laid out across `box`'s width and clipped to it. The painter's units are
    // twips (the report engine's coordinates).
    static void renderInBox(QPainter& painter, const QTextDocument& doc, const QRectF& box);
    // Device pixels per twip at a zoom on a painter's device.
    static qreal scaleFor(const QPainter& painter, qreal zoomPercent);
    // Pages from..to (1-based, inclusive; 0 = all) written to a PDF file, page size from the document.
    static bool writePdf(const QTextDocument& doc, const QString& path, int fromPage = 0, int toPage = 0);
    // The pages listed (1-based, in that order, repeats allowed) written to a PDF file; with
    // `cutToPaper` (twips) each on a sheet of that paper, cut there (OtherPaper::sheetFor).
    static bool writePdfPages(const QTextDocument& doc, const QList<int>& pages, const QString& path,
                              QSize cutToPaper = {});
    // Where the header (part 1) or footer (part 2) lies on every page, in twips from the
    // page's top-left corner; an empty rectangle when the document has no such part.
    static QRectF partRect(const QTextDocument& doc, int part);
    // Where a block's layout has its origin in the document: where a line without indent starts.
    static QPointF blockOrigin(const QTextDocument& doc, const QTextBlock& block);
    // Where a table's cells lie, in twips down the middle of their borders: each as wide as
    // the columns it spans and as tall as its rows, whatever its paragraphs' indents.
    struct CellBox {
        QTextTableCell cell;
        QRectF box;
    };
    static QList<CellBox> cellBoxes(const QTextDocument& doc, const QTextTable& table);
    // Where the cells of a table of cells apart lie, in twips inside the frame Qt draws round
    // each; the room between cells and their frames lies between the boxes.
    static QList<CellBox> apartCellBoxes(const QTextDocument& doc, const QTextTable& table);
    // How far a cell apart's text stands in from its box on a side (top, left, bottom, right),
    // in twips: its padding and its own rule.
    static qreal apartCellInset(const QTextTable& table, const QTextFormat& cell, int side);
    // The page (0-based) that holds a document position.
    static int pageOfPosition(const QTextDocument& doc, int position);
};

} // namespace tavrin
