#include "NumberText.h"

#include <QLocale>
#include <cmath>

namespace tavrin {

namespace {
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
    QString t = text.trimmed();
    bool bracketed = t.size() > 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'));
    if (bracketed) t = t.mid(1, t.size() - 2).trimmed();
    const QString sign = locale.currencySymbol();
    if (!sign.isEmpty()) t.remove(sign);
    t = t.trimmed();
    // "-$15.00" leaves "-15.00"; "$-15.00" and "- 15.00" read alike.
    if (t.startsWith(locale.negativeSign()) || t.startsWith(QLatin1Char('-')))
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
