#pragma once

namespace tavrin {

// Registers the party manager's screens ("frmEvents") with the screen registry.
void registerPartyScreens();

} // namespace tavrin
