#include "InvitationScreens.h"
#include "ScreenRegistry.h"
#include "frmGifts.h"
#include "frmInvite.h"
#include "frmRSVPs.h"

namespace tavrin {

void registerInvitationScreens()
{
    ScreenRegistry::add(QStringLiteral("frmInvite"), [] { return new frmInvite; });
    ScreenRegistry::add(QStringLiteral("frmRSVPs"), [] { return new frmRSVPs; });
    ScreenRegistry::add(QStringLiteral("frmGifts"), [] { return new frmGifts; });
}

} // namespace tavrin
