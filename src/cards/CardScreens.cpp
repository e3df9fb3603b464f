/*
 * Puts a factory for each of two screens into ScreenRegistry; every factory call makes a new
 * screen.
 */
#include "CardScreens.h"
#include "ScreenRegistry.h"
#include "frmCardManager.h"
#include "frmCards.h"

namespace tavrin {

void registerCardScreens()
{
    ScreenRegistry::add(QStringLiteral("frmCards"), [] { return new frmCards; });
    ScreenRegistry::add(QStringLiteral("frmCardManager"), [] { return new frmCardManager; });
}

} // namespace tavrin
