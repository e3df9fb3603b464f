#include "CDBConnection.h"
#include "AppContext.h"
#include "NameOrder.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QUrl>

namespace tavrin {

namespace {
QAtomicInt g_counter;

// Live connections by name, so that a file about to be replaced can be let go by everyone.
QHash<QString, QString>& liveConnections()
{
    static QHash<QString, QString> live;   // connection name -> canonical-ish file path
    return live;
}

QString normalised(const QString& path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

QString databaseInFolder(const QString& folder)
{
    return folder + QLatin1Char('/') + QLatin1String(CDBConnection::kDatabaseFileName);
}
} // namespace

CDBConnection::CDBConnection() : CDBConnection(AppContext::current().AppDataPath()) {}

CDBConnection::CDBConnection(const QString& dataFolder) : CDBConnection(databaseInFolder(dataFolder), false, 0) {}

CDBConnection::CDBConnection(const QString& filePath, bool readOnly, int)
    : name_(QStringLiteral("tavrin-%1").arg(g_counter.fetchAndAddOrdered(1))), filePath_(filePath)
{
    open(readOnly);
}

CDBConnection CDBConnection::onFile(const QString& filePath, bool readOnly)
{
    return CDBConnection(filePath, readOnly, 0);
}

CDBConnection::CDBConnection(CDBConnection&& other) noexcept
    : name_(std::move(other.name_)), filePath_(std::move(other.filePath_)), db_(std::move(other.db_)),
      statements_(std::move(other.statements_)), scratch_(std::move(other.scratch_)), writePending_(other.writePending_)
{
    other.name_.clear();
    other.db_ = QSqlDatabase();
}

CDBConnection::~CDBConnection() { Close(); }

void CDBConnection::open(bool readOnly)
{
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    liveConnections().insert(name_, normalised(filePath_));
    // mode=rw/ro: SQLite refuses a missing file instead of creating an empty one.
    QUrl url = QUrl::fromLocalFile(QFileInfo(filePath_).absoluteFilePath());
    url.setQuery(readOnly ? QStringLiteral("mode=ro") : QStringLiteral("mode=rw"));
    db_.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db_.open()) return;   // surfaces at first use
    registerNameOrder(db_);
    QSqlQuery q(db_);
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    if (!readOnly) {
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // In WAL mode NORMAL keeps the file consistent and spares a disk flush per commit,
        // which the many one-statement transactions of the screens would otherwise pay.
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
    q.exec(QStringLiteral("PRAGMA busy_timeout=5000"));
}

bool CDBConnection::isOpen() const { return db_.isValid() && db_.isOpen(); }

void CDBConnection::requireOpen() const
{
    if (!db_.isValid()) throw DbError(DbError::Kind::CantOpen, 14, QStringLiteral("The connection is closed."));
    if (!db_.isOpen()) {
        DbError e = DbError::fromSqlError(db_.lastError());
        if (e.kind == DbError::Kind::Other) e.kind = DbError::Kind::CantOpen;
        if (e.text.isEmpty()) e.text = QStringLiteral("Could not open the database %1.").arg(filePath_);
        throw e;
    }
}

void CDBConnection::run(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    followLocaleInSql();
    if (!q.exec()) {
        const DbError e = DbError::fromSqlError(q.lastError());
        q.finish();
        throw e;
    }
}

QSqlQuery CDBConnection::prepareAndRun(const QString& sql, const QVariantList& values, bool forwardOnly)
{
    requireOpen();
    QSqlQuery q(db_);
    q.setForwardOnly(forwardOnly);
    if (!q.prepare(sql)) throw DbError::fromSqlError(q.lastError());
    run(q, values);
    return q;
}

namespace {
// Data statements are worth keeping prepared; schema statements, pragmas and transactions are not.
bool reusable(const QString& sql)
{
    const QString head = sql.trimmed().left(6);
    for (const char* verb : {"SELECT", "INSERT", "UPDATE", "DELETE"})
        if (head.compare(QLatin1String(verb), Qt::CaseInsensitive) == 0) return true;
    return false;
}
} // namespace

QSqlQuery& CDBConnection::cachedStatement(const QString& sql)
{
    requireOpen();
    if (auto it = statements_.find(sql); it != statements_.end()) return it.value();
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw DbError::fromSqlError(q.lastError());
    if (!reusable(sql)) {
        scratch_ = q;
        return scratch_;
    }
    return statements_.insert(sql, q).value();
}

namespace {
bool onlyReads(const QString& sql) { return sql.trimmed().left(6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0; }
} // namespace

int CDBConnection::execute(const QString& sql, const QVariantList& values)
{
    if (writePending_ && !onlyReads(sql)) takeWriteLock();
    QSqlQuery& q = cachedStatement(sql);
    run(q, values);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

qint64 CDBConnection::insert(const QString& sql, const QVariantList& values)
{
    if (writePending_) takeWriteLock();
    QSqlQuery& q = cachedStatement(sql);
    run(q, values);
    const qint64 id = q.lastInsertId().toLongLong();
    q.finish();
    return id;
}

QList<QSqlRecord> CDBConnection::select(const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = cachedStatement(sql);
    run(q, values);
    QList<QSqlRecord> rows;
    while (q.next()) rows.append(q.record());
    const QSqlError error = q.lastError();
    q.finish();
    if (error.isValid()) throw DbError::fromSqlError(error);
    return rows;
}

std::optional<QSqlRecord> CDBConnection::selectOne(const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = cachedStatement(sql);
    run(q, values);
    std::optional<QSqlRecord> row;
    if (q.next()) row = q.record();
    const QSqlError error = q.lastError();
    q.finish();
    if (!row && error.isValid()) throw DbError::fromSqlError(error);
    return row;
}

QVariant CDBConnection::scalar(const QString& sql, const QVariantList& values)
{
    const auto row = selectOne(sql, values);
    return row ? row->value(0) : QVariant();
}

QSqlQuery CDBConnection::query(const QString& sql, const QVariantList& values)
{
    return prepareAndRun(sql, values, true);
}

// Every transaction here writes, so it takes the write lock at once and waits out the busy
// timeout for another writer; a transaction that read first and asks to write later is refused
// at once, with nothing to wait for.
void CDBConnection::beginTransaction()
{
    requireOpen();
    QSqlQuery begin(db_);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) throw DbError::fromSqlError(begin.lastError());
}

// A read transaction is not held open meanwhile: a write lock asked for by a transaction that
// has read would be refused at once once another program has written, instead of waiting.
void CDBConnection::beginTransactionAtFirstWrite()
{
    requireOpen();
    writePending_ = true;
}

void CDBConnection::takeWriteLock()
{
    if (!writePending_) return;
    beginTransaction();   // a refusal leaves it pending: the next write asks again
    writePending_ = false;
}

void CDBConnection::commit()
{
    if (writePending_) {   // nothing was written
        writePending_ = false;
        return;
    }
    requireOpen();
    if (!db_.commit()) throw DbError::fromSqlError(db_.lastError());
}

void CDBConnection::rollback()
{
    if (writePending_) {
        writePending_ = false;
        return;
    }
    if (isOpen()) db_.rollback();
}

void CDBConnection::Close()
{
    writePending_ = false;
    statements_.clear();
    scratch_ = QSqlQuery();
    if (name_.isEmpty()) return;
    if (db_.isValid()) db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    liveConnections().remove(name_);
    name_.clear();
}

void CDBConnection::closeAllOn(const QString& filePath)
{
    const QString target = normalised(filePath);
    for (auto it = liveConnections().cbegin(); it != liveConnections().cend(); ++it) {
        if (it.value() != target) continue;
        QSqlDatabase db = QSqlDatabase::database(it.key(), false);
        if (db.isValid()) db.close();
    }
}

int CDBConnection::openConnectionCount(const QString& filePath)
{
    const QString target = normalised(filePath);
    int n = 0;
    for (auto it = liveConnections().cbegin(); it != liveConnections().cend(); ++it)
        if (it.value() == target && QSqlDatabase::database(it.key(), false).isOpen()) ++n;
    return n;
}

Transaction::Transaction(CDBConnection& cnn) : cnn_(cnn) { cnn_.beginTransaction(); }

Transaction::~Transaction()
{
    if (!done_) cnn_.rollback();
}

void Transaction::commit()
{
    cnn_.commit();
    done_ = true;
}

} // namespace tavrin
