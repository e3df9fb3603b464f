#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tavrin {
class CDBConnection;
}

namespace tavrin::test {

// The rows of named tables as text, for an output that holds what the user's actions stored.
// Each watched table is a scope: its rows matching a condition (values bound), the columns
// named (every column of the table when none), one line per row with the values joined by
// " | " and ordered by those columns, so the same rows always read the same. NULL reads
// "NULL", a line break inside a text "\n", a blob its size.
class TableRows {
public:
    explicit TableRows(CDBConnection& db) : db_(db) {}

    // Holds `table`'s rows where `where` (SQL after WHERE, '?' for each of `values`; all rows
    // when empty). Table and column names come from the test, never from what it reads.
    void watch(const QString& table, const QString& where = {}, const QVariantList& values = {}, const QStringList& columns = {});

    // Every watched scope's rows now: "<table> (<columns>)" then each row indented.
    QStringList rows() const;

    // What changed in the watched scopes since the last call (or since each was watched): for
    // each table whose rows changed, "<table> (<columns>)" then "- " for each row gone and "+ "
    // for each row come, in the rows' order. Empty when nothing changed.
    QStringList changes();

    // One row's values as a line.
    static QString rowText(const QVariantList& values);

private:
    struct Scope {
        QString table;
        QStringList columns;
        QString where;
        QVariantList values;
        QStringList last;   // the rows at the last look
    };
    QStringList read(const Scope& scope) const;
    static QString heading(const Scope& scope);

    CDBConnection& db_;
    QList<Scope> scopes_;
};

} // namespace tavrin::test
