#include "NumberText.h"

#include <QLocale>
#include <cmath>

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

std::optional<double> readPlain(const QString& text, const QLocale& locale)
{
    bool ok = false;
    double v = locale.toDouble(text, &ok);
    if (!ok) v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > kLargestAmount) return std::nullopt;
    return v;
}
} // namespace

std::optional<double> readNumberText(const QString& text, const QLocale& locale)
{
    QString t = withoutDirectionMarks(text).trimmed();
    bool bracketed = t.size() > 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'));
    if (bracketed) t = t.mid(1, t.size() - 2).trimmed();
    // Where a locale has no sign of its own its amounts show the currency's code ("ETB -15.00").
    for (const auto form : {QLocale::CurrencySymbol, QLocale::CurrencyIsoCode}) {
        const QString sign = withoutDirectionMarks(locale.currencySymbol(form));
        if (!sign.isEmpty()) t.remove(sign);
    }
    t = t.trimmed();
    // "-$15.00" leaves "-15.00"; "$-15.00" and "- 15.00" read alike.
    const QString minus = withoutDirectionMarks(locale.negativeSign());
    if ((!minus.isEmpty() && t.startsWith(minus)) || t.startsWith(QLatin1Char('-')))
        t = t.left(1) + t.mid(1).trimmed();
    if (t.isEmpty()) return std::nullopt;
    const std::optional<double> v = readPlain(t, locale);
    if (!v) return std::nullopt;
    if (bracketed) {
        if (*v < 0) return std::nullopt;   // "(-5)" is no amount
        return -*v;
    }
    return v;
}

} // namespace tavrin
