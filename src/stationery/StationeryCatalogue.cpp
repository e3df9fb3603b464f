/*
 * Answers the stationery screen's lists from the database, holding no state of its own. A category
 * text becomes a StationeryCategory, entries() lists what belongs to it, and the id of a chosen
 * entry goes to items(). That id is read by category, as a stationery type for letters and
 * greeting cards and as a party otherwise, so the same category must be passed to both calls.
 */
#include "StationeryCatalogue.h"

#include "AppContext.h"
#include "CDBConnection.h"
#include "CellFormat.h"
#include "NameOrder.h"

#include <QSqlRecord>

namespace tavrin {

QStringList StationeryCatalogue::categoryTexts()
{
    return {QStringLiteral("Forms and Letters"), QStringLiteral("Greeting Cards"), QStringLiteral("Holiday Cards"),
            QStringLiteral("Parties")};
}

// The comparison is exact and minds case, so "holiday cards" in small letters gives Parties.
StationeryCategory StationeryCatalogue::categoryOf(const QString& text)
{
    if (text == QLatin1String("Forms and Letters"))
        return StationeryCategory::FormsAndLetters;
    if (text == QLatin1String("Holiday Cards"))
        return StationeryCategory::HolidayCards;
    if (text == QLatin1String("Greeting Cards"))
        return StationeryCategory::GreetingCards;
    return StationeryCategory::Parties;
}

// For the two party-based categories the text itself is the caption, such as "Holiday Cards:".
QString StationeryCatalogue::entryCaption(StationeryCategory category, const QString& categoryText)
{
    switch (category) {
    case StationeryCategory::FormsAndLetters: return QString();
    case StationeryCategory::GreetingCards: return QStringLiteral("Type of Card:");
    default: return categoryText + QLatin1Char(':');
    }
}

QList<StationeryCatalogue::Entry> StationeryCatalogue::entries(CDBConnection& cnn, StationeryCategory category)
{
    AppContext& context = AppContext::current();
    QList<Entry> result;
    if (category == StationeryCategory::FormsAndLetters || category == StationeryCategory::GreetingCards) {
        // Both type lists come from StationeryTypes and differ in the event type asked for.
        const long eventType = category == StationeryCategory::FormsAndLetters ? context.FamilyAndFriendsEventTypeID()
                                                                               : context.GreetingCardEventTypeID();
        for (const QSqlRecord& r : cnn.select(QStringLiteral("SELECT StationeryTypeID, Description FROM StationeryTypes "
                                                             "WHERE EventTypeID = ? ORDER BY Description COLLATE NAMES"),
                                              {qlonglong(eventType)}))
            result.append({r.value(0).toInt(), r.value(1).toString()});
        return result;
    }
    // Holiday cards take the parties of one event type; Parties takes what is left after three
    // event types are excluded. In SQL a NULL EventTypeID satisfies neither = nor <>, so such a
    // party is in neither list.
    const long holiday = context.HolidayCardEventTypeID();
    const QString where = category == StationeryCategory::HolidayCards
                              ? QStringLiteral("EventTypeID = ?")
                              : QStringLiteral("EventTypeID <> ? AND EventTypeID <> ? AND EventTypeID <> ?");
    // The number of values must match the placeholders: one for holiday cards, three for parties.
    // The order of the three does not matter, as all of them are excluded alike.
    QVariantList values{qlonglong(holiday)};
    if (category == StationeryCategory::Parties)
        values << qlonglong(context.FamilyAndFriendsEventTypeID()) << qlonglong(context.GreetingCardEventTypeID());
    for (const QSqlRecord& r : cnn.select(QStringLiteral("SELECT PartyID, PartyName, Date FROM Parties WHERE ") + where +
                                              QStringLiteral(" ORDER BY PartyName COLLATE NAMES, Date"),
                                          values)) {
        // A party with a NULL or empty date is listed by name alone, without brackets.
        const QVariant date = r.value(2);
        QString text = r.value(1).toString();
        if (!date.isNull() && !date.toString().isEmpty())
            text += QStringLiteral(" (") + formatCell(ValueKind::Date, date) + QLatin1Char(')');
        result.append({r.value(0).toInt(), text});
    }
    return result;
}

QList<StationeryCatalogue::Item> StationeryCatalogue::items(CDBConnection& cnn, StationeryCategory category,
                                                            long selectionId)
{
    const bool byType = category == StationeryCategory::FormsAndLetters || category == StationeryCategory::GreetingCards;
    QList<Item> result;
    for (const QSqlRecord& r :
         cnn.select(QStringLiteral("SELECT StationeryID, DocumentName FROM StationerySetup WHERE ") +
                        (byType ? QStringLiteral("StationeryTypeID = ?") : QStringLiteral("PartyID = ?")),
                    {qlonglong(selectionId)}))
        result.append({r.value(0).toInt(), r.value(1).toString()});
    // Sorted here and not in the query, so the order is that of sortByName.
    sortByName(result, [](const Item& i) { return i.name; });
    return result;
}

// Falls back to 0 when no entry has the party's id, and also for an empty list, so 0 does not
// prove that an entry exists. Should an id occur twice, the last position wins.
int StationeryCatalogue::startEntry(const QList<Entry>& entries, StationeryCategory category, long currentPartyId)
{
    if (category == StationeryCategory::FormsAndLetters || category == StationeryCategory::GreetingCards)
        return 0;
    int position = 0;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].id == currentPartyId)
            position = i;
    return position;
}

// With "Birthday" before "Bridal", "br" finds position 1. An empty `name` counts as the start of
// any non-empty one.
int StationeryCatalogue::itemStartingWith(const QList<Item>& items, const QString& name)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].name.startsWith(name, Qt::CaseInsensitive))
            return i;
    return -1;
}

long StationeryCatalogue::templateCount(CDBConnection& cnn, long stationeryTypeId)
{
    return cnn.scalar(QStringLiteral("SELECT Count(1) FROM StationeryTemplates WHERE StationeryTypeID = ?"),
                      {qlonglong(stationeryTypeId)})
        .toLongLong();
}

void StationeryCatalogue::deleteItem(CDBConnection& cnn, long stationeryId)
{
    // The item's merge rows go with it through the cascade.
    cnn.execute(QStringLiteral("DELETE FROM StationerySetup WHERE StationeryID = ?"), {qlonglong(stationeryId)});
}

} // namespace tavrin
