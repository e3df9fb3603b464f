#pragma once
#include "ActiveReport.h"

namespace tavrin::reports {

// For a page footer's BeforePrint: on a landscape page the logo moves to the right edge of the
// printable width; in portrait it keeps its place.
inline void moveLogoRightInLandscape(const ActiveReport& r, Image& logo)
{
    const PageSettings& ps = r.PageSettings;
    if (ps.Orientation != Orientation::Landscape) return;
    logo.Left = ps.paperTwips().width() - ps.RightMargin - ps.LeftMargin - logo.Width - 50;
}

} // namespace tavrin::reports
