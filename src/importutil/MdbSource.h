#pragma once
#include "SourceDatabase.h"

namespace tavrin {

// An .mdb file read through libmdb in a child process: libmdb is not hardened against damaged
// files, so a crash or a hang there ends the child, never the utility, and is reported as
// ImportFailure::ReaderStopped.
class MdbSource final : public SourceDatabase {
public:
    explicit MdbSource(QString path, int timeLimitMs = 60000);
    SourceTable read(const QString& table, const SourceColumns& columns) override;

private:
    QString path_;
    int timeLimitMs_;
};

} // namespace tavrin
