#pragma once

namespace tavrin {

// Registers the invitation and RSVP screens ("frmInvite", "frmRSVPs") with the screen registry.
void registerInvitationScreens();

} // namespace tavrin
