#include "EventTypeCatalogue.h"
#include "CDBConnection.h"

#include <QSqlRecord>

namespace tavrin {

namespace {
const QString kSpecial = QStringLiteral("(IsHolidayCard <> 0 OR IsGreetingCard <> 0 OR IsFamilyAndFriends <> 0)");
}

bool EventTypeCatalogue::isTypeText(const QString& text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t != promptText();
}

QList<EventTypeEntry> EventTypeCatalogue::ordinaryTypes(CDBConnection& cnn)
{
    QList<EventTypeEntry> types;
    for (const QSqlRecord& r : cnn.select(
             QStringLiteral("SELECT EventTypeID, EventType FROM EventTypes WHERE NOT %1 ORDER BY EventType").arg(kSpecial)))
        types.append({long(r.value(0).toLongLong()), r.value(1).toString()});
    return types;
}

std::optional<long> EventTypeCatalogue::find(CDBConnection& cnn, const QString& typedText)
{
    const QVariant id = cnn.scalar(
        QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE NOT %1 AND EventType = ? COLLATE NOCASE "
                       "ORDER BY EventTypeID").arg(kSpecial),
        {typedText.trimmed()});
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return long(id.toLongLong());
}

long EventTypeCatalogue::findOrAdd(CDBConnection& cnn, const QString& typedText)
{
    const QString name = typedText.trimmed();
    if (!isTypeText(name)) throw EventTypeRefused(name);
    if (const auto id = find(cnn, name)) return *id;
    const QVariant special = cnn.scalar(
        QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE %1 AND EventType = ? COLLATE NOCASE").arg(kSpecial), {name});
    if (special.isValid()) throw EventTypeRefused(name);
    // Typing beside the box's prompt instead of over it makes no new type.
    if (name.contains(promptText(), Qt::CaseInsensitive)) throw EventTypeRefused(name);
    // A new kind shows on the calendar as the shipped ordinary kinds do.
    return long(cnn.insert(QStringLiteral("INSERT INTO EventTypes (EventType, IncludeOnCalendar) VALUES (?, 1)"), {name}));
}

} // namespace tavrin
