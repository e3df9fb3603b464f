#include "EventTypeCatalogue.h"
#include "CDBConnection.h"
#include "CaseBlindNames.h"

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
             QStringLiteral("SELECT EventTypeID, EventType FROM EventTypes WHERE NOT %1 ORDER BY EventType COLLATE NAMES").arg(kSpecial)))
        types.append({long(r.value(0).toLongLong()), r.value(1).toString()});
    return types;
}

namespace {
// The first type among the ordinary ones (or the special ones) named `name` case-blind.
std::optional<long> findAmong(CDBConnection& cnn, bool special, const QString& name)
{
    const auto row = findNamed(cnn,
                               QStringLiteral("SELECT EventTypeID, EventType FROM EventTypes WHERE %1 %2 ORDER BY EventTypeID")
                                   .arg(special ? QString() : QStringLiteral("NOT"), kSpecial),
                               {}, name);
    if (!row) return std::nullopt;
    return long(row->value(0).toLongLong());
}
} // namespace

std::optional<long> EventTypeCatalogue::find(CDBConnection& cnn, const QString& typedText)
{
    return findAmong(cnn, false, typedText.trimmed());
}

long EventTypeCatalogue::findOrAdd(CDBConnection& cnn, const QString& typedText)
{
    const QString name = typedText.trimmed();
    if (!isTypeText(name)) throw EventTypeRefused(name);
    if (const auto id = find(cnn, name)) return *id;
    if (findAmong(cnn, true, name)) throw EventTypeRefused(name);
    // Typing beside the box's prompt instead of over it makes no new type.
    if (name.contains(promptText(), Qt::CaseInsensitive)) throw EventTypeRefused(name);
    // A new kind shows on the calendar as the shipped ordinary kinds do.
    return long(cnn.insert(QStringLiteral("INSERT INTO EventTypes (EventType, IncludeOnCalendar) VALUES (?, 1)"), {name}));
}

} // namespace tavrin
