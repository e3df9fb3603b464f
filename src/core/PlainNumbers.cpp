#include "PlainNumbers.h"

namespace tavrin {

PlainNumbers::PlainNumbers()
{
    // The thread's current locale with its numbers taken from "C"; when that cannot be made the
    // thread is left as it was.
    locale_t current = duplocale(uselocale(nullptr));
    if (!current) return;
    plain_ = newlocale(LC_NUMERIC_MASK, "C", current);
    if (!plain_) {
        freelocale(current);
        return;
    }
    previous_ = uselocale(plain_);
}

PlainNumbers::~PlainNumbers()
{
    if (!plain_) return;
    uselocale(previous_);
    freelocale(plain_);
}

} // namespace tavrin
