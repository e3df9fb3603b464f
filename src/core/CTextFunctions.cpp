#include "CTextFunctions.h"
#include "Currency.h"
#include "Prompt.h"

#include <QLocale>
#include <stdexcept>

namespace tavrin {

double twipsPerUnit(long units)
{
    switch (units) {
    case 0: return 1440.0;
    case 1: return 567.0;
    case 2: return 56.7;
    default: return 0.0;
    }
}

namespace {
// The length of the leading number of `text` from `start`: an optional sign, digits with at
// most one ".", and an exponent only when digits follow it; 0 when no digit comes first. So
// "nan" and "inf" are no numbers, and "0x10" reads as 0.
qsizetype leadingNumberLength(const QString& text, qsizetype start)
{
    qsizetype i = start;
    const auto isDigit = [&text](qsizetype at) { return at < text.size() && text[at] >= u'0' && text[at] <= u'9'; };
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    bool digits = false;
    while (isDigit(i)) ++i, digits = true;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (isDigit(i)) ++i, digits = true;
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype e = i + 1;
        if (e < text.size() && (text[e] == u'+' || text[e] == u'-')) ++e;
        if (isDigit(e)) {
            while (isDigit(e)) ++e;
            i = e;
        }
    }
    return i - start;
}

// The first comma is the decimal point, whatever the locale; the leading number is read
// without regard to the C library's locale, which the application sets from the user's.
double dlgString2Double(QString& text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) text[comma] = QLatin1Char('.');
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t' || text[start] == u'\n')) ++start;
    const qsizetype length = leadingNumberLength(text, start);
    if (length == 0) return 0.0;
    // The C locale's reading, which gives infinity beyond a double's range (an overflow below).
    return QLocale::c().toDouble(QStringView(text).mid(start, length));
}
} // namespace

int CTextFunctions::DlgString2Twips(QString sDlg, long lngCurrentUnits)
{
    const double factor = twipsPerUnit(lngCurrentUnits);
    if (factor == 0.0) {
        prompt().message(QStringLiteral("Internal Error in DlgString2Twips()"), MsgIcon::Critical);
        return 0;
    }
    const double twips = dlgString2Double(sDlg) * factor;
    if (twips > 2147483647.0 || twips < -2147483648.0) throw std::overflow_error("Overflow");
    return int(roundHalfEven(twips));
}

QString CTextFunctions::Twips2DlgString(float n, long lngCurrentUnits)
{
    const double factor = twipsPerUnit(lngCurrentUnits);
    if (factor == 0.0) {
        prompt().message(QStringLiteral("Internal Error in Twips2DlgString()"), MsgIcon::Critical);
        return QString();
    }
    const double value = (double(n) + 0.0005) / factor;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

} // namespace tavrin
