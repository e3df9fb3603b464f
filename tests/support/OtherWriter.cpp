/*
 * Holds an SQLite write transaction open on a second thread. The constructor waits until run()
 * reports through started_ that its attempt is over; the destructor asks it through stop_ to
 * finish early and joins it. The flags are atomic because both threads use them.
 */
#include "OtherWriter.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace tavrin::test {

namespace {
std::atomic<int> g_writers{0};
} // namespace

OtherWriter::OtherWriter(const QString& databaseFile, std::chrono::milliseconds holdFor, const QStringList& statements)
    : thread_([this, databaseFile, holdFor, statements] { run(databaseFile, holdFor, statements); })
{
    // Bounded generously: a busy machine may be slow to open the file.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!started_ && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

OtherWriter::~OtherWriter()
{
    stop_ = true;
    thread_.join();
}

void OtherWriter::run(const QString& databaseFile, std::chrono::milliseconds holdFor, const QStringList& statements)
{
    const QString name = QStringLiteral("otherWriter-%1").arg(g_writers.fetch_add(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseFile);
        const QStringList writes = statements.isEmpty() ? QStringList{QStringLiteral("UPDATE DBInfo SET DatabaseName = DatabaseName")}
                                                        : statements;
        // BEGIN IMMEDIATE takes the write lock at once, not at the first write. If a statement
        // fails, holding_ stays false and nothing is committed.
        if (db.open() && QSqlQuery(QStringLiteral("BEGIN IMMEDIATE"), db).isActive())
            holding_ = std::all_of(writes.cbegin(), writes.cend(), [&](const QString& sql) { return QSqlQuery(sql, db).isActive(); });
        // Set after holding_, and on failure too, so the constructor finds the outcome settled
        // instead of waiting out its 30 seconds.
        started_ = true;
        const auto until = std::chrono::steady_clock::now() + holdFor;
        while (holding_ && !stop_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (holding_) committed_ = QSqlQuery(QStringLiteral("COMMIT"), db).isActive();
        db.close();
    }
    // removeDatabase wants no QSqlDatabase or query left on the name, hence the inner scope.
    QSqlDatabase::removeDatabase(name);
}

} // namespace tavrin::test
