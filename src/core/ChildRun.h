#pragma once
#include <QByteArray>
#include <functional>
#include <optional>

namespace tavrin {

// Runs `work` in a forked child of this process and returns the bytes it gave back: readers of
// files made elsewhere run there, so that a crash or a hang in them ends the child, never the
// program with the user's work. nullopt when the child crashed, failed, or had not finished
// within `timeLimitMs` (it is then killed).
std::optional<QByteArray> runInChild(const std::function<QByteArray()>& work, int timeLimitMs);

} // namespace tavrin
