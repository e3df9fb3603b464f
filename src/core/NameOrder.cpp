#include "NameOrder.h"

#include <QCollator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

namespace tavrin {

namespace {

// One collator a thread (a collator is not shared between threads), made again when the
// locale changes.
const QCollator& collator()
{
    thread_local QLocale madeFor = QLocale();
    thread_local QCollator current = [] {
        QCollator c{QLocale()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const QLocale now;
    if (!(now == madeFor)) {
        madeFor = now;
        current = QCollator(now);
        current.setCaseSensitivity(Qt::CaseInsensitive);
    }
    return current;
}

int compareUtf16(void*, int bytesA, const void* a, int bytesB, const void* b)
{
    return compareNames(QStringView(static_cast<const QChar*>(a), bytesA / 2),
                        QStringView(static_cast<const QChar*>(b), bytesB / 2));
}

} // namespace

int compareNames(QStringView a, QStringView b)
{
    const int order = collator().compare(a, b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool registerNameOrder(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return false;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.data());
    if (!connection) return false;
    return sqlite3_create_collation(connection, kNameCollation, SQLITE_UTF16, nullptr, compareUtf16) == SQLITE_OK;
}

} // namespace tavrin
