#pragma once
#include <QtGlobal>
#include <algorithm>

namespace tavrin {

// The largest page side, in twips: 22 inches, the largest page Word accepts. The page setup
// refuses more, and the editor lays out no more.
inline constexpr int kLargestPageLength = 31680;

// A stored page length as laid out. Rows stored before the page setup bounded its sizes may hold
// lengths no page has; past the largest page a length would not even round to a whole number.
inline int pageLength(float twips) { return qRound(std::clamp(twips, 0.0f, float(kLargestPageLength))); }

} // namespace tavrin
