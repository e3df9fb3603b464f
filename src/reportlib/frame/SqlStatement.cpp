#include "SqlStatement.h"

#include <QRegularExpression>

namespace tavrin::reports {

namespace {
// The text after a leading keyword ("Where", "ORDER BY"), or the whole text when it has none.
QString afterKeyword(const QString& text, const QRegularExpression& keyword)
{
    const QString trimmed = text.trimmed();
    const auto m = keyword.match(trimmed);
    return (m.hasMatch() ? trimmed.mid(m.capturedLength()) : trimmed).trimmed();
}

// One sort term in the order of names in the user's language, ahead of its direction.
QString inNameOrder(const QString& term)
{
    static const QRegularExpression direction(QStringLiteral(R"(\s+(asc|desc)$)"), QRegularExpression::CaseInsensitiveOption);
    const QString t = term.trimmed();
    if (t.isEmpty() || t.contains(QLatin1String("collate"), Qt::CaseInsensitive)) return t;
    const auto m = direction.match(t);
    const qsizetype at = m.hasMatch() ? m.capturedStart() : t.size();
    return t.left(at) + QStringLiteral(" COLLATE NAMES") + t.mid(at);
}

// The caller's terms (names, places, dates) sort as the screens list them; a date's digits
// keep their order in every language.
QStringList callerTerms(const QString& terms)
{
    QStringList out;
    QString term;
    int depth = 0;
    for (const QChar c : terms) {
        if (c == QLatin1Char('(')) ++depth;
        if (c == QLatin1Char(')')) --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            out << inNameOrder(term);
            term.clear();
        } else {
            term += c;
        }
    }
    if (!term.trimmed().isEmpty()) out << inNameOrder(term);
    return out;
}
} // namespace

SqlStatement joinConditions(const QString& callerWhere, const QList<SqlStatement>& ownTerms)
{
    static const QRegularExpression where(QStringLiteral(R"(^where\b)"), QRegularExpression::CaseInsensitiveOption);
    QStringList parts;
    QVariantList values;
    const QString caller = afterKeyword(callerWhere, where);
    if (!caller.isEmpty()) parts << QLatin1Char('(') + caller + QLatin1Char(')');
    for (const SqlStatement& term : ownTerms) {
        if (term.text.trimmed().isEmpty()) continue;
        parts << QLatin1Char('(') + term.text.trimmed() + QLatin1Char(')');
        values += term.values;
    }
    if (parts.isEmpty()) return {};
    return {QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND ")) + QLatin1Char(' '), values};
}

QString orderByWith(const QStringList& leading, const QString& callerOrderBy, const QStringList& trailing)
{
    static const QRegularExpression orderBy(QStringLiteral(R"(^order\s+by\b)"), QRegularExpression::CaseInsensitiveOption);
    QStringList terms = leading;
    const QString caller = afterKeyword(callerOrderBy, orderBy);
    if (!caller.isEmpty()) terms << callerTerms(caller);
    terms << trailing;
    return terms.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

} // namespace tavrin::reports
