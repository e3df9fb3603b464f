#include "CaseBlindNames.h"

namespace tavrin {

namespace {

// Marks that show nothing where a name is written: a soft hyphen, a zero-width space, word
// joiners, direction marks and embeddings, a byte-order mark.
bool invisible(char32_t c)
{
    return c == 0x00AD || c == 0x061C || c == 0x180E || c == 0x200B || c == 0x200E || c == 0x200F
           || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// The full case folding of one letter: a letter whose capital is longer ("ß" to "SS", "ﬁ" to
// "FI") folds through it, any other folds on its own, so that the dotless "ı" stays itself.
QString foldedLetter(char32_t c)
{
    const QString letter = QString::fromUcs4(&c, 1);
    if (c == 0x0130) return QStringLiteral("i");   // the dotted capital "İ" is a plain "i", as a Turkish writer means it
    const QString upper = letter.toUpper();
    return upper.size() > letter.size() ? upper.toCaseFolded() : letter.toCaseFolded();
}

} // namespace

// A name typed with combining accents is the same as one typed with composed letters, so both
// are composed before and after folding. Blanks of any kind count as one blank, and marks that
// show nothing as nothing: names that look the same are the same. The capital "ẞ" folds to
// "ß" and so, as "ß" does, to "ss".
QString foldedName(const QString& name)
{
    const QString composed = name.normalized(QString::NormalizationForm_C);
    QString folded;
    bool blank = false;
    for (char32_t c : composed.toUcs4()) {
        if (invisible(c)) continue;
        if (QChar::isSpace(c)) {
            blank = true;
            continue;
        }
        if (blank && !folded.isEmpty()) folded += QLatin1Char(' ');
        blank = false;
        if (c < 0x80) folded += QChar(char16_t(c)).toLower();   // plain letters fold to small ones, without the lookups
        else folded += foldedLetter(c);
    }
    folded = folded.normalized(QString::NormalizationForm_C);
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
