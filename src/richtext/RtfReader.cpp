#include "RtfReader.h"

#include "RtfCellEdges.h"
#include "RtfParser.h"
#include "Rules.h"

#include <QTextDocumentFragment>

namespace tavrin {

bool RtfReader::looksLikeRtf(const QByteArray& data)
{
    return data.trimmed().startsWith("{\\rtf");
}

RtfReadResult RtfReader::read(const QByteArray& rtf, QTextDocument& doc, const RtfBounds* bounds)
{
    RtfReadResult result;
    if (!looksLikeRtf(rtf)) {
        result.error = QStringLiteral("The text is not in Rich Text Format.");
        return result;
    }
    RichDocument::prepare(doc);
    doc.clear();
    RichDocument::removeHeaderAndFooter(doc);
    const PageSetup before = RichDocument::pageSetup(doc);
    doc.setUndoRedoEnabled(false);
    // Without a page the layout does nothing; it lays the whole document out once, lazily,
    // when setPageSetup() gives it back. Laying out what was read at the end of each edit
    // block costs the square of some shapes (long tables, long runs of paragraphs).
    doc.setPageSize(QSizeF(0, 0));
    QTextCursor batch(&doc);
    batch.beginEditBlock();
    Rtf::Parser parser(rtf, doc, bounds);
    result.carried = parser.run();
    result.excess = parser.excess();
    batch.endEditBlock();
    Rules::makeRoomBesideTables(doc);
    doc.setUndoRedoEnabled(true);
    const PageSetup page = before.overlaid(result.carried);
    const PageSetup roomy = parser.withRoomForParts(page);
    result.carried.top = roomy.top != page.top ? roomy.top : result.carried.top;
    result.carried.bottom = roomy.bottom != page.bottom ? roomy.bottom : result.carried.bottom;
    RichDocument::setPageSetup(doc, roomy);
    parser.placeParts();
    doc.setModified(false);
    result.ok = true;
    return result;
}

RtfReadResult RtfReader::insert(const QByteArray& rtf, QTextCursor& cursor)
{
    auto scratch = RichDocument::create();
    if (cursor.document())   // tables are fitted to the page they go on
        RichDocument::setPageSetup(*scratch, RichDocument::pageSetup(*cursor.document()));
    RtfReadResult result = read(rtf, *scratch);
    if (!result.ok || !cursor.document())
        return result;
    // Fitted to the file's page, its tables may be wider than the text they go in: fitted
    // again, and once more as laid out on that text.
    RichDocument::setPageSetup(*scratch, RichDocument::pageSetup(*cursor.document()));
    const int room = RichDocument::textWidth(RichDocument::pageSetup(*cursor.document()));
    RtfCellEdges::fitEachInto(*scratch, room);
    RtfCellEdges::fitLaidOut(*scratch);
    RichDocument::copyImages(*scratch, *cursor.document());
    cursor.insertFragment(QTextDocumentFragment(scratch.get()));
    return result;
}

} // namespace tavrin
