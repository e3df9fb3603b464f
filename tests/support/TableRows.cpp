/*
 * Turns database rows into lines of text and reports how they differ between two looks. Watching a
 * table stores its scope together with a first reading, and each later call for changes reads
 * again, compares the lines as a multiset and makes the new reading the baseline. Asking for the
 * current rows leaves that baseline alone. Comparison works on the text, so two values that print
 * alike count as equal.
 */
#include "TableRows.h"

#include "CDBConnection.h"

#include <QMultiHash>
#include <QSqlRecord>

#include <algorithm>

namespace tavrin::test {

namespace {

QString valueText(const QVariant& value)
{
    if (value.isNull()) return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QByteArray) return QStringLiteral("<%1 bytes>").arg(value.toByteArray().size());
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 reads 0.3.
    if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
    QString text = value.toString();
    // The pair goes first; otherwise one Windows line break would come out as two escapes.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
}

// The row's first value as a number where it is one, for the order of the changes.
bool keyLess(const QString& a, const QString& b)
{
    const QString ka = a.section(QStringLiteral(" | "), 0, 0), kb = b.section(QStringLiteral(" | "), 0, 0);
    bool na = false, nb = false;
    const qlonglong ia = ka.toLongLong(&na), ib = kb.toLongLong(&nb);
    // Compared as numbers, 9 comes before 10; as text it would come after.
    if (na && nb) return ia < ib;
    return ka < kb;
}

} // namespace

QString TableRows::rowText(const QVariantList& values)
{
    QStringList texts;
    for (const QVariant& v : values) texts << valueText(v);
    return texts.join(QStringLiteral(" | "));
}

void TableRows::watch(const QString& table, const QString& where, const QVariantList& values, const QStringList& columns)
{
    Scope scope{table, columns, where, values, {}};
    // The columns must be known before the first `read`, which builds both its select list and its
    // order from them.
    if (scope.columns.isEmpty())
        for (const QSqlRecord& c : db_.select(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table}))
            scope.columns << c.value(0).toString();
    scope.last = read(scope);
    scopes_.append(scope);
}

QString TableRows::heading(const Scope& scope)
{
    return scope.table + QStringLiteral(" (") + scope.columns.join(QStringLiteral(" | ")) + QLatin1Char(')');
}

QStringList TableRows::read(const Scope& scope) const
{
    QStringList quoted;
    for (const QString& c : scope.columns) quoted << QLatin1Char('"') + c + QLatin1Char('"');
    QStringList order;
    // Sorting by the position of each selected column gives equal contents the same order on every
    // read, which `changes` relies on when it compares whole lists.
    for (int i = 1; i <= scope.columns.size(); ++i) order << QString::number(i);
    // One `arg` call with all the texts replaces them in a single pass, so a %1 within the
    // condition, as in a LIKE pattern, stays as it is.
    const QString sql = QStringLiteral("SELECT %1 FROM \"%2\"%3 ORDER BY %4")
                            .arg(quoted.join(QStringLiteral(", ")), scope.table,
                                 scope.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + scope.where, order.join(QStringLiteral(", ")));
    QStringList lines;
    for (const QSqlRecord& r : db_.select(sql, scope.values)) {
        QVariantList values;
        for (int i = 0; i < r.count(); ++i) values << r.value(i);
        lines << rowText(values);
    }
    return lines;
}

QStringList TableRows::rows() const
{
    QStringList lines;
    for (const Scope& scope : scopes_) {
        lines << heading(scope);
        for (const QString& row : read(scope)) lines << QStringLiteral("  ") + row;
    }
    return lines;
}

QStringList TableRows::changes()
{
    QStringList lines;
    for (Scope& scope : scopes_) {
        const QStringList now = read(scope);
        if (now == scope.last) continue;
        // Rows gone and rows come, each as often as it differs in number (two rows may read alike).
        QMultiHash<QString, int> before;
        // Only the keys matter; the 0 is a filler. With a, a, b before and a, b, b now, the first
        // loop pairs off one a and one b and reports "+ b"; the a left over becomes "- a".
        for (const QString& row : scope.last) before.insert(row, 0);
        QList<QPair<QString, QString>> changed;   // sign, row
        for (const QString& row : now) {
            if (auto it = before.find(row); it != before.end()) before.erase(it);
            else changed.append({QStringLiteral("+ "), row});
        }
        // Walks the old list, not the hash, because a hash has no dependable order.
        for (const QString& row : scope.last)
            if (auto it = before.find(row); it != before.end()) {
                before.erase(it);
                changed.append({QStringLiteral("- "), row});
            }
        // In the rows' order; a row gone before the row that took its place.
        std::stable_sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) {
            if (keyLess(a.second, b.second)) return true;
            if (keyLess(b.second, a.second)) return false;
            // For one key the old row comes first: "- 7 | old", then "+ 7 | new".
            return a.first == QLatin1String("- ") && b.first == QLatin1String("+ ");
        });
        lines << heading(scope);
        for (const auto& [sign, row] : changed) lines << QStringLiteral("  ") + sign + row;
        scope.last = now;
    }
    return lines;
}

} // namespace tavrin::test
