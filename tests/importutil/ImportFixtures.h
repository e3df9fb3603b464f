#pragma once
#include "SourceDatabase.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QHash>
#include <QSqlRecord>
#include <functional>

namespace tavrin::test {

inline QString oldDatabase(const QString& name)
{
    return QStringLiteral(TAVRIN_FIXTURES_DIR "/old-databases/") + name;
}

// A copy of a fixture in `folder`, damaged by `damage`; empty when the fixture cannot be read.
inline QString damagedCopy(const QString& fixture, const QString& folder, const std::function<void(QByteArray&)>& damage)
{
    QFile in(oldDatabase(fixture));
    if (!in.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = in.readAll();
    if (damage) damage(bytes);
    const QString path = folder + QStringLiteral("/damaged-") + fixture;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) return {};
    return path;
}

// The fixtures' pages are 4 KB.
inline void zeroPage(QByteArray& bytes, int page) { bytes.replace(page * 4096, 4096, QByteArray(4096, '\0')); }

// A damage that sets one byte.
inline std::function<void(QByteArray&)> byteAt(qsizetype offset, unsigned char value)
{
    return [offset, value](QByteArray& bytes) { bytes[offset] = char(value); };
}

// A source held in memory, for the rules that real files cannot show (a Null GuestOf, a
// value the target refuses, a missing table).
class TableSource final : public SourceDatabase {
public:
    QHash<QString, SourceTable> tables;   // by name, every column

    SourceTable read(const QString& table, const SourceColumns& columns) override
    {
        for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
            if (it.key().compare(table, Qt::CaseInsensitive) != 0) continue;
            SourceTable out;
            out.columns = namesOf(columns);
            QList<int> from;
            for (const QString& c : out.columns) {
                int index = -1;
                for (int i = 0; i < it->columns.size(); ++i)
                    if (it->columns[i].compare(c, Qt::CaseInsensitive) == 0) index = i;
                if (index < 0) throw ImportFailure(ImportFailure::MissingColumn, c);
                from << index;
            }
            for (const QVariantList& row : it->rows) {
                QVariantList projected;
                for (int index : from) projected << row[index];
                out.rows << projected;
            }
            return out;
        }
        throw ImportFailure(ImportFailure::MissingTable, table);
    }
};

// Every row of the two tables the import writes, as text: for "nothing changed" checks.
inline QString householdsDump(CDBConnection& db)
{
    QString out;
    for (const QString& sql : {QStringLiteral("SELECT * FROM GroupIDs ORDER BY GroupID"),
                               QStringLiteral("SELECT * FROM GuestNames ORDER BY GuestID")})
        for (const QSqlRecord& r : db.select(sql)) {
            for (int i = 0; i < r.count(); ++i)
                out += (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString()) + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    return out;
}

} // namespace tavrin::test
