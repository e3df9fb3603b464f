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
    if (!caller.isEmpty()) terms << caller;
    terms << trailing;
    return terms.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

} // namespace tavrin::reports
