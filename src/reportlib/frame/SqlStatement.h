#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tavrin::reports {

// Statement text with the values bound to its "?" placeholders, in order. Documents build their
// statements from fixed pieces and bound ids; the caller's condition is the only text carrying
// values (written by the report screen through sqlLiteral).
struct SqlStatement {
    QString text;
    QVariantList values;

    SqlStatement() = default;
    SqlStatement(QString sql, QVariantList bound = {}) : text(std::move(sql)), values(std::move(bound)) {}
    SqlStatement(const char* sql) : text(QString::fromUtf8(sql)) {}

    SqlStatement& operator+=(const SqlStatement& more)
    {
        text += more.text;
        values += more.values;
        return *this;
    }
    friend SqlStatement operator+(SqlStatement a, const SqlStatement& b) { return a += b; }
};

// The caller's condition (empty, or " Where " and terms as the report screen writes it) joined
// with the document's own terms: a WHERE is opened when the caller's condition is empty, and the
// caller's terms are kept whole, in parentheses, ahead of the document's. Nothing inside the
// caller's text is changed. Ends with a blank; "" when there is neither.
SqlStatement joinConditions(const QString& callerWhere, const QList<SqlStatement>& ownTerms = {});

// "ORDER BY " the document's leading terms, then the caller's sort (an "ORDER BY ..." text or
// "", each term in the order of names of the user's language), then the trailing terms that
// settle ties; "" when all three are empty.
QString orderByWith(const QStringList& leading, const QString& callerOrderBy, const QStringList& trailing = {});

} // namespace tavrin::reports
