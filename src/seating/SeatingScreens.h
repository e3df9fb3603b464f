#pragma once

namespace tavrin {

// Makes the seating screen known to the main window's screen switch.
void registerSeatingScreens();

} // namespace tavrin
