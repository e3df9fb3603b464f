#include "ExpectedSchema.h"
#include "TestEnvironment.h"

#include <QRegularExpression>
#include <QSet>

using namespace tavrin;
using tavrin::test::TavrinTest;

namespace {

QStringList columnsOf(CDBConnection& db, const QString& table)
{
    QStringList names;
    for (const QSqlRecord& r : db.select(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
        names << r.value(0).toString();
    return names;
}

// The column definitions of a CREATE TABLE text, comments and table constraints left out.
QStringList columnDefinitions(QString sql)
{
    // Comments must go first: a comma or bracket inside one would upset the split below.
    sql.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    // Drops the last character as the closing bracket of the column list, so the text must end
    // with that bracket.
    const QString body = sql.mid(sql.indexOf(QLatin1Char('(')) + 1).chopped(1);
    QStringList defs;
    int depth = 0;
    QString current;
    for (QChar c : body) {
        if (c == QLatin1Char('(')) ++depth;
        if (c == QLatin1Char(')')) --depth;
        // A comma inside brackets belongs to the column: "a TEXT CHECK (a IN ('x','y')), b
        // INTEGER" gives two definitions, not three.
        if (c == QLatin1Char(',') && depth == 0) {
            defs << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // The last definition has no comma after it, so the loop leaves it in current.
    defs << current.trimmed();
    static const QRegularExpression tableConstraint(QStringLiteral("^(UNIQUE|PRIMARY|CHECK|FOREIGN|CONSTRAINT)\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
    // A table constraint starts with its keyword. A constraint on a column follows the column name
    // and stays in the list.
    defs.removeIf([](const QString& d) { return tableConstraint.match(d).hasMatch(); });
    return defs;
}

} // namespace

class SchemaTest : public TavrinTest {};

TEST_F(SchemaTest, EveryTableHasTheColumnsOfTheReference)
{
    // Lower case on both sides, because SQLite does not tell table names apart by case.
    QSet<QString> expectedNames;
    for (const auto& table : test::expectedTables()) {
        const QString name = QString::fromLatin1(table.name);
        expectedNames.insert(name.toLower());
        QStringList expected;
        for (const char* c : table.columns) expected << QString::fromLatin1(c);
        EXPECT_EQ(columnsOf(db(), name), expected) << table.name;
    }
    // The other direction: a table in the database that the reference does not list. SQLite's own
    // tables, such as sqlite_sequence, are left out by the name filter.
    for (const QSqlRecord& r : db().select(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")))
        EXPECT_TRUE(expectedNames.contains(r.value(0).toString().toLower())) << "unexpected table "
                                                                              << r.value(0).toString().toStdString();
}

TEST_F(SchemaTest, EveryTextColumnComparesWithoutCase)
{
    int textColumns = 0;
    for (const QSqlRecord& r : db().select(QStringLiteral(
             "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))) {
        for (const QString& def : columnDefinitions(r.value(1).toString())) {
            const QStringList words = def.split(QRegularExpression(QStringLiteral("\\s+")));
            // The second word is the declared type, as in "Name TEXT NOT NULL". A column without a
            // type has one word and is skipped.
            if (words.size() < 2 || words.at(1).compare(QLatin1String("TEXT"), Qt::CaseInsensitive) != 0) continue;
            ++textColumns;
            EXPECT_TRUE(def.contains(QLatin1String("COLLATE NOCASE"), Qt::CaseInsensitive))
                << r.value(0).toString().toStdString() << ": " << def.toStdString();
        }
    }
    // Without a lower bound the test would also pass when the parsing found no text column at all.
    EXPECT_GT(textColumns, 150);
}

TEST_F(SchemaTest, ForeignKeysAreOnAndTheShippedRowsSatisfyThem)
{
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    EXPECT_TRUE(db().select(QStringLiteral("PRAGMA foreign_key_check")).isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Cascading deletes and joins go through the child columns, so each must lead some index.
TEST_F(SchemaTest, EveryForeignKeyColumnLeadsAnIndex)
{
    const QString sql = QStringLiteral(
        "SELECT m.name, f.\"from\" FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
        "WHERE m.type = 'table' AND NOT EXISTS ("
        "  SELECT 1 FROM pragma_index_list(m.name) il, pragma_index_info(il.name) ii "
        "  WHERE ii.seqno = 0 AND ii.name = f.\"from\" COLLATE NOCASE) "
        "AND NOT EXISTS (SELECT 1 FROM pragma_table_info(m.name) c "
        "  WHERE c.pk = 1 AND c.name = f.\"from\" COLLATE NOCASE)");
    const auto unindexed = db().select(sql);
    for (const QSqlRecord& r : unindexed)
        ADD_FAILURE() << r.value(0).toString().toStdString() << "." << r.value(1).toString().toStdString();
    // Exactly one index of TaskList may contain PartyID; a second one would make the count 2.
    EXPECT_EQ(db().scalar(QStringLiteral(
                  "SELECT count(*) FROM pragma_index_list('TaskList') il, pragma_index_info(il.name) ii "
                  "WHERE ii.name = 'PartyID'")).toInt(), 1);
}

TEST_F(SchemaTest, StoredQueriesRunAndKeepTheirColumns)
{
    const struct { const char* view; const char* columns; } views[] = {
        {"GuestPartyAttendance", "GuestID,Category,Name,PartyName,Attending"},
        {"spCategories", "EventID,Category,ABudget,Budget,Actual,PaymentsMade"},
        {"WorksheetItemAmounts", "ItemID,BusinessAssignmentID,CategoryID,BusinessID,WorksheetType,Item,Price,Qty,"
                                 "Total,TotalTax,TotalTip,GrandTotal"},
    };
    for (const auto& v : views) {
        EXPECT_EQ(columnsOf(db(), QString::fromLatin1(v.view)).join(QLatin1Char(',')), QString::fromLatin1(v.columns));
        // SQLite accepts a view whose tables or columns do not exist and reports them on use, so
        // the view has to be run.
        EXPECT_NO_THROW(db().select(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(v.view))));
    }
}
