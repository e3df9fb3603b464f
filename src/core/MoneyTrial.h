#pragma once
#include <QVariant>
#include <functional>

namespace tavrin {

class CDBConnection;

// Whether a money entry may be stored as far as the sums it enters go: `write` stores the entry
// inside a savepoint, `fits` reads the sums as the database then holds them, and the savepoint
// is rolled back either way, so the caller stores the entry only when this answers true. An
// entry that takes sums beyond what money holds is refused; one that moves its amount toward
// zero (`towardZero`, see closerToZero) while the sums were beyond money already (a file from
// elsewhere) is let through, so such amounts can always be lowered or cleared. A write the
// database refuses answers true: storing it reports the failure. Every screen that stores
// money asks this before it writes, and refuses with numericValueMessage() when it answers
// false. Savepoint failures pass on as DbError.
bool moneyFitsAfter(CDBConnection& cnn, const std::function<void()>& write, const std::function<bool()>& fits,
                    bool towardZero);

// Whether an entered amount (or quantity, rate or flag) is no further from zero than the
// stored one; NULL and empty text count as zero.
bool closerToZero(const QVariant& entered, const QVariant& stored);

} // namespace tavrin
