#pragma once
#include <QLocale>
#include <QRegularExpression>
#include <QString>

namespace tavrin::test {

// A number written plainly ("4068.15") as the locale in force writes it ("4.068,15").
inline QString typedNumber(const QString& plain)
{
    const int decimals = plain.contains(QLatin1Char('.')) ? int(plain.size() - plain.indexOf(QLatin1Char('.')) - 1) : 0;
    return QLocale().toString(QLocale::c().toDouble(plain), 'f', decimals);
}
inline QString typedNumber(const char* plain) { return typedNumber(QLatin1String(plain)); }

// A text with every plain decimal number in it ("5.83 × 8.27 in") as the locale in force writes it.
inline QString decimalsInLocale(QString text)
{
    static const QRegularExpression decimal(QStringLiteral("\\d+\\.\\d+"));
    QString out;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : decimal.globalMatch(text)) {
        out += text.mid(from, m.capturedStart() - from) + typedNumber(m.captured());
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

} // namespace tavrin::test
