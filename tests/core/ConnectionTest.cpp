/*
 * Exercises CDBConnection and Transaction against real SQLite files: opening, per-connection
 * settings, error classification, locking, rollback and repeated statements. Tests that expect a
 * failure call FAIL right after the statement, which ends the test if nothing was thrown, and then
 * compare the kind of the caught DbError. Most work in the fixture's data folder, while those for
 * a missing or damaged database make a temporary folder of their own.
 */
#include "CDBConnection.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tavrin;
using tavrin::test::TavrinTest;

class ConnectionTest : public TavrinTest {};

TEST_F(ConnectionTest, FolderWithoutDatabaseConstructsQuietlyFailsAtFirstUseAndCreatesNothing)
{
    QTemporaryDir empty;
    CDBConnection cnn(empty.path());
    EXPECT_FALSE(cnn.isOpen());
    try {
        cnn.select(QStringLiteral("SELECT 1"));
        FAIL() << "expected a DbError";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::CantOpen);
    }
    // Hidden files are listed too, and cnn still exists here, so a file left behind by the failed
    // open would show.
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// SQLite keeps foreign_keys and busy_timeout per connection, so they must be set on each open; WAL
// mode is stored in the file itself. The timeout is in milliseconds.
TEST_F(ConnectionTest, EveryConnectionHasForeignKeysWalAndBusyTimeout)
{
    CDBConnection cnn(dataFolder());
    EXPECT_EQ(cnn.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    EXPECT_EQ(cnn.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(cnn.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 5000);
}

TEST_F(ConnectionTest, SeveralConnectionsOnOneFileAtOnce)
{
    CDBConnection a(dataFolder()), b(dataFolder());
    a.execute(QStringLiteral("CREATE TEMP TABLE t(x)"));
    EXPECT_TRUE(a.isOpen());
    // b has run no statement, yet it must already count as open when the database file exists.
    EXPECT_TRUE(b.isOpen());
    // The count is exact, so another connection left open on this file in the same process would
    // break it.
    EXPECT_EQ(CDBConnection::openConnectionCount(databaseFile()), 2);
}

TEST_F(ConnectionTest, NotADatabaseFileIsReportedAsSuch)
{
    QTemporaryDir dir;
    QFile f(dir.path() + QStringLiteral("/TavrinDB.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content lacks the SQLite header, so the file can be opened but not read as a database.
    f.write(QByteArray(4096, 'x'));
    f.close();
    CDBConnection cnn(dir.path());
    try {
        // Looking up a table forces SQLite to read the file, which a constant SELECT would not
        // need.
        cnn.select(QStringLiteral("SELECT * FROM DBInfo"));
        FAIL() << "expected a DbError";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::NotADatabase);
    }
}

struct ErrorCase {
    const char* name;
    // Statements separated by semicolons; the split is purely textual, so a semicolon inside a
    // literal would cut a statement in two.
    const char* setup;
    const char* statement;
    DbError::Kind kind;
};

// Names the case in the test list instead of its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class DbErrorKinds : public TavrinTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(DbErrorKinds, ClassifiesTheFailure)
{
    const ErrorCase c = GetParam();
    // Setup and failing statement share this connection because the cases use TEMP tables, which
    // other connections cannot see and which vanish when it closes.
    CDBConnection cnn(dataFolder());
    for (const QString& stmt : QString::fromLatin1(c.setup).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        cnn.execute(stmt);
    try {
        cnn.execute(QString::fromLatin1(c.statement));
        FAIL() << "expected a DbError";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, c.kind) << e.text.toStdString();
    }
}

// A broken UNIQUE rule has its own kind: the second 'a' gives DuplicateKey. A failed CHECK, as 0 >
// 0, and a NULL in a NOT NULL column both give Constraint.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DbErrorKinds,
    ::testing::Values(
        ErrorCase{"duplicate", "CREATE TEMP TABLE u(x TEXT UNIQUE); INSERT INTO u VALUES('a')", "INSERT INTO u VALUES('a')",
                  DbError::Kind::DuplicateKey},
        ErrorCase{"check", "CREATE TEMP TABLE k(x CHECK (x > 0))", "INSERT INTO k VALUES(0)", DbError::Kind::Constraint},
        ErrorCase{"notnull", "CREATE TEMP TABLE n(x NOT NULL)", "INSERT INTO n VALUES(NULL)", DbError::Kind::Constraint}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionTest, ForeignKeyRefusalIsAConstraint)
{
    CDBConnection cnn(dataFolder());
    cnn.execute(QStringLiteral("CREATE TEMP TABLE p(id INTEGER PRIMARY KEY)"));
    // Both tables are TEMP because SQLite looks for the parent table in the same schema as the
    // child.
    cnn.execute(QStringLiteral("CREATE TEMP TABLE c(pid INTEGER REFERENCES p(id))"));
    try {
        // p is empty, so 7 has no parent row; the refusal depends on foreign_keys being on.
        cnn.execute(QStringLiteral("INSERT INTO c VALUES(?)"), {7});
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::Constraint);
    }
}

TEST_F(ConnectionTest, LockedDatabaseIsBusy)
{
    CDBConnection holder(dataFolder());
    // Created before the transaction starts, so the table is already committed and the other
    // connection fails on the lock, not on a missing table.
    holder.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS LockProbe(x)"));
    holder.beginTransaction();
    // This write takes the single write lock that SQLite allows, and the open transaction holds it
    // until the rollback.
    holder.execute(QStringLiteral("INSERT INTO LockProbe VALUES(1)"));
    CDBConnection other(dataFolder());
    // Shortens the wait from 5000 to 50 milliseconds, so the refusal comes quickly.
    other.execute(QStringLiteral("PRAGMA busy_timeout=50"));
    try {
        other.execute(QStringLiteral("INSERT INTO LockProbe VALUES(2)"));
        FAIL() << "expected a busy database";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::Busy);
    }
    holder.rollback();
}

TEST_F(ConnectionTest, ReadOnlyConnectionRefusesWritesClearly)
{
    CDBConnection cnn = CDBConnection::onFile(databaseFile(), true);
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT DatabaseName FROM DBInfo")).toString(), QStringLiteral("Tavrin"));
    try {
        cnn.execute(QStringLiteral("UPDATE DBInfo SET DatabaseName = ?"), {QStringLiteral("Other")});
        FAIL() << "expected a DbError";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::ReadOnly) << e.text.toStdString();
    }
}

TEST_F(ConnectionTest, TransactionRollsBackUnlessCommitted)
{
    CDBConnection cnn(dataFolder());
    cnn.execute(QStringLiteral("CREATE TABLE Probe(x)"));
    {
        // The closing brace destroys t without a commit, and that must undo the insert before the
        // count is taken.
        Transaction t(cnn);
        cnn.execute(QStringLiteral("INSERT INTO Probe VALUES(?)"), {1});
    }
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Probe")).toInt(), 0);
    {
        Transaction t(cnn);
        cnn.execute(QStringLiteral("INSERT INTO Probe VALUES(?)"), {1});
        t.commit();
    }
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Probe")).toInt(), 1);
}

TEST_F(ConnectionTest, AStatementRunsAgainWithNewValuesAfterAFailureAndASchemaChange)
{
    CDBConnection cnn(dataFolder());
    cnn.execute(QStringLiteral("CREATE TABLE Probe(x TEXT UNIQUE)"));
    // Naming the column keeps this text valid after y is added; a bare VALUES(?) would then supply
    // one value for two columns.
    const QString insert = QStringLiteral("INSERT INTO Probe (x) VALUES(?)");
    const QString find = QStringLiteral("SELECT COUNT(*) FROM Probe WHERE x = ?");
    cnn.insert(insert, {QStringLiteral("a")});
    EXPECT_THROW(cnn.insert(insert, {QStringLiteral("a")}), DbError);
    // The same text must work right after its failed run, with b replacing the old bound value.
    cnn.insert(insert, {QStringLiteral("b")});
    EXPECT_EQ(cnn.scalar(find, {QStringLiteral("a")}).toInt(), 1);
    EXPECT_EQ(cnn.scalar(find, {QStringLiteral("c")}).toInt(), 0);
    // Changing the schema makes statements prepared earlier out of date, so the next lookup must
    // still find b with the same text.
    cnn.execute(QStringLiteral("ALTER TABLE Probe ADD COLUMN y INTEGER"));
    EXPECT_EQ(cnn.scalar(find, {QStringLiteral("b")}).toInt(), 1);
    // A transaction can start and end while prepared statements are kept.
    Transaction t(cnn);
    cnn.insert(insert, {QStringLiteral("c")});
    t.commit();
    EXPECT_EQ(cnn.select(QStringLiteral("SELECT x FROM Probe ORDER BY x")).size(), 3);
}
