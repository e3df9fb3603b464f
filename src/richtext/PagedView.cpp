/*
 * Shows a document as a scrolling stack of pages and edits it through a single cursor. Page
 * geometry is kept in twips and turned into viewport pixels from the zoom and the scroll bars, for
 * painting and, in reverse, for mouse hits. Keyboard, mouse and clipboard handlers change the
 * cursor and then announce it through cursorChanged(), which repaints and emits a signal. The
 * cursor belongs either to the main text or to the header or footer being edited, so part_ and
 * cursor_ have to change together. While a part is edited, the main text's cursor waits in
 * bodyCursor_ and partPage_ remembers on which page the part is being worked on.
 */
#include "PagedView.h"

#include "DocumentFiles.h"
#include "DocumentParts.h"
#include "MergeFields.h"
#include "PageRenderer.h"
#include "Prompt.h"
#include "RichDocument.h"
#include "RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <limits>

namespace tavrin {

namespace {

// Pixels between and around pages, the same at any zoom.
constexpr int kPageGap = 16;
const QString kRtfMime = QStringLiteral("text/rtf");

// Top of a block's layout in document coordinates.
qreal layoutTop(const QTextDocument& doc, const QTextBlock& block)
{
    // The block's rectangle is in document coordinates, the layout's own rectangle is relative to
    // the layout's origin. Their difference is that origin, to which a line's y can be added.
    return doc.documentLayout()->blockBoundingRect(block).top() - block.layout()->boundingRect().top();
}

// The caret's line (from 1) among the lines of `doc` on page `page`.
int lineOnPage(const QTextDocument& doc, const QTextCursor& cursor, qreal pageHeight, int page)
{
    const QTextBlock caretBlock = cursor.block();
    // A block not laid out yet has no line here; its layout top then stands in for the caret's
    // height.
    const QTextLine caretLine = caretBlock.layout()->lineForTextPosition(cursor.positionInBlock());
    const qreal caretTop = layoutTop(doc, caretBlock) + (caretLine.isValid() ? caretLine.y() : 0);
    // Lines of earlier pages do not count: start one paragraph before the page's top.
    QTextBlock start = doc.begin();
    // Headers and footers pass the largest qreal as page height: all their lines then fall on page
    // 0 and counting starts at their first block.
    if (page > 0 && pageHeight < std::numeric_limits<qreal>::max()) {
        // The hit test may return -1 for no position, which is taken as the document's start.
        const int top = doc.documentLayout()->hitTest(QPointF(0, page * pageHeight), Qt::FuzzyHit);
        const QTextBlock atTop = doc.findBlock(std::max(0, top));
        // A start beyond the caret's block would never meet it and the loop below would run to the
        // end of the document. In that case the count starts at the first block instead.
        if (atTop.isValid() && atTop.position() <= caretBlock.position())
            start = atTop.previous().isValid() ? atTop.previous() : atTop;
    }
    int line = 1;
    for (QTextBlock block = start; block.isValid() && block != caretBlock; block = block.next()) {
        const qreal top = layoutTop(doc, block);
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const qreal y = top + layout->lineAt(i).y();
            // The page is the whole part of y / pageHeight: with pages 16838 high, a line at 17000
            // gives 1, the second page. Comparing with caretTop leaves out lines level with the
            // caret, such as those in neighbouring cells of the same table row, so they do not
            // raise the number.
            if (int(y / pageHeight) == page && y < caretTop)
                ++line;
        }
    }
    // The caret's own paragraph was left out above. If its caret is on the fifth line and the
    // first three lines lie on the previous page, only the fourth adds one, which makes the
    // caret's line number 2 when nothing else precedes it on the page.
    if (caretLine.isValid())
        for (int i = 0; i < caretLine.lineNumber(); ++i)
            if (int((layoutTop(doc, caretBlock) + caretBlock.layout()->lineAt(i).y()) / pageHeight) == page)
                ++line;
    return line;
}

} // namespace

PagedView::PagedView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // paintEvent() fills the whole viewport first, so Qt need not erase it beforehand.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

// The old document is only disconnected, not deleted. With a null document the cursor is null too,
// and methods that need a document return early.
void PagedView::setDocument(QTextDocument* doc)
{
    // The header or footer being edited goes with its document; its end must not reach a
    // view that has moved on (or whose window is being torn down).
    if (part_ != EditPart::Body)
        if (QTextDocument* part = editedDocument())
            disconnect(part, nullptr, this, nullptr);
    if (doc_)
        disconnect(doc_, nullptr, this, nullptr);
    // Replaced only after the disconnecting above, because editedDocument() finds the old header
    // or footer through doc_.
    doc_ = doc;
    cursor_ = doc ? QTextCursor(doc) : QTextCursor();
    bodyCursor_ = QTextCursor();
    if (part_ != EditPart::Body) {
        part_ = EditPart::Body;
        emit editPartChanged(part_);
    }
    if (doc) {
        RichDocument::prepare(*doc);
        connect(doc, &QTextDocument::contentsChanged, this, &PagedView::documentChanged);
        // The layout can change the number of pages on its own, and the scroll range depends on
        // that number.
        connect(doc->documentLayout(), &QAbstractTextDocumentLayout::pageCountChanged, this,
                &PagedView::documentChanged);
    }
    documentChanged();
}

void PagedView::setZoom(int percent)
{
    // Clamping before comparing means that a request beyond a limit the view already stands at
    // emits nothing, so a zoom control wired in both directions comes to rest.
    const int z = std::clamp(percent, kMinZoom, kMaxZoom);
    if (z == zoom_)
        return;
    zoom_ = z;
    updateScrollBars();
    viewport()->update();
    emit zoomChanged(zoom_);
}

void PagedView::setViewMode(ViewMode mode)
{
    mode_ = mode;
    // Header and footer cannot be edited in Normal mode, so the caret returns to the main text. If
    // it is there already, the call does nothing.
    if (mode == ViewMode::Normal)
        setEditPart(EditPart::Body);
    updateScrollBars();
    viewport()->update();
}

void PagedView::setShowControlCharacters(bool show)
{
    controlCharacters_ = show;
    if (!doc_)
        return;
    QTextOption option = doc_->defaultTextOption();
    const auto flags = QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
    // Only these two flags change; the rest of the option, such as wrapping and tab stops, stays
    // as the document had it.
    option.setFlags(show ? option.flags() | flags : option.flags() & ~flags);
    doc_->setDefaultTextOption(option);
    viewport()->update();
}

void PagedView::setShowGridLines(bool show)
{
    gridLines_ = show;
    viewport()->update();
}

void PagedView::setOverwriteMode(bool overwrite)
{
    overwrite_ = overwrite;
    viewport()->update();
}

// The document cursor_ should belong to. It can be null, either without a document or when the
// document lacks the part, so callers check it.
QTextDocument* PagedView::editedDocument() const
{
    if (!doc_ || part_ == EditPart::Body)
        return doc_;
    return part_ == EditPart::Header ? RichDocument::header(*doc_) : RichDocument::footer(*doc_);
}

void PagedView::setEditPart(EditPart part)
{
    if (!doc_ || part == part_ || (part != EditPart::Body && mode_ == ViewMode::Normal))
        return;
    // The main text's cursor and page are taken while part_ still says Body, since cursorPage()
    // answers from partPage_ afterwards. Going straight from header to footer skips this, so the
    // saved cursor survives.
    if (part_ == EditPart::Body) {
        bodyCursor_ = cursor_;
        partPage_ = std::max(0, cursorPage() - 1);
    } else if (QTextDocument* left = editedDocument()) {
        // Drops both connections made below. Otherwise the part left behind could still send the
        // view back to the main text when it is destroyed.
        disconnect(left, nullptr, this, nullptr);
    }
    part_ = part;
    if (part == EditPart::Body) {
        cursor_ = bodyCursor_.isNull() ? QTextCursor(doc_) : bodyCursor_;
        bodyCursor_ = QTextCursor();
    } else {
        QTextDocument& text = part == EditPart::Header ? RichDocument::ensureHeader(*doc_) : RichDocument::ensureFooter(*doc_);
        DocumentParts::of(*doc_).startEditing(text);
        connect(&text, &QTextDocument::contentsChanged, this, &PagedView::documentChanged);
        // A new document (another template) replaces the part: back to the main text.
        connect(&text, &QObject::destroyed, this, [this] {
            // The fields are set directly, since setEditPart() would look up and disconnect the
            // part that is just being destroyed.
            part_ = EditPart::Body;
            cursor_ = doc_ ? (bodyCursor_.isNull() ? QTextCursor(doc_) : bodyCursor_) : QTextCursor();
            bodyCursor_ = QTextCursor();
            emit editPartChanged(part_);
            cursorChanged();
        });
        cursor_ = QTextCursor(&text);
    }
    emit editPartChanged(part_);
    cursorChanged();
}

void PagedView::setTextCursor(const QTextCursor& cursor)
{
    // The cursor decides which part is edited: one from the header or footer switches the view
    // there first. The switch sets a cursor of its own, which is why the given one is stored
    // afterwards.
    if (doc_ && cursor.document() != editedDocument()) {
        if (cursor.document() == doc_)
            setEditPart(EditPart::Body);
        else if (cursor.document() == RichDocument::header(*doc_))
            setEditPart(EditPart::Header);
        else if (cursor.document() == RichDocument::footer(*doc_))
            setEditPart(EditPart::Footer);
    }
    cursor_ = cursor;
    MergeFields::snapCursor(cursor_, true);
    cursorChanged();
}

int PagedView::pageCount() const
{
    return doc_ ? PageRenderer::pageCount(*doc_) : 0;
}

// Counted from 1, and 0 without a document. A header or footer repeats on the pages, so its text
// position says nothing about the page; the remembered one is used.
int PagedView::cursorPage() const
{
    if (doc_ && part_ != EditPart::Body)
        return partPage_ + 1;
    return doc_ ? PageRenderer::pageOfPosition(*doc_, cursor_.position()) + 1 : 0;
}

int PagedView::cursorLine() const
{
    if (!doc_ || !cursor_.document())
        return 0;
    if (part_ != EditPart::Body)
        return lineOnPage(*cursor_.document(), cursor_, std::numeric_limits<qreal>::max(), 0);
    return lineOnPage(*doc_, cursor_, doc_->pageSize().height(), cursorPage() - 1);
}

int PagedView::cursorColumn() const
{
    if (!doc_ || !cursor_.document())
        return 0;
    const QTextLine line = cursor_.block().layout()->lineForTextPosition(cursor_.positionInBlock());
    // Counted from the start of the visual line, not of the paragraph: position 85 on a line that
    // starts at 80 is column 6.
    return cursor_.positionInBlock() - (line.isValid() ? line.textStart() : 0) + 1;
}

QSize PagedView::pagePixels() const
{
    if (!doc_)
        return {};
    // There are 1440 twips to an inch. At 100 percent and 96 dpi the scale is 1/15, so a page
    // 11906 twips wide becomes 794 pixels. hitAt() divides by the same scale and must stay in step
    // with this.
    const qreal scale = zoom_ / 100.0 * logicalDpiX() / 1440.0;
    return (doc_->pageSize() * scale).toSize();
}

int PagedView::gap() const
{
    // In Normal mode the pages join into one continuous sheet.
    return mode_ == ViewMode::Normal ? 0 : kPageGap;
}

// The page's place in viewport pixels, already shifted by the scroll bars. With pages 1000 pixels
// high and a gap of 16, page index 2 starts at 16 + 2 * 1016 = 2048 before scrolling.
QRect PagedView::pageRect(int index) const
{
    const QSize page = pagePixels();
    int x = gap();
    // A page wider than the viewport would get a negative x and its left edge could not be
    // scrolled to; the gap is the least it gets.
    if (mode_ == ViewMode::CentredPageLayout)
        x = std::max(gap(), (viewport()->width() - page.width()) / 2);
    const int y = gap() + index * (page.height() + gap());
    return QRect(QPoint(x - horizontalScrollBar()->value(), y - verticalScrollBar()->value()), page);
}

void PagedView::updateScrollBars()
{
    const QSize page = pagePixels();
    const int width = page.width() + 2 * gap();
    // One gap below each page and one more above the first, matching pageRect().
    const int height = pageCount() * (page.height() + gap()) + gap();
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    // An arrow step is a fortieth of a page, and at least 1 when there is no page to measure.
    verticalScrollBar()->setSingleStep(std::max(1, page.height() / 40));
}

void PagedView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), mode_ == ViewMode::Normal ? QColor(Qt::white) : QColor(0xA0, 0xA0, 0xA0));
    if (!doc_)
        return;
    RenderOptions options;
    options.gridLines = gridLines_;
    // The caret is drawn only while the view has the focus; the selection stays visible either
    // way.
    options.cursorPosition = hasFocus() ? cursor_.position() : -1;
    options.selection = cursor_;
    options.cursorPart = int(part_);
    options.outlineParts = part_ != EditPart::Body;
    options.wideCaret = overwrite_ && !cursor_.hasSelection();
    RenderOptions elsewhere = options;   // a header or footer shows its caret on one page only
    elsewhere.cursorPosition = -1;
    elsewhere.selection = QTextCursor();
    // Only the pages in view: the first is the one at the top edge.
    const int pages = pageCount();
    const int step = pagePixels().height() + gap();
    // Scrolled to 2100 with a step of 1016 and a gap of 16, this gives 2084 / 1016 = 2, so pages 0
    // and 1 are never looked at. When the top edge lies in a gap, the result is the page above it,
    // which the intersection test below skips.
    const int first = step > 0 ? std::clamp((verticalScrollBar()->value() - gap()) / step, 0, pages) : 0;
    for (int i = first; i < pages; ++i) {
        const QRect rect = pageRect(i);
        if (rect.top() > viewport()->height())
            break;
        if (!rect.intersects(viewport()->rect()))
            continue;
        // The shadow goes first so that the white page covers all but its right and bottom edges.
        if (mode_ != ViewMode::Normal)
            painter.fillRect(rect.translated(3, 3), QColor(0x50, 0x50, 0x50));
        painter.fillRect(rect, Qt::white);
        painter.save();
        // renderPage() draws from the painter's origin. The save and restore around it keep one
        // page's shift from adding to the next.
        painter.translate(rect.topLeft());
        PageRenderer::renderPage(painter, *doc_, i, zoom_,
                                 part_ != EditPart::Body && i != partPage_ ? elsewhere : options);
        painter.restore();
    }
}

void PagedView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PagedView::scrollContentsBy(int, int)
{
    // Nothing is moved on screen: pageRect() reads the scroll bars, so a full repaint puts the
    // pages in their new places.
    viewport()->update();
}

// Finds the page under a viewport point and the point's place in it, in twips. The gap is shared
// between its neighbours: with 16 pixels, the upper 8 belong to the page above. Points beyond the
// first or last page go to that page, so the place can be negative or larger than the page.
PagedView::Hit PagedView::hitAt(const QPoint& point) const
{
    const int pages = pageCount();
    int index = 0;
    while (index + 1 < pages && point.y() > pageRect(index).bottom() + gap() / 2)
        ++index;
    const qreal scale = zoom_ / 100.0 * logicalDpiX() / 1440.0;
    return {index, QPointF(point - pageRect(index).topLeft()) / scale};
}

int PagedView::positionAt(const QPoint& point) const
{
    if (!doc_)
        return 0;
    const Hit hit = hitAt(point);
    // The layout has its pages one below the other without gaps: 100 twips down page index 1 of a
    // document with pages 16838 high is y = 16938.
    const QPointF inDocument = hit.inPage + QPointF(0, hit.page * doc_->pageSize().height());
    const int position = doc_->documentLayout()->hitTest(inDocument, Qt::FuzzyHit);
    return position < 0 ? 0 : position;
}

// The top margin belongs to the header, the bottom margin to the footer, and each also
// where its text runs past the margin.
PagedView::EditPart PagedView::partAt(const Hit& hit) const
{
    // Needs a document; callers check doc_ first. Where header and footer areas overlap, the
    // header wins because it is tested first.
    const PageSetup setup = RichDocument::pageSetup(*doc_);
    const qreal y = hit.inPage.y();
    const QRectF header = PageRenderer::partRect(*doc_, 1);
    const QRectF footer = PageRenderer::partRect(*doc_, 2);
    if (y < setup.top || (!header.isEmpty() && y <= header.bottom()))
        return EditPart::Header;
    if (y > doc_->pageSize().height() - setup.bottom || (!footer.isEmpty() && y >= footer.top()))
        return EditPart::Footer;
    return EditPart::Body;
}

int PagedView::partPositionAt(const Hit& hit) const
{
    const QTextDocument* part = editedDocument();
    if (!part || part == doc_)
        return 0;
    const QRectF area = PageRenderer::partRect(*doc_, int(part_));
    // The part is a document with its own origin, so the area's corner is taken off the point on
    // the page.
    const int position = part->documentLayout()->hitTest(hit.inPage - area.topLeft(), Qt::FuzzyHit);
    // characterCount() includes the closing paragraph mark, so the last valid cursor position is
    // one less. The lower bound also turns a missed hit (-1) into 0.
    return std::clamp(position, 0, std::max(0, part->characterCount() - 1));
}

void PagedView::keyPressEvent(QKeyEvent* event)
{
    if (!doc_) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const auto mode = event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const bool word = event->modifiers() & Qt::ControlModifier;
    // Must come before the switch, which would otherwise type a tab or change cells.
    if (tabChangesFocus_ && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: moveCursor(word ? QTextCursor::PreviousWord : QTextCursor::Left, mode); break;
    case Qt::Key_Right: moveCursor(word ? QTextCursor::NextWord : QTextCursor::Right, mode); break;
    case Qt::Key_Up: moveCursor(QTextCursor::Up, mode); break;
    case Qt::Key_Down: moveCursor(QTextCursor::Down, mode); break;
    case Qt::Key_Home: moveCursor(word ? QTextCursor::Start : QTextCursor::StartOfLine, mode); break;
    case Qt::Key_End: moveCursor(word ? QTextCursor::End : QTextCursor::EndOfLine, mode); break;
    case Qt::Key_Backspace: MergeFields::deleteBackward(cursor_); cursorChanged(); break;
    case Qt::Key_Delete: MergeFields::deleteForward(cursor_); cursorChanged(); break;
    case Qt::Key_Tab:
        if (event->modifiers() & Qt::ShiftModifier) {
            // Shift+Tab can arrive as Tab with Shift or as Backtab; both go to the previous cell.
            // Outside a table neither does anything, but the key is still used up.
            moveToCell(false);
        } else if (!moveToCell(true)) {
            typeText(QStringLiteral("\t"));
            cursorChanged();
        }
        break;
    case Qt::Key_Backtab: moveToCell(false); break;
    case Qt::Key_Return: case Qt::Key_Enter:
        MergeFields::snapCursor(cursor_, true);
        cursor_.insertBlock();
        cursorChanged();
        break;
    default:
        if (event->matches(QKeySequence::SelectAll)) {
            cursor_.select(QTextCursor::Document);
            cursorChanged();
        } else if (event->matches(QKeySequence::Copy)) {
            copy();
        } else if (event->matches(QKeySequence::Cut)) {
            cut();
        } else if (event->matches(QKeySequence::Paste)) {
            paste();
        } else if (event->matches(QKeySequence::Undo)) {
            undo();
        } else if (event->matches(QKeySequence::Redo)) {
            // The printable test keeps out keys whose text is a control character, such as Escape,
            // and the modifier test keeps shortcuts from being typed.
            redo();
        } else if (!event->text().isEmpty() && (event->text()[0].isPrint() || event->text() == u"\t") &&
                   !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            typeText(event->text());
            cursorChanged();
        } else {
            // Returns before accept(), so that a key not used here can go on to the base class and
            // its parents.
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
    }
    event->accept();
}

// Tab belongs to the text while there is one: it types a tab or moves between cells.
bool PagedView::focusNextPrevChild(bool next)
{
    // On false, Qt delivers Tab to keyPressEvent() instead of moving the focus.
    return doc_ && !tabChangesFocus_ ? false : QAbstractScrollArea::focusNextPrevChild(next);
}

// Returns whether the caret is in a table, not whether it moved. In the last cell Tab therefore
// does nothing, rather than typing a tab character.
bool PagedView::moveToCell(bool next)
{
    QTextTable* table = cursor_.currentTable();
    if (!table)
        return false;
    const QTextTableCell cell = table->cellAt(cursor_);
    // Spans are stepped over whole: from a cell in column 1 that spans 2 of 3 columns, next gives
    // column 3, which wraps to column 0 below the cell's last row. Going back from column 0 wraps
    // to the last column of the row above.
    int row = cell.row(), column = next ? cell.column() + cell.columnSpan() : cell.column() - 1;
    if (column >= table->columns()) {
        row += cell.rowSpan();
        column = 0;
    } else if (column < 0) {
        --row;
        column = table->columns() - 1;
    }
    if (row >= 0 && row < table->rows()) {
        cursor_ = table->cellAt(row, column).firstCursorPosition();
        cursorChanged();
    }
    return true;
}

void PagedView::typeText(const QString& text)
{
    MergeFields::snapCursor(cursor_, true);
    // Overwriting selects the next character so that insertText() replaces it. At the end of a
    // paragraph nothing is selected, as that would swallow the paragraph mark and join the next
    // paragraph; on a merge field the text is inserted as well.
    if (overwrite_ && !cursor_.hasSelection() && !cursor_.atBlockEnd() &&
        !MergeFields::fieldAt(*cursor_.document(), cursor_.position()).isValid())
        cursor_.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cursor_.insertText(text, MergeFields::withoutField(RichDocument::textFormatAt(cursor_)));
}

bool PagedView::canPaste() const
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return doc_ && mime && (mime->hasFormat(kRtfMime) || mime->hasText());
}

void PagedView::copy()
{
    if (!doc_ || !cursor_.hasSelection())
        return;
    auto selection = RichDocument::create();
    // A fragment refers to its images by name only, so the pictures themselves have to be brought
    // into the temporary document for the RTF writer to find them.
    RichDocument::copyImages(*editedDocument(), *selection);
    QTextCursor(selection.get()).insertFragment(cursor_.selection());
    auto* mime = new QMimeData;
    mime->setData(kRtfMime, RtfWriter::write(*selection));
    QString text = cursor_.selectedText();
    // Qt marks paragraph and line ends in selectedText() with the Unicode separators U+2029 and
    // U+2028, which plain text receivers do not expect.
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    mime->setText(text);
    // The clipboard takes ownership of the mime object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
}

void PagedView::cut()
{
    if (!cursor_.hasSelection())
        return;
    copy();
    cursor_.removeSelectedText();
    cursorChanged();
}

FileResult PagedView::paste()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!doc_ || !mime)
        return {};
    MergeFields::snapCursor(cursor_, true);
    // The edit block makes the whole paste a single undo step.
    cursor_.beginEditBlock();
    const FileResult pasted = DocumentFiles::insertPasted(
        cursor_, mime->hasFormat(kRtfMime) ? mime->data(kRtfMime) : QByteArray(), mime->text());
    cursor_.endEditBlock();
    cursorChanged();
    // A paste that changes nothing says why, or the user would think it lost.
    if (!pasted.ok && !pasted.error.isEmpty())
        prompt().message(pasted.reason.isEmpty() ? pasted.error : pasted.error + u'\n' + pasted.reason, MsgIcon::Critical,
                         productName());
    return pasted;
}

void PagedView::undo()
{
    if (doc_)
        doc_->undo(part_ == EditPart::Body ? &cursor_ : nullptr);
    cursorChanged();
}

void PagedView::redo()
{
    if (doc_)
        doc_->redo(part_ == EditPart::Body ? &cursor_ : nullptr);
    cursorChanged();
}

void PagedView::moveCursor(QTextCursor::MoveOperation op, QTextCursor::MoveMode mode)
{
    const int before = cursor_.position();
    cursor_.movePosition(op, mode);
    // The flag tells which way the caret travelled, so that snapping carries on in that direction
    // and Left does not push it forward again.
    MergeFields::snapCursor(cursor_, cursor_.position() >= before);
    cursorChanged();
}

void PagedView::mousePressEvent(QMouseEvent* event)
{
    if (!doc_ || event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    const auto mode = event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    // A click in the margins reaches header or footer only while one of them is being edited. From
    // the main text, the same click just places the caret at the nearest text.
    if (part_ != EditPart::Body) {
        const Hit hit = hitAt(point);
        const EditPart under = partAt(hit);
        if (under != EditPart::Body) {
            const bool samePart = under == part_;
            // Has to precede the next lines: partPositionAt() measures against the part in part_,
            // and cursor_ must already belong to it.
            setEditPart(under);
            partPage_ = hit.page;
            // After a change of part the new cursor's anchor is at the start of the text, so Shift
            // would select from there; the anchor moves along instead.
            cursor_.setPosition(partPositionAt(hit), samePart ? mode : QTextCursor::MoveAnchor);
            MergeFields::snapCursor(cursor_, true);
            cursorChanged();
            return;
        }
        setEditPart(EditPart::Body);
    }
    cursor_.setPosition(positionAt(point), mode);
    MergeFields::snapCursor(cursor_, true);
    cursorChanged();
}

void PagedView::mouseMoveEvent(QMouseEvent* event)
{
    if (!doc_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // A drag stays in the part where it began, even when the mouse leaves that part's area.
    cursor_.setPosition(part_ == EditPart::Body ? positionAt(point) : partPositionAt(hitAt(point)),
                        QTextCursor::KeepAnchor);
    // Snaps away from the anchor, so the selection grows over a field instead of shrinking back
    // from it.
    MergeFields::snapCursor(cursor_, cursor_.position() >= cursor_.anchor());
    cursorChanged();
}

void PagedView::cursorChanged()
{
    viewport()->update();
    emit cursorPositionChanged();
}

void PagedView::documentChanged()
{
    // An edit can add or remove pages, so the scroll ranges are renewed before repainting. Edits
    // to the header or footer being worked on arrive here as well.
    updateScrollBars();
    viewport()->update();
}

} // namespace tavrin
