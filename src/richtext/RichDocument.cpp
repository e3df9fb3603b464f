/*
 * Lays a QTextDocument out in twips and keeps what a page needs beside its text. The page setup
 * and the distances of header and footer are dynamic properties of the document, and the header
 * and footer are child documents found by object name. Setting the page stores the values, puts
 * them on the layout through applyLayout() and sets the text width of the parts. Copying must
 * bring the page setup over before the parts, because a new part takes its width from its owner's
 * page.
 */
#include "RichDocument.h"

#include "DocumentParts.h"
#include "RichTextProperties.h"

#include <QAbstractTextDocumentLayout>
#include <QAtomicInt>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <optional>

namespace tavrin {

namespace {

constexpr const char* kPageProperty = "tavrinPageSetup";
constexpr const char* kHeaderName = "tavrinHeader";
constexpr const char* kHeaderDistanceProperty = "tavrinHeaderDistance";
constexpr const char* kFooterDistanceProperty = "tavrinFooterDistance";
constexpr const char* kFooterName = "tavrinFooter";
// In twips, half an inch; the least that applyLayout() leaves between opposite margins and that
// textWidth() returns.
constexpr int kMinTextArea = 720;

int clampLength(int v) { return std::clamp(v, 0, RichDocument::kMaxLength); }

// The page as laid out: sizes clamped so that a text area of at least half an inch is left.
void applyLayout(QTextDocument& doc, const PageSetup& page)
{
    // At least 1440 each way, so that taking the text area off below still leaves a margin limit
    // above 0.
    const int w = std::max(clampLength(page.width), 2 * kMinTextArea);
    const int h = std::max(clampLength(page.height), 2 * kMinTextArea);
    int left = clampLength(page.left), right = clampLength(page.right);
    int top = clampLength(page.top), bottom = clampLength(page.bottom);
    // The left margin is kept as far as possible and the right one gives way. On a page 12240 wide
    // with margins 8000 and 6000, the limit is 11520: left stays 8000, right becomes 3520 and 720
    // is left for text.
    if (left + right > w - kMinTextArea) {
        left = std::min(left, w - kMinTextArea);
        right = w - kMinTextArea - left;
    }
    if (top + bottom > h - kMinTextArea) {
        top = std::min(top, h - kMinTextArea);
        bottom = h - kMinTextArea - top;
    }
    if (doc.pageSize() != QSizeF(w, h))
        doc.setPageSize(QSizeF(w, h));
    // Setting the same margins again would still count as an edit of the document.
    const QTextFrameFormat before = doc.rootFrame()->frameFormat();
    QTextFrameFormat root = before;
    root.setLeftMargin(RichDocument::pixels(left));
    root.setRightMargin(RichDocument::pixels(right));
    root.setTopMargin(RichDocument::pixels(top));
    root.setBottomMargin(RichDocument::pixels(bottom));
    if (root != before)
        doc.rootFrame()->setFrameFormat(root);
}

QTextDocument* child(const QTextDocument& doc, const char* name)
{
    return doc.findChild<QTextDocument*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void prepareLayout(QTextDocument& doc)
{
    // The shared device doubles as the mark of a prepared document: a second call returns here and
    // leaves the tab stops and indent width as they are.
    if (doc.documentLayout()->paintDevice() == RichDocument::twipsDevice())
        return;
    doc.documentLayout()->setPaintDevice(RichDocument::twipsDevice());
    QTextOption option = doc.defaultTextOption();
    option.setTabStopDistance(RichDocument::pixels(720));   // Word's default tab stops
    doc.setDefaultTextOption(option);
    // Qt scales the indent from pixels to the device, as it does margins: half an inch a
    // level, where a list saved and read back sits.
    doc.setIndentWidth(RichDocument::pixels(720));
}

// Header and footer run across the text width without pages or margins of their own.
QTextDocument& ensureChild(QTextDocument& doc, const char* name)
{
    if (auto* existing = child(doc, name))
        return *existing;
    // Owned by `doc` and deleted with it; the object name is what child() finds it by later.
    auto* part = new QTextDocument(&doc);
    part->setObjectName(QString::fromLatin1(name));
    part->setDefaultFont(doc.defaultFont());
    prepareLayout(*part);
    QTextFrameFormat root = part->rootFrame()->frameFormat();
    root.setMargin(0);
    part->rootFrame()->setFrameFormat(root);
    part->setTextWidth(RichDocument::textWidth(RichDocument::pageSetup(doc)));
    DocumentParts::of(doc).attach(*part);
    return *part;
}

void copyContent(const QTextDocument& source, QTextDocument& target)
{
    // Clearing also drops the target's picture resources, so the source's are copied after it, and
    // before the text that refers to them.
    target.clear();
    RichDocument::copyImages(source, target);
    QTextCursor cursor(&target);
    if (!source.isEmpty())
        cursor.insertFragment(QTextDocumentFragment(&source));
    cursor.movePosition(QTextCursor::Start);
    // The fragment's first paragraph goes into the one already there, which may keep its own block
    // format, so the source's is set again. For an empty source this is all that is carried over.
    cursor.setBlockFormat(source.begin().blockFormat());
}

void copyChild(const QTextDocument& source, QTextDocument& target, const char* name)
{
    // The old part goes even when `source` has none, so the target never keeps a header or footer
    // the source lacks.
    if (auto* old = child(target, name))
        delete old;
    if (auto* part = child(source, name))
        copyContent(*part, ensureChild(target, name));
}

} // namespace

PageSetup PageSetup::overlaid(const PageSetup& carried) const
{
    PageSetup out = *this;
    // A 0 in `carried` means "not given", so it cannot bring a margin down to 0: a left margin of
    // 1440 overlaid with 0 stays 1440.
    auto take = [](int& into, int value) { if (value > 0) into = value; };
    take(out.width, carried.width);
    take(out.height, carried.height);
    take(out.left, carried.left);
    take(out.top, carried.top);
    take(out.right, carried.right);
    take(out.bottom, carried.bottom);
    return out;
}

// Not Qt's collapsed borders: they draw a cell's rule beside its neighbour's, and they
// make a table's layout more than twice as dear, which every table after the caret pays
// again at each keystroke of a paged document.
void RichDocument::setTableBorder(QTextTableFormat& format, qreal borderPixels)
{
    const qreal border = std::max<qreal>(0, borderPixels);
    format.setBorderCollapse(false);
    format.setBorder(border);
    format.setBorderStyle(border > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    // Negative spacing pulls neighbouring cells over each other by one rule: with a border of 2
    // the spacing is -2, and the two rules that meet are drawn on the same place.
    format.setCellSpacing(-border);
    // A rule given no colour is black, as a word processor draws it, not the grey every
    // new Qt frame format starts with.
    if (format.borderBrush() == QBrush(Qt::darkGray))
        format.setBorderBrush(Qt::black);
}

void RichDocument::dropLeadingPageBreak(QTextDocument& doc)
{
    // Takes block and frame formats alike, and clears only the break before: a break after the
    // same paragraph or table stays.
    auto withoutBreak = [](auto format) {
        format.setPageBreakPolicy(format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
        return format;
    };
    auto breaks = [](const auto& format) { return format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore; };
    // Only what has a break is changed, in one edit: each change lays out the paragraphs after
    // it again, and a file may open with thousands of empty ones.
    QTextCursor edit(&doc);
    // The edit block belongs to the document, not to this cursor, so the changes made below
    // through other cursors and the frame fall into it too.
    edit.beginEditBlock();
    // Qt keeps an empty paragraph before a table that opens the document.
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            if (breaks(frame->frameFormat()))
                frame->setFrameFormat(withoutBreak(frame->frameFormat()));
            // Word processors put the break before a table on its first cell's paragraph.
            QTextCursor first(frame->firstCursorPosition());
            if (breaks(first.blockFormat()))
                first.setBlockFormat(withoutBreak(first.blockFormat()));
            // The table is the first thing with a place on the page; breaks further on are real
            // ones and stay.
            break;
        }
        if (breaks(it.currentBlock().blockFormat()))
            QTextCursor(it.currentBlock()).setBlockFormat(withoutBreak(it.currentBlock().blockFormat()));
        // A block's length counts its paragraph separator, so an empty paragraph has length 1 and
        // the walk goes on past it to the first one with content.
        if (it.currentBlock().length() > 1)
            break;
    }
    edit.endEditBlock();
}

std::unique_ptr<QTextDocument> RichDocument::create(QObject* parent)
{
    // With a `parent` the document has two owners: the caller must release the pointer, or let it
    // delete the document before the parent goes.
    auto doc = std::make_unique<QTextDocument>(parent);
    doc->setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 12));
    prepare(*doc);
    return doc;
}

void RichDocument::prepare(QTextDocument& doc)
{
    prepareLayout(doc);
    // A document that already has a page keeps it and only has it applied again.
    if (!doc.property(kPageProperty).isValid())
        setPageSetup(doc, {kDefaultPageWidth, kDefaultPageHeight, kDefaultMargin, kDefaultMargin, kDefaultMargin,
                           kDefaultMargin});
    else
        applyLayout(doc, pageSetup(doc));
}

int RichDocument::tabOrigin(const QTextBlockFormat& format)
{
    // A hanging list with left margin 720 and first-line indent -360 gives 360, so a stop 1440
    // from the text's edge lies 1080 from this origin. A line starting left of the edge counts as
    // 0.
    return std::max(0, qRound(format.leftMargin() + format.textIndent()));
}

int RichDocument::textWidth(const PageSetup& page) { return std::max(kMinTextArea, page.width - page.left - page.right); }

PageSetup RichDocument::pageSetup(const QTextDocument& doc)
{
    // The six values stand in the order setPageSetup() writes them, which is also the order of
    // PageSetup's members. A list of another length gives the default page.
    const QVariantList v = doc.property(kPageProperty).toList();
    if (v.size() != 6)
        return {kDefaultPageWidth, kDefaultPageHeight, kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};
    return {v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt(), v[4].toInt(), v[5].toInt()};
}

void RichDocument::setPageSetup(QTextDocument& doc, const PageSetup& page)
{
    // Stored as given but for the range of each value: margins that applyLayout() has to shrink
    // are still read back at their full size.
    const PageSetup kept{clampLength(page.width), clampLength(page.height), clampLength(page.left),
                         clampLength(page.top), clampLength(page.right), clampLength(page.bottom)};
    doc.setProperty(kPageProperty, QVariantList{kept.width, kept.height, kept.left, kept.top, kept.right, kept.bottom});
    applyLayout(doc, kept);
    // The parts have no page to take a width from, so theirs is set again whenever the page
    // changes.
    for (const char* name : {kHeaderName, kFooterName})
        if (auto* part = child(doc, name))
            part->setTextWidth(textWidth(kept));
}

QTextDocument* RichDocument::header(const QTextDocument& doc) { return child(doc, kHeaderName); }
QTextDocument* RichDocument::footer(const QTextDocument& doc) { return child(doc, kFooterName); }
QTextDocument& RichDocument::ensureHeader(QTextDocument& doc) { return ensureChild(doc, kHeaderName); }
QTextDocument& RichDocument::ensureFooter(QTextDocument& doc) { return ensureChild(doc, kFooterName); }

void RichDocument::removeHeaderAndFooter(QTextDocument& doc)
{
    delete header(doc);
    delete footer(doc);
}

std::optional<int> RichDocument::givenPartDistance(const QTextDocument& doc, bool header)
{
    const QVariant given = doc.property(header ? kHeaderDistanceProperty : kFooterDistanceProperty);
    return given.isValid() ? std::optional<int>(given.toInt()) : std::nullopt;
}

int RichDocument::partDistance(const QTextDocument& doc, bool header)
{
    return givenPartDistance(doc, header).value_or(kDefaultPartDistance);
}

void RichDocument::setPartDistance(QTextDocument& doc, bool header, int twips)
{
    // Setting an invalid QVariant removes the dynamic property, so givenPartDistance() then finds
    // none and partDistance() returns the default.
    doc.setProperty(header ? kHeaderDistanceProperty : kFooterDistanceProperty,
                    twips > 0 ? QVariant(clampLength(twips)) : QVariant());
}

namespace {
void copyPartDistances(const QTextDocument& source, QTextDocument& target)
{
    for (const bool header : {true, false})
        RichDocument::setPartDistance(target, header, RichDocument::givenPartDistance(source, header).value_or(0));
}
} // namespace

std::unique_ptr<QTextDocument> RichDocument::clone(const QTextDocument& doc, QObject* parent)
{
    std::unique_ptr<QTextDocument> copy(doc.clone(parent));
    QTextOption option = copy->defaultTextOption();
    option.setFlags(option.flags() & ~(QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators));
    copy->setDefaultTextOption(option);
    // Qt's clone does not carry dynamic properties or child documents, so the page, the distances
    // and the parts are brought over here. prepare() comes after the page, which it would
    // otherwise fill with the default.
    copy->setProperty(kPageProperty, doc.property(kPageProperty));
    copyPartDistances(doc, *copy);
    prepare(*copy);
    copyChild(doc, *copy, kHeaderName);
    copyChild(doc, *copy, kFooterName);
    return copy;
}

void RichDocument::copyInto(const QTextDocument& source, QTextDocument& target)
{
    prepareLayout(target);
    copyContent(source, target);
    // A source without a page removes the target's own, and prepare() then gives it the default
    // one.
    target.setProperty(kPageProperty, source.property(kPageProperty));
    copyPartDistances(source, target);
    prepare(target);
    copyChild(source, target, kHeaderName);
    copyChild(source, target, kFooterName);
    // Last, since the steps before it count as edits of the target.
    target.setModified(false);
}

QTextCharFormat RichDocument::textFormatAt(const QTextCursor& cursor)
{
    QTextCharFormat format = cursor.charFormat();
    if (format.isImageFormat()) {
        const QTextBlock block = cursor.block();
        std::optional<QTextCharFormat> before, after;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat text = it.fragment().charFormat();
            if (text.isImageFormat())
                continue;
            // Fragments come in order, so the last text starting before the cursor wins, and after
            // it only the first is kept. Between a picture and "B" in "A, picture, B", the result
            // is the format of "A".
            if (it.fragment().position() < cursor.position())
                before = text;
            else if (!after)
                after = text;
        }
        format = before ? *before : after ? *after : block.charFormat();
    }
    // Cleared in every case, since a paragraph's own character format may carry them too; text
    // typed with them would pass for a picture.
    for (int property : {int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageTitle),
                         int(QTextFormat::ImageAltText), int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight),
                         int(QTextFormat::ImageQuality), RichTextProperty::PictureKind, RichTextProperty::PictureBytes})
        format.clearProperty(property);
    return format;
}

void RichDocument::copyImages(const QTextDocument& source, QTextDocument& target)
{
    // Walking the blocks reaches the text in table cells as well. Pictures keep their names, so a
    // resource of the same name in `target` is replaced, and one the source cannot supply is
    // skipped.
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            const QVariant image = source.resource(QTextDocument::ImageResource, name);
            if (image.isValid())
                target.addResource(QTextDocument::ImageResource, name, image);
        }
}

QString RichDocument::newImageName()
{
    static QAtomicInt counter;
    // The counter returns its old value, so the first name ends in 1. The atomic step gives
    // threads different numbers, and no other data depends on its order.
    return QStringLiteral("tavrin-image:%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

QPaintDevice* RichDocument::twipsDevice()
{
    // One image for the whole process, as prepareLayout() compares its address to tell a prepared
    // document.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 1440 dots an inch is 56693 dots a metre after rounding, which comes back as 1440 dpi. A
        // 96-dpi pixel is then 15 units, the factor in pixels() and twips().
        const int dotsPerMetre = qRound(1440 / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

} // namespace tavrin
