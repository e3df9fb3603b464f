/*
 * Turns a QVariant into SQLite literal text by its stored type: numbers and Booleans stand bare,
 * while dates, times and whatever has no case of its own go in single quotes.
 */
#include "SqlLiteral.h"
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace tavrin {

QString sqlLiteral(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return QString::number(value.toLongLong());
    case QMetaType::Double:
    // Seventeen significant digits are enough for a double to read back as the same value.
    case QMetaType::Float: return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate: return QLatin1Char('\'') + value.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    case QMetaType::QTime: return QLatin1Char('\'') + value.toTime().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\'');
    case QMetaType::QDateTime:
        return QLatin1Char('\'') + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
    default: break;
    }
    QString text = value.toString();
    // SQLite reads statement text only up to a NUL, so one left in would cut the literal short.
    text.remove(QChar(0));
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace tavrin
