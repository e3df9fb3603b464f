#include "HtmlCss.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace tavrin::HtmlCss {

namespace {

constexpr qsizetype kMaxValue = 1024;          // characters of one property's value
constexpr qsizetype kMaxDeclarations = 8192;   // characters of one rule's or element's declarations
constexpr qsizetype kMaxSheet = 100000;        // characters of all rules
constexpr qsizetype kMaxSelector = 512;
constexpr double kMaxIndentLevels = 9;

bool keptProperty(const QString& name)
{
    static const QSet<QString> kept = [] {
        QSet<QString> k;
        for (const char* n :
             {"background", "background-color", "color", "font", "font-family", "font-size", "font-style", "font-weight",
              "font-variant", "text-decoration", "text-align", "text-indent", "text-transform", "vertical-align",
              "white-space", "word-spacing", "letter-spacing", "line-height", "margin", "margin-top", "margin-right",
              "margin-bottom", "margin-left", "padding", "padding-top", "padding-right", "padding-bottom",
              "padding-left", "border", "border-width", "border-style", "border-color", "border-collapse",
              "border-spacing", "border-top", "border-right", "border-bottom", "border-left", "border-top-width",
              "border-right-width", "border-bottom-width", "border-left-width", "border-top-style",
              "border-right-style", "border-bottom-style", "border-left-style", "border-top-color",
              "border-right-color", "border-bottom-color", "border-left-color", "width", "float",
              "list-style", "list-style-type", "page-break-before", "page-break-after", "direction", "size"})
            k.insert(QLatin1String(n));
        return k;
    }();
    return kept.contains(name) || name.startsWith(QLatin1String("-qt-"));
}

QString withoutComments(const QString& css)
{
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = css.indexOf(QLatin1String("/*"), from);
        if (start < 0)
            return out.append(QStringView(css).sliced(from));
        out.append(QStringView(css).sliced(from, start - from)).append(u' ');
        const qsizetype end = css.indexOf(QLatin1String("*/"), start + 2);
        if (end < 0)
            return out;
        from = end + 2;
    }
}

// The largest magnitude a number may have in `unit`, for a property whose lengths reach at
// most `pixels`; per cent of what there is, up to `percent`.
double largestIn(const QString& unit, double pixels, double percent)
{
    const double points = pixels * 0.75;
    if (unit == u"%")
        return percent;
    if (unit == u"pt")
        return points;
    if (unit == u"pc" || unit == u"em" || unit == u"ex" || unit == u"rem")
        return points / 12;
    if (unit == u"in")
        return pixels / 96;
    if (unit == u"cm")
        return pixels / 96 * 2.54;
    if (unit == u"mm")
        return pixels / 96 * 25.4;
    return pixels;   // px, a bare number, or a unit the reader does not know
}

// What a length in a unit of the page is written as for the reader, which misreads such units.
enum class Into { Written, Pixels, Twips, Points };

struct Limits {
    double pixels;
    double percent;
    bool negative = true;   // whether the length may be below zero
    Into into = Into::Written;
};

// Pixels in one of `unit`, for the lengths written in a unit of the page; 0 for any other.
double pixelsPer(const QString& unit)
{
    if (unit == u"pt")
        return 96.0 / 72;
    if (unit == u"pc")
        return 16;
    if (unit == u"in")
        return 96;
    if (unit == u"cm")
        return 96 / 2.54;
    if (unit == u"mm")
        return 96 / 25.4;
    return 0;
}

// The number of `into` in one of `unit`; 0 where the length is kept as written.
double scaleOf(const QString& unit, Into into)
{
    switch (into) {
    case Into::Pixels:
        return pixelsPer(unit);
    case Into::Twips:
        return pixelsPer(unit) * 15;
    case Into::Points:
        // Qt takes a font's points, and its pixels as the device's, which are twips here.
        return unit == u"pt" ? 0 : unit == u"px" ? 0.75 : pixelsPer(unit) * 0.75;
    case Into::Written:
        break;
    }
    return 0;
}

Limits limitsOf(const QString& property, Box box)
{
    if (property.startsWith(QLatin1String("-qt-")) && property.endsWith(QLatin1String("indent")))
        return {kMaxIndentLevels, 0};
    // Qt reads a cell's padding and rules in pixels only: LibreOffice's 0.02in or 1.50pt would
    // be none, and text would sit on its rule.
    if (property.contains(QLatin1String("padding")) || property.contains(QLatin1String("spacing")) ||
        property.startsWith(QLatin1String("border")))
        return {kMaxSpacePixels, 100, false, Into::Pixels};
    const bool across = property.endsWith(QLatin1String("-left")) || property.endsWith(QLatin1String("-right")) ||
                        property == u"text-indent";
    const Into side = box == Box::Page ? Into::Written : across && box == Box::Paragraph ? Into::Twips : Into::Pixels;
    // A margin below zero would lay a paragraph over the one before it.
    if (property.startsWith(QLatin1String("margin")))
        return {kMaxPixels, 100, false, side};
    if (property == u"text-indent")
        return {kMaxPixels, 100, true, side};
    if (property == u"line-height")
        return {kMaxPixels, 1000, true, Into::Pixels};
    if (property == u"font-size")
        return {kMaxPixels, 1000, true, Into::Points};
    return {kMaxPixels, 100};
}

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }

// The value with its numbers bounded; null when it holds anything but plain words, numbers,
// colours, strings and colour functions.
QString boundedValue(const QString& value, const Limits& limits)
{
    if (value.size() > kMaxValue)
        return {};
    QString out;
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = value[i];
        const QChar next = i + 1 < n ? value[i + 1] : QChar();
        if (c == u'"' || c == u'\'') {
            const qsizetype close = value.indexOf(c, i + 1);
            if (close < 0)
                return {};
            const QStringView quoted = QStringView(value).sliced(i, close - i);
            if (quoted.contains(u'<') || quoted.contains(u'\\'))
                return {};
            out += value.sliced(i, close + 1 - i);
            i = close + 1;
        } else if (c == u'#') {
            qsizetype end = i + 1;
            while (end < n && (value[end].isLetterOrNumber() || value[end] == u'_'))
                ++end;
            out += value.sliced(i, end - i);
            i = end;
        } else if (isIdentStart(c) || (c == u'-' && isIdentStart(next))) {
            qsizetype end = i + 1;
            while (end < n && (value[end].isLetterOrNumber() || value[end] == u'-' || value[end] == u'_'))
                ++end;
            const QString written = value.sliced(i, end - i);
            const QString word = written.toLower();
            const QString bare = word.startsWith(u'-') ? word.mid(1) : word;
            // The reader takes "inf" or "nan" where a length stands for a number.
            if (bare.startsWith(QLatin1String("inf")) || bare.startsWith(QLatin1String("nan")))
                return {};
            if (end < n && value[end] == u'(' && !QSet<QString>{"rgb", "rgba", "hsl", "hsla"}.contains(word))
                return {};
            out += written;
            i = end;
        } else if (c.isDigit() || (c == u'.' && next.isDigit()) ||
                   ((c == u'+' || c == u'-') && (next.isDigit() || next == u'.'))) {
            static const QRegularExpression number(
                QStringLiteral("[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?([a-zA-Z]*|%)"));
            const auto m =
                number.match(value, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch())
                return {};
            const QString unit = m.captured(1).toLower();
            const double largest = largestIn(unit, limits.pixels, limits.percent);
            bool ok = false;
            double amount = m.capturedView(0).chopped(m.capturedLength(1)).toDouble(&ok);
            if (!ok || !std::isfinite(amount))   // an exponent beyond a double's range
                amount = c == u'-' ? -largest : largest;
            amount = std::clamp(amount, limits.negative ? -largest : 0.0, largest);
            if (const double scale = scaleOf(unit, limits.into))
                out += QString::number(qRound(amount * scale * 100) / 100.0) +
                       (limits.into == Into::Points ? QStringLiteral("pt") : QStringLiteral("px"));
            else
                out += QString::number(qRound(amount * 100) / 100.0) + unit;
            i += m.capturedLength(0);
        } else if (c.isSpace() || c == u',' || c == u'/' || c == u'(' || c == u')' || c == u'!' || c == u'.' ||
                   c == u'%') {
            out += c;
            ++i;
        } else {
            return {};
        }
    }
    return out;
}

// The index of the brace that closes the block opened at `open`, or the text's end.
qsizetype closingBrace(const QString& css, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < css.size(); ++i) {
        if (css[i] == u'{')
            ++depth;
        else if (css[i] == u'}' && --depth == 0)
            return i;
    }
    return css.size();
}

// A margin's one to four words, each with the name of its side, as CSS gives them out;
// the shorthand as it is where it holds more.
QList<std::pair<QString, QString>> marginSides(const QString& value)
{
    const QStringList words = value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > 4 || value.contains(u'!'))
        return {{QStringLiteral("margin"), value}};
    const QString& top = words[0];
    const QString& right = words.value(1, top);
    const QString& bottom = words.value(2, top);
    const QString& left = words.value(3, right);
    return {{QStringLiteral("margin-top"), top},
            {QStringLiteral("margin-right"), right},
            {QStringLiteral("margin-bottom"), bottom},
            {QStringLiteral("margin-left"), left}};
}

QString declarationsOf(const QString& css, Box box)
{
    QString out;
    for (QStringView declaration : QStringView(css).split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QString name = declaration.first(colon).trimmed().toString().toLower();
        static const QRegularExpression valid(QStringLiteral("^-?[a-z][a-z-]*$"));
        if (!valid.match(name).hasMatch() || !keptProperty(name))
            continue;
        const QString written = declaration.sliced(colon + 1).trimmed().toString();
        // A paragraph's side margins go in another unit than its top and bottom.
        const QList<std::pair<QString, QString>> parts =
            name == u"margin" && box != Box::Page ? marginSides(written) : QList<std::pair<QString, QString>>{{name, written}};
        for (const auto& [part, text] : parts) {
            const QString value = boundedValue(text, limitsOf(part, box));
            if (value.isEmpty() || out.size() + part.size() + value.size() > kMaxDeclarations)
                continue;
            // A transparent background is none; Qt would cover a table cell's colour with it.
            if (part.startsWith(u"background") && value.compare(u"transparent", Qt::CaseInsensitive) == 0)
                continue;
            out += part + QStringLiteral(": ") + value + QStringLiteral("; ");
        }
    }
    return out;
}

// What a selector's element is: a table, the page, or anything else, laid out as a paragraph.
Box boxOf(QStringView selector)
{
    static const QRegularExpression last(QStringLiteral("([a-zA-Z][a-zA-Z0-9]*)?[^\\s>+~]*\\s*$"));
    const QString element = last.match(selector).captured(1).toLower();
    if (element == u"table")
        return Box::Table;
    return element == u"body" || element == u"html" ? Box::Page : Box::Paragraph;
}

// A selector naming no element (a class, an id, `*`) narrowed to tables; empty for one that
// names an element. Such a rule may reach a paragraph and a table, which read lengths in units
// of their own: the narrower rule, written for the table, wins there.
QString tableOnly(QStringView selector)
{
    static const QRegularExpression between(QStringLiteral("[\\s>+~]"));
    const QString whole = selector.trimmed().toString();
    const qsizetype start = whole.lastIndexOf(between) + 1;
    const QStringView last = QStringView(whole).sliced(start);
    if (last.isEmpty() || last.front().isLetter())
        return {};
    return whole.first(start) + QStringLiteral("table") + (last.front() == u'*' ? last.sliced(1) : last).toString();
}

} // namespace

QString boundedDeclarations(const QString& css, Box box) { return declarationsOf(withoutComments(css), box); }

QString boundedSheet(const QString& source)
{
    const QString css = withoutComments(source);
    QString out;
    qsizetype i = 0;
    while (i < css.size() && out.size() < kMaxSheet) {
        const qsizetype open = css.indexOf(u'{', i);
        if (open < 0)
            break;
        QString prelude = css.sliced(i, open - i);
        prelude.remove(QLatin1String("<!--")).remove(QLatin1String("-->"));
        // A statement at-rule (@import, @charset) before the block is skipped.
        while (prelude.trimmed().startsWith(u'@') && prelude.contains(u';'))
            prelude = prelude.mid(prelude.indexOf(u';') + 1);
        prelude = prelude.trimmed();
        const qsizetype close = closingBrace(css, open);
        const QString block = css.sliced(open + 1, std::max<qsizetype>(0, close - open - 1));
        i = close + 1;
        static const QRegularExpression selector(QStringLiteral("^[^@{};<\\\\]+$"));
        if (prelude.compare(QLatin1String("@page"), Qt::CaseInsensitive) == 0) {
            out += QStringLiteral("@page { ") + declarationsOf(block, Box::Page) + QStringLiteral("}\n");
        } else if (prelude.size() <= kMaxSelector && selector.match(prelude).hasMatch() && !block.contains(u'{')) {
            // The rule's selectors by their elements' box, each taking the lengths as that box reads them.
            std::map<Box, QStringList> selectors;
            for (QStringView one : QStringView(prelude).split(u',', Qt::SkipEmptyParts)) {
                selectors[boxOf(one)].append(one.trimmed().toString());
                if (const QString table = tableOnly(one); !table.isEmpty())
                    selectors[Box::Table].append(table);
            }
            for (const auto& [box, names] : selectors)
                out += names.join(QStringLiteral(", ")) + QStringLiteral(" { ") + declarationsOf(block, box) +
                       QStringLiteral("}\n");
        }
    }
    return out;
}

int twips(double value, const QString& unit)
{
    const QString u = unit.toLower();
    if (u == u"in")
        return qRound(value * 1440);
    if (u == u"cm")
        return qRound(value * 1440 / 2.54);
    if (u == u"mm")
        return qRound(value * 144 / 2.54);
    if (u == u"px" || u.isEmpty())
        return qRound(value * 15);
    if (u == u"em" || u == u"rem")
        return qRound(value * 240);
    return qRound(value * 20);   // pt
}

namespace {

// CSS's widths by name, and "medium", a side's width when none is given, in twips.
constexpr int kThin = 15, kMedium = 45, kThick = 75;

std::optional<QTextFrameFormat::BorderStyle> styleNamed(const QString& word)
{
    if (word == u"none" || word == u"hidden")
        return QTextFrameFormat::BorderStyle_None;
    if (word == u"double")
        return QTextFrameFormat::BorderStyle_Double;
    if (word == u"dotted")
        return QTextFrameFormat::BorderStyle_Dotted;
    if (word == u"dashed")
        return QTextFrameFormat::BorderStyle_Dashed;
    if (word == u"solid" || word == u"groove" || word == u"ridge" || word == u"inset" || word == u"outset")
        return QTextFrameFormat::BorderStyle_Solid;
    return std::nullopt;
}

std::optional<int> lengthOf(const QString& word)
{
    if (word == u"thin")
        return kThin;
    if (word == u"medium")
        return kMedium;
    if (word == u"thick")
        return kThick;
    static const QRegularExpression length(QStringLiteral("^([0-9]*\\.?[0-9]+)([a-z]*)$"));
    const auto m = length.match(word);
    if (!m.hasMatch())
        return std::nullopt;
    return twips(m.captured(1).toDouble(), m.captured(2));
}

// A value's one to four words given to the sides, top, left, bottom, right, as CSS does
// (its order: top, right, bottom, left).
QStringList toSides(const QStringList& words)
{
    if (words.isEmpty())
        return {};
    const QString& top = words[0];
    const QString& right = words.size() > 1 ? words[1] : top;
    const QString& bottom = words.size() > 2 ? words[2] : top;
    const QString& left = words.size() > 3 ? words[3] : right;
    return {top, left, bottom, right};
}

} // namespace

namespace {

// The rules declarations give the sides, each with whether a style was given it.
struct DeclaredSides {
    ParagraphRules rules;
    std::array<bool, 4> styled{};
};

DeclaredSides declaredSides(const QString& declarations)
{
    static const QStringList kSideNames = {"top", "left", "bottom", "right"};
    DeclaredSides declared;
    ParagraphRules& rules = declared.rules;
    std::array<bool, 4>& styled = declared.styled;
    for (auto& rule : rules)
        rule.width = kMedium;
    for (QStringView declaration : QStringView(declarations).split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QString name = declaration.first(colon).trimmed().toString().toLower();
        const QStringList words =
            declaration.sliced(colon + 1).trimmed().toString().toLower().split(u' ', Qt::SkipEmptyParts);
        QStringList parts = name.split(u'-');
        if (parts.isEmpty() || (parts[0] != u"border" && parts[0] != u"padding"))
            continue;
        // Which sides: all, or the one named second.
        std::array<bool, 4> sides{true, true, true, true};
        if (parts.size() > 1 && kSideNames.contains(parts[1])) {
            sides.fill(false);
            sides[size_t(kSideNames.indexOf(parts[1]))] = true;
            parts.removeAt(1);
        }
        const bool allSides = std::all_of(sides.begin(), sides.end(), [](bool b) { return b; });
        const QString what = parts.size() > 1 ? parts[1] : QString();
        // "padding" and "border-style" (width, color) give each side its own; "border" one for all.
        const bool perSide = allSides && (parts[0] == u"padding" || !what.isEmpty());
        const QStringList each = perSide ? toSides(words) : QStringList();
        for (int side = 0; side < 4; ++side) {
            if (!sides[size_t(side)])
                continue;
            Rule& rule = rules[size_t(side)];
            const QString one = perSide ? each.value(side) : words.value(0);
            if (parts[0] == u"padding") {
                if (parts.size() == 1)
                    rule.space = std::max(0, lengthOf(one).value_or(0));
                continue;
            }
            if (what == u"style") {
                if (const auto style = styleNamed(one)) {
                    rule.style = *style;
                    styled[size_t(side)] = true;
                }
            } else if (what == u"width") {
                rule.width = lengthOf(one).value_or(rule.width);
            } else if (what == u"color") {
                if (const QColor colour(one); colour.isValid())
                    rule.colour = colour;
            } else if (what.isEmpty()) {
                // The shorthand sets all three, its words in any order.
                rule = Rule{kMedium, QTextFrameFormat::BorderStyle_None, Qt::black, rule.space};
                styled[size_t(side)] = false;
                for (const QString& word : words) {
                    if (const auto style = styleNamed(word)) {
                        rule.style = *style;
                        styled[size_t(side)] = true;
                    } else if (const auto width = lengthOf(word)) {
                        rule.width = *width;
                    } else if (const QColor colour(word); colour.isValid()) {
                        rule.colour = colour;
                    }
                }
            }
        }
    }
    return declared;
}

} // namespace

ParagraphRules rulesOf(const QString& declarations)
{
    DeclaredSides declared = declaredSides(declarations);
    for (size_t side = 0; side < 4; ++side)
        if (!declared.styled[side])
            declared.rules[side] = Rule{};
    return declared.rules;
}

std::array<bool, 4> bareSidesOf(const QString& declarations)
{
    const DeclaredSides declared = declaredSides(declarations);
    std::array<bool, 4> bare{};
    for (size_t side = 0; side < 4; ++side)
        bare[side] = (declared.styled[side] && declared.rules[side].style == QTextFrameFormat::BorderStyle_None) ||
                     declared.rules[side].width <= 0;
    return bare;
}

namespace {

// Whether `html` may have an element with a style attribute: an "=" after "style". Each "="
// is looked at, a search for the word in any case reads every character slowly.
bool mayHaveStyleAttribute(QStringView html)
{
    for (qsizetype at = html.indexOf(u'='); at >= 0; at = html.indexOf(u'=', at + 1)) {
        qsizetype end = at;
        while (end > 0 && html[end - 1].isSpace())
            --end;
        if (end >= 5 && html.sliced(end - 5, 5).compare(u"style", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QString withBorderMarks(const QString& html, const QRegularExpression& tag, const std::function<int(const QString&)>& mark)
{
    static const QRegularExpression style(QStringLiteral("\\bstyle\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A file of thousands of cells without a style attribute is not searched cell by cell.
    if (!mayHaveStyleAttribute(html))
        return html;
    QString out;
    qsizetype from = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto element = it.next();
        // Only the element's own attributes are searched: a search on to the end of the file for
        // each element took a file of thousands of cells half a minute; most have no style.
        if (!element.capturedView(2).contains(QLatin1String("style"), Qt::CaseInsensitive))
            continue;
        const auto declared = style.match(element.captured(2));
        if (!declared.hasMatch())
            continue;
        const int value = declared.capturedLength(1) > 0 ? 1 : 2;
        const QString declarations = declared.captured(value);
        if (!declarations.contains(QLatin1String("border"), Qt::CaseInsensitive))
            continue;
        const int number = mark(declarations);
        if (number == -1)
            continue;
        const qsizetype valueEnd = element.capturedStart(2) + declared.capturedEnd(value);
        out += QStringView(html).sliced(from, valueEnd - from);
        out += QStringLiteral("; -qt-user-state: %1").arg(number);
        from = valueEnd;
    }
    return out.append(QStringView(html).sliced(from));
}

} // namespace tavrin::HtmlCss
