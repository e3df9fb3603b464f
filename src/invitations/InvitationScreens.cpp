/*
 * Gives the screen registry four names, each paired with a function that creates a new screen of
 * the class with the same name whenever it is called.
 */
#include "InvitationScreens.h"
#include "ScreenRegistry.h"
#include "frmGifts.h"
#include "frmGiftsGiven.h"
#include "frmInvite.h"
#include "frmRSVPs.h"

namespace tavrin {

void registerInvitationScreens()
{
    ScreenRegistry::add(QStringLiteral("frmInvite"), [] { return new frmInvite; });
    ScreenRegistry::add(QStringLiteral("frmRSVPs"), [] { return new frmRSVPs; });
    ScreenRegistry::add(QStringLiteral("frmGifts"), [] { return new frmGifts; });
    ScreenRegistry::add(QStringLiteral("frmGiftsGiven"), [] { return new frmGiftsGiven; });
}

} // namespace tavrin
