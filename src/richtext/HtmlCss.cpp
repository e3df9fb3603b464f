#include "HtmlCss.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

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

struct Limits {
    double pixels;
    double percent;
    bool negative = true;   // whether the length may be below zero
    bool inPixels = false;  // lengths the reader takes only in pixels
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

Limits limitsOf(const QString& property)
{
    if (property.startsWith(QLatin1String("-qt-")) && property.endsWith(QLatin1String("indent")))
        return {kMaxIndentLevels, 0};
    // Qt reads a cell's padding and rules in pixels only: LibreOffice's 0.02in or 1.50pt would
    // be none, and text would sit on its rule.
    if (property.contains(QLatin1String("padding")) || property.contains(QLatin1String("spacing")) ||
        property.startsWith(QLatin1String("border")))
        return {kMaxSpacePixels, 100, false, true};
    // A margin below zero would lay a paragraph over the one before it.
    if (property.startsWith(QLatin1String("margin")))
        return {kMaxPixels, 100, false};
    if (property == u"line-height" || property == u"font-size")
        return {kMaxPixels, 1000};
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
            if (const double pixels = limits.inPixels ? pixelsPer(unit) : 0)
                out += QString::number(qRound(amount * pixels * 100) / 100.0) + QStringLiteral("px");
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

QString declarationsOf(const QString& css)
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
        const QString value = boundedValue(declaration.sliced(colon + 1).trimmed().toString(), limitsOf(name));
        if (value.isEmpty() || out.size() + name.size() + value.size() > kMaxDeclarations)
            continue;
        // A transparent background is none; Qt would cover a table cell's colour with it.
        if (name.startsWith(u"background") && value.compare(u"transparent", Qt::CaseInsensitive) == 0)
            continue;
        out += name + QStringLiteral(": ") + value + QStringLiteral("; ");
    }
    return out;
}

} // namespace

QString boundedDeclarations(const QString& css) { return declarationsOf(withoutComments(css)); }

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
        if (prelude.compare(QLatin1String("@page"), Qt::CaseInsensitive) == 0)
            out += QStringLiteral("@page { ") + declarationsOf(block) + QStringLiteral("}\n");
        else if (prelude.size() <= kMaxSelector && selector.match(prelude).hasMatch() && !block.contains(u'{'))
            out += prelude + QStringLiteral(" { ") + declarationsOf(block) + QStringLiteral("}\n");
    }
    return out;
}

} // namespace tavrin::HtmlCss
