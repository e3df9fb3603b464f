/*
 * Times writing, reading and laying out one mixed document of about fifty pages. fiftyPages builds
 * it through a text cursor, and each benchmark does that before its timed loop. The write and
 * layout runs then work on that same document again and again, while the read run turns it into
 * RTF once and reads the bytes into a new document in each pass.
 */
#include "MergeFields.h"
#include "PageRenderer.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>
#include <benchmark/benchmark.h>

using namespace tavrin;

namespace {

// Encodes a plain 64 x 48 picture in memory; the buffer writes straight into the returned byte
// array and has to be open before the image is saved to it.
QByteArray png(const QColor& colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// About 50 Letter pages: a page of formatted paragraphs, a 4 x 3 table, a picture and a
// merge field, fifty times, each started on a new page.
std::unique_ptr<QTextDocument> fiftyPages()
{
    auto doc = RichDocument::create();
    const QImage picture = QImage::fromData(png(Qt::darkCyan));
    QTextCursor c(doc.get());
    QTextCharFormat plain, bold;
    bold.setFontWeight(QFont::Bold);
    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    for (int page = 0; page < 50; ++page) {
        // The first page uses the block an empty document already has; a page break there would
        // leave a blank page in front.
        if (page > 0)
            c.insertBlock(newPage);
        c.insertText(QStringLiteral("Dear "), plain);
        MergeFields::insertField(c, QStringLiteral("<Guest's Name Here>"), QStringLiteral("<Guest's Name Here>"));
        for (int p = 0; p < 6; ++p) {
            // An explicit empty format is needed because insertBlock without one copies the
            // current block's format, and the page break would then carry over to each paragraph.
            c.insertBlock(QTextBlockFormat());
            c.insertText(QStringLiteral("Paragraph %1 of page %2: ").arg(p).arg(page), bold);
            // The plain format is passed explicitly so that the bold of the lead-in does not
            // continue.
            c.insertText(QStringLiteral("We are delighted to invite you to the celebration, with dinner, music and "
                                        "dancing until late. Please let us know by the end of the month. ")
                             .repeated(2),
                         plain);
        }
        c.insertBlock(QTextBlockFormat());
        QTextTableFormat format;
        format.setBorder(RichDocument::pixels(15));
        QTextTable* table = c.insertTable(4, 3, format);
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 3; ++col)
                table->cellAt(r, col).firstCursorPosition().insertText(QStringLiteral("Row %1 col %2").arg(r).arg(col));
        // Inserting a table leaves the cursor in its first cell. One past the table's last
        // position is the text after it, so the picture lands below the table and not inside it.
        c.setPosition(table->lastPosition() + 1);
        const QString name = RichDocument::newImageName();
        // The picture is registered under its name before the image that refers to it is inserted,
        // so the name can be resolved at layout. Each page registers its own.
        doc->addResource(QTextDocument::ImageResource, QUrl(name), picture);
        QTextImageFormat image;
        image.setName(name);
        // 1440 to 1080 is the same 4 to 3 as the 64 x 48 pixels, so the picture is not distorted.
        image.setWidth(RichDocument::pixels(1440));
        image.setHeight(RichDocument::pixels(1080));
        c.insertImage(image);
    }
    return doc;
}

void BM_RichTextWrite50Pages(benchmark::State& state)
{
    auto doc = fiftyPages();
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfWriter::write(*doc));
    // Asked for after the loop, since counting pages lays the document out and would otherwise add
    // to the writing time.
    state.counters["pages"] = doc->pageCount();
}

void BM_RichTextRead50Pages(benchmark::State& state)
{
    const QByteArray rtf = RtfWriter::write(*fiftyPages());
    for (auto _ : state) {
        auto doc = RichDocument::create();
        RtfReader::read(rtf, *doc);
        benchmark::DoNotOptimize(doc->characterCount());
    }
    state.counters["bytes"] = double(rtf.size());
}

void BM_RichTextLayout50Pages(benchmark::State& state)
{
    auto doc = fiftyPages();
    for (auto _ : state) {
        // Marks the whole text as changed so that each pass lays it out again; otherwise later
        // passes would find the finished layout and measure almost nothing.
        doc->markContentsDirty(0, doc->characterCount());
        benchmark::DoNotOptimize(PageRenderer::pageCount(*doc));
    }
    state.counters["pages"] = doc->pageCount();
}

} // namespace

BENCHMARK(BM_RichTextWrite50Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichTextRead50Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichTextLayout50Pages)->Unit(benchmark::kMillisecond);
