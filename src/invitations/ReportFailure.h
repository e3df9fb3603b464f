#pragma once
#include "DbError.h"
#include "Prompt.h"

namespace tavrin {

// Runs screen work that has no handler of its own; a database failure is reported as
// "An unexpected error has occurred in <place>: <description>" and ends the work.
// Answers whether the work ran to its end.
template <typename Work> bool reportFailure(const QString& place, Work work)
{
    try {
        work();
        return true;
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in ") + place + QStringLiteral(": ") + e.text,
                         MsgIcon::Critical);
        return false;
    }
}

} // namespace tavrin
