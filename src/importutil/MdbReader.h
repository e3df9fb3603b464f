#pragma once
#include "SourceDatabase.h"

namespace tavrin {

// Reads one table of an old products' (.mdb) file through libmdb, in this process. Before any
// row is read, every page the table names must lie in the file and be one of its data pages:
// libmdb itself would read a cut file as a short table without a word. Throws ImportFailure.
SourceTable readMdbTable(const QString& path, const QString& table, const SourceColumns& columns);

// Whether a file is at `path`. A path the user may not follow (a folder they cannot open) or
// that cannot be examined throws ImportFailure::SourceNoAccess: the file may well be there.
bool sourceFileExists(const QString& path);

} // namespace tavrin
