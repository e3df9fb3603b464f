#pragma once
#include <QString>
#include <QStringView>

class QSqlDatabase;

namespace tavrin {

// Names sort as the user's language sorts them ("Köhler, Krüger, Kußmaul" in German, "å" after
// "z" in Swedish), without regard to letter case: the collation of the current locale.
int compareNames(QStringView a, QStringView b);
inline bool nameBefore(const QString& a, const QString& b) { return compareNames(a, b) < 0; }

// The same order in SQL: every connection knows the collation of this name, and every ORDER BY
// of a name uses it ("ORDER BY GLName COLLATE NAMES"), so a screen and its report agree.
inline constexpr char kNameCollation[] = "NAMES";

// Teaches an open SQLite connection the collation; false when the driver is not SQLite's.
bool registerNameOrder(const QSqlDatabase& db);

} // namespace tavrin
