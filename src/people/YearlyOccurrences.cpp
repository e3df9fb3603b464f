/*
 * Keeps a yearly date in two places: the date column of its owner's row and a separate row for the
 * next occurrence. The two setters differ only in the table and column names they pass to setDate,
 * which compares and writes. The date rules take today as an argument, so they need neither the
 * database nor the clock.
 */
#include "YearlyOccurrences.h"

#include "CDBConnection.h"
#include "Clock.h"

namespace tavrin {

// These names are pasted into the SQL text, since identifiers cannot be bound as parameters, so
// they must stay constants in the code.
struct YearlyOccurrences::Tables {
    const char* owner;        // table holding the date column
    const char* ownerKey;
    const char* ownerColumn;
    const char* rows;         // table of the yearly rows
    const char* rowKey;
    const char* rowDate;
};


QDate YearlyOccurrences::nextOccurrence(const QDate& date, const QDate& today)
{
    if (!date.isValid()) return {};
    const bool thisYear = date.month() > today.month() || (date.month() == today.month() && date.day() >= today.day());
    // With today 10 January 2025, 29 February becomes 1 February 2025 plus 28 days: 1 March.
    const int year = thisYear ? today.year() : today.year() + 1;
    // A day past the end of the month (29 February) carries into the next month.
    return QDate(year, date.month(), 1).addDays(date.day() - 1);
}

int YearlyOccurrences::ageInYears(const QDate& birth, const QDate& today)
{
    if (!birth.isValid()) return -1;
    int years = today.year() - birth.year();
    // Born 15 June 2000, on 14 June 2024: 24 less one gives 23.
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day())) --years;
    return years;
}

bool YearlyOccurrences::setBirthday(long guestId, const QDate& birthday)
{
    static const Tables t{"GuestNames", "GuestID", "Birthday", "Birthdays", "GuestID", "Birthday"};
    return setDate(t, guestId, birthday);
}

bool YearlyOccurrences::setAnniversary(long groupId, const QDate& anniversary)
{
    static const Tables t{"GroupIDs", "GroupID", "Anniversary", "Anniversaries", "GroupID", "Anniversary"};
    return setDate(t, groupId, anniversary);
}

bool YearlyOccurrences::setDate(const Tables& t, long id, const QDate& date)
{
    const QVariant key = qlonglong(id);
    const QVariant stored = cnn_.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QLatin1String(t.ownerColumn), QLatin1String(t.owner),
                                                              QLatin1String(t.ownerKey)),
        {key});
    const QDate old = QDate::fromString(stored.toString(), Qt::ISODate);
    if (old == date || (!old.isValid() && !date.isValid())) return false;

    // Read once, so the delete and the new row use the same day even if midnight passes between
    // them.
    const QDate today = Clock::today();
    Transaction tx(cnn_);
    // ISO dates sort as text in calendar order, so the comparison works on strings.
    cnn_.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 >= ?")
                     .arg(QLatin1String(t.rows), QLatin1String(t.rowKey), QLatin1String(t.rowDate)),
                 {key, today.toString(Qt::ISODate)});
    if (date.isValid()) {
        cnn_.execute(QStringLiteral("INSERT OR IGNORE INTO %1 (%2, %3) VALUES (?, ?)")
                         .arg(QLatin1String(t.rows), QLatin1String(t.rowKey), QLatin1String(t.rowDate)),
                     {key, nextOccurrence(date, today).toString(Qt::ISODate)});
    }
    cnn_.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                     .arg(QLatin1String(t.owner), QLatin1String(t.ownerColumn), QLatin1String(t.ownerKey)),
                 {date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(), key});
    tx.commit();
    return true;
}

} // namespace tavrin
