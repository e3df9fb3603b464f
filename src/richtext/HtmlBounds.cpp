#include "HtmlBounds.h"
#include "DocumentFiles.h"
#include "HtmlCss.h"
#include "HtmlPictures.h"
#include "LineBreaks.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <memory>
#include <vector>

namespace tavrin::HtmlBounds {

namespace {

constexpr int kMaxDepth = 64;              // elements inside each other
constexpr int kMaxTableDepth = 5;          // tables inside tables
constexpr int kMaxListDepth = 9;           // lists inside lists, as deep as a word processor's go
constexpr int kMaxColumnSpan = 63;         // the widest table a word processor makes
constexpr double kMaxHeights = 100000;     // pixels of all heights the file sets, cells and pictures
constexpr int kMaxWord = 200;              // characters before a word gets a place to break
constexpr int kMaxAttribute = 2048;        // characters of an attribute's text
constexpr qint64 kMaxPictureBytes = 64 << 20;
using HtmlCss::kMaxPixels;

enum class Kind { Drop, Unwrap, Inline, Empty, Block, List, ListItem, Table };

Kind kindOf(const QString& name)
{
    static const QHash<QString, Kind> kinds = [] {
        QHash<QString, Kind> k;
        for (const char* n : {"a", "b", "big", "cite", "code", "dfn", "em", "font", "i", "kbd", "nobr", "s", "samp",
                              "small", "span", "strong", "sub", "sup", "tt", "u", "var"})
            k.insert(QLatin1String(n), Kind::Inline);
        for (const char* n : {"br", "hr", "img"})
            k.insert(QLatin1String(n), Kind::Empty);
        for (const char* n : {"address", "blockquote", "center", "dd", "div", "dl", "dt", "h1", "h2", "h3", "h4", "h5",
                              "h6", "p", "pre", "caption", "tr", "td", "th"})
            k.insert(QLatin1String(n), Kind::Block);
        for (const char* n : {"script", "style", "noscript", "template", "iframe", "object", "embed", "applet", "svg",
                              "math", "head", "title", "meta", "link", "base", "input", "select", "textarea", "button",
                              "option", "datalist", "frameset", "frame", "map", "area", "canvas", "audio", "video",
                              "source", "track", "param", "col", "colgroup"})
            k.insert(QLatin1String(n), Kind::Drop);
        k.insert(QStringLiteral("ol"), Kind::List);
        k.insert(QStringLiteral("ul"), Kind::List);
        k.insert(QStringLiteral("li"), Kind::ListItem);
        k.insert(QStringLiteral("table"), Kind::Table);
        return k;
    }();
    return kinds.value(name, Kind::Unwrap);
}

QString nameOf(const xmlNode* node) { return QString::fromUtf8(reinterpret_cast<const char*>(node->name)).toLower(); }

bool isElement(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

QString valueOf(xmlAttr* attribute)
{
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

QString attributeOf(const xmlNode* node, const char* name)
{
    for (xmlAttr* a = node->properties; a; a = a->next)
        if (xmlStrcasecmp(a->name, reinterpret_cast<const xmlChar*>(name)) == 0)
            return valueOf(a);
    return {};
}

// The number a numeric attribute starts with, as browsers read it: digits and decimals, then
// a percent sign or not; whatever follows is ignored. Entities are already resolved.
struct Number {
    double value = 0;
    bool percent = false;
};

std::optional<Number> leadingNumber(QStringView text)
{
    text = text.trimmed();
    qsizetype end = 0;
    bool negative = false;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        negative = text[end++] == u'-';
    const qsizetype start = end;
    bool digits = false, point = false;
    for (; end < text.size(); ++end) {
        const char16_t c = text[end].unicode();
        if (c == u'.' && !point)
            point = true;
        else if (c >= u'0' && c <= u'9')
            digits = true;
        else
            break;
    }
    if (!digits)
        return std::nullopt;
    bool ok = false;
    double value = text.sliced(start, end - start).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = std::numeric_limits<double>::max();   // more digits than a double holds
    return Number{negative ? -value : value, end < text.size() && text[end] == u'%'};
}

QString numberText(double value) { return QString::number(qRound(value * 100) / 100.0); }

// A length in pixels or percent of the width there is, the pixels within the page's length.
QString boundedLength(const QString& text)
{
    const auto n = leadingNumber(text);
    if (!n)
        return {};
    return n->percent ? numberText(std::clamp(n->value, 0.0, 100.0)) + u'%'
                      : numberText(std::clamp(n->value, 0.0, kMaxPixels));
}

// A picture's width as browsers take it: its style's before its attribute.
QString pictureWidth(const xmlNode* node)
{
    static const QRegularExpression declared(QStringLiteral("(?:^|;)\\s*width\\s*:\\s*([^;]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch style = declared.match(attributeOf(node, "style"));
    return boundedLength(style.hasMatch() ? style.captured(1) : attributeOf(node, "width"));
}

QString boundedSpace(const QString& text)
{
    const auto n = leadingNumber(text);
    return n ? numberText(std::clamp(n->value, 0.0, HtmlCss::kMaxSpacePixels)) : QString();
}

QString boundedInteger(const QString& text, int lowest, int highest)
{
    const auto n = leadingNumber(text);
    return n ? QString::number(std::clamp(qRound(std::clamp(n->value, -1e9, 1e9)), lowest, highest)) : QString();
}

QString fontSize(const QString& text)
{
    const auto n = leadingNumber(text);
    if (!n)
        return {};
    const QString trimmed = text.trimmed();
    const bool relative = trimmed.startsWith(u'+') || trimmed.startsWith(u'-');
    const int size = qRound(std::clamp(n->value, -7.0, 7.0));
    return relative ? (size < 0 ? QString::number(size) : u'+' + QString::number(size))
                    : QString::number(std::clamp(size, 1, 7));
}

QString colour(const QString& text)
{
    static const QRegularExpression valid(QStringLiteral("^#?[0-9A-Za-z]{1,32}$"));
    return valid.match(text.trimmed()).hasMatch() ? text.trimmed() : QString();
}

QString oneOf(const QString& text, std::initializer_list<const char*> allowed)
{
    const QString value = text.trimmed();
    for (const char* a : allowed)
        if (value.compare(QLatin1String(a), Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QString escaped(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else if (attribute && c == u'"')
            out += QLatin1String("&quot;");
        else
            out += c;
    }
    return out;
}

class Writer {
public:
    explicit Writer(const QString& folder) : folder_(QUrl::fromLocalFile(folder + u'/')) {}

    // A blank, or the end of a line: a word ends there.
    void lineEnds()
    {
        word_ = 0;
        run_ = 0;
    }

    // What the file holds too much of to lay out in time, as far as it was read; empty if nothing.
    QString tooMuch() const { return DocumentFiles::tooMuchReason(characters_, longest_, cells_, weighedCells_); }

    std::optional<QString> html(xmlDoc* doc)
    {
        if (xmlNode* root = xmlDocGetRootElement(doc))
            walk(root);
        if (refused_)
            return std::nullopt;
        // Qt matches every element against a style sheet with a rule in it: the paragraphs'
        // rule is left out of a file without paragraphs, a table of thousands of cells.
        const QLatin1StringView defaults = paragraphs_ ? HtmlCss::kParagraphDefaults : QLatin1StringView();
        return QStringLiteral("<html><head><style type=\"text/css\">") + defaults + css_ +
               QStringLiteral("</style></head><body>") + body_ + QStringLiteral("</body></html>");
    }

private:
    struct Span {
        int rows = 1;
        int columns = 1;
    };

    void walk(const xmlNode* node)
    {
        for (const xmlNode* child = node->children; child && !refused_; child = child->next) {
            if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
                text(QString::fromUtf8(reinterpret_cast<const char*>(child->content)));
            else if (child->type == XML_ELEMENT_NODE)
                element(child);
        }
    }

    void element(const xmlNode* node)
    {
        const QString name = nameOf(node);
        if (name == u"head") {
            for (const xmlNode* child = node->children; child; child = child->next)
                if (isElement(child, "style"))
                    element(child);
            return;
        }
        if (name == u"style") {
            if (xmlChar* sheet = xmlNodeGetContent(node)) {
                css_ += HtmlCss::boundedSheet(QString::fromUtf8(reinterpret_cast<const char*>(sheet)));
                xmlFree(sheet);
            }
            return;
        }
        const Kind kind = kindOf(name);
        if (kind == Kind::Drop || (name == u"img" && picture(attributeOf(node, "src")).isEmpty()))
            return;
        if (++depth_ > kMaxDepth)
            refused_ = true;
        else if (kind == Kind::Unwrap)
            walk(node);
        else if (kind == Kind::Table)
            table(node);
        else if (kind == Kind::List)
            list(node, name);
        else
            kept(node, keptName(name, kind), kind);
        --depth_;
    }

    // Parts of tables and lists found outside them stand as blocks of their own.
    QString keptName(const QString& name, Kind kind) const
    {
        const bool stray = (kind == Kind::ListItem && lists_ == 0) || name == u"caption" || name == u"tr" ||
                           name == u"td" || name == u"th";
        return stray ? QStringLiteral("div") : name;
    }

    void kept(const xmlNode* node, const QString& name, Kind kind)
    {
        if (kind != Kind::Inline)
            lineEnds();
        open(node, name);
        if (kind != Kind::Empty) {
            walk(node);
            body_ += QStringLiteral("</") + name + u'>';
        }
    }

    void list(const xmlNode* node, const QString& name)
    {
        if (++lists_ > kMaxListDepth)
            refused_ = true;
        else
            kept(node, name, Kind::List);
        --lists_;
    }

    void open(const xmlNode* node, const QString& name, const Span* span = nullptr)
    {
        paragraphs_ = paragraphs_ || name == u"p";
        body_ += u'<' + name;
        // A picture sized by a share of its room is sized once laid out; until then it takes none.
        const QString share = name == u"img" ? HtmlPictures::shareMark(pictureWidth(node),
                                                                       boundedLength(attributeOf(node, "height")))
                                             : QString();
        if (!share.isEmpty())
            body_ += QStringLiteral(" width=\"1\" height=\"1\" title=\"") + share + u'"';
        // LibreOffice writes a size step beside the run's CSS size for older readers; a browser
        // draws the CSS size, and so does the size box and every save.
        const bool cssSized = name == u"font" &&
                              HtmlCss::boundedDeclarations(attributeOf(node, "style")).contains(u"font-size");
        for (xmlAttr* a = node->properties; a; a = a->next) {
            const QString attribute = QString::fromUtf8(reinterpret_cast<const char*>(a->name)).toLower();
            if (!share.isEmpty() && (attribute == u"width" || attribute == u"height"))
                continue;
            if (cssSized && attribute == u"size")
                continue;
            const QString value = bounded(name, attribute, valueOf(a));
            if (value.isNull())
                continue;
            body_ += u' ' + attribute + QStringLiteral("=\"") + escaped(value, true) + u'"';
            // Set heights add up beyond the layout's reach however few the cells.
            if (attribute == u"height" && !value.endsWith(u'%') && (heights_ += value.toDouble()) > kMaxHeights)
                refused_ = true;
        }
        if (span)
            body_ += QStringLiteral(" rowspan=\"%1\" colspan=\"%2\"").arg(span->rows).arg(span->columns);
        body_ += u'>';
    }

    // The attribute's value as it is written out again, null when it is not kept.
    QString bounded(const QString& element, const QString& attribute, const QString& value) const
    {
        if (attribute == u"style")
            return HtmlCss::boundedDeclarations(value, element == u"table" ? HtmlCss::Box::Table : HtmlCss::Box::Paragraph);
        if (attribute == u"align")
            return oneOf(value, {"left", "right", "center", "justify", "middle", "top", "bottom"});
        if (attribute == u"valign")
            return oneOf(value, {"top", "middle", "bottom", "baseline"});
        if (attribute == u"dir")
            return oneOf(value, {"ltr", "rtl"});
        if (attribute == u"clear" && element == u"br")
            return oneOf(value, {"left", "right", "all", "both"});
        if (attribute == u"bgcolor" || (attribute == u"color" && element == u"font"))
            return colour(value);
        if (attribute == u"src" && element == u"img")
            return picture(value);
        if (value.size() > kMaxAttribute)
            return {};
        if (attribute == u"class" || attribute == u"id" || (attribute == u"name" && element == u"a") ||
            (attribute == u"href" && element == u"a") || (attribute == u"face" && element == u"font") ||
            (attribute == u"alt" && element == u"img"))
            return value;
        if (attribute == u"size" && element == u"font")
            return fontSize(value);
        if (attribute == u"type" && (element == u"ol" || element == u"ul"))
            return oneOf(value, {"1", "a", "i", "disc", "circle", "square"});
        if (attribute == u"start" && element == u"ol")
            return boundedInteger(value, 0, 99999);
        const bool sized = element == u"img" || element == u"table" || element == u"td" || element == u"th" ||
                           element == u"hr";
        if (sized && (attribute == u"width" || (attribute == u"height" && element != u"hr")))
            return boundedLength(value);
        if (element == u"table" && (attribute == u"border" || attribute == u"cellpadding" || attribute == u"cellspacing"))
            return boundedSpace(value);
        return {};
    }

    // A picture is read only from an ordinary file of a bounded size, never a device or pipe,
    // or from the file itself.
    QString picture(const QString& source) const
    {
        if (HtmlPictures::isEmbedded(source.trimmed()))
            return source.trimmed();
        const QUrl url = folder_.resolved(QUrl(source.trimmed()));
        if (!url.isLocalFile())
            return {};
        const QFileInfo file(url.toLocalFile());
        if (!file.isFile() || file.size() > kMaxPictureBytes)
            return {};
        return QUrl::fromLocalFile(file.absoluteFilePath()).toString();
    }

    void text(const QString& text)
    {
        characters_ += text.size();
        QString out;
        out.reserve(text.size());
        for (QChar c : text) {
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == QChar(0x200B)) {
                lineEnds();
            } else {
                // A link's parts and East Asian characters are places to break too.
                if (mayBreakBetween(previous_, c)) {
                    run_ = 0;
                    word_ = 0;
                }
                previous_ = c;
                longest_ = std::max(longest_, ++run_);
                if (++word_ > kMaxWord) {
                    out += QChar(0x200B);
                    word_ = 1;
                }
            }
            out += c;
        }
        if (!tooMuch().isEmpty()) {
            refused_ = true;
            return;
        }
        body_ += escaped(out, false);
    }

    // A table's rows in order, whatever groups hold them, and what stands in it outside its
    // cells: that is written before the table, where a browser shows it.
    void tableParts(const xmlNode* table, std::vector<const xmlNode*>& rows, std::vector<const xmlNode*>& outside)
    {
        for (const xmlNode* child = table->children; child; child = child->next) {
            if (isElement(child, "tr"))
                rows.push_back(child);
            else if (isElement(child, "thead") || isElement(child, "tbody") || isElement(child, "tfoot"))
                tableParts(child, rows, outside);
            else
                outside.push_back(child);
        }
    }

    static std::vector<const xmlNode*> cellsOf(const xmlNode* row)
    {
        std::vector<const xmlNode*> cells;
        for (const xmlNode* child = row->children; child; child = child->next)
            if (isElement(child, "td") || isElement(child, "th"))
                cells.push_back(child);
        return cells;
    }

    // Spans kept within the table: a row span ends at the last row, as in a browser. The cells
    // the grid then has are counted against the document's bound.
    QHash<const xmlNode*, Span> spans(const std::vector<const xmlNode*>& rows)
    {
        QHash<const xmlNode*, Span> spans;
        std::vector<int> busyUntil;   // per column, the first row not covered from above
        long columns = 0;
        const int count = int(rows.size());
        for (int r = 0; r < count && !refused_; ++r) {
            size_t c = 0;
            for (const xmlNode* cell : cellsOf(rows[size_t(r)])) {
                while (c < busyUntil.size() && busyUntil[c] > r)
                    ++c;
                Span span;
                span.columns = boundedInteger(attributeOf(cell, "colspan"), 1, kMaxColumnSpan).toInt();
                span.columns = std::max(1, span.columns);
                const QString rowSpan = boundedInteger(attributeOf(cell, "rowspan"), 0, count - r);
                span.rows = rowSpan.isEmpty() ? 1 : rowSpan.toInt() == 0 ? count - r : rowSpan.toInt();
                if (long(c) + span.columns > DocumentFiles::kMaxRtfCells) {
                    cells_ += long(c) + span.columns;
                    refused_ = true;
                    break;
                }
                busyUntil.resize(std::max(busyUntil.size(), c + size_t(span.columns)), 0);
                std::fill_n(busyUntil.begin() + long(c), span.columns, r + span.rows);
                c += size_t(span.columns);
                columns = std::max(columns, long(c));
                spans.insert(cell, span);
            }
        }
        const long cells = long(count) * std::max(columns, 1L);
        cells_ += cells;
        weighedCells_ += cells * DocumentFiles::cellWeight(tables_ + 1);   // tables_: the tables around this one
        if (!tooMuch().isEmpty())
            refused_ = true;
        return spans;
    }

    void table(const xmlNode* node)
    {
        std::vector<const xmlNode*> rows, outside;
        tableParts(node, rows, outside);
        for (const xmlNode* row : rows)
            for (const xmlNode* child = row->children; child; child = child->next)
                if (!isElement(child, "td") && !isElement(child, "th"))
                    outside.push_back(child);
        for (const xmlNode* part : outside)
            if (!refused_)
                strayPart(part);
        const QHash<const xmlNode*, Span> cellSpans = spans(rows);
        if (refused_ || rows.empty())
            return;
        if (++tables_ > kMaxTableDepth) {
            refused_ = true;
            return;
        }
        lineEnds();
        open(node, QStringLiteral("table"));
        for (const xmlNode* row : rows) {
            open(row, QStringLiteral("tr"));
            for (const xmlNode* cell : cellsOf(row)) {
                const QString name = nameOf(cell);
                const Span span = cellSpans.value(cell);
                open(cell, name, &span);
                lineEnds();
                walk(cell);
                body_ += QStringLiteral("</") + name + u'>';
            }
            body_ += QStringLiteral("</tr>");
        }
        body_ += QStringLiteral("</table>");
        --tables_;
    }

    void strayPart(const xmlNode* part)
    {
        if (part->type == XML_ELEMENT_NODE) {
            element(part);
        } else if (part->type == XML_TEXT_NODE) {
            const QString content = QString::fromUtf8(reinterpret_cast<const char*>(part->content));
            if (!content.trimmed().isEmpty())
                text(content);
        }
    }

    QUrl folder_;
    QString body_;
    QString css_;
    bool paragraphs_ = false;
    int depth_ = 0;
    int tables_ = 0;
    int lists_ = 0;
    long cells_ = 0;
    qint64 weighedCells_ = 0;   // cells_ weighed by their depth
    double heights_ = 0;
    qsizetype characters_ = 0;
    int word_ = 0;   // characters since the last place a line may break
    qsizetype run_ = 0;   // characters since the last place a line may break in the file itself
    QChar previous_ = u' ';
    qsizetype longest_ = 0;
    bool refused_ = false;
};

} // namespace

std::optional<QString> normalised(const QByteArray& bytes, const QString& folder, QString* tooMuch)
{
    // Decoded as a browser would (byte-order mark, the file's own charset, else UTF-8), then
    // handed to the parser as UTF-8 with any charset it names ignored.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    const QByteArray utf8 = text.toUtf8();
    const std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        htmlReadMemory(utf8.constData(), int(std::min<qsizetype>(utf8.size(), INT_MAX)), nullptr, "UTF-8",
                       HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER |
                           HTML_PARSE_IGNORE_ENC),
        xmlFreeDoc);
    if (!doc)
        return QStringLiteral("<html><body></body></html>");
    Writer writer(folder);
    std::optional<QString> html = writer.html(doc.get());
    if (tooMuch)
        *tooMuch = writer.tooMuch();
    return html;
}

} // namespace tavrin::HtmlBounds
