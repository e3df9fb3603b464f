#pragma once

namespace tavrin {

// Sizes kept in twips, as the stored layouts hold them, become pixels at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;

} // namespace tavrin
