#pragma once
#include <QString>
#include <exception>
#include <string>

class QSqlError;

namespace tavrin {

// A database failure, classified so callers can branch on what happened rather than on codes.
struct DbError : std::exception {
    enum class Kind { DuplicateKey, Constraint, Busy, NotADatabase, CantOpen, ReadOnly, NoRow, Other };

    Kind kind = Kind::Other;
    int code = 0;      // SQLite (extended) result code where known
    QString text;

    DbError() = default;
    DbError(Kind k, int c, QString t);
    static DbError fromSqlError(const QSqlError& e);
    static DbError noRow(const QString& where);
    // What the user is told when another program keeps the database's write lock.
    static QString busyText();

    // How many errors so far said the database could not take a write at all (a lock held
    // elsewhere, a read-only or missing file, a full disk), rather than refusing a value. Work
    // that reports its errors its own way is judged by the count before and after it.
    static quint64 storeFailures();

    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    std::string utf8_;
};

} // namespace tavrin
