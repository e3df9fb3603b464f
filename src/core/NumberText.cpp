#include "NumberText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrin {

namespace {
// Right-to-left locales wrap their signs and amounts in direction marks (Arabic's negative is
// U+061C before the minus); they carry no value and QLocale does not read its own text with them.
bool isDirectionMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

QString withoutDirectionMarks(QString text)
{
    text.removeIf(isDirectionMark);
    return text;
}

// Marks people group thousands with whatever their locale writes: a space of any width and an
// apostrophe, straight or curly.
bool isTypedGroupMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == 0x00A0 || u == 0x202F || u == 0x2009 || u == u'\'' || u == 0x2019;
}

// The currency's sign as the locale writes it and as people type it, longest first so that
// "kr." goes before "kr".
QStringList currencySigns(const QLocale& locale)
{
    const QString iso = locale.currencySymbol(QLocale::CurrencyIsoCode);
    QStringList signs{withoutDirectionMarks(locale.currencySymbol(QLocale::CurrencySymbol)), iso};
    if (iso == u"JPY" || iso == u"CNY")
        signs << QStringLiteral("\u00A5") << QStringLiteral("\uFFE5") << (iso == u"JPY" ? QStringLiteral("\u5186") : QStringLiteral("\u5143"));
    else if (iso == u"SEK" || iso == u"NOK" || iso == u"DKK" || iso == u"ISK")
        signs << QStringLiteral("kr.") << QStringLiteral("kr");
    else if (iso == u"EUR")
        signs << QStringLiteral("\u20AC");
    else if (iso == u"CHF")
        signs << QStringLiteral("Fr.");
    signs.removeAll(QString());
    std::stable_sort(signs.begin(), signs.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return signs;
}

// Takes one sign off either end of the text; false when neither end has one.
bool peelSign(QString& text, const QStringList& signs)
{
    for (const QString& sign : signs) {
        if (text.startsWith(sign, Qt::CaseInsensitive)) {
            text = text.mid(sign.size()).trimmed();
            return true;
        }
        if (text.endsWith(sign, Qt::CaseInsensitive)) {
            text = text.left(text.size() - sign.size()).trimmed();
            return true;
        }
    }
    return false;
}

// A leading minus, the locale's or the keyboard's, taken off the text.
QString takeMinus(QString& text, const QLocale& locale)
{
    const QString minus = withoutDirectionMarks(locale.negativeSign());
    for (const QString& sign : {minus, QStringLiteral("-")}) {
        if (!sign.isEmpty() && text.startsWith(sign)) {
            text = text.mid(sign.size()).trimmed();
            return sign;
        }
    }
    return {};
}

// Every typed group mark becomes the locale's own, which QLocale then checks stands between
// groups of three.
QString withLocaleGroups(QString digits, const QLocale& locale)
{
    const QString group = locale.groupSeparator();
    QString out;
    for (const QChar c : digits) out += isTypedGroupMark(c) ? group : QString(c);
    return out;
}

// The text of a number QLocale `reader` has read, in plain digits: group marks dropped, its
// decimal point, signs and exponent mark made ASCII, its digits of any script made 0-9.
std::optional<DecimalText> plainDigits(const QString& text, const QLocale& reader)
{
    const QString group = reader.groupSeparator(), point = reader.decimalPoint(), minus = withoutDirectionMarks(reader.negativeSign()),
                  plus = reader.positiveSign(), exponential = reader.exponential();
    QString plain;
    for (qsizetype i = 0; i < text.size();) {
        const QStringView rest = QStringView(text).mid(i);
        const QChar c = text.at(i);
        // Digits beyond the first plane (Chakma's, for one) come as two halves.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t point32 = pair ? QChar::surrogateToUcs4(c, text.at(i + 1)) : c.unicode();
        if (QChar::isDigit(point32)) {
            plain += QChar(u'0' + QChar::digitValue(point32));
            i += pair ? 2 : 1;
        } else if (!group.isEmpty() && rest.startsWith(group)) {
            i += group.size();
        } else if (!point.isEmpty() && rest.startsWith(point)) {
            plain += u'.', i += point.size();
        } else if (!minus.isEmpty() && rest.startsWith(minus)) {
            plain += u'-', i += minus.size();
        } else if (c == u'-' || c == u'+') {
            plain += c, ++i;
        } else if (!plus.isEmpty() && rest.startsWith(plus)) {
            plain += u'+', i += plus.size();
        } else if (!exponential.isEmpty() && rest.startsWith(exponential, Qt::CaseInsensitive)) {
            plain += u'e', i += exponential.size();
        } else {
            return std::nullopt;
        }
    }
    static const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:e([+-]?[0-9]+))?$"));
    const QRegularExpressionMatch m = number.match(plain);
    if (!m.hasMatch() || m.capturedLength(2) + m.capturedLength(3) == 0) return std::nullopt;
    DecimalText d;
    d.negative = m.captured(1) == QLatin1String("-");
    d.digits = m.captured(2) + m.captured(3);
    d.decimals = int(m.capturedLength(3));
    // An exponent beyond any amount's reach is kept at a size that still reads as beyond it.
    bool ok = false;
    const qlonglong exponent = m.captured(4).toLongLong(&ok);
    d.exponent = !ok ? 0 : int(std::clamp<qlonglong>(exponent, -100000, 100000));
    return d;
}

std::optional<DecimalText> readPlain(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const QString grouped = withLocaleGroups(text, locale);
    locale.toDouble(grouped, &ok);
    if (ok) return plainDigits(grouped, locale);
    QLocale::c().toDouble(text, &ok);
    if (ok) return plainDigits(text, QLocale::c());
    return std::nullopt;
}

bool isDash(QChar c) { return c == u'-' || c == u'\u2013' || c == u'\u2014' || c == u'\u2212'; }

// Whole units as the Swiss and Germans write them, "250.–" or "250,-": the dash stands for no
// cents.
void dropDashForCents(QString& text, const QLocale& locale)
{
    if (text.size() < 3 || !isDash(text.back())) return;
    const QChar mark = text.at(text.size() - 2);
    if ((mark == u'.' || mark == u',' || QString(mark) == locale.decimalPoint()) && text.at(text.size() - 3).isDigit())
        text.chop(2);
}

// A leading 0 is never a group of thousands: where it stands before the one mark of the text
// and that mark is a decimal sign somewhere ("0.125" under German, "0,125" under English), the
// mark is the decimal sign. Another mark after a leading 0 ("0 125", "0.125,5") is no number.
bool leadingZeroRead(QString& text, const QLocale& locale)
{
    static const QRegularExpression zeroGroup(QStringLiteral("^0+(\\D)(\\d+)$"));
    const QString point = locale.decimalPoint();
    if (text.size() < 2 || text.at(0) != u'0' || text.at(1).isDigit() || text.startsWith(QStringLiteral("0") + point)) return true;
    const QRegularExpressionMatch m = zeroGroup.match(text);
    if (!m.hasMatch()) return !isTypedGroupMark(text.at(1)) && QString(text.at(1)) != locale.groupSeparator();
    const QString mark = m.captured(1);
    if (mark != QLatin1String(".") && mark != QLatin1String(",")) return false;
    text = QStringLiteral("0") + point + m.captured(2);
    return true;
}
} // namespace

std::optional<DecimalText> readDecimalText(const QString& text, const QLocale& locale)
{
    QString t = withoutDirectionMarks(text).trimmed();
    bool bracketed = t.size() > 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'));
    if (bracketed) t = t.mid(1, t.size() - 2).trimmed();
    // "-$15.00", "$-15.00", "- 15,00 kr" and "15,00 kr" read alike. Where a locale has no sign of
    // its own its amounts show the currency's code ("ETB -15.00").
    const QStringList signs = currencySigns(locale);
    QString minus = takeMinus(t, locale);
    while (peelSign(t, signs)) {}
    if (minus.isEmpty()) minus = takeMinus(t, locale);
    dropDashForCents(t, locale);
    if (t.isEmpty() || !leadingZeroRead(t, locale)) return std::nullopt;
    std::optional<DecimalText> d = readPlain(minus + t, locale);
    if (!d) return std::nullopt;
    if (bracketed) {
        if (d->negative) return std::nullopt;   // "(-5)" is no amount
        d->negative = true;
    }
    return d;
}

std::optional<double> readNumberText(const QString& text, const QLocale& locale)
{
    const std::optional<DecimalText> d = readDecimalText(text, locale);
    if (!d) return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(QString(d->negative ? QStringLiteral("-") : QString()) + d->digits +
                                               QStringLiteral("e%1").arg(qlonglong(d->exponent) - d->decimals),
                                           &ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > kLargestAmount) return std::nullopt;
    return v;
}

std::optional<double> readUngroupedNumber(const QString& text, const QLocale& locale)
{
    // The locale's digits, decimal point and minus in their plain forms.
    QString plain;
    const QString point = locale.decimalPoint(), minus = locale.negativeSign();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit()) plain.append(QChar(u'0' + c.digitValue()));
        else if (!point.isEmpty() && QStringView(text).mid(i).startsWith(point) && point != QLatin1String(".") && point != QLatin1String(","))
            plain.append(u'.'), i += point.size() - 1;
        else if (!minus.isEmpty() && QStringView(text).mid(i).startsWith(minus) && minus != QLatin1String("-"))
            plain.append(u'-'), i += minus.size() - 1;
        else plain.append(c);
    }
    static const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]*)([.,]?)([0-9]*)$"));
    const QRegularExpressionMatch m = number.match(plain.trimmed());
    if (!m.hasMatch() || m.capturedLength(2) + m.capturedLength(4) == 0) return std::nullopt;
    const QString group = locale.groupSeparator();
    // A leading 0 is never a group of thousands: "0.125" is an eighth under German too.
    const bool leadingZero = m.captured(2).count(u'0') == m.capturedLength(2);
    if (m.capturedLength(3) == 1 && group == m.captured(3) && group != locale.decimalPoint() &&
        m.capturedLength(2) >= 1 && m.capturedLength(2) <= 3 && m.capturedLength(4) == 3 && !leadingZero)
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(m.captured(1) + (m.capturedLength(2) ? m.captured(2) : QStringLiteral("0")) +
                                               QLatin1Char('.') + m.captured(4),
                                           &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {
// A mark between the digits of a count or quantity, as the reading below sorts them.
enum class Mark { Dot, Comma, LocalePoint, LocaleGroup, Space };

// A count or quantity's digits; `count` refuses the locale's own decimal sign before three digits
// as well, since a count has no thousandths and the text is likelier a thousand grouped abroad.
std::optional<DecimalText> readDigits(const QString& text, const QLocale& locale, bool count)
{
    const QString t = withoutDirectionMarks(text).trimmed();
    const QString point = locale.decimalPoint(), group = locale.groupSeparator(),
                  minus = withoutDirectionMarks(locale.negativeSign());
    // The text as runs of digits between marks; the locale's own marks and digits as it writes them.
    QStringList runs{QString()};
    QList<Mark> marks;
    bool negative = false;
    qsizetype i = 0;
    if (!minus.isEmpty() && t.startsWith(minus)) negative = true, i = minus.size();
    else if (t.startsWith(u'-') || t.startsWith(u'+')) negative = t.startsWith(u'-'), i = 1;
    while (i < t.size()) {
        const QStringView rest = QStringView(t).mid(i);
        const QChar c = t.at(i);
        const bool pair = c.isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, t.at(i + 1)) : c.unicode();
        if (QChar::isDigit(code)) {
            runs.last() += QChar(u'0' + QChar::digitValue(code));
            i += pair ? 2 : 1;
            continue;
        }
        Mark mark;
        qsizetype length = 1;
        if (c == u'.') mark = group == QLatin1String(".") ? Mark::LocaleGroup : Mark::Dot;
        else if (c == u',') mark = group == QLatin1String(",") ? Mark::LocaleGroup : Mark::Comma;
        else if (isTypedGroupMark(c)) mark = Mark::Space;
        else if (!group.isEmpty() && rest.startsWith(group)) mark = Mark::LocaleGroup, length = group.size();
        else if (!point.isEmpty() && rest.startsWith(point)) mark = Mark::LocalePoint, length = point.size();
        else return std::nullopt;
        if (mark == Mark::Dot && point == QLatin1String(".")) mark = Mark::LocalePoint;
        if (mark == Mark::Comma && point == QLatin1String(",")) mark = Mark::LocalePoint;
        marks << mark;
        runs << QString();
        i += length;
    }
    const qsizetype k = marks.size();
    const auto dotOrComma = [&](Mark m) {
        return m == Mark::Dot || m == Mark::Comma || (m == Mark::LocalePoint && (point == QLatin1String(".") || point == QLatin1String(",")));
    };
    // Digits before a mark that could be the first group of thousands: 1 to 3 of them, and a
    // leading 0 is never a group.
    const auto firstGroup = [](const QString& run) { return !run.isEmpty() && run.size() <= 3 && !run.startsWith(u'0'); };
    // The last mark is the decimal sign where it can be one: the locale's, or "." or "," that the
    // locale does not group with; the locale's own group mark only where it is the one mark of
    // the text and what stands around it is no group of thousands ("3,0" under English is 3, and
    // so are "0,125" an eighth and "1234,5" a half).
    bool hasPoint = false;
    if (k > 0) {
        const Mark last = marks.last();
        hasPoint = last == Mark::LocalePoint || last == Mark::Dot || last == Mark::Comma ||
                   (last == Mark::LocaleGroup && k == 1 && (group == QLatin1String(".") || group == QLatin1String(",")) &&
                    (runs.last().size() != 3 || !firstGroup(runs.first())));
    }
    const QString fraction = hasPoint ? runs.last() : QString();
    const QStringList whole = hasPoint ? runs.mid(0, k) : runs;
    const QList<Mark> groups = hasPoint ? marks.mid(0, k - 1) : marks;
    if (whole.join(QString()).isEmpty() && fraction.isEmpty()) return std::nullopt;
    if (!hasPoint && whole.first().isEmpty()) return std::nullopt;
    // Groups of thousands as the locale writes them, or spaced: 1 to 3 digits, then threes, all
    // by one mark. A leading 0 is never a group.
    if (!groups.isEmpty()) {
        if (!firstGroup(whole.first())) return std::nullopt;
        for (qsizetype g = 0; g < groups.size(); ++g)
            if ((groups[g] != Mark::LocaleGroup && groups[g] != Mark::Space) || groups[g] != groups.first() || whole[g + 1].size() != 3)
                return std::nullopt;
    }
    // A lone "." or "," before three digits groups thousands in half the world and is a decimal
    // sign in the other: where the locale does not group with it, nothing tells which is meant.
    const Mark lone = k == 1 ? marks.first() : Mark::Space;
    if (hasPoint && (lone == Mark::Dot || lone == Mark::Comma || (count && dotOrComma(lone))) && fraction.size() == 3 &&
        firstGroup(whole.first()))
        return std::nullopt;
    DecimalText d;
    d.negative = negative;
    d.digits = whole.join(QString()) + fraction;
    d.decimals = int(fraction.size());
    return d;
}
} // namespace

std::optional<DecimalText> readQuantityText(const QString& text, const QLocale& locale) { return readDigits(text, locale, false); }

std::optional<long> readWholeNumber(const QString& text, const QLocale& locale)
{
    const std::optional<DecimalText> d = readDigits(text, locale, true);
    if (!d) return std::nullopt;
    const QStringView fraction = QStringView(d->digits).right(d->decimals);
    if (fraction.count(u'0') != fraction.size()) return std::nullopt;
    // Digit by digit: no double drops the last digits of a large count.
    long n = 0;
    for (const QChar c : QStringView(d->digits).left(d->digits.size() - d->decimals)) {
        const int digit = c.unicode() - u'0';
        if (n > (std::numeric_limits<long>::max() - digit) / 10) return std::nullopt;
        n = n * 10 + digit;
    }
    return d->negative ? -n : n;
}

std::optional<double> readQuantity(const QString& text, const QLocale& locale)
{
    const std::optional<DecimalText> d = readQuantityText(text, locale);
    if (!d) return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(QString(d->negative ? QStringLiteral("-") : QString()) + d->digits +
                                               QStringLiteral("e%1").arg(-d->decimals),
                                           &ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > kLargestAmount) return std::nullopt;
    return v;
}

QString numberText(double value, int leastDecimals, const QLocale& locale, int significant)
{
    // Beyond the digits the value was kept with lies only the binary tail of its type.
    if (significant > 0) value = QString::number(value, 'g', significant).toDouble();
    const QString digits = QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = digits.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(digits.size() - point - 1);
    return locale.toString(value, 'f', std::max(decimals, leastDecimals));
}

} // namespace tavrin
