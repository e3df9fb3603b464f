#include "MergeRows.h"

#include "CDBConnection.h"
#include "LabelConfiguration.h"

#include <QSqlQuery>
#include <QStringList>

namespace tavrin {

namespace {

// Rows written by one statement: far fewer statements to run, well within SQLite's limit of
// bound values.
constexpr int kRowsPerInsert = 100;

// Null and the empty text are stored differently, so they do not match.
bool same(const QVariant& stored, const QString& written)
{
    const QString text = stored.toString();
    return text == written && text.isNull() == written.isNull();
}

} // namespace

MergeTable mergeTableOf(long paperType)
{
    switch (paperType) {
    case ptEnvelope: return {QStringLiteral("EnvelopeText"), QStringLiteral("EnvelopeID"), QStringLiteral("EnvelopeTextID")};
    case ptLabel: return {QStringLiteral("LabelText"), QStringLiteral("LabelSetupID"), QStringLiteral("LabelTextID")};
    case ptStationery:
        return {QStringLiteral("StationeryText"), QStringLiteral("StationeryID"), QStringLiteral("StationeryTextID")};
    default: break;
    }
    throw DbError(DbError::Kind::Other, 5, QStringLiteral("Invalid procedure call or argument"));
}

MergeRowStore::MergeRowStore(CDBConnection& cnn, MergeTable table, long setupId)
    : cnn_(cnn), t_(std::move(table)), setupId_(setupId)
{
    // Written rows are not marked for printing, and the rows kept in their place lose their marks.
    cnn_.execute(QStringLiteral("UPDATE %1 SET Print = 0 WHERE %2 = ? AND Freeze = 0 AND Print <> 0").arg(t_.table, t_.setupKey),
                 {qlonglong(setupId_)});
}

void MergeRowStore::replaceUnfrozen(const QList<MergeRow>& rows)
{
    long firstStale = 0;
    const int kept = matchingStoredRows(rows, &firstStale);
    if (firstStale != 0)
        cnn_.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND Freeze = 0 AND %3 >= ?").arg(t_.table, t_.setupKey, t_.rowKey),
                     {qlonglong(setupId_), qlonglong(firstStale)});
    insert(rows, kept);
}

// How many of `rows`, from the first, are stored as they are, in the order of their keys, and
// the key of the first stored row not frozen that does not match (0 when every one does).
int MergeRowStore::matchingStoredRows(const QList<MergeRow>& rows, long* firstStale)
{
    *firstStale = 0;
    const QVariantList setup{qlonglong(setupId_)};
    // Fresh rows would follow every frozen one; a row kept must too, or the list's order of
    // rows with the same look-up name could change.
    const bool frozenAfter =
        cnn_.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 f WHERE f.%2 = ? AND f.Freeze <> 0 AND f.%3 > "
                                   "(SELECT min(u.%3) FROM %1 u WHERE u.%2 = ? AND u.Freeze = 0))")
                        .arg(t_.table, t_.setupKey, t_.rowKey),
                    {qlonglong(setupId_), qlonglong(setupId_)})
            .toLongLong() != 0;
    QSqlQuery q = cnn_.query(QStringLiteral("SELECT %1, PartyGroupID, GuestID, Lookup, Label FROM %2 "
                                            "WHERE %3 = ? AND Freeze = 0 ORDER BY %1")
                                 .arg(t_.rowKey, t_.table, t_.setupKey),
                             setup);
    int kept = 0;
    while (q.next()) {
        if (!frozenAfter && kept < rows.size()) {
            const MergeRow& row = rows[kept];
            if (q.value(1).toLongLong() == row.partyGroupId && same(q.value(2), row.guestIds) &&
                same(q.value(3), row.lookUp) && same(q.value(4), row.label)) {
                ++kept;
                continue;
            }
        }
        *firstStale = long(q.value(0).toLongLong());
        break;
    }
    q.finish();
    return kept;
}

void MergeRowStore::insert(const QList<MergeRow>& rows, int from)
{
    const QString head =
        QStringLiteral("INSERT INTO %1 (%2, PartyGroupID, GuestID, Lookup, Label) VALUES ").arg(t_.table, t_.setupKey);
    const QString oneRow = QStringLiteral("(?, ?, ?, ?, ?)");
    QString fullStatement;
    for (int first = from; first < rows.size(); first += kRowsPerInsert) {
        const int count = std::min<int>(kRowsPerInsert, rows.size() - first);
        if (count == kRowsPerInsert && fullStatement.isEmpty())
            fullStatement = head + QStringList(kRowsPerInsert, oneRow).join(QStringLiteral(", "));
        QVariantList values;
        values.reserve(5 * count);
        for (int i = first; i < first + count; ++i)
            values << qlonglong(setupId_) << qlonglong(rows[i].partyGroupId) << rows[i].guestIds << rows[i].lookUp
                   << rows[i].label;
        cnn_.execute(count == kRowsPerInsert ? fullStatement : head + QStringList(count, oneRow).join(QStringLiteral(", ")),
                     values);
    }
}

} // namespace tavrin
