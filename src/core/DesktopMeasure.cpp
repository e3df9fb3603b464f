#include "DesktopMeasure.h"

namespace tavrin {

bool metricDesktop(const QLocale& locale)
{
    return locale.language() != QLocale::C && locale.measurementSystem() != QLocale::ImperialUSSystem;
}

} // namespace tavrin
