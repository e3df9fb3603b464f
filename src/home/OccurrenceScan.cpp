/*
 * Adds the next yearly occurrence of each stored birthday or anniversary to its table of dated
 * rows. The two public add methods differ only in the table and column names they pass to
 * addOccurrences. That method lets SQLite insert the plain dates in one statement, then takes the
 * remaining ones singly through occurrenceOn. Both ways must follow the same rule, under which a
 * date that falls today belongs to this year.
 */
#include "OccurrenceScan.h"

#include "CDBConnection.h"

#include <QSqlRecord>

namespace tavrin {

// These names go into the SQL text unquoted, so they must be plain identifiers from the code.
struct OccurrenceScan::Tables {
    QString owner, ownerKey, ownerDate, rows, rowDate;
};

QDate OccurrenceScan::occurrenceOn(const QDate& date, const QDate& today)
{
    if (!date.isValid()) return {};
    // Compares month and day only. On 10 June 2025, a date of 10 June gives 2025 and one of 9 June
    // gives 2026.
    const bool thisYear = date.month() > today.month() || (date.month() == today.month() && date.day() >= today.day());
    const int year = thisYear ? today.year() : today.year() + 1;
    if (date.month() == 2 && date.day() == 29 && !QDate::isLeapYear(year)) return QDate(year, 2, 28);
    return QDate(year, date.month(), date.day());
}

int OccurrenceScan::addBirthdayOccurrences(const QDate& today)
{
    static const Tables t{"GuestNames", "GuestID", "Birthday", "Birthdays", "Birthday"};
    return addOccurrences(t, today);
}

int OccurrenceScan::addAnniversaryOccurrences(const QDate& today)
{
    static const Tables t{"GroupIDs", "GroupID", "Anniversary", "Anniversaries", "Anniversary"};
    return addOccurrences(t, today);
}

int OccurrenceScan::addOccurrences(const Tables& t, const QDate& today)
{
    // A plain date (not 29 February) has its next occurrence on this year's or next year's
    // day: SQLite writes all of those at once, and the others are judged one by one below.
    const QString plainDate = QStringLiteral("o.%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' "
                                             "AND ifnull(date(o.%1), '') = o.%1 AND substr(o.%1, 1, 4) <> '0000' "
                                             "AND substr(o.%1, 6, 5) <> '02-29'")
                                  .arg(t.ownerDate);
    // Padded to four digits, because the SQL joins it to the rest of the date as text.
    const QString year = QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0'));
    const QString nextYear = QStringLiteral("%1").arg(today.year() + 1, 4, 10, QLatin1Char('0'));
    Transaction tx(cnn_);
    // For 1980-06-15 with today 2025-06-10, "06-15" is not less than "06-10", so "2025" is joined
    // to "-06-15". The values are bound in the order month and day, this year, next year.
    int added = cnn_.execute(
        QStringLiteral("INSERT OR IGNORE INTO %1 (%2, %3) SELECT o.%2, "
                       "(CASE WHEN substr(o.%4, 6, 5) >= ? THEN ? ELSE ? END) || substr(o.%4, 5, 6) "
                       "FROM %5 AS o WHERE %6")
            .arg(t.rows, t.ownerKey, t.rowDate, t.ownerDate, t.owner, plainDate),
        {today.toString(QStringLiteral("MM-dd")), year, nextYear});
    // Takes what the first pass left, such as 29 February. The ifnull in plainDate matters here: a
    // NULL from date() would make both the condition and its negation NULL, and the row would miss
    // both passes.
    const auto owners = cnn_.select(QStringLiteral("SELECT o.%1, o.%2 FROM %3 AS o WHERE o.%2 IS NOT NULL AND o.%2 <> '' "
                                                   "AND NOT (%4)")
                                        .arg(t.ownerKey, t.ownerDate, t.owner, plainDate));
    // The address book dates a 29 February in a common year on 1 March: a row there is that
    // year's occurrence already, so none is added beside it.
    const QString insert = QStringLiteral("INSERT OR IGNORE INTO %1 (%2, %3) SELECT ?, ? WHERE NOT EXISTS "
                                          "(SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ?)")
                               .arg(t.rows, t.ownerKey, t.rowDate);
    for (const QSqlRecord& r : owners) {
        const QDate date = QDate::fromString(r.value(1).toString(), Qt::ISODate);
        const QDate next = occurrenceOn(date, today);
        if (!next.isValid()) continue;
        const QVariant id = r.value(0);
        // For 29 February in a common year, the row to look for is 1 March while the row to add is
        // 28 February. Otherwise both are the same date.
        const QDate sameYearFirstOfMarch = date.month() == 2 && date.day() == 29 && next.day() == 28
                                               ? QDate(next.year(), 3, 1)
                                               : next;
        // The first pair of values is the row to insert, the second the row whose presence
        // prevents it.
        added += cnn_.execute(insert, {id, next.toString(Qt::ISODate), id, sameYearFirstOfMarch.toString(Qt::ISODate)});
    }
    tx.commit();
    return added;
}

} // namespace tavrin
