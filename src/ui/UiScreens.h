#pragma once

namespace tavrin {

// Registers the screens of the shared services (the Options screen) with the ScreenRegistry.
void registerUiScreens();

} // namespace tavrin
