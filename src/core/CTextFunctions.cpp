#include "CTextFunctions.h"
#include "Currency.h"
#include "Prompt.h"

#include <QLocale>
#include <cstdlib>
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
// The first comma is the decimal point, whatever the locale; the leading number is read in
// the C locale and anything that cannot continue it ends it.
double dlgString2Double(QString& text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) text[comma] = QLatin1Char('.');
    const QByteArray bytes = text.toLatin1();
    return std::strtod(bytes.constData(), nullptr);   // strtod honours the C locale's "."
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
