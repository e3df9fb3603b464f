/*
 * Compares the unit that page() works out afresh on each call.
 */
#include "DesktopMeasure.h"
#include "DesktopPaper.h"

namespace tavrin {

bool metricDesktop()
{
    return DesktopPaper::page().units == DesktopPaper::kMillimetres;
}

} // namespace tavrin
