/*
 * Sorts a failed SQL call into a kind: the numeric result code decides first, the message wording
 * only when the code settles nothing. A QSqlError passes through fromSqlError and classify into
 * the three-argument constructor, where noRow ends up too. That constructor alone raises the
 * process-wide failure count, once per error built there, unless the kind is a refused value or a
 * missing row.
 */
#include "DbError.h"
#include <QSqlError>
#include <atomic>

namespace tavrin {

namespace {
std::atomic<quint64> g_storeFailures{0};

// SQLite primary and extended result codes we classify.
constexpr int kBusy = 5, kLocked = 6, kReadOnly = 8, kCantOpen = 14, kConstraint = 19, kNotADb = 26;
constexpr int kConstraintPrimaryKey = 1555, kConstraintUnique = 2067;

DbError::Kind classify(int code, const QString& text)
{
    // The full code is tried before its low byte: 1555 and 2067 both have the low byte 19, so
    // masking first would report a duplicate key as a plain Constraint.
    switch (code) {
    case kConstraintPrimaryKey:
    case kConstraintUnique: return DbError::Kind::DuplicateKey;
    case kBusy:
    case kLocked: return DbError::Kind::Busy;
    case kNotADb: return DbError::Kind::NotADatabase;
    case kCantOpen: return DbError::Kind::CantOpen;
    case kReadOnly: return DbError::Kind::ReadOnly;
    default: break;
    }
    if ((code & 0xff) == kConstraint) return DbError::Kind::Constraint;
    if ((code & 0xff) == kBusy || (code & 0xff) == kLocked) return DbError::Kind::Busy;
    if ((code & 0xff) == kCantOpen) return DbError::Kind::CantOpen;
    if ((code & 0xff) == kReadOnly) return DbError::Kind::ReadOnly;
    // The driver does not always hand over the extended code; fall back to SQLite's own wording.
    if (text.contains(QLatin1String("UNIQUE constraint failed")) || text.contains(QLatin1String("PRIMARY KEY")))
        return DbError::Kind::DuplicateKey;
    // Must follow the UNIQUE test, whose wording also contains this phrase.
    if (text.contains(QLatin1String("constraint failed"))) return DbError::Kind::Constraint;
    if (text.contains(QLatin1String("file is not a database"))) return DbError::Kind::NotADatabase;
    if (text.contains(QLatin1String("database is locked"))) return DbError::Kind::Busy;
    if (text.contains(QLatin1String("unable to open"))) return DbError::Kind::CantOpen;
    if (text.contains(QLatin1String("readonly database"))) return DbError::Kind::ReadOnly;
    return DbError::Kind::Other;
}
} // namespace

// utf8_ is built from the member text, not from the moved-from t, which relies on text being
// declared before utf8_.
DbError::DbError(Kind k, int c, QString t) : kind(k), code(c), text(std::move(t)), utf8_(text.toStdString())
{
    if (kind != Kind::DuplicateKey && kind != Kind::Constraint && kind != Kind::NoRow) ++g_storeFailures;
}

quint64 DbError::storeFailures() { return g_storeFailures.load(); }

DbError DbError::fromSqlError(const QSqlError& e)
{
    // A native code that is not a number becomes 0, which matches no case, so the wording alone
    // decides.
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (text.isEmpty()) text = e.driverText();
    const Kind kind = classify(ok ? code : 0, e.text());
    // SQLite's "database is locked" names neither the cause nor a way out.
    return DbError(kind, ok ? code : 0, kind == Kind::Busy ? busyText() : text);
}

QString DbError::busyText()
{
    return QStringLiteral("The database is busy: another program (the import utility, or Tavrin opened a second time) "
                          "is writing to it.  Wait until it has finished, then try again.");
}

DbError DbError::noRow(const QString& where)
{
    return DbError(Kind::NoRow, 0, QStringLiteral("No current record: %1").arg(where));
}

} // namespace tavrin
