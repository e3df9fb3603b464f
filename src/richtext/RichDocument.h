#pragma once
#include "PageLimits.h"
#include <QTextDocument>
#include <QTextFormat>
#include <memory>
#include <optional>

class QTextCursor;
class QTextTableFormat;

namespace tavrin {

// Page size and margins in twips. 0 (or less) means "not given".
struct PageSetup {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const PageSetup&) const = default;
    bool isEmpty() const { return width <= 0 && height <= 0 && left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    // This setup with every value above 0 of `carried` put over it.
    PageSetup overlaid(const PageSetup& carried) const;
};

// A document of the kit is a QTextDocument laid out in twips, so pages come out the same on
// screen, in PDF and on paper. Its page size and paragraph indents are twips. The lengths
// that Qt scales from 96-dpi pixels to the layout device (page margins, paragraph spacing,
// line heights, tab stops, pictures, table borders, padding and widths) are stored in
// those pixels, 15 twips each: use pixels() and twips(). Header and footer are child
// documents of it.
class RichDocument {
public:
    static constexpr int kDefaultPageWidth = 12240;
    static constexpr int kDefaultPageHeight = 15840;
    static constexpr int kDefaultMargin = 1440;
    static constexpr int kMaxLength = kLargestPageLength;

    static constexpr qreal pixels(int twips) { return twips / 15.0; }
    static int twips(qreal pixels) { return qRound(pixels * 15); }

    // Where a paragraph's tab stops are measured from, in twips from the text area's left
    // edge. Files and the ruler place stops from that edge; Qt measures them from the start
    // of the line, and the tab that matters is nearly always on the first line (a list's
    // number, a label before its value), which starts at the first-line indent.
    static int tabOrigin(const QTextBlockFormat& format);

    // A table's border, in pixels (0: none). Every edge is one rule of that width, as in a
    // word processor: the cells overlap each other's and the table's border by its width.
    static void setTableBorder(QTextTableFormat& format, qreal borderPixels);

    // A page break before the first thing of a document makes no page: it goes.
    static void dropLeadingPageBreak(QTextDocument& doc);

    // A new empty document: Letter page, one-inch margins.
    static std::unique_ptr<QTextDocument> create(QObject* parent = nullptr);
    // Lays `doc` out in twips and gives it the default page when it has none. Idempotent.
    static void prepare(QTextDocument& doc);

    static PageSetup pageSetup(const QTextDocument& doc);
    // The width between the page's margins, in twips, never below the narrowest text area.
    static int textWidth(const PageSetup& page);
    static void setPageSetup(QTextDocument& doc, const PageSetup& page);

    // Header and footer documents; nullptr when the document has none.
    static QTextDocument* header(const QTextDocument& doc);
    static QTextDocument* footer(const QTextDocument& doc);
    static QTextDocument& ensureHeader(QTextDocument& doc);
    static QTextDocument& ensureFooter(QTextDocument& doc);
    static void removeHeaderAndFooter(QTextDocument& doc);
    // How far the header stands from the paper's top, or the footer from its bottom, in twips:
    // where a file placed it (given), else half an inch. Setting 0 forgets a given one.
    static constexpr int kDefaultPartDistance = 720;
    static std::optional<int> givenPartDistance(const QTextDocument& doc, bool header);
    static int partDistance(const QTextDocument& doc, bool header);
    static void setPartDistance(QTextDocument& doc, bool header, int twips);

    // A full copy for output (preview, print, merge): text, formats, pictures, page setup,
    // header and footer, without the control characters a view may be showing.
    static std::unique_ptr<QTextDocument> clone(const QTextDocument& doc, QObject* parent = nullptr);
    // Replaces `target`'s whole content with `source`'s.
    static void copyInto(const QTextDocument& source, QTextDocument& target);

    // The format text inserted at the cursor takes: the cursor's, or beside a picture the
    // nearest text's in the paragraph (else the paragraph mark's); never a picture's.
    static QTextCharFormat textFormatAt(const QTextCursor& cursor);

    // Copies the picture resources `source`'s text refers to into `target`.
    static void copyImages(const QTextDocument& source, QTextDocument& target);

    // Name for a new picture resource, unique in this process.
    static QString newImageName();

    // The paint device whose resolution makes one layout unit one twip.
    static QPaintDevice* twipsDevice();
};

} // namespace tavrin
