#pragma once

namespace tavrin {

// Registers the family-and-friends screens with the shell.
void registerPeopleScreens();

} // namespace tavrin
