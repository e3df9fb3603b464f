#include "CaseBlindNames.h"

namespace tavrin {

// A name typed with combining accents is the same as one typed with composed letters, so both
// are composed before and after folding. Upper case first takes the full mappings ("ß" to "SS",
// "ﬁ" to "FI"), which Qt's folding alone does not. Two letters still need their full folding by
// hand: the capital "ẞ" folds to "ß" and so to "ss", and the dotted capital "İ" is a plain "i"
// (Qt leaves it dotted), as a Turkish writer means it.
QString foldedName(const QString& name)
{
    QString composed = name.trimmed().normalized(QString::NormalizationForm_C);
    composed.replace(QChar(0x0130), QLatin1Char('i'));
    QString folded = composed.toUpper().toCaseFolded().normalized(QString::NormalizationForm_C);
    return folded.replace(QChar(0x00DF), QLatin1String("ss"));
}

bool sameName(const QString& a, const QString& b) { return foldedName(a) == foldedName(b); }

std::optional<QSqlRecord> findNamed(CDBConnection& cnn, const QString& rowsSql, const QVariantList& values,
                                    const QString& name)
{
    const QString wanted = foldedName(name);
    for (const QSqlRecord& r : cnn.select(rowsSql, values))
        if (foldedName(r.value(1).toString()) == wanted) return r;
    return std::nullopt;
}

bool nameTaken(CDBConnection& cnn, const QString& rowsSql, const QVariantList& values, const QString& name, qint64 ownKey)
{
    const QString wanted = foldedName(name);
    for (const QSqlRecord& r : cnn.select(rowsSql, values))
        if (r.value(0).toLongLong() != ownKey && foldedName(r.value(1).toString()) == wanted) return true;
    return false;
}

void refuseTakenName(CDBConnection& cnn, const QString& rowsSql, const QVariantList& values, const QString& name,
                     qint64 ownKey, const QString& what)
{
    if (nameTaken(cnn, rowsSql, values, name, ownKey))
        throw DbError(DbError::Kind::DuplicateKey, 2067, QStringLiteral("UNIQUE constraint failed: ") + what);
}

void refuseTakenPartyName(CDBConnection& cnn, qint64 ownPartyId, const QString& name, const QVariant& isoDate)
{
    refuseTakenName(cnn, QStringLiteral("SELECT PartyID, PartyName FROM Parties WHERE ifnull(\"Date\", '') = ifnull(?, '')"),
                    {isoDate}, name, ownPartyId, QStringLiteral("Parties.PartyName, Parties.Date"));
}

void refusePartyRename(CDBConnection& cnn, qint64 partyId, const QString& name)
{
    refuseTakenPartyName(cnn, partyId, name, cnn.scalar(QStringLiteral("SELECT \"Date\" FROM Parties WHERE PartyID = ?"), {partyId}));
}

void refusePartyRedate(CDBConnection& cnn, qint64 partyId, const QVariant& isoDate)
{
    refuseTakenPartyName(cnn, partyId, cnn.scalar(QStringLiteral("SELECT PartyName FROM Parties WHERE PartyID = ?"), {partyId}).toString(),
                         isoDate);
}

} // namespace tavrin
