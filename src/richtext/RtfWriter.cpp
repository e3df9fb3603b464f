#include "RtfWriter.h"

#include "PageRenderer.h"
#include "RtfCellEdges.h"
#include "RichDocument.h"
#include "RichTextProperties.h"
#include "Rules.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <array>
#include <optional>
#include <tuple>
#include <utility>

namespace tavrin {

namespace {

QString familyOf(const QTextCharFormat& format, const QTextDocument& doc)
{
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            return families.first();
    }
    return doc.defaultFont().family();
}

// RTF colours are opaque: a transparent one is no colour at all, a partly transparent one
// the colour it shows on white paper.
QColor colourOf(const QTextFormat& format, int property)
{
    if (!format.hasProperty(property))
        return {};
    const QBrush brush = format.brushProperty(property);
    if (brush.style() == Qt::NoBrush)
        return {};
    const QColor colour = brush.color().toRgb();
    const int alpha = colour.alpha();
    if (alpha == 0)
        return {};
    auto onWhite = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha) + 127) / 255; };
    return QColor(onWhite(colour.red()), onWhite(colour.green()), onWhite(colour.blue()));
}

// A format's size: its own, else the document's scaled as HTML's headings and <font size>
// ask (the steps Qt draws them with).
qreal pointSize(const QTextCharFormat& format, const QTextDocument& doc)
{
    if (format.fontPointSize() > 0)
        return format.fontPointSize();
    const qreal standard = doc.defaultFont().pointSizeF();
    if (!format.hasProperty(QTextFormat::FontSizeAdjustment))
        return standard;
    static constexpr qreal kSteps[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
    return standard * kSteps[std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment) + 2, 0, 6)];
}

QString number(qreal value) { return QString::number(qRound(value)); }

class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc)
    {
        fonts_.append(doc.defaultFont().family());
        colours_.append(QColor());
        for (const QTextDocument* part : {static_cast<const QTextDocument*>(&doc), static_cast<const QTextDocument*>(RichDocument::header(doc)),
                                          static_cast<const QTextDocument*>(RichDocument::footer(doc))})
            if (part)
                collectTables(*part);
    }

    QByteArray run()
    {
        QString body;
        if (const QTextDocument* header = RichDocument::header(doc_))
            body += QStringLiteral("{\\header ") + frame(*header, header->rootFrame()) + QStringLiteral("}\n");
        if (const QTextDocument* footer = RichDocument::footer(doc_))
            body += QStringLiteral("{\\footer ") + frame(*footer, footer->rootFrame()) + QStringLiteral("}\n");
        body += frame(doc_, doc_.rootFrame());

        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
        for (int i = 0; i < fonts_.size(); ++i)
            out += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(RtfWriter::escapeText(fonts_[i]));
        out += QStringLiteral("}\n{\\colortbl;");
        for (int i = 1; i < colours_.size(); ++i)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                       .arg(colours_[i].red()).arg(colours_[i].green()).arg(colours_[i].blue());
        out += QStringLiteral("}\n") + listTable();
        const PageSetup page = RichDocument::pageSetup(doc_);
        out += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6\n")
                   .arg(page.width).arg(page.height).arg(page.left).arg(page.right).arg(page.top).arg(page.bottom);
        // A header or footer placed by the file it came from stays there.
        for (const bool header : {true, false})
            if (const std::optional<int> distance = RichDocument::givenPartDistance(doc_, header))
                out += QStringLiteral("\\%1%2\n").arg(QLatin1String(header ? "headery" : "footery")).arg(*distance);
        out += body;
        out += QStringLiteral("}\n");
        return out.toLatin1();
    }

private:
    void collectTables(const QTextDocument& doc)
    {
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            fontIndex(familyOf(block.charFormat(), doc));
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                fontIndex(familyOf(f, doc));
                colourIndex(colourOf(f, QTextFormat::ForegroundBrush));
                colourIndex(colourOf(f, QTextFormat::BackgroundBrush));
            }
        }
    }

    int fontIndex(const QString& family)
    {
        int i = int(fonts_.indexOf(family));
        if (i < 0) {
            fonts_.append(family);
            i = int(fonts_.size()) - 1;
        }
        return i;
    }

    int colourIndex(const QColor& colour)
    {
        if (!colour.isValid())
            return 0;
        const QColor rgb = colour.toRgb();
        for (int i = 1; i < colours_.size(); ++i)
            if (colours_[i].rgb() == rgb.rgb())
                return i;
        colours_.append(rgb);
        return int(colours_.size()) - 1;
    }

    QString charProps(const QTextCharFormat& f, const QTextDocument& doc)
    {
        QString s = QStringLiteral("\\f%1").arg(fontIndex(familyOf(f, doc)));
        const qreal size = pointSize(f, doc);
        s += QStringLiteral("\\fs%1").arg(qRound(size * 2));
        if (f.fontWeight() > QFont::Medium)
            s += QStringLiteral("\\b");
        if (f.fontItalic())
            s += QStringLiteral("\\i");
        if (f.fontUnderline())
            s += QStringLiteral("\\ul");
        if (f.fontStrikeOut())
            s += QStringLiteral("\\strike");
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            s += QStringLiteral("\\super");
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            s += QStringLiteral("\\sub");
        if (const int c = colourIndex(colourOf(f, QTextFormat::ForegroundBrush)))
            s += QStringLiteral("\\cf%1").arg(c);
        if (const int c = colourIndex(colourOf(f, QTextFormat::BackgroundBrush)))
            s += QStringLiteral("\\chcbpat%1").arg(c);
        return s;
    }

    static QString paraProps(const QTextBlockFormat& f)
    {
        QString s;
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignJustify)
            s += QStringLiteral("\\qj");
        else if (a & Qt::AlignHCenter)
            s += QStringLiteral("\\qc");
        else if (a & (Qt::AlignRight | Qt::AlignTrailing))
            s += QStringLiteral("\\qr");
        auto length = [&](const char* word, qreal v) {
            if (qRound(v) != 0)
                s += QStringLiteral("\\%1%2").arg(QLatin1String(word), number(v));
        };
        length("li", f.leftMargin());
        length("ri", f.rightMargin());
        length("fi", f.textIndent());
        length("sb", Rules::spaceBefore(f));
        length("sa", Rules::spaceAfter(f));
        const qreal h = f.lineHeight();
        switch (f.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (qRound(h) != 100)
                s += QStringLiteral("\\sl%1\\slmult1").arg(qRound(h * 240 / 100));
            break;
        case QTextBlockFormat::MinimumHeight:
            s += QStringLiteral("\\sl%1\\slmult0").arg(RichDocument::twips(h));
            break;
        case QTextBlockFormat::FixedHeight:
            s += QStringLiteral("\\sl-%1\\slmult0").arg(RichDocument::twips(h));
            break;
        default:
            break;
        }
        for (const QTextOption::Tab& tab : f.tabPositions()) {
            if (tab.type == QTextOption::RightTab)
                s += QStringLiteral("\\tqr");
            else if (tab.type == QTextOption::CenterTab)
                s += QStringLiteral("\\tqc");
            else if (tab.type == QTextOption::DelimiterTab)
                s += QStringLiteral("\\tqdec");
            s += QStringLiteral("\\tx%1").arg(RichDocument::twips(tab.position) + RichDocument::tabOrigin(f));
        }
        return s;
    }

    // A frame that holds just one picture, above its text or beside it.
    static std::optional<QTextImageFormat> placedPicture(QTextFrame* frame)
    {
        if (qobject_cast<QTextTable*>(frame))
            return std::nullopt;
        const QTextBlock block = frame->firstCursorPosition().block();
        if (block != frame->lastCursorPosition().block() || block.begin().atEnd())
            return std::nullopt;
        const QTextFragment only = block.begin().fragment();
        if (block.length() != 2 || !only.charFormat().isImageFormat())
            return std::nullopt;
        return only.charFormat().toImageFormat();
    }

    // A picture placed on the page, as a shape before the paragraph that follows it: above
    // the text (top and bottom), or beside it with the text on its one side.
    QString shape(const QTextDocument& doc, QTextFrame* frame, const QTextImageFormat& picture)
    {
        const QTextFrameFormat f = frame->frameFormat();
        const QSize shown = shownSize(doc, picture);
        // A picture the text runs across keeps its drop in its paragraph, not in its frame.
        const int over = f.property(RichTextProperty::PictureOverText).toInt();
        const int width = shown.width();
        const int top = RichDocument::twips(over ? frame->firstCursorPosition().block().blockFormat().topMargin() : f.topMargin());
        // A float without a width of its own (the designer's fixed picture) is as wide as the
        // text, which goes on below it.
        const bool beside = f.position() != QTextFrameFormat::InFlow && f.width().type() == QTextLength::FixedLength;
        const bool right = beside && f.position() == QTextFrameFormat::FloatRight;
        const int left = right ? std::max(0, RichDocument::textWidth(RichDocument::pageSetup(doc)) -
                                                 RichDocument::twips(f.rightMargin()) - width)
                               : RichDocument::twips(f.leftMargin());
        QString wrap = over == 2 ? QStringLiteral("\\shpwr3\\shpfblwtxt1")
                       : over    ? QStringLiteral("\\shpwr3")
                       : !beside ? QStringLiteral("\\shpwr1")
                       : right   ? QStringLiteral("\\shpwr2\\shpwrk1")
                                 : QStringLiteral("\\shpwr2\\shpwrk2");
        // The room kept between the picture and its text, in EMUs (635 to the twip).
        const auto distance = [&](const char* name, qreal pixels) {
            const int twips = RichDocument::twips(pixels);
            if (twips > 0)
                wrap += QStringLiteral("{\\sp{\\sn %1}{\\sv %2}}").arg(QLatin1String(name)).arg(qint64(twips) * 635);
        };
        if (beside)
            distance(right ? "dxWrapDistLeft" : "dxWrapDistRight", right ? f.leftMargin() : f.rightMargin());
        if (!over)
            distance("dyWrapDistBottom", f.bottomMargin());
        return QStringLiteral("{\\shp{\\*\\shpinst\\shpleft%1\\shptop%2\\shpright%3\\shpbottom%4"
                              "\\shpbxcolumn\\shpbypara%5{\\sp{\\sn pib}{\\sv ")
                   .arg(left).arg(top).arg(left + width).arg(top + shown.height()).arg(wrap) +
               this->picture(doc, picture) + QStringLiteral("}}}}\n");
    }

    QString frame(const QTextDocument& doc, QTextFrame* root)
    {
        QString out;
        QString shapes;   // placed pictures waiting for their paragraph
        bool breakNext = false;
        bool afterTable = false;
        for (auto it = root->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame(); child && placedPicture(child)) {
                shapes += shape(doc, child, *placedPicture(child));
                continue;
            }
            if (QTextFrame* child = it.currentFrame()) {
                if (!out.isEmpty() && !afterTable)
                    out += QStringLiteral("\\par\n");
                if (auto* table = qobject_cast<QTextTable*>(child))
                    out += this->table(doc, *table);
                else
                    out += frame(doc, child);
                afterTable = true;
                continue;
            }
            const QTextBlock block = it.currentBlock();
            if (!out.isEmpty() && !afterTable)
                out += QStringLiteral("\\par\n");
            out += std::exchange(shapes, QString());
            afterTable = false;
            const QTextBlockFormat f = block.blockFormat();
            const bool breakBefore = breakNext || (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
            breakNext = f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter;
            out += paragraph(doc, block, 0, breakBefore);
        }
        if (breakNext)
            out += QStringLiteral("\\par\n\\pard\\page ");
        return out + shapes;
    }

    // A paragraph `depth` tables deep (0 outside any).
    QString paragraph(const QTextDocument& doc, const QTextBlock& block, int depth, bool pageBreak)
    {
        QString out = QStringLiteral("\\pard");
        if (depth > 0)
            out += QStringLiteral("\\intbl");
        if (depth > 1)
            out += QStringLiteral("\\itap%1").arg(depth);
        QTextBlockFormat format = block.blockFormat();
        const QString marker = listMarker(block, format);
        out += paraProps(format);
        if (!marker.isNull())
            out += listNumber(*block.textList());
        out += paragraphRules(format);
        if (const int shading = colourIndex(colourOf(format, QTextFormat::BackgroundBrush)))
            out += QStringLiteral("\\cbpat%1").arg(shading);
        out += QStringLiteral("\\plain") + charProps(block.charFormat(), doc);
        if (pageBreak && depth == 0)
            out += QStringLiteral("\\page");
        out += u' ';
        if (!marker.isNull())
            out += QStringLiteral("{\\listtext\\plain") + charProps(block.charFormat(), doc) + u' ' +
                   RtfWriter::escapeText(marker) + QStringLiteral("\\tab}");
        int openField = 0;
        // Fragments that differ only in what RTF does not say (an import's list mark) are one
        // run, as they are read back: the first save writes what the second would.
        QString pendingWords, pendingText;
        const auto flush = [&] {
            if (!pendingText.isEmpty())
                out += runOf(pendingWords, std::exchange(pendingText, QString()));
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            const int fieldId = f.intProperty(RichTextProperty::FieldId);
            if (fieldId != openField || f.isImageFormat())
                flush();
            if (openField && fieldId != openField) {
                out += QStringLiteral("}}");
                openField = 0;
            }
            if (fieldId && fieldId != openField) {
                out += QStringLiteral("{\\field{\\*\\fldinst ") +
                       instruction(f.stringProperty(RichTextProperty::FieldInstruction)) +
                       QStringLiteral("}{\\fldrslt ");
                openField = fieldId;
            }
            if (f.isImageFormat()) {
                out += picturesAndText(doc, f, fragment.text());
                continue;
            }
            const QString words = charProps(f, doc);
            if (words != pendingWords)
                flush();
            pendingWords = words;
            pendingText += fragment.text();
        }
        flush();
        if (openField)
            out += QStringLiteral("}}");
        return out;
    }

    // Each run states its whole format: nothing of the paragraph mark's may reach it.
    QString run(const QTextDocument& doc, const QTextCharFormat& f, const QString& text)
    {
        return runOf(charProps(f, doc), text);
    }

    static QString runOf(const QString& words, const QString& text)
    {
        return QStringLiteral("{\\plain") + words + u' ' + RtfWriter::escapeText(text) + u'}';
    }

    // Only an object character is a picture; text that took a picture's format stays text.
    QString picturesAndText(const QTextDocument& doc, const QTextCharFormat& f, const QString& text)
    {
        QString out, pending;
        for (const QChar c : text) {
            if (c != QChar::ObjectReplacementCharacter) {
                pending += c;
                continue;
            }
            if (!pending.isEmpty())
                out += run(doc, f, std::exchange(pending, QString()));
            out += picture(doc, f.toImageFormat());
        }
        if (!pending.isEmpty())
            out += run(doc, f, pending);
        return out;
    }

    // A list item's number or bullet, written as the list's text before the item with a
    // hanging indent and a tab stop where the item's text begins; null outside lists.
    static QString listMarker(const QTextBlock& block, QTextBlockFormat& format)
    {
        QTextList* list = block.textList();
        if (!list)
            return {};
        constexpr int kLevel = 720, kHang = 360;
        const int level = std::max(1, list->format().indent());
        format.setLeftMargin(format.leftMargin() + kLevel * level);
        format.setTextIndent(-kHang);
        QList<QTextOption::Tab> tabs = format.tabPositions();
        tabs.prepend(QTextOption::Tab(RichDocument::pixels(kHang), QTextOption::LeftTab));
        format.setTabPositions(tabs);
        switch (list->format().style()) {
        case QTextListFormat::ListDisc: return QString(QChar(0x2022));
        case QTextListFormat::ListCircle: return QString(QChar(0x25E6));
        case QTextListFormat::ListSquare: return QString(QChar(0x25AA));
        default: return list->itemText(block);
        }
    }

    // An item's list (\ls) and level: the list reopens as a list where lists are known, and as
    // its items' numbers or bullets (\listtext) elsewhere.
    QString listNumber(const QTextList& list)
    {
        qsizetype number = lists_.indexOf(&list);
        if (number < 0) {
            lists_.append(&list);
            number = lists_.size() - 1;
        }
        QString out = QStringLiteral("\\ls%1").arg(number + 1);
        if (const int level = std::max(1, list.format().indent()); level > 1)
            out += QStringLiteral("\\ilvl%1").arg(std::min(level, 9) - 1);
        return out;
    }

    // Each list's look, one level of its own, and the \ls that names it.
    QString listTable() const
    {
        if (lists_.isEmpty())
            return {};
        QString table = QStringLiteral("{\\*\\listtable");
        QString overrides = QStringLiteral("{\\*\\listoverridetable");
        for (qsizetype i = 0; i < lists_.size(); ++i) {
            int numberFormat = 0;
            QString text = QStringLiteral("\\'02\\'00.");
            switch (lists_[i]->format().style()) {
            case QTextListFormat::ListDisc: numberFormat = 23; text = QStringLiteral("\\'01\\u8226 ?"); break;
            case QTextListFormat::ListCircle: numberFormat = 23; text = QStringLiteral("\\'01\\u9702 ?"); break;
            case QTextListFormat::ListSquare: numberFormat = 23; text = QStringLiteral("\\'01\\u9642 ?"); break;
            case QTextListFormat::ListUpperRoman: numberFormat = 1; break;
            case QTextListFormat::ListLowerRoman: numberFormat = 2; break;
            case QTextListFormat::ListUpperAlpha: numberFormat = 3; break;
            case QTextListFormat::ListLowerAlpha: numberFormat = 4; break;
            default: break;
            }
            const QString numbers = numberFormat == 23 ? QString() : QStringLiteral("\\'01");
            table += QStringLiteral("{\\list\\listtemplateid%1\\listsimple{\\listlevel\\levelnfc%2\\levelnfcn%2\\leveljc0"
                                    "\\levelfollow0\\levelstartat1{\\leveltext%3;}{\\levelnumbers%4;}\\fi-360\\li720}"
                                    "{\\listname ;}\\listid%1}")
                         .arg(i + 1).arg(numberFormat).arg(text, numbers);
            overrides += QStringLiteral("{\\listoverride\\listid%1\\listoverridecount0\\ls%1}").arg(i + 1);
        }
        return table + QStringLiteral("}\n") + overrides + QStringLiteral("}\n");
    }

    // The instruction with <, > and ' escaped, so a field's name shows only as its text.
    static QString instruction(const QString& text)
    {
        QString out = RtfWriter::escapeText(text);
        out.replace(u'\'', QStringLiteral("\\'27"));
        out.replace(u'<', QStringLiteral("\\'3c"));
        out.replace(u'>', QStringLiteral("\\'3e"));
        return out;
    }

    static QString hexLines(const QByteArray& bytes)
    {
        const QByteArray hex = bytes.toHex();
        QString out;
        out.reserve(hex.size() + hex.size() / 128 + 2);
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += u'\n' + QString::fromLatin1(hex.mid(i, 128));
        return out;
    }

    // The picture's size in twips as it is laid out: a side its format leaves out (HTML's
    // `<img width="200">`) follows the other in the picture's own shape; with both left out it
    // is the picture's own size.
    static QSize shownSize(const QTextDocument& doc, const QTextImageFormat& f)
    {
        QSize size(RichDocument::twips(f.width()), RichDocument::twips(f.height()));
        QTextObjectInterface* pictures = doc.documentLayout()->handlerForObject(QTextFormat::ImageObject);
        if ((size.width() > 0 && size.height() > 0) || !pictures)
            return size;
        const QPaintDevice* device = doc.documentLayout()->paintDevice();
        const qreal twipsPerUnit = device ? 1440.0 / device->logicalDpiY() : 15.0;
        const QSizeF laidOut = pictures->intrinsicSize(const_cast<QTextDocument*>(&doc), 0, f) * twipsPerUnit;
        if (size.width() <= 0)
            size.setWidth(qRound(laidOut.width()));
        if (size.height() <= 0)
            size.setHeight(qRound(laidOut.height()));
        return size;
    }

    QString picture(const QTextDocument& doc, const QTextImageFormat& f)
    {
        const int width = RichDocument::twips(f.width()), height = RichDocument::twips(f.height());
        if (f.hasProperty(RichTextProperty::PictureKind)) {
            const QByteArray bytes = f.property(RichTextProperty::PictureBytes).toByteArray();
            return QStringLiteral("{\\pict\\%1\\picwgoal%2\\pichgoal%3")
                       .arg(f.stringProperty(RichTextProperty::PictureKind)).arg(width).arg(height) +
                   hexLines(bytes) + u'}';
        }
        const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
        QImage image = resource.value<QImage>();
        if (image.isNull())
            image = resource.value<QPixmap>().toImage();
        if (image.isNull())
            image = QImage::fromData(resource.toByteArray());
        if (image.isNull())
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const QSize shown = shownSize(doc, f);
        return QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4")
                   .arg(image.width()).arg(image.height()).arg(shown.width()).arg(shown.height()) +
               hexLines(png) + u'}';
    }

    // A table whose columns the layout fits to their text is written as it is shown: each
    // column as wide as its cells are laid out, their rules' share included, so that its
    // text has the same room when read back. Empty when not laid out.
    static QList<int> laidOutRights(const QTextTable& table)
    {
        const QTextDocument& doc = *table.document();
        if (doc.documentLayout()->frameBoundingRect(const_cast<QTextTable*>(&table)).width() <= 0)
            return {};
        if (Rules::cellsApart(table.format()) || Rules::bevelFramedTouching(table.format()))
            return apartRights(table);
        if (const int rule = ruleReadAsTables(table); rule > 0)
            return rightsUnderOneRule(table, rule);
        const int columns = table.columns();
        const bool ownRules = Rules::ownRulesTouching(table);
        QList<std::optional<qreal>> ends(columns), lefts(columns + 1);
        for (const PageRenderer::CellBox& cell : PageRenderer::cellBoxes(doc, table)) {
            const int last = cell.cell.column() + cell.cell.columnSpan() - 1;
            std::optional<qreal>& end = ends[last];
            end = std::max(end.value_or(cell.box.right()), cell.box.right());
            // Each cell's text stands its rule (collapsed, its half of the edge's widest) in
            // from its column's edge, and a column's box is its cells' widest text room: it
            // reaches out to the thinnest of their rules, whose edge is the column's.
            const qreal left = cell.box.left() - Rules::cellSideInset(table, cell.cell, false);
            std::optional<qreal>& columnLeft = lefts[cell.cell.column()];
            columnLeft = std::max(columnLeft.value_or(left), left);
            // Touching cells drawing each its own rules hold them all within the column: its
            // edge is the widest's.
            if (last == columns - 1) {
                const qreal right = cell.box.right() + Rules::cellSideInset(table, cell.cell, true);
                std::optional<qreal>& end = lefts[columns];
                const bool thinnest = !table.format().borderCollapse() && !ownRules;
                end = thinnest ? std::min(end.value_or(right), right) : std::max(end.value_or(right), right);
            }
        }
        const std::optional<qreal> start = lefts[0];
        const int narrowest = narrowestColumn(table);
        QList<int> rights;
        for (int c = 0; c < columns; ++c) {
            const std::optional<qreal> end = lefts[c + 1] ? lefts[c + 1] : ends[c];   // a column spanned whole
            if (!start || !end)
                return {};
            const int previous = rights.isEmpty() ? 0 : rights.last();
            rights.append(std::max(previous + narrowest, qRound(*end - *start)));
        }
        return rights;
    }

    // Cells apart: Qt lays each column the table's rule on both its sides and the room between
    // cells from the next, and reads a column back as wide as its edges are apart less that
    // room. Each edge is written where the next column begins, less the rules written before
    // it, so that every column, the last too, is read back as wide as it is laid out. Cells
    // touching in a bevelled frame have their edges written where they are laid out, as other
    // programs read them: read back, each column leaves its cells' rules out.
    static QList<int> apartRights(const QTextTable& table)
    {
        const QTextTableFormat f = table.format();
        const int columns = table.columns();
        const qreal between = 2 * RichDocument::twips(f.border()) + RichDocument::twips(f.cellSpacing());
        const int rule = Rules::cellsApart(f) ? tableRule(f) : 0;
        QList<std::optional<qreal>> starts(columns + 1);   // where each column begins, and one after the last would
        for (const PageRenderer::CellBox& cell : PageRenderer::apartCellBoxes(*table.document(), table)) {
            const int first = cell.cell.column(), next = first + cell.cell.columnSpan();
            starts[first] = std::min(starts[first].value_or(cell.box.left()), cell.box.left());
            if (next == columns)
                starts[next] = std::max(starts[next].value_or(0), cell.box.right() + between);
        }
        const int narrowest = narrowestColumn(table);
        QList<int> rights;
        for (int c = 0; c < columns; ++c) {
            // A column spanned whole ends where the next begins.
            std::optional<qreal> end;
            for (int n = c + 1; n <= columns && !end; ++n)
                end = starts[n];
            if (!starts[0] || !end)
                return {};
            const int previous = rights.isEmpty() ? 0 : rights.last();
            rights.append(std::max(previous + narrowest, qRound(*end - *starts[0] - 2 * rule * (c + 1))));
        }
        return rights;
    }

    // Cells without room between them whose every side is written with one solid rule: read
    // back, that rule is the table's own, which Qt draws on both sides of each cell with one
    // rule's room between them, so that each column takes it beside its width. Its width in
    // twips as written; 0 where the cells keep rules of their own or stand apart.
    static int ruleReadAsTables(const QTextTable& table)
    {
        const QTextTableFormat format = table.format();
        if (!format.borderCollapse() && format.cellSpacing() > 0)
            return 0;
        const QColor tableColour = colourOf(format, QTextFormat::FrameBorderBrush);
        std::optional<std::tuple<int, QLatin1String, QRgb>> common;   // the rule's width, style and colour
        for (int r = 0; r < table.rows(); ++r)
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                const std::array<WrittenSide, 4> sides = writtenSides(table, cell, tableRule(format), tableColour);
                // A side left bare inside the table is drawn by the cell beside it.
                const bool inner[] = {cell.row() > 0, cell.column() > 0, cell.row() + cell.rowSpan() < table.rows(),
                                      cell.column() + cell.columnSpan() < table.columns()};
                for (size_t side = 0; side < sides.size(); ++side) {
                    if (sides[side].width <= 0 && inner[side])
                        continue;
                    const QColor colour = sides[side].colour.isValid() ? sides[side].colour : QColor(Qt::black);
                    const std::tuple<int, QLatin1String, QRgb> written{
                        std::min(Rules::writtenTwips(sides[side].width, sides[side].style), 255),
                        QLatin1String(borderStyleWord(sides[side].style)), colour.rgb()};
                    if (sides[side].width <= 0 || (common && *common != written))
                        return 0;
                    common = written;
                }
            }
        return common && std::get<1>(*common) == QLatin1String("brdrs") ? std::get<0>(*common) : 0;
    }

    // Where a table whose cells' rule is read back as its own is written to end each column:
    // read back, the layout puts each column's text where it is shown now, each column before
    // the last taking `rule` twips beside its width and the table one more.
    static QList<int> rightsUnderOneRule(const QTextTable& table, int rule)
    {
        const int columns = table.columns();
        const QTextTableFormat f = table.format();
        // The cells' boxes run down the middle of the table's own rule.
        const qreal half = tableRule(f) / 2.0;
        QList<std::optional<qreal>> texts(columns + 1);   // where each column's text room begins, and the last ends
        for (const PageRenderer::CellBox& cell : PageRenderer::cellBoxes(*table.document(), table)) {
            const int first = cell.cell.column(), last = first + cell.cell.columnSpan() - 1;
            texts[first] = std::min(texts[first].value_or(cell.box.left() + half), cell.box.left() + half);
            const qreal end = last == columns - 1 ? cell.box.right() - half : cell.box.right() + half;
            texts[last + 1] = texts[last + 1] ? std::max(*texts[last + 1], end) : end;
        }
        const int narrowest = narrowestColumn(table);
        QList<int> rights;
        for (int c = 0; c < columns; ++c) {
            if (!texts[0] || !texts[c + 1])
                return {};
            const int previous = rights.isEmpty() ? 0 : rights.last();
            const qreal ruled = rule * (c + 1 < columns ? c + 1 : columns - 1);
            rights.append(std::max(previous + narrowest, qRound(*texts[c + 1] - *texts[0] - ruled)));
        }
        return rights;
    }

    // Whether the layout holds a column of a fixed width wider than it is set: the tables in
    // its cells, or a word, take more room. Written as set, it would be read back narrower than
    // it is shown, and what it holds squeezed.
    static bool heldWider(const QTextTable& table)
    {
        const QList<QTextLength> set = table.format().columnWidthConstraints();
        const QTextDocument& doc = *table.document();
        if (set.isEmpty() || doc.documentLayout()->frameBoundingRect(const_cast<QTextTable*>(&table)).width() <= 0)
            return false;
        // What a column is laid out with beside its width: its rules, the room between cells.
        const qreal beside = 2 * widestRule(table) + RichDocument::twips(std::max<qreal>(table.format().cellSpacing(), 0)) + 30;
        for (const PageRenderer::CellBox& cell : PageRenderer::cellBoxes(doc, table)) {
            const int column = cell.cell.column();
            if (cell.cell.columnSpan() == 1 && column < set.size() && set[column].type() == QTextLength::FixedLength &&
                cell.box.width() > RichDocument::twips(set[column].rawValue()) + beside)
                return true;
        }
        return false;
    }

    // The narrowest a column is written, as it is read back: a row of many columns has narrower
    // ones where the text's width leaves no more room beside the rules read back with it.
    static int narrowestColumn(const QTextTable& table)
    {
        const PageSetup page = RichDocument::pageSetup(*table.document());
        const int available = std::max(1440, page.width - page.left - page.right);
        return RtfCellEdges::narrowestColumn(table.columns(), available, widestRule(table) * (table.columns() + 1));
    }

    // The table's own rule as written, in twips.
    static int tableRule(const QTextTableFormat& format)
    {
        return format.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : RichDocument::twips(format.border());
    }

    // The widest rule of the table's own or of its cells' sides, in twips: what a row is read
    // back with between its columns.
    static int widestRule(const QTextTable& table)
    {
        const QTextTableFormat format = table.format();
        qreal widest = format.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : format.border();
        for (int r = 0; r < table.rows(); ++r)
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCellFormat cell = table.cellAt(r, c).format().toTableCellFormat();
                widest = std::max({widest, cell.leftBorder(), cell.rightBorder()});
            }
        return RichDocument::twips(widest);
    }

    QList<int> columnRights(const QTextTable& table) const
    {
        const QList<QTextLength> fitted = table.format().columnWidthConstraints();
        const bool anyFitted = fitted.size() < table.columns() ||
                               std::any_of(fitted.begin(), fitted.end(),
                                           [](const QTextLength& l) { return l.type() == QTextLength::VariableLength; });
        // Shares are of what holds the table, less its rules and spacing: a cell's for a table
        // in a cell, not the page's. They are written as laid out.
        const bool shares = std::any_of(fitted.begin(), fitted.end(), [](const QTextLength& l) {
            return l.type() == QTextLength::PercentageLength;
        });
        if (anyFitted || shares || heldWider(table))
            if (const QList<int> shown = laidOutRights(table); !shown.isEmpty())
                return shown;
        const PageSetup page = RichDocument::pageSetup(doc_);
        const int available = std::max(1440, page.width - page.left - page.right);
        const int columns = table.columns();
        const QTextTableFormat format = table.format();
        const QList<QTextLength> constraints = format.columnWidthConstraints();
        // A column as wide as its cell's own width is laid out with the room after it (HTML's
        // cell spacing) besides, which is read back as part of the column, but for the
        // narrowest, which is read back as narrow as it is.
        const int room = !format.borderCollapse() && format.cellSpacing() > 0
                             ? std::min(RichDocument::twips(format.cellSpacing()), 1440)
                             : 0;
        // Touching in a bevelled frame, a column is laid out with its cells' rules beside its width.
        const int ruled = Rules::bevelFramedTouching(format) ? 2 * tableRule(format) : 0;
        const int narrowest = narrowestColumn(table);
        QList<int> rights;
        int right = 0;
        for (int c = 0; c < columns; ++c) {
            const QTextLength length = c < constraints.size() ? constraints[c] : QTextLength();
            int width = available / columns;
            if (length.type() == QTextLength::FixedLength) {
                width = RichDocument::twips(length.rawValue()) + ruled;
                width += width > 144 ? room : 0;
            }
            else if (length.type() == QTextLength::PercentageLength)
                width = qRound(available * length.rawValue() / 100);
            right += std::max(narrowest, width);
            rights.append(right);
        }
        return rights;
    }

    // A row shown wider than the text right of where the table stands (an HTML table of many
    // cells) is read back fitted into that room: it is written so, and reopens as the first
    // save wrote it.
    QList<int> fittedToText(const QTextTable& table, const QList<int>& rights, int left) const
    {
        return RtfCellEdges::fitted(rights, RichDocument::textWidth(RichDocument::pageSetup(doc_)) - left,
                                    widestRule(table) * int(rights.size() + 1));
    }

    // A cell's paragraphs and the tables in it, `depth` tables deep.
    QString cellText(const QTextDocument& doc, const QTextTableCell& cell, int depth)
    {
        QString out;
        bool first = true, afterTable = false;
        // Qt's iterator runs on into the next cell when a cell ends with a table.
        const int end = cell.lastCursorPosition().position();
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            if (it.currentFrame() ? it.currentFrame()->firstPosition() > end : it.currentBlock().position() > end)
                break;
            if (auto* nested = qobject_cast<QTextTable*>(it.currentFrame())) {
                if (!first && !afterTable)
                    out += QStringLiteral("\\par\n");
                out += table(doc, *nested, depth + 1);
                first = false;
                afterTable = true;
                continue;
            }
            if (!it.currentBlock().isValid())
                continue;
            if (!first && !afterTable)
                out += QStringLiteral("\\par\n");
            out += paragraph(doc, it.currentBlock(), depth, false);
            first = false;
            afterTable = false;
        }
        return out;
    }

    static const char* borderStyleWord(int style)
    {
        switch (style) {
        case QTextFrameFormat::BorderStyle_Dotted: return "brdrdot";
        case QTextFrameFormat::BorderStyle_Dashed: return "brdrdash";
        case QTextFrameFormat::BorderStyle_Double: return "brdrdb";
        // Qt's raised and sunken edges (HTML's tables), kept as Qt draws them.
        case QTextFrameFormat::BorderStyle_Inset: return "brdrinset";
        case QTextFrameFormat::BorderStyle_Outset: return "brdroutset";
        case QTextFrameFormat::BorderStyle_Groove: return "brdrengrave";
        case QTextFrameFormat::BorderStyle_Ridge: return "brdremboss";
        default: return "brdrs";
        }
    }

    // A cell's side as it is written: its width in twips (0 where none is), style and colour.
    struct WrittenSide {
        int width = 0;
        QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_Solid;
        QColor colour;
        bool bare = false;   // shows not even its table's frame
    };

    // A cell's border sides (top, left, bottom, right): its own rules where it has them (HTML's
    // rules of a cell stand before its table's `border`), else the table's rule in the style Qt
    // draws it.
    static std::array<WrittenSide, 4> writtenSides(const QTextTable& table, const QTextTableCell& cell, int tableBorder,
                                                   const QColor& tableColour)
    {
        const QTextTableCellFormat format = cell.format().toTableCellFormat();
        // Cells apart are each drawn in their table's frame by Qt: a side of no rule of its own
        // has that one, written with the table (a rule of its own would take room in the cell).
        const bool framedApart = !table.format().borderCollapse() && table.format().cellSpacing() > 0;
        const struct {
            int width;
            int style;
            int brush;
        } sides[] = {{QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush},
                     {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush},
                     {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush},
                     {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush}};
        std::array<WrittenSide, 4> written;
        for (size_t s = 0; s < written.size(); ++s) {
            const auto& side = sides[s];
            int width = tableBorder;
            QColor colour = tableColour;
            int style = Rules::unstyledCellSide(table.format());
            // A side that shows not even the frame says so.
            if (framedApart && Rules::bareCellSide(format, int(s))) {
                written[s].bare = true;
                continue;
            }
            if (!format.hasProperty(side.width) && !format.hasProperty(side.style) && framedApart)
                continue;
            if (format.hasProperty(side.width) || format.hasProperty(side.style)) {
                // A side with a style and no width (HTML's rules in points) is drawn at the
                // table's width, or Qt's default without one: it is written at that width.
                const bool none = format.hasProperty(side.style) &&
                                  format.intProperty(side.style) == QTextFrameFormat::BorderStyle_None;
                width = none                               ? 0
                        : format.hasProperty(side.width)   ? RichDocument::twips(format.doubleProperty(side.width))
                        : tableBorder > 0                  ? tableBorder
                                                           : RichDocument::twips(Rules::kUnsizedCellSidePixels);
                if (format.hasProperty(side.brush))
                    colour = colourOf(format, side.brush);
                if (format.hasProperty(side.style))
                    style = format.intProperty(side.style);
            }
            written[s] = {std::max(width, 0), QTextFrameFormat::BorderStyle(style), colour};
        }
        return written;
    }

    // The table's frame as the row's own sides. It says its colour, black too: without one it
    // takes its cells'. Its width is written as Qt draws it: a double's is not divided.
    QString frameWords(const QTextTableFormat& format, int border)
    {
        const QColor frame = colourOf(format, QTextFormat::FrameBorderBrush);
        const QString colour = QStringLiteral("\\brdrcf%1").arg(colourIndex(frame.isValid() ? frame : QColor(Qt::black)));
        const char* style =
            format.borderStyle() == QTextFrameFormat::BorderStyle_Double ? "brdrs" : borderStyleWord(format.borderStyle());
        QString out;
        for (const char* side : {"t", "l", "b", "r"})
            out += QStringLiteral("\\trbrdr%1\\%2\\brdrw%3").arg(QLatin1String(side), QLatin1String(style)).arg(std::min(border, 255)) +
                   colour;
        return out;
    }

    // A cell's border sides as RTF gives them; a rule that is not black says its colour.
    QString cellBorders(const QTextTable& table, const QTextTableCell& cell, int tableBorder, const QColor& tableColour)
    {
        static const char* const kSides[] = {"t", "l", "b", "r"};
        const std::array<WrittenSide, 4> sides = writtenSides(table, cell, tableBorder, tableColour);
        QString out;
        for (size_t s = 0; s < sides.size(); ++s)
            if (sides[s].bare)
                out += QStringLiteral("\\clbrdr") + QLatin1String(kSides[s]) + QStringLiteral("\\brdrnone");
            else if (sides[s].width > 0)
                out += QStringLiteral("\\clbrdr") + QLatin1String(kSides[s]) + ruleWords(sides[s].width, sides[s].style, sides[s].colour);
        return out;
    }

    // A rule's style, width as RTF gives it and colour when not black.
    QString ruleWords(qreal width, QTextFrameFormat::BorderStyle style, const QColor& colour)
    {
        QString out = QStringLiteral("\\%1\\brdrw%2")
                          .arg(QLatin1String(borderStyleWord(style)))
                          .arg(std::min(Rules::writtenTwips(width, style), 255));
        if (colour.isValid() && colour != QColor(Qt::black))
            out += QStringLiteral("\\brdrcf%1").arg(colourIndex(colour));
        return out;
    }

    // A paragraph's rules, each side with its space from the text.
    QString paragraphRules(const QTextBlockFormat& format)
    {
        if (!Rules::hasParagraphRules(format))
            return {};
        static const char* const kSides[] = {"brdrt", "brdrl", "brdrb", "brdrr"};
        const ParagraphRules rules = Rules::ofParagraph(format);
        QString out;
        for (size_t side = 0; side < 4; ++side) {
            if (!rules[side].drawn())
                continue;
            out += QStringLiteral("\\") + QLatin1String(kSides[side]) +
                   ruleWords(rules[side].width, rules[side].style, rules[side].colour);
            if (rules[side].space > 0)
                out += QStringLiteral("\\brsp%1").arg(rules[side].space);
        }
        return out;
    }

    // A cell's own padding (HTML's), in twips; Word's words for top and left are each
    // other's.
    static QString cellPadding(const QTextTableCell& cell)
    {
        QString out;
        const QTextFormat format = cell.format();
        const struct {
            const char* side;
            QTextFormat::Property property;
        } sides[] = {{"l", QTextFormat::TableCellTopPadding}, {"t", QTextFormat::TableCellLeftPadding},
                     {"b", QTextFormat::TableCellBottomPadding}, {"r", QTextFormat::TableCellRightPadding}};
        for (const auto& side : sides)
            if (format.hasProperty(side.property))
                out += QStringLiteral("\\clpad%1%2\\clpadf%1%3")
                           .arg(QLatin1String(side.side))
                           .arg(std::clamp(RichDocument::twips(format.doubleProperty(side.property)), 0, 1440))
                           .arg(3);
        return out;
    }

    // A table `depth` tables deep: at the top its rows are defined before their cells, in a
    // cell (\itap 2 and deeper) after them, as word processors write nested tables.
    QString table(const QTextDocument& doc, const QTextTable& table, int depth = 1)
    {
        const QTextTableFormat format = table.format();
        const int border = tableRule(format);
        const bool nested = depth > 1;
        // Where the table stands from the text's left edge, its cells' edges too; a table in a
        // cell stands at its cell's.
        const int left = nested ? 0 : RichDocument::twips(format.leftMargin());
        const QList<int> rights = nested ? columnRights(table) : fittedToText(table, columnRights(table), left);
        // The table's padding; a cell's own (HTML's) is written with the cell.
        const qreal padding = format.cellPadding();
        QString out;
        for (int r = 0; r < table.rows(); ++r) {
            QString rowDefinition =
                QStringLiteral("\\trowd\\trgaph%1\\trleft%2").arg(RichDocument::twips(padding)).arg(left);
            // Room between separate cells (HTML's cell spacing), which word processors draw
            // between the cells' rules as Qt does; the table's own rule goes round them.
            const bool apart = !format.borderCollapse() && format.cellSpacing() > 0;
            if (apart)
                for (const char* side : {"l", "t", "r", "b"})
                    rowDefinition += QStringLiteral("\\trspd%1%2\\trspdf%1%3")
                                         .arg(QLatin1String(side))
                                         .arg(std::min(RichDocument::twips(format.cellSpacing()), 1440))
                                         .arg(3);
            // Cells touching without a frame, each drawing its own rules, say so by a spacing of
            // none: read back, their rules stay apart, not collapsed.
            else if (Rules::ownRulesTouching(table))
                for (const char* side : {"l", "t", "r", "b"})
                    rowDefinition += QStringLiteral("\\trspd%1%2\\trspdf%1%3").arg(QLatin1String(side)).arg(0).arg(3);
            // Cells touching in a raised or sunken frame say the frame too, which is drawn
            // apart from their rules.
            if (border > 0 && (apart || Rules::bevelFramedTouching(format)))
                rowDefinition += frameWords(format, border);
            for (int c = 0; c < rights.size(); ++c) {
                // A merged cell: its first cell says so, and each one it takes in.
                const QTextTableCell cell = table.cellAt(r, c);
                if (cell.column() < c)
                    rowDefinition += QStringLiteral("\\clmrg");
                else if (cell.columnSpan() > 1)
                    rowDefinition += QStringLiteral("\\clmgf");
                if (cell.row() < r)
                    rowDefinition += QStringLiteral("\\clvmrg");
                else if (cell.rowSpan() > 1)
                    rowDefinition += QStringLiteral("\\clvmgf");
                rowDefinition += cellBorders(table, cell, border, colourOf(format, QTextFormat::FrameBorderBrush));
                rowDefinition += cellPadding(cell);
                if (const int shading = colourIndex(colourOf(cell.format(), QTextFormat::BackgroundBrush)))
                    rowDefinition += QStringLiteral("\\clcbpat%1").arg(shading);
                rowDefinition += QStringLiteral("\\cellx%1").arg(left + rights[c]);
            }
            if (!nested)
                out += u'\n' + rowDefinition + u'\n';
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                if (cell.row() == r && cell.column() == c)
                    out += cellText(doc, cell, depth);
                else
                    out += QStringLiteral("\\pard\\intbl") + (nested ? QStringLiteral("\\itap%1 ").arg(depth) : QStringLiteral(" "));
                out += nested ? QStringLiteral("\\nestcell\n") : QStringLiteral("\\cell\n");
            }
            out += nested ? QStringLiteral("{\\*\\nesttableprops") + rowDefinition + QStringLiteral("\\nestrow}{\\nonesttables\\par}\n")
                          : QStringLiteral("\\row");
        }
        return nested ? out : out + u'\n';
    }

    const QTextDocument& doc_;
    QStringList fonts_;
    QList<QColor> colours_;
    QList<const QTextList*> lists_;   // each list's number in the list table, less one
};

} // namespace

QByteArray RtfWriter::write(const QTextDocument& doc)
{
    return Writer(doc).run();
}

QString RtfWriter::escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'{': out += QStringLiteral("\\{"); break;
        case u'}': out += QStringLiteral("\\}"); break;
        case u'\t': out += QStringLiteral("\\tab "); break;
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += QStringLiteral("\\line ");
            break;
        case u'\n': case QChar::LineSeparator: out += QStringLiteral("\\line "); break;
        case QChar::ParagraphSeparator: out += QStringLiteral("\\par "); break;
        case QChar::Nbsp: out += QStringLiteral("\\~"); break;
        case 0x2011: out += QStringLiteral("\\_"); break;
        default:
            if (u >= 0x20 && u < 0x7F)
                out += c;
            else if (u >= 0x80)
                out += QStringLiteral("\\u%1?").arg(int(static_cast<int16_t>(u)));
            break;
        }
    }
    return out;
}

} // namespace tavrin
