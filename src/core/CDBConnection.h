#pragma once
#include "DbError.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

namespace tavrin {

// One connection to the database. Each screen, dialog or operation makes its own.
// Opening never creates a missing file; a failure to open is kept quiet and shows up as a
// DbError at the first statement, so the caller's own handler reports it.
class CDBConnection {
public:
    static constexpr const char* kDatabaseFileName = "TavrinDB.db";

    // The database in the application context's data folder.
    CDBConnection();
    // The database in the given data folder.
    explicit CDBConnection(const QString& dataFolder);
    // Any database file (backups, restores); read-only when asked.
    static CDBConnection onFile(const QString& filePath, bool readOnly = false);

    CDBConnection(CDBConnection&& other) noexcept;
    CDBConnection& operator=(CDBConnection&&) = delete;
    CDBConnection(const CDBConnection&) = delete;
    CDBConnection& operator=(const CDBConnection&) = delete;
    ~CDBConnection();

    QSqlDatabase DBConnection() const { return db_; }
    bool isOpen() const;
    QString filePath() const { return filePath_; }

    // Statements with bound values; every failure throws DbError.
    int execute(const QString& sql, const QVariantList& values = {});
    qint64 insert(const QString& sql, const QVariantList& values = {});
    QList<QSqlRecord> select(const QString& sql, const QVariantList& values = {});
    std::optional<QSqlRecord> selectOne(const QString& sql, const QVariantList& values = {});
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // A forward-only query for large reads; the caller must let it go before other work.
    QSqlQuery query(const QString& sql, const QVariantList& values = {});

    void beginTransaction();   // a writing transaction: waits for another writer up to the busy timeout
    // A writing transaction whose write lock is taken by the first statement that writes (or by
    // takeWriteLock()), waiting as beginTransaction() does. Until then no transaction is open:
    // every read sees what others have committed meanwhile, and this connection holds up no one.
    void beginTransactionAtFirstWrite();
    void takeWriteLock();
    void commit();
    void rollback();

    void Close();

    // Closes every open connection on the file (before the file is replaced).
    static void closeAllOn(const QString& filePath);
    static int openConnectionCount(const QString& filePath);

private:
    CDBConnection(const QString& filePath, bool readOnly, int);
    void open(bool readOnly);
    void requireOpen() const;
    QSqlQuery prepareAndRun(const QString& sql, const QVariantList& values, bool forwardOnly);
    QSqlQuery& cachedStatement(const QString& sql);
    void run(QSqlQuery& q, const QVariantList& values);

    QString name_;
    QString filePath_;
    QSqlDatabase db_;
    // Statements that are read to the end at once are prepared once per connection.
    QHash<QString, QSqlQuery> statements_;
    QSqlQuery scratch_;   // the last statement not worth keeping
    bool writePending_ = false;   // a transaction begun at first write, not begun yet
};

// Rolls back unless committed; keeps multi-statement edits all-or-nothing.
class Transaction {
public:
    explicit Transaction(CDBConnection& cnn);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    CDBConnection& cnn_;
    bool done_ = false;
};

} // namespace tavrin
