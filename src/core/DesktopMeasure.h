#pragma once

namespace tavrin {

// Whether the desktop measures paper in millimetres: the one rule Page Setup, the designer's
// ruler and every question about paper read (DesktopPaper: the locale's LC_MEASUREMENT, else
// the paper's own unit). Canada measures Letter paper in millimetres, Britain A4 too.
bool metricDesktop();

} // namespace tavrin
