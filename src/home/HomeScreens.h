#pragma once

namespace tavrin {

// Registers the home, task list and monthly calendar screens with the screen registry.
void registerHomeScreens();

} // namespace tavrin
