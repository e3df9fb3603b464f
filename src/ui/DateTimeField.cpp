/*
 * Reads and shows a date with a time of day, stored as "yyyy-MM-dd HH:mm:ss". Parsing is left to
 * DateField and TimeField once the text is split, with the context's formats or else the locale's
 * short ones. displayText() is static, so grid cells show the same text as the field.
 */
#include "DateTimeField.h"
#include "AppContext.h"
#include "DateField.h"
#include "TimeField.h"

#include <QLocale>

namespace tavrin {

namespace {
const QString kStored = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString dateFormat()
{
    const QString f = AppContext::current().DateFormat();
    return f.isEmpty() ? QLocale().dateFormat(QLocale::ShortFormat) : f;
}

QString timeFormat()
{
    const QString f = AppContext::current().GridTimeFormat();
    return f.isEmpty() ? QLocale().timeFormat(QLocale::ShortFormat) : f;
}
} // namespace

DateTimeField::DateTimeField(QWidget* parent) : FieldEdit(parent) {}

QDateTime DateTimeField::parseDateTime(const QString& text)
{
    // Runs of blanks become one, so each blank is a possible split.
    const QString t = text.simplified();
    const QDate alone = DateField::parseDate(t, dateFormat());
    // A date without a time means midnight.
    if (alone.isValid()) return QDateTime(alone, QTime(0, 0));
    // The date format may hold blanks itself: try every blank as the split.
    for (int at = t.indexOf(QLatin1Char(' ')); at > 0; at = t.indexOf(QLatin1Char(' '), at + 1)) {
        const QDate d = DateField::parseDate(t.left(at), dateFormat());
        const QTime time = d.isValid() ? TimeField::parseTime(t.mid(at + 1), timeFormat()) : QTime();
        // "3 Apr 2024 10:30" under "d MMM yyyy" fails at "3" and "3 Apr", then splits after 2024.
        // Both halves must read for a split to count.
        if (time.isValid()) return QDateTime(d, time);
    }
    return {};
}

QString DateTimeField::displayText(const QVariant& stored)
{
    QDateTime dt = stored.typeId() == QMetaType::QDateTime ? stored.toDateTime() : QDateTime::fromString(stored.toString(), kStored);
    if (!dt.isValid()) dt = QDateTime::fromString(stored.toString(), Qt::ISODate);
    // Text in neither form is shown as stored.
    if (!dt.isValid()) return stored.toString();
    const QLocale locale;
    return locale.toString(dt.date(), dateFormat()) + QLatin1Char(' ') + locale.toString(dt.time(), timeFormat());
}

std::optional<QVariant> DateTimeField::parse(const QString& text) const
{
    const QDateTime dt = parseDateTime(text);
    if (!dt.isValid()) return std::nullopt;
    return QVariant(dt.toString(kStored));
}

QString DateTimeField::display(const QVariant& stored) const { return displayText(stored); }

} // namespace tavrin
