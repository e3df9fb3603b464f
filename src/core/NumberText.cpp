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

std::optional<double> withinMoney(bool ok, double v)
{
    if (!ok || !std::isfinite(v) || std::fabs(v) > kLargestAmount) return std::nullopt;
    return v;
}

std::optional<double> readPlain(const QString& text, const QLocale& locale)
{
    bool ok = false;
    double v = locale.toDouble(withLocaleGroups(text, locale), &ok);
    if (!ok) v = QLocale::c().toDouble(text, &ok);
    return withinMoney(ok, v);
}
} // namespace

std::optional<double> readNumberText(const QString& text, const QLocale& locale)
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
    if (t.isEmpty()) return std::nullopt;
    const std::optional<double> v = readPlain(minus + t, locale);
    if (!v) return std::nullopt;
    if (bracketed) {
        if (*v < 0) return std::nullopt;   // "(-5)" is no amount
        return -*v;
    }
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
    if (m.capturedLength(3) == 1 && group == m.captured(3) && group != locale.decimalPoint() &&
        m.capturedLength(2) >= 1 && m.capturedLength(2) <= 3 && m.capturedLength(4) == 3)
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(m.captured(1) + (m.capturedLength(2) ? m.captured(2) : QStringLiteral("0")) +
                                               QLatin1Char('.') + m.captured(4),
                                           &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long> readWholeNumber(const QString& text, const QLocale& locale)
{
    const std::optional<double> v = readUngroupedNumber(text, locale);
    if (!v || *v != std::floor(*v) || std::fabs(*v) > double(std::numeric_limits<long>::max() / 2)) return std::nullopt;
    return long(*v);
}

} // namespace tavrin
