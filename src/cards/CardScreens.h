#pragma once

namespace tavrin {

// Registers the holiday-card screens ("frmCards", "frmCardManager") with the screen registry.
void registerCardScreens();

} // namespace tavrin
