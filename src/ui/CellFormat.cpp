#include "CellFormat.h"
#include "AppContext.h"
#include "Currency.h"
#include "DateTimeField.h"
#include "TextFile.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QTime>

namespace tavrin {

namespace {
// The program's own form, else the locale's, asked only when needed: a grid asks for every cell.
QString orLocale(const QString& pattern, const QLocale& locale, QString (QLocale::*form)(QLocale::FormatType) const)
{
    return pattern.isEmpty() ? (locale.*form)(QLocale::ShortFormat) : pattern;
}

// A day in the locale's form of `pattern`. A list shows the same days over and over, and each
// takes long to write out: each is written once while the form and the locale stay.
QString dayText(const QDate& day, const QLocale& locale, const QString& pattern)
{
    struct Written {
        QLocale locale;
        QString pattern;
        QHash<qint64, QString> days;   // by Julian day
    };
    thread_local Written written;
    if (written.locale != locale || written.pattern != pattern || written.days.size() > 4096) {
        written.locale = locale;
        written.pattern = pattern;
        written.days.clear();
    }
    const qint64 key = day.toJulianDay();
    if (const auto found = written.days.constFind(key); found != written.days.cend()) return *found;
    const QString text = locale.toString(day, pattern);
    written.days.insert(key, text);
    return text;
}
}

QString formatCell(ValueKind kind, const QVariant& stored)
{
    if (stored.isNull()) return {};
    const QLocale locale;
    switch (kind) {
    case ValueKind::Date: {
        const QDate d = QDate::fromString(stored.toString().left(10), Qt::ISODate);
        if (!d.isValid()) return stored.toString();
        return dayText(d, locale, orLocale(AppContext::current().DateFormat(), locale, &QLocale::dateFormat));
    }
    case ValueKind::Time: {
        const QString s = stored.toString();
        const QTime t = QTime::fromString(s.size() > 8 ? s.right(8) : s, QStringLiteral("HH:mm:ss"));
        if (!t.isValid()) return s;
        return locale.toString(t, orLocale(AppContext::current().GridTimeFormat(), locale, &QLocale::timeFormat));
    }
    case ValueKind::DateTime:
        return DateTimeField::displayText(stored);
    case ValueKind::Money:
        if (stored.typeId() == QMetaType::QString && stored.toString().isEmpty()) return {};
        return Currency::fromVariant(stored).toString(locale);
    case ValueKind::Price:
        if (stored.typeId() == QMetaType::QString && stored.toString().isEmpty()) return {};
        return Currency::fromVariant(stored).toPriceString(locale);
    case ValueKind::Number:
        return locale.toString(stored.toDouble(), 'f', QLocale::FloatingPointShortest);
    case ValueKind::Int:
        return QString::number(stored.toLongLong());
    case ValueKind::Bool:
        return {};
    case ValueKind::Text:
        // A bare CR or a line separator from another program breaks the line as LF does.
        return lineBreaksReplaced(stored.toString(), QStringLiteral("\n"));
    case ValueKind::Choice:
    case ValueKind::Ellipsis:
        break;
    }
    return stored.toString();
}

} // namespace tavrin
