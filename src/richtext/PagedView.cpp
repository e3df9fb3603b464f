#include "PagedView.h"

#include "MergeFields.h"
#include "PageRenderer.h"
#include "RichDocument.h"
#include "RtfReader.h"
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

namespace tavrin {

namespace {

constexpr int kPageGap = 16;
const QString kRtfMime = QStringLiteral("text/rtf");

// Top of a block's layout in document coordinates.
qreal layoutTop(const QTextDocument& doc, const QTextBlock& block)
{
    return doc.documentLayout()->blockBoundingRect(block).top() - block.layout()->boundingRect().top();
}

} // namespace

PagedView::PagedView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void PagedView::setDocument(QTextDocument* doc)
{
    if (doc_)
        disconnect(doc_, nullptr, this, nullptr);
    doc_ = doc;
    cursor_ = doc ? QTextCursor(doc) : QTextCursor();
    if (doc) {
        RichDocument::prepare(*doc);
        connect(doc, &QTextDocument::contentsChanged, this, &PagedView::documentChanged);
        connect(doc->documentLayout(), &QAbstractTextDocumentLayout::pageCountChanged, this,
                &PagedView::documentChanged);
    }
    documentChanged();
}

void PagedView::setZoom(int percent)
{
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
    option.setFlags(show ? option.flags() | flags : option.flags() & ~flags);
    doc_->setDefaultTextOption(option);
    viewport()->update();
}

void PagedView::setShowGridLines(bool show)
{
    gridLines_ = show;
    viewport()->update();
}

void PagedView::setTextCursor(const QTextCursor& cursor)
{
    cursor_ = cursor;
    MergeFields::snapCursor(cursor_, true);
    cursorChanged();
}

int PagedView::pageCount() const
{
    return doc_ ? PageRenderer::pageCount(*doc_) : 0;
}

int PagedView::cursorPage() const
{
    return doc_ ? PageRenderer::pageOfPosition(*doc_, cursor_.position()) + 1 : 0;
}

int PagedView::cursorLine() const
{
    if (!doc_)
        return 0;
    const qreal pageHeight = doc_->pageSize().height();
    const int page = cursorPage() - 1;
    const QTextBlock caretBlock = cursor_.block();
    const QTextLine caretLine = caretBlock.layout()->lineForTextPosition(cursor_.positionInBlock());
    const qreal caretTop = layoutTop(*doc_, caretBlock) + (caretLine.isValid() ? caretLine.y() : 0);
    int line = 1;
    for (QTextBlock block = doc_->begin(); block.isValid() && block != caretBlock; block = block.next()) {
        const qreal top = layoutTop(*doc_, block);
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const qreal y = top + layout->lineAt(i).y();
            if (int(y / pageHeight) == page && y < caretTop)
                ++line;
        }
    }
    if (caretLine.isValid())
        for (int i = 0; i < caretLine.lineNumber(); ++i)
            if (int((layoutTop(*doc_, caretBlock) + caretBlock.layout()->lineAt(i).y()) / pageHeight) == page)
                ++line;
    return line;
}

int PagedView::cursorColumn() const
{
    if (!doc_)
        return 0;
    const QTextLine line = cursor_.block().layout()->lineForTextPosition(cursor_.positionInBlock());
    return cursor_.positionInBlock() - (line.isValid() ? line.textStart() : 0) + 1;
}

QSize PagedView::pagePixels() const
{
    if (!doc_)
        return {};
    const qreal scale = zoom_ / 100.0 * logicalDpiX() / 1440.0;
    return (doc_->pageSize() * scale).toSize();
}

int PagedView::gap() const
{
    return mode_ == ViewMode::Normal ? 0 : kPageGap;
}

QRect PagedView::pageRect(int index) const
{
    const QSize page = pagePixels();
    int x = gap();
    if (mode_ == ViewMode::CentredPageLayout)
        x = std::max(gap(), (viewport()->width() - page.width()) / 2);
    const int y = gap() + index * (page.height() + gap());
    return QRect(QPoint(x - horizontalScrollBar()->value(), y - verticalScrollBar()->value()), page);
}

void PagedView::updateScrollBars()
{
    const QSize page = pagePixels();
    const int width = page.width() + 2 * gap();
    const int height = pageCount() * (page.height() + gap()) + gap();
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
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
    options.cursorPosition = hasFocus() ? cursor_.position() : -1;
    options.selection = cursor_;
    for (int i = 0; i < pageCount(); ++i) {
        const QRect rect = pageRect(i);
        if (!rect.intersects(viewport()->rect()))
            continue;
        if (mode_ != ViewMode::Normal)
            painter.fillRect(rect.translated(3, 3), QColor(0x50, 0x50, 0x50));
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.translate(rect.topLeft());
        PageRenderer::renderPage(painter, *doc_, i, zoom_, options);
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
    viewport()->update();
}

int PagedView::positionAt(const QPoint& point) const
{
    if (!doc_)
        return 0;
    const int pages = pageCount();
    int index = 0;
    while (index + 1 < pages && point.y() > pageRect(index).bottom() + gap() / 2)
        ++index;
    const QRect rect = pageRect(index);
    const qreal scale = zoom_ / 100.0 * logicalDpiX() / 1440.0;
    const QPointF inDocument = QPointF(point - rect.topLeft()) / scale + QPointF(0, index * doc_->pageSize().height());
    const int position = doc_->documentLayout()->hitTest(inDocument, Qt::FuzzyHit);
    return position < 0 ? 0 : position;
}

void PagedView::keyPressEvent(QKeyEvent* event)
{
    if (!doc_) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const auto mode = event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const bool word = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left: moveCursor(word ? QTextCursor::PreviousWord : QTextCursor::Left, mode); break;
    case Qt::Key_Right: moveCursor(word ? QTextCursor::NextWord : QTextCursor::Right, mode); break;
    case Qt::Key_Up: moveCursor(QTextCursor::Up, mode); break;
    case Qt::Key_Down: moveCursor(QTextCursor::Down, mode); break;
    case Qt::Key_Home: moveCursor(word ? QTextCursor::Start : QTextCursor::StartOfLine, mode); break;
    case Qt::Key_End: moveCursor(word ? QTextCursor::End : QTextCursor::EndOfLine, mode); break;
    case Qt::Key_Backspace: MergeFields::deleteBackward(cursor_); cursorChanged(); break;
    case Qt::Key_Delete: MergeFields::deleteForward(cursor_); cursorChanged(); break;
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
            redo();
        } else if (!event->text().isEmpty() && (event->text()[0].isPrint() || event->text() == u"\t") &&
                   !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            MergeFields::snapCursor(cursor_, true);
            cursor_.insertText(event->text(), MergeFields::withoutField(cursor_.charFormat()));
            cursorChanged();
        } else {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
    }
    event->accept();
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
    RichDocument::copyImages(*doc_, *selection);
    QTextCursor(selection.get()).insertFragment(cursor_.selection());
    auto* mime = new QMimeData;
    mime->setData(kRtfMime, RtfWriter::write(*selection));
    QString text = cursor_.selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    mime->setText(text);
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

void PagedView::paste()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!doc_ || !mime)
        return;
    MergeFields::snapCursor(cursor_, true);
    cursor_.beginEditBlock();
    if (cursor_.hasSelection())
        cursor_.removeSelectedText();
    if (mime->hasFormat(kRtfMime))
        RtfReader::insert(mime->data(kRtfMime), cursor_);
    else
        cursor_.insertText(mime->text(), MergeFields::withoutField(cursor_.charFormat()));
    cursor_.endEditBlock();
    cursorChanged();
}

void PagedView::undo()
{
    if (doc_)
        doc_->undo(&cursor_);
    cursorChanged();
}

void PagedView::redo()
{
    if (doc_)
        doc_->redo(&cursor_);
    cursorChanged();
}

void PagedView::moveCursor(QTextCursor::MoveOperation op, QTextCursor::MoveMode mode)
{
    const int before = cursor_.position();
    cursor_.movePosition(op, mode);
    MergeFields::snapCursor(cursor_, cursor_.position() >= before);
    cursorChanged();
}

void PagedView::mousePressEvent(QMouseEvent* event)
{
    if (!doc_ || event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const int position = positionAt(event->position().toPoint());
    cursor_.setPosition(position, event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor
                                                                         : QTextCursor::MoveAnchor);
    MergeFields::snapCursor(cursor_, true);
    cursorChanged();
}

void PagedView::mouseMoveEvent(QMouseEvent* event)
{
    if (!doc_ || !(event->buttons() & Qt::LeftButton))
        return;
    cursor_.setPosition(positionAt(event->position().toPoint()), QTextCursor::KeepAnchor);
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
    updateScrollBars();
    viewport()->update();
}

} // namespace tavrin
