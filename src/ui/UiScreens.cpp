/*
 * Registers a factory under "frmOptions" that makes a new screen on each call.
 */
#include "UiScreens.h"
#include "ScreenRegistry.h"
#include "frmOptions.h"

namespace tavrin {

void registerUiScreens()
{
    ScreenRegistry::add(QStringLiteral("frmOptions"), [] { return new frmOptions; });
}

} // namespace tavrin
