#pragma once
#include "CDBConnection.h"

namespace tavrin {

// All-or-nothing writes that also nest inside a caller's open transaction.
class Savepoint {
public:
    explicit Savepoint(CDBConnection& cnn) : cnn_(cnn) { cnn_.execute(QStringLiteral("SAVEPOINT names")); }
    ~Savepoint()
    {
        if (released_) return;
        try {
            cnn_.execute(QStringLiteral("ROLLBACK TO names"));
            cnn_.execute(QStringLiteral("RELEASE names"));
        } catch (const DbError&) {
            // the connection is gone; nothing is left to undo
        }
    }
    void release()
    {
        cnn_.execute(QStringLiteral("RELEASE names"));
        released_ = true;
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

private:
    CDBConnection& cnn_;
    bool released_ = false;
};

} // namespace tavrin
