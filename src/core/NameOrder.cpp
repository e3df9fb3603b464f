#include "NameOrder.h"

#include <QCollator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

namespace tavrin {

namespace {

// The collator of `locale`. The C locale names no language, and its collator would compare code
// points ("Überlingen" after "Zwickau") and digits one by one ("Table 10" before "Table 4"):
// there names take the order common to the languages.
QCollator collatorFor(const QLocale& locale)
{
    QCollator c(locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(true);
    return c;
}

struct Order {
    QLocale madeFor;
    QCollator collator;
};

// One collator a thread (a collator is not shared between threads).
Order& order()
{
    thread_local Order current{QLocale(), collatorFor(QLocale())};
    return current;
}

int sign(int order) { return order < 0 ? -1 : order > 0 ? 1 : 0; }

// SQLite's comparisons take the collator as the locale stood at the statement's start: a look-up
// of the locale at each of a sort's many comparisons would cost more than the comparison.
int compareUtf16(void*, int bytesA, const void* a, int bytesB, const void* b)
{
    return sign(order().collator.compare(QStringView(static_cast<const QChar*>(a), bytesA / 2),
                                         QStringView(static_cast<const QChar*>(b), bytesB / 2)));
}

} // namespace

const QCollator& nameCollator()
{
    Order& current = order();
    const QLocale now;
    if (!(now == current.madeFor)) {
        current.madeFor = now;
        current.collator = collatorFor(now);
    }
    return current.collator;
}

int compareNames(QStringView a, QStringView b) { return sign(nameCollator().compare(a, b)); }

void followLocaleInSql() { nameCollator(); }

bool registerNameOrder(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return false;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.data());
    if (!connection) return false;
    return sqlite3_create_collation(connection, kNameCollation, SQLITE_UTF16, nullptr, compareUtf16) == SQLITE_OK;
}

} // namespace tavrin
