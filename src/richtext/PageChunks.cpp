/*
 * Pages a long document through copies of its parts, and turns a page or position of the whole
 * into one of a copy. of() is the way in: it finds or makes the object that belongs to the
 * document and rebuilds it after an edit or a new page size. build() collects the page starts and
 * hands them in runs to addChunk(), which copies a run, checks its layout and splits it if need
 * be. Chunks are stored in document order, which both lookups rely on. A rebuild destroys the old
 * copies, so a Place must not outlive it.
 */
#include "PageChunks.h"

#include "RichDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QUrl>
#include <algorithm>

namespace tavrin {

namespace {

constexpr const char* kChunksName = "tavrinPageChunks";
// The first try only: 1,001 starts make five runs of 200 and one of 1.
constexpr size_t kBreaksPerChunk = 200;
// Below the layout's limit of 2^25 units with room for the last page of a chunk.
constexpr qreal kSafeHeight = 30'000'000;

// Starts of the top-level paragraphs that begin a new page.
std::vector<int> pageStarts(const QTextDocument& doc)
{
    std::vector<int> starts;
    QTextFrame* root = doc.rootFrame();
    // A table or other child frame yields an invalid block here, so a break inside one is no place
    // to cut. Position 0 is left out because build() adds it.
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (block.isValid() && (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) &&
            block.position() > 0)
            starts.push_back(block.position());
    }
    return starts;
}

// A chunk is whole when each of its pages begins lower than the one before: past the
// layout's limit the positions wrap round.
bool laidOutWhole(const QTextDocument& chunk)
{
    const QAbstractTextDocumentLayout* layout = chunk.documentLayout();
    if (layout->documentSize().height() > kSafeHeight)
        return false;
    // The height may itself have wrapped to a small number, so the tops are compared too; -1 lets
    // a first top of 0 pass.
    qreal last = -1;
    for (auto it = chunk.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid() || !(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        const qreal top = layout->blockBoundingRect(block).top();
        if (top <= last)
            return false;
        last = top;
    }
    return true;
}

// The picture resources the chunk's text refers to, from the whole document.
void copyPictures(const QTextDocument& doc, QTextDocument& chunk)
{
    // Going by blocks, not by the root frame's children, also reaches pictures inside tables.
    for (QTextBlock block = chunk.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            const QVariant picture = doc.resource(QTextDocument::ImageResource, name);
            if (picture.isValid())
                chunk.addResource(QTextDocument::ImageResource, name, picture);
        }
}

} // namespace

PageChunks::PageChunks(QTextDocument& doc) : QObject(&doc)
{
    setObjectName(QString::fromLatin1(kChunksName));
    connect(&doc, &QTextDocument::contentsChange, this, [this] { stale_ = true; });
}

const PageChunks* PageChunks::of(const QTextDocument& doc)
{
    auto* chunks = doc.findChild<PageChunks*>(QString::fromLatin1(kChunksName), Qt::FindDirectChildrenOnly);
    if (!chunks)
        chunks = new PageChunks(const_cast<QTextDocument&>(doc));
    // The flag covers edits; a new page size moves the pages without changing the text, so it is
    // compared here.
    if (chunks->stale_ || chunks->pageSize_ != doc.pageSize())
        chunks->build(doc);
    return chunks->long_ ? chunks : nullptr;
}

void PageChunks::build(const QTextDocument& doc)
{
    chunks_.clear();
    pages_ = 0;
    stale_ = false;
    pageSize_ = doc.pageSize();
    const std::vector<int> starts = [&] {
        std::vector<int> s = pageStarts(doc);
        s.insert(s.begin(), 0);
        return s;
    }();
    // The added 0 counts as a start: 999 breaks give 1,000 and stay whole, 1,000 give 1,001 and
    // are cut.
    long_ = pageSize_.height() > 0 && starts.size() > size_t(kLongDocumentBreaks);
    if (!long_)
        return;
    const int end = doc.characterCount() - 1;
    for (size_t from = 0; from < starts.size(); from += kBreaksPerChunk)
        addChunk(doc, starts, from, std::min(starts.size(), from + kBreaksPerChunk), end);
}

// Copies the pages that begin at starts[from..to) into a chunk of their own; a chunk too long
// for one layout is halved until it fits, or is a single page run that cannot be cut.
void PageChunks::addChunk(const QTextDocument& doc, const std::vector<int>& starts, size_t from, size_t to, int end)
{
    const int first = starts[from];
    // Stops before the separator that ends the previous paragraph, or the copy would gain an empty
    // one. With starts 0 and 500, the first copy takes 0 to 499.
    const int last = to < starts.size() ? starts[to] - 1 : end;
    auto chunk = RichDocument::create();
    RichDocument::setPageSetup(*chunk, RichDocument::pageSetup(doc));
    chunk->setDefaultFont(doc.defaultFont());
    chunk->setUndoRedoEnabled(false);
    QTextCursor source(const_cast<QTextDocument*>(&doc));
    source.setPosition(first);
    source.setPosition(last, QTextCursor::KeepAnchor);
    QTextCursor target(chunk.get());
    target.insertFragment(QTextDocumentFragment(source));
    copyPictures(doc, *chunk);
    // The chunk's first page is its first: no break ahead of it.
    QTextBlockFormat top = doc.findBlock(first).blockFormat();
    top.setPageBreakPolicy(top.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(chunk.get()).setBlockFormat(top);

    if (to - from > 1 && !laidOutWhole(*chunk)) {
        // Nothing is recorded yet, so the copy is simply dropped. The earlier half goes first to
        // keep pages_ and chunks_ in order: 0 to 5 becomes 0 to 2 and 2 to 5.
        const size_t middle = from + (to - from) / 2;
        addChunk(doc, starts, from, middle, end);
        addChunk(doc, starts, middle, to, end);
        return;
    }
    Chunk c;
    c.pages = std::max(1, chunk->pageCount());
    c.firstPage = pages_;
    c.firstPosition = first;
    c.doc = std::move(chunk);
    pages_ += c.pages;
    chunks_.push_back(std::move(c));
}

PageChunks::Place PageChunks::page(int pageIndex) const
{
    // Finds the first chunk starting after the page; the one before it is the candidate. With
    // first pages 0, 200 and 420, page 250 is index 50 of the second.
    const auto it = std::upper_bound(chunks_.begin(), chunks_.end(), pageIndex,
                                     [](int page, const Chunk& c) { return page < c.firstPage; });
    if (it == chunks_.begin())
        return {};
    const Chunk& c = *std::prev(it);
    if (pageIndex >= c.firstPage + c.pages)
        return {};
    return {c.doc.get(), pageIndex - c.firstPage};
}

PageChunks::Place PageChunks::position(int position) const
{
    const auto it = std::upper_bound(chunks_.begin(), chunks_.end(), position,
                                     [](int pos, const Chunk& c) { return pos < c.firstPosition; });
    if (it == chunks_.begin())
        return {};
    const Chunk& c = *std::prev(it);
    // A position past the document's end becomes the last one in the last chunk; a negative one
    // was answered above with no chunk.
    return {c.doc.get(), std::clamp(position - c.firstPosition, 0, std::max(0, c.doc->characterCount() - 1))};
}

int PageChunks::firstPageOf(const QTextDocument* chunk) const
{
    for (const Chunk& c : chunks_)
        if (c.doc.get() == chunk)
            return c.firstPage;
    // Also the answer for the first chunk, so 0 does not tell an unknown one apart.
    return 0;
}

} // namespace tavrin
