#pragma once
#include <QObject>
#include <QSizeF>
#include <QTextDocument>
#include <memory>
#include <vector>

namespace tavrin {

// The pages of a document too long to lay out whole. Qt's text layout counts in 26.6 fixed
// point, which in twips runs out after about 2,100 Letter pages (a merge of a few thousand
// households). Such a document is paged in chunks cut at its hard page breaks, each chunk a
// copy laid out on its own; a page of the document is a page of one chunk. The chunks are
// kept with the document and made again after it changes.
class PageChunks : public QObject {
    Q_OBJECT
public:
    // Hard page breaks from which a document is paged in chunks.
    static constexpr int kLongDocumentBreaks = 1000;

    // The chunks of `doc`; nullptr when it is short enough to be paged whole.
    static const PageChunks* of(const QTextDocument& doc);

    struct Place {
        const QTextDocument* chunk = nullptr;
        int index = 0;   // page, or position, within the chunk
    };

    int pageCount() const { return pages_; }
    Place page(int pageIndex) const;
    Place position(int position) const;
    // The first page of the chunk that holds `position`.
    int firstPageOf(const QTextDocument* chunk) const;

private:
    struct Chunk {
        std::unique_ptr<QTextDocument> doc;
        int firstPosition = 0;
        int firstPage = 0;
        int pages = 0;
    };

    explicit PageChunks(QTextDocument& doc);
    void build(const QTextDocument& doc);
    void addChunk(const QTextDocument& doc, const std::vector<int>& starts, size_t from, size_t to, int end);

    std::vector<Chunk> chunks_;
    int pages_ = 0;
    bool stale_ = true;
    bool long_ = false;
    QSizeF pageSize_;
};

} // namespace tavrin
