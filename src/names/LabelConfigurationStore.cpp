/*
 * Reads and updates a name configuration in whichever table holds it. addressOf() turns the kind
 * of paper into a table, a flags column and a key condition, and read() and write() both build
 * their statement from that, so they reach the same row. An unknown kind or an absent row ends in
 * a DbError.
 */
#include "LabelConfigurationStore.h"

#include "CDBConnection.h"

namespace tavrin {

namespace {

struct RowAddress {
    QString table;
    QString flagsColumn;
    QString where;   // empty for the one DBInfo row
};

RowAddress addressOf(const LabelConfigurationRow& row)
{
    switch (row.paperType) {
    case ptEnvelope: return {QStringLiteral("EnvelopeSetup"), QStringLiteral("LabelConfiguration"), QStringLiteral("EnvelopeID = ?")};
    case ptLabel: return {QStringLiteral("LabelSetup"), QStringLiteral("LabelConfiguration"), QStringLiteral("LabelSetupID = ?")};
    case ptStationery:
        return {QStringLiteral("StationerySetup"), QStringLiteral("LabelConfiguration"), QStringLiteral("StationeryID = ?")};
    // Formal and casual bits have a column each but share Separator and ShowChildNamesAs, so
    // writing one form replaces those texts for both.
    case ptPartyNames:
        return {QStringLiteral("Parties"),
                row.formalCasual == 1 ? QStringLiteral("LabelConfiguration1") : QStringLiteral("LabelConfiguration2"),
                QStringLiteral("PartyID = ?")};
    case ptGroupLabel: return {QStringLiteral("DBInfo"), QStringLiteral("LabelConfig"), QString()};
    }
    // Reached when a plain number cast to PaperType is none of the five cases.
    throw DbError(DbError::Kind::Other, 5, QStringLiteral("Invalid procedure call or argument"));
}

QString whereClause(const RowAddress& a) { return a.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + a.where; }

QVariantList keyValues(const RowAddress& a, const LabelConfigurationRow& row)
{
    // Has to match the "?" in where: no value for DBInfo, otherwise one.
    return a.where.isEmpty() ? QVariantList{} : QVariantList{qlonglong(row.paperId)};
}

} // namespace

LabelConfiguration LabelConfigurationStore::read(CDBConnection& cnn, const LabelConfigurationRow& row)
{
    const RowAddress a = addressOf(row);
    const auto rec = cnn.selectOne(QStringLiteral("SELECT %1, Separator, ShowChildNamesAs FROM %2%3")
                                       .arg(a.flagsColumn, a.table, whereClause(a)),
                                   keyValues(a, row));
    if (!rec) throw DbError::noRow(a.table);
    // A Null would otherwise convert to 0 and pass for a configuration with no bit set.
    if (rec->value(0).isNull()) throw DbError(DbError::Kind::Other, 94, QStringLiteral("Invalid use of Null"));
    return {rec->value(0).toLongLong(), rec->value(1).toString(), rec->value(2).toString()};
}

void LabelConfigurationStore::write(CDBConnection& cnn, const LabelConfigurationRow& row, const LabelConfiguration& config)
{
    const RowAddress a = addressOf(row);
    // Bound by position: the three SET values first, the key last.
    QVariantList values{qlonglong(config.flags), config.separator, config.showChildNamesAs};
    values += keyValues(a, row);
    const int changed = cnn.execute(
        QStringLiteral("UPDATE %1 SET %2 = ?, Separator = ?, ShowChildNamesAs = ?%3").arg(a.table, a.flagsColumn, whereClause(a)),
        values);
    if (changed == 0) throw DbError::noRow(a.table);
}

} // namespace tavrin
