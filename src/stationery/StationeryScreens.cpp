/*
 * Registers a factory that makes a new frmStationery for each request under that name.
 */
#include "StationeryScreens.h"

#include "ScreenRegistry.h"
#include "frmStationery.h"

namespace tavrin {

void registerStationeryScreens()
{
    ScreenRegistry::add(QStringLiteral("frmStationery"), [] { return new frmStationery; });
}

} // namespace tavrin
