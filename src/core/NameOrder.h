#pragma once
#include <QCollator>
#include <QList>
#include <QString>
#include <QAnyStringView>
#include <QStringView>
#include <algorithm>

class QSqlDatabase;

namespace tavrin {

// Names sort as the user's language sorts them ("Köhler, Krüger, Kußmaul" in German, "å" after
// "z" in Swedish), without regard to letter case, and numbers inside them by value ("Table 4"
// before "Table 10"): the collation of the current locale.
int compareNames(QStringView a, QStringView b);
inline bool nameBefore(const QString& a, const QString& b) { return compareNames(a, b) < 0; }

// The collator of compareNames as the locale stands now, looked up once for a whole sort rather
// than at every comparison.
const QCollator& nameCollator();

// Sorts `items` stably in the order of names by `nameOf(item)`; `tieBefore`, when given, orders
// items of the same name.
template <typename T, typename NameOf>
void sortByName(QList<T>& items, NameOf nameOf, bool (*tieBefore)(const T&, const T&) = nullptr)
{
    const QCollator& names = nameCollator();
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) {
        const int order = names.compare(nameOf(a), nameOf(b));
        return order != 0 ? order < 0 : tieBefore && tieBefore(a, b);
    });
}

// The same order in SQL: every connection knows the collation of this name, and every ORDER BY
// of a name uses it ("ORDER BY GLName COLLATE NAMES"), so a screen and its report agree.
inline constexpr char kNameCollation[] = "NAMES";

// The order of a mail-out's merge rows (LabelText, EnvelopeText, StationeryText): by look-up
// name, rows of one name in the order they were made (`rowKey`, the table's key). The Mail Merge
// grids, the labels, the envelopes and the merged copies all go by it, so each printed page goes
// into the envelope that comes with it.
inline QString mailOutOrder(QAnyStringView rowKey)
{
    return QStringLiteral(" ORDER BY Lookup COLLATE NAMES, ") + rowKey.toString();
}

// Teaches an open SQLite connection the collation; false when the driver is not SQLite's.
bool registerNameOrder(const QSqlDatabase& db);
// The collation follows the locale as it stands now; the connection calls this before each statement.
void followLocaleInSql();

} // namespace tavrin
