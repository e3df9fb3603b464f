/*
 * Turns a stored value into display text by the name of a format. formatNamed tries the fixed
 * names first and takes what is left as a date pattern, falling back to the value's plain text.
 * Its date branches go through namedDateTime, whose invalid result tells them that the value is no
 * date.
 */
#include "NamedFormats.h"
#include "NumberText.h"
#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace tavrin {

QDateTime namedDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    // Each form is tried only when those before it failed: "14:30:00" gets through to the last and
    // becomes 1899-12-30 14:30.
    const QString s = v.toString();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid()) dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid()) {
        const QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
        if (t.isValid()) dt = QDateTime(QDate(1899, 12, 30), t);
    }
    return dt;
}

QString formatNamed(const QVariant& value, const QString& formatName, const QLocale& locale)
{
    if (value.isNull() || !value.isValid()) return QString();
    const QString f = formatName.trimmed();
    if (f.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0)
        return Currency::fromVariant(value).toString(locale);
    // Under English a rate of 0.5 shows as 50.00% and one of 0.08125 as 8.125%.
    if (f.compare(QLatin1String("Percent"), Qt::CaseInsensitive) == 0) {
        // A rate keeps the digits it is stored with, in single precision.
        return numberText(value.toDouble() * 100.0, 2, locale, kSingleDigits) + locale.percent();
    }
    // Any whole number but zero is Yes, -1 as well as 1.
    if (f.compare(QLatin1String("Yes/No"), Qt::CaseInsensitive) == 0)
        return value.toLongLong() != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (f == QLatin1String("#,##0")) return locale.toString(qint64(roundHalfEven(value.toDouble())));
    if (f == QLatin1String("00")) return QStringLiteral("%1").arg(qint64(roundHalfEven(value.toDouble())), 2, 10, QLatin1Char('0'));
    if (f.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0) {
        const QDateTime dt = namedDateTime(value);
        if (!dt.isValid()) return value.toString();
        // A time of exactly midnight counts as no time given, so the date stands alone.
        if (dt.time() == QTime(0, 0)) return locale.toString(dt.date(), QLocale::ShortFormat);
        if (dt.date() == QDate(1899, 12, 30)) return locale.toString(dt.time(), QLocale::LongFormat);
        return locale.toString(dt, QLocale::ShortFormat);
    }
    if (f.compare(QLatin1String("Medium Time"), Qt::CaseInsensitive) == 0) {
        const QDateTime dt = namedDateTime(value);
        return dt.isValid() ? dt.time().toString(QStringLiteral("hh:mm AP")) : value.toString();
    }
    // An empty pattern would print a date as nothing, so it is answered before the pattern is
    // used.
    if (f.isEmpty()) return value.toString();
    const QDateTime dt = namedDateTime(value);
    // Numbers of these types keep their plain text, whatever their digits might read as.
    if (dt.isValid() && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::LongLong
        && value.typeId() != QMetaType::Int)
        return locale.toString(dt, f);
    return value.toString();
}

} // namespace tavrin
