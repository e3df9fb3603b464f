/*
 * Pairs three screen names with functions that each return a newly built screen, so the registry
 * gets the means to build one.
 */
#include "HomeScreens.h"
#include "ScreenRegistry.h"
#include "frmCheckLists.h"
#include "frmMonthlyCalendar.h"
#include "frmOverview.h"

namespace tavrin {

void registerHomeScreens()
{
    ScreenRegistry::add(QStringLiteral("frmOverview"), [] { return new frmOverview; });
    ScreenRegistry::add(QStringLiteral("frmCheckLists"), [] { return new frmCheckLists; });
    ScreenRegistry::add(QStringLiteral("frmMonthlyCalendar"), [] { return new frmMonthlyCalendar; });
}

} // namespace tavrin
