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

    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    std::string utf8_;
};

} // namespace tavrin
